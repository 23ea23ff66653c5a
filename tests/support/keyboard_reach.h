#pragma once

// The keyboard's reach over a window: the controls Tab must come to, and whether a control that
// took the focus inside a scroll area is shown (as much of it as fits).

#include <QAbstractScrollArea>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QWidget>

#include <algorithm>
#include <set>

namespace nv::test {

// The controls of `page` that Tab must reach: shown, enabled and taking Tab; of a set of option
// buttons the one chosen (the arrow keys move between them).
inline std::set<QWidget*> TabControlsOf(QWidget* page) {
    std::set<QWidget*> controls;
    for (QWidget* widget : page->findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(page) || !widget->isEnabled() || !(widget->focusPolicy() & Qt::TabFocus) ||
            widget->focusProxy() != nullptr || qobject_cast<QScrollBar*>(widget) != nullptr ||
            qobject_cast<QAbstractScrollArea*>(widget->parentWidget()) != nullptr)
            continue;
        if (auto* option = qobject_cast<QRadioButton*>(widget); option != nullptr && !option->isChecked())
            continue;
        controls.insert(widget);
    }
    if (qobject_cast<QScrollArea*>(page) == nullptr && (page->focusPolicy() & Qt::TabFocus))
        controls.insert(page);
    return controls;
}

// Whether `widget`, inside a scroll area, stands in its visible part: wholly where it fits, else
// filling the view that way.  A widget outside any scroll area is always shown.
inline bool ShownInItsScrollArea(QWidget* widget) {
    for (QWidget* p = widget->parentWidget(); p != nullptr; p = p->parentWidget()) {
        auto* area = qobject_cast<QScrollArea*>(p);
        if (area == nullptr || area->widget() == nullptr || !area->widget()->isAncestorOf(widget))
            continue;
        const QRect shown = area->viewport()->rect();
        const QRect at(widget->mapTo(area->viewport(), QPoint(0, 0)), widget->size());
        const QRect seen = shown & at;
        return seen.width() >= std::min(at.width(), shown.width()) &&
               seen.height() >= std::min(at.height(), shown.height());
    }
    return true;
}

} // namespace nv::test
