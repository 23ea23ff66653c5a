#pragma once

// What the reverse calculation's result shows of the run: every figure it changed, before and
// after.  The chosen trade's completed amount first (when it changed), then each summary item
// whose value changed, in item order.  Values are compared exactly and shown rounded to tens of
// thousand yen, so that a small change can show a difference of 0.

#include "model/decimal.h"
#include "model/working_data.h"

#include <QString>

#include <array>
#include <vector>

namespace nv {

struct GyakusanChangeRow {
    QString label;
    QString before;     // "#,##0" of the saved amount rounded to tens
    QString after;      // "#,##0" of the current amount rounded to tens
    QString difference; // rounded after less rounded before, "#,##0"
};

std::vector<GyakusanChangeRow> GyakusanChangeRows(const std::array<Decimal, SummaryItemCount>& savedSummary,
                                                  const std::array<Decimal, KojidakaSlots>& savedAmounts,
                                                  const WorkingData& now, int tradeSlot);

} // namespace nv
