// The balance-sheet and profit-and-loss reports: texts, positions (report twips), sizes and the
// ruled frame of a page, from the result window's case list over hand-made case records of the
// sample company and from hand-made full-automatic result grids; and the same page from both
// sources for the cases of one full-automatic code.

#include "automatic/core/sub_simulation_catalogue.h"
#include "automatic/core/sub_simulation_run.h"
#include "frame/session/session.h"
#include "model/rank_tables.h"
#include "model/string_table.h"
#include "reports/pages/balance_pl_reports.h"
#include "reports/pages/omakase_report_pages.h"
#include "reports/pages/report_page_lookup.h"
#include "reports/pages/sim_report_frame.h"
#include "settings/app_settings.h"
#include "simulation/core/simulation_state.h"
#include "simulation/models/case_list.h"
#include "simulation/models/families/families.h"
#include "support/sample_session.h"
#include "support/test_environment.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <numeric>

namespace nv {
namespace {

using namespace Qt::StringLiterals;
using test::HasLine;
using test::Whole;

// Vertical distance between case rows in report twips. Case row k (from 0) sits at the first case
// row's y plus k × Step, and the frame heights below are whole multiples of it: a page of R case
// rows is (R + 5) × Step high.
constexpr double Step = 265.97;

// A text of this value whose anchor point is (x, y), to within a hundredth of a twip.
const ReportText* At(const ReportPage& page, const QString& value, double x, double y) {
    // Position is part of the match because one page can print the same text twice: "（その他）" stands
    // under both non-operating groups of the profit-and-loss headings. The result points into
    // page.texts, so it is valid only while that page lives.
    for (const ReportText& t : page.texts)
        if (t.text == value && std::abs(t.x - x) < 0.01 && std::abs(t.y - y) < 0.01)
            return &t;
    return nullptr;
}

// Looks a text up by value alone and hands back a reference for checking single attributes. A miss
// is recorded as a failure but does not stop the test.
const ReportText& Text(const ReportPage& page, const QString& value) {
    const ReportText* t = test::Find(page, value);
    if (t == nullptr)
        ADD_FAILURE() << "missing " << value.toStdString();
    // Static, so that the reference returned for a missing text outlives the call; the caller then
    // reads default attributes instead of going through a null pointer.
    static const ReportText none;
    return t != nullptr ? *t : none;
}

// What a text should be: its value, anchor point, span (centred texts) and size.
struct Expected {
    QString text;
    TextAnchor anchor;
    // For a centred text the left edge of its span, for a right-anchored one the edge it ends at.
    // "700" in the score column 680 to 1247 is right-anchored at 1247 - 56.7 = 1190.3.
    double x;
    double y;
    double width; // Center only
    double points;
};

// Checks the listed texts and nothing else: extra texts on the page go unnoticed, so tests that
// care about them add their own Find or count checks.
void ExpectTexts(const ReportPage& page, const std::vector<Expected>& expected) {
    for (const Expected& e : expected) {
        // Names the text in each failure reported below, since all entries share the same source
        // lines.
        SCOPED_TRACE(e.text.toStdString());
        const ReportText* t = At(page, e.text, e.x, e.y);
        // Before giving up on an entry, it searches by value alone, so that the message tells a
        // misplaced text from one that was not printed. The remaining entries are still checked.
        if (t == nullptr) {
            const ReportText* any = test::Find(page, e.text);
            ADD_FAILURE() << "not at (" << e.x << ", " << e.y << ")"
                          << (any != nullptr
                                  ? " but at (" + std::to_string(any->x) + ", " + std::to_string(any->y) + ")"
                                  : std::string(" nor anywhere"));
            continue;
        }
        EXPECT_EQ(t->anchor, e.anchor);
        EXPECT_DOUBLE_EQ(t->points, e.points);
        // Entries with another anchor pass 0 as their width, which must not be compared.
        if (e.anchor == TextAnchor::Center) {
            EXPECT_NEAR(t->width, e.width, 1e-9);
        }
    }
}

// The sample company, opened once: the case lists work P out on it.
class BalancePlReportTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // Assigned before the first fatal assertion: ASSERT_ macros return from this function, and
        // the object must then already be reachable for TearDownTestSuite to delete.
        shared = new Shared;
        Shared& s = *shared;
        ASSERT_NO_FATAL_FAILURE(s.openSample());
        // The tests need one valid trade slot for P, the grade and the letter in the P heading.
        // The first applied one will do; front() needs the list to be non-empty, hence the
        // assertion before it.
        const std::vector<int> applied = AppliedTradeSlots(*s.session.model().data);
        ASSERT_FALSE(applied.empty());
        s.trade = applied.front();
    }
    static void TearDownTestSuite() {
        delete shared;
        shared = nullptr;
    }

    // The opened sample plus the trade slot chosen from it, shared by the tests of the suite so
    // that the company is opened only once. Tests read it through the accessors below and build
    // their own simulation states.
    struct Shared : test::SampleSession {
        int trade = 0;
    };
    static Shared* shared;

    static const ReviewModel& model() { return shared->session.model(); }
    static int trade() { return shared->trade; }
    // The second line of the P heading: the trade's string resource, numbered from 40000 by slot,
    // in parentheses.
    static QString tradeLetter() { return u"("_s + LoadResString(40000 + trade()) + u")"_s; }

    // `rows` is R, the number of case rows on a page; `rankView` adds the grade column and so
    // moves the item columns one fixed column to the right. The rank tables are borrowed from the
    // shared model, so a context must not outlive it.
    SimReportContext context(std::int32_t rows, bool rankView) const {
        SimReportContext c;
        c.rows = rows;
        c.rankView = rankView;
        c.useTables2006 = 1;
        c.rankTables = &model().ranks;
        return c;
    }
};

BalancePlReportTest::Shared* BalancePlReportTest::shared = nullptr;

// A balance-sheet run written straight into the records: the current amounts 1,000 × (item + 1)
// thousand yen, `count` cases in rank order whose changes are (case + 1) × 10 × (item + 1)
// (negative for odd cases) on every item, listed in a case list of `items` with P worked out.
struct TaisyakuRun {
    // State and family are declared before the case list built from them, so they are destroyed
    // after it. request() hands out raw pointers to the state and the list, so a run has to
    // outlive its requests.
    std::unique_ptr<SimulationState> state = std::make_unique<SimulationState>();
    SimFamily family = BalanceSheetFamily();
    std::unique_ptr<SimCaseList> cases;

    TaisyakuRun(const std::vector<int>& items, int count, const ReviewModel& model, int trade) {
        TaisyakuSimSetData& set = state->TaisyakuSimSet;
        // Each amount reveals its item: item 0 is 1,000, item 8 is 9,000 and item 15 is 16,000. A
        // value printed in the wrong column, or a wrong sum in a merged one, therefore shows at
        // once.
        for (std::size_t i = 0; i < TaisyakuItems; ++i)
            set.Current[i] = Tagged(Decimal(static_cast<std::int64_t>(1000 * (i + 1))));
        set.CurScore = 700;
        set.Count = count;
        state->TaisyakuSimCases.resize(static_cast<std::size_t>(count));
        for (int c = 0; c < count; ++c) {
            TaisyakuSimCaseData& k = state->TaisyakuSimCases[static_cast<std::size_t>(c)];
            // Scores fall by one from case to case, keeping the records in rank order. The report
            // prints the difference from the current 700: 720 gives "+20" for the first case, 719
            // gives "+19" for the second.
            k.Score = 720 - c;
            // Item 2 changes by 10 × 1 × 3 = +30 in case 0 and by -10 × 2 × 3 = -60 in case 1.
            // Alternating signs let one page show both rises and falls.
            for (std::size_t i = 0; i < TaisyakuItems; ++i)
                k.Delta[i] = Tagged(Decimal(
                    static_cast<std::int64_t>((c % 2 == 1 ? -10 : 10) * (c + 1) * static_cast<int>(i + 1))));
        }
        cases = std::make_unique<SimCaseList>(family, *state, 0, model);
        // The list takes its items as one flag per balance-sheet item, so the order in which a
        // test names them does not matter: columns come out in item order.
        std::vector<bool> flags(TaisyakuItems, false);
        for (const int i : items)
            flags[static_cast<std::size_t>(i)] = true;
        // Columns first, then the case rows, then P for the trade; the test that compares both
        // sources fills its list in the same order. A trade of -1 leaves the P texts empty.
        cases->setShownItems(flags);
        cases->fill(false);
        cases->fillP(trade, 1);
    }

