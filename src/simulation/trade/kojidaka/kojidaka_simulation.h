#pragma once

// The completed-amount simulation: every combination of the chosen trades' amounts (at most
// 10,000 kept), the change spread over the cost items by the cost ratios, each case scored by the
// P of every chosen trade, ranked per trade and sorted by the P of the trades in priority order,
// then by the smaller changes.  Applying a case books the change into the statements, the
// per-trade amounts and the tax sheet's income table, keeping the balance sheet balanced.

#include "model/review_model.h"
#include "simulation/core/simulation_state.h"
#include "simulation/engine/family_module.h"
#include "simulation/engine/trade_p.h"

#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

namespace nv {

inline constexpr std::int64_t KojidakaCaseCap = 10000;

// The figures a case books beyond the per-trade amounts, thousand yen.
struct KojidakaFigures {
    Decimal total;               // TotalDelta
    std::array<Decimal, 3> cost; // CostDelta: items 41, 42, 46
    Decimal profit;              // ProfitDelta
    Decimal tax;                 // TaxDelta
};
// The cost changes of a total change by the ratios (percent), each rounded half away from zero to
// one yen, and the profit change, the remainder.
KojidakaFigures SpreadKojidakaChange(const Decimal& total, const std::array<float, 4>& ratio);
// Whether a case keeps every cost item (40, 41, 42, 46) at 0 or above.
bool KojidakaCostsStay(const std::array<Decimal, SummaryItemCount>& s, const KojidakaFigures& f);

// The booking of a case into the working summary from the saved figures s: sales and the
// completed amount, the costs, gross, operating, ordinary and pre-tax profit, the tax, the net
// profit and the appropriation lines, cash (a shortfall moves to the payables), the unpaid taxes
// (a refund beyond them moves to the other current assets) and every subtotal and total, so that
// total assets stay equal to total liabilities and equity.  The same booking is scored and kept.
void ApplyKojidakaFigures(std::array<Decimal, SummaryItemCount>& w,
                          const std::array<Decimal, SummaryItemCount>& s, const KojidakaFigures& f);
KojidakaFigures FiguresOf(const KojidakaSimCaseData& c);

// The run: walk, messages, scoring, per-trade ranks, final order.  Reads the trades, limits,
// steps and ratios; writes KojidakaSimCases, Count (and resets CurRank) and SimCancel as the
// calculation window leaves them.  The model is not changed.
RunVerdict RunKojidakaSimulation(const ReviewModel& model, SimulationState& state,
                                 const RunSettings& settings);

// P of every chosen trade for the data as it stands (row 1 of the result window).
std::array<std::int16_t, KojidakaTrades> KojidakaCurrentP(const ReviewModel& model,
                                                          const KojidakaSimSetData& set);

// The widths of the result grid's columns in twips, wherever its cases are listed (the result
// window of the simulation and the full-automatic result): the case's overall rank, then for each
// trade its change, its P, its grade (where the grades are shown) and its rank within the trade.
struct KojidakaResultTwips {
    static constexpr int Rank = 900;
    static constexpr int Change = 1500;
    static constexpr int P = 650;
    static constexpr int Grade = 600;
    static constexpr int TradeRank = 840;
};

// The fill of the result grid: every case's Rank; CurRank (the rank of the case with every change
// 0, else 0), FilterCount (cases whose total change is 0, marked "*") and PageTop (the rank of the
// first marked case of each printed page of `rowsPerPage` rows).  Returns the indexes of the
// listed cases: all, or only the marked ones when `filtered`.
std::vector<std::int32_t> FillKojidakaList(SimulationState& state, bool filtered, int rowsPerPage);
bool KojidakaCaseMarked(const KojidakaSimCaseData& c); // its total change is 0

// The full apply of a case onto the model's data as it stands: the summary booked and the
// chosen trades' amounts and the total moved; the Y inputs rebuilt.  A result window previews by
// it on the unchanged data.
void ApplyKojidakaCase(ReviewModel& model, const KojidakaSimSetData& set, const KojidakaSimCaseData& c);

// The lines of the log entry after its frame.
QStringList KojidakaLogLines(const KojidakaSimSetData& set, const WorkingData& before,
                             const KojidakaSimCaseData& c);

// Keeping a case: the log entry (the reverse calculation's log while it runs), the apply, the
// tax sheet's income table with the net profit and the tax change, the taxes and Y inputs
// recomputed, and the data marked changed.
void KeepKojidakaCase(ReviewModel& model, SimulationState& state, const KojidakaSimCaseData& c);

} // namespace nv
