// The appropriation, depreciation and debt-forgiveness reports: texts, positions (report twips),
// fonts and rules of a page, from small runs written straight into the case records and listed by
// the result window's case list (with its P column) on the financial families' company.

#include "model/rank_tables.h"
#include "reports/pages/report_page_lookup.h"
#include "reports/pages/sim_report_frame.h"
#include "reports/pages/sim_report_request.h"
#include "reports/pages/statement_reports.h"
#include "simulation/financial/family_fixture.h"
#include "simulation/models/case_list.h"
#include "simulation/models/families/families.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace nv {
namespace {

using test::At;
using test::HasLine;
using test::Text;
using test::Whole;

// Checks the three statement reports against one table of expected measures, Plans, and then tests
// what sets each kind apart. StatementRun writes cases and current values into the simulation
// state; its layout() lists them as the result window does and passes list and request to the
// report maker, and page() lays out one page of the result. Changes to the state, the request, the
// context or the shown items therefore have to come before that call. Expected positions are built
// from column widths and from a row step, 278.15 twips for the appropriation and 320.94 for the
// others.
constexpr double NarrowStep = 14742.0 / 53;
constexpr double WideStep = 17010.0 / 53;
// The values of a row stand in the middle of its rules: the current row's between the heading
// rule and the rule under it, a case row's between the rule above it and the next.
constexpr double RiekiFirstCase = 850.5 + 2.8 * NarrowStep;
// Heading and current row take three steps here, 850.5 + 962.83 = 1813.33, against 2.8 steps and
// 1629.32 on the appropriation page.
constexpr double WideFirstCase = 850.5 + 3 * WideStep;

// Pairs a kind's case family with the maker of its report, which StatementRun copies into the
// request. A kind other than the first two falls through to debt forgiveness.
SimFamily FamilyOf(std::int32_t kind) {
    SimFamily family;
    switch (kind) {
    case SimKinds::Rieki:
        family = AppropriationFamily();
        family.report.make = MakeRiekiReport;
        break;
    case SimKinds::Syokyaku:
        family = DepreciationFamily();
        family.report.make = MakeSyokyakuReport;
        break;
    default:
        family = DebtForgivenessFamily();
        family.report.make = MakeSaimuReport;
        break;
    }
    return family;
}

Tagged Amount(std::int64_t value) {
    return Tagged(Decimal(value));
}

// A run of `cases` cases of a kind, ranked by score from 654 down (the unchanged data scores
// 654), listed by the result window's list with P for trade slot 0.
struct StatementRun : test::FamilyRun {
    SimFamily family;
    // Owns the list that request.cases points to. It is kept after the layout so that tests can
    // compare printed P values with the list's own texts; another layout() call replaces it.
    std::unique_ptr<SimCaseList> list;
    SimReportRequest request;

