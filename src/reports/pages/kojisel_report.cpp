/*
 * Prints the cases of a simulation that chooses which works are completed, one row per case below
 * a row of current values. The constructor works out which trades get a column, and the headings,
 * current values and cases then go through that same list. The numbers of trade and work columns
 * vary, so each block's left edge is the previous block's edge plus its width, and the frame is
 * ruled from the same edges. The data set and the cases are held by reference and must outlive the
 * report, while the tax is a copy.
 */
#include "reports/pages/kojisel_report.h"

#include "model/string_table.h"
#include "model/trade_slots.h"
#include "reports/pages/sim_report_frame.h"
#include "simulation/core/simulation_records.h"
#include "simulation/trade/kojisel/kojisel_simulation.h"

#include <algorithm>

namespace nv {

namespace {

constexpr double Left = 567;
constexpr double Top = 1134;
// The rows are closer than a round measure: 14175 twips divided into 55 rows, about 257.73 each.
// The fixed y values further down are matched to this pitch and must change with it.
constexpr double Pitch = 14175.0 / 55;

// Widths in twips. The p, grade, work and item widths are for a single column and are multiplied
// by the column counts during layout; a grade of 0 means no grade column.
struct Columns {
    double rank, p, grade, tax, work, item;
};

Columns ColumnsOf(bool rankView) {
    // Grades widen a trade from 567 to 907.2, and the rank, work and item columns give way. With
    // two trades and three works the table is 12757.5 wide with grades and 14912.1 without.
    return rankView ? Columns{453.6, 453.6, 453.6, 793.8, 340.2, 963.9}
                    : Columns{567, 567, 0, 793.8, 396.9, 1247.4};
}

// The two lines of an item heading (the second empty for one-line headings).
std::pair<QString, QString> ItemHeading(int item) {
    // The item number is the column's position and also the index into Current and Delta, so a
    // heading moved to another number would stand over the wrong figures. An unknown number gives
    // two empty lines.
    switch (item) {
    case 0:
        return {LoadResString(41512), {}};
    case 4:
        return {QStringLiteral("労務費・経費"), {}};
    case 8:
        return {LoadResString(41520), {}};
    case 3:
        return {QStringLiteral("材料費・"), QStringLiteral("外注費")};
    case 1:
        return {QStringLiteral("未成工事"), QStringLiteral("受入金")};
    case 2:
        return {QStringLiteral("完成工事未収"), QStringLiteral("入金・売掛金")};
    case 5:
        return {QStringLiteral("販売費及び"), QStringLiteral("一般管理費")};
    case 6:
        return {QStringLiteral("未成工事"), QStringLiteral("支出金")};
    case 7:
        return {QStringLiteral("工事未払金"), QStringLiteral("・買掛金")};
    default:
        return {};
    }
}

} // namespace

KojiSelReport::KojiSelReport(const KojiSelSimSetData& set, const std::vector<KojiSelSimCaseData>& cases,
                             Decimal tax, bool retainedTax)
    : m_set(set), m_cases(cases), m_tax(tax), m_retainedTax(retainedTax) {
    // The trades of the result grid's P columns: a case's P is read at the same positions.
    for (const std::size_t position : KojiSelShownPositions(set))
        m_shown.push_back(static_cast<int>(position));
}

std::int32_t KojiSelReport::kind() const {
    return SimKinds::KojiSel;
}

std::int32_t KojiSelReport::pageCount(const SimReportContext& context) const {
    // Uses the same limits on the count as the case rows in layoutPage; if the two differed, cases
    // would be lost or empty pages printed.
    return ReportPageCount(
        std::clamp<std::int64_t>(m_set.Count, 0, static_cast<std::int64_t>(m_cases.size())), context.rows);
}

QSizeF KojiSelReport::logicalPage(const SimReportContext& context) const {
    return SimPageSize(SimKinds::KojiSel, context.rows);
}

void KojiSelReport::layoutPage(ReportPage& out, std::int32_t page, const SimReportContext& context) const {
    const std::int32_t n = std::max(0, context.rows);
    const Columns col = ColumnsOf(context.rankView);
    const int t = static_cast<int>(m_shown.size());
    // Keeps the column number within WorkIndex, which is read once per work column.
    const int e = std::clamp<int>(m_set.WorkCount, 0, static_cast<int>(KojiSelWorks));
    const double tradeWidth = col.p + col.grade;
    // Total width of the table. With no trades or no works that block has zero width, and the next
    // one moves left to take its place.
    const double d = col.rank + tradeWidth * t + col.tax + col.work * e + col.item * 9;
    const double tradesX = Left + col.rank;
    const double taxX = tradesX + tradeWidth * t;
    const double worksX = taxX + col.tax;
    const double itemsX = worksX + col.work * e;
    // The headings shrink by a tenth when grades are shown, because most columns are then
    // narrower.
    const double heading = context.rankView ? 8.1 : 9;

    out.textCenter(SimReportTitle(SimKinds::KojiSel), Left, 340.2, d, 14).bold = true;
    out.text(SimReportSubtitle(SimKinds::KojiSel), Left, 1077.3, 12).bottomOnY = true;
    out.textRight(ReportPageText(page), Left + d, 1077.3, 12).bottomOnY = true;

    // Heading block.
    const double line1 = 1237.091;
    // Two-line headings use upper and lower, and headings of one line stand between them on
    // single.
    const double upper = 1546.3636;
    const double lower = 1752.5454;
    const double single = 1623.6818;
    // Without trades there is no block for this heading to be centred over.
    if (t > 0) {
        out.textCenter(QStringLiteral("評点Ｐ"), tradesX, line1, tradeWidth * t, heading);
    }
    out.textCenter(QStringLiteral("税額"), taxX, line1, col.tax, heading);
    if (e > 0) {
        out.textCenter(QStringLiteral("工事"), worksX, line1, col.work * e, heading);
    }
    out.textCenter(QStringLiteral("項目"), itemsX, line1, col.item * 9, heading);
    out.textCenter(QStringLiteral("総合"), Left, upper, col.rank, heading);
    out.textCenter(QStringLiteral("順位"), Left, lower, col.rank, heading);
    out.textCenter(QStringLiteral("(留保金"), taxX, upper, col.tax, 8);
    out.textCenter(m_retainedTax ? QStringLiteral("課税あり)") : QStringLiteral("課税なし)"), taxX, lower,
                   col.tax, 8);
    // One string holds a letter per trade, and each column takes the single character at its
    // trade's index.
    const QString letters = LoadResString(750);
    for (int j = 0; j < t; ++j) {
        const std::int16_t code =
            m_set.GyosyuList(0, static_cast<std::size_t>(m_shown[static_cast<std::size_t>(j)]));
        const double x = tradesX + tradeWidth * j;
        out.textCenter(QStringLiteral("%1").arg(code, 3, 10, QLatin1Char('0')), x, upper, col.p, heading);
        out.textCenter(letters.mid(GyosyuIndexFromCode(code), 1), x, lower, col.p, heading);
        if (context.rankView) {
            out.textCenter(QStringLiteral("格付"), x + col.p, single, col.grade, heading);
        }
    }
    for (int l = 0; l < e; ++l) {
        // The heading is chosen by the work's own index, not by its column: with WorkIndex {0, 3}
        // the second column takes string 41505.
        out.textCenter(LoadResString(41502 + m_set.WorkIndex[static_cast<std::size_t>(l)]),
                       worksX + col.work * l, single, col.work, heading);
    }
    for (int i = 0; i < 9; ++i) {
        const auto [first, second] = ItemHeading(i);
        const double x = itemsX + col.item * i;
        if (second.isEmpty()) {
            out.textCenter(first, x, single, col.item, heading);
        } else {
            out.textCenter(first, x, upper, col.item, heading);
            out.textCenter(second, x, lower, col.item, heading);
        }
    }

    // Current row.
    const double currentY = 2108.209;
    // The rank column is only 453.6 wide when grades are shown, so the shorter label is used
    // there.
    out.textCenter(context.rankView ? QStringLiteral("現在") : QStringLiteral("現在値"), Left, currentY,
                   col.rank, heading);
    for (int j = 0; j < t; ++j) {
        const double x = tradesX + tradeWidth * j;
        // CurP is read by column number, whereas the trade code and a case's P are read by the
        // position in m_shown. With m_shown {0, 2} the second column takes CurP[1] but the code at
        // position 2. A column beyond the end of CurP stays blank.
        if (static_cast<std::size_t>(j) < m_set.CurP.size()) {
            const int p = m_set.CurP[static_cast<std::size_t>(j)];
            // The last argument is the 1 mm that the figure keeps from the rules of its column.
            out.textInCell(ReportAmountText(p), x, col.p, currentY, 9, 56.7);
            if (context.rankView) {
                const std::int16_t code =
                    m_set.GyosyuList(0, static_cast<std::size_t>(m_shown[static_cast<std::size_t>(j)]));
                out.textCenter(ReportGrade(context, code / 10 - 1, p), x + col.p, currentY, col.grade, 9);
            }
        }
    }
    out.textInCell(ReportAmountText(ReportWhole(m_tax)), taxX, col.tax, currentY, 9, 56.7);
    for (int i = 0; i < 9; ++i) {
        if (const auto value = ReportWhole(m_set.Current[static_cast<std::size_t>(i)])) {
            // Reached only when the item has a whole value; otherwise the cell stays blank, so
            // that a missing amount is not taken for zero.
            out.textInCell(ReportAmountText(*value), itemsX + col.item * i, col.item, currentY, 9, 56.7);
        }
    }

    // Case rows.
    const std::int64_t count =
        std::clamp<std::int64_t>(m_set.Count, 0, static_cast<std::int64_t>(m_cases.size()));
    // Index of the page's first case; the rows below count on from it until the page or the cases
    // run out.
    const std::int64_t first = ReportFirstItem(page, n);
    for (std::int32_t r = 1; r <= n; ++r) {
        const std::int64_t index = first + r - 1;
        if (index >= count) {
            break;
        }
        const KojiSelSimCaseData& c = m_cases[static_cast<std::size_t>(index)];
        // The first row's band starts at Top + 5 * Pitch, about 2422.64, and its text is set 45.36
        // below that.
        const double y = 2467.9963642467155 + (r - 1) * Pitch;
        out.textInCell(QString::number(c.Rank), Left, col.rank, y, 9);
        for (int j = 0; j < t; ++j) {
            const int position = m_shown[static_cast<std::size_t>(j)];
            const double x = tradesX + tradeWidth * j;
            // Limits the position to the elements of P; one past the end would take the last
            // element.
            const int p =
                c.P[static_cast<std::size_t>(std::clamp(position, 0, static_cast<int>(c.P.size()) - 1))];
            out.textInCell(QString::number(p), x, col.p, y, 9, 56.7);
            if (context.rankView) {
                const std::int16_t code = m_set.GyosyuList(0, static_cast<std::size_t>(position));
                out.textCenter(ReportGrade(context, code / 10 - 1, p), x + col.p, y, col.grade, 9);
            }
        }
        if (const auto tax = ReportWhole(c.TaxDelta)) {
            out.textInCell(ReportChangeText(*tax), taxX, col.tax, y, 9, 56.7);
        }
        for (int l = 0; l < e; ++l) {
            const int work = std::clamp<int>(m_set.WorkIndex[static_cast<std::size_t>(l)], 0,
                                             static_cast<int>(KojiSelWorks) - 1);
            // Choice is indexed by the work, not by the column: with WorkIndex {0, 3} the second
            // column shows Choice[3]. Any non-zero value prints the circle.
            out.textCenter(c.Choice[static_cast<std::size_t>(work)] != 0 ? QStringLiteral("○")
                                                                         : QStringLiteral("×"),
                           worksX + col.work * l, y, col.work, 9);
        }
        for (int i = 0; i < 9; ++i) {
            if (const auto delta = ReportWhole(c.Delta[static_cast<std::size_t>(i)])) {
                out.textInCell(ReportChangeText(*delta), itemsX + col.item * i, col.item, y, 9, 56.7);
            }
        }
    }

    // Frame.
    const double c = (n + 5) * Pitch;
    // The rule under the block headings, 1.3 pitches (335.05) below Top.
    const double under = 1469.0454545454545;
    out.box(Left, Top, d, c, 2);
    out.line(Left, 1984.5, d, 0, 2);
    // Closes the current row. The case rows start about 45 lower, at Top + 5 * Pitch, which leaves
    // a narrow gap between the two parts.
    out.line(Left, 2377.2763630260124, d, 0, 1);
    out.line(Left, Top + 5 * Pitch, d, 0, 1);
    out.line(Left, under, d, 0, 1);
    // k = 1 is the top of the first case row and k = n + 1 falls on the bottom edge of the box.
    for (std::int32_t k = 1; k <= n + 1; ++k) {
        out.line(Left, Top + (k + 4) * Pitch, d, 0, 1);
    }
    // Height of the column rules that start at `under`. It takes off the distance from Top to
    // `under`, so they end on the bottom edge; the two constants must change together.
    const double partial = c - 335.0454545454545;
    out.line(tradesX, Top, 0, c, 2);
    for (int j = 0; j < t; ++j) {
        const double x = tradesX + tradeWidth * j;
        if (context.rankView) {
            out.line(x + col.p, under, 0, partial, 1);
        }
        // The last trade gets no rule here, because the full-height rule at taxX stands on its
        // right edge.
        if (j + 1 < t) {
            out.line(x + tradeWidth, under, 0, partial, 1);
        }
    }
    out.line(taxX, Top, 0, c, 1);
    out.line(worksX, Top, 0, c, 2);
    // Starts at 1 because the left edge of the first work already has the full-height rule at
    // worksX.
    for (int l = 1; l < e; ++l) {
        out.line(worksX + col.work * l, under, 0, partial, 1);
    }
    out.line(itemsX, Top, 0, c, 2);
    for (int i = 1; i <= 9; ++i) {
        out.line(itemsX + col.item * i, under, 0, partial, 1);
    }
    // The footnote hangs 100 below the box, so it moves with the number of rows.
    out.text(SimReportFootnote(context.useTables2006), Left, Top + c + 100, 10);
}

} // namespace nv
