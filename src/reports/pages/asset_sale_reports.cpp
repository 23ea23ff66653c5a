/*
 * Lays out the fixed-asset sale page at absolute positions: headings, a row of current balances, a
 * page of case rows with their changes, and the ruled frame. SaleColumns places the fixed columns,
 * and layoutPage puts the tax and three proceeds columns to their right. The inherited
 * layCurrentRow and layCaseRows call back with a row's y, so the lambdas draw only the columns
 * past the fixed ones. The two makers at the end build the sale or the selection report from the
 * same simulation records.
 */
#include "reports/pages/asset_sale_reports.h"

#include "model/string_table.h"
#include "reports/pages/sim_report_frame.h"
#include "reports/pages/statement_headings.h"
#include "simulation/core/simulation_state.h"

#include <algorithm>

namespace nv {

namespace {

constexpr double Left = 850.5;
constexpr double BoxLeft = 850;
constexpr double FixedWidth = 737.1;
constexpr double AmountWidth = 1984.5;
constexpr double Step = 16443.0 / 53;
// The sale page prints only where the proceeds went: cash, short-term and long-term loans, the
// case records' amounts 3 to 5 (the fixed assets and the gain or loss stay on the selection page).
constexpr std::size_t FirstProceedsRow = 3;
constexpr int ProceedsRows = 3;

// The y values are 850.5 plus whole steps of about 310.245: the lower heading line one step down
// (1160.7452), the current row two (1470.9906), the first case row three plus 56.7 (1837.9358).
// They are written out, so a change of Step must be carried into them by hand.
AssetSaleFixedColumns SaleColumns() {
    AssetSaleFixedColumns c;
    c.left = Left;
    c.width = FixedWidth;
    c.upperLine = 963.9;
    c.lowerLine = 1160.7452;
    c.singleLine = 1048.95;
    c.currentLabel = QStringLiteral("現在値");
    c.currentLabelY = 1470.9906;
    c.currentY = 1470.9906;
    c.firstRowY = 1837.9358;
    c.step = Step;
    return c;
}

} // namespace

AssetSaleReport::AssetSaleReport(const KoteiSimSetData& set, const std::vector<KoteiSimCaseData>& cases,
                                 const SimCaseList* list, int trade, Decimal tax, bool retainedTax)
    : AssetSaleLayout(SimKinds::Kotei, set, cases, list, trade, tax, retainedTax) {}

SaleSelectionReport::SaleSelectionReport(const KoteiSimSetData& set,
                                         const std::vector<KoteiSimCaseData>& cases, const SimCaseList* list,
                                         int trade, Decimal tax, bool retainedTax)
    : AssetSaleLayout(SimKinds::KoteiSel, set, cases, list, trade, tax, retainedTax) {}

void AssetSaleReport::layoutPage(ReportPage& out, std::int32_t page, const SimReportContext& context) const {
    const std::int32_t rows = std::max(0, context.rows);
    const AssetSaleFixedColumns fixed = SaleColumns();
    // The columns chain from left to right: the tax starts where the fixed columns end, which
    // depends on the rank view, and the proceeds start one AmountWidth later. The width is thus
    // the fixed columns plus four amounts of 1984.5.
    const double taxX = fixed.end(context.rankView);
    const double amountsX = taxX + AmountWidth;
    const double width = amountsX + ProceedsRows * AmountWidth - Left;
    // Headings and the current row take three steps above the case rows, so 10 rows give 13 *
    // 310.245 = 4033.2.
    const double height = (rows + 3) * Step;

    out.textCenter(SimReportTitle(SimKinds::Kotei), Left, 170.1, width, 14).bold = true;
    out.text(SimReportSubtitle(SimKinds::Kotei), Left, 793.8, 12).bottomOnY = true;
    out.textRight(ReportUnitPageText(page), Left + width, 793.8, 12).bottomOnY = true;

    // Headings.
    layFixedHeadings(out, fixed, context.rankView);
    layTaxHeading(out, fixed, taxX, AmountWidth);
    out.textCenter(LoadResString(41615), amountsX, fixed.singleLine, AmountWidth, fixed.headingPoints);
    out.textCenter(LoadResString(41616), amountsX + AmountWidth, fixed.singleLine, AmountWidth,
                   fixed.headingPoints);
    const QString longTerm = LoadResString(41617);
    // With the dot at index 5 the split falls at 6 and the dot ends the upper line. Without a dot
    // indexOf gives -1, the split is 0, and the whole heading goes on the lower line.
    const qsizetype dot = longTerm.indexOf(u'・') + 1; // "長期借入金・" over "社債等"
    out.textCenter(longTerm.left(dot), amountsX + 2 * AmountWidth, fixed.upperLine, AmountWidth,
                   fixed.headingPoints);
    out.textCenter(longTerm.mid(dot), amountsX + 2 * AmountWidth, fixed.lowerLine, AmountWidth,
                   fixed.headingPoints);

    // The current row: score, P, grade, the window's tax and the current balances.
    layCurrentRow(out, fixed, context, false, [&](double y) {
        out.textInCell(ReportAmountText(ReportWhole(tax())), taxX, AmountWidth, y, fixed.valuePoints, 56.7);
        for (int j = 0; j < ProceedsRows; ++j) {
            // The current balances lie KoteiRepayRows further into Repay. Past that offset rows 3
            // to 5 pair with the same rows of a case's Delta, which keeps a balance and its
            // changes in one column.
            const Tagged& current =
                set().Repay[KoteiRepayRows + FirstProceedsRow + static_cast<std::size_t>(j)];
            if (const std::optional<std::int64_t> value = ReportWhole(current)) {
                out.textInCell(ReportAmountText(*value), amountsX + AmountWidth * j, AmountWidth, y,
                               fixed.valuePoints, 56.7);
            }
        }
    });

    layCaseRows(out, page, fixed, context, [&](const KoteiSimCaseData& c, double y) {
        if (const std::optional<std::int64_t> value = ReportWhole(c.TaxDelta)) {
            out.textInCell(ReportChangeText(*value), taxX, AmountWidth, y, fixed.valuePoints, 56.7);
        }
        for (int j = 0; j < ProceedsRows; ++j) {
            if (const std::optional<std::int64_t> value =
                    ReportWhole(c.Delta[FirstProceedsRow + static_cast<std::size_t>(j)])) {
                out.textInCell(ReportChangeText(*value), amountsX + AmountWidth * j, AmountWidth, y,
                               fixed.valuePoints, 56.7);
            }
        }
    });

    // Frame: the double rule under the current row, a rule above each of the R rows, every
    // vertical rule over the whole box.
    out.box(BoxLeft, 850, width, height, 2);
    out.line(BoxLeft, 1409, width, 0, 2);
    out.line(BoxLeft, 1750, width, 0, 1);
    // With 10 rows the rules run from 850.5 + 3 * 310.245 = 1781.2, which is 56.7 above the first
    // case row's y, down to 4573.4, one step above the bottom of the box.
    for (std::int32_t k = 1; k <= rows; ++k) {
        out.line(BoxLeft, 850.5 + (k + 2) * Step, width, 0, 1);
    }
    // Starts at 1 and stops before the count, since the box draws the left edge and the thicker
    // rule at taxX closes the last fixed column.
    for (int column = 1; column < fixed.count(context.rankView); ++column) {
        out.line(Left + FixedWidth * column, 850, 0, height, 1);
    }
    out.line(taxX, 850, 0, height, 2);
    out.line(amountsX, 850, 0, height, 2);
    for (int j = 1; j <= ProceedsRows; ++j) {
        out.line(amountsX + AmountWidth * j, 850, 0, height, 1);
    }
    out.text(SimReportFootnote(context.useTables2006), Left, 850.5 + height + 100, 10);
}

std::unique_ptr<SimReportLayout> MakeAssetSaleReport(const SimReportRequest& request) {
    if (request.state == nullptr || request.kind != SimKinds::Kotei)
        return nullptr;
    const SimulationState& s = *request.state;
    return std::make_unique<AssetSaleReport>(s.KoteiSimSet, s.KoteiSimCases, request.cases, request.tradeSlot,
                                             request.tax, request.retainedTax);
}

// Both kinds read the same KoteiSimSet and KoteiSimCases, so only the kind test keeps a request
// from being printed as the other report.
std::unique_ptr<SimReportLayout> MakeSaleSelectionReport(const SimReportRequest& request) {
    if (request.state == nullptr || request.kind != SimKinds::KoteiSel)
        return nullptr;
    const SimulationState& s = *request.state;
    return std::make_unique<SaleSelectionReport>(s.KoteiSimSet, s.KoteiSimCases, request.cases,
                                                 request.tradeSlot, request.tax, request.retainedTax);
}

} // namespace nv
