#pragma once

// The technical-staff windows without the windows: the trade choice of the first page (applied
// trades on the left in number order, up to five chosen trades on the right in priority order),
// the texts of the combination list of the second page, and the rows of the result window's two
// grids (the chosen trades' Z and value after and before, every roster line's pair after and
// before).

#include "model/review_model.h"
#include "simulation/core/simulation_state.h"
#include "simulation/trade/gijyutu/gijyutu_search.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

namespace nv {

class GijyutuTradeChoice {
public:
    // `applied`: the trade numbers the company applies for.
    explicit GijyutuTradeChoice(std::vector<int> applied);

    const std::vector<int>& available() const { return m_available; }
    const std::vector<int>& chosen() const { return m_chosen; }

    // ">": the available rows (any order; none: the first row) move, top to bottom, to the end of
    // the chosen trades until five are chosen.  Returns how many moved.
    int choose(std::vector<int> rows);
    // "<": the chosen rows go back among the available trades, in number order.
    int unchoose(std::vector<int> rows);
    // cmdMove: the chosen row one place up (-1) or down (1); the row it ends in, or the same row
    // where it cannot move.
    int move(int row, int direction);

private:
    std::vector<int> m_available;
    std::vector<int> m_chosen;
};

// The caption of a page (1 or 2): string 40399 + page.
QString GijyutuPageCaption(int page);
// The status text of a page: "1/2ページ".
QString GijyutuPageText(int page);

// The combination list: the headings ("\nNo.", then "01 土木一式" for each chosen trade) and
// the cell of a data row (1-based) and column of GijyutuSimCombos: the No. in column 0, then the
// steps of each chosen trade (GijyutuSimGyosyu).
QStringList GijyutuComboHeadings(const GijyutuSearchResult& search);
QString GijyutuComboCell(const SimulationState& state, int row, int column);

// The figures before the change that the result shows after its arrows.
struct GijyutuBefore {
    std::array<std::int16_t, TradeCount> z{};
    std::array<std::int32_t, TradeCount> value{};
};
// The Z grid: one row per chosen trade, priority, trade, "Z after←before", "value after←before".
std::vector<QStringList> GijyutuZRows(const SimulationState& state, const GijyutuSearchResult& search,
                                      const GijyutuBefore& before);

// The roster grid: 20 rows per page; page, line, name, the new pair and the pair the roster has.
int GijyutuCodeRowCount(const WorkingData& roster);
QStringList GijyutuCodeRow(const WorkingData& roster, const SimulationState& state, int row);

} // namespace nv
