/*
 * Gives the report page one interface to its rows, whether they come from a result window's case
 * list or from a full-automatic result grid. Both sources count cases from 0, accept Current for
 * the row of current values, and answer nullopt or an empty string for what they don't have, so
 * the page needs no range tests of its own. Most numbers are parsed back from the displayed texts
 * with GridNumber; the current tax is stored at construction.
 */
#include "reports/pages/balance_pl_rows.h"

#include "automatic/core/sub_simulation_catalogue.h"
#include "reports/pages/omakase_report_pages.h"
#include "reports/pages/sim_report_frame.h"
#include "reports/pages/statement_headings.h"
#include "simulation/models/case_list.h"

#include <algorithm>

namespace nv {

namespace {

class CaseListSource final : public BalancePlRows {
public:
    // Keeps references to the case list and the state, so both must outlive this source and the
    // page that owns it. The tax is turned into a whole number once, here.
    CaseListSource(const SimCaseList& cases, const SimulationState& state, int trade, const Decimal& tax)
        : m_cases(cases), m_state(state), m_trade(trade), m_tax(ReportWhole(tax)) {}

    const std::vector<int>& items() const override { return m_cases.shownItems(); }
    bool hasTax() const override { return m_cases.hasTax(); }
    std::int64_t count() const override { return m_cases.rowCount(); }
    int trade() const override { return m_trade; }

    QString rank(std::int64_t row) const override {
        return listed(row) ? m_cases.rankText(at(row)) : QString();
    }
    std::optional<std::int64_t> scoreChange(std::int64_t row) const override {
        return listed(row) ? GridNumber(m_cases.scoreText(at(row))) : std::nullopt;
    }
    std::optional<std::int64_t> taxChange(std::int64_t row) const override {
        return listed(row) && hasTax() ? GridNumber(m_cases.taxText(at(row))) : std::nullopt;
    }
    // The column is a position in items(), not an item number; currentAmount below takes the item
    // number itself.
    std::optional<std::int64_t> itemChange(std::int64_t row, std::size_t column) const override {
        if (!listed(row) || column >= items().size())
            return std::nullopt;
        return GridNumber(m_cases.itemText(at(row), static_cast<int>(column)));
    }
    std::optional<std::int64_t> p(std::int64_t row) const override {
        // Current is handled ahead of the range test, which is meant for case rows only.
        const std::optional<int> value = row == Current ? m_cases.currentP()
                                         : listed(row)  ? m_cases.p(at(row))
                                                        : std::nullopt;
        return value ? std::optional<std::int64_t>(*value) : std::nullopt;
    }
    QString grade(std::int64_t row, const SimReportContext& context) const override {
        const std::optional<std::int64_t> value = p(row);
        return value ? ReportGrade(context, m_trade, static_cast<int>(*value)) : QString();
    }

    QString currentScore() const override { return m_cases.currentScoreText(); }
    std::optional<std::int64_t> currentTax() const override { return m_tax; }
    std::optional<std::int64_t> currentAmount(int item) const override {
        const SimItemColumns& columns = m_cases.family().columns;
        // Reads the state through the family's itemCurrent, which may be unset. An item need not
        // be among the shown ones, only within 0 to columns.items - 1.
        if (item < 0 || item >= columns.items || !columns.itemCurrent)
            return std::nullopt;
        return ReportWhole(columns.itemCurrent(m_state, item));
    }

private:
    bool listed(std::int64_t row) const { return row >= 0 && row < count(); }
    static int at(std::int64_t row) { return static_cast<int>(row); }

    const SimCaseList& m_cases;
    const SimulationState& m_state;
    int m_trade;
    std::int64_t m_tax;
};

class ResultGridSource final : public BalancePlRows {
public:
    // Takes over its own grid and copies what it needs from the context, so it depends on neither
    // afterwards. Only a profit-and-loss code of variant 1 has a tax column.
    ResultGridSource(const OmakaseReportContext& context, const QString& code, OmakaseResultGrid grid)
        : m_grid(std::move(grid)), m_items(SubSimItems(code)), m_trade(context.trade),
          m_gradeColumn(context.rankView), m_tax(context.zeigaku),
          m_hasTax(OmakaseKindOfCode(code) == SimKinds::Soneki && SubSimVariant(code) == 1) {
        const int kind = std::max(OmakaseKindOfCode(code), 0);
        // Reads m_grid, as the parameter has already been moved from. Grid columns 0 to 2 are
        // rank, score and P, then come the grade and the tax if present, then the items: with
        // both, the tax is column 4 and the items start at 5; with neither, the items start at 3.
        m_first = OmakaseGridFirstCase(m_grid, kind);
        m_taxColumn = m_gradeColumn ? 4 : 3;
        m_itemColumn = m_taxColumn + (m_hasTax ? 1 : 0);
    }

