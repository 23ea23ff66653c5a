#pragma once

// The asset table without its window: up to ten assets with a sale tick, expected price, book
// value and the gain, price less book value; shared by the fixed-asset sale and the sale
// selection, whose limit grid and priority list are elsewhere.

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

// "次へ" of the sale's asset page (and its start): the ticks as the table holds them, checked and
// totalled against the fixed assets (TakeKoteiAssets); the message, or an empty text.
QString LeaveKoteiAssetPage(KoteiSimSetData& set, const Decimal& fixedAssets);

// A price or book value typed for an asset (10 digits at most): stored, the gain recomputed.
// False when the entry is not a number.
bool TypeKoteiAssetAmount(KoteiSimSetData& set, int asset, KoteiAssetRow row, const QString& text);
// The gain shown for an asset.
Decimal KoteiAssetGain(const KoteiSimSetData& set, int asset);

// The captions: the sale's page 1 and 2, and the sale selection's window.
QString KoteiPageCaption(int page);
QString KoteiSelCaption();

} // namespace nv
