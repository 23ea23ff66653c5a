/*
 * Holds the choice of trades as two lists and turns the search results into texts for the grids.
 * GijyutuTradeChoice moves trade numbers between the available list, kept in number order, and the
 * chosen list, whose order is the priority. The remaining functions keep no state and read the
 * search result, the SimulationState and the roster on each call. Trade numbers start at 1 while
 * the arrays they index start at 0. The cell and row functions answer a position outside their
 * grid with an empty result.
 */
#include "simulation/models/gijyutu_pages.h"

#include "model/string_table.h"

#include <algorithm>

namespace nv {

namespace {

// The rows of a list, each once, top to bottom, only those in range.
std::vector<int> rowsIn(std::vector<int> rows, std::size_t size) {
    // Sorting has to come first, as unique drops just neighbouring duplicates. With a size of 3,
    // the rows {3, 1, 3, -1} become {1}.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    std::erase_if(rows, [size](int r) { return r < 0 || static_cast<std::size_t>(r) >= size; });
    return rows;
}

// A negative page count is taken as zero, and a count above the stored pages is cut back to them,
// so page numbers below the result are valid indexes into GijyutuList.
std::size_t rosterPages(const WorkingData& roster) {
    return std::min(roster.GijyutuList.size(),
                    static_cast<std::size_t>(std::max<int>(roster.GijyutuListPages, 0)));
}

} // namespace

GijyutuTradeChoice::GijyutuTradeChoice(std::vector<int> applied) : m_available(std::move(applied)) {
    std::sort(m_available.begin(), m_available.end());
}

int GijyutuTradeChoice::choose(std::vector<int> rows) {
    if (m_available.empty() || m_chosen.size() >= GijyutuMaxChosen)
        return 0;
    // Only the trades chosen move: with none chosen, none moves.
    rows = rowsIn(std::move(rows), m_available.size());
    std::vector<int> moved;
    for (const int r : rows) {
        if (m_chosen.size() >= GijyutuMaxChosen)
            break;
        m_chosen.push_back(m_available[static_cast<std::size_t>(r)]);
        moved.push_back(m_available[static_cast<std::size_t>(r)]);
    }
    // Removal waits until the loop is done, because the rows are positions in m_available and
    // would shift. With {1, 5, 9} available, rows {2, 0} append 1 and then 9 and leave {5}. Trades
    // that no longer fitted were not recorded in moved and stay available.
    std::erase_if(m_available, [&moved](int number) {
        return std::find(moved.begin(), moved.end(), number) != moved.end();
    });
    return static_cast<int>(moved.size());
}

int GijyutuTradeChoice::unchoose(std::vector<int> rows) {
    rows = rowsIn(std::move(rows), m_chosen.size());
    // Goes from the highest row down, so that erasing one does not shift the rows still to come.
    // For rows {0, 2}, row 2 goes first and row 0 keeps its place.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        m_available.push_back(m_chosen[static_cast<std::size_t>(*it)]);
        m_chosen.erase(m_chosen.begin() + *it);
    }
    std::sort(m_available.begin(), m_available.end());
    return static_cast<int>(rows.size());
}

int GijyutuTradeChoice::move(int row, int direction) {
    // A direction of zero counts as down, like a positive one. Moving row 0 up gives -1, fails the
    // check below and returns 0 unchanged.
    const int to = row + (direction < 0 ? -1 : 1);
    if (row < 0 || row >= static_cast<int>(m_chosen.size()) || to < 0 ||
        to >= static_cast<int>(m_chosen.size()))
        return row;
    std::swap(m_chosen[static_cast<std::size_t>(row)], m_chosen[static_cast<std::size_t>(to)]);
    return to;
}

QString GijyutuPageCaption(int page) {
    // Page 1 uses string 40400 and page 2 string 40401; other page numbers are drawn to the nearer
    // of the two.
    return LoadResString(40399 + std::clamp(page, 1, 2));
}

QString GijyutuPageText(int page) {
    return QStringLiteral("%1/2ページ").arg(std::clamp(page, 1, 2));
}

QStringList GijyutuComboHeadings(const GijyutuSearchResult& search) {
    QStringList headings{QStringLiteral("\nNo.")};
    for (const int number : search.chosen)
        headings << GijyutuTradeText(number);
    return headings;
}

QString GijyutuComboCell(const SimulationState& state, int row, int column) {
    // Element 5 holds the number of chosen trades. Column 0 is the No., so columns up to and
    // including this number are valid, and column 3 reads Steps[2].
    const int chosen = std::clamp<int>(state.GijyutuSimGyosyu[5], 0, GijyutuMaxChosen);
    if (row < 1 || row > static_cast<int>(state.GijyutuSimCombos.size()) || column < 0 || column > chosen)
        return {};
    const GijyutuComboData& combo = state.GijyutuSimCombos[static_cast<std::size_t>(row - 1)];
    return QString::number(column == 0 ? combo.No : combo.Steps[static_cast<std::size_t>(column - 1)]);
}

std::vector<QStringList> GijyutuZRows(const SimulationState& state, const GijyutuSearchResult& search,
                                      const GijyutuBefore& before) {
    std::vector<QStringList> rows;
    int priority = 0;
    for (const int number : search.chosen) {
        // Trade 1 has its figures at index 0. The number must be at least 1, since a smaller one
        // would wrap round in the unsigned index.
        const auto t = static_cast<std::size_t>(number - 1);
        rows.push_back({QString::number(++priority), GijyutuTradeText(number),
                        QStringLiteral("%1←%2").arg(state.GijyutuSimZAfter[t]).arg(before.z[t]),
                        QStringLiteral("%1←%2").arg(state.GijyutuSimValAfter[t]).arg(before.value[t])});
    }
    return rows;
}

int GijyutuCodeRowCount(const WorkingData& roster) {
    return static_cast<int>(rosterPages(roster) * GijyutuLinesPerPage);
}

QStringList GijyutuCodeRow(const WorkingData& roster, const SimulationState& state, int row) {
    if (row < 0 || row >= GijyutuCodeRowCount(roster))
        return {};
    const auto page = static_cast<std::size_t>(row) / GijyutuLinesPerPage;
    const auto line = static_cast<std::size_t>(row) % GijyutuLinesPerPage;
    const GijyutuLineData& l = roster.GijyutuList[page][line];
    // A line the search did not reach keeps its pair.
    QString after = GijyutuPairText(l.LineTrade[0], l.LineTrade[1]);
    if (page < state.GijyutuSimNewCode.size())
        after =
            GijyutuPairText(state.GijyutuSimNewCode[page](0, line), state.GijyutuSimNewCode[page](1, line));
    return {QString::number(page + 1), QString::number(line + 1), l.LineName, after,
            GijyutuPairText(l.LineTrade[0], l.LineTrade[1])};
}

} // namespace nv
