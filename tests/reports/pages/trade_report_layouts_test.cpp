// The completed-construction, works-choice, technical-staff and employee-count reports: what each
// page holds, where (report twips) and at which size, against the reports' tables.

#include "model/review_model.h"
#include "model/string_table.h"
#include "reports/pages/sim_report_frame.h"
#include "reports/pages/trade_report_layouts.h"
#include "simulation/core/simulation_state.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace nv {
namespace {

using namespace Qt::StringLiterals;

// The whole text must match. Because && skips the decrement on a mismatch, nth counts matches
// only, so nth = 1 gives the second equal text. The result points into page.texts and is valid
// only while that page lives unchanged; it is null when there are too few matches.
const ReportText* Find(const ReportPage& page, const QString& text, int nth = 0) {
    for (const ReportText& t : page.texts) {
        if (t.text == text && nth-- == 0) {
            return &t;
        }
    }
    return nullptr;
}

// Counts whole texts, not substrings: the Kojidaka title contains 完成工事高 but does not add to the
// count of that column heading.
int CountText(const ReportPage& page, const QString& text) {
    return static_cast<int>(std::count_if(page.texts.begin(), page.texts.end(),
                                          [&](const ReportText& t) { return t.text == text; }));
}

bool HasLine(const ReportPage& page, double x, double y, double dx, double dy, int pen) {
    return std::any_of(page.lines.begin(), page.lines.end(), [&](const ReportLine& l) {
        return std::abs(l.x - x) < 0.01 && std::abs(l.y - y) < 0.01 && std::abs(l.dx - dx) < 0.01 &&
               std::abs(l.dy - dy) < 0.01 && l.pen == pen;
    });
}

// Starts from an empty page each time, so texts and boxes counted on one page never include those
// of another. Page numbers start at 1.
ReportPage Lay(const SimReportLayout& layout, std::int32_t page, const SimReportContext& context) {
    ReportPage out;
    layout.layoutPage(out, page, context);
    return out;
}

// Two trades chosen, three cases: a zero change, a loss of 1,500 thousand yen, an unchanged total.
SimulationState KojidakaState() {
    SimulationState s;
    KojidakaSimSetData& set = s.KojidakaSimSet;
    set.GyosyuCount = 2;
    set.Gyosyu = {10, 20, 0, 0, 0};
    set.Current[0] = Decimal(123456);
    set.Current[1] = Decimal(7890);
    set.CurP = {850, 700, 0, 0, 0};
    set.RatioMode = 1;
    // Count is held apart from the case vector, so it has to agree with the resize below.
    set.Count = 3;
    s.KojidakaSimCases.resize(3);
    for (int c = 0; c < 3; ++c) {
        KojidakaSimCaseData& k = s.KojidakaSimCases[static_cast<std::size_t>(c)];
        k.Rank = static_cast<std::int16_t>(c + 1);
        k.P = {static_cast<std::int16_t>(900 - c), static_cast<std::int16_t>(710 + c), 0, 0, 0};
        k.GyosyuRank = {static_cast<std::int16_t>(c + 1), 1, 0, 0, 0, 0};
    }
    s.KojidakaSimCases[0].Delta[0] = Decimal(0);
    s.KojidakaSimCases[0].Delta[1] = Decimal(0);
    s.KojidakaSimCases[0].TotalDelta = Decimal(0);
    // The only case whose total moves: -1500 + 2500 = 1000. The filter test relies on this case
    // dropping out while the other two stay.
    s.KojidakaSimCases[1].Delta[0] = Decimal(-1500);
    s.KojidakaSimCases[1].Delta[1] = Decimal(2500);
    s.KojidakaSimCases[1].TotalDelta = Decimal(1000);
    // The fraction tells cutting from rounding: -300.9 must print as -300, where rounding or
    // flooring would give -301. The two changes cancel, so the total stays 0 although both trades
    // move.
    s.KojidakaSimCases[2].Delta[0] = Decimal::fromDouble(-300.9);
    s.KojidakaSimCases[2].Delta[1] = Decimal::fromDouble(300.9);
    s.KojidakaSimCases[2].TotalDelta = Decimal(0);
    return s;
}

// Three cases on a page of 20 rows: the case texts stop after the third row, while the frame is
// still expected at its full 20-row height.
TEST(KojidakaReportTest, HeadingTradesRowsAndFrameFollowTheTable) {
    const SimulationState s = KojidakaState();
    SimReportRequest request;
    request.kind = SimKinds::Kojidaka;
    request.state = &s;
    const auto layout = MakeKojidakaReport(request);
    ASSERT_NE(layout, nullptr);
    SimReportContext context;
    context.rows = 20;
    EXPECT_EQ(layout->logicalPage(context), QSizeF(14571.9, 8946));
    EXPECT_EQ(layout->pageCount(context), 1);
    const ReportPage page = Lay(*layout, 1, context);
    // 623.7 + 12615.75 = 13239.45 twips. From the left edge at 170.1 this puts the right edge of
    // the table at 13409.55.
    const double w = 623.7 + 5 * 2523.15; // grade column off

    const ReportText* title = Find(page, u"完成工事高（直前第一期）シミュレーション結果"_s);
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->bold);
    EXPECT_EQ(title->points, 14);
    EXPECT_EQ(title->anchor, TextAnchor::Center);
    EXPECT_DOUBLE_EQ(title->x, 170.1);
    EXPECT_DOUBLE_EQ(title->width, w); // over all five groups with only two trades
    EXPECT_DOUBLE_EQ(title->y, 283.5);