    // Describes this run the way the result window would. The tax and filter fields keep their
    // defaults, as only the profit-and-loss run sets them.
    SimReportRequest request(int trade) const {
        SimReportRequest r;
        r.kind = SimKinds::Taisyaku;
        r.state = state.get();
        r.cases = cases.get();
        r.tradeSlot = trade;
        r.itemColumns = static_cast<std::int32_t>(cases->shownItems().size());
        return r;
    }
};

// A profit-and-loss run: current amounts 2,000 × (item + 1), case changes (case + 1) × (item + 1),
// tax changes -(case + 1) × 7; the cases 2, 4, 6, ... (from 0) keep their profit.
struct SonekiRun {
    std::unique_ptr<SimulationState> state = std::make_unique<SimulationState>();
    SimFamily family = ProfitLossFamily();
    std::unique_ptr<SimCaseList> cases;

    // Variant 0 is the transfer variant, without a tax column or marks; variant 1 is the cost
    // change, with both. `filterOn` narrows the list to the cases whose profit stays.
    SonekiRun(const std::vector<int>& items, int count, int variant, bool filterOn, const ReviewModel& model,
              int trade) {
        SonekiSimSetData& set = state->SonekiSimSet;
        // Twice the balance-sheet amounts per item: item 0 is 2,000, item 2 is 6,000 and item 10
        // is 22,000.
        for (std::size_t i = 0; i < SonekiItems; ++i)
            set.Current[i] = Tagged(Decimal(static_cast<std::int64_t>(2000 * (i + 1))));
        set.CurScore = 650;
        set.Count = count;
        state->SonekiSimCases.resize(static_cast<std::size_t>(count));
        for (int c = 0; c < count; ++c) {
            SonekiSimCaseData& k = state->SonekiSimCases[static_cast<std::size_t>(c)];
            // Against the current score of 650 the first case prints "+10", the next "+9", and so
            // on down in rank order.
            k.Score = 660 - c;
            // Item i changes by (c + 1) × (i + 1), so case 0 gives +1 on item 0 and +11 on item
            // 10. The tests work the expected text back from the printed rank with this product.
            for (std::size_t i = 0; i < SonekiItems; ++i)
                k.Delta[i] = Tagged(Decimal(static_cast<std::int64_t>((c + 1) * static_cast<int>(i + 1))));
            k.TaxDelta = Tagged(Decimal(static_cast<std::int64_t>(-7 * (c + 1))));
            // In variant 1 the cases at c = 1, 3, 5 change the profit, so ranks 1, 3, 5, 7 are the
            // ones marked with "*" and kept by the filter. In variant 0 no case is flagged as
            // changed, yet none is marked, because marks belong to variant 1.
            k.ProfitChanged = variant == 1 && c % 2 == 1 ? True16 : False16;
        }
        cases = std::make_unique<SimCaseList>(family, *state, variant, model);
        std::vector<bool> flags(SonekiItems, false);
        for (const int i : items)
            flags[static_cast<std::size_t>(i)] = true;
        cases->setShownItems(flags);
        // The filter acts here, when the rows are filled. P is worked out afterwards, for the rows
        // the list then holds.
        cases->fill(filterOn);
        cases->fillP(trade, 1);
    }

    SimReportRequest request(int trade, bool retainedTax) const {
        SimReportRequest r;
        r.kind = SimKinds::Soneki;
        r.state = state.get();
        r.cases = cases.get();
        r.tradeSlot = trade;
        // Read back from the list instead of being passed in again, so the request cannot disagree
        // with the rows it comes with.
        r.filterOn = cases->filterOn();
        // The current tax is an input of the report, not part of the simulation records. It prints
        // as "54,321" in the current row when there is a tax column.
        r.tax = Decimal(54321);
        r.retainedTax = retainedTax;
        r.itemColumns = static_cast<std::int32_t>(cases->shownItems().size());
        return r;
    }
};

// Uses EXPECT_ because ASSERT_ macros need a function returning void. A null layout is therefore
// reported here and still handed back to the caller.
std::unique_ptr<SimReportLayout> Layout(const SimReportRequest& request) {
    std::unique_ptr<SimReportLayout> layout = MakeBalancePlReport(request);
    EXPECT_NE(layout, nullptr);
    return layout;
}

