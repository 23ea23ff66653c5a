#pragma once

// The texts of a common file dialog's detail view that its columns show cut: every listed entry's
// size, kind and date measured against its column as the view draws it (the text and the item's
// margins on both sides).

#include <QAbstractItemModel>
#include <QFileDialog>
#include <QFontMetrics>
#include <QHeaderView>
#include <QStringList>
#include <QStyle>
#include <QTreeView>

namespace nv::test {

// "column: text (needs N, has M)" for each cut text; empty when every text is whole.  `listed`
// is the number of entries the view lists.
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
    for (int row = 0; row < model.rowCount(root); ++row) {
        for (int column = 1; column < header->count(); ++column) {
            if (header->isSectionHidden(column))
                continue;
            const QString text = model.index(row, column, root).data().toString();
            const int needs = metrics.horizontalAdvance(text) + margins;
            if (!text.isEmpty() && header->sectionSize(column) < needs)
                cut << QStringLiteral("%1: %2 (needs %3, has %4)")
                           .arg(model.headerData(column, Qt::Horizontal).toString(), text)
                           .arg(needs)
                           .arg(header->sectionSize(column));
        }
    }
    return cut;
}

} // namespace nv::test