    const ReportText* topRight = Find(page, u"他項目への影響度：１００％外注費　　1ページ"_s);
    ASSERT_NE(topRight, nullptr);
    EXPECT_EQ(topRight->anchor, TextAnchor::Right);
    EXPECT_DOUBLE_EQ(topRight->x, 170.1 + w);
    EXPECT_DOUBLE_EQ(topRight->y, 1067.3);
    EXPECT_TRUE(topRight->bottomOnY);

    const ReportText* trade = Find(page, u"010土木一式"_s);
    ASSERT_NE(trade, nullptr);
    EXPECT_DOUBLE_EQ(trade->x, 793.8);
    EXPECT_DOUBLE_EQ(trade->y, 1219.05);
    EXPECT_NE(Find(page, u"020建築一式"_s), nullptr);
    EXPECT_EQ(CountText(page, u"完成工事高"_s), 2); // groups 3 to 5 stay empty

    // The current amounts inside the heading block, right-aligned 1 mm inside their column.
    const ReportText* current = Find(page, u"123,456"_s);
    ASSERT_NE(current, nullptr);
    // The first amount column starts at 170.1 + 623.7 = 793.8 and is 1417.5 wide, so its right
    // rule is at 2211.3 and the text ends at 2154.6.
    EXPECT_DOUBLE_EQ(current->x, 793.8 + 1417.5 - 56.7);
    EXPECT_DOUBLE_EQ(current->y, 1512);
    EXPECT_EQ(current->points, 10);
    // A figure of the cell between its column's rules, fitted there when it is too long.
    EXPECT_DOUBLE_EQ(current->cellLeft, 793.8);
    EXPECT_DOUBLE_EQ(current->cellRight, 793.8 + 1417.5);