TEST_F(BalancePlReportTest, BalanceSheetWideFormTextsPositionsAndSizes) {
    // Items 0 and 2 belong to the assets and 8 to the liabilities, so one group label spans two
    // columns and another only one. Seven cases at five a page give a full first page and a second
    // with two.
    const TaisyakuRun run({0, 2, 8}, 7, model(), trade());
    const auto layout = Layout(run.request(trade()));
    const SimReportContext ctx = context(5, true);
    const ReportPage page = test::LayOut(*layout, ctx, 1);
    const SimCaseList& list = *run.cases;
    // Rank, score, P and grade 567 each, then three items of 1,701: T = 7,371.
    const double t = 4 * 567 + 3 * 1701.0;
    // Worked out before the assertion that P exists, so value_or keeps an empty P from being read;
    // the assertions below then stop the test.
    const QString grade0 = ReportGrade(ctx, trade(), list.p(0).value_or(0));
    ASSERT_TRUE(list.currentP().has_value());
    ASSERT_TRUE(list.p(0).has_value());
    // The fixed columns start at 113, 680, 1247 and 1814, the items at 2381, 4082 and 5783, and
    // the table ends at 7484. Figures end 56.7 before their column's right edge (680 - 56.7 =
    // 623.3 for the rank), while centred texts span the whole column. The footnote hangs 100 twips
    // below the frame, whose top is 850.5 and whose height at R = 5 is 10 × Step.
    ExpectTexts(page, {
                          {u"貸借対照表シミュレーション結果"_s, TextAnchor::Center, 113, 226.8, t, 14},
                          {u"評点＝0.1Ｘ2＋0.2Ｙ"_s, TextAnchor::Left, 113, 793.8, 0, 12},
                          {u"[金額単位:千円]    1ページ"_s, TextAnchor::Right, 113 + t, 793.8, 0, 12},
                          {u"総合"_s, TextAnchor::Center, 113, 1229.8745, 567, 9},
                          {u"順位"_s, TextAnchor::Center, 113, 1456.6746, 567, 9},
                          {u"評点"_s, TextAnchor::Center, 680, 1343.2745, 567, 9},
                          {u"P点"_s, TextAnchor::Center, 1247, 1229.8745, 567, 9},
                          {tradeLetter(), TextAnchor::Center, 1247, 1456.6746, 567, 9},
                          {u"格付"_s, TextAnchor::Center, 1814, 1343.2745, 567, 9},
                          {u"現在値"_s, TextAnchor::Center, 113, 1857.6981, 567, 9},
                          // Group labels over their columns.
                          {u"資産の部"_s, TextAnchor::Center, 2381, 907.2, 3402, 11},
                          {u"負債の部"_s, TextAnchor::Center, 5783, 907.2, 1701, 11},
                          // Item headings: one line, or the label's first and last characters.
                          {u"現金預金"_s, TextAnchor::Center, 2381, 1343.2745, 1701, 9},
                          {u"完成工事未収"_s, TextAnchor::Center, 4082, 1229.8745, 1701, 9},
                          {u"入金・売掛金"_s, TextAnchor::Center, 4082, 1456.6746, 1701, 9},
                          {u"工事未払金"_s, TextAnchor::Center, 5783, 1229.8745, 1701, 9},
                          {u"・買掛金"_s, TextAnchor::Center, 5783, 1456.6746, 1701, 9},
                          // The current row: score, P, grade, the amounts 1 mm inside their columns.
                          {u"700"_s, TextAnchor::Right, 1190.3, 1857.6981, 0, 11},
                          {list.currentPText(), TextAnchor::Right, 1757.3, 1857.6981, 0, 11},
                          {u"1,000"_s, TextAnchor::Right, 4082 - 56.7, 1857.6981, 0, 11},
                          {u"3,000"_s, TextAnchor::Right, 5783 - 56.7, 1857.6981, 0, 11},
                          {u"9,000"_s, TextAnchor::Right, 7484 - 56.7, 1857.6981, 0, 11},
                          // Case rows: rank, score change, P, grade and the item changes.
                          {u"1"_s, TextAnchor::Right, 623.3, 2208.72, 0, 11},
                          {u"+20"_s, TextAnchor::Right, 1190.3, 2208.72, 0, 11},
                          {list.pText(0), TextAnchor::Right, 1757.3, 2208.72, 0, 11},
                          {grade0, TextAnchor::Center, 1814, 2208.72, 567, 11},
                          {u"+10"_s, TextAnchor::Right, 4082 - 56.7, 2208.72, 0, 11},
                          {u"+30"_s, TextAnchor::Right, 5783 - 56.7, 2208.72, 0, 11},
                          {u"+90"_s, TextAnchor::Right, 7484 - 56.7, 2208.72, 0, 11},
                          {u"2"_s, TextAnchor::Right, 623.3, 2208.72 + Step, 0, 11},
                          {u"+19"_s, TextAnchor::Right, 1190.3, 2208.72 + Step, 0, 11},
                          {u"-20"_s, TextAnchor::Right, 4082 - 56.7, 2208.72 + Step, 0, 11},
                          {u"5"_s, TextAnchor::Right, 623.3, 2208.72 + 4 * Step, 0, 11},
                          {SimReportFootnote(1), TextAnchor::Left, 113.4, 850.5 + 10 * Step + 100, 0, 10},
                      });
    EXPECT_TRUE(Text(page, u"貸借対照表シミュレーション結果"_s).bold);
    EXPECT_TRUE(Text(page, u"評点＝0.1Ｘ2＋0.2Ｙ"_s).bottomOnY);
    EXPECT_EQ(test::Find(page, u"資本の部"_s), nullptr); // no column of that group
    EXPECT_EQ(test::Find(page, u"6"_s), nullptr);        // the sixth case is on page 2
    // Seven cases at five to a page, rounded up.
    EXPECT_EQ(layout->pageCount(ctx), 2);
    EXPECT_EQ(layout->kind(), SimKinds::Taisyaku);
}

// The unit text and the page number share the subtitle's line only when the item columns are
// wider than two; merged columns count once.
TEST_F(BalancePlReportTest, BalanceSheetNarrowFormPutsThePageNumberOnItsOwnLine) {
    struct Case {
        std::vector<int> items;
        // Whether the page has a grade column. It widens the table but must not influence the
        // choice of form, so the same items appear with it and without it.
        bool rankView;
        bool wide;
    };
    // What counts is the number of printed columns. Items 15, 16 and 17 are three items but two
    // columns, since 15 and 16 merge, and so take the narrow form; adding item 20 makes three
    // columns and the wide form.
    const Case cases[] = {
        {{0, 2}, true, false},          {{0, 2}, false, false},      {{0, 2, 8}, true, true},
        {{0, 2, 8}, false, true},       {{15, 16, 17}, true, false}, // 資本剰余金 and 利益剰余金
        {{15, 16, 17, 20}, true, true}, {{5}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.items.size() << " items, grades " << c.rankView);
        const TaisyakuRun run(c.items, 3, model(), trade());
        const auto layout = Layout(run.request(trade()));
        // Three cases fill only page 1 of five rows. Page 2 still has its full heading, and its
        // number differs from the default first page, so a page number that ignored the argument
        // would fail.
        const ReportPage page = test::LayOut(*layout, context(5, c.rankView), 2);
        const ReportText* title = test::Find(page, u"貸借対照表シミュレーション結果"_s);
        ASSERT_NE(title, nullptr);
        ASSERT_EQ(page.boxes.size(), 1U);
        // The right edge of the frame, which the right-anchored heading texts have to meet
        // whatever the number of columns.
        const double right = page.boxes[0].x + page.boxes[0].width;
        if (c.wide) {
            // The title's line clear of the unit line's.
            EXPECT_DOUBLE_EQ(title->y, 226.8);
            EXPECT_NEAR(title->x + title->width, right, 1e-9);
            ExpectTexts(page, {{u"[金額単位:千円]    2ページ"_s, TextAnchor::Right, right, 793.8, 0, 12}});
            // In the wide form the number is joined to the unit text and must not be printed a
            // second time by itself.
            EXPECT_EQ(test::Find(page, u"2ページ"_s), nullptr);
        } else {
            // The page number on its own line right above the unit line, the title centred left
            // of it.
            EXPECT_DOUBLE_EQ(title->y, 170.1);
            // The title's span stops 56.7 short of the page number, so its width depends on the
            // measured width of "2ページ" at 12 points and not only on the table.
            EXPECT_NEAR(title->x + title->width, right - ReportTextWidth(u"2ページ"_s, 12) - 56.7, 1e-9);
            ExpectTexts(page, {{u"2ページ"_s, TextAnchor::Right, right, 793.8 - 260, 0, 12},
                               {u"[金額単位:千円]"_s, TextAnchor::Right, right, 793.8, 0, 12}});
        }
        EXPECT_TRUE(Text(page, c.wide ? u"[金額単位:千円]    2ページ"_s : u"2ページ"_s).bottomOnY);
    }
}

