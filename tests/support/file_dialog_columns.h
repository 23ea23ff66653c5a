#pragma once

// The texts of a common file dialog's detail view that its columns show cut: every listed entry's
// name, size, kind and date measured against its column as the view draws it (the text, the
// picture before a name and the item's margins on both sides); and every column that reaches past the view's
// right edge, which the view then scrolls to with a horizontal scroll bar.

#include <QAbstractItemModel>
#include <QFileDialog>
#include <QFontMetrics>
#include <QHeaderView>
#include <QScrollBar>
#include <QStringList>
#include <QStyle>
#include <QTreeView>

namespace nv::test {

// "column: text (needs N, has M)" for each cut text, "column ends at N, past the view's M" for each
// column out of sight and "a horizontal scroll bar" when the view has one; empty when every column
// is whole and in sight.  `listed` is the number of entries the view lists.
inline QStringList CutFileDialogColumns(QFileDialog& dialog, int* listed = nullptr) {
    QStringList cut;
    auto* tree = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (tree == nullptr || tree->model() == nullptr || !tree->isVisible())
        return {QStringLiteral("no detail view shown")};
    const QModelIndex root = tree->rootIndex();
    const QAbstractItemModel& model = *tree->model();
    const QFontMetrics metrics(tree->font());
    const int margins = 2 * (tree->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tree) + 1);
    const QHeaderView* header = tree->header();
    if (listed != nullptr)
        *listed = model.rowCount(root);
    // A file's picture and the room beside it.
    const int picture =
        (tree->iconSize().isValid() ? tree->iconSize().width()
                                    : tree->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, tree)) +
        tree->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tree) + 1;
    for (int row = 0; row < model.rowCount(root); ++row) {
        for (int column = 0; column < header->count(); ++column) {
            if (header->isSectionHidden(column))
                continue;
            const QModelIndex index = model.index(row, column, root);
            const QString text = index.data().toString();
            const int needs = metrics.horizontalAdvance(text) + margins +
                              (index.data(Qt::DecorationRole).isValid() ? picture : 0);
            if (!text.isEmpty() && header->sectionSize(column) < needs)
                cut << QStringLiteral("%1: %2 (needs %3, has %4)")
                           .arg(model.headerData(column, Qt::Horizontal).toString(), text)
                           .arg(needs)
                           .arg(header->sectionSize(column));
        }
    }
    for (int column = 0; column < header->count(); ++column) {
        if (header->isSectionHidden(column))
            continue;
        const int end = header->sectionPosition(column) + header->sectionSize(column);
        if (end > tree->viewport()->width())
            cut << QStringLiteral("%1 ends at %2, past the view's %3")
                       .arg(model.headerData(column, Qt::Horizontal).toString())
                       .arg(end)
                       .arg(tree->viewport()->width());
    }
    if (tree->horizontalScrollBar()->isVisible() && tree->horizontalScrollBar()->maximum() > 0)
        cut << QStringLiteral("a horizontal scroll bar");
    return cut;
}

} // namespace nv::test
