/*
 * Works out which base-year amount would move the X1 part of P by a set number of points for each
 * page 7 trade, and turns this and the Z-table figures of page 8 into grids and bar charts.
 * CalcKojidakaRank comes first: it gets target averages from RankAverageDown and RankAverageUp and
 * stores the changes, which BuildKojidakaGrid prints, while BuildKojidakaChart draws the averages
 * of the same result. The page 8 builders read NoticeData directly and share ZBracket. Both tables
 * are expected to run from the highest bracket at index 0 downwards. The last functions are plain
 * arithmetic on widths and positions.
 */
#include "notice/pages/rank_pages.h"
#include "notice/pages/index_cast.h"

#include "model/best_effort.h"
#include "model/numeric.h"
#include "model/string_table.h"
#include "model/trade_slots.h"
#include "model/x1_average.h"
#include "notice/pages/notice_format.h"

#include <algorithm>
#include <cmath>

namespace nv {

namespace {

// Parsed from text because a binary double cannot hold 0.35 exactly; the static keeps one copy
// after the first call.
const Decimal& pointFactor() {
    static const Decimal f = *Decimal::parse(u"0.35");
    return f;
}

// Whether bracket r's fixed score, converted to P points, lies above `target`.  Compared in whole
// hundredths so that a score whose P part is exactly the target (20 x 0.35 = 7) is never taken
// for one above it, whatever the rounding of 0.35 in binary would give.
bool aboveTarget(const X1TableRow& row, std::int64_t target) {
    // Widened before the multiplication so that the product is formed in 64 bits. For target 7, a
    // score of 21 gives 735 > 700 and lies above, while 20 gives 700 and does not.
    return std::int64_t{row.FixedScore} * 35 > target * 100;
}

} // namespace

std::int64_t X1PartOfP(int x1) {
    return static_cast<std::int64_t>(x1 * 0.35 + 0.009);
}

// Solves score = amount x A / B + C for the amount. With target 7 and A = 2, B = 1000, C = 10, the
// score is 20 and the amount (20 - 10) x 1000 / 2 = 5000. The result is not checked against the
// row's bounds; both callers do that themselves.
std::optional<Decimal> BracketAmount(const X1TableRow& row, std::int64_t target) {
    std::optional<Decimal> amount;
    bestEffort([&] {
        // A flat row gives the same score for every amount, and solving it would divide by zero.
        if (row.CoefA == 0)
            throw StepFailed{};
        // Rounded up because a lower score misses the target: 100 / 0.35 is 285.71..., and a score
        // of 285 is worth only 99.75, which X1PartOfP cuts to 99.
        const Decimal score = RoundUp(Decimal(target) / pointFactor(), 1);
        amount = RoundUp((score - Decimal(row.CoefC)) * Decimal(row.CoefB) / Decimal(row.CoefA), 1);
    });
    return amount;
}

// Starts at row 1 because each candidate is also held against the bound of the row above, which
// row 0 does not have. The first row whose own amount falls between the two bounds wins.
std::optional<Decimal> RankAverageDown(const ScoringTables& tables, int x1, std::int64_t target) {
    const auto& t = tables.X1Table;
    for (int r = 1; r < X1TableRows; ++r) {
        const X1TableRow& row = t[idx(r)];
        if (aboveTarget(row, target))
            continue;
        std::optional<Decimal> d;
        // A trade already on the lowest row's fixed score gets zero as its candidate. The range
        // test below still applies, so zero is returned only from a row whose bound is not above
        // zero.
        if (x1 == t[X1TableRows - 1].FixedScore)
            d = Decimal();
        else
            d = BracketAmount(row, target);
        // An amount at the bound of the bracket above reaches the target there: the least X1 of a
        // P value can be the fixed score at a bracket's lower bound, which the bracket below meets
        // only at that bound.
        if (d && Decimal(row.Bound) <= *d && *d <= Decimal(t[idx(r - 1)].Bound))
            return d;
    }
    return std::nullopt;
}

// Unlike the downward search this tests only the lower bound of each row, so the order from the
// top decides which bracket answers. Row 0 has no upper bound and is handled without
// BracketAmount.
std::optional<Decimal> RankAverageUp(const ScoringTables& tables, int x1, const Decimal& average,
                                     std::int64_t target) {
    const auto& t = tables.X1Table;
    for (int r = 0; r < X1TableRows; ++r) {
        const X1TableRow& row = t[idx(r)];
        if (aboveTarget(row, target))
            continue;
        std::optional<Decimal> u;
        if (r == 0) {
            // One above the top bound stands for reaching the top bracket, and CalcKojidakaRank
            // drops it as lying beyond the table. If the trade already has the top score with an
            // average below the bound, the average replaces it, fails the test that follows, and
            // the search goes on to row 1.
            u = Decimal(std::int64_t{row.Bound} + 1);
            if (x1 == row.FixedScore && average < Decimal(row.Bound))
                u = average;
            if (*u >= Decimal(row.Bound))
                return u;
            continue;
        }
        u = BracketAmount(row, target);
        if (u && *u >= Decimal(row.Bound))
            return u;
    }
    return std::nullopt;
}

// Joins ゅ only to an entry that is exactly し, so しゅど gives しゅ and ど. Other characters become
// entries of their own, and an empty string gives an empty list; the callers therefore check the
// list's length before reading it.
std::vector<QString> ShortTradeNames(int stringNumber) {
    const QString all = LoadResString(stringNumber);
    std::vector<QString> names;
    for (qsizetype i = 0; i < all.size(); ++i) {
        if (all[i] == u'ゅ' && !names.empty() && names.back() == u"し")
            names.back() += all[i];
        else
            names.emplace_back(all[i]);
    }
    return names;
}

// Fills the rows in display order. The change is the multiplier times the shift of the average,
// since one year alone has to carry the shift for all averaged years: to bring a two-year average
// from 5000 to 4000, the base year must change by 2 x (4000 - 5000) = -2000.
KojidakaRank CalcKojidakaRank(const NoticeData& data) {
    KojidakaRank rank;
    const ShinsaData& shinsa = data.shinsa();
    rank.multiplier = IsThreeYearAverage(shinsa) ? 3 : 2;
    const Decimal m(rank.multiplier);
    const std::int32_t top = data.tables().X1Table[0].Bound;
    for (int i = 0; i < 31; ++i) {
        const int slot = DisplaySlots[idx(i)];
        KojidakaRankRow& row = rank.rows[idx(i)];
        row.slot = slot;
        // An average that cannot be worked out counts as zero, so the row still exists for the
        // grid and the chart.
        row.average = GetKojidakaAverage(data.context, slot, Decimal()).value_or(Decimal());
        row.base = NumDec(shinsa.Kojidaka(idx(slot), 0));
        const int x1 = data.scores.X1Score[idx(slot)];
        const std::int64_t h = X1PartOfP(x1);
        // Below 200 points the row gets no downward figures, while the upward ones are still
        // tried. An X1 of 571 gives 199 and is low; 572 gives 200 and is not.
        const bool low = h < 200;
        for (std::size_t k = 0; k < RankSteps.size(); ++k) {
            const int s = RankSteps[k];
            // Each step has its own bestEffort, so one that fails leaves its cell empty without
            // losing the others.
            bestEffort([&] {
                const auto d = RankAverageDown(data.tables(), x1, h - s);
                if (!d || low || row.base <= Decimal())
                    return;
                const Decimal change = m * (*d - row.average);
                // A base year cannot drop below zero: with a base of 1500 a change of -2000 would
                // leave -500, so the cell stays empty. A change that brings it to exactly zero is
                // kept.
                if (change + row.base < Decimal())
                    return;
                row.down[k] = change;
            });
            bestEffort([&] {
                const auto u = RankAverageUp(data.tables(), x1, row.average, h + s);
                // This also removes the top bound plus one that RankAverageUp returns for the top
                // bracket.
                if (!u || *u > Decimal(top))
                    return;
                // A trade not applied for keeps the lowest X1 whatever its amounts, so the amount
                // of a higher P part can lie below its average: no change lowers an amount to
                // raise P, and none is shown.
                const Decimal change = m * (*u - row.average);
                if (change < Decimal())
                    return;
                row.up[k] = change;
            });
        }
    }
    return rank;
}

// Puts the average in column 5 with the steps growing outwards on both sides: columns 4 to 1 hold
// the falls of 1, 3, 5 and 10 points, columns 6 to 9 the rises.
PageGrid BuildKojidakaGrid(const NoticeData& data, const KojidakaRank& rank, bool amountMode,
                           const std::array<int, 9>& widths) {
    PageGrid g(33, 10, 2, 1);
    g.columnWidths[0] = 390;
    for (int c = 1; c <= 9; ++c)
        g.columnWidths[idx(c)] = widths[idx(c - 1)] > 0 ? widths[idx(c - 1)] : RankColumnStartWidth;
    g.rowHeights.assign(33, 240);
    g.columnAlign.assign(10, CellAlign::Right);
    g.columnAlign[0] = CellAlign::Centre;
    g.mergeRow[0] = g.mergeRow[1] = true;
    g.mergeColumn[0] = g.mergeColumn[5] = true;
    // Columns 0 and 5 carry the same text in both heading rows, so that each pair can stand as one
    // merged cell.
    g.setText(0, 0, QStringLiteral(" "));
    g.setText(1, 0, QStringLiteral(" "));
    for (int c = 1; c <= 4; ++c) {
        g.setText(0, c, LoadResString(1069));
        g.setText(1, c, LoadResString(1059 + c));
        g.setText(0, c + 5, LoadResString(1070));
        g.setText(1, c + 5, LoadResString(1064 + c));
    }
    g.setText(0, 5, LoadResString(1064));
    g.setText(1, 5, LoadResString(1064));
    const std::vector<QString> names = ShortTradeNames(752);
    for (int r = 2; r <= 32 && idx(r - 2) < names.size(); ++r)
        g.setText(r, 0, names[idx(r - 2)]);

    for (int r = 2; r <= 32; ++r) {
        const KojidakaRankRow& row = rank.rows[idx(r - 2)];
        // With a base of 5000 and a change of -2000 this shows -2000, or 3000 in amount mode. A
        // missing change stays empty in both modes rather than showing the base amount.
        const auto amount = [&](const std::optional<Decimal>& change) {
            if (!change)
                return QString();
            return FormatGrouped(amountMode ? *change + row.base : *change);
        };
        for (std::size_t k = 0; k < 4; ++k) {
            g.setText(r, 4 - static_cast<int>(k), amount(row.down[k]));
            g.setText(r, 6 + static_cast<int>(k), amount(row.up[k]));
        }
        g.setText(r, 5, FormatGrouped(row.average));
        for (int c = 1; c <= 4; ++c) {
            g.cell(r, c).fore = data.graph(18);
            g.cell(r, c + 5).fore = data.graph(19);
        }
        g.cell(r, 5).fore = data.number(16);
    }
    g.fixedBack = data.graph(15);
    return g;
}

// Needs bounds that fall from row to row, as the first match is taken: with bounds 500, 300 and
// 100 a value of 320 gives 1. Grid and chart both use it and so agree on the bracket.
int ZBracket(const ScoringTables& tables, std::int64_t value) {
    for (int k = 0; k < ZTableRows; ++k) {
        if (value >= tables.ZTable[idx(k)].Bound)
            return k;
    }
    return ZTableRows - 1;
}

// Rows follow the trade index, not the display order of page 7. With bounds 300 and 500 a value of
// 320 gives the columns 300, 320, 500, 180 and -20.
PageGrid BuildGijyutuGrid(const NoticeData& data, const std::array<int, 5>& widths) {
    PageGrid g(29, 6, 1, 1);
    g.columnWidths[0] = 390;
    for (int c = 1; c <= 5; ++c)
        g.columnWidths[idx(c)] = widths[idx(c - 1)];
    g.rowHeights.assign(29, 240);
    g.rowHeights[0] = 600;
    g.columnAlign.assign(6, CellAlign::Right);
    g.columnAlign[0] = CellAlign::Centre;
    for (int c = 1; c <= 5; ++c)
        g.setText(0, c, LoadResString(1044 + c));
    const std::vector<QString> names = ShortTradeNames(753);
    const auto& z = data.tables().ZTable;
    for (int t = 0; t < TradeCount; ++t) {
        const int r = t + 1;
        if (idx(t) < names.size())
            g.setText(r, 0, names[idx(t)]);
        const std::int64_t v = data.scores.GijyutuValue[idx(t)];
        const int k = ZBracket(data.tables(), v);
        const std::int64_t lower = z[idx(k)].Bound;
        g.setText(r, 1, QString::number(lower));
        g.setText(r, 2, QString::number(v));
        // The top bracket has no next one: nothing to reach, only the margin above its floor.
        if (k >= 1) {
            const std::int64_t upper = z[idx(k - 1)].Bound;
            g.setText(r, 3, QString::number(upper));
            g.setText(r, 4, QString::number(upper - v));
        }
        // The margin is written as a negative number, the amount the value can fall. It turns
        // positive for a value below the lowest bound.
        g.setText(r, 5, QString::number(lower - v));
        g.cell(r, 4).fore = data.graph(23);
        g.cell(r, 5).fore = data.graph(24);
        g.cell(r, 2).fore = data.number(21);
    }
    g.fixedBack = data.graph(20);
    return g;
}

// Bounds are spaced evenly, one step per bracket, however far apart their amounts lie. The mode
// alters only the first note; bars and scale are the same in both.
RankChart BuildKojidakaChart(const NoticeData& data, const KojidakaRank& rank, bool amountMode) {
    RankChart chart;
    chart.stepWidth = 225;
    chart.rowHeight = 240;
    chart.steps = 45;
    chart.rows = 31;
    const double a = chart.stepWidth;
    const double b = chart.rowHeight;
    const auto& t = data.tables().X1Table;
    chart.scale.push_back({QStringLiteral("0"), 0});
    // Walks the table from its low end, so label i marks the lower bound of row 44 - i. Amounts
    // are in thousand yen, so dividing by 100000 gives units of 100 million yen: 250000 becomes
    // 2.5.
    for (int i = 1; i <= 44; ++i)
        chart.scale.push_back(
            {(Decimal(t[idx(44 - i)].Bound) / Decimal(100000)).normalized().toString(), a * i});
    chart.caption = rank.multiplier == 2 ? QStringLiteral("(直前2年分)") : QStringLiteral("(直前3年分)");
    chart.fill = data.graph(16);
    chart.outline = data.graph(17);

    for (std::size_t n = 0; n < rank.rows.size(); ++n) {
        const KojidakaRankRow& row = rank.rows[n];
        const int v = static_cast<int>(n) + 1;
        RankBar bar;
        bar.slot = row.slot;
        bar.linkTop = b * (v - 1) + 30;
        // Leaves 30 twips above the bar and 60 below it within the row: the first bar runs from 30
        // to 180 of 240.
        const double y1 = b * v - 210;
        bar.top = y1;
        bar.bottom = y1 + 150;
        const Decimal& avg = row.average;
        // Row 44 is the default and its own bound is not tested, so an average below all the other
        // bounds lands there.
        int k = 44;
        for (int r = 0; r <= 43; ++r) {
            if (avg >= Decimal(t[idx(r)].Bound)) {
                k = r;
                break;
            }
        }
        const double x0 = a * (44 - k);
        double xe = x0;
        bool fits = true;
        if (k == 0) {
            // The top bracket has no upper bound: the bar fills its step.
            xe = a * 45;
        } else {
            // Interpolates within the bracket, the lowest one starting from zero. For row 42 with
            // bounds 1000 and 2000, an average of 1500 ends at 450 + 112.5 = 562.5.
            const double left = k == 44 ? 0.0 : static_cast<double>(t[idx(k)].Bound);
            const double right = static_cast<double>(t[idx(k == 44 ? 43 : k - 1)].Bound);
            // Equal bounds would divide by zero; the bar is left out, but its text still stands at
            // the bracket's start.
            if (right == left)
                fits = false;
            else
                xe = x0 + a * (avg.toDouble() - left) / (right - left);
        }
        // The scale ends with the top bracket: a very large amount stops on its bracket's lower
        // bound, on the screen as on paper.
        static const Decimal veryLarge(std::int64_t{200000000});
        // Comes after the interpolation because it must also override the full step given to the
        // top bracket.
        if (avg >= veryLarge)
            xe = x0;
        bar.drawn = !avg.isZero() && fits;
        bar.right = xe;
        bar.text = FormatGroupedOrEmpty(avg);
        bar.textX = xe + RankValueGap;
        bar.textY = y1 - 15;
        chart.bars.push_back(bar);
    }
    chart.notes = {amountMode ? QStringLiteral("*表中の金額はP点換算したX1評点を増減する場合に必要な基準決算"
                                               "の完成工事高(単位：千円)です。")
                              : QStringLiteral("*表中の金額はP点換算したX1評点を増減する場合に基準決算の完成"
                                               "工事高に必要な過不足金額(単位：千円)です。"),
                   QStringLiteral(" ただし、他の評点との関連から表示どおりにならない場合があります。"),
                   QStringLiteral("*P点換算したX1評点は小数点以下切捨てで計算しています。")};
    return chart;
}

// Same layout as the page 7 chart with 30 steps: row 29 starts at x 0, and the top row fills the
// last step, from 6960 to 7200.
RankChart BuildGijyutuChart(const NoticeData& data) {
    RankChart chart;
    chart.stepWidth = 240;
    chart.rowHeight = 240;
    chart.steps = 30;
    chart.rows = 28;
    const double a = chart.stepWidth;
    const double b = chart.rowHeight;
    const auto& z = data.tables().ZTable;
    chart.scale.push_back({QStringLiteral("0"), 0});
    for (int i = 1; i <= 29; ++i)
        chart.scale.push_back({QString::number(z[idx(29 - i)].Bound), a * i});
    chart.caption =
        data.shinsa().Base.StaffAverage == 1 ? QStringLiteral("(基準決算)") : QStringLiteral("(2期平均)");
    chart.fill = data.graph(21);
    chart.outline = data.graph(22);
    for (int t = 0; t < TradeCount; ++t) {
        const int i = t + 1;
        const double v = static_cast<double>(data.scores.GijyutuValue[idx(t)]);
        const int k = ZBracket(data.tables(), data.scores.GijyutuValue[idx(t)]);
        const double x0 = a * (29 - k);
        const double lower = z[idx(k)].Bound;
        double xe = x0 + a;
        // Equal bounds would divide by zero. ZBracket stops at the upper of two equal rows, so
        // this can only concern the last row, reached through its fallback. Otherwise, with bounds
        // 300 and 500, a value of 320 covers a tenth of the step, 24 twips.
        if (k >= 1 && z[idx(k - 1)].Bound != z[idx(k)].Bound) {
            const double upper = z[idx(k - 1)].Bound;
            xe = x0 + a * std::clamp((v - lower) / (upper - lower), 0.0, 1.0);
        } else if (k >= 1) {
            xe = x0;
        }
        if (v < lower)
            xe = x0; // below the lowest bound: no length
        RankBar bar;
        bar.slot = t;
        bar.linkTop = b * t + 30;
        bar.drawn = true;
        bar.top = b * i - 210;
        bar.bottom = b * i - 60;
        bar.right = xe;
        bar.text = v == 0 ? QString() : QString::number(data.scores.GijyutuValue[idx(t)]);
        bar.textX = xe + RankValueGap;
        bar.textY = b * i - 225;
        chart.bars.push_back(bar);
    }
    return chart;
}

// Works on its own copy and changes only horizontal positions. The gap between bar and text is
// kept, not scaled: from 225 to 450, a bar end of 100 with text at 160 becomes 200 and 260.
RankChart WithStepWidth(RankChart chart, double stepWidth) {
    // A width that is not positive returns the chart unchanged, which also rules out a division by
    // zero.
    if (chart.stepWidth <= 0 || stepWidth <= 0)
        return chart;
    const double f = stepWidth / chart.stepWidth;
    chart.stepWidth = stepWidth;
    for (RankScaleLabel& label : chart.scale)
        label.x *= f;
    for (RankBar& bar : chart.bars) {
        // Read before the bar's end is scaled, or the old gap would be lost.
        const double gap = bar.textX - bar.right;
        bar.right *= f;
        bar.textX = bar.right + gap;
    }
    return chart;
}

// With the frame ending at 1000, a gap of 60 and a text 200 wide, a bar ending at 600 puts the
// text at 660; one ending at 700 would need 960 > 940, so the text moves to 1060.
double RankValueLeft(double barEnd, double width, double frameRight, double gap) {
    const double after = barEnd + gap;
    return after + width <= frameRight - gap ? after : frameRight + gap;
}

// A label 250 thick on steps of 225 gives 2. The result is at least 1, so it can serve as a loop
// step.
int RankLabelEvery(double stepWidth, double labelHeight) {
    if (stepWidth <= 0)
        return 1;
    return std::max(1, static_cast<int>(std::ceil(labelHeight / stepWidth)));
}

int ClampRankColumn(int width) {
    return std::clamp(width, RankColumnMin, RankColumnMax);
}

int SplitterLeftWidth(const PageGrid& grid) {
    int width = 0;
    for (std::size_t c = 0; c < 5 && c < grid.columnWidths.size(); ++c)
        width += grid.columnWidths[c];
    return width;
}

int SplitterPosition(const PageGrid& grid) {
    return SplitterLeftWidth(grid) + (grid.columnWidths.size() > 5 ? grid.columnWidths[5] : 0);
}

// A drop left of the column gives a negative width and ends at the minimum. With 5190 to the left,
// a drop at 6000 gives 810 and one at 7000 is cut from 1810 to 1575.
int SplitterColumnWidth(int leftWidth, int dropX) {
    return ClampRankColumn(dropX - leftWidth);
}

} // namespace nv