TEST_F(BalancePlReportTest, BalanceSheetFrameClosesEachGroupWithAThickRuleAndKeepsRRowRules) {
    // Items 0 and 2 of the assets (6 absent), 8 of the liabilities, 14 and 20 of the rest.
    const TaisyakuRun run({0, 2, 8, 14, 20}, 7, model(), trade());
    const auto layout = Layout(run.request(trade()));
    // The grade column changes where the items start, so the same rules are checked at both
    // offsets.
    for (const bool grades : {true, false}) {
        SCOPED_TRACE(grades);
        const SimReportContext ctx = context(5, grades);
        // Left edge of the first item column: 113 + 4 × 567 = 2381 with grades, 113 + 3 × 567 =
        // 1814 without.
        const int fixed = grades ? 2381 : 1814;
        const int t = (grades ? 4 : 3) * 567 + 5 * 1701;
        const int height = Whole(10 * Step); // (R + 5) rows
        // Length of the thin column rules. They start at 1173, under the group labels, and reach
        // the bottom of the frame: 1173 + 2337 = 3510, which is also 850.5 + 2659.7.
        const int shortLength = Whole(9 * Step - 56.7);
        // Page 2 holds two cases, page 3 none: every page has all its rules.
        for (const std::int32_t n : {1, 2, 3}) {
            SCOPED_TRACE(n);
            const ReportPage page = test::LayOut(*layout, ctx, n);
            ASSERT_EQ(page.boxes.size(), 1U);
            EXPECT_EQ(Whole(page.boxes[0].x), 113);
            EXPECT_EQ(Whole(page.boxes[0].y), 850);
            EXPECT_EQ(Whole(page.boxes[0].width), t);
            EXPECT_EQ(Whole(page.boxes[0].height), height);
            EXPECT_EQ(page.boxes[0].pen, 2);
            // Each entry is x, y, dx, dy and pen, in whole twips; pen 2 is the thick one. The
            // rules at 2152 and 2180 form a double line between the current row and the cases, and
            // the five from 2180 to 3244, one above each of the R = 5 case rows, do not depend on
            // how many cases the page holds.
            const std::vector<test::WholeLine> lines{
                {113, 1683, t, 0, 2},
                {113, 1173, t, 0, 1},
                {113, 2152, t, 0, 1},
                {113, 2180, t, 0, 1},
                {113, 2446, t, 0, 1},
                {113, 2712, t, 0, 1},
                {113, 2978, t, 0, 1},
                {113, 3244, t, 0, 1},
                {680, 1173, 0, shortLength, 1},
                {1247, 1173, 0, shortLength, 1},
                {fixed, 850, 0, height, 2},
                {fixed + 1701, 1173, 0, shortLength, 1},     // item 0
                {fixed + 2 * 1701, 850, 0, height, 2},       // item 2 closes the assets
                {fixed + 3 * 1701, 850, 0, height, 2},       // item 8 the liabilities
                {fixed + 4 * 1701, 1173, 0, shortLength, 1}, // item 14
                {fixed + 5 * 1701, 850, 0, height, 2},       // item 20 the rest
            };
            for (const test::WholeLine& l : lines)
                EXPECT_TRUE(HasLine(page, l)) << l.x << " " << l.y << " " << l.dx << " " << l.dy;
            // The thin rule between P and grade. Without grades x = 1814 is the left edge of the
            // items and has the thick full-height rule instead, which the pen and length tell
            // apart.
            EXPECT_EQ(HasLine(page, {1814, 1173, 0, shortLength, 1}), grades);
            // The exact count rules out extra or repeated lines, which HasLine alone would let
            // through.
            EXPECT_EQ(page.lines.size(), lines.size() + (grades ? 1 : 0));
            EXPECT_NE(At(page, u"現在値"_s, 113, 1857.6981), nullptr);
            // Item 14 is the fourth printed column, so its 15 × 1,000 ends 56.7 inside the fourth
            // right edge.
            EXPECT_NE(At(page, u"15,000"_s, fixed + 4 * 1701 - 56.7, 1857.6981), nullptr);
        }
        const ReportPage last = test::LayOut(*layout, ctx, 2);
        EXPECT_NE(At(last, u"6"_s, 623.3, 2208.72), nullptr);
        EXPECT_NE(At(last, u"7"_s, 623.3, 2208.72 + Step), nullptr);
        // Page 2 differs from the empty page 3 by its two case rows. A row is rank, score, P, five
        // items and, with grades, the grade: nine texts, or eight without it.
        EXPECT_EQ(last.texts.size(), test::LayOut(*layout, ctx, 3).texts.size() + 2 * (grades ? 9 : 8));
        // Past the last case: the heading block and the current row alone.
        const ReportPage past = test::LayOut(*layout, ctx, 3);
        for (const ReportText& text : past.texts)
            if (text.text != SimReportFootnote(1)) {
                // The first case row is at 2208.72, so nothing but the footnote may be that low;
                // the 1 absorbs rounding.
                EXPECT_LT(text.y, 2208.72 - 1) << text.text.toStdString();
            }
    }
}

// 資本準備金 and その他資本剰余金 print as one column 資本剰余金, the three retained earnings as
// 利益剰余金: the current value sums every member, listed or not; a case sums its listed members.
TEST_F(BalancePlReportTest, BalanceSheetMergedColumnsSumTheirMembers) {
    struct Case {
        std::vector<int> items;
        // The printed columns after merging, so often fewer than the listed items; its size also
        // gives the expected width of the table.
        std::vector<QString> headings; // in column order
        QString surplusCurrent;        // 資本剰余金: 16,000 + 17,000
        QString surplusChange;         // case 1
        QString retainedChange;        // 利益剰余金 of case 1
    };
    // In case 1 item i changes by 10 × (i + 1): items 15 and 16 give 160 and 170, together 330,
    // and items 17, 18 and 19 give 180 + 190 + 200 = 570. With only 17 and 18 listed the change is
    // 370, while the current value still takes in item 19. Empty strings mean the row has no such
    // column.
    const Case cases[] = {
        {{15}, {u"資本剰余金"_s}, u"33,000"_s, u"+160"_s, {}},
        {{16}, {u"資本剰余金"_s}, u"33,000"_s, u"+170"_s, {}},
        {{15, 16}, {u"資本剰余金"_s}, u"33,000"_s, u"+330"_s, {}},
        {{14, 15, 17, 18},
         {u"資本金"_s, u"資本剰余金"_s, u"利益剰余金"_s},
         u"33,000"_s,
         u"+160"_s,
         u"+370"_s},
        {{17, 18, 19, 20}, {u"利益剰余金"_s, u"受取手形"_s}, {}, {}, u"+570"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.items.size());
        const TaisyakuRun run(c.items, 2, model(), trade());
        const auto layout = Layout(run.request(trade()));
        const ReportPage page = test::LayOut(*layout, context(5, false), 1);
        // Left edge of the items without grades: rank, score and P at 567 each.
        const double items = 113 + 3 * 567;
        for (std::size_t j = 0; j < c.headings.size(); ++j) {
            // The discounted bills' heading takes two lines and starts higher, while the one-line
            // headings sit at mid-height. Only its first line is checked here.
            const double y = c.headings[j] == u"受取手形"_s ? 1229.8745 : 1343.2745;
            ExpectTexts(page, {{c.headings[j], TextAnchor::Center, items + j * 1701.0, y, 1701, 9}});
        }
        ASSERT_EQ(page.boxes.size(), 1U);
        EXPECT_NEAR(page.boxes[0].width, 3 * 567 + c.headings.size() * 1701.0, 1e-9);
        if (!c.surplusCurrent.isEmpty()) {
            // The column's position is looked up among the headings because a capital column may
            // come first, as in the row with item 14. The lookup relies on the heading being
            // there, which the check for an empty value ensures.
            const auto column = static_cast<double>(
                std::find(c.headings.begin(), c.headings.end(), u"資本剰余金"_s) - c.headings.begin());
            const double right = items + (column + 1) * 1701 - 56.7;
            EXPECT_NE(At(page, c.surplusCurrent, right, 1857.6981), nullptr);
            EXPECT_NE(At(page, c.surplusChange, right, 2208.72), nullptr);
        }
        if (!c.retainedChange.isEmpty()) {
            const auto column = static_cast<double>(
                std::find(c.headings.begin(), c.headings.end(), u"利益剰余金"_s) - c.headings.begin());
            const double right = items + (column + 1) * 1701 - 56.7;
            // 18,000 + 19,000 + 20,000 whatever is listed.
            EXPECT_NE(At(page, u"57,000"_s, right, 1857.6981), nullptr);
            EXPECT_NE(At(page, c.retainedChange, right, 2208.72), nullptr);
        }
        // 資本の部 over the capital and the merged columns, never over the discounted bills.
        const ReportText* group = test::Find(page, u"資本の部"_s);
        ASSERT_NE(group, nullptr);
        EXPECT_DOUBLE_EQ(group->x, items);
        // The discounted bills are the last column when listed and are taken off the group's span:
        // items 17 to 20 print two columns, but the group label covers only one.
        const auto capital =
            static_cast<double>(c.headings.size()) - (c.headings.back() == u"受取手形"_s ? 1 : 0);
        EXPECT_NEAR(group->width, capital * 1701, 1e-9);
    }
}

