#pragma once

// The page plan the balance-sheet and profit-and-loss reports share: title block, the fixed
// columns (rank, score, P, grade), an optional tax column and the item columns with their
// group labels, the current row, one page of cases and the ruled frame.  The two kinds differ
// in their numbers (a BalancePlPlan) and in their item columns (BalancePlColumns).

#include "reports/pages/balance_pl_rows.h"
#include "reports/pages/sim_report_layout.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace nv {

// The fixed numbers of one kind's page, report twips.
struct BalancePlPlan {
    std::int32_t kind = 0;
    double left = 0;       // the table's left edge
    double fixedWidth = 0; // rank, score, P and grade columns
    double titleTopWide = 0;
    double titleTopNarrow = 0;
    double unitBottom = 0;       // subtitle and unit text
    double narrowPageBottom = 0; // the page number of the narrow form
    QString unitGap;             // between the unit text and the page number of the wide form
    double headerPoints = 0;
    double headerUpper = 0; // two-line headings of the fixed columns
    double headerLower = 0;
    double headerOne = 0; // one-line headings
    double currentY = 0;
    double firstRowY = 0;
    double boxTop = 0;
    double thickRule = 0;    // under the heading block
    double bandRule = 0;     // under the group band; the short verticals start here
    double currentRule = 0;  // under the current row
    double firstRowRule = 0; // above the first case row
    double shortRows = 0;    // the short verticals are (R + shortRows) rows long...
    double shortTrim = 0;    // ...less this
    double footnoteX = 0;
    double footnoteBase = 0; // the footnote's top is this + the box height + 100
};

// A column heading's line.
struct BalancePlHeading {
    QString text;
    double top = 0;
    double points = 0;
};

struct BalancePlColumn {
    double width = 0;
    std::vector<BalancePlHeading> headings;
    bool tax = false;                // the tax column: the current tax and the tax changes
    std::vector<int> members;        // the items whose current amounts the column sums
    std::vector<std::size_t> listed; // positions in BalancePlRows::items() whose changes it sums
    bool closesGroup = false;        // a thick rule over the whole box at its right edge
};

struct BalancePlGroupLabel {
    QString text;
    std::size_t first = 0; // columns
    std::size_t last = 0;
};

struct BalancePlColumns {
    double itemWidth = 0; // for the wide test
    std::vector<BalancePlColumn> columns;
    std::vector<BalancePlGroupLabel> groups;
    double groupTop = 0;
    double groupPoints = 0;
};

// Labels the item columns whose first item lies in [from, to] with `text`, when there are any.
void LabelItemColumns(BalancePlColumns& out, const QString& text, int from, int to);
// A thick rule closes the last item column of each run of columns of one group (`groupOf` of
// their first item); the other item columns get a short thin one.
void CloseItemGroups(BalancePlColumns& out, const std::function<int(int item)>& groupOf);

// The report row height of both kinds.
inline constexpr double BalancePlRowStep = 265.97;

class BalancePlPage final : public SimReportLayout {
public:
    // `baseWidth`: the kind's logical page width (GetSimPageSize); widened when the table is wider.
    BalancePlPage(BalancePlPlan plan, BalancePlColumns columns, std::unique_ptr<BalancePlRows> rows,
                  double baseWidth);
    std::int32_t kind() const override { return m_plan.kind; }
    std::int32_t pageCount(const SimReportContext& context) const override;
    QSizeF logicalPage(const SimReportContext& context) const override;
    void layoutPage(ReportPage& out, std::int32_t page, const SimReportContext& context) const override;

    // The table's width with or without the grade column.
    double tableWidth(bool rankView) const;

private:
    BalancePlPlan m_plan;
    BalancePlColumns m_columns;
    std::unique_ptr<BalancePlRows> m_rows;
    double m_baseWidth;
};

// Balance sheet (kind 1) and profit and loss (kind 2).
BalancePlPlan TaisyakuPlan();
BalancePlColumns TaisyakuColumns(const std::vector<int>& items);
BalancePlPlan SonekiPlan();
// `taxWidth` 0: no tax column; `retainedTax`: RyuhoTaxOn, named under the tax heading.
BalancePlColumns SonekiColumns(const std::vector<int>& items, double taxWidth, bool retainedTax);

} // namespace nv
