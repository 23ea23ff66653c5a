// The completed-amount and works-choice reports: texts, positions (report twips), sizes and the
// ruled frame of a page, from small runs written straight into the case records.

#include "model/rank_tables.h"
#include "reports/pages/kojidaka_report.h"
#include "reports/pages/kojisel_report.h"
#include "reports/pages/report_formats.h"
#include "reports/pages/report_page_lookup.h"
#include "reports/pages/sim_report_frame.h"
#include "simulation/core/simulation_state.h"

#include <gtest/gtest.h>

#include <memory>

namespace nv {
namespace {

using test::HasLine;
using test::Text;

// Checks the layout of two report pages against hand-computed positions in twips, 56.7 to the
// millimetre. Two builders fill a SimulationState with a small simulation set and its case
// records, so no simulation runs. Each layout test makes a report from that state, lays out one
// page with a SimReportContext and looks up the recorded texts, lines and boxes. Lookups match a
// whole text, so figures in the builders and expectations in the tests depend on each other: a
// changed amount, P or case count moves the expected strings, counts and page numbers. The last
// test checks the number formats and the page count on their own.
struct KojidakaRun {
    std::unique_ptr<SimulationState> state = std::make_unique<SimulationState>();
    KojidakaRun(int cases) {
        KojidakaSimSetData& set = state->KojidakaSimSet;
        // Two of the five trade slots are in use. The codes 10 and 20 print as "010" and "020"
        // before the trade names, and the zeros leave groups 3 to 5 without a heading.
        set.GyosyuCount = 2;
        set.Gyosyu = {10, 20, 0, 0, 0};
        set.Current[0] = Tagged(Decimal(1234567));
        set.Current[1] = Tagged(Decimal(89000));
        set.CurP = {812, 790, 0, 0, 0};
        // Count and the size of the case vector are set from the same number and must stay equal.
        set.Count = cases;
        state->KojidakaSimCases.resize(static_cast<std::size_t>(cases));
        for (int i = 0; i < cases; ++i) {
            KojidakaSimCaseData& c = state->KojidakaSimCases[static_cast<std::size_t>(i)];
            c.Rank = static_cast<std::int16_t>(i + 1);
            c.P = {static_cast<std::int16_t>(830 - i), 791, 0, 0, 0};
            // Index 1 is the special case: -1,500 and +1,500 cancel, so its total is 0 although
            // both trades move. Index 0 changes nothing, and from index 2 on only the first trade
            // moves, so index 4 gives +4,000, 0 and a total of +4,000. Exactly the first two cases
            // therefore keep their total, which the star and filter checks rely on.
            c.Delta[0] = Tagged(Decimal(i == 1 ? -1500 : 1000 * i));
            c.Delta[1] = Tagged(Decimal(i == 1 ? 1500 : 0));
            c.TotalDelta = Tagged(Decimal(i == 1 ? 0 : 1000 * i));
            c.GyosyuRank = {static_cast<std::int16_t>(i + 1), 1, 0, 0, 0, 0};
        }
    }
    KojidakaReport report(bool filterOn = false) const {
        // The filter is fixed when the report is made, so the filtered and the full view of one
        // run are two report objects over the same state.
        return KojidakaReport(state->KojidakaSimSet, state->KojidakaSimCases, filterOn);
    }
};

TEST(KojidakaReportTest, TwoTradesFillTwoOfFiveGroupsUnderATitleCentredOverAll) {
    const KojidakaRun run(45);
    SimReportContext options;
    options.rows = 20;
    // 45 cases at 20 a page make two full pages and one of five cases.
    EXPECT_EQ(run.report().pageCount(options), 3);
    const ReportPage sheet = test::LayOut(run.report(), options, 1);

    EXPECT_DOUBLE_EQ(run.report().logicalPage(options).width(), 14571.9);
    // The page height follows the rows: 20 case rows and 4 heading rows at 325.5 each, a little
    // more than the 315 a row takes inside the frame.
    EXPECT_DOUBLE_EQ(run.report().logicalPage(options).height(), 1134 + 24 * 325.5);
    const ReportText& title = Text(sheet, QStringLiteral("完成工事高（直前第一期）シミュレーション結果"));
    EXPECT_DOUBLE_EQ(title.x, 170.1);
    // 5 x 2523.15 is 12615.75, and the rank column adds 623.7. That column also puts the first
    // group at 170.1 + 623.7 = 793.8, the left edge used below.
    EXPECT_NEAR(title.width, 13239.45, 1e-9); // five groups of 2523.15 and the rank column
    EXPECT_TRUE(title.bold);
    EXPECT_EQ(title.points, 14);
    const ReportText& subtitle = Text(sheet, QStringLiteral("評点Ｐ＝0.35Ｘ1＋0.1Ｘ2＋0.2Ｙ＋0.2Ｚ＋0.15Ｗ"));
    EXPECT_TRUE(subtitle.bottomOnY);
    EXPECT_NEAR(subtitle.y, 1067.3, 1e-9);
    const ReportText& pageText = Text(sheet, QStringLiteral("他項目への影響度：現在値の割合　　1ページ"));
    EXPECT_EQ(pageText.anchor, TextAnchor::Right);
    // A right-anchored text has its x at its right end, here the right edge of the frame.
    EXPECT_NEAR(pageText.x, 170.1 + 13239.45, 1e-9);

    // Group 1 and 2 carry their trades; groups 3 to 5 have no heading text but all their lines.
    const ReportText& first = Text(sheet, QStringLiteral("010土木一式"));
    EXPECT_NEAR(first.x, 793.8, 1e-9);
    EXPECT_NEAR(first.width, 2523.15, 1e-9);
    EXPECT_DOUBLE_EQ(first.y, 1219.05);
    EXPECT_NEAR(Text(sheet, QStringLiteral("020建築一式")).x, 793.8 + 2523.15, 1e-9);
    EXPECT_EQ(test::Count(sheet, QStringLiteral("完成工事高")), 2);
    for (int g = 0; g < 5; ++g) {
        // A group of 2523.15 is an amount column of 1417.5, a P column of 567 and a last column of
        // 538.65, so right - 538.65 is the rule after P.
        const double right = 793.8 + (g + 1) * 2523.15;
        EXPECT_TRUE(HasLine(sheet, {test::Whole(right), 1134, 0, 24 * 315, 2})) << g;
        // This rule starts one row lower than the group's own, at 1449, to leave the trade heading
        // undivided. With 23 rows instead of 24 it still ends at the same bottom, 8694.
        EXPECT_TRUE(HasLine(sheet, {test::Whole(right - 538.65), 1449, 0, 23 * 315, 1})) << g;
    }

    // Current row inside the heading block: amount and P right-aligned 1 mm inside their columns.
    const ReportText& amount = Text(sheet, QStringLiteral("1,234,567"));
    EXPECT_NEAR(amount.x, 793.8 + 1417.5 - 56.7, 1e-9);
    EXPECT_DOUBLE_EQ(amount.y, 1512);
    EXPECT_EQ(amount.points, 10);
    EXPECT_NEAR(amount.fitWidth, 1417.5 - 2 * 56.7, 1e-9); // 1 mm clear of either rule
    // A figure of the cell between its column's rules, fitted there when it is too long.
    EXPECT_NEAR(amount.cellLeft, 793.8, 1e-9);
    EXPECT_NEAR(amount.cellRight, 793.8 + 1417.5, 1e-9);

    // Case rows: the first two cases change nothing in total (the second moves 1,500 from one
    // trade to the other): "*" before their ranks.
    std::vector<double> stars;
    for (const ReportText& t : sheet.texts)
        if (t.text == QStringLiteral("*")) {
            EXPECT_DOUBLE_EQ(t.x, 226.8);
            stars.push_back(t.y);
        }
    // The case rows begin under the heading block at 1134 + 4 x 315 = 2394, and their text stands
    // 63 lower, at 2457.
    EXPECT_EQ(stars, (std::vector<double>{2457, 2457 + 315}));
    EXPECT_DOUBLE_EQ(Text(sheet, QStringLiteral("-1,500")).y, 2457 + 315);
    EXPECT_DOUBLE_EQ(Text(sheet, QStringLiteral("+1,500")).y, 2457 + 315);
    EXPECT_EQ(test::Count(sheet, QStringLiteral("±0")), 20); // both trades of case 1, trade 2 of 3 to 20
    EXPECT_EQ(Text(sheet, QStringLiteral("830")).x, 793.8 + 1417.5 + 567 - 56.7);

    // Frame and footnote.
    ASSERT_EQ(sheet.boxes.size(), 1U);
    EXPECT_EQ(test::Whole(sheet.boxes[0].x), 170);
    // Lines and boxes are compared in whole twips, so the width 13239.45 counts as 13239.
    EXPECT_EQ(test::Whole(sheet.boxes[0].width), 13239);
    EXPECT_EQ(test::Whole(sheet.boxes[0].height), 24 * 315);
    EXPECT_TRUE(HasLine(sheet, {170, 1764, 13239, 0, 2}));
    EXPECT_TRUE(HasLine(sheet, {170, 2394, 13239, 0, 2}));
    EXPECT_TRUE(HasLine(sheet, {170, 1449, 13239, 0, 1}));
    EXPECT_TRUE(HasLine(sheet, {794, 1134, 0, 24 * 315, 2}));
    const ReportText& foot =
        Text(sheet, QStringLiteral("※平成18年 5月 1日施行の経審に従って評点を算出しています。"));
    EXPECT_DOUBLE_EQ(foot.y, 1134 + 24 * 315 + 100);
}

TEST(KojidakaReportTest, PagingFilterGradesAndCostEffect) {
    KojidakaRun run(45);
    // The mode changes the wording at the top right of the page from the share of the present
    // value to 100% subcontracting cost, as checked on page 3.
    run.state->KojidakaSimSet.RatioMode = 1;
    SimReportContext options;
    options.rows = 20;
    options.rankView = true;
    // With 0 the footnote names the rules in force from 平成15年 instead of those from 平成18年.
    options.useTables2006 = 0;
    RankTables ranks;
    // The options hold only a pointer, so the tables must outlive every layout made with these
    // options.
    options.rankTables = &ranks;

    // Page 3 holds cases 41 to 45 and empty ruled rows; past the end only the heading block.
    const ReportPage last = test::LayOut(run.report(), options, 3);
    EXPECT_NE(test::Find(last, QStringLiteral("41")), nullptr);
    EXPECT_NE(test::Find(last, QStringLiteral("45")), nullptr);
    EXPECT_EQ(test::Find(last, QStringLiteral("40")), nullptr);
    EXPECT_NE(test::Find(last, QStringLiteral("他項目への影響度：１００％外注費　　3ページ")), nullptr);
    EXPECT_NE(test::Find(last, QStringLiteral("※平成15年10月 1日施行の経審に従って評点を算出しています。")),
              nullptr);
    const ReportPage beyond = test::LayOut(run.report(), options, 4);
    EXPECT_EQ(test::Find(beyond, QStringLiteral("+1,000")), nullptr);
    EXPECT_NE(test::Find(beyond, QStringLiteral("1,234,567")), nullptr);
    // The rules do not depend on the cases: a page with five cases and one with none are ruled
    // alike.
    EXPECT_EQ(beyond.lines.size(), last.lines.size());

    // Grades widen the groups: 2693.25 each, the amount column 1134.
    const ReportText& title = Text(last, QStringLiteral("完成工事高（直前第一期）シミュレーション結果"));
    // 5 x 2693.25 is 13466.25, plus the unchanged rank column of 623.7.
    EXPECT_NEAR(title.width, 14089.95, 1e-9);
    EXPECT_EQ(test::Count(last, QStringLiteral("格付")), 2);

    // Filtered: only the cases whose total stays, each rank beginning with "*".
    EXPECT_EQ(run.report(true).pageCount(options), 1);
    const ReportPage filtered = test::LayOut(run.report(true), options, 1);
    EXPECT_NE(test::Find(filtered, QStringLiteral("*1")), nullptr);
    EXPECT_NE(test::Find(filtered, QStringLiteral("*2")), nullptr);
    EXPECT_EQ(test::Find(filtered, QStringLiteral("*3")), nullptr);
    // In the filtered view the star is part of the rank text, so no text consists of the star
    // alone as it does in the full view.
    EXPECT_EQ(test::Find(filtered, QStringLiteral("*")), nullptr);
}

struct KojiSelRun {
    std::unique_ptr<SimulationState> state = std::make_unique<SimulationState>();
    KojiSelRun() {
        KojiSelSimSetData& set = state->KojiSelSimSet;
        set.GyosyuCount = 3;
        // The first index picks the row, 0 for the trade code and 1 for whether the trade has
        // works. The second index is the trade.
        set.GyosyuList.resize(2, 3);
        set.GyosyuList(0, 0) = 10;
        set.GyosyuList(1, 0) = 1;
        set.GyosyuList(0, 1) = 20;
        set.GyosyuList(1, 1) = 0; // no works: not shown
        set.GyosyuList(0, 2) = 80;
        set.GyosyuList(1, 2) = 1;
        // The indexes have gaps on purpose: 0, 2, 3 and 6 print as the letters Ａ, Ｃ, Ｄ and Ｇ but
        // fill four adjacent columns. Only the first WorkCount entries are in use.
        set.WorkIndex = {0, 2, 3, 6, 0, 0, 0, 0, 0, 0};
        set.WorkCount = 4;
        set.CurP = {700, 650};
        for (std::size_t i = 0; i < KojiSelAmounts; ++i)
            set.Current[i] = Tagged(Decimal(static_cast<int>(1000 * (i + 1))));
        set.Count = 3;
        state->KojiSelSimCases.resize(3);
        for (int i = 0; i < 3; ++i) {
            KojiSelSimCaseData& c = state->KojiSelSimCases[static_cast<std::size_t>(i)];
            c.Rank = static_cast<std::int16_t>(i + 1);
            c.P[0] = static_cast<std::int16_t>(720 - i);
            // 555 belongs to the trade without works and must not appear on the page. The second P
            // column shows P[2] instead, 660 for the first case.
            c.P[1] = 555;
            c.P[2] = static_cast<std::int16_t>(660 - i);
            // -1 marks a work as completed and prints ○, 0 prints ×.
            c.Choice = {static_cast<std::int16_t>(i == 0 ? -1 : 0), 0, -1, 0, 0, 0, 0, 0, 0, 0};
            c.TaxDelta = Tagged(Decimal(i == 0 ? -1500 : 0));
        }
    }
};

TEST(KojiSelReportTest, TradesWithWorksAndValidWorksMakeTheColumns) {
    const KojiSelRun run;
    const KojiSelReport report(run.state->KojiSelSimSet, run.state->KojiSelSimCases, 12345, true);
    SimReportContext options;
    options.rows = 50;
    const ReportPage sheet = test::LayOut(report, options, 1);
    // Two P columns (the trade without works is left out), four works, nine items.
    const double width = 567 * 3 + 793.8 + 396.9 * 4 + 1247.4 * 9;
    const ReportText& title = Text(sheet, QStringLiteral("未成・完成工事選択シミュレーション結果"));
    EXPECT_NEAR(title.width, width, 1e-9);
    EXPECT_DOUBLE_EQ(title.y, 340.2);
    EXPECT_DOUBLE_EQ(report.logicalPage(options).width(), 23814);
    EXPECT_NE(test::Find(sheet, QStringLiteral("010")), nullptr);
    EXPECT_NE(test::Find(sheet, QStringLiteral("080")), nullptr);
    EXPECT_EQ(test::Find(sheet, QStringLiteral("020")), nullptr);
    EXPECT_NE(test::Find(sheet, QStringLiteral("電")), nullptr);
    // The works start after the frame's left edge at 567, the rank column and two P columns of 567
    // each, and the tax column of 793.8.
    const double xWorks = 567 + 567 * 3 + 793.8;
    for (const auto& [letter, column] : {std::pair{u"Ａ", 0}, {u"Ｃ", 1}, {u"Ｄ", 2}, {u"Ｇ", 3}}) {
        const ReportText& t = Text(sheet, QString::fromUtf16(letter));
        EXPECT_NEAR(t.x, xWorks + column * 396.9, 1e-9);
        EXPECT_NEAR(t.y, 1623.6818, 1e-9);
    }
    EXPECT_NE(test::Find(sheet, QStringLiteral("課税あり)")), nullptr);
    EXPECT_DOUBLE_EQ(Text(sheet, QStringLiteral("12,345")).y, 2108.209);
    EXPECT_NE(test::Find(sheet, QStringLiteral("1ページ")), nullptr);

    // Case 1 completes works Ａ and Ｃ (index 0 and 2).
    const double row1 = 2467.9963642467155;
    int circles = 0;
    int crosses = 0;
    for (const ReportText& t : sheet.texts) {
        if (t.y != row1)
            continue;
        circles += t.text == QStringLiteral("○") ? 1 : 0;
        crosses += t.text == QStringLiteral("×") ? 1 : 0;
    }
    EXPECT_EQ(circles, 2);
    EXPECT_EQ(crosses, 2);
    EXPECT_DOUBLE_EQ(Text(sheet, QStringLiteral("-1,500")).y, row1);
    EXPECT_DOUBLE_EQ(Text(sheet, QStringLiteral("720")).x, 567 + 567 + 567 - 56.7);
    EXPECT_DOUBLE_EQ(Text(sheet, QStringLiteral("660")).x, 567 + 567 * 3 - 56.7);
    EXPECT_EQ(test::Find(sheet, QStringLiteral("555")), nullptr);

    // The heading rule, the double rule under the current row and the box.
    const double q = 14175.0 / 55;
    EXPECT_TRUE(HasLine(sheet, {567, 1984, test::Whole(width), 0, 2}));
    EXPECT_TRUE(HasLine(sheet, {567, test::Whole(1134 + 5 * q), test::Whole(width), 0, 1}));
    EXPECT_EQ(test::Whole(sheet.boxes[0].height), test::Whole(55 * q));
}

TEST(KojiSelReportTest, GradesNarrowTheColumns) {
    const KojiSelRun run;
    const KojiSelReport report(run.state->KojiSelSimSet, run.state->KojiSelSimCases, 0, false);
    SimReportContext options;
    options.rankView = true;
    const ReportPage sheet = test::LayOut(report, options, 1);
    // With grades each of the two P columns gains a grade column, which with the rank makes five
    // of 453.6. The works and item columns shrink to make room.
    const double width = 453.6 * 5 + 793.8 + 340.2 * 4 + 963.9 * 9;
    EXPECT_NEAR(Text(sheet, QStringLiteral("未成・完成工事選択シミュレーション結果")).width, width, 1e-9);
    EXPECT_EQ(test::Count(sheet, QStringLiteral("格付")), 2);
    EXPECT_NE(test::Find(sheet, QStringLiteral("現在")), nullptr);
    EXPECT_EQ(Text(sheet, QStringLiteral("評点Ｐ")).points, 8.1);
    EXPECT_NE(test::Find(sheet, QStringLiteral("課税なし)")), nullptr);
}

TEST(ReportFormatsTest, FormatsAndPageCounts) {
    EXPECT_EQ(ReportChangeTextPlainZero(0), QStringLiteral("0"));
    EXPECT_EQ(ReportChangeTextPlainZero(-1500), QStringLiteral("-1,500"));
    EXPECT_EQ(ReportScoreChangeTextPlainZero(-3), QStringLiteral("-3"));
    EXPECT_EQ(ReportScoreChangeTextPlainZero(0), QStringLiteral("0"));
    EXPECT_EQ(ReportTwoDigits(5), QStringLiteral("05"));
    EXPECT_EQ(ReportTwoDigits(0), QString());
    // A row count of 0 is taken as 1, which gives one page for each case and avoids a division by
    // zero.
    EXPECT_EQ(ReportPageCount(45, 0), 45); // rows never 0
    // A count beyond the 32-bit range is held at its largest value instead of wrapping round.
    EXPECT_EQ(ReportPageCount(5'000'000'000LL, 1), 2147483647);
}

} // namespace
} // namespace nv