    StatementRun(std::int32_t kind, int cases) : family(FamilyOf(kind)) {
        request.kind = kind;
        request.make = family.report.make;
        request.state = state.get();
        // The fraction tells cutting from rounding: the page has to print 7,000, where rounding
        // would give 7,001.
        request.tax = Decimal::fromDouble(7000.9);
        SimulationState& s = *state;
        const auto room = static_cast<std::size_t>(cases);
        // The records of all three kinds get the same room, but the switch below fills those of
        // the run's own kind and leaves the others at their defaults.
        s.RiekiSimCases.resize(room);
        s.SyokyakuSimCases.resize(room);
        s.SaimuSimCases.resize(room);
        for (int c = 0; c < cases; ++c) {
            const auto i = static_cast<std::size_t>(c);
            // Case 1 scores the same as the current data and prints ±0; each later case is one
            // point lower, so case 5 prints -4 and case 6 prints -5.
            const double score = 654 - c;
            const std::int64_t step = 1000 * (c + 1);
            switch (kind) {
            case SimKinds::Rieki:
                // The two changes cancel out: case 2 adds 2,000 to item 6 and takes 2,000 from
                // item 8.
                s.RiekiSimCases[i].Delta[6] = Amount(step); // more dividends, less carried forward
                s.RiekiSimCases[i].Delta[8] = Amount(-step);
                s.RiekiSimCases[i].TaxDelta = Amount(0);
                s.RiekiSimCases[i].Score = score;
                break;
            case SimKinds::Syokyaku:
                s.SyokyakuSimCases[i].Delta[0] = Amount(-step); // less depreciation in the costs
                s.SyokyakuSimCases[i].Delta[4] = Amount(-step);
                s.SyokyakuSimCases[i].TaxDelta = Amount(300 * (c + 1));
                s.SyokyakuSimCases[i].Score = score;
                break;
            default:
                // Case 1 forgives 5,000 and case 2 10,000. No gain is stored here; the report
                // shows it from the debts with the sign turned.
                s.SaimuSimCases[i].Delta[0] = Amount(-5000 * (c + 1)); // 短期借入金 alone
                s.SaimuSimCases[i].TaxDelta = Amount(1500);
                s.SaimuSimCases[i].Score = score;
                break;
            }
        }
        switch (kind) {
        case SimKinds::Rieki:
            s.RiekiSimSet.Count = cases;
            s.RiekiSimSet.CurScore = 654;
            s.RiekiSimSet.Current[6] = Amount(2000);
            s.RiekiSimSet.Current[8] = Amount(30000);
            break;
        case SimKinds::Syokyaku:
            s.SyokyakuSimSet.Count = cases;
            s.SyokyakuSimSet.CurScore = 654;
            s.SyokyakuSimSet.ItemTotal = {Amount(100000), Amount(60000), Amount(1500), Amount(800),
                                          Amount(5000)};
            break;
        default:
            s.SaimuSimSet.Count = cases;
            s.SaimuSimSet.CurScore = 654;
            s.SaimuSimSet.Current = {Amount(20000), Amount(30000), Amount(40000), Amount(12000),
                                     Amount(10000)};
            break;
        }
        // The appropriation lists the dividends and the carried-forward profit.
        shown.assign(static_cast<std::size_t>(family.columns.items), false);
        // The flags are indexed by item, so the order of these two lines has no effect on the
        // columns. The other kinds keep every flag false, and their pages must still show their
        // amounts.
        if (kind == SimKinds::Rieki) {
            shown[8] = true;
            shown[6] = true;
        }
        // With a single row in the table, Ａ is the grade expected for the current row and for each
        // case.
        ranks.RankTable[0] = {RankRow{QStringLiteral("Ａ"), 0, 0}};
        context.rows = 5;
        context.rankTables = &ranks;
    }

    // The list as the result window fills it, and the layout of the window's request.
    std::unique_ptr<SimReportLayout> layout() {
        // A new list is made on every call, from the state as it stands now. The items are set
        // before the rows are filled, and the P values of trade slot 0 follow once the rows exist.
        list = std::make_unique<SimCaseList>(family, *state, 0, *model);
        list->setShownItems(shown);
        list->fill(false);
        list->fillP(0, 1);
        // The request gets its list here and nowhere else, so a test that skips layout() hands the
        // maker a request without one.
        request.cases = list.get();
        request.tradeSlot = 0;
        return MakeSimReportLayout(request);
    }

    ReportPage page(std::int32_t n) {
        const auto report = layout();
        // A fatal assertion cannot be used in a function that returns a value, so a missing layout
        // is recorded as a failure and an empty page is returned.
        EXPECT_NE(report, nullptr);
        return report ? test::LayOut(*report, context, n) : ReportPage{};
    }

