/*
 * Draws the technical-staff and employee-count reports as sheets of texts, boxes and rules at
 * fixed twip positions. For either report a page count function spreads the rows over two blocks
 * per page, and the sheet function turns a page number from 1 into the first row it shows, fills
 * the left block and then the right one. Both must use the same row count from ReportRows, or
 * pages would repeat or drop rows. Null data pointers lead to empty tables with their headings and
 * rules still drawn.
 */
#include "reports/pages/staff_report_sheets.h"

#include "reports/pages/report_formats.h"
#include "simulation/trade/gijyutu/gijyutu_search.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace nv {

namespace {

constexpr double Mm = 56.7;
constexpr int RosterLines = 20;

// Caps the stored page count at the number of roster pages really held, so that an index below
// this count is valid in GijyutuList. Missing working data counts as no pages.
int rosterPages(const WorkingData* work) {
    if (work == nullptr)
        return 0;
    return std::clamp<int>(work->GijyutuListPages, 0, static_cast<int>(work->GijyutuList.size()));
}

// A pair of trade numbers: "05 12", "05 ", " ".
QString pairText(const std::vector<GijyutuSimCodePage>& pages, int page, int line) {
    // A roster page without codes gives a blank instead of reading past the vector; the code pages
    // need not be as many as the roster pages.
    if (page < 0 || static_cast<std::size_t>(page) >= pages.size())
        return QStringLiteral(" ");
    const GijyutuSimCodePage& codes = pages[static_cast<std::size_t>(page)];
    return ReportTwoDigits(codes(0, line)) + QLatin1Char(' ') + ReportTwoDigits(codes(1, line));
}

} // namespace

// ---- technical staff --------------------------------------------------------------------------

std::int32_t GijyutuReportPageCount(const GijyutuReportData& data, const ReportOptions& options) {
    // With 6 roster pages there are 120 lines; at 50 rows a printed page takes 100 of them, so the
    // last 20 go onto a second page.
    const std::int64_t lines = static_cast<std::int64_t>(RosterLines) * rosterPages(data.work);
    return ReportPageCount(lines, 2 * static_cast<std::int64_t>(ReportRows(options.rows)));
}

