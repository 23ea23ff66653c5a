#include "model/string_table.h"
#include "reports/pages/asset_sale_reports.h"
#include "reports/pages/sim_report_frame.h"
#include "simulation/core/simulation_records.h"
#include "simulation/models/case_list.h"

#include <algorithm>

namespace nv {

namespace {

constexpr double Left = 850.5;
constexpr double BoxLeft = 850;
constexpr double ColumnWidth = 567; // the fixed columns and each candidate asset
constexpr double AmountWidth = 1701;
constexpr double Step = 14175.0 / 55;
constexpr int AmountRows = static_cast<int>(KoteiRepayRows);
// The result list's items: the ten assets, then the six amounts of a case.
constexpr int FirstAmountItem = static_cast<int>(KoteiAssets);

AssetSaleFixedColumns SelectionColumns() {
    AssetSaleFixedColumns c;
    c.left = Left;
    c.width = ColumnWidth;
    c.upperLine = 1430.3864;
    c.lowerLine = 1636.5682;
    c.singleLine = 1520.591;
    c.currentLabel = QStringLiteral("現在");
    c.currentLabelY = 1938.1091;
    // Twelve-point values in rows of 257.7 twips: placed by their tops (1966.4591 for the current
    // row, 2252.536 + (k - 1) x step for the cases, grades 28.35 higher) their digits sit on the
    // rule below.  Each is centred in its row instead, between the rules around it.
    c.centred = true;
    c.currentY = 1881;
    c.currentBand = 2165 - 1881;
    c.firstRowY = 850.5 + 5.2 * Step;
    c.step = Step;
    return c;
}

// The asset numbers of the candidates, in the order the run took them (ascending).
std::vector<std::size_t> Candidates(const KoteiSimSetData& set) {
    std::vector<std::size_t> assets;
    const int n = std::clamp<int>(set.CandidateCount, 0, static_cast<int>(KoteiAssets));
    for (int m = 0; m < n; ++m) {
        const int asset = set.Candidate[static_cast<std::size_t>(m)];
        if (asset >= 0 && asset < static_cast<int>(KoteiAssets)) {
            assets.push_back(static_cast<std::size_t>(asset));
        }
    }
    return assets;
}

// The current amount that the result window's current row shows for amount `row`.
std::optional<Decimal> ShownCurrent(const SimCaseList* list, int row) {
    if (list == nullptr) {
        return std::nullopt;
    }
    const std::vector<int>& items = list->shownItems();
    const auto found = std::find(items.begin(), items.end(), FirstAmountItem + row);
    if (found == items.end()) {
        return std::nullopt;
    }
    return list->currentItem(static_cast<int>(found - items.begin()));
}

} // namespace

void SaleSelectionReport::layoutPage(ReportPage& out, std::int32_t page,
                                     const SimReportContext& context) const {
    const std::int32_t rows = std::max(0, context.rows);
    const AssetSaleFixedColumns fixed = SelectionColumns();
    const std::vector<std::size_t> candidates = Candidates(set());
    const auto n = static_cast<int>(candidates.size());
    const double assetsX = fixed.end(context.rankView);
    const double taxX = assetsX + ColumnWidth * n;
    const double amountsX = taxX + AmountWidth;
    const double width = amountsX + AmountRows * AmountWidth - Left;
    const double height = (rows + 5.2) * Step;

    // The title stands as high as on the sale page: from 283.5 its foot would reach down to the
    // subtitle's line, and with up to three candidates the two would meet.
    out.textCenter(SimReportTitle(SimKinds::KoteiSel), Left, 170.1, width, 14).bold = true;
    out.text(SimReportSubtitle(SimKinds::KoteiSel), Left, 793.8, 12).bottomOnY = true;
    out.textRight(ReportPageText(page), Left + width, 793.8, 12).bottomOnY = true;

    // Group band over the assets and over the tax and amounts.
    const double band = 1005.136;
    if (n > 0) {
        out.textCenter(QStringLiteral("物 件"), assetsX, band, ColumnWidth * n, fixed.headingPoints);
    }
    out.textCenter(QStringLiteral("項               目"), taxX, band, AmountWidth * (AmountRows + 1),
                   fixed.headingPoints);

    // Headings.
    layFixedHeadings(out, fixed, context.rankView);
    for (int m = 0; m < n; ++m) {
        out.textCenter(LoadResString(41602 + static_cast<int>(candidates[static_cast<std::size_t>(m)])),
                       assetsX + ColumnWidth * m, fixed.singleLine, ColumnWidth, fixed.headingPoints);
    }
    layTaxHeading(out, fixed, taxX, AmountWidth);
    for (int j = 0; j + 1 < AmountRows; ++j) {
        out.textCenter(LoadResString(41612 + j), amountsX + AmountWidth * j, fixed.singleLine, AmountWidth,
                       fixed.headingPoints);
    }
    const QString longTerm = LoadResString(41612 + AmountRows - 1);
    const qsizetype dot = std::max<qsizetype>(0, longTerm.indexOf(u'・')); // "長期借入金" over "・社債等"
    const double lastX = amountsX + AmountWidth * (AmountRows - 1);
    out.textCenter(longTerm.left(dot), lastX, fixed.upperLine, AmountWidth, fixed.headingPoints);
    out.textCenter(longTerm.mid(dot), lastX, fixed.lowerLine, AmountWidth, fixed.headingPoints);

    // The current row: the asset cells stay empty.
    layCurrentRow(out, fixed, context, true, [&](double y) {
        out.textInCell(ReportAmountText(ReportWhole(tax())), taxX, AmountWidth, y, fixed.valuePoints, 56.7);
        for (int j = 0; j < AmountRows; ++j) {
            if (const std::optional<Decimal> current = ShownCurrent(list(), j)) {
                out.textInCell(ReportAmountText(ReportWhole(*current)), amountsX + AmountWidth * j,
                               AmountWidth, y, fixed.valuePoints, 56.7);
            }
        }
    });

    layCaseRows(out, page, fixed, context, [&](const KoteiSimCaseData& c, double y) {
        for (int m = 0; m < n; ++m) {
            const bool sold = c.Sold[candidates[static_cast<std::size_t>(m)]] != False16;
            out.textCenter(sold ? QStringLiteral("○") : QStringLiteral("×"), assetsX + ColumnWidth * m, y,
                           ColumnWidth, fixed.valuePoints);
        }
        if (const std::optional<std::int64_t> value = ReportWhole(c.TaxDelta)) {
            out.textInCell(ReportChangeText(*value), taxX, AmountWidth, y, fixed.valuePoints, 56.7);
        }
        for (int j = 0; j < AmountRows; ++j) {
            if (const std::optional<std::int64_t> value = ReportWhole(c.Delta[static_cast<std::size_t>(j)])) {
                out.textInCell(ReportChangeText(*value), amountsX + AmountWidth * j, AmountWidth, y,
                               fixed.valuePoints, 56.7);
            }
        }
    });

    // Frame: thick round the box, under the headings and round the asset block; thin rules from
    // under the group band, the double rule under the current row, one rule above each of the R
    // rows and one on the bottom edge.
    out.box(BoxLeft, 850, width, height, 2);
    out.line(BoxLeft, 1881, width, 0, 2);
    out.line(BoxLeft, 1366, width, 0, 1);
    out.line(BoxLeft, 2165, width, 0, 1);
    for (std::int32_t k = 1; k <= rows + 1; ++k) {
        out.line(BoxLeft, 850.5 + (k + 4.2) * Step, width, 0, 1);
    }
    const double inner = (rows + 3.2) * Step;
    for (int column = 1; column < fixed.count(context.rankView); ++column) {
        out.line(Left + ColumnWidth * column, 1366, 0, inner, 1);
    }
    for (int m = 1; m < n; ++m) {
        out.line(assetsX + ColumnWidth * m, 1366, 0, inner, 1);
    }
    for (int j = 0; j < AmountRows; ++j) {
        out.line(amountsX + AmountWidth * j, 1366, 0, inner, 1);
    }
    out.line(assetsX, 850, 0, height, 2);
    out.line(taxX, 850, 0, height, 2);
    out.text(SimReportFootnote(context.useTables2006), Left, 850.5 + height + 100, 10);
}

} // namespace nv
