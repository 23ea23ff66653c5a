#pragma once

#include "model/decimal.h"
#include "model/working_data.h"

#include <QString>

#include <array>

namespace nv {

// The depreciation simulation changes the depreciation amount within the costs that carry it:
// it cannot start while the working summary's depreciation (item 62) is larger than the labour
// and other costs, the selling and general expenses, the non-operating expenses and the
// extraordinary losses together (items 42, 46, 53 and 56).
bool DepreciationWithinCosts(const std::array<Decimal, SummaryItemCount>& workSummary);
QString DepreciationOverCostsMessage();

} // namespace nv