ReportSheet GijyutuReportSheet(const GijyutuReportData& data, const ReportOptions& options,
                               std::int32_t page) {
    const std::int32_t n = ReportRows(options.rows);
    constexpr double X0 = 567;
    constexpr double Right = 11226.6; // the end of the summary's columns
    constexpr double RosterTop = 3969;
    constexpr double Row = 405;

    ReportSheet sheet;
    sheet.width = 14571.9;
    // The roster blocks end below the height the page was once given for them; the page grows to
    // hold them and the footnote space, so that the scale fits every line onto the paper.
    const double blocksBottom = RosterTop + (n + 2) * Row;
    // With n = 50 the first height is about 16935.6, but the blocks end at 3969 + 52 × 405 =
    // 25029, so the sheet becomes 25199.1 high.
    sheet.height = std::max(3402 + (n + 2) * 15876.0 / 61, blocksBottom + 170.1);

    sheet.center(QStringLiteral("その他の技術職員シミュレーション結果"), X0, 283.5, Right - X0, 14).bold =
        true;
    sheet.right(QString::number(page) + QStringLiteral("ページ"), Right, 793.8, 12);

    // Summary of the chosen trades.
    static constexpr std::array<double, 4> summaryCols{1020.6, 3402, 3118.5, 3118.5};
    static constexpr std::array<const char16_t*, 4> summaryHeads{
        u"優先度", u"工事の種類", u"Ｚ(変更後←変更前)", u"数値(変更後←変更前)"};
    double x = X0;
    for (std::size_t c = 0; c < summaryCols.size(); ++c) {
        sheet.center(QString::fromUtf16(summaryHeads[c]), x, 1190.7, summaryCols[c], 12);
        x += summaryCols[c];
    }
    if (data.state != nullptr) {
        const SimulationState& s = *data.state;
        // Entry 5 holds how many of the entries 0 to 4 are in use; the clamp keeps the loop inside
        // those five and inside the five rows of the summary box.
        const int chosen = std::clamp<int>(s.GijyutuSimGyosyu[5], 0, 5);
        for (int i = 0; i < chosen; ++i) {
            const int number = s.GijyutuSimGyosyu[static_cast<std::size_t>(i)];
            // Trade numbers count from 1 and the value arrays from 0. A number outside the range
            // leaves its row blank, priority included.
            if (number < 1 || number > TradeCount)
                continue;
            const auto slot = static_cast<std::size_t>(number - 1);
            // Row i starts Mm below its upper rule: the first text is at 1134 + 405 + 56.7 =
            // 1595.7, under the heading rule at 1539.
            const double y = 1134 + Row * (i + 1) + Mm;
            sheet.right(QString::number(i + 1), 1530.9, y, 12);
            sheet.text(GijyutuTradeText(number), 1644.3, y, 12);
            sheet.text(QString::number(s.GijyutuSimZAfter[slot]) + QStringLiteral("←") +
                           QString::number(s.GijyutuSimZBefore[slot]),
                       5046.3, y, 12);
            sheet.text(QString::number(s.GijyutuSimValAfter[slot]) + QStringLiteral("←") +
                           QString::number(s.GijyutuSimValBefore[slot]),
                       8164.8, y, 12);
        }
    }
    // The box is six steps of 405 high, one for the headings and five for the trades; the upright
    // rules stand at the running sums of summaryCols from X0.
    sheet.box(X0, 1134, 10489.5, 2430, 2);
    sheet.line(X0, 1539, 10489.5, 0, 2);
    for (double y : {1944.0, 2349.0, 2754.0, 3159.0})
        sheet.line(X0, y, 10489.5, 0, 1);
    sheet.line(1587.6, 1134, 0, 2430, 2);
    sheet.line(4989.6, 1134, 0, 2430, 1);
    sheet.line(8108.1, 1134, 0, 2430, 1);

    // Roster blocks.
    constexpr double BlockPitch = 6237;
    constexpr double BlockWidth = 5670;
    const int pages = rosterPages(data.work);
    std::int64_t lineIndex = 2LL * n * (page - 1);
    // The minimum is taken before the cast, so a page far past the data stops at the end of the
    // roster and sets ended.
    int rosterPage = static_cast<int>(std::min<std::int64_t>(lineIndex / RosterLines, pages));
    int line = static_cast<int>(lineIndex % RosterLines);
    bool ended = rosterPage >= pages;
    // The roster position and ended are kept across both blocks, so the right block goes on where
    // the left one stopped. Headings and rules are drawn even when no lines remain.
    for (int block = 0; block < 2; ++block) {
        const double bx = X0 + block * BlockPitch;
        sheet.center(QStringLiteral("頁"), bx, 4171, 567, 12);
        sheet.center(QStringLiteral("行"), bx + 567, 4171, 567, 12);
        sheet.center(QStringLiteral("名　前"), bx + 1134, 4171, 2268, 12);
        sheet.center(QStringLiteral("業種コード"), bx + 3402, 4025.7, 2268, 12);
        sheet.center(QStringLiteral("変更後"), bx + 3402, 4430.7, 1134, 12);
        sheet.center(QStringLiteral("変更前"), bx + 4536, 4430.7, 1134, 12);
        for (int r = 1; r <= n && !ended; ++r) {
            // The step to the next roster page waits until another line is needed, so the end is
            // noticed before anything is read from a page that does not exist.
            if (line > RosterLines - 1) {
                line = 0;
                ++rosterPage;
                if (rosterPage >= pages) {
                    ended = true;
                    break;
                }
            }
            // Two row heights belong to the headings, so row 1 is at 3969 + 2 × 405 + 56.7 =
            // 4835.7, below the rule at 4779.
            const double y = RosterTop + Row * (r + 1) + Mm;
            sheet.right(QString::number(rosterPage + 1), bx + 567 - Mm, y, 12);
            sheet.right(QString::number(line + 1), bx + 1134 - Mm, y, 12);
            const QString name =
                data.work->GijyutuList[static_cast<std::size_t>(rosterPage)][static_cast<std::size_t>(line)]
                    .LineName;
            sheet.text(name, bx + 1134 + Mm, y, 12);
            sheet.text(pairText(data.state != nullptr ? data.state->GijyutuSimNewCode
                                                      : std::vector<GijyutuSimCodePage>{},
                                rosterPage, line),
                       bx + 3402 + Mm, y, 12);
            sheet.text(pairText(data.state != nullptr ? data.state->GijyutuSimOldCode
                                                      : std::vector<GijyutuSimCodePage>{},
                                rosterPage, line),
                       bx + 4536 + Mm, y, 12);
            ++line;
        }
        const double height = (n + 2) * Row;
        sheet.box(bx, RosterTop, BlockWidth, height, 2);
        sheet.line(bx, 4779, BlockWidth, 0, 2);
        // The rule under row r is at step r + 2; the one under the last row is the lower edge of
        // the box.
        for (int l = 3; l <= n + 1; ++l)
            sheet.line(bx, RosterTop + Row * l, BlockWidth, 0, 1);
        sheet.line(bx + 567, RosterTop, 0, height, 1);
        sheet.line(bx + 1134, RosterTop, 0, height, 2);
        sheet.line(bx + 3402, RosterTop, 0, height, 1);
        // Starts below the heading rows, because the heading above it spans both the after and
        // before columns.
        sheet.line(bx + 4536, 4779, 0, RosterTop + height - 4779, 1);
    }
    return sheet;
}

// ---- employee count ---------------------------------------------------------------------------

std::int32_t SyokuinReportPageCount(const SyokuinReportData& data, const ReportOptions& options) {
    return ReportPageCount(data.set != nullptr ? data.set->Count : 0,
                           2 * static_cast<std::int64_t>(ReportRows(options.rows)));
}

