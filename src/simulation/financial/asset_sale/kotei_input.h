#pragma once

// The fixed-asset input without its windows.  The asset table (up to ten assets with a sale tick,
// expected price, book value and the gain, price less book value) is shared by the sale and the
// sale selection.  The sale's second page: the lowest amounts the two loans may be repaid down
// to, on the step grid of their current amounts, and the common step.

#include "model/working_data.h"
#include "simulation/core/simulation_state.h"

#include <QString>

#include <array>

namespace nv {

// The rows of the asset table: 0 the tick, 1 price, 2 book value, 3 gain (read only).
enum class KoteiAssetRow { Sell, Price, Book, Gain };
QString KoteiAssetRowLabel(KoteiAssetRow row);

// The table's load: when KoteiAssetReset is set, every tick and amount cleared and the flag
// lowered.  The ticks as the table shows them.
std::array<bool, KoteiAssets> LoadKoteiAssets(SimulationState& state);

// A price or book value typed for an asset (10 digits at most): stored, the gain recomputed.
// False when the entry is not a number.
bool TypeKoteiAssetAmount(KoteiSimSetData& set, int asset, KoteiAssetRow row, const QString& text);
// The gain shown for an asset.
Decimal KoteiAssetGain(const KoteiSimSetData& set, int asset);

// The repayment grid of page 2: rows 0 cash, 1 short-term loans, 2 long-term loans (Repay rows 3
// to 5); only the lower limits of the loans are edited, while the step is not 0, with 9 digits.
inline constexpr int KoteiRepayGridRows = 3;
QString KoteiRepayRowLabel(int gridRow);
QString KoteiRepayHeading(int column); // "項目", "下限金額", "現在金額", "上限金額"
Decimal KoteiRepayLower(const KoteiSimSetData& set, int gridRow);
Decimal KoteiRepayCurrent(const KoteiSimSetData& set, int gridRow);
Decimal KoteiRepayUpper(const KoteiSimSetData& set, int gridRow);
bool KoteiLowerEditable(const KoteiSimSetData& set, int gridRow);
bool TypeKoteiLower(KoteiSimSetData& set, int gridRow, const QString& text);
void StepKoteiLower(KoteiSimSetData& set, int gridRow, int direction);
// The step box left: when the step changed, both loans' lower limits back to their current amounts.
bool TakeKoteiStep(KoteiSimSetData& set, const QString& text);

// The captions: the sale's page 1 and 2, and the sale selection's window.
QString KoteiPageCaption(int page);
QString KoteiSelCaption();

} // namespace nv