    std::vector<bool> shown;
    // The context keeps a pointer to this member, and the request points into the state and the
    // list. A run has to stay where it was built, because a moved one would still point into the
    // old object.
    RankTables ranks;
    SimReportContext context;
};

QString TextAt(const ReportPage& page, double x, double y) {
    const ReportText* t = At(page, x, y);
    return t != nullptr ? t->text : QStringLiteral("<none>");
}

// What the three pages print where, without the grade column, at 5 rows a page.
struct Plan {
    std::int32_t kind;
    const char16_t* title;
    double left;
    double tableWidth;
    // Right-hand ends of the values, 56.7 inside their columns. The appropriation's ranks end at
    // 1134 + 793.8 - 56.7 = 1871.1, the others' at 567 + 680.4 - 56.7 = 1190.7.
    double rankRight, scoreRight, pRight, taxRight; // where their values end
    const char16_t* pHeading;
    // The y of a heading's first line, of its second line, and of a heading that has one line
    // only.
    double upper, lower, oneLine;
    double headingPoints, taxNotePoints, currentLabelPoints, valuePoints;
    double currentY, firstCaseY, step;
    // Rule positions in whole twips as HasLine compares them; boxHeight is a height, not a
    // position. The current and first-case rules form the double rule, 27 twips apart on the
    // appropriation page (1602 and 1629).
    int boxHeight, headerRule, currentRule, firstCaseRule, lastCaseRule;
};

// Tests also pick entries by index, so the order has to stay appropriation, depreciation, debt
// forgiveness. A table width is three fixed columns, the tax column and the amount columns: 3 x
// 793.8 + 1587.6 + 2 x 1701 = 7371 for the first. Its P heading has a full-width letter, the other
// two a plain one, and lookups tell them apart.
const Plan Plans[] = {
    {SimKinds::Rieki,
     u"利益処分シミュレーション結果",
     1134,
     3 * 793.8 + 1587.6 + 2 * 1701,
     1871.1,
     2664.9,
     3458.7,
     5046.3,
     u"Ｐ点",
     878.85,
     1073.0208,
     992.25,
     10,
     8,
     9,
     11,
     1296,
     RiekiFirstCase,
     NarrowStep,
     2170,
     1296,
     1602,
     1629,
     2742},
    {SimKinds::Syokyaku,
     u"減価償却実施額シミュレーション結果",
     567,
     3 * 680.4 + 1701 + 5 * 1701,
     1190.7,
     1871.1,
     2551.5,
     4252.5,
     u"P点",
     963.9,
     1171.4434,
     1048.95,
     10,
     10,
     10,
     12,
     1428,
     WideFirstCase,
     WideStep,
     2568,
     1428,
     1781,
     1813,
     3097},
    {SimKinds::Saimu,
     u"債務免除シミュレーション結果",
     567,
     3 * 680.4 + 1417.5 + 6 * 1417.5,
     1190.7,
     1871.1,
     2551.5,
     3969,
     u"P点",
     907.2,
     1134,
     1020.6,
     10,
     8,
     10,
     12,
     1379,
     WideFirstCase,
     WideStep,
     2568,
     1379,
     1785,
     1813,
     3097},
};

TEST(StatementReportTest, EachKindsPageFollowsTheCommonPlanAtItsOwnMeasures) {
    for (const Plan& plan : Plans) {
        SCOPED_TRACE(plan.kind);
        // Seven cases at five rows a page give a full first page and two cases on the second.
        StatementRun run(plan.kind, 7);
        const auto report = run.layout();
        ASSERT_NE(report, nullptr);
        EXPECT_EQ(report->kind(), plan.kind);
        EXPECT_EQ(report->pageCount(run.context), 2);
        EXPECT_EQ(report->logicalPage(run.context), SimPageSize(plan.kind, 5));
        const ReportPage page = test::LayOut(*report, run.context, 1);
        const double x0 = plan.left;
        const double t = plan.tableWidth;

        // Title block.
        const ReportText& title = Text(page, QString::fromUtf16(plan.title));
        EXPECT_TRUE(title.bold);
        EXPECT_EQ(title.points, 14);
        EXPECT_DOUBLE_EQ(title.y, 170.1);
        EXPECT_DOUBLE_EQ(title.x, x0);
        EXPECT_NEAR(title.width, t, 1e-9);
        const ReportText& subtitle = Text(page, QStringLiteral("評点＝0.1Ｘ2＋0.2Ｙ"));
        EXPECT_TRUE(subtitle.bottomOnY);
        EXPECT_DOUBLE_EQ(subtitle.y, 793.8);
        EXPECT_EQ(subtitle.points, 12);
        // Unit and page number are one text with four blanks between them, and the lookup needs
        // exactly that spacing.
        const ReportText& unit = Text(page, QStringLiteral("[金額単位:千円]    1ページ"));
        EXPECT_EQ(unit.anchor, TextAnchor::Right);
        EXPECT_NEAR(unit.x, x0 + t, 1e-9);
        EXPECT_TRUE(unit.bottomOnY);

        // Headings of the fixed columns: two lines, or one between them.
        const auto heading = [&](const QString& text, double left, double y, double points) {
            // A missing heading is reported by Text, which then returns an empty text, so the
            // checks below fail as well but do not crash.
            const ReportText& h = Text(page, text);
            EXPECT_EQ(h.anchor, TextAnchor::Center) << text.toStdString();
            EXPECT_NEAR(h.x, left, 1e-9) << text.toStdString();
            EXPECT_DOUBLE_EQ(h.y, y) << text.toStdString();
            EXPECT_EQ(h.points, points) << text.toStdString();
        };
        // The width of a fixed column, recovered from the end of the rank values: 1871.1 + 56.7 -
        // 1134 = 793.8 for the appropriation, 680.4 for the others.
        const double fw = (plan.rankRight + 56.7) - x0;
        heading(QStringLiteral("総合"), x0, plan.upper, plan.headingPoints);
        heading(QStringLiteral("順位"), x0, plan.lower, plan.headingPoints);
        heading(QStringLiteral("評点"), x0 + fw, plan.oneLine, plan.headingPoints);
        heading(QString::fromUtf16(plan.pHeading), x0 + 2 * fw, plan.upper, plan.headingPoints);
        heading(QStringLiteral("(土)"), x0 + 2 * fw, plan.lower, plan.headingPoints);
        heading(QStringLiteral("現在値"), x0, plan.currentY, plan.currentLabelPoints);
        heading(QStringLiteral("税額"), x0 + 3 * fw, plan.upper, plan.headingPoints);
        heading(QStringLiteral("(留保金課税なし)"), x0 + 3 * fw, plan.lower, plan.taxNotePoints);
        EXPECT_EQ(test::Find(page, QStringLiteral("格付")), nullptr);

        // The current row: score, P of the list, the window's tax cut to a whole number.
        ASSERT_TRUE(run.list->currentP());
        EXPECT_EQ(TextAt(page, plan.scoreRight, plan.currentY), QStringLiteral("654"));
        // The expected P is the list's own text. This checks that the right value stands in the
        // right place, not how P is calculated.
        EXPECT_EQ(TextAt(page, plan.pRight, plan.currentY), run.list->currentPText());
        EXPECT_EQ(TextAt(page, plan.taxRight, plan.currentY), QStringLiteral("7,000"));
        EXPECT_EQ(test::PointsAt(page, plan.scoreRight, plan.currentY), plan.valuePoints);

        // Case rows 1 and 5 of page 1, and row 1 of page 2 (case 6).
        for (int k : {1, 5}) {
            const double y = plan.firstCaseY + (k - 1) * plan.step;
            EXPECT_EQ(TextAt(page, plan.rankRight, y), QString::number(k)) << k;
            EXPECT_EQ(TextAt(page, plan.scoreRight, y),
                      k == 1 ? QStringLiteral("±0") : QString::number(1 - k))
                << k;
            // Ranks count from 1 and list rows from 0.
            EXPECT_EQ(TextAt(page, plan.pRight, y), run.list->pText(k - 1)) << k;
            EXPECT_EQ(test::PointsAt(page, plan.pRight, y), plan.valuePoints);
            ASSERT_NE(At(page, plan.pRight, y), nullptr);
            EXPECT_DOUBLE_EQ(At(page, plan.pRight, y)->middleHeight, plan.step);
        }
        // Case 6 takes the place case 1 has on page 1, with score 649 against 654.
        const ReportPage second = test::LayOut(*report, run.context, 2);
        EXPECT_EQ(TextAt(second, plan.rankRight, plan.firstCaseY), QStringLiteral("6"));
        EXPECT_EQ(TextAt(second, plan.scoreRight, plan.firstCaseY), QStringLiteral("-5"));
        EXPECT_NE(test::Find(second, QStringLiteral("[金額単位:千円]    2ページ")), nullptr);

        // Frame: the box, the thick rule under the headings, the double rule under the current
        // row, a rule above each case row.
        ASSERT_EQ(page.boxes.size(), 1U);
        EXPECT_EQ(Whole(page.boxes[0].x), Whole(x0));
        // The frame starts at 850.5, and nearbyint rounds a half to the even number in the default
        // mode, so 850 is expected and not 851.
        EXPECT_EQ(Whole(page.boxes[0].y), 850);
        EXPECT_EQ(Whole(page.boxes[0].width), Whole(t));
        EXPECT_EQ(Whole(page.boxes[0].height), plan.boxHeight);
        EXPECT_EQ(page.boxes[0].pen, 2);
        EXPECT_TRUE(HasLine(page, {Whole(x0), plan.headerRule, Whole(t), 0, 2}));
        EXPECT_TRUE(HasLine(page, {Whole(x0), plan.currentRule, Whole(t), 0, 1}));
        EXPECT_TRUE(HasLine(page, {Whole(x0), plan.firstCaseRule, Whole(t), 0, 1}));
        EXPECT_TRUE(HasLine(page, {Whole(x0), plan.lastCaseRule, Whole(t), 0, 1}));
        // Thin rules end the rank and score columns; every boundary from the P column on is thick.
        EXPECT_TRUE(HasLine(page, {Whole(x0 + fw), 850, 0, plan.boxHeight, 1}));
        EXPECT_TRUE(HasLine(page, {Whole(x0 + 2 * fw), 850, 0, plan.boxHeight, 1}));
        EXPECT_TRUE(HasLine(page, {Whole(x0 + 3 * fw), 850, 0, plan.boxHeight, 2}));
        EXPECT_TRUE(HasLine(page, {Whole(plan.taxRight + 56.7), 850, 0, plan.boxHeight, 2}));

        const ReportText& foot = Text(page, SimReportFootnote(1));
        EXPECT_DOUBLE_EQ(foot.x, x0);
        // The footnote stands 100 twips under the frame. Above the five case rows lie 2.8 steps on
        // the appropriation page and 3 on the others, hence 7.8 and 8.
        EXPECT_NEAR(foot.y, 850.5 + (plan.kind == SimKinds::Rieki ? 7.8 : 8) * plan.step + 100, 1e-9);
        EXPECT_EQ(foot.points, 10);
    }
}

TEST(StatementReportTest, TheGradeColumnMovesTheAppropriationLeftAndWidensTheOthersRight) {
    struct Case {
        std::int32_t kind;
        double left;  // with the grade column
        double right; // the table's right edge with it
        double fixed; // a fixed column's width
    };
    // The appropriation moves 284 twips left, from 1134 to 850, and gains a column of 793.8, so
    // its right edge moves by 793.8 - 284 = 509.8. The other two keep their left edge and grow by
    // the full 680.4.
    const Case cases[] = {
        {SimKinds::Rieki, 850, 1134 + Plans[0].tableWidth + 509.8, 793.8},
        {SimKinds::Syokyaku, 567, 567 + Plans[1].tableWidth + 680.4, 680.4},
        {SimKinds::Saimu, 567, 567 + Plans[2].tableWidth + 680.4, 680.4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        StatementRun run(c.kind, 3);
        run.context.rankView = true;
        const ReportPage page = run.page(1);
        ASSERT_EQ(page.boxes.size(), 1U);
        EXPECT_NEAR(page.boxes[0].x, c.left, 1e-9);
        EXPECT_NEAR(page.boxes[0].x + page.boxes[0].width, c.right, 1e-9);
        // The grade is the fourth column, after rank, score and P: it starts at 3231.4 for the
        // appropriation and at 2608.2 for the others.
        const double gradeX = c.left + 3 * c.fixed;
        const ReportText& heading = Text(page, QStringLiteral("格付"));
        EXPECT_NEAR(heading.x, gradeX, 1e-9);
        EXPECT_NEAR(heading.width, c.fixed, 1e-9);
        // The grade of the current row and of each case, centred in the grade column; P ends
        // before it behind a thin rule, the tax column starts after it behind a thick one.
        const Plan& plan = Plans[c.kind == SimKinds::Rieki ? 0 : c.kind == SimKinds::Syokyaku ? 1 : 2];
        // The grade column changes horizontal positions only, so the heights of the plan without
        // it still apply to the current row, case 1 and case 3.
        for (double y : {plan.currentY, plan.firstCaseY, plan.firstCaseY + 2 * plan.step}) {
            const ReportText* grade = At(page, gradeX, y);
            ASSERT_NE(grade, nullptr) << y;
            EXPECT_EQ(grade->text, QStringLiteral("Ａ"));
            EXPECT_EQ(grade->anchor, TextAnchor::Center);
        }
        EXPECT_EQ(At(page, gradeX, plan.firstCaseY + 3 * plan.step), nullptr); // three cases only
        const int height = Whole(page.boxes[0].height);
        EXPECT_TRUE(HasLine(page, {Whole(gradeX), 850, 0, height, 1}));
        EXPECT_TRUE(HasLine(page, {Whole(gradeX + c.fixed), 850, 0, height, 2}));
        EXPECT_NEAR(Text(page, QStringLiteral("税額")).x, gradeX + c.fixed, 1e-9);
        EXPECT_NEAR(Text(page, SimReportFootnote(1)).x, c.left, 1e-9);
    }
}

TEST(StatementReportTest, AppropriationColumnsStandInItemOrderWithTheDividendsOnTwoLines) {
    StatementRun run(SimKinds::Rieki, 2);
    const ReportPage page = run.page(1);
    const double items = 1134 + 3 * 793.8 + 1587.6;
    const ReportText& upper = Text(page, QStringLiteral("株主配当金・"));
    EXPECT_NEAR(upper.x, items, 1e-9);
    EXPECT_DOUBLE_EQ(upper.y, 878.85);
    EXPECT_EQ(upper.points, 9);
    // The lower line is centred 85.05 twips left of the column's centre.
    const ReportText& lower = Text(page, QStringLiteral("役員賞与金"));
    // The column starts at 5103 and its centre is 5953.5, so the centre of the lower line is
    // expected at 5868.45.
    EXPECT_NEAR(lower.x + lower.width / 2, items + 1701 / 2.0 - 85.05, 1e-9);
    EXPECT_DOUBLE_EQ(lower.y, 1073.0208);
    const ReportText& carried = Text(page, QStringLiteral("次期繰越利益"));
    // Item 8 stands directly beside item 6, since hidden items take no room.
    EXPECT_NEAR(carried.x, items + 1701, 1e-9);
    EXPECT_DOUBLE_EQ(carried.y, 992.25);
    EXPECT_EQ(carried.points, 9);
    // The label is drawn as two texts, broken after the middle dot, and must not appear in one
    // piece as well.
    EXPECT_EQ(test::Find(page, QStringLiteral("株主配当金・役員賞与金")), nullptr);
    // Current amounts and each case's changes, 1 mm inside their columns, at 11 points.
    EXPECT_EQ(TextAt(page, items + 1701 - 56.7, 1296), QStringLiteral("2,000"));
    EXPECT_EQ(TextAt(page, items + 2 * 1701 - 56.7, 1296), QStringLiteral("30,000"));
    EXPECT_EQ(TextAt(page, items + 1701 - 56.7, RiekiFirstCase), QStringLiteral("+1,000"));
    EXPECT_EQ(TextAt(page, items + 2 * 1701 - 56.7, RiekiFirstCase + NarrowStep), QStringLiteral("-2,000"));
    EXPECT_EQ(test::PointsAt(page, items + 1701 - 56.7, RiekiFirstCase), 11);
    EXPECT_EQ(TextAt(page, items - 56.7, RiekiFirstCase), QStringLiteral("±0")); // no tax change
    // Both amount columns open with a thick rule.
    const int height = Whole(7.8 * NarrowStep);
    EXPECT_TRUE(HasLine(page, {Whole(items), 850, 0, height, 2}));
    EXPECT_TRUE(HasLine(page, {Whole(items + 1701), 850, 0, height, 2}));
}

TEST(StatementReportTest, TheDepreciationPageAlwaysShowsItsFiveAmounts) {
    // No item is marked as shown for this kind, so the five columns cannot come from the window's
    // choice.
    StatementRun run(SimKinds::Syokyaku, 1);
    const ReportPage page = run.page(1);
    const double items = 567 + 3 * 680.4 + 1701;
    struct Column {
        const char16_t* upper;
        const char16_t* lower; // nullptr: one line
        const char* current;
        const char* change;
    };
    const Column columns[] = {
        {u"労務費・経費", nullptr, "100,000", "-1,000"}, {u"販売費及び", u"一般管理費", "60,000", "±0"},
        {u"営業外費用", u"（その他）", "1,500", "±0"},   {u"特別損失", nullptr, "800", "±0"},
        {u"当期減価償却", u"実施額", "5,000", "-1,000"},
    };
    for (std::size_t j = 0; j < std::size(columns); ++j) {
        SCOPED_TRACE(j);
        const double x = items + static_cast<double>(j) * 1701;
        const ReportText& upper = Text(page, QString::fromUtf16(columns[j].upper));
        EXPECT_NEAR(upper.x, x, 1e-9);
        // A heading with a second line starts higher, at 963.9; a single line stands at 1048.95,
        // between the two.
        EXPECT_DOUBLE_EQ(upper.y, columns[j].lower ? 963.9 : 1048.95);
        EXPECT_EQ(upper.points, 10);
        if (columns[j].lower) {
            EXPECT_DOUBLE_EQ(Text(page, QString::fromUtf16(columns[j].lower)).y, 1171.4434);
        }
        EXPECT_EQ(TextAt(page, x + 1701 - 56.7, 1428), QString::fromUtf8(columns[j].current));
        // Case 1 changes the first and the last item by -1,000. The three between were left unset
        // and print ±0.
        EXPECT_EQ(TextAt(page, x + 1701 - 56.7, WideFirstCase), QString::fromUtf8(columns[j].change));
    }
    EXPECT_EQ(TextAt(page, items - 56.7, WideFirstCase), QStringLiteral("+300"));
}

TEST(StatementReportTest, TheDebtForgivenessGainMirrorsTheDebtsUnderTheHeadingOfItsBooking) {
    struct Case {
        std::int32_t book;
        const char* heading;
        const char* current; // the company's 営業外収益 900 or 特別利益 1,000
    };
    for (const Case& c : {Case{1, "営業外収益", "900"}, Case{0, "特別利益", "1,000"}}) {
        SCOPED_TRACE(c.heading);
        StatementRun run(SimKinds::Saimu, 2);
        // Set before page(), which builds the list and the layout from the state. The value 1
        // books the gain under 営業外収益, 0 under 特別利益.
        run.state->SaimuBookNonOperating = c.book;
        const ReportPage page = run.page(1);
        const double gain = 567 + 3 * 680.4 + 1417.5;
        const double debt = gain + 1417.5;
        const ReportText& heading = Text(page, QString::fromUtf8(c.heading));
        EXPECT_NEAR(heading.x, gain, 1e-9);
        EXPECT_DOUBLE_EQ(heading.y, 1020.6);
        EXPECT_EQ(heading.points, 9);
        // There is one gain column whose heading changes with the booking, so the other heading
        // must be absent.
        EXPECT_EQ(test::Find(page, QString::fromUtf8(c.book == 1 ? "特別利益" : "営業外収益")), nullptr);
        EXPECT_EQ(TextAt(page, gain + 1417.5 - 56.7, 1379), QString::fromUtf8(c.current));
        // Forgiving 5,000 of 短期借入金 alone: minus under the debt, plus under the gain.
        EXPECT_EQ(TextAt(page, gain + 1417.5 - 56.7, WideFirstCase), QStringLiteral("+5,000"));
        EXPECT_EQ(TextAt(page, debt + 1417.5 - 56.7, WideFirstCase), QStringLiteral("-5,000"));
        // Case 2 forgives 10,000 and stands one row step lower.
        EXPECT_EQ(TextAt(page, gain + 1417.5 - 56.7, WideFirstCase + WideStep), QStringLiteral("+10,000"));
        EXPECT_EQ(TextAt(page, debt + 2 * 1417.5 - 56.7, WideFirstCase), QStringLiteral("±0"));
        EXPECT_EQ(TextAt(page, debt + 1417.5 - 56.7, 1379), QStringLiteral("20,000"));
    }
    // The debts' headings: the second line of 長期借入金・社債等 and 工事未払金・買掛金 carries a
    // trailing blank.
    StatementRun run(SimKinds::Saimu, 1);
    const ReportPage page = run.page(1);
    // The first debt column follows the gain column and starts at 5443.2; the fifth starts four
    // widths further on, at 11113.2.
    const double debts = 567 + 3 * 680.4 + 2 * 1417.5;
    struct Heading {
        const char* text;
        int column;
        double y;
    };
    const Heading headings[] = {{"短期借入金", 0, 1020.6}, {"長期借入金・", 1, 907.2},
                                {"社債等 ", 1, 1134},      {"工事未払金・", 2, 907.2},
                                {"買掛金 ", 2, 1134},      {"流動負債", 3, 907.2},
                                {"(その他)", 3, 1134},     {"固定負債", 4, 907.2}};
    for (const Heading& h : headings) {
        const ReportText& t = Text(page, QString::fromUtf8(h.text));
        EXPECT_NEAR(t.x, debts + h.column * 1417.5, 1e-9) << h.text;
        EXPECT_DOUBLE_EQ(t.y, h.y) << h.text;
    }
}

TEST(StatementReportTest, TheTaxHeadingSaysWhetherTheRetainedEarningsTaxApplies) {
    for (const Plan& plan : Plans)
        for (const bool retained : {false, true}) {
            SCOPED_TRACE(plan.kind);
            StatementRun run(plan.kind, 1);
            // The flag goes into the request, which the maker reads when page() builds the layout.
            run.request.retainedTax = retained;
            const ReportPage page = run.page(1);
            const QString yes = QStringLiteral("(留保金課税あり)");
            const QString no = QStringLiteral("(留保金課税なし)");
            const ReportText& note = Text(page, retained ? yes : no);
            EXPECT_DOUBLE_EQ(note.y, plan.lower);
            EXPECT_EQ(note.points, plan.taxNotePoints);
            // The note's box ends at the right edge of the tax column, 56.7 past the end of its
            // values: 5103 on the appropriation page.
            EXPECT_NEAR(note.x + note.width, plan.taxRight + 56.7, 1e-9);
            EXPECT_EQ(test::Find(page, retained ? no : yes), nullptr);
        }
}

TEST(StatementReportTest, TheLastPageKeepsEveryRowOfRulesAndAPagePastTheCasesOnlyItsHeadings) {
    for (const Plan& plan : Plans) {
        SCOPED_TRACE(plan.kind);
        StatementRun run(plan.kind, 7);
        const auto report = run.layout();
        ASSERT_NE(report, nullptr);
        // Page 3 lies beyond the two pages that seven cases need; it is asked for on purpose to
        // show that such a page can still be laid out.
        for (const std::int32_t n : {2, 3}) {
            const ReportPage page = test::LayOut(*report, run.context, n);
            // Counted from k = 1, this puts the first rule 2.8 or 3 steps under the top of the
            // frame, at 1629 or 1813, whether or not a case stands below it.
            const double rows = plan.kind == SimKinds::Rieki ? 1.8 : 2;
            for (int k = 1; k <= 5; ++k)
                EXPECT_TRUE(HasLine(page, {Whole(plan.left), Whole(850.5 + (k + rows) * plan.step),
                                           Whole(plan.tableWidth), 0, 1}))
                    << n << " " << k;
            // Page 2 holds cases 6 and 7; page 3 none, but the current row.
            const int cases = n == 2 ? 2 : 0;
            // A rank must be printed in exactly the rows that hold a case: rows 1 and 2 on page 2,
            // no row on page 3.
            for (int k = 1; k <= 5; ++k)
                EXPECT_EQ(At(page, plan.rankRight, plan.firstCaseY + (k - 1) * plan.step) != nullptr,
                          k <= cases)
                    << n << " " << k;
            EXPECT_EQ(TextAt(page, plan.scoreRight, plan.currentY), QStringLiteral("654"));
        }
    }
}

TEST(StatementReportTest, AnAppropriationTooWideForItsPageWidensThePage) {
    StatementRun run(SimKinds::Rieki, 1);
    // Clears the two items the run chose by default. The new choice takes effect because layout()
    // hands it to the list afterwards.
    run.shown.assign(RiekiItems, false);
    for (const std::size_t item : {0U, 2U, 6U, 8U, 9U})
        run.shown[item] = true;
    const auto report = run.layout();
    ASSERT_NE(report, nullptr);
    // Four columns fill the 11,907 twips exactly; the fifth would run 1,701 past the edge.
    const double right = 1134 + 3 * 793.8 + 1587.6 + 5 * 1701;
    // Five columns end at 5103 + 8505 = 13608. The page becomes 14742 wide, which leaves the same
    // 1134 on the right as on the left; the height does not change.
    EXPECT_NEAR(report->logicalPage(run.context).width(), right + 1134, 1e-9);
    EXPECT_DOUBLE_EQ(report->logicalPage(run.context).height(), SimPageSize(SimKinds::Rieki, 5).height());
    const ReportPage page = test::LayOut(*report, run.context, 1);
    EXPECT_NEAR(page.boxes[0].x + page.boxes[0].width, right, 1e-9);
    // The blank labels of items 0 and 2 leave their headings empty; 配当金 is the last.
    EXPECT_NEAR(Text(page, QStringLiteral("配当金")).x, right - 1701, 1e-9);
    EXPECT_EQ(test::Find(page, QStringLiteral(" ")), nullptr);
}

TEST(StatementReportTest, EachMakerLaysOutOnlyItsKindAndWithoutAListOnlyTheFrameIsDrawn) {
    // layout() is not called in this test, so the request has no list although the state holds
    // three cases.
    StatementRun run(SimKinds::Syokyaku, 3);
    for (const SimReportMaker& make : {SimReportMaker(MakeRiekiReport), SimReportMaker(MakeSyokyakuReport),
                                       SimReportMaker(MakeSaimuReport)}) {
        // A kind that none of the three makers handles has to give no layout from any of them.
        run.request.kind = SimKinds::Kotei;
        EXPECT_EQ(make(run.request), nullptr);
    }
    run.request.kind = SimKinds::Rieki;
    // The maker checks the kind in the request and refuses even one that another maker here would
    // accept.
    EXPECT_EQ(MakeSyokyakuReport(run.request), nullptr);
    run.request.kind = SimKinds::Syokyaku;
    // A request without the window's list: the headings, the tax and the frame, no case.
    const auto report = MakeSyokyakuReport(run.request);
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->pageCount(run.context), 1);
    const ReportPage page = test::LayOut(*report, run.context, 1);
    EXPECT_NE(test::Find(page, QStringLiteral("販売費及び")), nullptr);
    // The current tax comes from the request and is printed without a list, while the first case
    // row below stays empty in spite of the cases in the state.
    EXPECT_EQ(TextAt(page, 4252.5, 1428), QStringLiteral("7,000"));
    EXPECT_EQ(At(page, 1190.7, WideFirstCase), nullptr);
    EXPECT_EQ(page.boxes.size(), 1U);
}

} // namespace
} // namespace nv
