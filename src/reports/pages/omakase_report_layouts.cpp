#include "reports/pages/omakase_report_layouts.h"

#include "automatic/core/sub_simulation_catalogue.h"
#include "model/string_table.h"
#include "model/trade_slots.h"
#include "reports/pages/report_formats.h"
#include "reports/pages/sim_report_frame.h"
#include "reports/pages/statement_headings.h"
#include "reports/pages/statement_report_page.h"
#include "simulation/financial/family_common.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

namespace nv {

namespace {

constexpr double Mm = 56.7;
// The line over a table (the score formula, the unit, the page) ends half a millimetre above the
// table's top rule: with its bottom on the rule, brackets, commas and the like lay on it.
constexpr double HeadingLift = Mm / 2;

QString cell(const OmakaseResultGrid& grid, std::int32_t row, std::int32_t col) {
    if (row < 0 || row >= grid.rows || col < 0 || col >= grid.cols)
        return {};
    return grid.text(row, col);
}

std::optional<std::int64_t> number(const OmakaseResultGrid& grid, std::int32_t row, std::int32_t col) {
    return GridNumber(cell(grid, row, col));
}

// "+#,##0;-#,##0;0" of a cell; "" when the cell holds no number.
QString signedCell(const OmakaseResultGrid& grid, std::int32_t row, std::int32_t col) {
    const auto v = number(grid, row, col);
    return v ? ReportChangeTextPlainZero(*v) : QString();
}

// "#,###;;0" of a cell.
QString plainCell(const OmakaseResultGrid& grid, std::int32_t row, std::int32_t col) {
    const auto v = number(grid, row, col);
    return v ? ReportGrouped(*v) : QString();
}

// P (column 2) and its grade (column 3, present while grades are shown) of a grid row.
QString pCell(const OmakaseResultGrid& grid, std::int32_t row) {
    return cell(grid, row, 2);
}

QString gradeCell(const OmakaseReportContext& ctx, const OmakaseResultGrid& grid, std::int32_t row) {
    return ctx.rankView ? cell(grid, row, 3) : QString();
}

// The first item column: after rank, score change, P and, with grades, the grade.
std::int32_t itemColumn(const OmakaseReportContext& ctx) {
    return ctx.rankView ? 4 : 3;
}

std::int32_t rowsOf(const OmakaseReportContext& ctx, int kind) {
    return std::max(1, ctx.rows[static_cast<std::size_t>(kind)]);
}

// Item columns of a mask: headings, group labels, lines.
struct ItemColumns {
    double left = 0;
    double width = 0;
    std::vector<int> positions;
};

void drawItemGroups(ReportPage& out, const ItemColumns& items, std::span<const ItemGroup> groups,
                    double labelY, double shortTop, double top, double height) {
    for (const ItemGroup& g : groups) {
        double from = -1;
        double span = 0;
        for (std::size_t j = 0; j < items.positions.size(); ++j)
            if (items.positions[j] >= g.from && items.positions[j] <= g.to) {
                if (from < 0)
                    from = items.left + j * items.width;
                span += items.width;
            }
        if (span > 0 && g.label != nullptr)
            out.textCenter(QString::fromUtf16(g.label), from, labelY, span, 10);
    }
    for (std::size_t j = 0; j < items.positions.size(); ++j) {
        const int p = items.positions[j];
        bool groupEnd = true;
        for (const ItemGroup& g : groups)
            if (p >= g.from && p <= g.to)
                groupEnd = j + 1 >= items.positions.size() || items.positions[j + 1] > g.to;
        const double x = items.left + (j + 1) * items.width;
        if (groupEnd)
            out.line(x, top, 0, height, 1);
        else
            out.line(x, shortTop, 0, top + height - shortTop, 1);
    }
}

} // namespace

// ---- completed amount -------------------------------------------------------------------------

void OmakaseKojidakaPage(ReportPage& out, const OmakasePageInput& in) {
    const OmakaseReportContext& ctx = *in.context;
    const OmakaseResultGrid& grid = *in.grid;
    const std::int32_t r = rowsOf(ctx, 0);
    constexpr double X0 = 170.1;
    constexpr double RankW = 623.7;
    const std::vector<double> cols = ctx.rankView ? std::vector<double>{1134, 567, 538.65, 453.6}
                                                  : std::vector<double>{1417.5, 567, 538.65};
    const auto perTrade = static_cast<std::int32_t>(cols.size()); // grid columns of a trade
    double group = 0;
    for (double w : cols)
        group += w;
    const double tw = RankW + 5 * group;

    out.textCenter(QStringLiteral("完成工事高（直前第一期）シミュレーション結果"), X0, 283.5, tw, 14).bold =
        true;
    out.text(QStringLiteral("評点Ｐ＝0.35Ｘ1＋0.1Ｘ2＋0.2Ｙ＋0.2Ｚ＋0.15Ｗ"), X0, 1134 - HeadingLift, 12)
        .bottomOnY = true;
    out.text(QStringLiteral("他項目への影響度：") +
                 LoadResString(41256 + (ctx.kojidakaRatioMode == 1 ? 1 : 0)),
             8278.2, 1134 - HeadingLift, 12)
        .bottomOnY = true;
    out.textRight(ReportPageText(in.page), X0 + tw, 1134 - HeadingLift, 12).bottomOnY = true;

    out.textCenter(QStringLiteral("現在値"), X0, 1512, RankW, 9);
    out.textCenter(QStringLiteral("総合"), X0, 1820.7, RankW, 9);
    out.textCenter(QStringLiteral("順位"), X0, 2135.7, RankW, 9);
    const auto colLeft = [&](int g, std::size_t c) {
        double x = 793.8 + g * group;
        for (std::size_t k = 0; k < c; ++k)
            x += cols[k];
        return x;
    };
    const std::size_t rankCol = cols.size() - 1;
    // A figure in the column of `width` ending at `right`, 1 mm clear of either rule: at 10
    // points, and as much smaller as it must be when it is wider than that.
    const auto fitted = [&](const QString& value, double right, double y, double width) {
        out.textInCell(value, right - width, width, y, 10, Mm);
    };
    // The trades the grid lists ("010 土木一式" over each group of its columns).
    int trades = 0;
    while (trades < static_cast<int>(KojidakaTrades) && !cell(grid, 0, 1 + perTrade * trades).isEmpty())
        ++trades;
    for (int g = 0; g < trades; ++g) {
        const std::int32_t b = 1 + perTrade * g;
        const QString trade = cell(grid, 0, b);
        out.textCenter(trade.left(3) + trade.mid(4), colLeft(g, 0), 1219.05, group, 9);
        out.textCenter(QStringLiteral("完成工事高"), colLeft(g, 0), 1820.7, cols[0], 9);
        out.textCenter(QStringLiteral("増減金額"), colLeft(g, 0), 2135.7, cols[0], 9);
        out.textCenter(QStringLiteral("評点"), colLeft(g, 1), 1820.7, cols[1], 9);
        out.textCenter(QStringLiteral("P"), colLeft(g, 1), 2135.7, cols[1], 9);
        if (ctx.rankView)
            out.textCenter(QStringLiteral("格付"), colLeft(g, 2), 2135.7, cols[2], 9);
        out.textCenter(QStringLiteral("個別"), colLeft(g, rankCol), 1820.7, cols[rankCol], 9);
        out.textCenter(QStringLiteral("順位"), colLeft(g, rankCol), 2135.7, cols[rankCol], 9);
        fitted(ReportGrouped(number(grid, 1, b).value_or(0)), colLeft(g, 1), 1512, cols[0]);
        fitted(cell(grid, 1, b + 1), colLeft(g, 2), 1512, cols[1]);
    }

    const std::int32_t first = OmakaseGridFirstCase(grid, 0);
    for (std::int32_t row = 1; row <= r; ++row) {
        const std::int64_t gridRow = first + static_cast<std::int64_t>(in.page - 1) * r + row - 1;
        if (gridRow >= grid.rows)
            break;
        const auto gr = static_cast<std::int32_t>(gridRow);
        const double y = 2457 + (row - 1) * 315.0;
        // The rank and its mark as the code's own grid lists them ("*12": the total is unchanged).
        const QString rank = cell(grid, gr, 0);
        if (rank.contains(u'*'))
            out.text(QStringLiteral("*"), 226.8, y, 10);
        const std::optional<std::int64_t> rankNumber = GridNumber(rank);
        fitted(rankNumber ? QString::number(*rankNumber) : QString(), X0 + RankW, y, RankW);
        for (int g = 0; g < trades; ++g) {
            const std::int32_t b = 1 + perTrade * g;
            fitted(signedCell(grid, gr, b), colLeft(g, 1), y, cols[0]);
            fitted(cell(grid, gr, b + 1), colLeft(g, 2), y, cols[1]);
            if (ctx.rankView)
                out.textCenter(cell(grid, gr, b + 2), colLeft(g, 2), y, cols[2], 10);
            fitted(cell(grid, gr, b + perTrade - 1), colLeft(g, rankCol) + cols[rankCol], y, cols[rankCol]);
        }
    }

    const double v = (r + 4) * 315.0;
    out.box(X0, 1134, tw, v, 2);
    out.line(X0, 1449, tw, 0, 1);
    out.line(X0, 1764, tw, 0, 1);
    for (int i = 1; i <= r; ++i)
        out.line(X0, 1134 + (i + 3) * 315.0, tw, 0, 1);
    out.line(793.8, 1134, 0, v, 1);
    for (int g = 0; g < 5; ++g) {
        for (std::size_t c = 0; c + 1 < cols.size(); ++c)
            out.line(colLeft(g, c + 1), 1449, 0, v - 315, 1);
        out.line(colLeft(g, 0) + group, 1134, 0, v, 1);
    }
    out.text(SimReportFootnote(ctx.useTables2006), X0, 1134 + v + 100, 10);
}

// ---- balance sheet and profit and loss ----------------------------------------------------------

namespace {

constexpr double BandR = 265.9745383522727;

// An item column of a statement page: its grid column and its cell.
struct ValueColumn {
    std::int32_t gridColumn = 0;
    double left = 0;
    double width = 0;
};

// The case rows both statement pages share: rank, score change, P and grade, then the items.
// The rank, score and P columns are `fixedWidth` wide and their figures end 1 mm inside the right
// rule at `rankRight`, `scoreRight` and `pRight`: a figure too long for its column (a P of four
// places) prints smaller, 1 mm inside both rules.
void statementCases(ReportPage& out, const OmakasePageInput& in, std::int32_t r, double rankRight,
                    double scoreRight, double pRight, double gradeLeft, double gradeWidth, double fixedWidth,
                    const std::vector<ValueColumn>& valueColumns) {
    const OmakaseReportContext& ctx = *in.context;
    const OmakaseResultGrid& grid = *in.grid;
    const std::int32_t fixedRows = std::max(grid.fixedRows, 2);
    for (std::int32_t k = 0; k < r; ++k) {
        const std::int64_t index = static_cast<std::int64_t>(in.page - 1) * r + k;
        const std::int64_t row = fixedRows + index;
        if (row >= grid.rows)
            break;
        // P and its grade stand on the line of the other cells, every text in the middle of the
        // row's band: set from the band's top, digits and commas lay on the rule below on a page
        // fitted small.  The band is counted from 10 twips higher: the face's height holds more
        // room above its digits than below them, so that the digits' ink stands in the middle.
        const double y = 2180.3726917613635 - 10 + k * BandR;
        const auto inBand = [](ReportText& t) { t.middleHeight = BandR; };
        const auto g = static_cast<std::int32_t>(row);
        const auto inFixed = [&](const QString& text, double right) {
            inBand(out.textInCell(text, right + Mm - fixedWidth, fixedWidth, y, 12, Mm));
        };
        inFixed(cell(grid, g, 0), rankRight);
        const auto score = number(grid, g, 1);
        inFixed(score ? ReportScoreChangeTextPlainZero(*score) : QString(), scoreRight);
        inFixed(pCell(grid, g), pRight);
        if (ctx.rankView)
            inBand(out.textCenter(gradeCell(ctx, grid, g), gradeLeft, y, gradeWidth, 12));
        for (const ValueColumn& c : valueColumns)
            inBand(out.textInCell(signedCell(grid, g, c.gridColumn), c.left, c.width, y, 12, Mm));
    }
}

} // namespace

void OmakaseTaisyakuPage(ReportPage& out, const OmakasePageInput& in) {
    const OmakaseReportContext& ctx = *in.context;
    const OmakaseResultGrid& grid = *in.grid;
    const std::int32_t r = rowsOf(ctx, 1);
    constexpr double X0 = 113;
    const int fixed = ctx.rankView ? 4 : 3;
    ItemColumns items;
    items.positions = SubSimItems(in.code);
    const auto n = static_cast<int>(items.positions.size());
    items.width = n > 10 ? 1134 : 1701;
    items.left = X0 + fixed * 567;
    const double tw = fixed * 567 + n * items.width;

    out.textCenter(QStringLiteral("貸借対照表シミュレーション結果"), X0, 170.1, tw, 14).bold = true;
    out.text(QStringLiteral("評点＝0.1Ｘ2＋0.2Ｙ"), X0, 850.5 - HeadingLift, 11).bottomOnY = true;
    out.textRight(ReportUnitPageText(in.page), X0 + tw, 850.5 - HeadingLift, 11).bottomOnY = true;

    constexpr double Upper = 1229.8745;
    constexpr double Lower = 1456.6746;
    out.textCenter(QStringLiteral("総合"), 113, Upper, 567, 10);
    out.textCenter(QStringLiteral("順位"), 113, Lower, 567, 10);
    out.textCenter(QStringLiteral("評点"), 680, Upper, 567, 10);
    out.textCenter(QStringLiteral("Ｐ点"), 1247, Upper, 567, 10);
    out.textCenter(TradeLetterInBrackets(ctx.trade), 1247, Lower, 567, 10);
    if (ctx.rankView)
        out.textCenter(QStringLiteral("格付"), 1814, Upper, 567, 10);
    out.textCenter(QStringLiteral("現在値"), 113, 1857.6981, 567, 10);

    std::vector<ValueColumn> valueColumns;
    for (int j = 0; j < n; ++j) {
        const int p = items.positions[static_cast<std::size_t>(j)];
        const double x = items.left + j * items.width;
        const ColumnHeading heading = TaisyakuHeading(p);
        out.textCenter(heading.upper, x, Upper, items.width, 10);
        if (!heading.lower.isEmpty())
            out.textCenter(heading.lower, x, Lower, items.width, 10);
        // The current amounts stand further in than the case values below them.
        out.textInCell(plainCell(grid, 1, itemColumn(ctx) + j), x, items.width, 1857.6981, 12, 170.1);
        valueColumns.push_back({itemColumn(ctx) + j, x, items.width});
    }
    static constexpr std::array<ItemGroup, 4> groups{
        {{0, 6, u"資産の部"}, {7, 13, u"負債の部"}, {14, 14, u"資本の部"}, {15, 20, nullptr}}};

    out.textInCell(plainCell(grid, 1, 1), 680, 567, 1857.6981, 12, Mm);
    out.textInCell(pCell(grid, 1), 1247, 567, 1857.6981, 12, Mm);
    if (ctx.rankView)
        out.textCenter(gradeCell(ctx, grid, 1), 1814, 1857.6981, 567, 12);
    statementCases(out, in, r, 623.3, 1190.3, 1757.3, 1814, 567, 567, valueColumns);

    const double height = (r + 5) * BandR;
    out.box(X0, 850.5, tw, height, 2);
    out.line(X0, 1683.4745383522727, tw, 0, 2);
    out.line(X0, 1173.1745391152122, tw, 0, 1);
    out.line(X0, 2152.022691379894, tw, 0, 1);
    for (int i = 1; i <= r; ++i)
        out.line(X0, 2180.3726917613635 + (i - 1) * BandR, tw, 0, 1);
    const double bottom = 850.5 + height;
    for (double x : {680.0, 1247.0})
        out.line(x, 1173.1745391152122, 0, bottom - 1173.1745391152122, 1);
    if (ctx.rankView)
        out.line(1814, 1173.1745391152122, 0, bottom - 1173.1745391152122, 1);
    out.line(items.left, 850.5, 0, height, 1);
    drawItemGroups(out, items, groups, 963.9, 1173.1745391152122, 850.5, height);
    out.text(SimReportFootnote(ctx.useTables2006), 113.4, bottom + 100, 10);
}

void OmakaseSonekiPage(ReportPage& out, const OmakasePageInput& in) {
    const OmakaseReportContext& ctx = *in.context;
    const OmakaseResultGrid& grid = *in.grid;
    const std::int32_t r = rowsOf(ctx, 2);
    constexpr double X0 = 340;
    constexpr double FixedW = 793.8;
    constexpr double TaxW = 1644.3;
    const bool variant1 = SubSimVariant(in.code) == 1;
    const int fixed = ctx.rankView ? 4 : 3;
    const double xTax = X0 + fixed * FixedW;
    ItemColumns items;
    items.positions = SubSimItems(in.code);
    const auto n = static_cast<int>(items.positions.size());
    items.width = n > 9 ? 1417.5 : 1701;
    items.left = xTax + (variant1 ? TaxW : 0);
    const double tw = items.left + n * items.width - X0;
    const std::int32_t firstItemCol = itemColumn(ctx) + (variant1 ? 1 : 0);

    // As on the single simulation's report: a table no wider than two item columns has no room
    // for the unit and the page number on one line beside the formula; the page number stands on
    // a line of its own right above the unit, and the title is centred left of it.
    const bool wide = tw > fixed * FixedW + 2 * items.width;
    const QString pageNumber = ReportPageText(in.page);
    const double titleWidth = wide ? tw : tw - ReportTextWidth(pageNumber, 12) - Mm;
    out.textCenter(QStringLiteral("損益計算書シミュレーション結果"), X0, 170.1, titleWidth, 14).bold = true;
    out.text(QStringLiteral("評点＝0.1Ｘ2＋0.2Ｙ"), X0, 850.5 - HeadingLift, 12).bottomOnY = true;
    if (wide) {
        out.textRight(ReportUnitPageText(in.page), X0 + tw, 850.5 - HeadingLift, 12).bottomOnY = true;
    } else {
        // (12 points take 258 twips in the report face.)
        out.textRight(pageNumber, X0 + tw, 850.5 - HeadingLift - 260, 12).bottomOnY = true;
        out.textRight(QStringLiteral("[金額単位:千円]"), X0 + tw, 850.5 - HeadingLift, 12).bottomOnY = true;
    }

    constexpr double Upper = 1433.4791;
    constexpr double Lower = 1648.4236;
    // The current row's texts stand in the middle of its band, between the heading block's rule
    // and the rule under the row: lower, the commas of its amounts ran into that rule.  The band
    // is counted from below the thick rule (10 twips): on a page fitted small the digits touched
    // that rule.
    constexpr double CurrentY = 1903.058153409091 + 10;
    constexpr double CurrentPoints = 12;
    constexpr double CurrentBand = 2152.0226917613636 - CurrentY;
    const auto current = [](ReportText& t) { t.middleHeight = CurrentBand; };
    out.textCenter(QStringLiteral("総合"), 340, Upper, FixedW, 10);
    out.textCenter(QStringLiteral("順位"), 340, Lower, FixedW, 10);
    out.textCenter(QStringLiteral("評点"), 1133.8, Upper, FixedW, 10);
    out.textCenter(QStringLiteral("Ｐ点"), 1927.6, Upper, FixedW, 10);
    out.textCenter(TradeLetterInBrackets(ctx.trade), 1927.6, Lower, FixedW, 10);
    if (ctx.rankView)
        out.textCenter(QStringLiteral("格付"), 2721.4, Upper, FixedW, 10);
    // The row's heading stands in the middle of the row as its figures do, 1 mm inside its
    // uprights, at the headings' size: at 12 points its three characters filled the row's height
    // and lay on the rules above and below it.
    ReportText& currentHeading = out.textCenter(QStringLiteral("現在値"), 340, CurrentY, FixedW, 10);
    currentHeading.fitWidth = FixedW - 2 * Mm;
    current(currentHeading);
    std::vector<ValueColumn> valueColumns;
    if (variant1) {
        out.textCenter(LoadResString(41451), xTax, 963.9, TaxW, 10);
        current(out.textInCell(ReportGrouped(ctx.zeigaku), xTax, TaxW, CurrentY, CurrentPoints, Mm));
        valueColumns.push_back({itemColumn(ctx), xTax, TaxW});
    }

    // The heading of each position: y of the upper line (and of the lower, when split).
    struct Placement {
        double upperY;
        double lowerY;
    };
    static constexpr std::array<Placement, 11> placements{{{1410.7991, 0},
                                                           {1410.7991, 0},
                                                           {1410.7991, 1648.4236},
                                                           {1410.7991, 0},
                                                           {901.53, 1116.4745},
                                                           {1410.7991, 0},
                                                           {1410.7991, 1648.4236},
                                                           {1410.7991, 0},
                                                           {1410.7991, 1648.4236},
                                                           {963.9, 0},
                                                           {963.9, 0}}};
    for (int j = 0; j < n; ++j) {
        const int p = std::clamp(items.positions[static_cast<std::size_t>(j)], 0, 10);
        const double x = items.left + j * items.width;
        const ColumnHeading heading = SonekiHeading(p);
        const Placement& place = placements[static_cast<std::size_t>(p)];
        out.textCenter(heading.upper, x, place.upperY, items.width, 10);
        if (!heading.lower.isEmpty())
            out.textCenter(heading.lower, x, place.lowerY, items.width, 10);
        current(out.textInCell(plainCell(grid, 1, firstItemCol + j), x, items.width, CurrentY, CurrentPoints,
                               Mm));
        valueColumns.push_back({firstItemCol + j, x, items.width});
    }
    const std::span<const ItemGroup> groups = SonekiItemGroups();

    current(out.textInCell(plainCell(grid, 1, 1), 1133.8, FixedW, CurrentY, CurrentPoints, Mm));
    current(out.textInCell(pCell(grid, 1), 1927.6, FixedW, CurrentY, CurrentPoints, Mm));
    if (ctx.rankView)
        current(out.textCenter(gradeCell(ctx, grid, 1), 2721.4, CurrentY, FixedW, CurrentPoints));
    statementCases(out, in, r, 1077.1, 1870.9, 2664.7, 2721.4, FixedW, FixedW, valueColumns);

    const double height = (r + 5) * BandR;
    const double bottom = 850.5 + height;
    out.box(X0, 850.5, tw, height, 2);
    out.line(X0, 1903.058153409091, tw, 0, 2);
    out.line(X0, 1382.4490767045454, tw, 0, 1);
    out.line(X0, 2152.0226917613636, tw, 0, 1);
    for (int i = 1; i <= r; ++i)
        out.line(X0, 2180.3726917613635 + (i - 1) * BandR, tw, 0, 1);
    for (double x : {1133.8, 1927.6})
        out.line(x, 1382.4490767045454, 0, bottom - 1382.4490767045454, 1);
    if (ctx.rankView)
        out.line(2721.4, 1382.4490767045454, 0, bottom - 1382.4490767045454, 1);
    out.line(xTax, 850.5, 0, height, 1);
    if (variant1)
        out.line(xTax + TaxW, 850.5, 0, height, 1);
    drawItemGroups(out, items, groups, 963.9, 1382.4490767045454, 850.5, height);
    out.text(SimReportFootnote(ctx.useTables2006), 340.2, bottom + 100, 10);
}

// ---- depreciation and debt forgiveness ----------------------------------------------------------

namespace {

constexpr double RowR = StatementWideStep;

// The frame shared by the depreciation and debt-forgiveness pages, on the measures of their own
// reports.
struct SmallPage {
    const StatementMeasures* measures;
    QString title;
    std::vector<ColumnHeading> items; // tax first
    double amountY;                   // the current row: score, P, tax and items
    QString pHeading;
    std::vector<QString> currentAmounts; // tax first
};

void smallPage(ReportPage& out, const OmakasePageInput& in, const SmallPage& page) {
    const OmakaseReportContext& ctx = *in.context;
    const OmakaseResultGrid& grid = *in.grid;
    const StatementMeasures& m = *page.measures;
    const std::int32_t r = rowsOf(ctx, m.kind);
    const double X0 = m.left;
    const double FixedW = m.fixedWidth;
    const double itemWidth = m.amountWidth;
    const int fixed = ctx.rankView ? 4 : 3;
    const double itemsLeft = X0 + fixed * FixedW;
    const double tw = fixed * FixedW + page.items.size() * itemWidth;

    out.textCenter(page.title, X0, 170.1, tw, 14).bold = true;
    out.text(QStringLiteral("評点＝0.1Ｘ2＋0.2Ｙ"), X0, 850.5 - HeadingLift, 12).bottomOnY = true;
    out.textRight(ReportUnitPageText(in.page), X0 + tw, 850.5 - HeadingLift, 12).bottomOnY = true;

    out.textCenter(QStringLiteral("総合"), X0, m.upperY, FixedW, 10);
    out.textCenter(QStringLiteral("順位"), X0, m.lowerY, FixedW, 10);
    out.textCenter(QStringLiteral("評点"), X0 + FixedW, m.upperY, FixedW, 10);
    out.textCenter(page.pHeading, X0 + 2 * FixedW, m.upperY, FixedW, 10);
    out.textCenter(TradeLetterInBrackets(ctx.trade), X0 + 2 * FixedW, m.lowerY, FixedW, 10);
    if (ctx.rankView)
        out.textCenter(QStringLiteral("格付"), X0 + 3 * FixedW, m.upperY, FixedW, 10);
    for (std::size_t i = 0; i < page.items.size(); ++i) {
        const double x = itemsLeft + i * itemWidth;
        out.textCenter(page.items[i].upper, x, m.upperY, itemWidth, 10);
        if (!page.items[i].lower.isEmpty())
            out.textCenter(page.items[i].lower, x, m.lowerY, itemWidth, 10);
    }
    out.textCenter(QStringLiteral("現在値"), X0, m.currentY, FixedW, 10);

    // Current row.
    // The fixed columns' figures end 1 mm inside their right rules; one too long for its column
    // (a P of four places) prints smaller, 1 mm inside both.
    const auto inFixed = [&](const QString& text, double right, double y, double points) -> ReportText& {
        return out.textInCell(text, right + Mm - FixedW, FixedW, y, points, Mm);
    };
    // The score and P stand on the line of the current amounts: on the lower line of the form a
    // four-place score, kept on its row's baseline, ran its comma into the rule under the row.
    inFixed(plainCell(grid, 1, 1), 1871.1, page.amountY, 13.5);
    inFixed(pCell(grid, 1), 2551.5, page.amountY, 13.5);
    if (ctx.rankView)
        out.textCenter(gradeCell(ctx, grid, 1), 2608.2, page.amountY, FixedW, 13.5);
    for (std::size_t i = 0; i < page.currentAmounts.size() && i < page.items.size(); ++i)
        out.textInCell(page.currentAmounts[i], itemsLeft + i * itemWidth, itemWidth, page.amountY, 13.5, Mm);

    // Case rows: every value as the code's own grid lists it.
    const std::int32_t fixedRows = std::max(grid.fixedRows, 2);
    for (std::int32_t k = 0; k < r; ++k) {
        const std::int64_t index = static_cast<std::int64_t>(in.page - 1) * r + k;
        const std::int64_t row = fixedRows + index;
        if (row >= grid.rows)
            break;
        const auto g = static_cast<std::int32_t>(row);
        // Every value stands in the middle of its row's rules (lower, it stood on the row's
        // bottom rule).
        const double y = 850.5 + (k + 3) * RowR;
        const auto inRow = [](ReportText& t) { t.middleHeight = RowR; };
        inRow(inFixed(cell(grid, g, 0), 1190.7, y, 13.5));
        const auto score = number(grid, g, 1);
        inRow(inFixed(score ? ReportScoreChangeTextPlainZero(*score) : QString(), 1871.1, y, 13.5));
        inRow(inFixed(pCell(grid, g), 2551.5, y, 13.5));
        if (ctx.rankView)
            inRow(out.textCenter(gradeCell(ctx, grid, g), 2608.2, y, FixedW, 13.5));
        // A long signed amount prints smaller rather than into the column's left rule.
        for (std::size_t i = 0; i < page.items.size(); ++i)
            inRow(out.textInCell(signedCell(grid, g, itemColumn(ctx) + static_cast<std::int32_t>(i)),
                                 itemsLeft + i * itemWidth, itemWidth, y, 13.5, Mm));
    }

    const double height = (r + 3) * RowR;
    out.box(X0, 850.5, tw, height, 2);
    out.line(X0, m.headerRule, tw, 0, 2);
    out.line(X0, m.currentRule, tw, 0, 1);
    for (int j = 1; j <= r; ++j)
        out.line(X0, 850.5 + (j + 2) * RowR, tw, 0, 1);
    for (int c = 1; c <= fixed; ++c)
        out.line(X0 + c * FixedW, 850.5, 0, height, 1);
    for (std::size_t i = 1; i <= page.items.size(); ++i)
        out.line(itemsLeft + i * itemWidth, 850.5, 0, height, 1);
    out.text(SimReportFootnote(ctx.useTables2006), X0, 850.5 + height + 100, 10);
}

} // namespace

void OmakaseSyokyakuPage(ReportPage& out, const OmakasePageInput& in) {
    const OmakaseResultGrid& grid = *in.grid;
    SmallPage page;
    page.measures = &SyokyakuMeasures;
    page.title = QStringLiteral("減価償却実施額シミュレーション結果");
    page.items = {{LoadResString(41451), {}}};
    for (ColumnHeading& heading : SyokyakuAmountHeadings())
        page.items.push_back(std::move(heading));
    // The full-automatic page sets the current row a little above the form's own line.
    page.amountY = 1492.3867924528302;
    page.pHeading = QStringLiteral("Ｐ点");
    page.currentAmounts.push_back(ReportGrouped(in.context->zeigaku));
    for (std::int32_t i = 0; i < 5; ++i)
        page.currentAmounts.push_back(plainCell(grid, 1, itemColumn(*in.context) + 1 + i));
    smallPage(out, in, page);
}

void OmakaseSaimuPage(ReportPage& out, const OmakasePageInput& in) {
    const OmakaseResultGrid& grid = *in.grid;
    SmallPage page;
    page.measures = &SaimuMeasures;
    page.title = QStringLiteral("債務免除シミュレーション結果");
    page.items = {{LoadResString(41451), {}}, {SaimuGainHeading(in.context->saimuBookNonOperating), {}}};
    for (ColumnHeading& heading : SaimuDebtHeadings())
        page.items.push_back(std::move(heading));
    page.amountY = SaimuMeasures.currentY;
    page.pHeading = QStringLiteral("P点");
    page.currentAmounts.push_back(ReportGrouped(in.context->zeigaku));
    for (std::int32_t i = 0; i < 6; ++i)
        page.currentAmounts.push_back(plainCell(grid, 1, itemColumn(*in.context) + 1 + i));
    smallPage(out, in, page);
}

} // namespace nv