    // Case rows: 2457 + 315 (r - 1); a zero change "±0", a loss with sign and commas, the
    // unchanged total marked "*" at 226.8, and amounts cut toward zero.
    const ReportText* zero = Find(page, u"±0"_s);
    ASSERT_NE(zero, nullptr);
    // The heading block is four rows of 315 from 1134, ending at 2394, and the text sits 63 below
    // that rule. Case 1 has several zero changes; Find returns the first one laid.
    EXPECT_DOUBLE_EQ(zero->y, 2457);
    const ReportText* loss = Find(page, u"-1,500"_s);
    ASSERT_NE(loss, nullptr);
    EXPECT_DOUBLE_EQ(loss->y, 2772);
    EXPECT_NE(Find(page, u"+2,500"_s), nullptr);
    EXPECT_NE(Find(page, u"-300"_s), nullptr);
    // Cases 1 and 3 have a zero total. Without the filter the star is a text of its own, apart
    // from the rank; the filtered report joins the two as "*1".
    EXPECT_EQ(CountText(page, u"*"_s), 2);
    EXPECT_DOUBLE_EQ(Find(page, u"*"_s)->x, 226.8);

    // Frame: the box (n + 4) x 315 high, thick lines under the current row and the heading block,
    // a thick line after each of the five groups.
    ASSERT_FALSE(page.boxes.empty());
    EXPECT_DOUBLE_EQ(page.boxes[0].height, 24 * 315);
    EXPECT_EQ(page.boxes[0].pen, 2);
    EXPECT_TRUE(HasLine(page, 170.1, 1764, w, 0, 2));
    EXPECT_TRUE(HasLine(page, 170.1, 2394, w, 0, 2));
    EXPECT_TRUE(HasLine(page, 170.1 + 623.7 + 5 * 2523.15, 1134, 0, 24 * 315, 2));
    // The thin rule inside the fifth group, after its amount column. It starts one row below the
    // frame's top, at 1449 instead of 1134, and is one row shorter, so both end at 8694.
    EXPECT_TRUE(HasLine(page, 170.1 + 623.7 + 4 * 2523.15 + 1417.5, 1449, 0, 23 * 315, 1));

    const ReportText* footnote = Find(page, LoadResString(40103));
    ASSERT_NE(footnote, nullptr);
    // The footnote hangs 100 below the bottom of the frame: 8694 + 100 = 8794.
    EXPECT_DOUBLE_EQ(footnote->y, 1134 + 24 * 315 + 100);
    EXPECT_EQ(footnote->points, 10);
}

// The filter keeps cases 1 and 3 of the three, and one row per page then gives two pages.
TEST(KojidakaReportTest, FilteredReportListsOnlyUnchangedTotalsWithStarredRanksAndLaterPagesAreEmpty) {
    const SimulationState s = KojidakaState();
    SimReportRequest request;
    request.kind = SimKinds::Kojidaka;
    request.state = &s;
    request.filterOn = true;
    const auto layout = MakeKojidakaReport(request);
    SimReportContext context;
    context.rows = 1;
    context.rankView = true;
    EXPECT_EQ(layout->pageCount(context), 2);
    const ReportPage first = Lay(*layout, 1, context);
    EXPECT_NE(Find(first, u"*1"_s), nullptr);
    EXPECT_NE(Find(first, u"格付"_s), nullptr);
    const ReportPage second = Lay(*layout, 2, context);
    // The second case listed keeps its rank 3; ranks are not renumbered after filtering.
    EXPECT_NE(Find(second, u"*3"_s), nullptr);
    EXPECT_EQ(Find(second, u"*2"_s), nullptr);
    // Page 3 lies past the page count of 2, and the layout must still accept it.
    const ReportPage beyond = Lay(*layout, 3, context);
    EXPECT_NE(Find(beyond, u"010土木一式"_s), nullptr); // the heading block and current row stay
    EXPECT_NE(Find(beyond, u"123,456"_s), nullptr);
    EXPECT_EQ(CountText(beyond, u"±0"_s), 0);
    EXPECT_FALSE(beyond.boxes.empty());
}

