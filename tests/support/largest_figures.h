#pragma once

// The largest figures a company's statements can hold, entered as a user enters them: through the
// data review, in yen, so that every window after shows amounts of 13 digits and more.

#include "frame/grid/grid_model.h"
#include "frame/grid/grid_view.h"
#include "review/pages/statement_rows.h"
#include "review/windows/data_review_window.h"

#include <QString>

namespace nv::test {

// Enters in every figure of the four statement pages the largest amount in yen its row takes:
// 13 digits where the thousand-yen figure has 10, some of them negative.
inline void EnterLargestFigures(DataReviewWindow& window) {
    window.setYenMode(2);
    window.ChangePage(0);
    for (int page = 1; page <= 4; ++page) {
        GridView* grid = window.statementGrid();
        GridModel* model = grid->gridModel();
        for (int r = model->headingRowCount(); r < model->rowCount(); ++r) {
            const QModelIndex index = model->index(r, scCurrent);
            if (!(model->flags(index) & Qt::ItemIsEditable))
                continue;
            const int row = FirstRowOfPage(page) + r - model->headingRowCount();
            const int digits = EntryMaxLength(row, 2);
            const QString largest = QStringLiteral("9876543210987654").left(digits);
            model->setData(index, r % 4 == 0 ? u'-' + largest.left(digits - 1) : largest, Qt::EditRole);
        }
        window.ChangePage(2);
    }
}

} // namespace nv::test
