#pragma once

// The input pages of the completed-amount and works-choice simulations without their widgets:
// the two trade lists (applied trades and the chosen ones in priority order) shared by the
// completed-amount input and the trade chooser, the completed-amount limit grid's cells, and the
// works grid of the works-choice simulation with its cells, edits and Enter moves.

#include "simulation/core/simulation_state.h"

#include <QString>

#include <bitset>
#include <cstdint>
#include <functional>
#include <vector>

namespace nv {

// The applied trades (official codes, ascending) and the chosen ones in priority order.
class TradeChoice {
public:
    static constexpr std::size_t MaxChosen = 5;

    explicit TradeChoice(std::vector<std::int16_t> applied);
    // Starts from an earlier choice: those of `earlier` that are applied trades, in their order,
    // at most five, come out of the applied list into the chosen one (0 and repeated codes left out).
    TradeChoice(std::vector<std::int16_t> applied, const std::vector<std::int16_t>& earlier);

    const std::vector<std::int16_t>& applied() const { return m_applied; }
    const std::vector<std::int16_t>& chosen() const { return m_chosen; }

    // ">": the applied trades at `rows` (none: the first) move, from the top, to the end of the
    // chosen list until it holds five.  Nothing when no trade is applied or five are chosen.
    void choose(std::vector<int> rows);
    // "<": the chosen trades at `rows` go back to the applied list, which stays sorted.  Returns
    // the chosen positions they left, from the last to the first, so that the settings' entries
    // can move up one by one (RemoveKojidakaPosition).
    std::vector<std::size_t> unchoose(std::vector<int> rows);
    // Moves the chosen trade at `row` one place up or down; false at the top or bottom.
    bool moveChosen(int row, int direction);

private:
    std::vector<std::int16_t> m_applied;
    std::vector<std::int16_t> m_chosen;
};

// The completed-amount limit grid: columns 0 kind, 1 step, 2 lower, 3 current, 4 upper; a row per
// chosen trade.
namespace KojidakaColumn {
inline constexpr int Kind = 0;
inline constexpr int Step = 1;
inline constexpr int Lower = 2;
inline constexpr int Current = 3;
inline constexpr int Upper = 4;
} // namespace KojidakaColumn
QString KojidakaCellText(const KojidakaSimSetData& set, std::size_t position, int column);
// Whether a cell takes an entry: the step, and a limit while the step is above 0.
bool KojidakaCellEditable(const KojidakaSimSetData& set, std::size_t position, int column);
// An entry: digits only (empty counts as 0); false (nothing stored) otherwise.
bool EditKojidakaCell(KojidakaSimSetData& set, std::size_t position, int column, const QString& text);

// The works grid: row 0 the trade of each work, rows 1..9 the nine amounts; column 0 the current
// values, columns 1..10 the works Ａ..Ｊ.  A derived amount shows once its work was edited.
class KojiSelWorksSheet {
public:
    static constexpr int Rows = 10;
    static constexpr int Columns = 11;

    // How an entry reaches the settings: through their owner, which hears of it.
    using Writer = std::function<void(const std::function<void(KojiSelSimSetData&)>&)>;

    // Settings the caller owns, changed in place.
    explicit KojiSelWorksSheet(KojiSelSimSetData& set)
        : m_set(set),
          m_write([&set](const std::function<void(KojiSelSimSetData&)>& change) { change(set); }) {}
    // Settings read here and changed through `write`.
    KojiSelWorksSheet(const KojiSelSimSetData& set, Writer write) : m_set(set), m_write(std::move(write)) {}

    QString text(int row, int column) const;
    bool editable(int row, int column) const;
    // An amount typed (digits only reach it; not a number stores 0) or a trade chosen by its text
    // ("" for none).  The data is changed: the caller marks it so.
    bool edit(int row, int column, const QString& text);
    // The cell Enter moves to from (row, column) (row -1: it stays).
    struct Cell {
        int row = -1;
        int column = -1;
    };
    static Cell enterTarget(int row, int column);

private:
    const KojiSelSimSetData& m_set;
    Writer m_write;
    std::bitset<KojiSelWorks> m_edited;
};

} // namespace nv
