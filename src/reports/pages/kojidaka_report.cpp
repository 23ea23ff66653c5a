/*
 * Prints the simulated cases as a table, one row per case, with the overall rank and one column
 * group per trade. The constructor decides once which cases are listed and keeps their indexes;
 * the page count and the page drawing both work from that list, so they agree on what is printed.
 * A page is drawn from the title through the headings and current values to the case rows, and the
 * rules come last. The data set and the cases are held by reference, so they must outlive the
 * report.
 */
#include "reports/pages/kojidaka_report.h"

#include "model/string_table.h"
#include "model/trade_slots.h"
#include "reports/pages/sim_report_frame.h"
#include "simulation/core/simulation_records.h"

#include <algorithm>

namespace nv {

namespace {

constexpr double Left = 170.1;
constexpr double RankWidth = 623.7;
constexpr double Top = 1134;
constexpr double Pitch = 315;

// Column widths of one trade group in twips (56.7 to the millimetre). A grade width of 0 means
// that the group has no grade column.
struct Group {
    double amount, p, grade, rank;
    double width() const { return amount + p + grade + rank; }
};

Group GroupOf(bool rankView) {
    return rankView ? Group{1134, 567, 538.65, 453.6} : Group{1417.5, 567, 0, 538.65};
}

} // namespace

KojidakaReport::KojidakaReport(const KojidakaSimSetData& set, const std::vector<KojidakaSimCaseData>& cases,
                               bool filterOn)
    : m_set(set), m_cases(cases), m_filterOn(filterOn) {
    // Count is held between 0 and the number of cases supplied, so the indexes stored below are
    // valid for m_cases.
    const std::int32_t count =
        std::clamp<std::int32_t>(set.Count, 0, static_cast<std::int32_t>(cases.size()));
    for (std::int32_t c = 0; c < count; ++c) {
        // A total change without a whole value counts as 1, that is as changed, so the filter
        // drops such a case instead of listing it as unchanged.
        if (!filterOn || ReportWhole(cases[static_cast<std::size_t>(c)].TotalDelta).value_or(1) == 0) {
            m_listed.push_back(c);
        }
    }
}

std::int32_t KojidakaReport::kind() const {
    return SimKinds::Kojidaka;
}

std::int32_t KojidakaReport::pageCount(const SimReportContext& context) const {
    // Counts the listed cases, not the supplied ones: with the filter on, dropped cases leave no
    // gaps and take no pages.
    return ReportPageCount(static_cast<std::int64_t>(m_listed.size()), context.rows);
}

QSizeF KojidakaReport::logicalPage(const SimReportContext& context) const {
    return SimPageSize(SimKinds::Kojidaka, context.rows);
}

void KojidakaReport::layoutPage(ReportPage& out, std::int32_t page, const SimReportContext& context) const {
    const std::int32_t n = std::max(0, context.rows);
    const Group g = GroupOf(context.rankView);
    const double groupWidth = g.width();
    const double w = RankWidth + 5 * groupWidth;
    // The limit keeps the per-trade indexes below in range. The table width does not follow it:
    // five groups are ruled even when fewer trades are filled in.
    const int trades = std::clamp<int>(m_set.GyosyuCount, 0, static_cast<int>(KojidakaTrades));

    out.textCenter(SimReportTitle(SimKinds::Kojidaka), Left, 283.5, w, 14).bold = true;
    ReportText& subtitle = out.text(SimReportSubtitle(SimKinds::Kojidaka), Left, 1077.3 - 10, 12);
    subtitle.bottomOnY = true;
    const QString pageText = QStringLiteral("他項目への影響度：") +
                             LoadResString(41256 + (m_set.RatioMode != 0 ? 1 : 0)) + QStringLiteral("　　") +
                             ReportPageText(page);
    out.textRight(pageText, Left + w, 1077.3 - 10, 12).bottomOnY = true;

    // Heading block.
    const double rankX = Left;
    out.textCenter(QStringLiteral("現在値"), rankX, 1512, RankWidth, 9);
    out.textCenter(QStringLiteral("総合"), rankX, 1820.7, RankWidth, 9);
    out.textCenter(QStringLiteral("順位"), rankX, 2135.7, RankWidth, 9);
    auto groupX = [&](int i) { return Left + RankWidth + i * groupWidth; };
    // A figure in the column [left, left + width] at 10 points; one wider than its column (less
    // the 1 mm it keeps from either rule) prints as much smaller as it must.
    auto fitted = [&out](const QString& text, double left, double width, double y) {
        out.textInCell(text, left, width, y, 10);
    };
    for (int i = 0; i < trades; ++i) {
        // The code prints as three digits (10 becomes "010"), while the trade's name is looked up
        // by the index derived from that code.
        const std::int16_t code = m_set.Gyosyu[static_cast<std::size_t>(i)];
        const double x = groupX(i);
        const double pX = x + g.amount;
        const double gradeX = pX + g.p;
        const double rankCol = gradeX + g.grade;
        const QString name = LoadResString(551 + GyosyuIndexFromCode(code));
        out.textCenter(QStringLiteral("%1").arg(code, 3, 10, QLatin1Char('0')) + name, x, 1219.05, groupWidth,
                       9);
        out.textCenter(QStringLiteral("完成工事高"), x, 1820.7, g.amount, 9);
        out.textCenter(QStringLiteral("増減金額"), x, 2135.7, g.amount, 9);
        out.textCenter(QStringLiteral("評点"), pX, 1820.7, g.p, 9);
        out.textCenter(QStringLiteral("P"), pX, 2135.7, g.p, 9);
        if (context.rankView) {
            out.textCenter(QStringLiteral("格付"), gradeX, 2135.7, g.grade, 9);
        }
        out.textCenter(QStringLiteral("個別"), rankCol, 1820.7, g.rank, 9);
        out.textCenter(QStringLiteral("順位"), rankCol, 2135.7, g.rank, 9);
        // The current row inside the heading block.
        if (const auto amount = ReportWhole(m_set.Current[static_cast<std::size_t>(i)])) {
            // An amount without a whole value leaves its cell blank, but P beside it still prints.
            fitted(ReportAmountText(*amount), x, g.amount, 1512);
        }
        fitted(QString::number(m_set.CurP[static_cast<std::size_t>(i)]), pX, g.p, 1512);
    }

    // Case rows.
    const std::int64_t first = ReportFirstItem(page, n);
    for (std::int32_t r = 1; r <= n; ++r) {
        const std::int64_t index = first + r - 1;
        // The last page may hold fewer cases than rows; its remaining rows stay empty and are
        // still ruled by the frame.
        if (index >= static_cast<std::int64_t>(m_listed.size())) {
            break;
        }
        const KojidakaSimCaseData& c =
            m_cases[static_cast<std::size_t>(m_listed[static_cast<std::size_t>(index)])];
        const double y = 2457 + Pitch * (r - 1);
        const bool unchanged = ReportWhole(c.TotalDelta).value_or(1) == 0;
        if (m_filterOn) {
            // With the filter on, every listed case has an unchanged total, so the mark is part of
            // the rank text and shrinks with it.
            fitted(QStringLiteral("*") + QString::number(c.Rank), Left, RankWidth, y);
        } else {
            fitted(QString::number(c.Rank), Left, RankWidth, y);
            if (unchanged) {
                // Here the mark is a separate text 1 mm inside the left rule, so that the rank is
                // fitted the same way whether or not its case is marked.
                out.text(QStringLiteral("*"), 226.8, y, 10);
            }
        }
        for (int k = 0; k < trades; ++k) {
            const std::size_t ks = static_cast<std::size_t>(k);
            const double x = groupX(k);
            const double pX = x + g.amount;
            const double gradeX = pX + g.p;
            const double rankCol = gradeX + g.grade;
            if (const auto delta = ReportWhole(c.Delta[ks])) {
                fitted(ReportChangeText(*delta), x, g.amount, y);
            }
            fitted(QString::number(c.P[ks]), pX, g.p, y);
            if (context.rankView) {
                // Dividing the trade code by 10 and taking 1 off gives a zero-based trade slot:
                // code 10 gives 0, code 20 gives 1.
                out.textCenter(ReportGrade(context, m_set.Gyosyu[ks] / 10 - 1, c.P[ks]), gradeX, y, g.grade,
                               10);
            }
            fitted(QString::number(c.GyosyuRank[ks]), rankCol, g.rank, y);
        }
    }

    // Frame.
    const double v = (n + 4) * Pitch;
    // The heading block takes four pitches, so the cases start at 1134 + 4 * 315 = 2394. With 20
    // rows the height is 24 * 315 = 7560.
    out.box(Left, Top, w, v, 2);
    out.line(Left, 1449, w, 0, 1);
    out.line(Left, 1764, w, 0, 2);
    out.line(Left, 2394, w, 0, 2);
    // Rules between case rows only: j = 2 gives 2709, below the first row. The rule above the
    // first row and the box's bottom edge are drawn separately.
    for (std::int32_t j = 2; j <= n; ++j) {
        out.line(Left, Top + Pitch * (j + 3), w, 0, 1);
    }
    out.line(Left + RankWidth, Top, 0, v, 2);
    for (int i = 0; i < 5; ++i) {
        double x = groupX(i);
        const double widths[] = {g.amount, g.p, g.grade, g.rank};
        std::vector<double> cols;
        for (double c : widths) {
            // A grade column of width 0 is left out, as it would put two rules on the same x.
            if (c > 0) {
                cols.push_back(c);
            }
        }
        for (std::size_t c = 0; c + 1 < cols.size(); ++c) {
            x += cols[c];
            // Starts below the trade name's row and is one pitch shorter than the box, so it ends
            // on the bottom edge.
            out.line(x, 1449, 0, v - Pitch, 1);
        }
        out.line(groupX(i) + groupWidth, Top, 0, v, 2);
    }
    out.text(SimReportFootnote(context.useTables2006), Left, Top + v + 100, 10);
}

} // namespace nv
