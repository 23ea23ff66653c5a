#pragma once

// The largest figures a company's statements can hold, entered as a user enters them: through the
// data review, in yen, so that every window after shows amounts of 13 digits and more.

#include "frame/grid/grid_model.h"
#include "frame/grid/grid_view.h"
#include "model/review_model.h"
#include "review/pages/statement_rows.h"
#include "review/windows/data_review_window.h"

#include <QString>

#include <cstdint>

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

// The largest amount in thousand yen a summary item's field of the data review takes: as many
// nines as its entry has places (ten where no field shows the item).
inline std::int64_t LargestAmountOfItem(int item) {
    const int row = RowOfSummaryItem(item);
    const int digits = row < 0 ? 10 : EntryMaxLength(row, 0);
    std::int64_t largest = 0;
    for (int d = 0; d < digits; ++d)
        largest = largest * 10 + 9;
    return largest;
}

// The most persons a count of staff can hold: a roster of 32,767 pages of twenty lines has
// 655,340, six places.
inline constexpr std::int32_t LargestStaffCount = 999'999;

// Every amount of `model` at the largest its field holds: the working summary with `sign`, the
// statements of every period as read with the other sign (so that every change is the largest
// too), the completed amounts of every trade and year, and every count of staff.  The caller works
// the scores out again.
inline void EnterLargestAmounts(ReviewModel& model, int sign) {
    WorkingData& work = model.work;
    for (std::size_t item = 0; item < work.WorkSummary.size(); ++item) {
        const std::int64_t largest = LargestAmountOfItem(static_cast<int>(item));
        work.WorkSummary[item] = Decimal(sign * largest);
        for (std::size_t period = 0; period < SummaryPeriods; ++period)
            work.Summary(item, period) = Tagged(Decimal(-sign * largest));
    }
    constexpr std::int64_t largestTrade = 9'999'999'999; // ten places, as every trade's field
    for (Tagged& amount : work.KojidakaAmount)
        amount = Tagged(Decimal(largestTrade));
    for (ShinsaData& record : model.data->ShinsaRecord)
        record.Kojidaka.fill(Tagged(Decimal(largestTrade)));
    work.GijyutuCount.fill(LargestStaffCount);
    work.GijyutuClassCount.fill(LargestStaffCount);
    work.SyokuinCount.fill(LargestStaffCount);
    for (PeriodInfoData& info : model.data->PeriodInfo)
        info.Counts.fill(LargestStaffCount);
}

} // namespace nv::test
