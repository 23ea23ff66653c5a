/*
 * Lays out the rank, score, P and grade columns of a case table and leaves the remaining columns
 * to callbacks from the derived page. The current row and the case rows follow one pattern:
 * remember how many texts the page holds, add the fixed cells, call `values` with the row's top,
 * then centre whatever was added since. Paging and row drawing both rest on caseCount(), so they
 * agree on how many cases exist. A number that cannot be worked out leaves its cell empty and the
 * rest of the row is still drawn.
 */
#include "reports/pages/asset_sale_layout.h"

#include "model/string_table.h"
#include "reports/pages/report_formats.h"
#include "reports/pages/sim_report_frame.h"
#include "reports/pages/statement_headings.h"
#include "simulation/core/simulation_records.h"
#include "simulation/models/case_list.h"

#include <algorithm>
#include <cmath>

namespace nv {

namespace {

// A score cut to a whole number; nullopt when it is no finite number (the cell stays empty).
std::optional<std::int64_t> WholeScore(double score) {
    // The limit keeps the cast below within the range of a 64-bit integer.
    if (!std::isfinite(score) || std::fabs(score) > 1e15)
        return std::nullopt;
    // Cut toward zero: 812.9 gives 812 and -3.7 gives -3.
    return static_cast<std::int64_t>(std::trunc(score));
}

// Works on the uncut scores, so the change can differ from the difference of the whole numbers:
// 812.25 against 800.75 is 11.5 and gives 12, though the cut scores are 12 and 800 apart from 812.
// A current score that is not finite empties this cell in every case row.
std::optional<std::int64_t> ScoreChange(double score, double current) {
    const double change = score - current;
    if (!std::isfinite(change) || std::fabs(change) > 1e15)
        return std::nullopt;
    return static_cast<std::int64_t>(std::llround(change));
}

// The texts from `first` on centred vertically in a band of `height` from their top (0: as placed).
void CentreInBand(ReportPage& out, std::size_t first, double height) {
    if (height <= 0) {
        return;
    }
    for (std::size_t i = first; i < out.texts.size(); ++i) {
        out.texts[i].middleHeight = height;
    }
}

} // namespace

// The settings record, the cases and the list are referred to, not copied, so they must outlive
// this object.
AssetSaleLayout::AssetSaleLayout(std::int32_t kind, const KoteiSimSetData& set,
                                 const std::vector<KoteiSimCaseData>& cases, const SimCaseList* list,
                                 int trade, Decimal tax, bool retainedTax)
    : m_kind(kind), m_set(set), m_cases(cases), m_list(list), m_trade(trade), m_tax(tax),
      m_retainedTax(retainedTax) {}

std::int32_t AssetSaleLayout::kind() const {
    return m_kind;
}

std::int32_t AssetSaleLayout::pageCount(const SimReportContext& context) const {
    return ReportPageCount(caseCount(), context.rows);
}

QSizeF AssetSaleLayout::logicalPage(const SimReportContext& context) const {
    return SimPageSize(m_kind, context.rows);
}

std::int64_t AssetSaleLayout::caseCount() const {
    // A stored count of 12 with 10 records gives 10, and a negative count gives 0; layCaseRows()
    // relies on this bound when it indexes the records.
    return std::clamp<std::int64_t>(m_set.Count, 0, static_cast<std::int64_t>(m_cases.size()));
}

void AssetSaleLayout::layFixedHeadings(ReportPage& out, const AssetSaleFixedColumns& columns,
                                       bool rankView) const {
    const double w = columns.width;
    const double x = columns.left;
    const double points = columns.headingPoints;
    out.textCenter(QStringLiteral("総合"), x, columns.upperLine, w, points);
    out.textCenter(QStringLiteral("順位"), x, columns.lowerLine, w, points);
    out.textCenter(LoadResString(41600), x + w, columns.singleLine, w, points);
    out.textCenter(QStringLiteral("P点"), x + 2 * w, columns.upperLine, w, points);
    // A negative slot means no trade, and the P heading then has no second line.
    if (m_trade >= 0) {
        out.textCenter(TradeLetterInBrackets(m_trade), x + 2 * w, columns.lowerLine, w, points);
    }
    if (rankView) {
        out.textCenter(QStringLiteral("格付"), x + 3 * w, columns.singleLine, w, points);
    }
    out.textCenter(columns.currentLabel, x, columns.currentLabelY, w, points);
}

void AssetSaleLayout::layTaxHeading(ReportPage& out, const AssetSaleFixedColumns& columns, double x,
                                    double width) const {
    out.textCenter(LoadResString(41601), x, columns.upperLine, width, columns.headingPoints);
    out.textCenter(m_retainedTax ? QStringLiteral("(留保金課税あり)") : QStringLiteral("(留保金課税なし)"), x,
                   columns.lowerLine, width, columns.headingPoints);
}

void AssetSaleLayout::layCurrentRow(ReportPage& out, const AssetSaleFixedColumns& columns,
                                    const SimReportContext& context, bool grouped,
                                    const std::function<void(double)>& values) const {
    const std::size_t first = out.texts.size();
    const double y = columns.currentY;
    const double points = columns.valuePoints;
    if (const std::optional<std::int64_t> score = WholeScore(m_set.CurScore)) {
        out.textInCell(grouped ? ReportAmountText(*score) : QString::number(*score), columns.cellLeft(1),
                       columns.width, y, points, 56.7);
    }
    // The grade is derived from P, so without a list or a current P both cells stay empty.
    if (const std::optional<int> p = m_list != nullptr ? m_list->currentP() : std::nullopt) {
        out.textInCell(QString::number(*p), columns.cellLeft(2), columns.width, y, points, 56.7);
        if (context.rankView) {
            out.textCenter(ReportGrade(context, m_trade, *p), columns.left + 3 * columns.width, y,
                           columns.width, points);
        }
    }
    // Called even when score or P is missing, and before the centring, so that the page's own
    // texts are centred with the fixed ones.
    values(y);
    CentreInBand(out, first, columns.centred ? columns.currentBand : 0);
}

void AssetSaleLayout::layCaseRows(ReportPage& out, std::int32_t page, const AssetSaleFixedColumns& columns,
                                  const SimReportContext& context,
                                  const std::function<void(const KoteiSimCaseData&, double)>& values) const {
    const std::int32_t rows = std::max(0, context.rows);
    const std::int64_t count = caseCount();
    const std::int64_t first = ReportFirstItem(page, rows);
    const double points = columns.valuePoints;
    for (std::int32_t k = 1; k <= rows; ++k) {
        // Counted from 0 over all pages: with 20 rows a page, a first item of 20 and 25 cases, k =
        // 1 to 5 draw rows 20 to 24 and k = 6 ends the loop.
        const std::int64_t row = first + k - 1;
        if (row >= count) {
            break;
        }
        // The list's row order is the window's; without a list the records are in rank order.
        const bool listed = m_list != nullptr && row < m_list->rowCount();
        // From here `c` picks the record while `row` still picks the P value: if the list puts
        // case 4 in row 0, record 4 is printed with the P of row 0. Rows beyond the list's end
        // fall back to the record of the same index, without P or grade.
        const std::int64_t c = listed ? m_list->caseOfRow(static_cast<int>(row)) : row;
        if (c < 0 || c >= count) {
            // Leaves this line blank; the later rows keep their places because y depends on k
            // alone.
            continue;
        }
        const KoteiSimCaseData& record = m_cases[static_cast<std::size_t>(c)];
        const std::size_t firstText = out.texts.size();
        // With a first row at 1000 and a step of 300, k = 3 lands at 1600.
        const double y = columns.firstRowY + (k - 1) * columns.step;
        out.textInCell(QString::number(record.Rank), columns.cellLeft(0), columns.width, y, points, 56.7);
        if (const std::optional<std::int64_t> change = ScoreChange(record.Score, m_set.CurScore)) {
            out.textInCell(ReportScoreChangeText(*change), columns.cellLeft(1), columns.width, y, points,
                           56.7);
        }
        if (const std::optional<int> p = listed ? m_list->p(static_cast<int>(row)) : std::nullopt) {
            out.textInCell(QString::number(*p), columns.cellLeft(2), columns.width, y, points, 56.7);
            if (context.rankView) {
                out.textCenter(ReportGrade(context, m_trade, *p), columns.left + 3 * columns.width, y,
                               columns.width, points);
            }
        }
        values(record, y);
        CentreInBand(out, firstText, columns.centred ? columns.step : 0);
    }
}

} // namespace nv
