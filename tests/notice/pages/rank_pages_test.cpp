#include "notice/pages/rank_pages.h"

#include "model/hyoten_loader.h"
#include "model/string_table.h"
#include "notice/pages/notice_format.h"
#include "notice/pages/x1_table_dialog.h"
#include "notice_fixture.h"
#include "support/test_environment.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace nv {
namespace {

using test::NoticeCompany;

// An X1 table simple enough to search by hand: X1 = amount / 1,000 + 500 in every bracket, the
// brackets 10,000 thousand yen wide (row r from (44 - r) x 10,000), the top bracket from 440,000
// with X1 940.
void UseLinearX1Table(NoticeCompany& c) {
    for (int r = 0; r < X1TableRows; ++r) {
        X1TableRow& row = c.tables->X1Table[static_cast<std::size_t>(r)];
        row.Bound = r == 0 ? 440000 : (44 - r) * 10000;
        row.CoefA = 1;
        row.CoefB = 1000;
        row.CoefC = 500;
        row.FixedScore = static_cast<std::int16_t>(row.Bound / 1000 + 500);
    }
}

// A company applying for 土木一式 alone with the given amounts (base year, the two before).
void MakeRankCompany(NoticeCompany& c, std::int64_t base, const char* year1, const char* year2 = "0") {
    test::MakeMidSizeCompany(c);
    UseLinearX1Table(c);
    c.shinsa().Base.AppliedTrade.fill(0);
    c.shinsa().Base.AppliedTrade[0] = -1;
    c.amount(0, base, year1, year2);
    c.shinsa().Kojidaka(0, 0) = Tagged(QString::number(base));
}

std::vector<QString> rowTexts(const PageGrid& g, int row) {
    std::vector<QString> texts;
    for (int c = 1; c <= 9; ++c)
        texts.push_back(g.text(row, c));
    return texts;
}

std::vector<QString> texts(std::initializer_list<const char*> list) {
    std::vector<QString> out;
    for (const char* t : list)
        out.push_back(QString::fromUtf8(t));
    return out;
}

TEST(KojidakaRankTest, BackwardSearchOfTheX1Brackets) {
    // An average of 250,000 gives X1 750, 262 points of P.  Down 1 point (261): 261 / 0.35 rounds
    // up to 746, which needs an average of 246,000 in the bracket from 240,000; up 1 (263): 752,
    // 252,000.  Down 10 (252) needs exactly 720: 220,000.  The base year moves by twice the
    // change of a two-year average, three times that of a three-year average.
    struct Case {
        const char* what;
        int method;
        bool amountMode;
        std::vector<QString> cells; // columns 1 to 9
    };
    const std::vector<Case> cases{
        {"two years, change", 1, false,
         texts(
             {"-60,000", "-30,000", "-20,000", "-8,000", "250,000", "4,000", "16,000", "26,000", "56,000"})},
        {"three years, change", 2, false,
         texts(
             {"-90,000", "-45,000", "-30,000", "-12,000", "250,000", "6,000", "24,000", "39,000", "84,000"})},
        {"two years, amount", 1, true,
         texts({"190,000", "220,000", "230,000", "242,000", "250,000", "254,000", "266,000", "276,000",
                "306,000"})},
    };
    for (const Case& k : cases) {
        NoticeCompany c;
        MakeRankCompany(c, 250000, "250000", "250000");
        c.shinsa().X1Average = static_cast<std::uint8_t>(k.method);
        const NoticeData data = c.recalc();
        ASSERT_EQ(c.scores.X1Score[0], 750);
        const KojidakaRank rank = CalcKojidakaRank(data);
        EXPECT_EQ(rank.multiplier, k.method == 1 ? 2 : 3);
        const PageGrid g = BuildKojidakaGrid(data, rank, k.amountMode,
                                             {1200, 1200, 1200, 1200, 1200, 1200, 1200, 1200, 1200});
        EXPECT_EQ(rowTexts(g, 2), k.cells) << k.what;
    }
}

// A bracket whose score gives exactly the target P part is the one searched for, not one above it
// (0.35 has no exact binary form, so the comparison is kept in whole numbers).  In the linear
// table row r (r >= 1) scores 940 - 10r from (44 - r) x 10,000.
TEST(KojidakaRankTest, ABracketWhosePartEqualsTheTargetIsTaken) {
    struct Case {
        std::int64_t target;
        std::int64_t down;
        std::int64_t up;
    };
    // 322 = 0.35 x 920 (row 2), 245 = 0.35 x 700 (row 24), 175 = 0.35 x 500 (the lowest row);
    // 321 lies between brackets and needs X1 918 within row 3.
    const std::vector<Case> cases{
        {322, 420000, 420000}, {245, 200000, 200000}, {175, 0, 0}, {321, 418000, 418000}};
    NoticeCompany c;
    UseLinearX1Table(c);
    for (const Case& k : cases) {
        const auto down = RankAverageDown(*c.tables, 900, k.target);
        const auto up = RankAverageUp(*c.tables, 900, Decimal(300000), k.target);
        ASSERT_TRUE(down && up) << k.target;
        EXPECT_EQ(*down, Decimal(k.down)) << k.target << " down: " << down->toString().toStdString();
        EXPECT_EQ(*up, Decimal(k.up)) << k.target << " up: " << up->toString().toStdString();
    }
}

TEST(KojidakaRankTest, EmptyCellsLowScoresTopBracketAndNoAmounts) {
    struct Case {
        const char* what;
        std::int64_t base;
        const char* year1;
        std::vector<QString> cells;
    };
    const std::vector<Case> cases{
        // 50,000 gives X1 550, 192 points: below 200 the down columns stay empty.
        {"low", 50000, "50000", texts({"", "", "", "", "50,000", "4,000", "16,000", "26,000", "56,000"})},
        // Already in the top bracket (X1 940, 329 points): no amount reaches a higher one; down 1
        // (328) needs X1 938, an average of 438,000 just below the top bracket.
        {"top", 500000, "500000",
         texts({"-176,000", "-148,000", "-136,000", "-124,000", "500,000", "", "", "", ""})},
        // A base year of 0 leaves the down columns empty.
        {"no base year", 0, "500000",
         texts({"", "", "", "", "250,000", "4,000", "16,000", "26,000", "56,000"})},
    };
    for (const Case& k : cases) {
        NoticeCompany c;
        MakeRankCompany(c, k.base, k.year1);
        const NoticeData data = c.recalc();
        const KojidakaRank rank = CalcKojidakaRank(data);
        const PageGrid g =
            BuildKojidakaGrid(data, rank, false, {1200, 1200, 1200, 1200, 1200, 1200, 1200, 1200, 1200});
        EXPECT_EQ(rowTexts(g, 2), k.cells) << k.what;
    }
}

// A P part whose least X1 is the fixed score at a bracket's lower bound: 290 needs X1 829, which
// the bundled table gives from 300,000 thousand yen on and the bracket below reaches only at that
// bound.  Going down to it needs an average of 300,000, as the X1 table shows, not the bracket
// below's amount.
TEST(KojidakaRankTest, ATargetReachedAtABracketsLowerBoundTakesThatBound) {
    ScoringTables tables;
    tables.UseTables2006 = Tables2006;
    ASSERT_TRUE(LoadHyotenTables(tables, test::GeneratedTablesFolder()));
    ASSERT_EQ(tables.X1Table[27].Bound, 300000);
    ASSERT_EQ(tables.X1Table[27].FixedScore, 829);
    const std::optional<Decimal> down = RankAverageDown(tables, 860, 290);
    ASSERT_TRUE(down.has_value());
    EXPECT_EQ(*down, Decimal(std::int64_t{300000})) << down->toString().toStdString();
}

// A trade that holds amounts but is not applied for keeps the lowest X1 whatever its amounts: its
// row shows its average and no amount to go up or down, never a negative "amount to raise P".
TEST(KojidakaRankTest, ATradeNotAppliedForShowsNoNegativeAmountToGoUp) {
    for (const std::int64_t base : {std::int64_t{250000}, std::int64_t{5000}}) {
        NoticeCompany c;
        MakeRankCompany(c, base, QByteArray::number(static_cast<qlonglong>(base)).constData());
        c.shinsa().Base.AppliedTrade[0] = 0;
        c.shinsa().Base.AppliedTrade[1] = -1; // another trade keeps the company applying
        const NoticeData data = c.recalc();
        ASSERT_EQ(data.scores.X1Score[0], c.tables->X1Table[X1TableRows - 1].FixedScore);
        const KojidakaRank rank = CalcKojidakaRank(data);
        const PageGrid g =
            BuildKojidakaGrid(data, rank, false, {1200, 1200, 1200, 1200, 1200, 1200, 1200, 1200, 1200});
        const std::vector<QString> cells = rowTexts(g, 2);
        EXPECT_EQ(cells[4], FormatGrouped(Decimal(base))) << "the average";
        for (int col = 6; col <= 9; ++col)
            EXPECT_FALSE(cells[static_cast<std::size_t>(col - 1)].startsWith(u'-'))
                << base << ", column " << col << ": "
                << cells[static_cast<std::size_t>(col - 1)].toStdString();
    }
}

TEST(KojidakaRankTest, GridLabelsColoursAndChart) {
    NoticeCompany c;
    MakeRankCompany(c, 260000, "250000");
    const NoticeData data = c.recalc();
    const KojidakaRank rank = CalcKojidakaRank(data);
    const PageGrid g =
        BuildKojidakaGrid(data, rank, false, {1200, 1200, 1200, 1200, 800, 1200, 1200, 1200, 1200});
    ASSERT_EQ(g.rows(), 33);
    EXPECT_EQ(g.text(2, 0), QStringLiteral("土"));
    EXPECT_EQ(g.text(3, 0), QStringLiteral("プ"));
    EXPECT_EQ(g.text(17, 0), QStringLiteral("ほ"));
    EXPECT_EQ(g.text(18, 0), QStringLiteral("しゅ"));
    EXPECT_EQ(g.text(32, 0), QStringLiteral("清"));
    EXPECT_EQ(g.text(1, 1), LoadResString(1060));
    EXPECT_EQ(g.text(1, 9), LoadResString(1068));
    EXPECT_EQ(g.columnWidths[5], 800);
    EXPECT_EQ(g.cell(2, 1).fore, c.app.GColor[18]);
    EXPECT_EQ(g.cell(2, 9).fore, c.app.GColor[19]);
    EXPECT_EQ(g.cell(2, 5).fore, c.app.GColor[16]);
    EXPECT_EQ(g.text(4, 5), QStringLiteral("0")) << "a trade without amounts";

    const RankChart chart = BuildKojidakaChart(data, rank, false);
    EXPECT_EQ(chart.frameWidth(), 45 * 225);
    EXPECT_EQ(chart.caption, QStringLiteral("(直前2年分)"));
    ASSERT_EQ(chart.scale.size(), 45u);
    EXPECT_EQ(chart.scale[1].text, QStringLiteral("0.1")) << "the bound of row 43 in hundreds of millions";
    EXPECT_EQ(chart.scale[44].text, QStringLiteral("4.4"));
    // 255,000 lies halfway through the bracket from 250,000 (step 26 from the left).
    const RankBar& bar = chart.bars[0];
    EXPECT_TRUE(bar.drawn);
    EXPECT_DOUBLE_EQ(bar.right, 225 * 25 + 112.5);
    EXPECT_EQ(bar.top, 240 - 210);
    EXPECT_EQ(bar.text, QStringLiteral("255,000"));
    EXPECT_EQ(bar.linkTop, 30);
    EXPECT_FALSE(chart.bars[2].drawn) << "no amounts, no bar";
    EXPECT_TRUE(chart.notes[0].contains(QStringLiteral("過不足金額")));
    EXPECT_TRUE(
        BuildKojidakaChart(data, rank, true).notes[0].contains(QStringLiteral("必要な基準決算の完成工事高")));

    NoticeCompany top;
    MakeRankCompany(top, 500000, "500000");
    const NoticeData topData = top.recalc();
    const RankChart topChart = BuildKojidakaChart(topData, CalcKojidakaRank(topData), false);
    EXPECT_EQ(topChart.bars[0].right, 45 * 225) << "the top bracket fills the frame";
}

// An average of 200,000,000 thousand yen or more ends its bar on its bracket's lower bound (the
// printed page takes the bar from this model); a smaller one in the top bracket fills the frame.
TEST(KojidakaRankTest, AVeryLargeAverageStopsOnItsBracketsLowerBound) {
    struct Case {
        const char* what;
        std::int64_t amount; // base year and the year before alike: the average
        std::int32_t topBound;
        double right;
    };
    constexpr double a = 225;
    const std::vector<Case> cases{
        {"top bracket", 500000, 440000, 45 * a},
        {"top bracket, just below the very large", 199999998, 440000, 45 * a},
        {"exactly the very large", 200000000, 440000, 44 * a},
        {"above every bound", 300000000, 440000, 44 * a},
        {"very large inside a bracket", 300000000, 400000000, 43 * a},
    };
    for (const Case& k : cases) {
        NoticeCompany c;
        MakeRankCompany(c, k.amount, QByteArray::number(static_cast<qlonglong>(k.amount)).constData());
        c.tables->X1Table[0].Bound = k.topBound;
        const NoticeData data = c.recalc();
        const KojidakaRank rank = CalcKojidakaRank(data);
        ASSERT_EQ(rank.rows[0].average, Decimal(k.amount)) << k.what;
        const RankChart chart = BuildKojidakaChart(data, rank, false);
        const RankBar& bar = chart.bars[0];
        EXPECT_TRUE(bar.drawn) << k.what;
        EXPECT_DOUBLE_EQ(bar.right, k.right) << k.what;
        EXPECT_LE(bar.right, chart.frameWidth()) << k.what;
        EXPECT_DOUBLE_EQ(bar.textX, bar.right + 60) << k.what;
        EXPECT_EQ(bar.text, FormatGroupedOrEmpty(Decimal(k.amount))) << k.what;
    }
}

TEST(GijyutuRankTest, ValuesAgainstTheZBrackets) {
    // The fixture's Z table: bounds 29 down to 0.
    struct Case {
        std::int32_t value;
        std::vector<QString> cells; // columns 1 to 5
        double barRight;
        QString label;
    };
    const std::vector<Case> cases{
        {7, texts({"7", "7", "8", "1", "0"}), 240 * 7, QStringLiteral("7")},
        {12, texts({"12", "12", "13", "1", "0"}), 240 * 12, QStringLiteral("12")},
        // The top bracket has no next one: only its floor and the margin above it.
        {35, texts({"29", "35", "", "", "-6"}), 240 * 30, QStringLiteral("35")},
        {0, texts({"0", "0", "1", "1", "0"}), 0, QString()},
    };
    for (const Case& k : cases) {
        NoticeCompany c;
        c.scores.GijyutuValue[3] = k.value;
        const PageGrid g = BuildGijyutuGrid(c.view(), {1200, 1200, 1200, 1200, 1200});
        std::vector<QString> cells;
        for (int col = 1; col <= 5; ++col)
            cells.push_back(g.text(4, col));
        EXPECT_EQ(cells, k.cells) << k.value;
        const RankChart chart = BuildGijyutuChart(c.view());
        EXPECT_DOUBLE_EQ(chart.bars[3].right, k.barRight) << k.value;
        EXPECT_LE(chart.bars[3].right, chart.frameWidth()) << "no bar past the frame";
        EXPECT_EQ(chart.bars[3].text, k.label);
    }
    NoticeCompany c;
    const PageGrid g = BuildGijyutuGrid(c.view(), {1200, 1200, 1200, 1200, 1200});
    ASSERT_EQ(g.rows(), 29);
    EXPECT_EQ(g.text(0, 1), LoadResString(1045));
    EXPECT_EQ(g.text(13, 0), QStringLiteral("ほ"));
    EXPECT_EQ(g.text(14, 0), QStringLiteral("しゅ"));
    EXPECT_EQ(g.text(28, 0), QStringLiteral("清"));
    EXPECT_EQ(g.cell(1, 4).fore, c.app.GColor[23]);
    EXPECT_EQ(g.cell(1, 5).fore, c.app.GColor[24]);
    const RankChart chart = BuildGijyutuChart(c.view());
    EXPECT_EQ(chart.scale[1].text, QStringLiteral("1"));
    EXPECT_EQ(chart.scale[29].text, QStringLiteral("29"));
    EXPECT_EQ(chart.caption, QStringLiteral("(基準決算)"));
}

TEST(RankSplitterTest, TheSizedColumnStaysWithinItsLimits) {
    struct Case {
        int drop;
        int width;
    };
    // The columns left of the sized one are 5,190 twips wide.
    for (const Case& k : {Case{5190 + 800, 800}, Case{5190 + 100, 300}, Case{5190 + 1575, 1575},
                          Case{5190 + 5000, 1575}, Case{0, 300}})
        EXPECT_EQ(SplitterColumnWidth(5190, k.drop), k.width) << k.drop;
    // Page 7: the splitter stands between columns 5 and 6 and sizes column 5 alone, so that it
    // never swallows the four columns right of it; page 8: at the grid's right edge.
    NoticeCompany c;
    const NoticeData data = c.view();
    const PageGrid page7 =
        BuildKojidakaGrid(data, KojidakaRank{}, false, {1200, 1000, 1200, 1200, 900, 1200, 1200, 1200, 1200});
    EXPECT_EQ(SplitterLeftWidth(page7), 390 + 4600);
    EXPECT_EQ(SplitterPosition(page7), 390 + 4600 + 900);
    const int dropped = SplitterColumnWidth(SplitterLeftWidth(page7), 390 + 4600 + 1400);
    EXPECT_EQ(dropped, 1400);
    const PageGrid resized = BuildKojidakaGrid(data, KojidakaRank{}, false,
                                               {1200, 1000, 1200, 1200, dropped, 1200, 1200, 1200, 1200});
    EXPECT_EQ(resized.width(), page7.width() + 500) << "only column 5 grew";
    const PageGrid page8 = BuildGijyutuGrid(data, {1200, 1200, 1200, 1200, 700});
    EXPECT_EQ(SplitterPosition(page8), page8.width());
    EXPECT_EQ(ClampRankColumn(200), 300);
    EXPECT_EQ(ClampRankColumn(2000), 1575);
    EXPECT_EQ(ClampRankColumn(1000), 1000);
}

TEST(X1TableDialogTest, AmountsForPConvertedX1AroundTheCurrentValue) {
    NoticeCompany c;
    MakeRankCompany(c, 250000, "250000");
    const NoticeData data = c.recalc();
    const TableDialogModel dialog = BuildX1TableDialog(data, 0, QStringLiteral("250,000"));
    EXPECT_EQ(dialog.caption, QStringLiteral("年間平均完成工事高評点：土木一式"));
    EXPECT_EQ(dialog.amountLabel, QStringLiteral("年間平均完成工事高：　250,000千円"));
    const PageGrid& g = dialog.grid;
    ASSERT_EQ(g.rows(), 16);
    struct Cell {
        int row;
        int column;
        const char* text;
    };
    for (const Cell& k : {Cell{1, 0, "284"}, Cell{1, 1, "124,000"}, Cell{7, 2, "263"}, Cell{7, 3, "4,000"},
                          Cell{8, 2, "262"}, Cell{8, 3, "0"}, Cell{9, 2, "261"}, Cell{9, 3, "-8,000"},
                          Cell{15, 4, "240"}, Cell{15, 5, "-128,000"}, Cell{0, 0, "Ｐ換算\n評点"}})
        EXPECT_EQ(g.text(k.row, k.column), QString::fromUtf8(k.text)) << k.row << ", " << k.column;
    EXPECT_EQ(g.cell(8, 2).back, Aqua);
    EXPECT_EQ(g.cell(8, 3).back, Aqua);

    // P values outside 199 to 897 show 0.
    NoticeCompany low;
    MakeRankCompany(low, 10000, "10000");
    const TableDialogModel lowDialog = BuildX1TableDialog(low.recalc(), 0, QStringLiteral("10,000"));
    EXPECT_EQ(lowDialog.grid.text(15, 4), QStringLiteral("156")) << "X1 510, 178 points, less 22";
    EXPECT_EQ(lowDialog.grid.text(15, 5), QStringLiteral("0"));
}

TEST(ZTableDialogTest, LabelsComeFromTheTableInUse) {
    NoticeCompany c;
    c.scores.ZScore[2] = 840;
    const TableDialogModel dialog = BuildZTableDialog(c.view(), 2, QStringLiteral("7"));
    EXPECT_EQ(dialog.caption, QStringLiteral("技術力評点：大 工"));
    EXPECT_EQ(dialog.amountLabel, QStringLiteral("技術職員数値：　7"));
    const PageGrid& g = dialog.grid;
    ASSERT_EQ(g.rows(), 11);
    EXPECT_EQ(g.text(1, 0), QStringLiteral("29以上"));
    EXPECT_EQ(g.text(1, 1), QStringLiteral("256")) << "0.2 x 1280, truncated";
    EXPECT_EQ(g.text(2, 0), QStringLiteral("28以上　   29未満"));
    EXPECT_EQ(g.text(1, 2), QStringLiteral("19以上　   20未満")) << "row 10 heads the second pair";
    EXPECT_EQ(g.text(10, 4), QStringLiteral("1未満")) << "the lowest row, every value below 1";
    EXPECT_EQ(g.text(0, 0), LoadResString(9750));
    // Z 840 is row 22: line 3 of the third pair.
    EXPECT_EQ(g.cell(3, 4).back, Aqua);
    EXPECT_EQ(g.cell(3, 5).back, Aqua);
    EXPECT_NE(g.cell(3, 2).back, Aqua);

    // The bundled 2006 table's brackets, not fixed texts.
    ScoringTables tables;
    tables.UseTables2006 = Tables2006;
    ASSERT_TRUE(LoadHyotenTables(tables, test::GeneratedTablesFolder()));
    EXPECT_EQ(ZBracketLabel(tables, 0), QString::number(tables.ZTable[0].Bound) + QStringLiteral("以上"));
    EXPECT_EQ(ZBracketLabel(tables, 1), QString::number(tables.ZTable[1].Bound) + QStringLiteral("以上　") +
                                            QString::number(tables.ZTable[0].Bound) + QStringLiteral("未満"));
    EXPECT_EQ(ZBracketLabel(tables, 29), QString::number(tables.ZTable[28].Bound) + QStringLiteral("未満"));
}

// A P value whose least X1 is the lower bound of a bracket: 290 needs X1 829, which the bundled
// table gives from 300,000 thousand yen on, and the bracket below reaches it only at that bound.
// The change to the base year shows (2 x (300,000 - 371,000)), never "0" as if nothing were needed.
TEST(X1TableDialogTest, AValueReachedAtABracketsLowerBoundShowsItsChange) {
    ScoringTables tables;
    tables.UseTables2006 = Tables2006;
    ASSERT_TRUE(LoadHyotenTables(tables, test::GeneratedTablesFolder()));
    ASSERT_EQ(tables.X1Table[27].Bound, 300000);
    ASSERT_EQ(tables.X1Table[27].FixedScore, 829);
    NoticeCompany c;
    MakeRankCompany(c, 380000, "362000");
    *c.tables = tables;
    const NoticeData data = c.recalc();
    ASSERT_EQ(X1PartOfP(data.scores.X1Score[0]), 299);
    const PageGrid g = BuildX1TableDialog(data, 0, QStringLiteral("371,000")).grid;
    for (const auto& [row, value, change] :
         {std::tuple{1, "291", "-126,614"}, std::tuple{2, "290", "-142,000"},
          std::tuple{3, "289", "-156,284"}}) {
        EXPECT_EQ(g.text(row, 4), QString::fromUtf8(value));
        EXPECT_EQ(g.text(row, 5), QString::fromUtf8(change)) << value;
    }
}

// The bundled tables of both editions have the brackets of the rules: the Z view shows the
// bracket texts of the string table, "15500以上" down to "5未満", row by row.
TEST(ZTableDialogTest, TheBundledTablesShowTheBracketTextsOfTheRules) {
    for (const int edition : {Tables2006, Tables2003}) {
        SCOPED_TRACE(edition);
        ScoringTables tables;
        tables.UseTables2006 = edition;
        ASSERT_TRUE(LoadHyotenTables(tables, test::GeneratedTablesFolder()));
        for (int row = 0; row < ZTableRows; ++row)
            EXPECT_EQ(ZBracketLabel(tables, row), LoadResString(9751 + row)) << "row " << row;
        NoticeCompany c(edition);
        *c.tables = tables;
        const PageGrid g = BuildZTableDialog(c.view(), 0, QStringLiteral("7")).grid;
        EXPECT_EQ(g.text(1, 0), QStringLiteral("15500以上"));
        EXPECT_EQ(g.text(4, 0), QStringLiteral("7060以上　 9180未満"));
        EXPECT_EQ(g.text(10, 4), QStringLiteral("5未満"));
    }
}

// The README's example of the Z view quotes the labels the dialog shows with the bundled table.
TEST(ZTableDialogTest, TheReadmeQuotesTheLabelsOfTheBundledTable) {
    ScoringTables tables;
    tables.UseTables2006 = Tables2006;
    ASSERT_TRUE(LoadHyotenTables(tables, test::GeneratedTablesFolder()));
    QFile readme(test::sourceDir() + QStringLiteral("/README.md"));
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly | QIODevice::Text));
    // The list item of the example, up to the next item or paragraph, its lines joined.
    const QString text = QString::fromUtf8(readme.readAll());
    const qsizetype at = text.indexOf(QStringLiteral("The Z view of the X1/Z table dialog"));
    ASSERT_GE(at, 0);
    qsizetype end = text.indexOf(QStringLiteral("\n\n"), at);
    if (const qsizetype item = text.indexOf(QStringLiteral("\n- "), at); item >= 0 && (end < 0 || item < end))
        end = item;
    const QString paragraph = text.mid(at, end < 0 ? -1 : end - at)
                                  .replace(QRegularExpression(QStringLiteral("\n *")), QStringLiteral(" "));
    for (const int row : {0, 1, ZTableRows - 1}) {
        const QString quoted = QLatin1Char('"') + ZBracketLabel(tables, row) + QLatin1Char('"');
        EXPECT_TRUE(paragraph.contains(quoted)) << quoted.toStdString() << " in " << paragraph.toStdString();
    }
}

} // namespace
} // namespace nv