// More than ten items narrow the balance-sheet columns, more than nine the profit-and-loss ones;
// the logical page follows the item columns of the result window and never cuts the table off.
TEST_F(BalancePlReportTest, ItemCountSetsTheColumnWidthAndThePageWidth) {
    std::vector<int> all(21);
    std::iota(all.begin(), all.end(), 0);
    // Takes the first n items, so the merging of 15 with 16 and of 17 to 19 sets in as n grows.
    const auto first = [&](int n) { return std::vector<int>(all.begin(), all.begin() + n); };
    struct Case {
        int kind;
        int items;
        double width;     // of an item column
        double pageWidth; // GetSimPageSize with grades, widened to the table where it is wider
    };
    // Margins and fixed columns take 2 × 113 + 2268 = 2494 twips. Five columns of 1701 make 10,999
    // and fit in 11,907, but six make 12,700, so the page widens to the table. The column width
    // follows the items, the table width the printed columns: 17 items print 16 columns, 2494 + 16
    // × 1190.7 = 21,545.2, inside 22,680, while 21 items print 18 columns, 23,926.6, and exceed
    // it.
    const Case cases[] = {
        {1, 5, 1701, 11907},
        {1, 6, 1701, 2 * 113 + 2268 + 6 * 1701.0}, // 210 mm would cut the sixth column off
        {1, 10, 1701, 2 * 113 + 2268 + 10 * 1701.0},
        {1, 11, 1190.7, 20638.8},
        {1, 16, 1190.7, 2 * 113 + 2268 + 16 * 1190.7}, // 16 columns: wider than 364 mm
        {1, 17, 1190.7, 22680},                        // 16 columns: 15 and 16 merged
        {1, 21, 1190.7, 2 * 113 + 2268 + 18 * 1190.7}, // 18 columns
        {2, 4, 1701, 11907},
        {2, 9, 1701, 2 * 284 + 4 * 793.8 + 9 * 1701.0},
        {2, 10, 1417.5, 20638.8},
        {2, 11, 1417.5, 20638.8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "kind " << c.kind << ", " << c.items << " items");
        // Both runs are declared outside the branches because the request points into whichever is
        // made, and the layout is used after the branch has ended.
        std::unique_ptr<TaisyakuRun> bs;
        std::unique_ptr<SonekiRun> pl;
        SimReportRequest request;
        if (c.kind == 1) {
            bs = std::make_unique<TaisyakuRun>(first(c.items), 1, model(), trade());
            request = bs->request(trade());
        } else {
            pl = std::make_unique<SonekiRun>(first(c.items), 1, 0, false, model(), trade());
            request = pl->request(trade(), false);
        }
        const auto layout = Layout(request);
        const SimReportContext ctx = context(50, true);
        const QSizeF size = layout->logicalPage(ctx);
        EXPECT_NEAR(size.width(), c.pageWidth, 1e-6);
        // Fifty case rows and five more lines make 55 lines, here 14,742 twips in all, plus 1,134:
        // 15,876, whatever the number of items.
        EXPECT_NEAR(size.height(), 1134 + 55 * 14742.0 / 55, 1e-6);
        const ReportPage page = test::LayOut(*layout, ctx, 1);
        // The two statements have different margins and fixed column widths: 113 with 567 each,
        // and 284 with 793.8 each.
        const double left = c.kind == 1 ? 113 + 4 * 567 : 284 + 4 * 793.8;
        const QString firstHeading = c.kind == 1 ? u"現金預金"_s : u"完成工事高"_s;
        const ReportText* heading = test::Find(page, firstHeading);
        ASSERT_NE(heading, nullptr);
        EXPECT_NEAR(heading->x, left, 1e-9);
        EXPECT_NEAR(heading->width, c.width, 1e-9);
        ASSERT_EQ(page.boxes.size(), 1U);
        // The page has to hold the whole frame, also where the standard paper width would have
        // been too narrow for it.
        EXPECT_LE(page.boxes[0].x + page.boxes[0].width, size.width());
    }
}

// Full-automatic grids: the item columns come from the code's row mask and the values from its
// cells; a balance-sheet value shrinks with its length, a profit-and-loss value never does.
OmakaseResultGrid StatementGrid(int items, const QStringList& current, const QStringList& firstCase,
                                bool grades, bool tax = false) {
    // Index of the first item cell. Rank, score and P come first, then the grade if shown, then
    // the tax if there is one: 3 with neither, 5 with both.
    const int first = (grades ? 4 : 3) + (tax ? 1 : 0);
    OmakaseResultGrid grid;
    // Row 0 is left without texts, row 1 is the current row and row 2 the only case; with two
    // fixed rows the cases begin at row 2.
    grid.resize(3, first + items);
    grid.fixedRows = 2;
    grid.fixedCols = 1;
    grid.setText(1, 0, u"現在値"_s);
    grid.setText(1, 1, u"640"_s);
    grid.setText(1, 2, u"801"_s);
    grid.setText(2, 0, tax ? u"*1"_s : u"1"_s);
    grid.setText(2, 1, u"+3"_s);
    grid.setText(2, 2, u"812"_s);
    if (grades) {
        grid.setText(1, 3, u"A"_s);
        grid.setText(2, 3, u"S"_s);
    }
    // Only the case row gets a tax cell. The current tax comes from the report context, as the
    // "98,765" of the tax test shows.
    if (tax)
        grid.setText(2, first - 1, u"-4,321"_s);
    // QStringList::value gives an empty string past the end, so a test may pass fewer values than
    // items, or none, and leave the other cells blank.
    for (int j = 0; j < items; ++j) {
        grid.setText(1, first + j, current.value(j));
        grid.setText(2, first + j, firstCase.value(j));
    }
    return grid;
}

// Every item value of both statements is a figure of its column's cell at the row's size, 11
// points: one too long for its cell prints as large as the cell lets it be (the print's one rule
// of figures in cells, checked on the printed pages), not smaller by its length alone.
TEST(BalancePlGridReportTest, ItemValuesAreFiguresOfTheirCellsAtTheRowsSize) {
    // t0001 varies items 0, 1 and 2.
    const QStringList current{u"1,234,567"_s, u"12,345,678"_s, u"123,456,789"_s};
    // The second change has no sign, to check that the report adds one: "1,234,567,890" must print
    // as "+1,234,567,890", while signed figures stay as they are.
    const QStringList changes{u"-123,456,789"_s, u"1,234,567,890"_s, u"+12,345,678,901"_s};
    struct Case {
        QString text;
        int column;
        bool current;
    };
    const Case cases[] = {
        {u"1,234,567"_s, 0, true},     {u"12,345,678"_s, 1, true},      {u"123,456,789"_s, 2, true},
        {u"-123,456,789"_s, 0, false}, {u"+1,234,567,890"_s, 1, false}, {u"+12,345,678,901"_s, 2, false},
    };
    OmakaseReportContext omakase;
    omakase.trade = 0;
    omakase.rankView = true;
    // The rank tables are not set: the grid already holds the grades as text.
    SimReportContext ctx;
    ctx.rows = 10;
    ctx.rankView = true;
    const auto bs = MakeBalancePlGridReport(omakase, u"t0001"_s, StatementGrid(3, current, changes, true));
    ASSERT_NE(bs, nullptr);
    const ReportPage bsPage = test::LayOut(*bs, ctx, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // Column 0 ends at 113 + 4 × 567 + 1701 = 4082, so its figures are anchored at 4025.3. The
        // cell limits checked below are the column's full edges, 2381 and 4082, without the 56.7
        // margin.
        const double right = 113 + 4 * 567 + (c.column + 1) * 1701.0 - 56.7;
        const ReportText* t = At(bsPage, c.text, right, c.current ? 1857.6981 : 2208.72);
        ASSERT_NE(t, nullptr);
        EXPECT_DOUBLE_EQ(t->points, 11);
        EXPECT_DOUBLE_EQ(t->cellLeft, right + 56.7 - 1701);
        EXPECT_DOUBLE_EQ(t->cellRight, right + 56.7);
    }
    // A 13-character amount too.
    const auto thirteen =
        MakeBalancePlGridReport(omakase, u"t0001"_s, StatementGrid(3, {u"1,234,567,890"_s}, {}, true));
    const ReportPage thirteenPage = test::LayOut(*thirteen, ctx, 1); // the text found points into it
    const ReportText* t = test::Find(thirteenPage, u"1,234,567,890"_s);
    ASSERT_NE(t, nullptr);
    EXPECT_DOUBLE_EQ(t->points, 11);
    EXPECT_TRUE(t->inCell());

    // s0002 varies items 2 and 3.
    const auto pl = MakeBalancePlGridReport(omakase, u"s0002"_s, StatementGrid(2, current, changes, true));
    ASSERT_NE(pl, nullptr);
    const ReportPage plPage = test::LayOut(*pl, ctx, 1);
    for (const ReportText& text : plPage.texts)
        if (text.y > 1999 && text.anchor == TextAnchor::Right) {
            EXPECT_DOUBLE_EQ(text.points, 11) << text.text.toStdString();
        }
    EXPECT_NE(test::Find(plPage, u"+1,234,567,890"_s), nullptr);
}

