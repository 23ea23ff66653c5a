#pragma once

// The technical-staff simulation: in which of up to five chosen trades Z could rise by one, two or
// three brackets if the trade numbers of the other technical staff (experience codes) were written
// differently on the roster, and who would have to move.  The search tests every combination of
// 0 to 3 bracket steps per chosen trade against the points the trades can spare; the reassignment
// moves persons, in roster order, to the highest-priority chosen trade that still needs them.

#include "model/review_model.h"
#include "simulation/core/simulation_state.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace nv {

inline constexpr int GijyutuNoBracket = 29; // the value is below every row of the Z table

// What one search found besides its combinations (GijyutuSimCombos); the result window and the
// report read it with the shared records.
struct GijyutuSearchResult {
    std::vector<int> chosen;                          // trade numbers (slot + 1) in priority order
    bool averaged = false;                            // the value is the two-period average
    std::array<std::int32_t, TradeCount> value{};     // GijyutuValue at the search
    std::array<std::int32_t, TradeCount> certValue{}; // the certified staff alone
    std::array<std::uint8_t, TradeCount> bracket{};   // bracket row of the value
    std::array<std::int32_t, TradeCount> spare{};     // spare points, doubled when averaged
    std::vector<std::int32_t> chosenSpare;            // spare points of the chosen, not doubled
    std::int32_t spareTotal = 0;                      // all 28 trades, not doubled
};

// The trade numbers of the applied trades (slot + 1, ascending).
std::vector<int> GijyutuAppliedTrades(const CompanyData& company);
// The list text of a trade number: "01 土木一式".
QString GijyutuTradeText(int tradeNumber);

// The state when the input window loads: staff counted, Z and the value of every trade kept as
// the figures before (GijyutuSimZBefore, GijyutuSimValBefore).
void RecordGijyutuBefore(const ReviewModel& model, SimulationState& state);

// "次へ": the search for the chosen trade numbers (numbers outside 1..28 and repeats are left
// out; at most five).  Sets GijyutuSimGyosyu and the feasible combinations GijyutuSimCombos, in
// list order with No. = position; no combination is selected yet (GijyutuSimSelNo 0).
GijyutuSearchResult SearchGijyutu(const ReviewModel& model, SimulationState& state,
                                  std::span<const int> chosen);

// "結果" for the combination of list row `row` (1-based), which becomes GijyutuSimSelNo: the
// balance in persons per trade and the new pair of trade numbers of every roster line
// (GijyutuSimNewCode), then the value and Z of every trade after (GijyutuSimValAfter,
// GijyutuSimZAfter).  False when the row is not a row of the list (nothing changed).
bool ReassignGijyutu(const ReviewModel& model, SimulationState& state, const GijyutuSearchResult& search,
                     std::int32_t row, std::array<std::int32_t, TradeCount>* balanceOut = nullptr);

// A pair of trade numbers as the result grid writes it: two digits each, 0 as nothing ("05 12",
// "05 ", " ").
QString GijyutuPairText(std::uint8_t first, std::uint8_t second);

// The roster with the new pairs (the preview and the keep): GijyutuSimOldCode takes the pairs as
// they were, the roster the new ones, and the staff are counted again.
void PutGijyutuNewCodes(WorkingData& work, const ScoringTables& tables, SimulationState& state);

// The log entry's lines for the selected combination (GijyutuSimSelNo).
QStringList GijyutuLogLines(const SimulationState& state, const GijyutuSearchResult& search);

// Keeping the selected combination's result: the log entry, the new pairs in the roster, staff and
// Z counted, the data marked changed.
void KeepGijyutuResult(ReviewModel& model, SimulationState& state, const GijyutuSearchResult& search);

} // namespace nv
