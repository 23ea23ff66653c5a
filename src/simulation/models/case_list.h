#pragma once

// The result window's list without the window: the sorted cases of a run in rank order (only the
// cases whose profit stays when the filter is on), their texts (rank with its "*" mark, change of
// the score, tax change, item changes), the row of the unchanged data, and P for a chosen trade,
// worked out for every listed case on several threads.  A grid of 10,000 cases reads it through
// a model; nothing here is a widget.

#include "simulation/core/simulation_access.h"
#include "simulation/models/sim_family.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace nv {

class SimCaseList {
public:
    // `unchanged`: the data before any case, copied for the P column and the current row.
    SimCaseList(const SimFamily& family, SimulationAccess state, int variant, const ReviewModel& unchanged);
    ~SimCaseList();

    const SimFamily& family() const { return m_family; }
    int variant() const { return m_variant; }
    bool hasTax() const;
    bool hasFilter() const;

    // The item columns: from the input window's flags (by item), in the family's order.
    void setShownItems(const std::vector<bool>& flagged);
    const std::vector<int>& shownItems() const { return m_items; }

    // Ranks every case (Rank = position + 1), lists them (only the unchanged-profit cases when
    // `filterOn`), and finds the unchanged data among them (CurRank, FilterCount).  `progress`
    // hears every tenth case walked (its number, from 1); of a family that lists its own rows,
    // every tenth row listed.
    void fill(bool filterOn, const std::function<void(std::int64_t walked)>& progress = {});
    // The number of cases of the last run.
    std::int64_t caseCount() const;
    bool filterOn() const { return m_filterOn; }

    int rowCount() const { return static_cast<int>(m_rows.size()); }
    std::int64_t caseOfRow(int row) const { return m_rows.at(static_cast<std::size_t>(row)); }
    // The listed row of a case, -1 when not listed.
    int rowOfCase(std::int64_t c) const;

    // The heading of an item column.
    QString itemLabel(int shownColumn) const;
    // Cell texts of a case row.
    QString rankText(int row) const;  // "3", "*3"
    QString scoreText(int row) const; // "+2", "-1", "0"
    QString taxText(int row) const;   // "+#,##0;-#,##0;0"
    QString itemText(int row, int shownColumn) const;
    // The row of the unchanged data.
    QString currentScoreText() const;
    QString currentTaxText() const;
    QString currentItemText(int shownColumn) const;
    // The figure behind currentItemText (nullopt: the cell stays empty).
    std::optional<Decimal> currentItem(int shownColumn) const;
    // The taxes of the unchanged data (Zeigaku of the window, thousand yen).
    const Decimal& currentTax() const { return m_currentTax; }
    // The rank of the unchanged data among the cases, 0 when none of them is unchanged.
    std::int32_t currentRank() const { return m_currentRank; }

    // P for trade slot `trade` (-1: none): the unchanged data's and every listed case's.  X1, Z
    // and W are those of the unchanged data; X2 and Y those of each case.
    void fillP(int trade, int threads = 0);
    int trade() const { return m_trade; }
    std::optional<int> currentP() const { return m_currentP; }
    std::optional<int> p(int row) const;
    QString pText(int row) const;
    QString currentPText() const;

private:
    void fillIn(SimulationState& state, bool filterOn,
                const std::function<void(std::int64_t walked)>& progress);

    const SimFamily& m_family;
    std::unique_ptr<ScoreBase> m_base;
    Decimal m_currentTax;
    SimulationAccess m_access;
    const SimulationState& m_state; // read; written through m_access
    int m_variant;
    std::vector<int> m_items;
    std::vector<std::int64_t> m_rows;
    std::vector<int> m_rowOfCase;
    bool m_filterOn = false;
    std::int32_t m_currentRank = 0;
    int m_trade = -1;
    std::optional<int> m_currentP;
    std::vector<std::int32_t> m_p; // by row; INT32_MIN when not worked out
};

// "#,##0" of an amount cut to a whole number.
QString GroupedAmountText(const Decimal& amount);
// "+#,##0;-#,##0;0" of an amount cut to a whole number.
QString SignedAmountText(const Decimal& amount);
// "#,###;;0" of an amount cut to a whole number (its zero section: "0" for 0).
QString PlainAmountText(const Decimal& amount);
// "#,###" of an amount cut to a whole number ("" for 0).
QString BlankZeroAmountText(const Decimal& amount);
// An amount cut to a whole number without a format: digits, a minus sign, no separators.
QString UnformattedAmountText(const Decimal& amount);

// The heading of a result grid's tax column, on two lines: "税額" and whether the
// retained-earnings tax applies (RyuhoTaxOn).
QString TaxColumnHeading(bool retainedTax);

} // namespace nv
