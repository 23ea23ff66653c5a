/*
 * These tests fill a small company through NoticeCompany, let recalc() compute its scores, and
 * read the text and colours of single cells in the grids built from the result. Points and staff
 * counts are mostly compared with c.scores and c.work, so those checks concern where a figure
 * lands; amounts, averages and indicators are compared with literal text and so pin down rounding
 * and format too. Inputs have to be changed before recalc(), as the builders work from what it
 * returns. The missing-score test goes through RefreshNotice instead, because it compares several
 * pages of one refresh.
 */
#include "notice/pages/score_grids.h"

#include "model/string_table.h"
#include "notice/pages/notice_format.h"
#include "notice/pages/notice_pages.h"
#include "notice_fixture.h"

#include <gtest/gtest.h>

namespace nv {
namespace {

using test::NoticeCompany;

// Points and staff counts stand in the grids without thousands separators. Amounts are grouped, so
// the tests spell them out as literals.
QString num(int v) {
    return QString::number(v);
}

// One applied trade, slot 4, has to fill exactly two rows: its own and that of its sub-trade. The
// size is asserted first, since everything after it reads cells at fixed positions up to row 34
// and column 11.
TEST(PGridTest, OneAppliedTradeFillsItsRowAndItsSubTradeRowOnly) {
    NoticeCompany c;
    test::MakeOneTradeCompany(c);
    const NoticeData data = c.recalc();
    const PageGrid g = BuildPGrid(data);
    ASSERT_EQ(g.rows(), 35);
    ASSERT_EQ(g.columns(), 12);
    const Scores& s = c.scores;

    // A slot number is not a row number: the sub-trade has a slot of its own but stands directly
    // below its parent, which pushes the later trades down.
    EXPECT_EQ(PGridRow(4), 7);
    EXPECT_EQ(PGridRow(SlotSlope), 8);
    // Column 6 is the two-year average of columns 4 and 5: (600,000 + 700,000) / 2 = 650,000.
    const std::vector<QString> row7{QStringLiteral("*"),
                                    QStringLiteral("特"),
                                    LoadResString(4005),
                                    num(s.PScore[4]),
                                    QStringLiteral("600,000"),
                                    QStringLiteral("700,000"),
                                    QStringLiteral("650,000"),
                                    num(s.X1Score[4]),
                                    num(c.work->GijyutuCount(4, 0)),
                                    num(c.work->GijyutuCount(4, 1)),
                                    num(c.work->GijyutuCount(4, 2)),
                                    num(s.ZScore[4])};
    // The sub-trade has its own P, amounts and X1, with (20,000 + 30,000) / 2 = 25,000, but no
    // staff of its own: the three counts are dashes and Z is the parent's, hence ZScore[4] and not
    // ZScore[SlotSlope].
    const std::vector<QString> row8{QString(),
                                    QString(),
                                    LoadResString(4006),
                                    num(s.PScore[SlotSlope]),
                                    QStringLiteral("20,000"),
                                    QStringLiteral("30,000"),
                                    QStringLiteral("25,000"),
                                    num(s.X1Score[SlotSlope]),
                                    QStringLiteral("---"),
                                    QStringLiteral("---"),
                                    QStringLiteral("---"),
                                    num(s.ZScore[4])};
    for (int col = 0; col < 12; ++col) {
        EXPECT_EQ(g.text(7, col), row7[static_cast<std::size_t>(col)]) << "column " << col;
        EXPECT_EQ(g.text(8, col), row8[static_cast<std::size_t>(col)]) << "column " << col;
    }
    EXPECT_EQ(s.ZScore[4], 840) << "5 + 2 points of 土木 staff who also count for とび";

    // Every other trade row is empty but for its label and permit mark.
    for (int row = 2; row <= 32; ++row) {
        if (row == 7 || row == 8)
            continue;
        // Columns 1 and 2 are left out because the permit mark and the label may stand there
        // without an application.
        for (int col : {0, 3, 4, 5, 6, 7, 8, 9, 10, 11})
            EXPECT_TRUE(g.text(row, col).isEmpty()) << row << ", " << col;
        EXPECT_FALSE(g.text(row, 2).isEmpty());
    }
    EXPECT_EQ(g.text(PGridRow(7), 1), QStringLiteral("般")) << "a permit without an application";
    // No permit, no mark. In Qt a null QString equals an empty one, so this holds whichever of the
    // two the cell stores.
    EXPECT_EQ(g.text(PGridRow(0), 1), QString());

    // Other work shows amounts only, zero as empty; the total row its amounts and class counts.
    for (int col : {0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11})
        EXPECT_TRUE(g.text(33, col).isEmpty()) << col;
    EXPECT_EQ(g.text(33, 2), LoadResString(4031));
    // The total is not the sum of the visible rows: the filled trade rows show 600,000 and 20,000
    // for this year, the total 900,000. The average again follows from the two years, (900,000 +
    // 1,000,000) / 2 = 950,000.
    EXPECT_EQ(g.text(34, 4), QStringLiteral("900,000"));
    EXPECT_EQ(g.text(34, 5), QStringLiteral("1,000,000"));
    EXPECT_EQ(g.text(34, 6), QStringLiteral("950,000"));
    EXPECT_EQ(g.text(34, 8), num(c.work->GijyutuClassCount[0]));

    // Headings are compared to the character, including the line break and the mixture of
    // full-width and ordinary spaces.
    EXPECT_EQ(g.text(1, 4), QStringLiteral("前審査対象営業年度\n以    　    　　前"));
    EXPECT_EQ(g.text(1, 6), QStringLiteral("2　年　平　均"));
    EXPECT_EQ(g.text(1, 11), QStringLiteral("評　点(Z)"));

    // Colours of the options: the score columns in the score colour, headings in theirs.
    EXPECT_EQ(g.cell(7, 3).fore, c.app.GColor[1]);
    EXPECT_EQ(g.cell(7, 7).fore, c.app.GColor[1]);
    EXPECT_EQ(g.cell(7, 3).back, SystemColour::WindowBackground);
    EXPECT_EQ(g.fixedBack, c.app.GColor[0]);
    EXPECT_EQ(g.cell(34, 11).back, SystemColour::AppWorkspace);
}

// With X1Average at 2, column 4 holds the average of the two earlier years instead of a single
// year, and column 6 the average over three years; both headings change with it.
TEST(PGridTest, ThreeYearMethodChangesHeadingsAndTheEarlierYearsColumn) {
    struct Case {
        std::int32_t fraction0;
        const char* earlier;
    };
    // (600,000 + 500,001) / 2 = 550,000.5: truncated, or rounded up.
    for (const Case& k : {Case{1, "550,000"}, Case{0, "550,001"}}) {
        NoticeCompany c;
        test::MakeOneTradeCompany(c);
        c.shinsa().X1Average = 2;
        // Only the first entry differs between the cases, so the change in column 4 comes from it:
        // 1 truncates, 0 rounds up.
        c.options.Fraction = {k.fraction0, 1};
        const PageGrid g = BuildPGrid(c.recalc());
        EXPECT_EQ(g.text(1, 4), QStringLiteral("前審査対象営業年度\n以    　      前*1"));
        EXPECT_EQ(g.text(1, 6), QStringLiteral("3　年　平　均"));
        EXPECT_EQ(g.text(7, 4), QString::fromUtf8(k.earlier));
        // (700,000 + 2 x 550,000) / 3 = 600,000 with the truncated pair; 600,000.67 truncated.
        EXPECT_EQ(g.text(7, 6), QStringLiteral("600,000"));
    }
}

TEST(ScoreGridsTest, StaffMethodTwoMarksHeadingsAndAveragesTheEmployees) {
    NoticeCompany c;
    test::MakeOneTradeCompany(c);
    c.shinsa().Base.StaffAverage = 2;
    // The second head count for the average; the company's other one is 25.
    c.data->PeriodInfo[0].Counts(1, 2) = 30;
    const NoticeData data = c.recalc();
    EXPECT_EQ(BuildPGrid(data).text(1, 11), QStringLiteral("評　点(Z)*2"));
    const PageGrid x2 = BuildX2Grid(data);
    EXPECT_EQ(x2.text(2, 0), QStringLiteral("　　　建　設　業　従　事　職　員　数 *2"));
    EXPECT_EQ(x2.text(2, 1), QStringLiteral("27")) << "(25 + 30) / 2 truncated";

    // The 30 is still entered, yet the single-year method shows 25 alone. The label loses its mark
    // but keeps the space before it.
    c.shinsa().Base.StaffAverage = 1;
    const PageGrid single = BuildX2Grid(c.recalc());
    EXPECT_EQ(single.text(2, 0), QStringLiteral("　　　建　設　業　従　事　職　員　数 "));
    EXPECT_EQ(single.text(2, 1), QStringLiteral("25"));
}

TEST(X2GridTest, RowLayoutsOfBothEditions) {
    struct Case {
        int edition;
        int rows;
        int keiriScoreRow;
        int wRow;
    };
    // W is the last row in both editions. In 2006 two rows stand between the accounting score and
    // W (20, then 23); in 2003 the score directly precedes W (21, then 22), and row 20 is an extra
    // row above it.
    for (const Case& k : {Case{Tables2006, 24, 20, 23}, Case{Tables2003, 23, 21, 22}}) {
        NoticeCompany c(k.edition);
        test::MakeMidSizeCompany(c);
        // Two years of deaths, then two of injuries. Deaths average (1 + 0) / 2 = 0.50; injuries
        // average 5 and are shown as a tenth of that, also 0.50.
        c.work->WSaigai = {1, 0, 3, 7};
        const NoticeData data = c.recalc();
        const PageGrid g = BuildX2Grid(data);
        ASSERT_EQ(g.rows(), k.rows) << k.edition;
        EXPECT_EQ(g.text(k.wRow, 0), LoadResString(2425));
        EXPECT_EQ(g.text(k.wRow, 1), LoadResString(2425));
        EXPECT_EQ(g.text(k.wRow, 2), num(c.scores.WScore));
        EXPECT_EQ(g.text(k.keiriScoreRow, 2), num(c.scores.WKeiriScore));
        EXPECT_EQ(g.cell(k.wRow, 2).fore, c.app.GColor[1]);
        EXPECT_EQ(g.text(3, 2), num(c.scores.X2Score));
        EXPECT_EQ(g.text(14, 1), QStringLiteral("0.50")) << "deaths 1 and 0";
        EXPECT_EQ(g.text(15, 1), QStringLiteral("0.50")) << "injuries 3 and 7";
        EXPECT_EQ(g.text(17, 1), QStringLiteral("20年"));
        EXPECT_EQ(g.text(18, 1), QStringLiteral("1"));
        EXPECT_EQ(g.text(19, 1), QStringLiteral("3"));
        EXPECT_EQ(g.text(6, 1), QStringLiteral("有"));
        EXPECT_EQ(g.text(8, 1), QStringLiteral("0"));
        EXPECT_EQ(g.cell(4, 1).back, SystemColour::AppWorkspace);
        if (k.edition == Tables2006) {
            EXPECT_EQ(g.text(21, 1), QStringLiteral("有"));
            EXPECT_EQ(g.text(22, 2), QStringLiteral("3"));
        } else {
            EXPECT_EQ(g.text(20, 0), LoadResString(2423));
            EXPECT_TRUE(g.text(20, 1).isEmpty()) << "三級 stays empty";
        }
    }
}

TEST(YGridsTest, IndicatorsGroupsYAndTheirAmounts) {
    NoticeCompany c;
    test::MakeMidSizeCompany(c);
    const NoticeData data = c.recalc();
    const PageGrid y = BuildYGrid(data);
    // The worked company: X1 2.000, X3 3.333, X7 32.609, X12 156.522; Y 800.
    EXPECT_EQ(y.text(1, 1), QStringLiteral("2.000"));
    EXPECT_EQ(y.text(3, 1), QStringLiteral("3.333"));
    // X7 opens the right-hand block at row 1, yet X12 stands at row 7 and not 6, so a row cannot
    // be derived from the indicator's number alone.
    EXPECT_EQ(y.text(1, 4), QStringLiteral("32.609"));
    EXPECT_EQ(y.text(7, 4), QStringLiteral("156.522"));
    EXPECT_EQ(y.text(9, 4), QStringLiteral("800"));
    EXPECT_EQ(y.text(9, 3), LoadResString(2369));
    EXPECT_TRUE(y.text(1, 2).isEmpty()) << "連結決算 stays empty";
    EXPECT_EQ(y.cell(9, 4).fore, c.app.GColor[1]);

    const PageGrid amounts = BuildYKingakuGrid(data);
    EXPECT_EQ(amounts.text(0, 2), LoadResString(2380));
    EXPECT_EQ(amounts.text(0, 3), QStringLiteral("600,000")) << "sales";
}

// A sum that the X2 or W sum table does not hold leaves the engine's value of earlier data: every
// page shows the figure as missing, and the P of every trade with it.
TEST(MissingScoresTest, NoTableRowShowsMissingOnEveryPage) {
    struct Case {
        bool x2;
        bool w;
    };
    // One table fails at a time, which shows that either one alone is enough to make P missing
    // while the other score is still displayed.
    for (const Case& k : {Case{true, false}, Case{false, true}}) {
        NoticeCompany c;
        test::MakeOneTradeCompany(c);
        if (k.x2) {
            // The table stays filled and only its bounds move, so the lookup finds no matching row
            // rather than an empty table.
            for (ScoreTableRow& row : c.tables->X2Table)
                row.Bound += 1000;
        }
        if (k.w) {
            for (ScoreTableRow& row : c.tables->WTable)
                row.Bound += 1000;
        }
        // Recognisable leftovers, set before the refresh: if a page printed the stored value
        // without checking that it was found, 777 or 666 would appear.
        c.scores.X2Score = 777;
        c.scores.WScore = 666;
        NoticePages pages;
        RefreshNotice(*c.data, *c.work, *c.tables, c.options, c.app, c.scores, NoticeViewState{}, pages);

        for (int row : {7, 8}) {
            EXPECT_EQ(pages.p.text(row, 3), MissingScoreText()) << row;
            EXPECT_TRUE(pages.p.cell(row, 3).missing);
        }
        // The W row of the 24-row layout.
        const int wRow = 23;
        EXPECT_EQ(pages.x2.text(3, 2), k.x2 ? MissingScoreText() : QString::number(c.scores.X2Score));
        EXPECT_EQ(pages.x2.text(wRow, 2), k.w ? MissingScoreText() : QString::number(c.scores.WScore));
        EXPECT_NE(pages.x2.text(3, 2), QStringLiteral("777"));
        const int hikakuRow = 4 + DisplayIndex(4); // row 9: page 4 has no heading row for other work
        for (int col = 1; col <= 8; ++col) {
            EXPECT_EQ(pages.hikaku.text(hikakuRow, col), MissingScoreText()) << col;
            EXPECT_NE(pages.hikaku.cell(hikakuRow, col).back, c.app.GColor[4]) << "a missing P is no maximum";
        }
    }
}

TEST(NoticeFormatTest, NumberFormats) {
    EXPECT_EQ(FormatGrouped(Decimal(1234567)), QStringLiteral("1,234,567"));
    EXPECT_EQ(FormatGrouped(Decimal(-1234)), QStringLiteral("-1,234"));
    EXPECT_EQ(FormatGrouped(Decimal(0)), QStringLiteral("0"));
    // Rounding comes before grouping, so the carry gains a separator.
    EXPECT_EQ(FormatGrouped(test::dec("999.5")), QStringLiteral("1,000"));
    EXPECT_EQ(FormatGroupedOrEmpty(Decimal(0)), QString());
    EXPECT_EQ(FormatGroupedOrEmpty(Decimal(100)), QStringLiteral("100"));
    // An exact half rounds away from zero here; rounding to even would give 2.000.
    EXPECT_EQ(FormatFixed(test::dec("2.0005"), 3), QStringLiteral("2.001"));
    // A negative value that rounds to zero loses its minus sign.
    EXPECT_EQ(FormatFixed(test::dec("-0.04"), 1), QStringLiteral("0.0"));
    EXPECT_EQ(FormatFixed(Decimal(3), 2), QStringLiteral("3.00"));
    // The two numbers are the least and the most decimal places: 1.5 is not padded to three,
    // 1.23456 is rounded to three, and 2 still gets one.
    EXPECT_EQ(FormatPlaces(test::dec("1.5"), 1, 3), QStringLiteral("1.5"));
    EXPECT_EQ(FormatPlaces(test::dec("1.23456"), 1, 3), QStringLiteral("1.235"));
    EXPECT_EQ(FormatPlaces(Decimal(2), 1, 3), QStringLiteral("2.0"));
}

} // namespace
} // namespace nv
