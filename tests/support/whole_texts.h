#pragma once

// Which figures and names a window shows cut: every table cell of the window is measured against
// its column and rendered, its lines read back as the painter laid them out.  A figure must stand
// on one line, whole, in a column wide enough for it; a name on lines each as wide as its column
// at most, in a row high enough for them; no cell ends in "…"; a table that does not scroll shows
// every row whole; a drop-down is as wide as its longest entry.

#include "frame/grid/grid_text.h"
#include "frame/grid/heading_delegate.h"
#include "support/drawn_text.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QStringList>
#include <QStyleOptionComboBox>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QWidget>

#include <limits>

namespace nv::test {

enum class CellTexts { Figures, All };

// The cells of the tables of `window` (shown, or every one when `window` is not) that show their
// text cut, wrapped inside a figure or ended in "…", each named with its view, row and column.
inline QStringList CutCells(QWidget& window, CellTexts which) {
    QStringList cut;
    for (QTableView* view : window.findChildren<QTableView*>()) {
        if (!view->isVisibleTo(&window) || view->model() == nullptr || view->viewport()->width() <= 0)
            continue;
        QWidget* viewport = view->viewport();
        DrawnText drawn(viewport->size());
        viewport->render(&drawn);
        const QAbstractItemModel& model = *view->model();
        const int margins = CellTextMargins(view->style(), view);
        const auto* painter = qobject_cast<const HeadingDelegate*>(view->itemDelegate());
        for (int r = 0; r < model.rowCount(); ++r) {
            if (view->isRowHidden(r))
                continue;
            for (int c = 0; c < model.columnCount(); ++c) {
                if (view->isColumnHidden(c) || view->columnSpan(r, c) > 1)
                    continue;
                const QModelIndex index = model.index(r, c);
                const QString text = index.data(Qt::DisplayRole).toString().trimmed();
                if (text.isEmpty())
                    continue;
                const bool figure = IsFigureText(text);
                if (which == CellTexts::Figures && !figure)
                    continue;
                const QVariant cellFont = index.data(Qt::FontRole);
                const QFontMetrics metrics(cellFont.isValid() ? cellFont.value<QFont>() : view->font());
                const QString where =
                    (view->objectName().isEmpty() ? QStringLiteral("table") : view->objectName()) +
                    QStringLiteral(" (%1, %2) 「%3」").arg(r).arg(c).arg(text);
                const int room = view->columnWidth(c) - margins;
                if (figure && metrics.horizontalAdvance(text) > room) {
                    cut << where + QStringLiteral(": %1 pixels for %2")
                                       .arg(room)
                                       .arg(metrics.horizontalAdvance(text));
                    continue;
                }
                // A name on the lines the painter gives it, each within its column, all within
                // the row.
                if (!figure && painter != nullptr) {
                    QStyleOptionViewItem option;
                    option.initFrom(view);
                    option.font = cellFont.isValid() ? cellFont.value<QFont>() : view->font();
                    option.fontMetrics = metrics;
                    option.rect =
                        QRect(0, 0, view->columnWidth(c) - 1, view->rowHeight(r) * view->rowSpan(r, c));
                    const QStringList lines = painter->shownText(option, index).split(QChar::LineSeparator);
                    int widest = 0;
                    for (const QString& line : lines)
                        widest = std::max(widest, metrics.horizontalAdvance(line));
                    if (widest > room) {
                        cut << where + QStringLiteral(": %1 pixels for %2").arg(room).arg(widest);
                        continue;
                    }
                    if (lines.size() > CellLineCount(metrics, option.rect.height() + 1)) {
                        cut << where + QStringLiteral(": %1 lines in a row of %2 pixels")
                                           .arg(lines.size())
                                           .arg(option.rect.height());
                        continue;
                    }
                }
                const QRect cell = view->visualRect(index);
                if (!cell.intersects(viewport->rect()))
                    continue;
                const QStringList shown = drawn.lines(cell);
                if (shown.join(QString()).contains(QChar(0x2026)))
                    cut << where + QStringLiteral(" is drawn 「%1」").arg(shown.join(u'｜'));
                else if (figure && shown.size() > 1)
                    cut << where + QStringLiteral(" is drawn on lines 「%1」").arg(shown.join(u'｜'));
            }
        }
        // A table that never scrolls shows each of its rows whole, and is itself shown whole.
        // (The frozen parts of a grid stand over its viewport, which scrolls.)
        if (qobject_cast<QAbstractItemView*>(view->parentWidget()) == nullptr &&
            view->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff &&
            view->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff) {
            // The part of the viewport that its own frame and the widgets around it leave in sight.
            QRect shownPart = viewport->rect();
            QWidget* w = viewport;
            QString clippedBy;
            for (; w != &window && w->parentWidget() != nullptr; w = w->parentWidget()) {
                // What a scroll area holds is brought into sight by scrolling.
                if (w->parentWidget() != viewport &&
                    qobject_cast<QAbstractScrollArea*>(w->parentWidget()->parentWidget()) != nullptr)
                    break;
                const QRect before = shownPart.translated(w->pos());
                shownPart = before & w->parentWidget()->rect();
                if (shownPart != before && clippedBy.isEmpty())
                    clippedBy = QString::fromLatin1(w->parentWidget()->metaObject()->className()) + u' ' +
                                w->parentWidget()->objectName();
            }
            shownPart.translate(-viewport->mapTo(w, QPoint(0, 0)));
            for (int r = 0; r < model.rowCount(); ++r) {
                const QRect row = view->visualRect(model.index(r, 0));
                if (!view->isRowHidden(r) && row.isValid() && !shownPart.contains(row))
                    cut << (view->objectName().isEmpty() ? QStringLiteral("table") : view->objectName()) +
                               QStringLiteral(": row %1 (%2, %3 high) is shown cut in %4, %5 high")
                                   .arg(r)
                                   .arg(row.top())
                                   .arg(row.height())
                                   .arg(shownPart.top())
                                   .arg(shownPart.height()) +
                               QStringLiteral(" (by %1)").arg(clippedBy);
            }
        }
    }
    // A figure shown by a label of its own (the equity figures of the statement check).
    for (QLabel* label : window.findChildren<QLabel*>()) {
        const QString text = label->text().trimmed();
        if (!label->isVisibleTo(&window) || !IsFigureText(text))
            continue;
        // (A framed label indents its text by half an "x" unless told otherwise.)
        const int indent = label->indent() >= 0      ? label->indent()
                           : label->frameWidth() > 0 ? label->fontMetrics().horizontalAdvance(u'x') / 2
                                                     : 0;
        const int room = label->contentsRect().width() - 2 * label->margin() - indent;
        const int need = label->fontMetrics().horizontalAdvance(text);
        if (need > room)
            cut << label->objectName() +
                       QStringLiteral(" 「%1」: %2 pixels for %3").arg(text).arg(room).arg(need);
    }
    return cut;
}

// The drop-downs of `window` too narrow for one of their entries.
inline QStringList NarrowBoxes(QWidget& window) {
    QStringList narrow;
    for (QComboBox* box : window.findChildren<QComboBox*>()) {
        if (!box->isVisibleTo(&window) || box->count() == 0)
            continue;
        QStyleOptionComboBox option;
        option.initFrom(box);
        option.editable = box->isEditable();
        const QRect field =
            box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
        for (int i = 0; i < box->count(); ++i) {
            const int need = box->fontMetrics().horizontalAdvance(box->itemText(i));
            if (need > field.width())
                narrow << box->objectName() + QStringLiteral(" 「%1」: %2 pixels for %3 (box %4, wants %5)")
                                                  .arg(box->itemText(i))
                                                  .arg(field.width())
                                                  .arg(need)
                                                  .arg(box->width())
                                                  .arg(box->sizeHint().width());
        }
    }
    return narrow;
}

} // namespace nv::test
