#pragma once

// Which words a window's texts break across lines as they are drawn: every label and every table
// cell of the window is rendered, its lines read back as the painter laid them out, and each word
// of a list that its text holds must stand whole on one of them.

#include "support/drawn_text.h"

#include <QAbstractItemView>
#include <QLabel>
#include <QStringList>
#include <QTableView>
#include <QWidget>

namespace nv::test {

namespace detail {

// The words of `words` in `text` that `lines` do not hold whole as often as the text does.
inline QStringList WordsBrokenIn(const QString& text, const QStringList& lines, const QStringList& words,
                                 const QString& where) {
    QStringList broken;
    for (const QString& word : words) {
        const qsizetype inText = text.count(word);
        if (inText == 0)
            continue;
        qsizetype inLines = 0;
        for (const QString& line : lines)
            inLines += line.count(word);
        if (inLines < inText)
            broken << where + QStringLiteral(": 「") + lines.join(u'｜') + QStringLiteral("」 breaks ") +
                          word;
    }
    return broken;
}

} // namespace detail

// The words of `words` that the labels and table cells shown in `window` break, each named with
// the lines drawn.
inline QStringList BrokenWords(QWidget& window, const QStringList& words) {
    QStringList broken;
    for (QLabel* label : window.findChildren<QLabel*>()) {
        if (!label->isVisibleTo(&window) || label->text().isEmpty() || label->width() <= 0)
            continue;
        DrawnText drawn(label->size());
        label->render(&drawn);
        const QString where = label->objectName().isEmpty() ? QStringLiteral("label") : label->objectName();
        broken += detail::WordsBrokenIn(label->text(), drawn.lines(label->rect()), words, where);
    }
    for (QTableView* view : window.findChildren<QTableView*>()) {
        if (!view->isVisibleTo(&window) || view->model() == nullptr)
            continue;
        QWidget* viewport = view->viewport();
        DrawnText drawn(viewport->size());
        viewport->render(&drawn);
        const QAbstractItemModel& model = *view->model();
        for (int r = 0; r < model.rowCount(); ++r) {
            for (int c = 0; c < model.columnCount(); ++c) {
                const QModelIndex index = model.index(r, c);
                const QString text = index.data(Qt::DisplayRole).toString();
                const QRect cell = view->visualRect(index);
                if (text.isEmpty() || !cell.intersects(viewport->rect()))
                    continue;
                const QString where = view->objectName() + QStringLiteral(" (%1, %2)").arg(r).arg(c);
                broken += detail::WordsBrokenIn(text, drawn.lines(cell), words, where);
            }
        }
    }
    return broken;
}

} // namespace nv::test
