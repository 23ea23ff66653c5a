/*
 * Lays out the technical-staff and employee-count reports for the report frame, drawing each page
 * into a ReportPage in report twips. The pages can be asked for in any order, since layoutPage
 * works out its first row, and for the employee count the P to carry on, from the page number. The
 * page count, logical page and drawing all depend on the rows in the context, so one report needs
 * the same context for all three calls. Past the data the headings and empty tables are still
 * drawn.
 */
#include "reports/pages/staff_reports.h"

#include "model/string_table.h"
#include "model/working_data.h"
#include "reports/pages/sim_report_frame.h"
#include "reports/pages/statement_headings.h"
#include "simulation/core/simulation_state.h"
#include "simulation/trade/gijyutu/gijyutu_search.h"

#include <algorithm>
#include <cmath>

namespace nv {

namespace {

constexpr double RosterTop = 3969;
constexpr double RosterPitch = 405;
constexpr double BlockPitch = 6237;

// Each number "00;;#" (a zero prints nothing), a space between: as the result grid writes it.
QString CodePair(const GijyutuSimCodePage& page, std::size_t line) {
    return GijyutuPairText(page(0, line), page(1, line));
}

} // namespace

GijyutuReport::GijyutuReport(const SimulationState& state, const WorkingData& work)
    : m_state(state), m_work(work) {}

std::int32_t GijyutuReport::kind() const {
    return SimKinds::Gijyutu;
}

std::int32_t GijyutuReport::pageCount(const SimReportContext& context) const {
    // A negative stored page count is taken as 0. The two blocks share the rows, so a page holds
    // twice context.rows lines.
    const std::int64_t lines =
        static_cast<std::int64_t>(GijyutuLinesPerPage) * std::max<std::int16_t>(0, m_work.GijyutuListPages);
    return ReportPageCount(lines, context.rows, 2);
}

QSizeF GijyutuReport::logicalPage(const SimReportContext& context) const {
    const QSizeF page = SimPageSize(SimKinds::Gijyutu, context.rows);
    // The roster blocks can reach lower than the size table allows. With 50 rows they end at 3969
    // + 52 × 405 = 25029, so the page is made at least 25129 high and the frame's scale takes in
    // the last rows.
    const double blocksBottom = RosterTop + (std::max(0, context.rows) + 2) * RosterPitch + 100;
    return {page.width(), std::max(page.height(), blocksBottom)};
}

void GijyutuReport::layoutPage(ReportPage& out, std::int32_t page, const SimReportContext& context) const {
    const std::int32_t n = std::max(0, context.rows);
    const double left = 567;
    const double right = 11226.6;
    out.textCenter(SimReportTitle(SimKinds::Gijyutu), left, 283.5, right - left, 14).bold = true;
    out.textRight(ReportPageText(page), right, 793.8, 12);

    // Summary of the chosen trades.
    const double cols[] = {1020.6, 3402, 3118.5, 3118.5};
    const char16_t* headings[] = {u"優先度", u"工事の種類", u"Ｚ(変更後←変更前)", u"数値(変更後←変更前)"};
    double x = left;
    for (int i = 0; i < 4; ++i) {
        out.textCenter(QString::fromUtf16(headings[i]), x, 1190.7, cols[i], 12);
        x += cols[i];
    }
    // Entry 5 is the number of chosen trades and entries 0 to 4 are their numbers; the clamp
    // guards both the array and the five rows of the box.
    const int chosen = std::clamp<int>(m_state.GijyutuSimGyosyu[5], 0, 5);
    for (int i = 0; i < chosen; ++i) {
        const int number = m_state.GijyutuSimGyosyu[static_cast<std::size_t>(i)];
        const double y = 1134 + RosterPitch * (i + 1) + 56.7;
        // Printed before the number is checked, so an entry outside the trade range still shows
        // its priority with the rest of the row blank.
        out.textInCell(QString::number(i + 1), 567, 1020.6, y, 12);
        if (number < 1 || number > TradeCount) {
            continue;
        }
        const auto slot = static_cast<std::size_t>(number - 1);
        // The number is padded to two digits, so trade 5 prints as "05 " followed by string 555;
        // the names start at string 551 because trades count from 1.
        out.text(QStringLiteral("%1 ").arg(number, 2, 10, QLatin1Char('0')) + LoadResString(550 + number),
                 1644.3, y, 12);
        out.text(QString::number(m_state.GijyutuSimZAfter[slot]) + QStringLiteral("←") +
                     QString::number(m_state.GijyutuSimZBefore[slot]),
                 5046.3, y, 12);
        out.text(QString::number(m_state.GijyutuSimValAfter[slot]) + QStringLiteral("←") +
                     QString::number(m_state.GijyutuSimValBefore[slot]),
                 8164.8, y, 12);
    }
    // Six steps of 405 make the height of 2430: one for the headings, five for the trades. The
    // upright rules follow the running sums of cols from 567.
    out.box(567, 1134, 10489.5, 2430, 2);
    out.line(567, 1539, 10489.5, 0, 2);
    for (const double y : {1944.0, 2349.0, 2754.0, 3159.0}) {
        out.line(567, y, 10489.5, 0, 1);
    }
    out.line(1587.6, 1134, 0, 2430, 2);
    out.line(4989.6, 1134, 0, 2430, 1);
    out.line(8108.1, 1134, 0, 2430, 1);

    // Roster blocks.
    const std::int32_t rosterPages = std::max<std::int16_t>(0, m_work.GijyutuListPages);
    // The first line's index splits into a roster page and a line on it, as a printed page may
    // begin in the middle of a roster page.
    const std::int64_t start = ReportFirstItem(page, n, 2);
    std::int64_t rosterPage = start / GijyutuLinesPerPage;
    std::int64_t line = start % GijyutuLinesPerPage;
    // Shared by both blocks together with rosterPage and line: the right block continues from the
    // left one, and once the roster has ended neither draws another line.
    bool ended = rosterPage >= rosterPages;
    for (int block = 0; block < 2; ++block) {
        const double bx = 567 + BlockPitch * block;
        out.textCenter(QStringLiteral("頁"), bx, 4171, 567, 12);
        out.textCenter(QStringLiteral("行"), bx + 567, 4171, 567, 12);
        out.textCenter(QStringLiteral("名　前"), bx + 1134, 4171, 2268, 12);
        out.textCenter(QStringLiteral("業種コード"), bx + 3402, 4025.7, 2268, 12);
        out.textCenter(QStringLiteral("変更後"), bx + 3402, 4430.7, 1134, 12);
        out.textCenter(QStringLiteral("変更前"), bx + 4536, 4430.7, 1134, 12);
        for (std::int32_t r = 1; r <= n && !ended; ++r) {
            // Tested before drawing and not after the increment, so the move to the next roster
            // page, and the check that there is one, happen only when a further line is wanted.
            if (line > GijyutuLinesPerPage - 1) {
                line = 0;
                ++rosterPage;
                if (rosterPage >= rosterPages) {
                    ended = true;
                    break;
                }
            }
            // The headings take two row heights, which puts the first line at 3969 + 810 + 56.7 =
            // 4835.7, under the thick rule at 4779.
            const double y = RosterTop + RosterPitch * (r + 1) + 56.7;
            const auto p = static_cast<std::size_t>(rosterPage);
            const auto l = static_cast<std::size_t>(line);
            out.textInCell(QString::number(rosterPage + 1), bx, 567, y, 12);
            out.textInCell(QString::number(line + 1), bx + 567, 567, y, 12);
            // The name and the two code pairs depend on vectors that may differ in length. A
            // roster page that one of them lacks leaves that column blank, while its page and line
            // numbers still print.
            if (p < m_work.GijyutuList.size()) {
                // A long name prints smaller, 1 mm inside both rules of its column.
                out.text(m_work.GijyutuList[p][l].LineName, bx + 1134 + 56.7, y, 12).fitWidth =
                    2268 - 2 * 56.7;
            }
            if (p < m_state.GijyutuSimNewCode.size()) {
                out.text(CodePair(m_state.GijyutuSimNewCode[p], l), bx + 3402 + 56.7, y, 12);
            }
            if (p < m_state.GijyutuSimOldCode.size()) {
                out.text(CodePair(m_state.GijyutuSimOldCode[p], l), bx + 4536 + 56.7, y, 12);
            }
            ++line;
        }
        const double height = (n + 2) * RosterPitch;
        out.box(bx, RosterTop, 5670, height, 2);
        out.line(bx, 4779, 5670, 0, 2);
        // Step k = r + 2 is the lower edge of row r; the last row needs no rule because the box
        // closes it.
        for (std::int32_t k = 3; k <= n + 1; ++k) {
            out.line(bx, RosterTop + RosterPitch * k, 5670, 0, 1);
        }
        out.line(bx + 567, RosterTop, 0, height, 1);
        out.line(bx + 1134, RosterTop, 0, height, 2);
        out.line(bx + 3402, RosterTop, 0, height, 1);
        // Begins at the rule under the headings, since the heading of the code columns runs across
        // both of them.
        out.line(bx + 4536, 4779, 0, height - (4779 - RosterTop), 1);
    }
}

SyokuinReport::SyokuinReport(const SimulationState& state, int tradeSlot,
                             std::vector<std::optional<std::int32_t>> casePs)
    : m_state(state), m_tradeSlot(tradeSlot), m_casePs(std::move(casePs)) {}

std::int32_t SyokuinReport::kind() const {
    return SimKinds::Syokuin;
}

std::int32_t SyokuinReport::pageCount(const SimReportContext& context) const {
    // Keeps the count between 0 and the cases held. layoutPage uses the same clamp, so the pages
    // counted here match the rows drawn there.
    const std::int64_t count = std::clamp<std::int64_t>(
        m_state.SyokuinSimSet.Count, 0, static_cast<std::int64_t>(m_state.SyokuinSimCases.size()));
    return ReportPageCount(count, context.rows, 2);
}

QSizeF SyokuinReport::logicalPage(const SimReportContext& context) const {
    return SimPageSize(SimKinds::Syokuin, context.rows);
}

void SyokuinReport::layoutPage(ReportPage& out, std::int32_t page, const SimReportContext& context) const {
    const std::int32_t n = std::max(0, context.rows);
    const double q = 17010.0 / 53;
    const double x0 = context.rankView ? 170.1 : 737.1;
    // A width of 0 marks the grade column as absent; the heading loop and the upright rules test
    // for it.
    const double cols[] = {1077.3, 1530.9, 1530.9, 1077.3, 1077.3, context.rankView ? 567.0 : 0.0};
    // These are the sums of cols with and without the 567 of the grade column, and have to change
    // along with them.
    const double block = context.rankView ? 6860.7 : 6293.7;
    // The page is 170.1 wider than the two blocks because of the gap between them.
    const double width = 2 * block + 170.1;
    out.textCenter(SimReportTitle(SimKinds::Syokuin), x0, 283.5, width, 14).bold = true;
    out.text(SimReportSubtitle(SimKinds::Syokuin), x0, 1020.6, 12).bottomOnY = true;
    out.textRight(ReportPageText(page), x0 + width, 1020.6, 12).bottomOnY = true;

    const QString pHeading = QStringLiteral("Ｐ点") + TradeLetterInBrackets(m_tradeSlot);
    const QString headings[] = {QStringLiteral("順位"),
                                QStringLiteral("職員数(人)"),
                                QStringLiteral("増減人数(人)"),
                                QStringLiteral("評点"),
                                pHeading,
                                QStringLiteral("格付")};
    const std::int64_t count = std::clamp<std::int64_t>(
        m_state.SyokuinSimSet.Count, 0, static_cast<std::int64_t>(m_state.SyokuinSimCases.size()));
    const std::int64_t first = ReportFirstItem(page, n, 2);
    const double height = q * (n + 1.5);
    // The P of the row before stands in for one that could not be worked out.
    std::optional<std::int32_t> lastP;
    // Looks through the rows of the earlier pages, so that a page whose first row has no P still
    // prints the last one known before it. Without this the result would depend on which pages
    // were drawn first.
    for (std::int64_t i = 0; i < first && i < static_cast<std::int64_t>(m_casePs.size()); ++i) {
        if (m_casePs[static_cast<std::size_t>(i)]) {
            lastP = m_casePs[static_cast<std::size_t>(i)];
        }
    }
    for (int b = 0; b < 2; ++b) {
        const double bx = x0 + b * (block + 170.1);
        double x = bx;
        for (int c = 0; c < 6; ++c) {
            if (cols[c] <= 0) {
                continue;
            }
            out.textCenter(headings[c], x, 1134, cols[c], 11).middleHeight = 1.5 * q;
            x += cols[c];
        }
        for (std::int32_t r = 1; r <= n; ++r) {
            // Cases fill the left block from top to bottom and then the right one: with n = 50 and
            // first = 100, the right block begins at index 150.
            const std::int64_t index = first + static_cast<std::int64_t>(b) * n + r - 1;
            if (index >= count) {
                break;
            }
            const SyokuinSimCaseData& c = m_state.SyokuinSimCases[static_cast<std::size_t>(index)];
            const double y = 1615.4150943396226 + (r - 1) * q;
            double right = bx;
            // Draws one cell and moves right on by its width, so the calls have to follow the
            // column order. After column 4 it stands at the left edge of the grade column.
            auto cell = [&](int column, const QString& text) {
                out.textInCell(text, right, cols[column], y, 13).middleHeight = q;
                right += cols[column];
            };
            cell(0, QString::number(c.Rank));
            cell(1, ReportAmountText(c.Staff));
            cell(2, ReportChangeText(c.Delta));
            // The difference from the current score is rounded once, half away from zero, so 2.5
            // prints as +3 and -2.5 as -3.
            cell(3, ReportChangeText(
                        static_cast<std::int64_t>(std::llround(c.Score - m_state.SyokuinSimSet.CurScore))));
            // P values of 812, none and 805 print as 812, 812 and 805, and the grade follows the P
            // that is printed. Until a first value is known both cells stay empty.
            if (static_cast<std::size_t>(index) < m_casePs.size() &&
                m_casePs[static_cast<std::size_t>(index)]) {
                lastP = m_casePs[static_cast<std::size_t>(index)];
            }
            cell(4, lastP ? QString::number(*lastP) : QString());
            if (context.rankView && lastP) {
                out.textCenter(ReportGrade(context, m_tradeSlot, *lastP), right, y, cols[5], 13)
                    .middleHeight = q;
            }
        }
        out.box(bx, 1134, block, height, 2);
        out.line(bx, 1615.415, block, 0, 2);
        // Row l ends at 1615.415 + l × q, which is 1936.358 for the first; the last row is closed
        // by the box.
        for (std::int32_t l = 1; l <= n - 1; ++l) {
            out.line(bx, 1936.3584905660377 + (l - 1) * q, block, 0, 1);
        }
        double vx = bx;
        for (int c = 0; c < 5; ++c) {
            vx += cols[c];
            // Without grades this position is the right edge of the box, which is already drawn
            // with the thick pen.
            if (c == 4 && cols[5] <= 0) {
                break; // the P column is the block's last
            }
            out.line(vx, 1134, 0, height, c == 0 ? 2 : 1);
        }
    }
    // Set 100 twips below the tables, whose height depends on the rows per page and not on how
    // many cases are listed.
    out.text(SimReportFootnote(context.useTables2006), x0, 1134 + height + 100, 10);
}

} // namespace nv
