#pragma once

// The rows a balance-sheet or profit-and-loss page prints.  A single simulation's report reads
// them from its result window's case list (with the P column the window already worked out); the
// sub-simulation selected in the full-automatic result window reads them from that code's result
// grid.  Both give the same cells: the current row, and per case in rank order the rank with its
// "*" mark, the change of the score, P with its grade, the change of the taxes and the item
// changes.  A value that cannot be read is nullopt (or empty) and is left out of the page.

#include "automatic/core/omakase_result_grid.h"
#include "model/decimal.h"
#include "reports/pages/sim_report_layout.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace nv {

class SimCaseList;
struct SimulationState;
struct OmakaseReportContext;

class BalancePlRows {
public:
    // The row of the unchanged data, for p() and grade().
    static constexpr std::int64_t Current = -1;

    virtual ~BalancePlRows() = default;
    // The items of the item columns in list order: lstDisp, or the code's row mask.
    virtual const std::vector<int>& items() const = 0;
    // The tax column stands before the items (the cost-change variant of the profit and loss).
    virtual bool hasTax() const = 0;
    // The case rows (only the cases the result window lists).
    virtual std::int64_t count() const = 0;
    // The trade slot of the P column (-1: none).
    virtual int trade() const = 0;

    virtual QString rank(std::int64_t row) const = 0; // "12", "*12"
    virtual std::optional<std::int64_t> scoreChange(std::int64_t row) const = 0;
    virtual std::optional<std::int64_t> taxChange(std::int64_t row) const = 0;
    // The change of items()[column].
    virtual std::optional<std::int64_t> itemChange(std::int64_t row, std::size_t column) const = 0;
    virtual std::optional<std::int64_t> p(std::int64_t row) const = 0;
    virtual QString grade(std::int64_t row, const SimReportContext& context) const = 0;

    virtual QString currentScore() const = 0;
    virtual std::optional<std::int64_t> currentTax() const = 0;
    // The current amount of any item of the family (nullopt where the source does not hold it).
    virtual std::optional<std::int64_t> currentAmount(int item) const = 0;
};

// The result window's list: its rows, texts and P column; the current amounts from the family's
// records in `state`; `tax` the window's Zeigaku.  The list and the state must outlive the rows.
std::unique_ptr<BalancePlRows> CaseListRows(const SimCaseList& cases, const SimulationState& state, int trade,
                                            const Decimal& tax);

// The result grid of full-automatic code `code` ("t0003", "s1001"): items from its row mask, the
// grade column present when the context's RankView is on, the tax from the context.
std::unique_ptr<BalancePlRows> ResultGridRows(const OmakaseReportContext& context, const QString& code,
                                              OmakaseResultGrid grid);

} // namespace nv
