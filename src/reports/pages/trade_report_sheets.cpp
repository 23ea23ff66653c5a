/*
 * Lays out one printed page of two simulation results as a sheet of positioned texts, boxes and
 * lines. For both reports a page count function divides the cases by the rows per page, and a
 * sheet function draws the title, the headings, the current values, that page's cases, the frame
 * and the footnote. Column positions are worked out first, from the rank view setting and the
 * trades or works present, and the texts and rulings then both use them. Page numbers start at 1.
 * A page with no cases left still gets its headings and an empty grid.
 */
#include "reports/pages/trade_report_sheets.h"

#include "model/string_table.h"
#include "model/trade_slots.h"
#include "reports/pages/report_formats.h"
#include "simulation/financial/family_common.h"
#include "simulation/trade/kojisel/kojisel_simulation.h"

#include <algorithm>
#include <array>

namespace nv {

namespace {

// Coordinates are in twentieths of a point: 1440 to the inch, divided by 25.4, is 56.7 to the
// millimetre.
constexpr double Mm = 56.7; // numbers end 1 mm inside their column

std::int64_t wholeAmount(const Tagged& value) {
    // The fraction is cut before the conversion, so 1234.9 prints as 1,234 and not as 1,235.
    return RecordAmount(value).truncated().toInt64();
}

// "010土木一式": the code and the trade's name without a gap.
QString codeAndName(std::int16_t code) {
    // The trade names lie in the string table from id 551, in the order of the trade index.
    return GyosyuCodeText(code) + LoadResString(551 + GyosyuIndexFromCode(code));
}

void footnote(ReportSheet& sheet, const ReportOptions& options, double x, double y) {
    sheet.text(ReportFootnote(options.useTables2006), x, y, ReportFootnotePoints);
}

// A value that steps down to 9 points when it is wider than its column.
SheetText& fittedRight(ReportSheet& sheet, const QString& value, double right, double y, double columnWidth) {
    // The text ends one Mm left of the given edge, while the width it is fitted to is the full
    // column width. Callers pass the column's right edge, not its left.
    SheetText& t = sheet.right(value, right - Mm, y, 10);
    t.fitWidth = columnWidth;
    t.shrinkPoints = 9;
    return t;
}

} // namespace

QString ReportGradeOfCode(const ReportOptions& options, std::int16_t code, int p) {
    if (options.ranks == nullptr)
        return {};
    // Integer division drops the last digit to find the rank table: codes 10 and 11 both give
    // index 0, and code 20 gives 1.
    return GetRank(*options.ranks, code / 10 - 1, p);
}

// ---- completed amount -------------------------------------------------------------------------

std::int32_t KojidakaReportPageCount(const KojidakaReportData& data, const ReportOptions& options) {
    // A list that is present but empty counts as 0 cases. Only a null list falls back to the set's
    // own count.
    const std::int64_t n = data.listed != nullptr ? static_cast<std::int64_t>(data.listed->size())
                                                  : (data.set != nullptr ? data.set->Count : 0);
    return ReportPageCount(n, ReportRows(options.rows));
}

ReportSheet KojidakaReportSheet(const KojidakaReportData& data, const ReportOptions& options,
                                std::int32_t page) {
    // Must be the same ReportRows figure that the page count uses, or cases would be lost or left
    // over at the page breaks.
    const std::int32_t n = ReportRows(options.rows);
    constexpr double X0 = 170.1;
    constexpr double RankWidth = 623.7;
    // Widths within one trade's group: amount, P, the grade in the rank view only, and the
    // individual rank last. The amount column gives up 283.5 to make room for part of the grade
    // column.
    const std::vector<double> cols = options.rankView ? std::vector<double>{1134, 567, 538.65, 453.6}
                                                      : std::vector<double>{1417.5, 567, 538.65};
    double group = 0;
    for (double w : cols)
        group += w;
    // Room for five trade groups is kept whatever the number of trades. Without grades a group is
    // 2523.15 wide, so the frame is 623.7 + 5 * 2523.15 = 13239.45.
    const double width = RankWidth + 5 * group;

    ReportSheet sheet;
    sheet.width = 14571.9;
    // The sheet allows 325.5 per row against 315 in the frame, which leaves space below it for the
    // footnote. With 50 rows the frame ends at 18144 and the sheet at 18711.
    sheet.height = 1134 + (n + 4) * 325.5;

    sheet.center(QStringLiteral("完成工事高（直前第一期）シミュレーション結果"), X0, 283.5, width, 14).bold =
        true;
    const KojidakaSimSetData* set = data.set;
    // Any mode other than 1 counts as 0, so only the strings 41256 and 41257 can be loaded.
    const int ratioMode = set != nullptr && set->RatioMode == 1 ? 1 : 0;
    constexpr double HeadLine = 1077.3 - 10;
    sheet.text(QStringLiteral("評点Ｐ＝0.35Ｘ1＋0.1Ｘ2＋0.2Ｙ＋0.2Ｚ＋0.15Ｗ"), X0, HeadLine, 12)
        .bottomOnLine = true;
    sheet
        .right(QStringLiteral("他項目への影響度：") + LoadResString(41256 + ratioMode) +
                   QStringLiteral("　　") + QString::number(page) + QStringLiteral("ページ"),
               X0 + width, HeadLine, 12)
        .bottomOnLine = true;

    // Heading block.
    sheet.center(QStringLiteral("現在値"), X0, 1512, RankWidth, 9);
    sheet.center(QStringLiteral("総合"), X0, 1820.7, RankWidth, 9);
    sheet.center(QStringLiteral("順位"), X0, 2135.7, RankWidth, 9);
    // The clamp keeps a damaged or missing count from running past the per-trade arrays, which are
    // indexed with g throughout the sheet.
    const int trades = set != nullptr ? std::clamp<int>(set->GyosyuCount, 0, KojidakaTrades) : 0;
    const auto groupLeft = [&](int g) { return X0 + RankWidth + g * group; };
    // The individual rank is the last column in both views: index 2 without grades, 3 with them.
    const std::size_t rankCol = cols.size() - 1;
    // Left edge of column c in group g, found by adding the widths before it. It also serves as
    // the right edge of column c - 1, which is how the right-aligned numbers below use it.
    const auto colLeft = [&](int g, std::size_t c) {
        double x = groupLeft(g);
        for (std::size_t k = 0; k < c; ++k)
            x += cols[k];
        return x;
    };
    for (int g = 0; g < trades; ++g) {
        const std::int16_t code = set->Gyosyu[static_cast<std::size_t>(g)];
        sheet.center(codeAndName(code), groupLeft(g), 1219.05, group, 9);
        sheet.center(QStringLiteral("完成工事高"), colLeft(g, 0), 1820.7, cols[0], 9);
        sheet.center(QStringLiteral("増減金額"), colLeft(g, 0), 2135.7, cols[0], 9);
        sheet.center(QStringLiteral("評点"), colLeft(g, 1), 1820.7, cols[1], 9);
        sheet.center(QStringLiteral("P"), colLeft(g, 1), 2135.7, cols[1], 9);
        if (options.rankView)
            sheet.center(QStringLiteral("格付"), colLeft(g, 2), 2135.7, cols[2], 9);
        sheet.center(QStringLiteral("個別"), colLeft(g, rankCol), 1820.7, cols[rankCol], 9);
        sheet.center(QStringLiteral("順位"), colLeft(g, rankCol), 2135.7, cols[rankCol], 9);
        // Current row.
        fittedRight(sheet, ReportGrouped(wholeAmount(set->Current[static_cast<std::size_t>(g)])),
                    colLeft(g, 1), 1512, cols[0]);
        // Amount and P come first in both views, so column 2 starts where P ends, with or without
        // grades.
        fittedRight(sheet, QString::number(set->CurP[static_cast<std::size_t>(g)]), colLeft(g, 2), 1512,
                    cols[1]);
    }

    // Case rows.
    const std::int64_t listedCount =
        data.listed != nullptr
            ? static_cast<std::int64_t>(data.listed->size())
            : (set != nullptr && data.cases != nullptr
                   ? std::min<std::int64_t>(set->Count, static_cast<std::int64_t>(data.cases->size()))
                   : 0);
    // The row count is limited by the list if there is one, otherwise by the smaller of the set's
    // count and the records held, so no record is read past the end.
    for (std::int32_t r = 1; r <= n; ++r) {
        // Position in the listing, counted from 0. With 50 rows, the first row of page 2 is (2 -
        // 1) * 50 + 1 - 1 = 50.
        const std::int64_t position = static_cast<std::int64_t>(page - 1) * n + r - 1;
        if (position >= listedCount || data.cases == nullptr)
            break;
        // A filtered listing holds case indexes, so the position is looked up there. Unfiltered,
        // the position is the case index itself.
        const std::int64_t index =
            data.listed != nullptr ? (*data.listed)[static_cast<std::size_t>(position)] : position;
        // An index outside the records leaves its row blank, and the following cases keep their
        // places.
        if (index < 0 || index >= static_cast<std::int64_t>(data.cases->size()))
            continue;
        const KojidakaSimCaseData& c = (*data.cases)[static_cast<std::size_t>(index)];
        // The first case row starts at 2394, and its text sits 63 lower. Each further row adds
        // 315, the same step as the rulings.
        const double y = 2457 + 315.0 * (r - 1);
        // The star marks a case whose total change is exactly zero.
        const bool marked = RecordAmount(c.TotalDelta).isZero();
        // With a filter the star is joined to the rank and moves with it. Without one it stands
        // alone, 56.7 inside the frame's left edge (170.1 + 56.7 = 226.8), so the stars line up.
        if (data.listed != nullptr) {
            fittedRight(sheet, (marked ? QStringLiteral("*") : QString()) + QString::number(c.Rank),
                        X0 + RankWidth, y, RankWidth);
        } else {
            if (marked)
                sheet.text(QStringLiteral("*"), 226.8, y, 10);
            fittedRight(sheet, QString::number(c.Rank), X0 + RankWidth, y, RankWidth);
        }
        for (int g = 0; g < trades; ++g) {
            const auto k = static_cast<std::size_t>(g);
            // Case rows print the signed change of the amount, while the current row above prints
            // the amount itself. P is the full value in both.
            fittedRight(sheet, ReportSignedGrouped(wholeAmount(c.Delta[k])), colLeft(g, 1), y, cols[0]);
            fittedRight(sheet, QString::number(c.P[k]), colLeft(g, 2), y, cols[1]);
            if (options.rankView)
                sheet.center(ReportGradeOfCode(options, set->Gyosyu[k], c.P[k]), colLeft(g, 2), y, cols[2],
                             10);
            fittedRight(sheet, QString::number(c.GyosyuRank[k]), colLeft(g, rankCol) + cols[rankCol], y,
                        cols[rankCol]);
        }
    }

    // Frame.
    const double v = (n + 4) * 315.0;
    sheet.box(X0, 1134, width, v, 2);
    sheet.line(X0, 1449, width, 0, 1);
    sheet.line(X0, 1764, width, 0, 2);
    sheet.line(X0, 2394, width, 0, 2);
    // Draws the line above cases 2 to n: j = 2 gives 1134 + 5 * 315 = 2709, the bottom of the
    // first case row. The line above case 1 is the thicker one at 2394.
    for (int j = 2; j <= n; ++j)
        sheet.line(X0, 1134 + 315.0 * (j + 3), width, 0, 1);
    sheet.line(X0 + RankWidth, 1134, 0, v, 2);
    // All five groups are ruled even when fewer trades are filled in, to match the fixed frame
    // width.
    for (int g = 0; g < 5; ++g) {
        for (std::size_t c = 0; c + 1 < cols.size(); ++c)
            sheet.line(colLeft(g, c + 1), 1449, 0, v - 315, 1);
        sheet.line(groupLeft(g) + group, 1134, 0, v, 2);
    }
    footnote(sheet, options, X0, 1134 + v + 100);
    return sheet;
}

// ---- works choice -----------------------------------------------------------------------------

std::int32_t KojiSelReportPageCount(const KojiSelReportData& data, const ReportOptions& options) {
    return ReportPageCount(data.set != nullptr ? data.set->Count : 0, ReportRows(options.rows));
}

ReportSheet KojiSelReportSheet(const KojiSelReportData& data, const ReportOptions& options,
                               std::int32_t page) {
    const std::int32_t n = ReportRows(options.rows);
    constexpr double X0 = 567;
    // Row height. With 50 cases and the five rows above them, the frame is 55 * Q = 14175 high.
    constexpr double Q = 14175.0 / 55;
    // Replaces a null set, so that the layout below can read its fields without testing the
    // pointer each time.
    static const KojiSelSimSetData emptySet;
    const KojiSelSimSetData& set = data.set != nullptr ? *data.set : emptySet;
    const std::vector<KojiSelTrade> priority = KojiSelPriority(set);
    // Positions within the priority list, not trade codes. The same positions index P in the case
    // records, so both lookups must go through shown.
    const std::vector<std::size_t> shown = KojiSelShownPositions(set);
    const int works = std::clamp<int>(set.WorkCount, 0, KojiSelWorks);
    const bool rv = options.rankView;
    const double rankW = rv ? 453.6 : 567;
    const double pW = rv ? 453.6 : 567;
    const double gradeW = 453.6;
    constexpr double TaxW = 793.8;
    const double workW = rv ? 340.2 : 396.9;
    const double itemW = rv ? 963.9 : 1247.4;
    // Each shown trade takes one P column, plus a grade column in the rank view: three trades take
    // 3 * 567 = 1701 without grades and 3 * 907.2 = 2721.6 with them.
    const double tradeGroup = shown.size() * (pW + (rv ? gradeW : 0));
    // The column blocks follow each other from here, so a change in one width moves everything to
    // its right. Three trades and four works without grades give xTax 2835, xWorks 3628.8 and
    // xItems 5216.4, and a frame 15876 wide.
    const double xTax = X0 + rankW + tradeGroup;
    const double xWorks = xTax + TaxW;
    const double xItems = xWorks + works * workW;
    const double width = xItems + 9 * itemW - X0;

    ReportSheet sheet;
    sheet.width = 23814;
    sheet.height = 1134 + (n + 5) * Q;
    sheet.center(QStringLiteral("未成・完成工事選択シミュレーション結果"), X0, 340.2, width, 14).bold = true;
    sheet
        .text(QStringLiteral("評点Ｐ＝0.35Ｘ1＋0.1Ｘ2＋0.2Ｙ＋0.2Ｚ＋0.15Ｗ　完成工事：○,未成工事：×"), X0,
              1077.3, 12)
        .bottomOnLine = true;
    sheet.right(QString::number(page) + QStringLiteral("ページ"), X0 + width, 1077.3, 12).bottomOnLine = true;

    // Heading block.
    const double hs = rv ? 8.1 : 9;
    constexpr double First = 1237.091;
    constexpr double Upper = 1546.3636;
    constexpr double Lower = 1752.5454;
    constexpr double OneLine = 1623.6818;
    // With no trade shown the group has no width, so its title is left out. The works title below
    // follows the same rule.
    if (tradeGroup > 0)
        sheet.center(QStringLiteral("評点Ｐ"), X0 + rankW, First, tradeGroup, hs);
    sheet.center(QStringLiteral("税額"), xTax, First, TaxW, hs);
    if (works > 0)
        sheet.center(QStringLiteral("工事"), xWorks, First, works * workW, hs);
    sheet.center(QStringLiteral("項目"), xItems, First, 9 * itemW, hs);
    sheet.center(QStringLiteral("総合"), X0, Upper, rankW, hs);
    sheet.center(QStringLiteral("順位"), X0, Lower, rankW, hs);
    sheet.center(QStringLiteral("(留保金"), xTax, Upper, TaxW, 8);
    sheet.center(data.ryuhoTaxOn ? QStringLiteral("課税あり)") : QStringLiteral("課税なし)"), xTax, Lower,
                 TaxW, 8);
    // One string holds a single character per trade, picked by trade index. An index past its end
    // gives an empty heading.
    const QString shortNames = LoadResString(750);
    const auto pLeft = [&](std::size_t j) { return X0 + rankW + j * (pW + (rv ? gradeW : 0)); };
    for (std::size_t j = 0; j < shown.size(); ++j) {
        const std::int16_t code = priority[shown[j]].code;
        sheet.center(GyosyuCodeText(code), pLeft(j), Upper, pW, hs);
        sheet.center(shortNames.mid(GyosyuIndexFromCode(code), 1), pLeft(j), Lower, pW, hs);
        if (rv)
            sheet.center(QStringLiteral("格付"), pLeft(j) + pW, OneLine, gradeW, hs);
    }
    // WorkIndex holds the number of the work shown in each column, and that number selects its
    // name from string 41502 on.
    for (int l = 0; l < works; ++l)
        sheet.center(LoadResString(41502 + set.WorkIndex[static_cast<std::size_t>(l)]), xWorks + l * workW,
                     OneLine, workW, hs);
    struct Heading {
        const char16_t* upper;
        const char16_t* lower;
    };
    // A null lower part means a heading of one line, centred between the two text lines. The order
    // must match that of the amounts in Current and Delta, which are printed under these headings
    // by index.
    static constexpr std::array<Heading, 9> items{{{u"完成工事高", nullptr},
                                                   {u"未成工事", u"受入金"},
                                                   {u"完成工事未収", u"入金・売掛金"},
                                                   {u"材料費・", u"外注費"},
                                                   {u"労務費・経費", nullptr},
                                                   {u"販売費及び", u"一般管理費"},
                                                   {u"未成工事", u"支出金"},
                                                   {u"工事未払金", u"・買掛金"},
                                                   {u"差引利益", nullptr}}};
    for (std::size_t i = 0; i < items.size(); ++i) {
        const double x = xItems + i * itemW;
        if (items[i].lower == nullptr) {
            sheet.center(QString::fromUtf16(items[i].upper), x, OneLine, itemW, hs);
        } else {
            sheet.center(QString::fromUtf16(items[i].upper), x, Upper, itemW, hs);
            sheet.center(QString::fromUtf16(items[i].lower), x, Lower, itemW, hs);
        }
    }

    // Current row.
    constexpr double CurrentY = 2108.209;
    sheet.center(rv ? QStringLiteral("現在") : QStringLiteral("現在値"), X0, CurrentY, rankW, hs);
    for (std::size_t j = 0; j < shown.size(); ++j) {
        if (j < set.CurP.size()) {
            sheet.right(ReportGrouped(set.CurP[j]), pLeft(j) + pW - 56.7, CurrentY, 9);
            if (rv)
                sheet.center(ReportGradeOfCode(options, priority[shown[j]].code, set.CurP[j]), pLeft(j) + pW,
                             CurrentY, gradeW, 9);
        }
    }
    // The tax comes from the caller, not from the set. Case rows show only the signed change
    // against it.
    sheet.right(ReportGrouped(data.zeigaku), xTax + TaxW - 56.7, CurrentY, 9);
    for (std::size_t i = 0; i < KojiSelAmounts; ++i)
        sheet.right(ReportGrouped(wholeAmount(set.Current[i])), xItems + (i + 1) * itemW - 56.7, CurrentY, 9);

    // Case rows.
    const std::int64_t count =
        data.cases != nullptr
            ? std::min<std::int64_t>(set.Count, static_cast<std::int64_t>(data.cases->size()))
            : 0;
    for (std::int32_t r = 1; r <= n; ++r) {
        const std::int64_t index = static_cast<std::int64_t>(page - 1) * n + r - 1;
        if (index >= count)
            break;
        const KojiSelSimCaseData& c = (*data.cases)[static_cast<std::size_t>(index)];
        // The case rows begin at 1134 + 5 * Q, about 2422.6, and the text sits about 45.4 below
        // the top of its row.
        const double y = 2467.9963642467155 + (r - 1) * Q;
        sheet.right(QString::number(c.Rank), X0 + rankW - 56.7, y, 9);
        for (std::size_t j = 0; j < shown.size(); ++j) {
            const int p = c.P[shown[j]];
            sheet.right(QString::number(p), pLeft(j) + pW - 56.7, y, 9);
            if (rv)
                sheet.center(ReportGradeOfCode(options, priority[shown[j]].code, p), pLeft(j) + pW, y, gradeW,
                             9);
        }
        sheet.right(ReportSignedGrouped(wholeAmount(c.TaxDelta)), xTax + TaxW - 56.7, y, 9);
        for (int l = 0; l < works; ++l) {
            // Choice is indexed by the work's number, not by the column. With WorkIndex 2, 5 the
            // second column reads Choice[5]. The clamp keeps the index inside the array.
            const auto w = static_cast<std::size_t>(
                std::clamp<int>(set.WorkIndex[static_cast<std::size_t>(l)], 0, KojiSelWorks - 1));
            sheet.center(c.Choice[w] != 0 ? QStringLiteral("○") : QStringLiteral("×"), xWorks + l * workW, y,
                         workW, 9);
        }
        for (std::size_t i = 0; i < KojiSelAmounts; ++i)
            sheet.right(ReportSignedGrouped(wholeAmount(c.Delta[i])), xItems + (i + 1) * itemW - 56.7, y, 9);
    }

    // Frame.
    const double height = (n + 5) * Q;
    // Lower edge of the group titles. Column lines inside a group start here so that they don't
    // cut through its title, and shortLine is reduced by the same 335.05 so that they still end on
    // the frame.
    constexpr double Below = 1469.0454545454545;
    const double shortLine = height - 335.0454545454545;
    sheet.box(X0, 1134, width, height, 2);
    sheet.line(X0, 1984.5, width, 0, 2);
    sheet.line(X0, 2377.2763630260124, width, 0, 1);
    sheet.line(X0, 1134 + 5 * Q, width, 0, 1);
    sheet.line(X0, Below, width, 0, 1);
    // k = 1 is the top of the first case row, and k = n + 1 falls on the bottom edge of the frame.
    for (int k = 1; k <= n + 1; ++k)
        sheet.line(X0, 1134 + (k + 4) * Q, width, 0, 1);
    sheet.line(X0 + rankW, 1134, 0, height, 2);
    std::vector<double> tradeEdges;
    for (std::size_t j = 0; j < shown.size(); ++j) {
        tradeEdges.push_back(pLeft(j) + pW);
        if (rv)
            tradeEdges.push_back(pLeft(j) + pW + gradeW);
    }
    // The last edge separates the trades from the tax column, so it runs the full height. The
    // others lie under the shared title.
    for (std::size_t e = 0; e < tradeEdges.size(); ++e) {
        if (e + 1 < tradeEdges.size())
            sheet.line(tradeEdges[e], Below, 0, shortLine, 1);
        else
            sheet.line(tradeEdges[e], 1134, 0, height, 1);
    }
    sheet.line(xWorks, 1134, 0, height, 2);
    for (int l = 1; l < works; ++l)
        sheet.line(xWorks + l * workW, Below, 0, shortLine, 1);
    // Without works xItems equals xWorks, and that line is already drawn.
    if (works > 0)
        sheet.line(xItems, 1134, 0, height, 2);
    for (int i = 1; i <= 9; ++i)
        sheet.line(xItems + i * itemW, Below, 0, shortLine, 1);
    footnote(sheet, options, X0, 1134 + height + 100);
    return sheet;
}

} // namespace nv