TEST(BalancePlGridReportTest, GridSourceReadsItsCellsTaxColumnAndMarks) {
    OmakaseReportContext omakase;
    // Slot 1 is the trade whose letter the P heading is expected to show as "(建)".
    omakase.trade = 1;
    omakase.rankView = false;
    // Fills the tax cell of the current row, and the flag after it chooses the note "(留保金課税あり)"
    // under the tax heading.
    omakase.zeigaku = 98765;
    omakase.retainedTax = true;
    SimReportContext ctx;
    ctx.rows = 10;
    ctx.rankView = false;
    // s1001 (the cost change of items 2, 3 and 4): a tax column of 1,644.3 before the items.
    const auto layout = MakeBalancePlGridReport(
        omakase, u"s1001"_s,
        StatementGrid(3, {u"10"_s, u"20"_s, u"30"_s}, {u"+1"_s, u"0"_s, u"-3"_s}, false, true));
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->kind(), SimKinds::Soneki);
    EXPECT_DOUBLE_EQ(layout->logicalPage(ctx).width(), 11907);
    const ReportPage page = test::LayOut(*layout, ctx, 1);
    // Without grades there are three fixed columns of 793.8, then the tax, then the items. The
    // table ends at 284 + 2381.4 + 1644.3 + 3 × 1701 = 9412.7, which leaves the page at 11,907.
    const double tax = 284 + 3 * 793.8;
    const double items = tax + 1644.3;
    // The current amount "10" prints as it is, but the change "0" becomes "±0": only changes carry
    // a sign. The mark in "*1" is part of the rank cell and is right-aligned with it.
    ExpectTexts(page, {
                          {u"税額"_s, TextAnchor::Center, tax, 992.25, 1644.3, 10},
                          {u"(留保金課税あり)"_s, TextAnchor::Center, tax, 1201.5245, 1644.3, 8},
                          {u"(建)"_s, TextAnchor::Center, 284 + 2 * 793.8, 1705.1237, 793.8, 10},
                          {u"640"_s, TextAnchor::Right, 1814.9, 1966.2, 0, 11},
                          {u"801"_s, TextAnchor::Right, 2608.7, 1966.2, 0, 11},
                          {u"98,765"_s, TextAnchor::Right, items - 56.7, 1966.2, 0, 11},
                          {u"10"_s, TextAnchor::Right, items + 1701 - 56.7, 1966.2, 0, 11},
                          {u"*1"_s, TextAnchor::Right, 284 + 793.8 - 56.7, 2265.42, 0, 11},
                          {u"+3"_s, TextAnchor::Right, 1814.9, 2265.42, 0, 11},
                          {u"812"_s, TextAnchor::Right, 2608.7, 2265.42, 0, 11},
                          {u"-4,321"_s, TextAnchor::Right, items - 56.7, 2265.42, 0, 11},
                          {u"+1"_s, TextAnchor::Right, items + 1701 - 56.7, 2265.42, 0, 11},
                          {u"±0"_s, TextAnchor::Right, items + 2 * 1701 - 56.7, 2265.42, 0, 11},
                          {u"-3"_s, TextAnchor::Right, items + 3 * 1701 - 56.7, 2265.42, 0, 11},
                      });
    // Codes of the other families have no such report.
    for (const QString& code : {u"k0001"_s, u"g0001"_s, u"d0001"_s, u"x0001"_s, QString()})
        EXPECT_EQ(MakeBalancePlGridReport(omakase, code, StatementGrid(1, {}, {}, false)), nullptr);
}