    const std::vector<int>& items() const override { return m_items; }
    bool hasTax() const override { return m_hasTax; }
    // A grid of 5 rows whose cases start at row 2 holds 3 cases. One that ends before its first
    // case row counts 0, not a negative number.
    std::int64_t count() const override { return std::max<std::int64_t>(0, m_grid.rows - m_first); }
    int trade() const override { return m_trade; }

    // Needs no range test: gridRow turns a row outside the cases into -1, and cell answers that
    // with an empty string. The getters below rely on the same pair.
    QString rank(std::int64_t row) const override { return cell(gridRow(row), 0); }
    std::optional<std::int64_t> scoreChange(std::int64_t row) const override {
        return GridNumber(cell(gridRow(row), 1));
    }
    std::optional<std::int64_t> taxChange(std::int64_t row) const override {
        return m_hasTax ? GridNumber(cell(gridRow(row), m_taxColumn)) : std::nullopt;
    }
    std::optional<std::int64_t> itemChange(std::int64_t row, std::size_t column) const override {
        if (column >= m_items.size())
            return std::nullopt;
        return GridNumber(cell(gridRow(row), m_itemColumn + static_cast<std::int64_t>(column)));
    }
    std::optional<std::int64_t> p(std::int64_t row) const override {
        return GridNumber(cell(gridRow(row), 2));
    }
    QString grade(std::int64_t row, const SimReportContext& context) const override {
        // Follows the layout fixed at construction and not the context passed in, because column 3
        // holds a grade only in that layout.
        if (m_gradeColumn)
            return cell(gridRow(row), 3);
        // A grid laid out without the grade column: the grade of its P.
        const std::optional<std::int64_t> value = p(row);
        return value ? ReportGrade(context, m_trade, static_cast<int>(*value)) : QString();
    }

    QString currentScore() const override { return cell(1, 1); }
    std::optional<std::int64_t> currentTax() const override { return m_tax; }
    std::optional<std::int64_t> currentAmount(int item) const override {
        // The grid's current row holds the amounts of the code's own items only.
        const auto found = std::find(m_items.begin(), m_items.end(), item);
        if (found == m_items.end())
            return std::nullopt;
        // The item's place in m_items gives its column: with items 4, 7, 9 starting at column 3,
        // item 7 is read from column 4.
        return GridNumber(cell(1, m_itemColumn + (found - m_items.begin())));
    }

private:
    // The grid row of a case row (the current row is grid row 1); -1 outside the cases.
    std::int64_t gridRow(std::int64_t row) const {
        if (row == Current)
            return 1;
        // With the first case at grid row 2 and 3 cases, case 2 is grid row 4 and case 3 gives -1.
        return row >= 0 && row < count() ? m_first + row : -1;
    }
    QString cell(std::int64_t row, std::int64_t col) const {
        // The bounds are tested in 64 bits before the casts, so a large index can't wrap into a
        // valid cell.
        if (row < 0 || row >= m_grid.rows || col < 0 || col >= m_grid.cols)
            return {};
        return m_grid.text(static_cast<std::int32_t>(row), static_cast<std::int32_t>(col));
    }

    OmakaseResultGrid m_grid;
    std::vector<int> m_items;
    int m_trade;
    bool m_gradeColumn;
    std::int64_t m_tax;
    bool m_hasTax;
    std::int64_t m_first = 2;
    std::int64_t m_taxColumn = 3;
    std::int64_t m_itemColumn = 3;
};

} // namespace

std::unique_ptr<BalancePlRows> CaseListRows(const SimCaseList& cases, const SimulationState& state, int trade,
                                            const Decimal& tax) {
    return std::make_unique<CaseListSource>(cases, state, trade, tax);
}

// The grid comes by value and is moved along, so the source doesn't depend on the caller's grid.
std::unique_ptr<BalancePlRows> ResultGridRows(const OmakaseReportContext& context, const QString& code,
                                              OmakaseResultGrid grid) {
    return std::make_unique<ResultGridSource>(context, code, std::move(grid));
}

} // namespace nv