TEST(KojiSelReportTest, OnlyTradesWithWorksAndOnlyValidWorksGetColumns) {
    SimulationState s;
    KojiSelSimSetData& set = s.KojiSelSimSet;
    set.GyosyuCount = 3;
    // One column per trade: row 0 holds the trade code, row 1 whether the trade has works.
    set.GyosyuList.resize(2, 3);
    set.GyosyuList(0, 0) = 10;
    set.GyosyuList(1, 0) = 1;
    set.GyosyuList(0, 1) = 20;
    set.GyosyuList(1, 1) = 0; // no works: not shown
    set.GyosyuList(0, 2) = 80;
    set.GyosyuList(1, 2) = 1;
    set.WorkCount = 4;
    // Zero-based work numbers, printed as letters: 0, 2, 3 and 6 become Ａ, Ｃ, Ｄ and Ｇ. WorkCount
    // ends the list at four; the zeros after it are filler and not further works Ａ.
    set.WorkIndex = {0, 2, 3, 6, 0, 0, 0, 0, 0, 0};
    set.CurP = {800, 650};
    set.Count = 1;
    s.KojiSelSimCases.resize(1);
    KojiSelSimCaseData& c = s.KojiSelSimCases[0];
    c.Rank = 1;
    c.P[0] = 812;
    // P goes by the trade's place in GyosyuList, not by the printed column: code 80 is in slot 2
    // although it is the second trade shown.
    c.P[2] = 655;
    // -1 marks a chosen work and prints ○; a work left at 0 prints ×. Two of the four works are
    // chosen, hence two of each mark below.
    c.Choice[0] = -1;
    c.Choice[3] = -1;
    c.TaxDelta = Decimal(0);
    c.Delta[0] = Decimal(-12345);
    SimReportRequest request;
    request.kind = SimKinds::KojiSel;
    request.state = &s;
    request.tax = Decimal(4321);
    request.retainedTax = true;
    const auto layout = MakeKojiSelReport(request);
    ASSERT_NE(layout, nullptr);
    SimReportContext context;
    context.rows = 10;
    const ReportPage page = Lay(*layout, 1, context);
    // The parts add up to 1701 + 793.8 + 1587.6 + 11226.6 = 15309 twips, or 270 mm.
    const double d = 567 * 3 + 793.8 + 396.9 * 4 + 1247.4 * 9;
    EXPECT_DOUBLE_EQ(Find(page, u"未成・完成工事選択シミュレーション結果"_s)->width, d);
    EXPECT_NE(Find(page, u"010"_s), nullptr);
    EXPECT_NE(Find(page, u"080"_s), nullptr);
    EXPECT_EQ(Find(page, u"020"_s), nullptr);
    EXPECT_NE(Find(page, u"電"_s), nullptr); // code 80, the electrical trade's one character
    for (const QString& letter : {u"Ａ"_s, u"Ｃ"_s, u"Ｄ"_s, u"Ｇ"_s}) {
        const ReportText* t = Find(page, letter);
        ASSERT_NE(t, nullptr) << letter.toStdString();
        EXPECT_DOUBLE_EQ(t->y, 1623.6818);
    }
    EXPECT_EQ(Find(page, u"Ｂ"_s), nullptr);
    EXPECT_EQ(CountText(page, u"○"_s), 2);
    EXPECT_EQ(CountText(page, u"×"_s), 2);
    EXPECT_NE(Find(page, u"課税あり)"_s), nullptr);
    EXPECT_NE(Find(page, u"4,321"_s), nullptr);
    const ReportText* change = Find(page, u"-12,345"_s);
    ASSERT_NE(change, nullptr);
    EXPECT_DOUBLE_EQ(change->y, 2467.9963642467155);
    EXPECT_NE(Find(page, u"±0"_s), nullptr);
    EXPECT_NE(Find(page, u"812"_s), nullptr);
    EXPECT_NE(Find(page, u"655"_s), nullptr);
}