ReportSheet SyokuinReportSheet(const SyokuinReportData& data, const ReportOptions& options,
                               std::int32_t page) {
    const std::int32_t n = ReportRows(options.rows);
    constexpr double Q = 17010.0 / 53;
    const bool rv = options.rankView;
    // The grade column makes the two blocks 13891.5 wide; from 737.1 they would end at 14628.6,
    // beyond the sheet width of 14571.9, so they start further left.
    const double x0 = rv ? 170.1 : 737.1;
    std::vector<double> cols{1077.3, 1530.9, 1530.9, 1077.3, 1077.3};
    if (rv)
        cols.push_back(567);
    double blockWidth = 0;
    for (double w : cols)
        blockWidth += w;
    const double width = 2 * blockWidth + 170.1;

    ReportSheet sheet;
    sheet.width = 14571.9;
    // The table ends at 1134 + (n + 1.5) × Q, which leaves one and a half rows below it for the
    // footnote.
    sheet.height = 1134 + (n + 3) * Q;
    sheet.center(QStringLiteral("職員数（建設業従事）シミュレーション結果"), x0, 283.5, width, 14).bold =
        true;
    sheet.text(QStringLiteral("評点＝0.1Ｘ2"), x0, 1020.6, 12).bottomOnLine = true;
    sheet.right(QString::number(page) + QStringLiteral("ページ"), x0 + width, 1020.6, 12).bottomOnLine = true;

    const QString pHeading = QStringLiteral("Ｐ点(") + TradeShortName(data.trade) + QStringLiteral(")");
    std::vector<QString> heads{QStringLiteral("順位"), QStringLiteral("職員数(人)"),
                               QStringLiteral("増減人数(人)"), QStringLiteral("評点"), pHeading};
    if (rv)
        heads.push_back(QStringLiteral("格付"));
    // The smaller of the stated count and the cases held bounds the indexing below. It is 0 when
    // set or cases is null, so neither is dereferenced in the row loop.
    const std::int64_t count =
        data.set != nullptr && data.cases != nullptr
            ? std::min<std::int64_t>(data.set->Count, static_cast<std::int64_t>(data.cases->size()))
            : 0;
    const double e = Q * (n + 1.5);
    for (int block = 0; block < 2; ++block) {
        const double bx = x0 + block * (blockWidth + 170.1);
        double cx = bx;
        for (std::size_t c = 0; c < cols.size(); ++c) {
            sheet.center(heads[c], cx, 1134, cols[c], 11).bandHeight = 481.4150943396226;
            cx += cols[c];
        }
        for (int r = 1; r <= n; ++r) {
            // The cases run down the left block first. With n = 50, row 1 of the right block on
            // page 2 has index 100 + 50 + 0 = 150.
            const std::int64_t index = 2LL * n * (page - 1) + static_cast<std::int64_t>(block) * n + r - 1;
            if (index >= count)
                break;
            const SyokuinSimCaseData& c = (*data.cases)[static_cast<std::size_t>(index)];
            const double top = 1615.4150943396226 + (r - 1) * Q;
            // The score column prints the change from the current score, rounded after the
            // subtraction: 700.6 against 699.4 gives 1, where rounding both first would give 2.
            std::vector<QString> values{QString::number(c.Rank), ReportGrouped(c.Staff),
                                        ReportSignedGrouped(c.Delta),
                                        ReportSignedGrouped(std::llround(c.Score - data.set->CurScore))};
            // The P list may be missing or shorter than the cases; such a row prints an empty P
            // and no grade.
            const bool hasP = data.p != nullptr && static_cast<std::size_t>(index) < data.p->size();
            const int p = hasP ? (*data.p)[static_cast<std::size_t>(index)] : 0;
            values.push_back(hasP ? QString::number(p) : QString());
            double right = bx;
            for (std::size_t k = 0; k < values.size(); ++k) {
                right += cols[k];
                sheet.right(values[k], right - Mm, top, 13).bandHeight = Q;
            }
            // After the five values, right has reached the left edge of the grade column, so it
            // serves here as the start of the centred text.
            if (rv && hasP && options.ranks != nullptr)
                sheet.center(GetRank(*options.ranks, data.trade, p), right, top, cols.back(), 13).bandHeight =
                    Q;
        }
        sheet.box(bx, 1134, blockWidth, e, 2);
        sheet.line(bx, 1615.4150943396226, blockWidth, 0, 2);
        for (int l = 1; l <= n - 1; ++l)
            sheet.line(bx, 1936.3584905660377 + (l - 1) * Q, blockWidth, 0, 1);
        double vx = bx;
        for (std::size_t c = 0; c < 5; ++c) { // after every column up to P
            vx += cols[c];
            sheet.line(vx, 1134, 0, e, c == 0 ? 2 : 1);
        }
    }
    sheet.text(ReportFootnote(options.useTables2006), x0, 1134 + e + 100, ReportFootnotePoints);
    return sheet;
}

} // namespace nv