// The profit-and-loss headings: each item's lines, size and height as printed, the group names
// over their columns and the rules that close each group.
TEST_F(BalancePlReportTest, ProfitAndLossHeadingsGroupsAndRules) {
    std::vector<int> all(11);
    std::iota(all.begin(), all.end(), 0);
    const SonekiRun run(all, 3, 0, false, model(), trade());
    const auto layout = Layout(run.request(trade(), false));
    const SimReportContext ctx = context(4, true);
    const ReportPage page = test::LayOut(*layout, ctx, 1);
    const double w = 1417.5; // eleven items
    const double items = 284 + 4 * 793.8;
    // Left edge of an item's column. x(item + 1) is therefore its right edge, and x(11) the right
    // edge of the table.
    const auto x = [&](int item) { return items + item * w; };
    // Groups of two items have their name at 1077.3 and the item headings below it. Items 4, 9 and
    // 10 stand alone in their groups, so their own headings take the place of the group name.
    ExpectTexts(page, {
                          {u"損益計算書シミュレーション結果"_s, TextAnchor::Center, 284, 170.1,
                           4 * 793.8 + 11 * w, 14},
                          {u"評点＝0.1Ｘ2＋0.2Ｙ"_s, TextAnchor::Left, 284, 850.5, 0, 12},
                          {u"[金額単位:千円]　　1ページ"_s, TextAnchor::Right, items + 11 * w, 850.5, 0, 12},
                          {u"総合"_s, TextAnchor::Center, 284, 1495.8491, 793.8, 10},
                          {u"順位"_s, TextAnchor::Center, 284, 1705.1237, 793.8, 10},
                          {u"評点"_s, TextAnchor::Center, 284 + 793.8, 1609.2491, 793.8, 10},
                          {u"P点"_s, TextAnchor::Center, 284 + 2 * 793.8, 1495.8491, 793.8, 10},
                          {u"格付"_s, TextAnchor::Center, 284 + 3 * 793.8, 1609.2491, 793.8, 10},
                          {u"現在値"_s, TextAnchor::Center, 284, 1966.2, 793.8, 10},
                          {u"完成工事高"_s, TextAnchor::Center, x(0), 1628.8363, w, 8},
                          {u"兼業事業売上高"_s, TextAnchor::Center, x(1), 1628.8363, w, 8},
                          {u"材料費・外注費"_s, TextAnchor::Center, x(2), 1495.8491, w, 8},
                          {u"・労務外注費"_s, TextAnchor::Center, x(2), 1705.1237, w, 8},
                          {u"労務費・経費"_s, TextAnchor::Center, x(3), 1628.8363, w, 10},
                          {u"販売費及び"_s, TextAnchor::Center, x(4), 992.25, w, 10},
                          {u"一般管理費"_s, TextAnchor::Center, x(4), 1201.5245, w, 10},
                          {u"受取利息配当金"_s, TextAnchor::Center, x(5), 1628.8363, w, 8},
                          {u"営業外収益"_s, TextAnchor::Center, x(6), 1495.8491, w, 10},
                          {u"（その他）"_s, TextAnchor::Center, x(6), 1705.1237, w, 10},
                          {u"支払利息"_s, TextAnchor::Center, x(7), 1628.8363, w, 10},
                          {u"営業外費用"_s, TextAnchor::Center, x(8), 1495.8491, w, 10},
                          {u"（その他）"_s, TextAnchor::Center, x(8), 1705.1237, w, 10},
                          {u"特別利益"_s, TextAnchor::Center, x(9), 1077.3, w, 10},
                          {u"特別損失"_s, TextAnchor::Center, x(10), 1077.3, w, 10},
                          {u"売上高"_s, TextAnchor::Center, x(0), 1077.3, 2 * w, 10},
                          {u"売上原価"_s, TextAnchor::Center, x(2), 1077.3, 2 * w, 10},
                          {u"営業外収益"_s, TextAnchor::Center, x(5), 1077.3, 2 * w, 10},
                          {u"営業外費用"_s, TextAnchor::Center, x(7), 1077.3, 2 * w, 10},
                          // Current amounts and the changes of case 1, all at 11 points.
                          {u"2,000"_s, TextAnchor::Right, x(1) - 56.7, 1966.2, 0, 11},
                          {u"22,000"_s, TextAnchor::Right, x(11) - 56.7, 1966.2, 0, 11},
                          {u"+1"_s, TextAnchor::Right, x(1) - 56.7, 2265.42, 0, 11},
                          {u"+11"_s, TextAnchor::Right, x(11) - 56.7, 2265.42, 0, 11},
                          {u"1"_s, TextAnchor::Right, 284 + 793.8 - 56.7, 2265.42, 0, 11},
                          {u"+10"_s, TextAnchor::Right, 1814.9, 2265.42, 0, 11},
                          {SimReportFootnote(1), TextAnchor::Left, 283.5, 907.2 + 9 * Step + 100, 0, 10},
                      });
    // No tax column in the transfer variant, and no marks.
    EXPECT_EQ(test::Find(page, u"税額"_s), nullptr);
    // The records flag no case as changed, which in the cost-change variant would put "*" before
    // each rank; here the variant has to suppress it.
    for (const ReportText& t : page.texts)
        EXPECT_FALSE(t.text.startsWith(u'*')) << t.text.toStdString();

    // R + 5 = 9 rows from the top of the frame to its bottom.
    const int height = Whole(9 * Step);
    // Thin column rules start two rows below the top, at 907.2 + 2 × Step = 1439.14, and run the
    // other seven rows down to the bottom.
    const int shortLength = Whole(7 * Step);
    const int t = Whole(4 * 793.8 + 11 * w);
    // The horizontal rules: the thick one under the headings, the one under the group names, the
    // double line at 2209 and 2237 and, counted from 2237, one for each of the R = 4 case rows.
    std::vector<test::WholeLine> lines{{284, 1960, t, 0, 2}, {284, 1439, t, 0, 1}, {284, 2209, t, 0, 1},
                                       {284, 2237, t, 0, 1}, {284, 2503, t, 0, 1}, {284, 2769, t, 0, 1},
                                       {284, 3035, t, 0, 1}};
    for (const double fixed : {284 + 793.8, 284 + 2 * 793.8, 284 + 3 * 793.8})
        lines.push_back({Whole(fixed), 1439, 0, shortLength, 1});
    lines.push_back({Whole(items), 907, 0, height, 2});
    for (int item = 0; item < 11; ++item) {
        // Items 0, 2, 5 and 7 are the first of a pair and get the thin rule on their right; the
        // others end their group with a thick one of full height.
        const bool closes = item != 0 && item != 2 && item != 5 && item != 7;
        lines.push_back(closes ? test::WholeLine{Whole(x(item + 1)), 907, 0, height, 2}
                               : test::WholeLine{Whole(x(item + 1)), 1439, 0, shortLength, 1});
    }
    for (const test::WholeLine& l : lines)
        EXPECT_TRUE(HasLine(page, l)) << l.x << " " << l.y << " " << l.dx << " " << l.dy << " " << l.pen;
    // With each expected rule found, the same count shows that no others are drawn.
    EXPECT_EQ(page.lines.size(), lines.size());
    ASSERT_EQ(page.boxes.size(), 1U);
    EXPECT_EQ(Whole(page.boxes[0].y), 907);
    EXPECT_EQ(Whole(page.boxes[0].height), height);
}

// The cost-change variant: the tax column (with the retained-earnings tax named under it), "*"
// before the rank of a case whose profit and tax stay, and with the filter only those cases,
// paged by R.
TEST_F(BalancePlReportTest, ProfitAndLossTaxColumnMarksAndFilter) {
    struct Case {
        bool retainedTax;
        bool filterOn;
        QString note;
        // Ranks as printed, marks included, so that one string checks the number and the mark
        // together.
        std::vector<QString> page1Ranks; // R = 3
        std::vector<QString> page2Ranks;
        std::int32_t pages;
    };
    // Seven cases at three a page make three pages. The filter keeps ranks 1, 3, 5 and 7, which
    // make two; they keep their original numbers, so the fourth row prints "*7", not "*4".
    const Case cases[] = {
        {true, false, u"(留保金課税あり)"_s, {u"*1"_s, u"2"_s, u"*3"_s}, {u"4"_s, u"*5"_s, u"6"_s}, 3},
        {false, false, u"(留保金課税なし)"_s, {u"*1"_s, u"2"_s, u"*3"_s}, {u"4"_s, u"*5"_s, u"6"_s}, 3},
        {false, true, u"(留保金課税なし)"_s, {u"*1"_s, u"*3"_s, u"*5"_s}, {u"*7"_s}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.retainedTax << c.filterOn);
        const SonekiRun run({2, 3}, 7, 1, c.filterOn, model(), trade());
        const auto layout = Layout(run.request(trade(), c.retainedTax));
        const SimReportContext ctx = context(3, false);
        EXPECT_EQ(layout->pageCount(ctx), c.pages);
        // The tax column follows three fixed columns of 793.8, as grades are off, and is 1417.5
        // wide with two items.
        const double tax = 284 + 3 * 793.8;
        const double items = tax + 1417.5;
        const ReportPage page = test::LayOut(*layout, ctx, 1);
        ExpectTexts(page, {
                              {u"税額"_s, TextAnchor::Center, tax, 992.25, 1417.5, 10},
                              {c.note, TextAnchor::Center, tax, 1201.5245, 1417.5, 8},
                              {u"54,321"_s, TextAnchor::Right, items - 56.7, 1966.2, 0, 11},
                              {u"6,000"_s, TextAnchor::Right, items + 1701 - 56.7, 1966.2, 0, 11},
                              {u"8,000"_s, TextAnchor::Right, items + 2 * 1701 - 56.7, 1966.2, 0, 11},
                          });
        // Two items and the tax column: wider than two item columns.
        EXPECT_NE(test::Find(page, u"[金額単位:千円]　　1ページ"_s), nullptr);
        // Thick full-height rules stand on both sides of the tax column, setting it apart from the
        // fixed columns and the items. The height is (3 + 5) rows.
        EXPECT_TRUE(HasLine(page, {Whole(tax), 907, 0, Whole(8 * Step), 2}));
        EXPECT_TRUE(HasLine(page, {Whole(items), 907, 0, Whole(8 * Step), 2}));
        // Both pages go through the same checks; the second shows that paging counts the listed
        // rows and not the records.
        for (const auto& [n, ranks] : {std::pair{1, c.page1Ranks}, std::pair{2, c.page2Ranks}}) {
            const ReportPage p = test::LayOut(*layout, ctx, n);
            for (std::size_t k = 0; k < ranks.size(); ++k) {
                const double y = 2265.42 + static_cast<double>(k) * Step;
                SCOPED_TRACE(ranks[k].toStdString());
                EXPECT_NE(At(p, ranks[k], 284 + 793.8 - 56.7, y), nullptr);
                // Case n (from 1) changes the taxes by -7n and item 2 by 3n.
                const int number = GridNumber(ranks[k]).value_or(0);
                EXPECT_NE(At(p, ReportChangeText(-7 * number), items - 56.7, y), nullptr);
                EXPECT_NE(At(p, ReportChangeText(3 * number), items + 1701 - 56.7, y), nullptr);
            }
            for (const ReportText& t : p.texts)
                if (t.text != SimReportFootnote(1)) {
                    // Nothing but the footnote may stand below the last listed row. This matters
                    // most on the filtered second page, which has a single row and two empty ones.
                    EXPECT_LT(t.y, 2265.42 + static_cast<double>(ranks.size()) * Step - 1)
                        << t.text.toStdString();
                }
        }
    }
}

