// The technical-staff and employee-count reports: two blocks a page, the roster running on over
// roster pages, the summary of the chosen trades and the P column the result window worked out.

#include "model/working_data.h"
#include "reports/pages/report_page_lookup.h"
#include "reports/pages/staff_reports.h"
#include "simulation/core/simulation_state.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

namespace nv {
namespace {

// Builds a technical-staff roster or a run of employee-count cases in memory, lays out single
// report pages from it and compares page counts, texts and boxes with positions worked out in
// twips. The roster names carry their own roster page and line, so a laid-out page can be read
// back into records telling which line landed where. StaffRun fills the state and working data
// behind the roster tests; the employee-count test fills its state and P values itself. Records
// keep the order of the page's texts, and the tests index them by it.
struct RosterLine {
    int rosterPage;
    int line;
    double x;
    double y;
};

// The roster lines a page prints, read back from the names "p<page>l<line>" of a fixture roster.
std::vector<RosterLine> PrintedLines(const ReportPage& sheet) {
    std::vector<RosterLine> lines;
    for (const ReportText& t : sheet.texts)
        if (t.text.startsWith(u'p') && t.text.contains(u'l')) {
            const QStringList parts = t.text.mid(1).split(u'l');
            lines.push_back({parts[0].toInt(), parts[1].toInt(), t.x, t.y});
        }
    return lines;
}

struct StaffRun {
    std::unique_ptr<SimulationState> state = std::make_unique<SimulationState>();
    WorkingData work;
    explicit StaffRun(int rosterPages) {
        // The spare page is filled with names as well, so a report that went by the size of the
        // list instead of GijyutuListPages would show up: for two roster pages it would count 60
        // lines and not 40.
        work.GijyutuList.resize(static_cast<std::size_t>(rosterPages) + 1); // one spare page, never printed
        work.GijyutuListPages = static_cast<std::int16_t>(rosterPages);
        // The code tables have no entry for the spare page; an index taken from the list's size
        // would run past their end.
        state->GijyutuSimNewCode.resize(static_cast<std::size_t>(rosterPages));
        state->GijyutuSimOldCode.resize(static_cast<std::size_t>(rosterPages));
        for (int p = 0; p <= rosterPages; ++p)
            for (int l = 0; l < 20; ++l)
                work.GijyutuList[static_cast<std::size_t>(p)][static_cast<std::size_t>(l)].LineName =
                    QStringLiteral("p%1l%2").arg(p + 1).arg(l + 1);
        // With no roster pages both code tables are empty, and index 0 would be out of range.
        if (rosterPages > 0) {
            state->GijyutuSimNewCode[0](0, 0) = 5; // 05 and nothing
            state->GijyutuSimOldCode[0](0, 0) = 5;
            state->GijyutuSimOldCode[0](1, 0) = 12;
        }
        // Three trades are chosen; the zeros in the fourth and fifth places must leave their
        // summary rows without a priority.
        state->GijyutuSimGyosyu = {1, 8, 9, 0, 0, 3};
        // A before and an after value print as one text with the after value first, here
        // "845←812", and "25←20" for the pair below.
        state->GijyutuSimZBefore[0] = 812;
        state->GijyutuSimZAfter[0] = 845;
        state->GijyutuSimValBefore[0] = 20;
        state->GijyutuSimValAfter[0] = 25;
    }
    GijyutuReport report() const { return GijyutuReport(*state, work); }
};

TEST(GijyutuReportTest, TheRosterRunsOnAcrossBlocksPagesAndRosterPages) {
    const StaffRun run(2);
    SimReportContext options;
    options.rows = 6;
    EXPECT_EQ(run.report().pageCount(options), 4); // 40 lines, 12 a page
    // 60 lines fill five pages of 12 exactly, so no empty sixth page may be counted.
    EXPECT_EQ(StaffRun(3).report().pageCount(options), 5);

    const std::vector<RosterLine> page1 = PrintedLines(test::LayOut(run.report(), options, 1));
    ASSERT_EQ(page1.size(), 12U);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(page1[static_cast<std::size_t>(i)].rosterPage, 1);
        EXPECT_EQ(page1[static_cast<std::size_t>(i)].line, i + 1);
        // Block left edge, column offset and a 56.7 inset: 1757.7 in the left block and 7994.7 in
        // the right. The heights restart after six lines because of i % 6, and the 2 leaves two
        // row heights for the block's headings.
        EXPECT_DOUBLE_EQ(page1[static_cast<std::size_t>(i)].x, (i < 6 ? 567 : 6804) + 1134 + 56.7);
        EXPECT_DOUBLE_EQ(page1[static_cast<std::size_t>(i)].y, 3969 + 405 * (i % 6 + 2) + 56.7);
    }
    const std::vector<RosterLine> page2 = PrintedLines(test::LayOut(run.report(), options, 2));
    ASSERT_EQ(page2.size(), 12U);
    EXPECT_EQ(page2[0].line, 13);
    EXPECT_EQ(page2[6].line, 19);
    EXPECT_EQ(page2[7].line, 20);
    EXPECT_EQ(page2[8].rosterPage, 2);
    EXPECT_EQ(page2[8].line, 1);
    EXPECT_EQ(page2[11].line, 4);
    // The last page stops at the roster's end; the spare page is never printed.
    const std::vector<RosterLine> page4 = PrintedLines(test::LayOut(run.report(), options, 4));
    ASSERT_EQ(page4.size(), 4U);
    EXPECT_EQ(page4.back().rosterPage, 2);
    EXPECT_EQ(page4.back().line, 20);
}

TEST(GijyutuReportTest, SummaryPairsFrameAndAPageThatHoldsTheWholeRoster) {
    const StaffRun run(1);
    SimReportContext options;
    options.rows = 20;
    const ReportPage sheet = test::LayOut(run.report(), options, 1);
    const ReportText* trade = test::Find(sheet, QStringLiteral("01 土木一式"));
    ASSERT_NE(trade, nullptr);
    EXPECT_DOUBLE_EQ(trade->x, 1644.3);
    EXPECT_DOUBLE_EQ(trade->y, 1134 + 405 + 56.7);
    EXPECT_NE(test::Find(sheet, QStringLiteral("845←812")), nullptr);
    EXPECT_NE(test::Find(sheet, QStringLiteral("25←20")), nullptr);
    EXPECT_NE(test::Find(sheet, QStringLiteral("08 電気")), nullptr);
    int priorities = 0; // three chosen trades: rows 4 and 5 stay empty
    // Priorities are recognised by their x alone, so another text anchored at 1530.9 would be
    // counted too.
    for (const ReportText& t : sheet.texts)
        priorities += std::abs(t.x - 1530.9) < 1e-9 ? 1 : 0;
    EXPECT_EQ(priorities, 3);
    // The blank after 05 belongs to the text: a pair without a second code keeps its separator,
    // and a lookup of "05" would miss it.
    const ReportText* newPair = test::Find(sheet, QStringLiteral("05 "));
    ASSERT_NE(newPair, nullptr);
    EXPECT_DOUBLE_EQ(newPair->x, 567 + 3402 + 56.7);
    EXPECT_NE(test::Find(sheet, QStringLiteral("05 12")), nullptr);
    EXPECT_EQ(test::Find(sheet, QStringLiteral("ページ")), nullptr);
    const ReportText* page = test::Find(sheet, QStringLiteral("1ページ"));
    ASSERT_NE(page, nullptr);
    EXPECT_DOUBLE_EQ(page->x, 11226.6);
    EXPECT_DOUBLE_EQ(page->y, 793.8);
    EXPECT_EQ(test::Find(sheet, QStringLiteral("※平成18年 5月 1日施行の経審に従って評点を算出しています。")),
              nullptr);

    // The boxes are taken in drawing order. The first is the summary, 2430 = 6 x 405 high for a
    // heading and five trade rows; the last is the right roster block with two heading rows and 20
    // lines.
    ASSERT_EQ(sheet.boxes.size(), 3U);
    EXPECT_EQ(test::Whole(sheet.boxes[0].width), 10490);
    EXPECT_EQ(test::Whole(sheet.boxes[0].height), 2430);
    EXPECT_EQ(test::Whole(sheet.boxes[2].x), 6804);
    EXPECT_EQ(test::Whole(sheet.boxes[2].height), 22 * 405);
    // Twenty rows a block end at 3969 + 22 x 405 = 12879, far below the 3402 + 22 x 15876 / 61
    // = 9128 the page was once given: the page holds the blocks, so the scale fits them all.
    EXPECT_GE(run.report().logicalPage(options).height(), 3969 + 22 * 405);
    // An empty roster still gives one page, and laying it out must cope with code tables that have
    // no entry at all.
    const StaffRun empty(0);
    EXPECT_EQ(empty.report().pageCount(options), 1);
    EXPECT_TRUE(PrintedLines(test::LayOut(empty.report(), options, 1)).empty());
}

TEST(SyokuinReportTest, CasesFillLeftThenRightBlockWithTheWindowsPColumn) {
    auto state = std::make_unique<SimulationState>();
    state->SyokuinSimSet.Count = 25;
    state->SyokuinSimSet.CurScore = 700;
    std::vector<std::optional<std::int32_t>> p;
    for (int i = 0; i < 25; ++i) {
        // Case i + 1 has 1000 + i employees, a change of i - 3 and a score that moves by the same
        // number, so case 4 (i = 3) matches the current score of 700.
        state->SyokuinSimCases.push_back({static_cast<std::int16_t>(i + 1), 1000 + i, i - 3, 700.0 + i - 3});
        p.push_back(i == 7 ? std::nullopt : std::optional<std::int32_t>(900 + i));
    }
    const SyokuinReport report(*state, 0, p);
    SimReportContext options;
    options.rows = 10;
    EXPECT_EQ(report.pageCount(options), 2);

    const double q = 17010.0 / 53;
    const ReportPage page1 = test::LayOut(report, options, 1);
    const ReportText* heading = test::Find(page1, QStringLiteral("Ｐ点(土)"));
    ASSERT_NE(heading, nullptr);
    EXPECT_DOUBLE_EQ(heading->y, 1134);
    // The heading is one and a half rows high: 1.5 x 320.943 = 481.415. Added to 1134 this gives
    // 1615.415, the y of the first case row in both blocks.
    EXPECT_NEAR(heading->middleHeight, 481.4150943396226, 1e-9);
    EXPECT_EQ(heading->points, 11);
    // Case 1 left, case 11 at the top of the right block (737.1 + 6293.7 + 170.1).
    const ReportText* staff1 = test::Find(page1, QStringLiteral("1,000"));
    ASSERT_NE(staff1, nullptr);
    EXPECT_NEAR(staff1->x, 737.1 + 1077.3 + 1530.9 - 56.7, 1e-9);
    EXPECT_NEAR(staff1->y, 1615.4150943396226, 1e-9);
    EXPECT_NEAR(staff1->middleHeight, q, 1e-9);
    EXPECT_EQ(staff1->points, 13);
    const ReportText* staff11 = test::Find(page1, QStringLiteral("1,010"));
    ASSERT_NE(staff11, nullptr);
    EXPECT_NEAR(staff11->x, 737.1 + 6293.7 + 170.1 + 1077.3 + 1530.9 - 56.7, 1e-9);
    EXPECT_NEAR(staff11->y, 1615.4150943396226, 1e-9);
    EXPECT_NE(test::Find(page1, QStringLiteral("1,019")), nullptr);
    EXPECT_EQ(test::Find(page1, QStringLiteral("1,020")), nullptr);
    // The case whose score equals the current one shows ±0 twice (no change, no score change).
    int zeros = 0;
    for (const ReportText& t : page1.texts)
        zeros += t.text == QStringLiteral("±0") ? 1 : 0;
    EXPECT_EQ(zeros, 2);
    EXPECT_NE(test::Find(page1, QStringLiteral("900")), nullptr);
    EXPECT_EQ(test::Count(page1, QStringLiteral("906")), 2); // case 8 has no P: the one before stands
    EXPECT_NE(test::Find(page1, QStringLiteral("評点＝0.1Ｘ2")), nullptr);

    const ReportPage page2 = test::LayOut(report, options, 2);
    EXPECT_NE(test::Find(page2, QStringLiteral("1,024")), nullptr);
    EXPECT_EQ(test::Find(page2, QStringLiteral("1,019")), nullptr);
    const ReportText* staff21 = test::Find(page2, QStringLiteral("1,020"));
    ASSERT_NE(staff21, nullptr);
    EXPECT_LT(staff21->x, 6293.7);
    // Page 2 holds five cases, all in the left block, yet both frames are drawn at full height:
    // 1.5 heading rows and 10 case rows make 11.5.
    ASSERT_EQ(page2.boxes.size(), 2U);
    EXPECT_EQ(test::Whole(page2.boxes[0].width), 6294);
    EXPECT_EQ(test::Whole(page2.boxes[0].height), test::Whole(q * 11.5));
    EXPECT_NE(test::Find(page2, QStringLiteral("2ページ")), nullptr);

    options.rankView = true;
    const ReportPage graded = test::LayOut(report, options, 1);
    // The grade column makes a block 567 twips wider and moves the left block's edge back by as
    // much, from 737.1 to 170.1. The right block therefore still starts at 7200.9.
    EXPECT_EQ(test::Whole(graded.boxes[0].x), 170);
    EXPECT_EQ(test::Whole(graded.boxes[0].width), 6861);
    EXPECT_EQ(test::Whole(graded.boxes[1].x), test::Whole(170.1 + 6860.7 + 170.1));
}

} // namespace
} // namespace nv
