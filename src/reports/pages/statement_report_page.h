#pragma once

// The one page plan of the appropriation, depreciation and debt-forgiveness reports: a row of
// current values, then a row per case with its rank, score change, P (with its grade when shown),
// tax change and one column per amount the simulation changes.  The kinds differ only in their
// measures and in the amount columns they hand in.

#include "model/decimal.h"
#include "reports/pages/sim_report_layout.h"
#include "reports/pages/statement_headings.h"
#include "simulation/core/simulation_records.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace nv {

// Where one kind puts its page: report twips and points.
struct StatementMeasures {
    std::int32_t kind = 0;
    double left = 0;       // the table's left edge without the grade column
    double leftGraded = 0; // ... and with it
    double fixedWidth = 0; // each of the rank, score, P and grade columns
    double taxWidth = 0;
    double amountWidth = 0;
    const char16_t* pHeading = u"";
    double headingPoints = 10;      // the fixed columns' and the tax column's headings
    double labelPoints = 10;        // the amount headings
    double taxNotePoints = 10;      // the tax heading's second line
    double currentLabelPoints = 10; // "現在値"
    double valuePoints = 12;        // every value of the current and case rows
    double upperY = 0;              // the two heading lines
    double lowerY = 0;
    double oneLineY = 0; // a heading of one line
    double currentY = 0;
    double firstCaseY = 0;
    double step = 0;         // the height of a row
    double boxRows = 3;      // the box is (R + boxRows) rows high
    double headerRule = 0;   // the thick rule under the headings
    double currentRule = 0;  // the thin rule under the current row
    double caseRuleRows = 2; // the rule above case row k lies (k + caseRuleRows) rows below 850.5
};

// The height of a row of the depreciation and debt-forgiveness pages.
inline constexpr double StatementWideStep = 17010.0 / 53;

// The depreciation and debt-forgiveness pages: their own reports and the full-automatic report's
// pages of those codes stand on the same measures.
inline constexpr StatementMeasures SyokyakuMeasures{.kind = SimKinds::Syokyaku,
                                                    .left = 567,
                                                    .leftGraded = 567,
                                                    .fixedWidth = 680.4,
                                                    .taxWidth = 1701,
                                                    .amountWidth = 1701,
                                                    .pHeading = u"P点",
                                                    .headingPoints = 10,
                                                    .labelPoints = 10,
                                                    .taxNotePoints = 10,
                                                    .currentLabelPoints = 10,
                                                    .valuePoints = 12,
                                                    .upperY = 963.9,
                                                    .lowerY = 1171.4434,
                                                    .oneLineY = 1048.95,
                                                    .currentY = 1524.4811,
                                                    .firstCaseY = 1898.380188679245,
                                                    .step = StatementWideStep,
                                                    .boxRows = 3,
                                                    .headerRule = 1428,
                                                    .currentRule = 1781,
                                                    .caseRuleRows = 2};

inline constexpr StatementMeasures SaimuMeasures{.kind = SimKinds::Saimu,
                                                 .left = 567,
                                                 .leftGraded = 567,
                                                 .fixedWidth = 680.4,
                                                 .taxWidth = 1417.5,
                                                 .amountWidth = 1417.5,
                                                 .pHeading = u"P点",
                                                 .headingPoints = 10,
                                                 .labelPoints = 9,
                                                 .taxNotePoints = 8,
                                                 .currentLabelPoints = 10,
                                                 .valuePoints = 12,
                                                 .upperY = 907.2,
                                                 .lowerY = 1134,
                                                 .oneLineY = 1020.6,
                                                 .currentY = 1492.3868,
                                                 .firstCaseY = 1898.380188679245,
                                                 .step = StatementWideStep,
                                                 .boxRows = 3,
                                                 .headerRule = 1379,
                                                 .currentRule = 1785,
                                                 .caseRuleRows = 2};

// An amount column: its heading, the current value as printed, and a case's change (nullopt:
// the cell stays empty).
struct StatementAmount {
    ColumnHeading heading;
    double lowerShift = 0; // the lower heading line is centred this far left of the column's centre
    QString current;
    std::function<std::optional<std::int64_t>(std::int64_t c)> change;
};

// The cases of the run, in rank order, from the family's case records.
struct StatementCases {
    std::int64_t count = 0;
    double curScore = 0;
    std::function<std::int64_t(std::int64_t c)> rank;
    std::function<double(std::int64_t c)> score;
    std::function<std::optional<std::int64_t>(std::int64_t c)> taxChange;
};

// What the result window shows around its cases.
struct StatementWindow {
    Decimal tax;              // Zeigaku: the taxes when the window opened
    bool retainedTax = false; // RyuhoTaxOn
    int tradeSlot = -1;       // the trade of the P column (-1: none)
    // The P column: the unchanged data's and each case's (by case index).
    std::optional<int> currentP;
    std::vector<std::optional<std::int32_t>> casePs;
};

class StatementReport final : public SimReportLayout {
public:
    StatementReport(const StatementMeasures& measures, StatementCases cases,
                    std::vector<StatementAmount> amounts, StatementWindow window);
    std::int32_t kind() const override;
    std::int32_t pageCount(const SimReportContext& context) const override;
    // The kind's page, widened where a long appropriation item set would run past its edge.
    QSizeF logicalPage(const SimReportContext& context) const override;
    void layoutPage(ReportPage& out, std::int32_t page, const SimReportContext& context) const override;

    // The table's left edge and width.
    double left(const SimReportContext& context) const;
    double width(const SimReportContext& context) const;

private:
    const StatementMeasures& m_measures;
    StatementCases m_cases;
    std::vector<StatementAmount> m_amounts;
    StatementWindow m_window;
};

} // namespace nv