// The same page from the result window's list and from the full-automatic result grid of the same
// cases: every text, line and box.
TEST_F(BalancePlReportTest, GridSourceGivesTheSamePageAsTheCaseList) {
    AppSettings settings;
    LoadSettings(settings);
    // A copy with the grade view switched on, so that the run builds its grid with the grade
    // column the layouts below are asked for.
    AppOptionsData options = settings.AppOptions;
    options.RankView = true;
    for (const QString& code : {u"t0006"_s, u"t0011"_s, u"t0016"_s, u"s0002"_s, u"s0009"_s}) {
        SCOPED_TRACE(code.toStdString());
        // A new state for each code, so that no cases of the previous run can remain in the list
        // or the grid.
        auto state = std::make_unique<SimulationState>();
        const SubSimRunResult result = RunSubSimulation(model(), *state, code, options);
        ASSERT_TRUE(result.ran);
        // Copied because the P column is written into it next. The run itself does not depend on a
        // trade, so P and the grades are worked out for the window's trade and added afterwards.
        OmakaseResultGrid grid = *result.grid;
        WriteSubSimPColumn(grid, ComputeSubSimPColumn(model(), *state, code, trade(), 1), &model().ranks);

        const bool taisyaku = code.startsWith(u't');
        const SimFamily family = taisyaku ? BalanceSheetFamily() : ProfitLossFamily();
        // Variant and shown items come from the code, as they do for the grid's report, so both
        // sources have the same columns over the same records.
        SimCaseList list(family, *state, SubSimVariant(code), model());
        list.setShownItems(SubSimRowMask(code));
        list.fill(false);
        list.fillP(trade(), 1);
        SimReportRequest request;
        request.kind = taisyaku ? SimKinds::Taisyaku : SimKinds::Soneki;
        request.state = state.get();
        request.cases = &list;
        request.tradeSlot = trade();
        // The same amount goes to the other source as `zeigaku` below. If the two differed, the
        // current row of a code with a tax column would differ too.
        request.tax = Decimal(1234);

        OmakaseReportContext omakase;
        omakase.trade = trade();
        omakase.rankView = true;
        omakase.zeigaku = 1234;
        const auto fromList = MakeBalancePlReport(request);
        const auto fromGrid = MakeBalancePlGridReport(omakase, code, grid);
        ASSERT_NE(fromList, nullptr);
        ASSERT_NE(fromGrid, nullptr);
        const SimReportContext ctx = context(20, true);
        const std::int32_t pages = fromList->pageCount(ctx);
        ASSERT_EQ(pages, fromGrid->pageCount(ctx));
        EXPECT_EQ(fromList->logicalPage(ctx), fromGrid->logicalPage(ctx));
        // The first two pages, the last and one past the end. Where a run has a single page, page
        // 2 is already past the end and compares the empty form.
        for (const std::int32_t n : {1, 2, pages, pages + 1}) {
            const ReportPage a = test::LayOut(*fromList, ctx, n);
            const ReportPage b = test::LayOut(*fromGrid, ctx, n);
            // Fatal, because the loop uses one index for both lists. Texts are compared in order,
            // so the two sources must also produce them in the same sequence.
            ASSERT_EQ(a.texts.size(), b.texts.size()) << n;
            for (std::size_t i = 0; i < a.texts.size(); ++i) {
                EXPECT_EQ(a.texts[i].text, b.texts[i].text) << n << " " << i;
                EXPECT_DOUBLE_EQ(a.texts[i].x, b.texts[i].x);
                EXPECT_DOUBLE_EQ(a.texts[i].y, b.texts[i].y);
                EXPECT_DOUBLE_EQ(a.texts[i].points, b.texts[i].points);
            }
            ASSERT_EQ(a.lines.size(), b.lines.size());
            for (std::size_t i = 0; i < a.lines.size(); ++i) {
                EXPECT_DOUBLE_EQ(a.lines[i].x, b.lines[i].x);
                EXPECT_DOUBLE_EQ(a.lines[i].y, b.lines[i].y);
                EXPECT_DOUBLE_EQ(a.lines[i].dx, b.lines[i].dx);
                EXPECT_DOUBLE_EQ(a.lines[i].dy, b.lines[i].dy);
                EXPECT_EQ(a.lines[i].pen, b.lines[i].pen);
            }
            EXPECT_EQ(a.boxes.size(), b.boxes.size());
        }
        // The page shows the cases the run kept, and P and the grade of the window's trade.
        const ReportPage first = test::LayOut(*fromList, ctx, 1);
        EXPECT_NE(test::Find(first, list.currentPText()), nullptr);
        EXPECT_NE(test::Find(first, tradeLetter()), nullptr);
    }
}

TEST_F(BalancePlReportTest, OnlyBalanceSheetAndProfitAndLossRequestsWithTheirListGetALayout) {
    const TaisyakuRun run({0}, 2, model(), trade());
    SimReportRequest request = run.request(trade());
    // MakeSimReportLayout gets its layout through this function pointer, while the refusals below
    // call the report's own function directly.
    request.make = MakeBalancePlReport; // the balance sheet family's report
    EXPECT_NE(MakeSimReportLayout(request), nullptr);
    EXPECT_EQ(MakeSimReportLayout(request)->kind(), SimKinds::Taisyaku);
    // The kind must agree with the list: asking for the profit-and-loss report over a
    // balance-sheet list gives null, not a page with the wrong headings.
    SimReportRequest other = request;
    other.kind = SimKinds::Soneki; // the list is the balance sheet's
    EXPECT_EQ(MakeBalancePlReport(other), nullptr);
    other.kind = SimKinds::Rieki;
    EXPECT_EQ(MakeBalancePlReport(other), nullptr);
    SimReportRequest noList = request;
    noList.cases = nullptr;
    EXPECT_EQ(MakeBalancePlReport(noList), nullptr);
    SimReportRequest noState = request;
    noState.state = nullptr;
    EXPECT_EQ(MakeBalancePlReport(noState), nullptr);

    // Without a trade the P column is empty and names no trade; the rest of the page stands.
    const TaisyakuRun noTrade({0}, 2, model(), -1);
    // The temporary layout lives until the end of this statement, and the page is returned by
    // value, so it can be read afterwards.
    const ReportPage page = test::LayOut(*Layout(noTrade.request(-1)), context(5, true), 1);
    for (const ReportText& t : page.texts) {
        EXPECT_FALSE(t.text.startsWith(u'(')) << t.text.toStdString();
        // 1757.3 is where P figures end, 56.7 inside 1814. An empty text may stand there, but no
        // figure.
        EXPECT_FALSE(std::abs(t.x - 1757.3) < 0.01 && !t.text.isEmpty()) << t.text.toStdString();
    }
    EXPECT_NE(At(page, u"700"_s, 1190.3, 1857.6981), nullptr);
    // The score and item columns keep their places beside the empty P column: the first item ends
    // at 2381 + 1701 - 56.7 = 4025.3, as with a trade.
    EXPECT_NE(At(page, u"+10"_s, 113 + 4 * 567 + 1701 - 56.7, 2208.72), nullptr);
}

} // namespace
} // namespace nv
