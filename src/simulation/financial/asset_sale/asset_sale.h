#pragma once

// Fixed-asset sale: the assets ticked for sale are sold at their expected prices and the proceeds
// split between repaying short-term loans, repaying long-term loans and cash; a case is one split
// whose repayments the proceeds cover.  At most 2,000 cases; run only from its input window.  The
// sale apply here is shared with the sale selection.

#include "model/review_model.h"
#include "simulation/core/simulation_state.h"
#include "simulation/financial/family_common.h"

#include <QString>
#include <QStringList>

#include <array>

namespace nv {

// The six amount rows of a sale case (Repay rows and case Delta): 0 fixed assets, 1 extraordinary
// gain, 2 extraordinary loss, 3 cash, 4 short-term loans, 5 long-term loans and bonds.
inline constexpr std::array<SummaryItem, KoteiRepayRows> KoteiRowItems{
    siKoteiShisan, siTokubetsuRieki, siTokubetsuSonshitsu,
    siGenkinYokin, siTankiKariire,   siShasaiChokiKariire};
QString KoteiRowLabel(int row);
// "Ａ" .. "Ｊ" and "物件Ａ" .. "物件Ｊ".
QString KoteiAssetLetter(int asset);
QString KoteiAssetHeading(int asset);

// An asset's expected price, book value and gain as numbers.
Decimal KoteiAssetPrice(const KoteiSimSetData& set, std::size_t asset);
Decimal KoteiAssetBook(const KoteiSimSetData& set, std::size_t asset);

// The input window's load: the current amounts of the six rows from the working summary (whole
// thousands), the limits of cash and both loans at their current amounts.
void SetKoteiRepayBase(KoteiSimSetData& set, const WorkingData& work);

// Leaving the asset page: the ticks into SellFlag, each ticked asset needs a price and a book
// value, at least one asset, book values at most the fixed assets; BookTotal and SaleTotal of the
// ticked assets.  An empty text when the page may be left, else the message.
QString TakeKoteiAssets(KoteiSimSetData& set, const std::array<bool, KoteiAssets>& ticked,
                        const Decimal& fixedAssets);

// The start command: lower limits of cash and the loans at most their upper limits, limits back
// to the current amounts when the step is not positive, the count of combinations.
StartResult StartKoteiSimulation(KoteiSimSetData& set);

// The sale apply from the saved figures s: book value B of the assets sold, gain G (negative for
// a loss), cash change C, loan changes S and L, tax change T.  Every other item is put back to s.
void ApplySaleFigures(SummaryFigures& w, const SummaryFigures& s, const Decimal& B, const Decimal& G,
                      const Decimal& C, const Decimal& S, const Decimal& L, const Decimal& T);

// The tax of a sale with gain G on the workspace (item 57 moved by G first).
Decimal SaleTaxDelta(ScoreWorkspace& ws, const Decimal& G);

// The income table after keeping a sale, the taxes and Y inputs recomputed, the data changed.
void FinishKeptSale(ReviewModel& model, SimulationState& state, const Decimal& taxDelta);

// Clears an asset from the table (tick and amounts), as a sold asset is.
void RemoveKoteiAsset(KoteiSimSetData& set, std::size_t asset);

RunVerdict RunKoteiSimulation(const ReviewModel& model, SimulationState& state, const RunSettings& settings);

QStringList KoteiLogLines(const KoteiSimSetData& set, const KoteiSimCaseData& c);

// Keeping a case: log entry, the offered assets taken out of the table, the sale apply, the
// income table, taxes and Y inputs, the data marked changed.
void KeepKoteiCase(ReviewModel& model, SimulationState& state, const KoteiSimCaseData& c);

} // namespace nv