// Roster lines are numbered through all roster pages and poured into the left block, then the
// right, so a report page can begin or end in the middle of a roster page.
TEST(GijyutuReportTest, RosterLinesRunOnAcrossRosterPagesAndBothBlocks) {
    SimulationState s;
    ReviewModel model;
    WorkingData& work = model.work;
    work.GijyutuListPages = 3;
    work.GijyutuList.resize(3);
    for (int p = 0; p < 3; ++p) {
        for (int l = 0; l < GijyutuLinesPerPage; ++l) {
            work.GijyutuList[static_cast<std::size_t>(p)][static_cast<std::size_t>(l)].LineName =
                u"技術 %1-%2"_s.arg(p + 1).arg(l + 1);
        }
    }
    s.GijyutuSimNewCode.resize(3);
    s.GijyutuSimOldCode.resize(3);
    // The vector index is the roster page, then come the code slot and the line. Codes print with
    // two digits and a space between; an empty second slot leaves the trailing space, which the
    // exact match below needs.
    s.GijyutuSimNewCode[0](0, 0) = 5; // "05 "
    s.GijyutuSimOldCode[0](0, 0) = 5;
    s.GijyutuSimOldCode[0](1, 0) = 12;
    s.GijyutuSimGyosyu = {1, 8, 0, 0, 0, 2};
    s.GijyutuSimZAfter[0] = 845;
    s.GijyutuSimZBefore[0] = 812;
    SimReportRequest request;
    request.kind = SimKinds::Gijyutu;
    request.state = &s;
    request.model = &model;
    const auto layout = MakeGijyutuReport(request);
    ASSERT_NE(layout, nullptr);
    SimReportContext context;
    context.rows = 6;
    EXPECT_EQ(layout->pageCount(context), 5); // (60 - 1) \ 12 + 1
    // The logical page holds both roster blocks, so their last lines stay on the paper.
    EXPECT_GE(layout->logicalPage(context).height(), 3969 + 8 * 405);

    const ReportPage first = Lay(*layout, 1, context);
    EXPECT_NE(Find(first, u"01 土木一式"_s), nullptr);
    EXPECT_NE(Find(first, u"845←812"_s), nullptr);
    EXPECT_NE(Find(first, u"08 電気"_s), nullptr);
    EXPECT_NE(Find(first, u"05 "_s), nullptr);
    EXPECT_NE(Find(first, u"05 12"_s), nullptr);
    const ReportText* one = Find(first, u"技術 1-1"_s);
    ASSERT_NE(one, nullptr);
    EXPECT_DOUBLE_EQ(one->x, 567 + 1134 + 56.7);
    // Two rows of 405 for the block's heading come before the first line, and 56.7 is 1 mm of
    // padding.
    EXPECT_DOUBLE_EQ(one->y, 3969 + 405 * 2 + 56.7);
    const ReportText* seven = Find(first, u"技術 1-7"_s);
    ASSERT_NE(seven, nullptr);
    EXPECT_DOUBLE_EQ(seven->x, 6804 + 1134 + 56.7);
    EXPECT_EQ(Find(first, u"技術 1-13"_s), nullptr);
    EXPECT_EQ(first.boxes.size(), 3U); // the summary and two blocks; no footnote on this report
    EXPECT_EQ(Find(first, LoadResString(40103)), nullptr);

    const ReportPage second = Lay(*layout, 2, context);
    EXPECT_DOUBLE_EQ(Find(second, u"技術 1-13"_s)->x, 567 + 1134 + 56.7);
    EXPECT_DOUBLE_EQ(Find(second, u"技術 1-19"_s)->x, 6804 + 1134 + 56.7);
    const ReportText* next = Find(second, u"技術 2-1"_s);
    ASSERT_NE(next, nullptr);
    EXPECT_DOUBLE_EQ(next->x, 6804 + 1134 + 56.7);
    // The right block of page 2 holds 1-19, 1-20 and then 2-1, so 2-1 is its third line, two rows
    // below the first. The block ends with 2-4, and 2-5 moves to page 3.
    EXPECT_DOUBLE_EQ(next->y, 3969 + 405 * 4 + 56.7);
    EXPECT_NE(Find(second, u"技術 2-4"_s), nullptr);
    EXPECT_EQ(Find(second, u"技術 2-5"_s), nullptr);
}

