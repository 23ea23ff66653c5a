#pragma once

// The rows a list or table shows cut through at its viewport's edge, for the tests of dialogs
// whose lists must show whole rows.

#include <QAbstractItemView>

#include <vector>

namespace nv::test {

// The rows of `view` (scrolled to its top) that its viewport shows in part only.
inline std::vector<int> CutRows(const QAbstractItemView& view) {
    std::vector<int> cut;
    const QAbstractItemModel* model = view.model();
    if (model == nullptr)
        return cut;
    const QRect viewport = view.viewport()->rect();
    for (int row = 0; row < model->rowCount(); ++row) {
        const QRect rect = view.visualRect(model->index(row, 0));
        if (rect.isValid() && rect.intersects(viewport) &&
            !viewport.contains(QRect(0, rect.top(), 1, rect.height())))
            cut.push_back(row);
    }
    return cut;
}

} // namespace nv::test
