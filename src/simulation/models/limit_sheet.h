#pragma once

// The input window's limit grid without the window: which cells may be edited, a typed limit put
// on the row's grid, "+" and "-", a change of the step, the reset of every limit to the current
// value, and the start command with its checks.  Works on the family's record in the simulation
// state, which outlives the window; the changes go through the state's owner.

#include "simulation/core/simulation_access.h"
#include "simulation/models/definition_files.h"
#include "simulation/models/sim_family.h"

#include <QString>

#include <vector>

namespace nv {

class SimLimitSheet {
public:
    // Grid columns.
    static constexpr int LabelColumn = 0;
    static constexpr int LowerColumn = 1;
    static constexpr int CurrentColumn = 2;
    static constexpr int UpperColumn = 3;

    SimLimitSheet(const SimFamily& family, SimulationAccess state);

    const SimFamily& family() const { return m_family; }
    // Rows of the grid below the heading row (0-based: row 0 is the family's first row).
    int rowCount() const { return static_cast<int>(m_family.input.rows.size()); }
    const SimInputRow& row(int row) const { return m_family.input.rows.at(static_cast<std::size_t>(row)); }
    bool isItemRow(int row) const { return row >= 0 && row < rowCount() && this->row(row).item >= 0; }

    // The flags of each row: from the family's rows, then from a definition's ROWDN / ROWUP.
    bool lowerFlag(int row) const;
    bool upperFlag(int row) const;
    // A row whose limits are never edited and shown as its current value (the sum of the rows
    // that have limits, which takes no part in the run).
    bool showsFixedLimits(int row) const;
    // Whether a cell shows a figure the window works out rather than one the user enters: the
    // current values, and the upper column where the family shows a figure of its own there (the
    // largest forgiveness).  Such cells are light yellow.
    bool isWorkedOut(int row, int column) const;
    void resetFlags();
    void applyDefinition(const SimDefinition& definition);
    // Items whose lower or upper flag is set (the result window's columns).
    std::vector<bool> flaggedItems() const;

    // Every lower and upper limit back to its current value.
    void resetLimits();
    // Only the limits whose flag is off back to their current values; the others keep what was
    // entered (the appropriation's choice of another definition).
    void lockLimits();

    // The step as an amount (0 when empty or not a number).
    Decimal step() const;
    // The step box validated: a text that is not a number counts as 0, the absolute value is
    // taken; a changed step resets every limit.  True when the step changed.
    bool setStepText(const QString& text);
    // The text the step box shows ("#,##0").
    QString stepText() const;

    // Whether a limit cell is one the user enters (an item row, its flag): white, and where the
    // keyboard enters the grid even while the step (0) refuses its edits.
    bool takesEntries(int row, int column) const;
    // Whether a limit cell can be edited now (it takes entries and the step is above 0).
    bool canEdit(int row, int column) const;
    // A typed limit: empty counts as 0, a text that is not a number is refused (false); the value
    // is put on the row's grid and stored.  Digits only.
    bool commitEdit(int row, int column, const QString& text);
    // "+" (direction 1) and "-" (direction -1): the limit moves by the step, taken back when it
    // passes the row's maximum or 0.  False when the cell does not take it.
    bool stepLimit(int row, int column, int direction);

    // The values of a cell as the grid shows them ("" where the flag is off or on heading rows).
    QString cellText(int row, int column) const;
    // Where Enter moves from a cell (no cell: Enter is dropped), by the family's walk.
    SimLimitCell enterTarget(int row, int column) const;
    // The usual walk of Enter over `rows` rows: from the lower limit or the current amount to the
    // upper limit, from the upper to the next row's lower; dropped on the last row's upper.
    static SimLimitCell EnterWalk(int row, int column, int rows);
    // The walk of a grid whose only entries are its lower limits: one row down in the same
    // column, dropped on the last row.
    static SimLimitCell DownWalk(int row, int column, int rows);
    // The item's whole amount of a row, where the family shows one beside the limits ("" else).
    bool hasWholeColumn() const { return static_cast<bool>(m_family.input.wholeAmount); }
    QString wholeText(int row) const;
    Tagged lower(int row) const;
    Tagged current(int row) const;
    Tagged upper(int row) const;

    // What the user enters into the sheet (the step and every lower and upper limit), taken as it
    // stands and put back so.
    struct Entries {
        std::vector<Tagged> lower;
        std::vector<Tagged> upper;
        Tagged step;
    };
    Entries entries() const;
    void restoreEntries(const Entries& entries);

    // The start command; the count is stored into SimComboCount when it is allowed.
    StartResult start(const ReviewModel& model, const SimChoice& choice);

private:
    // The family's limits, to read.
    SimLimits limits() const;
    // A change of the limits, through the state's owner.
    void changeLimits(const std::function<void(const SimLimits&)>& change);

    const SimFamily& m_family;
    SimulationAccess m_state;
    std::vector<bool> m_lowerFlag;
    std::vector<bool> m_upperFlag;
};

} // namespace nv