// Two blocks of 10 rows hold 20 cases: page 1 shows 1 to 10 on the left and 11 to 20 on the right,
// page 2 the remaining five.
TEST(SyokuinReportTest, CasesFillTwoBlocksAndPComesFromTheWindowsColumn) {
    SimulationState s;
    s.SyokuinSimSet.Count = 25;
    s.SyokuinSimSet.CurScore = 700;
    s.SyokuinSimCases.resize(25);
    std::vector<std::optional<std::int32_t>> ps(25);
    for (int c = 0; c < 25; ++c) {
        SyokuinSimCaseData& k = s.SyokuinSimCases[static_cast<std::size_t>(c)];
        k.Rank = static_cast<std::int16_t>(c + 1);
        k.Staff = 1000 + c;
        k.Delta = c - 3;
        k.Score = 700 + (c == 0 ? 0 : 1);
        ps[static_cast<std::size_t>(c)] = 600 + c;
    }
    // Index 21 is case 22. Its own value would have been 621; the report prints 620 from case 21
    // instead.
    ps[21].reset(); // not worked out: the P of the row before
    SimReportRequest request;
    request.kind = SimKinds::Syokuin;
    request.state = &s;
    request.tradeSlot = 0;
    request.casePs = ps;
    const auto layout = MakeSyokuinReport(request);
    ASSERT_NE(layout, nullptr);
    SimReportContext context;
    context.rows = 10;
    EXPECT_EQ(layout->pageCount(context), 2);
    const ReportPage first = Lay(*layout, 1, context);
    const double q = 17010.0 / 53;
    EXPECT_NE(Find(first, u"Ｐ点(土)"_s), nullptr);
    EXPECT_EQ(Find(first, u"Ｐ点(土)"_s)->points, 11);
    const ReportText* rank1 = Find(first, u"1"_s);
    ASSERT_NE(rank1, nullptr);
    EXPECT_DOUBLE_EQ(rank1->x, 737.1 + 1077.3 - 56.7);
    // The heading is one and a half rows high: 1134 + 1.5 * q, with q about 320.94. The rank is
    // centred vertically within a row of height q.
    EXPECT_DOUBLE_EQ(rank1->y, 1615.4150943396226);
    EXPECT_DOUBLE_EQ(rank1->middleHeight, q);
    EXPECT_EQ(rank1->points, 13);
    const ReportText* rank11 = Find(first, u"11"_s);
    ASSERT_NE(rank11, nullptr);
    // The right block is the left one shifted by its width 6293.7 and a gap of 170.1, which is 3
    // mm.
    EXPECT_DOUBLE_EQ(rank11->x, 737.1 + 6293.7 + 170.1 + 1077.3 - 56.7);
    EXPECT_EQ(Find(first, u"21"_s), nullptr);
    EXPECT_NE(Find(first, u"1,000"_s), nullptr);
    EXPECT_NE(Find(first, u"-3"_s), nullptr);
    EXPECT_NE(Find(first, u"±0"_s), nullptr); // the case whose score equals the current one
    EXPECT_NE(Find(first, u"619"_s), nullptr);

    const ReportPage second = Lay(*layout, 2, context);
    EXPECT_NE(Find(second, u"25"_s), nullptr);
    EXPECT_EQ(CountText(second, u"620"_s), 2); // case 22 repeats case 21's P
    const ReportText* footnote = Find(second, LoadResString(40103));
    ASSERT_NE(footnote, nullptr);
    // 1.5 heading rows and 10 case rows make 11.5. The footnote stays below the full block even
    // though only five cases are on this page.
    EXPECT_DOUBLE_EQ(footnote->y, 1134 + q * 11.5 + 100);
}

} // namespace
} // namespace nv
