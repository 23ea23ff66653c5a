// The fixed-asset sale and sale-selection reports: texts, positions (report twips), sizes and the
// ruled frame of a page, from records written by hand, and the P and grade column and current
// amounts taken from the result window's list after real runs.

#include "model/rank_tables.h"
#include "model/string_table.h"
#include "reports/pages/asset_sale_reports.h"
#include "reports/pages/report_page_lookup.h"
#include "reports/pages/sim_report_frame.h"
#include "simulation/financial/asset_sale/kotei_input.h"
#include "simulation/models/families/families.h"
#include "simulation/models/families/family_drive.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <tuple>

namespace nv {
namespace {

using test::HasLine;
using test::Whole;

// Height of one row on the sale page, about 310.25 twips. The current row's texts start two steps
// below the table's top: 850.5 + 2 x 310.2453 = 1470.9906.
constexpr double SaleStep = 16443.0 / 53;
// Height of one row on the selection page, about 257.73 twips.
constexpr double SelectionStep = 14175.0 / 55;
// The selection page centres its values in their rows: the current row between the rules at 1881
// and 2165, case row k between 850.5 + (k + 4.2) x step and the next rule.
constexpr double SelectionCurrent = 1881;
// The formula above counts case rows from 1, so the first is at 850.5 + 5.2 x 257.7273 = 2190.68.
// The tests count from 0 and add k x SelectionStep to this.
constexpr double SelectionFirstRow = 850.5 + 5.2 * SelectionStep;

using test::Text;

Decimal Amount(const char16_t* text) {
    // Text that does not parse gives a default Decimal instead of a failure, so a mistyped literal
    // shows up only in a later comparison.
    return Decimal::parse(QStringView(text)).value_or(Decimal());
}

// A change as the window's list writes it ("0" for none), as the report writes it ("±0").
QString ReportForm(const QString& listed) {
    return listed == QStringLiteral("0") ? QStringLiteral("±0") : listed;
}

// Every text at top `y` (within a hundredth of a twip), left to right.
std::vector<ReportText> Row(const ReportPage& page, double y) {
    std::vector<ReportText> row;
    for (const ReportText& t : page.texts)
        if (std::abs(t.y - y) < 0.01)
            row.push_back(t);
    // Sorting lets the tests address cells by column, whatever order the layout wrote them in.
    // Note that x is the left edge of the column for a centred text but the right end of a
    // right-aligned one.
    std::sort(row.begin(), row.end(), [](const ReportText& a, const ReportText& b) { return a.x < b.x; });
    return row;
}

// The marks of a selection row, left to right.
QString Marks(const ReportPage& page, double y) {
    // A row with the first candidate sold and the second kept gives "○×"; other texts of the row
    // are passed over.
    QString marks;
    for (const ReportText& t : Row(page, y))
        if (t.text == QStringLiteral("○") || t.text == QStringLiteral("×"))
            marks += t.text;
    return marks;
}

// A simulation state filled by hand, with amounts chosen so that each printed text can be traced
// to one field. `set` refers into the state on the heap, so `state` must be declared before it.
struct Records {
    std::unique_ptr<SimulationState> state = std::make_unique<SimulationState>();
    KoteiSimSetData& set = state->KoteiSimSet;

    // `cases` cases; candidates by asset number; case i sells the candidates whose bit i has.
    Records(int cases, std::vector<int> candidates = {0, 3}) {
        // Four digits, because the sale page prints "1234" and the selection page "1,234".
        set.CurScore = 1234;
        // The second half of Repay holds the current balances; these three are cash, short-term
        // and long-term loans. The fraction shows that amounts are cut and not rounded: 60000.7
        // prints as 60,000.
        set.Repay[KoteiRepayRows + 3] = Tagged(Amount(u"60000.7"));
        set.Repay[KoteiRepayRows + 4] = Tagged(Decimal(30000));
        set.Repay[KoteiRepayRows + 5] = Tagged(Decimal(50000));
        set.CandidateCount = static_cast<std::int16_t>(candidates.size());
        for (std::size_t m = 0; m < candidates.size(); ++m)
            set.Candidate[m] = static_cast<std::int16_t>(candidates[m]);
        set.Count = cases;
        // Room for two at least: case 2 is written below, and a test may add it to a one-case set.
        state->KoteiSimCases.resize(static_cast<std::size_t>(std::max(cases, 2)));
        for (int i = 0; i < cases; ++i) {
            KoteiSimCaseData& c = state->KoteiSimCases[static_cast<std::size_t>(i)];
            c.Rank = static_cast<std::int16_t>(i + 1);
            // Against the current 1234 the cases print +6, +5, +4 and so on.
            c.Score = 1240 - i;
            // With candidates {0, 3}, case 1 has bit 0 set and bit 1 clear: asset 0 is sold and
            // asset 3 kept. Sold is indexed by asset number, not by the place among the
            // candidates.
            for (std::size_t m = 0; m < candidates.size(); ++m)
                c.Sold[static_cast<std::size_t>(candidates[m])] = (i >> m) & 1 ? True16 : False16;
            c.TaxDelta = Tagged(Amount(u"1500.6"));
            // In order: fixed assets, special profit, special loss, cash, short-term and long-term
            // loans. The cash amount carries the case number, so +8,001 can come from case 1
            // alone; the last 0 tests "±0".
            const std::int64_t deltas[] = {-6001, 4001, 3001, 8000 + i, -2000, 0};
            for (std::size_t d = 0; d < KoteiRepayRows; ++d)
                c.Delta[d] = Tagged(Decimal(deltas[d]));
        }
        // A negative amount with a fraction, to tell cutting toward zero (-2,500) from rounding
        // down (-2,501). It is written for a one-case set too, which is why the vector has at
        // least two entries.
        c(1).Delta[4] = Tagged(Amount(u"-2500.9"));
    }
    KoteiSimCaseData& c(int i) { return state->KoteiSimCases[static_cast<std::size_t>(i)]; }

    AssetSaleReport sale(bool retained = true) const {
        // 7000.9 is the tax of the current row, printed as 7,000. No list of cases is given, and
        // the P cells then print nothing.
        return AssetSaleReport(set, state->KoteiSimCases, nullptr, 0, Amount(u"7000.9"), retained);
    }
    SaleSelectionReport selection(bool retained = true) const {
        return SaleSelectionReport(set, state->KoteiSimCases, nullptr, 0, Amount(u"7000.9"), retained);
    }
};

// `rows` is the number of case rows on a page, and `rankView` adds the grade column. The other
// settings keep their defaults.
SimReportContext Rows(int rows, bool rankView = false) {
    SimReportContext context;
    context.rows = rows;
    context.rankView = rankView;
    return context;
}

// An expected text. `x` is the left edge of the column for centred texts and the right end for
// right-aligned ones, which stop 56.7 twips short of the column's edge: 1587.6 - 56.7 = 1530.9.
struct Placed {
    const char16_t* text;
    TextAnchor anchor;
    double x;
    double y;
    double width; // centred texts
    double points;
};

void ExpectPlaced(const ReportPage& page, const Placed& p) {
    SCOPED_TRACE(QString::fromUtf16(p.text).toStdString());
    const ReportText& t = Text(page, QString::fromUtf16(p.text));
    EXPECT_EQ(t.anchor, p.anchor);
    EXPECT_NEAR(t.x, p.x, 1e-6);
    EXPECT_NEAR(t.y, p.y, 1e-6);
    // Width matters only where the text is centred in it, so the tables give 0 for the other
    // anchors.
    if (p.anchor == TextAnchor::Center) {
        EXPECT_NEAR(t.width, p.width, 1e-6);
    }
    EXPECT_EQ(t.points, p.points);
}

constexpr auto C = TextAnchor::Center;
constexpr auto R = TextAnchor::Right;
constexpr auto L = TextAnchor::Left;

TEST(AssetSaleReportTest, TitleHeadingsAndCurrentRowOfTheSalePage) {
    const Records records(2);
    const ReportPage page = test::LayOut(records.sale(), Rows(10), 1);
    // Four fixed-width columns of 737.1 less the grade, then tax and three amounts of 1,984.5.
    const double t = 737.1 * 3 + 1984.5 * 4;
    // Headings of two lines stand at 963.9 and 1160.7452, those of one line between them at
    // 1048.95. The footnote lies 100 twips below a table of 13 steps: three for the head and the
    // current row, ten for the cases.
    const Placed placed[] = {
        {u"固定資産売却シミュレーション結果", C, 850.5, 170.1, t, 14},
        {u"[金額単位:千円]    1ページ", R, 850.5 + t, 793.8, 0, 12},
        {u"評点＝0.1Ｘ2＋0.2Ｙ", L, 850.5, 793.8, 0, 12},
        {u"総合", C, 850.5, 963.9, 737.1, 10},
        {u"順位", C, 850.5, 1160.7452, 737.1, 10},
        {u"現在値", C, 850.5, 1470.9906, 737.1, 10},
        {u"評点", C, 1587.6, 1048.95, 737.1, 10},
        {u"P点", C, 2324.7, 963.9, 737.1, 10},
        {u"(土)", C, 2324.7, 1160.7452, 737.1, 10},
        {u"税額", C, 3061.8, 963.9, 1984.5, 10},
        {u"(留保金課税あり)", C, 3061.8, 1160.7452, 1984.5, 10},
        {u"現金預金", C, 5046.3, 1048.95, 1984.5, 10},
        {u"短期借入金", C, 7030.8, 1048.95, 1984.5, 10},
        {u"長期借入金・", C, 9015.3, 963.9, 1984.5, 10},
        {u"社債等", C, 9015.3, 1160.7452, 1984.5, 10},
        // The current row: the score as a plain number, the window's tax and the balances, cut.
        {u"1234", R, 2268.0, 1470.9906, 0, 12},
        {u"7,000", R, 4989.6, 1470.9906, 0, 12},
        {u"60,000", R, 6974.1, 1470.9906, 0, 12},
        {u"30,000", R, 8958.6, 1470.9906, 0, 12},
        {u"50,000", R, 10943.1, 1470.9906, 0, 12},
        {u"※平成18年 5月 1日施行の経審に従って評点を算出しています。", L, 850.5, 850.5 + 13 * SaleStep + 100,
         0, 10},
    };
    for (const Placed& p : placed)
        ExpectPlaced(page, p);
    EXPECT_TRUE(Text(page, QStringLiteral("固定資産売却シミュレーション結果")).bold);
    EXPECT_TRUE(Text(page, QStringLiteral("[金額単位:千円]    1ページ")).bottomOnY);
    EXPECT_TRUE(Text(page, QStringLiteral("評点＝0.1Ｘ2＋0.2Ｙ")).bottomOnY);
    // Without rankView there is no grade heading, and the tax column follows P directly.
    EXPECT_EQ(test::Find(page, QStringLiteral("格付")), nullptr);
    EXPECT_EQ(test::Find(page, QStringLiteral("1,234")), nullptr);
}

TEST(AssetSaleReportTest, TitleHeadingsAndCurrentRowOfTheSelectionPage) {
    const Records records(2, {0, 3});
    SimReportContext context = Rows(10);
    // Switches the footnote to the 2003 rules (平成15年); the sale page test above keeps the default
    // and gets the 2006 text.
    context.useTables2006 = 0;
    const ReportPage page = test::LayOut(records.selection(), context, 1);
    // Three fixed columns and two candidates of 567, then seven amounts of 1701: 14742.
    const double t = 567 * (3 + 2) + 1701 * 7;
    // The asset letters start at 850.5 + 3 x 567 = 2551.5, and the tax column follows the second
    // of them at 3685.5. The table is 15.2 steps high: 5.2 above the case rows and ten rows.
    const Placed placed[] = {
        {u"売却固定資産選択シミュレーション結果", C, 850.5, 170.1, t, 14}, // clear of the subtitle
        {u"1ページ", R, 850.5 + t, 793.8, 0, 12},
        {u"評点＝0.1Ｘ2＋0.2Ｙ　売却する：○,売却しない：×", L, 850.5, 793.8, 0, 12},
        {u"物 件", C, 2551.5, 1005.136, 1134, 10},
        {u"項               目", C, 3685.5, 1005.136, 1701 * 7, 10},
        {u"総合", C, 850.5, 1430.3864, 567, 10},
        {u"順位", C, 850.5, 1636.5682, 567, 10},
        {u"現在", C, 850.5, 1938.1091, 567, 10},
        {u"評点", C, 1417.5, 1520.591, 567, 10},
        {u"P点", C, 1984.5, 1430.3864, 567, 10},
        {u"(土)", C, 1984.5, 1636.5682, 567, 10},
        {u"Ａ", C, 2551.5, 1520.591, 567, 10},
        {u"Ｄ", C, 3118.5, 1520.591, 567, 10},
        {u"税額", C, 3685.5, 1430.3864, 1701, 10},
        {u"(留保金課税あり)", C, 3685.5, 1636.5682, 1701, 10},
        {u"固定資産", C, 5386.5, 1520.591, 1701, 10},
        {u"特別利益", C, 7087.5, 1520.591, 1701, 10},
        {u"特別損失", C, 8788.5, 1520.591, 1701, 10},
        {u"現金預金", C, 10489.5, 1520.591, 1701, 10},
        {u"短期借入金", C, 12190.5, 1520.591, 1701, 10},
        {u"長期借入金", C, 13891.5, 1430.3864, 1701, 10},
        {u"・社債等", C, 13891.5, 1636.5682, 1701, 10},
        // The current score with separators here, and the window's tax.
        {u"1,234", R, 1927.8, SelectionCurrent, 0, 12},
        {u"7,000", R, 5329.8, SelectionCurrent, 0, 12},
        {u"※平成15年10月 1日施行の経審に従って評点を算出しています。", L, 850.5,
         850.5 + 15.2 * SelectionStep + 100, 0, 10},
    };
    for (const Placed& p : placed)
        ExpectPlaced(page, p);
    EXPECT_TRUE(Text(page, QStringLiteral("1ページ")).bottomOnY);
    EXPECT_EQ(test::Find(page, QStringLiteral("1234")), nullptr);
    // No unit text on this page, and the asset cells of the current row stay empty.
    for (const ReportText& text : page.texts)
        EXPECT_FALSE(text.text.contains(QStringLiteral("金額単位"))) << text.text.toStdString();
    EXPECT_EQ(Marks(page, SelectionCurrent), QString());
}

TEST(AssetSaleReportTest, CaseRowsPrintTheirRecordsAndTheSalePageOnlyTheUseOfTheProceeds) {
    const Records records(3);
    const ReportPage sale = test::LayOut(records.sale(false), Rows(10), 1);
    // The second case row. The first stands at 1837.9358, which is three steps and a further 56.7
    // twips below the table's top at 850.5.
    const double y2 = 1837.9358 + SaleStep;
    const Placed placed[] = {
        {u"(留保金課税なし)", C, 3061.8, 1160.7452, 1984.5, 10},
        {u"2", R, 1530.9, y2, 0, 12},
        {u"+5", R, 2268.0, y2, 0, 12}, // 1239 against 1234
        {u"+8,001", R, 6974.1, y2, 0, 12},
        {u"-2,500", R, 8958.6, y2, 0, 12}, // -2,500.9 cut toward zero
    };
    for (const Placed& p : placed)
        ExpectPlaced(sale, p);
    // Every row: rank, score change, tax, cash, short-term and long-term loans; nothing else.
    for (int k = 0; k < 3; ++k) {
        const std::vector<ReportText> row = Row(sale, 1837.9358 + k * SaleStep);
        // The exact count proves that no cell is printed for P or for the three amounts this page
        // leaves out.
        ASSERT_EQ(row.size(), 6U) << k;
        EXPECT_EQ(row[2].text, QStringLiteral("+1,500"));
        EXPECT_NEAR(row[2].x, 4989.6, 1e-6);
        EXPECT_EQ(row[5].text, QStringLiteral("±0"));
        EXPECT_NEAR(row[5].x, 10943.1, 1e-6);
    }
    // The page has room for ten rows, but the fourth has no case and must stay blank.
    EXPECT_EQ(Row(sale, 1837.9358 + 3 * SaleStep).size(), 0U);
    // The first three deltas and their headings must appear nowhere on the page, even though the
    // records hold them.
    for (const char16_t* absent : {u"固定資産", u"特別利益", u"特別損失", u"-6,001", u"+4,001", u"+3,001"})
        EXPECT_EQ(test::Find(sale, QString::fromUtf16(absent)), nullptr)
            << QString::fromUtf16(absent).toStdString();

    // The selection page prints all six amounts of the same records, after the marks.
    const ReportPage selection = test::LayOut(records.selection(), Rows(10), 1);
    const std::vector<ReportText> row = Row(selection, SelectionFirstRow + SelectionStep);
    // Case 1 sells asset 0 and keeps asset 3, hence ○ then ×. The marks are centred, so their x is
    // the column's left edge; the amounts give their right ends, such as 5386.5 - 56.7 = 5329.8.
    const std::pair<const char16_t*, double> cells[] = {
        {u"2", 1360.8},       {u"+5", 1927.8},      {u"○", 2551.5},      {u"×", 3118.5},
        {u"+1,500", 5329.8},  {u"-6,001", 7030.8},  {u"+4,001", 8731.8}, {u"+3,001", 10432.8},
        {u"+8,001", 12133.8}, {u"-2,500", 13834.8}, {u"±0", 15535.8},
    };
    ASSERT_EQ(row.size(), std::size(cells));
    for (std::size_t i = 0; i < row.size(); ++i) {
        EXPECT_EQ(row[i].text, QString::fromUtf16(cells[i].first)) << i;
        EXPECT_NEAR(row[i].x, cells[i].second, 1e-6) << i;
        EXPECT_EQ(row[i].points, 12) << i;
        // Twelve points in a row of 257.7 twips: centred between its rules, off the one below.
        EXPECT_NEAR(row[i].middleHeight, SelectionStep, 1e-9) << i;
    }
    // The current row is centred between its own two rules, 284 twips apart, and not in a row of
    // one step.
    for (const ReportText& t : Row(selection, SelectionCurrent))
        EXPECT_EQ(t.middleHeight, 2165 - 1881) << t.text.toStdString();
    // The sale page's taller rows take the values by their tops.
    for (const ReportText& t : sale.texts)
        EXPECT_EQ(t.middleHeight, 0) << t.text.toStdString();
}

TEST(AssetSaleReportTest, MarksStandInTheCandidatesColumnsInAssetOrder) {
    // Case i sells candidate m when bit m of i is set: 0 keeps both, 3 sells both.
    const Records records(4, {0, 3});
    const ReportPage page = test::LayOut(records.selection(), Rows(10), 1);
    const QString expected[] = {QStringLiteral("××"), QStringLiteral("○×"), QStringLiteral("×○"),
                                QStringLiteral("○○")};
    for (int k = 0; k < 4; ++k) {
        const double y = SelectionFirstRow + k * SelectionStep;
        EXPECT_EQ(Marks(page, y), expected[k]) << k;
        for (const ReportText& t : Row(page, y))
            if (t.text == QStringLiteral("○") || t.text == QStringLiteral("×")) {
                EXPECT_EQ(t.anchor, TextAnchor::Center);
                EXPECT_EQ(t.width, 567);
                // The two candidate columns: 850.5 + 3 x 567 and one column further.
                EXPECT_TRUE(t.x == 2551.5 || t.x == 3118.5) << t.x;
            }
    }

    // Ten candidates: every one sold in the last case and none in the first.
    std::vector<int> all(10);
    for (int a = 0; a < 10; ++a)
        all[static_cast<std::size_t>(a)] = a;
    // The bit pattern of Records would sell all ten assets only in case 1023, so the second case
    // is made by hand. The vector already has room for it, but Count must be raised for the report
    // to print it.
    Records ten(1, all);
    ten.set.Count = 2;
    // Copies case 0, in which nothing is sold; then the rank and the ten marks are changed.
    ten.c(1) = ten.c(0);
    ten.c(1).Rank = 2;
    for (int a = 0; a < 10; ++a)
        ten.c(1).Sold[static_cast<std::size_t>(a)] = True16;
    const ReportPage wide = test::LayOut(ten.selection(), Rows(10), 1);
    EXPECT_EQ(Marks(wide, SelectionFirstRow), QString(10, u'×'));
    EXPECT_EQ(Marks(wide, SelectionFirstRow + SelectionStep), QString(10, u'○'));
}

TEST(AssetSaleReportTest, TheAssetBlockGrowsWithTheCandidatesAndTheGradeColumn) {
    struct Case {
        std::vector<int> candidates;
        bool rankView;
        double assetsX;
        double width;
    };
    // Each width is 567 x (fixed columns + candidates) + 1701 x 7. Ten candidates with the grade
    // give 567 x 14 + 11907 = 19845; one candidate without it gives 567 x 4 + 11907.
    const Case cases[] = {
        {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, true, 850.5 + 567 * 4, 19845}, // ends at 20,695.5
        {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, false, 850.5 + 567 * 3, 19278},
        {{6}, false, 850.5 + 567 * 3, 567 * 4 + 1701 * 7},
        {{2}, true, 850.5 + 567 * 4, 567 * 5 + 1701 * 7},
    };
    for (const Case& k : cases) {
        // The trace number is ten times the candidates plus 1 for the grade column: 101, 100, 10
        // and 11.
        SCOPED_TRACE(k.candidates.size() * 10 + (k.rankView ? 1 : 0));
        const Records records(1, k.candidates);
        const ReportPage page = test::LayOut(records.selection(), Rows(10, k.rankView), 1);
        const double n = static_cast<double>(k.candidates.size());
        ASSERT_EQ(page.boxes.size(), 1U);
        EXPECT_NEAR(page.boxes[0].width, k.width, 1e-6);
        // The table with its left margin must still fit the page, even at its widest.
        EXPECT_LE(850.5 + k.width, records.selection().logicalPage(Rows(10, k.rankView)).width());
        EXPECT_NEAR(Text(page, QStringLiteral("売却固定資産選択シミュレーション結果")).width, k.width, 1e-6);
        const ReportText& group = Text(page, QStringLiteral("物 件"));
        EXPECT_NEAR(group.x, k.assetsX, 1e-6);
        EXPECT_NEAR(group.width, 567 * n, 1e-6);
        // The letters of the candidates, left to right from the block's start.
        for (std::size_t m = 0; m < k.candidates.size(); ++m) {
            // The letter goes by asset number and its place by the order among the candidates:
            // asset 6 alone takes string 41608 but stands in the first column.
            const ReportText& letter = Text(page, LoadResString(41602 + k.candidates[m]));
            EXPECT_NEAR(letter.x, k.assetsX + 567 * static_cast<double>(m), 1e-6);
        }
        const ReportText& tax = Text(page, QStringLiteral("税額"));
        EXPECT_NEAR(tax.x, k.assetsX + 567 * n, 1e-6);
        // Thick rules close the fixed columns and the asset block over the whole box.
        const int height = Whole(15.2 * SelectionStep);
        EXPECT_TRUE(HasLine(page, {Whole(k.assetsX), 850, 0, height, 2}));
        EXPECT_TRUE(HasLine(page, {Whole(k.assetsX + 567 * n), 850, 0, height, 2}));
        EXPECT_EQ(test::Find(page, QStringLiteral("格付")) != nullptr, k.rankView);
    }
    EXPECT_DOUBLE_EQ(850.5 + 19845, 20695.5);
    // With no candidates the asset block vanishes together with its group heading, and the tax
    // column moves up against the three fixed ones.
    const Records none(1, {});
    const ReportPage empty = test::LayOut(none.selection(), Rows(10), 1);
    EXPECT_EQ(test::Find(empty, QStringLiteral("物 件")), nullptr);
    EXPECT_NEAR(Text(empty, QStringLiteral("税額")).x, 850.5 + 567 * 3, 1e-6);

    const Records sale(1);
    // On the sale page the grade column is as wide as the other fixed ones, 737.1, and pushes the
    // tax column from 3061.8 to 3798.9.
    const ReportPage graded = test::LayOut(sale.sale(), Rows(10, true), 1);
    EXPECT_NEAR(graded.boxes.at(0).width, 737.1 * 4 + 1984.5 * 4, 1e-6);
    EXPECT_NEAR(Text(graded, QStringLiteral("格付")).x, 850.5 + 737.1 * 3, 1e-6);
    EXPECT_NEAR(Text(graded, QStringLiteral("格付")).y, 1048.95, 1e-6);
    EXPECT_NEAR(Text(graded, QStringLiteral("税額")).x, 850.5 + 737.1 * 4, 1e-6);
}

// The rules of a page in whole twips: box, rules across, vertical rules.
TEST(AssetSaleReportTest, TheLastPageKeepsEveryRowsRules) {
    // Seven cases at five rows a page fill page 1 and leave two for page 2.
    const Records records(7);
    const SimReportContext context = Rows(5);
    EXPECT_EQ(records.sale().pageCount(context), 2);
    EXPECT_EQ(records.selection().pageCount(context), 2);
    EXPECT_EQ(records.sale().logicalPage(context), SimPageSize(SimKinds::Kotei, 5));
    EXPECT_EQ(records.selection().logicalPage(context), SimPageSize(SimKinds::KoteiSel, 5));

    // The sale page: two cases on page 2, five rows of rules.
    const ReportPage sale = test::LayOut(records.sale(), context, 2);
    // Rank 6 opens page 2 at the height where rank 1 stood on page 1, so row positions start anew
    // on each page.
    EXPECT_EQ(Text(sale, QStringLiteral("6")).y, 1837.9358);
    EXPECT_EQ(test::Find(sale, QStringLiteral("8")), nullptr);
    EXPECT_EQ(test::Find(sale, QStringLiteral("1")), nullptr);
    const int width = Whole(737.1 * 3 + 1984.5 * 4); // 10149
    const int height = Whole(8 * SaleStep);          // 2482
    ASSERT_EQ(sale.boxes.size(), 1U);
    EXPECT_EQ(Whole(sale.boxes[0].x), 850);
    EXPECT_EQ(Whole(sale.boxes[0].y), 850);
    EXPECT_EQ(Whole(sale.boxes[0].width), width);
    EXPECT_EQ(Whole(sale.boxes[0].height), height);
    EXPECT_EQ(sale.boxes[0].pen, 2);
    // Positions are compared as whole twips, where an exact half goes to the even neighbour: 850.5
    // becomes 850, and on the selection page 1417.5 becomes 1418 but 1984.5 becomes 1984. The
    // rules at 1750 and 1781 form the double rule under the current row. The bottom edge belongs
    // to the box and has no line of its own.
    const test::WholeLine saleLines[] = {
        {850, 1409, width, 0, 2},  {850, 1750, width, 0, 1},   {850, 1781, width, 0, 1},
        {850, 2091, width, 0, 1},  {850, 2402, width, 0, 1},   {850, 2712, width, 0, 1},
        {850, 3022, width, 0, 1},  {1588, 850, 0, height, 1},  {2325, 850, 0, height, 1},
        {3062, 850, 0, height, 2}, {5046, 850, 0, height, 2},  {7031, 850, 0, height, 1},
        {9015, 850, 0, height, 1}, {11000, 850, 0, height, 1},
    };
    for (const test::WholeLine& l : saleLines)
        EXPECT_TRUE(HasLine(sale, l)) << l.x << "," << l.y;
    // Every listed rule was found, so an equal count means the page has no others.
    EXPECT_EQ(sale.lines.size(), std::size(saleLines));
    EXPECT_NEAR(Text(sale, SimReportFootnote(1)).y, 850.5 + 8 * SaleStep + 100, 1e-6);

    // The selection page: R + 1 thin rules below the double rule, the last on the box's bottom.
    const ReportPage selection = test::LayOut(records.selection(), context, 2);
    EXPECT_EQ(Text(selection, QStringLiteral("7")).y, SelectionFirstRow + SelectionStep);
    const int w = Whole(567 * 5 + 1701 * 7); // 14742
    const int h = Whole(10.2 * SelectionStep);
    // The thin vertical rules start below the group headings, two steps down at 1366, and so are
    // two steps shorter than the box. The thick ones beside the asset block run its full height.
    const int inner = Whole(8.2 * SelectionStep);
    ASSERT_EQ(selection.boxes.size(), 1U);
    EXPECT_EQ(Whole(selection.boxes[0].width), w);
    EXPECT_EQ(Whole(selection.boxes[0].height), h);
    const test::WholeLine selectionLines[] = {
        {850, 1881, w, 0, 2},       {850, 1366, w, 0, 1},       {850, 2165, w, 0, 1},
        {850, 2191, w, 0, 1},       {850, 2448, w, 0, 1},       {850, 2706, w, 0, 1},
        {850, 2964, w, 0, 1},       {850, 3222, w, 0, 1},       {850, 3479, w, 0, 1},
        {1418, 1366, 0, inner, 1},  {1984, 1366, 0, inner, 1},  {3118, 1366, 0, inner, 1},
        {5386, 1366, 0, inner, 1},  {7088, 1366, 0, inner, 1},  {8788, 1366, 0, inner, 1},
        {10490, 1366, 0, inner, 1}, {12190, 1366, 0, inner, 1}, {13892, 1366, 0, inner, 1},
        {2552, 850, 0, h, 2},       {3686, 850, 0, h, 2},
    };
    for (const test::WholeLine& l : selectionLines)
        EXPECT_TRUE(HasLine(selection, l)) << l.x << "," << l.y;
    EXPECT_EQ(selection.lines.size(), std::size(selectionLines));
    EXPECT_EQ(850 + h, 3479); // the last row rule lies on the box's bottom edge

    // A page past the cases: headings, the current row and an empty ruled table.
    const ReportPage past = test::LayOut(records.selection(), context, 3);
    EXPECT_NE(test::Find(past, QStringLiteral("1,234")), nullptr);
    EXPECT_TRUE(Row(past, SelectionFirstRow).empty());
    EXPECT_EQ(past.lines.size(), std::size(selectionLines));
}

TEST(AssetSaleReportTest, EachMakerLaysOutOnlyItsOwnKind) {
    auto state = std::make_unique<SimulationState>();
    SimReportRequest request;
    request.state = state.get();
    const std::pair<SimReportMaker, std::int32_t> makers[] = {{MakeAssetSaleReport, SimKinds::Kotei},
                                                              {MakeSaleSelectionReport, SimKinds::KoteiSel}};
    for (const auto& [make, own] : makers) {
        // Tries each kind from 0 to 11, so a maker that accepted another report's kind would be
        // noticed.
        for (std::int32_t kind = 0; kind <= 11; ++kind) {
            request.kind = kind;
            const auto layout = make(request);
            EXPECT_EQ(layout != nullptr, kind == own) << kind;
            if (layout) {
                EXPECT_EQ(layout->kind(), kind);
            }
        }
        request.kind = own;
        request.state = nullptr;
        EXPECT_EQ(make(request), nullptr);
        // The request is shared by both makers, so the state must be put back before the next one
        // is tried.
        request.state = state.get();
    }
}

// Ranks split at the current P: above it "上", at it "中", below it "下".
RankTables RanksAround(int trade, int p) {
    RankTables ranks;
    // The second value of an entry is its highest P and the third its lowest, with 0 for an open
    // end. For p = 900, "上" starts at 901, "中" is 900 alone and "下" ends at 899, so each whole P
    // has one grade.
    ranks.RankTable[static_cast<std::size_t>(trade)] = {
        {QStringLiteral("上"), 0, p + 1}, {QStringLiteral("中"), p, p}, {QStringLiteral("下"), p - 1, 0}};
    return ranks;
}

// Works out the grade for RanksAround without the table, so the tests do not compare the report
// with its own lookup.
QString GradeOf(int p, int current) {
    return p > current ? QStringLiteral("上") : p == current ? QStringLiteral("中") : QStringLiteral("下");
}

// A family run as its result window shows it, and the report the window asks for: P for trade 0,
// ranks split at the current P, the grade column on.
struct ListedRun : ::testing::Test, test::FamilyDrive {
    ListedRun(SimFamily run, SimReportMaker make) : FamilyDrive(std::move(run)) {
        family.report.make = std::move(make);
    }
    // The report is given plain pointers to the list, the state and the ranks. Members are
    // destroyed in reverse order, so `layout` and `context` must stay declared after `cases` and
    // `ranks`.
    std::unique_ptr<SimCaseList> cases;
    int current = 0;
    RankTables ranks;
    std::unique_ptr<SimReportLayout> layout;
    SimReportContext context;

    // Call it after the test has typed its input, because it starts the run at once. A failed
    // ASSERT leaves only this method, so the tests check HasFatalFailure() before they use
    // `layout`.
    void report(int rows) {
        ASSERT_TRUE(startAndRun());
        cases = list();
        cases->fillP(0, 1);
        ASSERT_TRUE(cases->currentP());
        current = *cases->currentP();
        // The current P is known only after the run and fillP, so the rank table cannot be built
        // earlier.
        ranks = RanksAround(0, current);
        SimReportRequest request;
        request.kind = family.kind;
        request.make = family.report.make;
        request.state = state.get();
        request.cases = cases.get();
        request.tradeSlot = 0;
        // The tax comes from the same list the tests compare with, as the report does not work it
        // out here.
        request.tax = cases->currentTax();
        layout = MakeSimReportLayout(request);
        ASSERT_NE(layout, nullptr);
        context = Rows(rows, true);
        context.rankTables = &ranks;
    }
};

struct SelectionRun : ListedRun {
    SelectionRun() : ListedRun(SaleSelectionFamily(), MakeSaleSelectionReport) {}
};

TEST_F(SelectionRun, PGradesAndCurrentAmountsAreThoseOfTheWindowsList) {
    KoteiSimSetData& set = state->KoteiSimSet;
    set.RepayOrder = {1, 2, 0};
    // Asset 1 sells at a profit of 20000 (30000 - 10000) and asset 4 at a loss of 19000 (1000 -
    // 20000), so both special items come into play.
    for (const auto& [asset, price, book] :
         {std::tuple{1, "30000", "10000"}, std::tuple{4, "1000", "20000"}}) {
        ASSERT_TRUE(TypeKoteiAssetAmount(set, asset, KoteiAssetRow::Price, QString::fromUtf8(price)));
        ASSERT_TRUE(TypeKoteiAssetAmount(set, asset, KoteiAssetRow::Book, QString::fromUtf8(book)));
        set.SellFlag[static_cast<std::size_t>(asset)] = True16;
    }
    // Forty rows keep all the cases on one page.
    report(40);
    ASSERT_FALSE(HasFatalFailure());
    const ReportPage page = test::LayOut(*layout, context, 1);

    const std::vector<ReportText> currentRow = Row(page, SelectionCurrent);
    // Score, P, grade, tax and the six amounts as the window's current row shows them.
    ASSERT_EQ(currentRow.size(), 3U + 1U + 6U);
    EXPECT_EQ(currentRow[1].text, QString::number(current));
    EXPECT_NEAR(currentRow[1].x, 2494.8, 1e-6);
    EXPECT_EQ(currentRow[2].text, QStringLiteral("中"));
    EXPECT_NEAR(currentRow[2].x, 2551.5, 1e-6);
    for (int j = 0; j < 6; ++j)
        EXPECT_EQ(currentRow[4 + static_cast<std::size_t>(j)].text,
                  cases->currentItemText(2 + j)) // the shown columns after the two candidates
            << j;
    // With the grade there are four fixed columns before the assets; the letters are those of
    // assets 1 and 4.
    EXPECT_NEAR(Text(page, QStringLiteral("Ｂ")).x, 850.5 + 567 * 4, 1e-6);
    EXPECT_NEAR(Text(page, QStringLiteral("Ｅ")).x, 850.5 + 567 * 5, 1e-6);

    // Two candidates, each kept or sold, make 2 x 2 cases.
    ASSERT_EQ(cases->rowCount(), 4);
    for (int row = 0; row < cases->rowCount(); ++row) {
        SCOPED_TRACE(row);
        const double y = SelectionFirstRow + row * SelectionStep;
        // The list has its own row order, so the record is looked up through caseOfRow and not by
        // the row number.
        const KoteiSimCaseData& c = state->KoteiSimCases[static_cast<std::size_t>(cases->caseOfRow(row))];
        const std::vector<ReportText> cells = Row(page, y);
        ASSERT_GE(cells.size(), 3U);
        EXPECT_EQ(cells[0].text, QString::number(c.Rank));
        EXPECT_EQ(cells[1].text, ReportForm(cases->scoreText(row)));
        EXPECT_EQ(cells[2].text, cases->pText(row));
        ASSERT_GE(cells.size(), 4U);
        EXPECT_EQ(cells[3].text, GradeOf(*cases->p(row), current));
        EXPECT_NEAR(cells[3].x, 2551.5, 1e-6);
        // The first two items of a list row are the candidates' marks, written as the report
        // writes them.
        EXPECT_EQ(Marks(page, y), cases->itemText(row, 0) + cases->itemText(row, 1));
    }
}

struct SaleRun : ListedRun {
    // The assets are loaded before a test types a price, since the typed amounts go into the
    // loaded state.
    SaleRun() : ListedRun(AssetSaleFamily(), MakeAssetSaleReport) { LoadKoteiAssets(*state); }
};

TEST_F(SaleRun, PAndGradesAreThoseOfTheWindowsListRowByRow) {
    KoteiSimSetData& set = state->KoteiSimSet;
    ASSERT_TRUE(TypeKoteiAssetAmount(set, 0, KoteiAssetRow::Price, QStringLiteral("10000")));
    ASSERT_TRUE(TypeKoteiAssetAmount(set, 0, KoteiAssetRow::Book, QStringLiteral("6000")));
    set.SellFlag[0] = True16;
    // The step and the lower limits shape the cases the run makes, so they must be entered before
    // report().
    sheet.setStepText(QStringLiteral("2000"));
    sheet.commitEdit(1, SimLimitSheet::LowerColumn, QStringLiteral("24000"));
    sheet.commitEdit(2, SimLimitSheet::LowerColumn, QStringLiteral("44000"));
    report(10);
    ASSERT_FALSE(HasFatalFailure());
    // Fifteen cases at ten rows a page: the second page has five filled rows and five that must be
    // blank.
    ASSERT_EQ(cases->rowCount(), 15);
    EXPECT_EQ(layout->pageCount(context), 2);
    for (int page = 1; page <= 2; ++page) {
        const ReportPage out = test::LayOut(*layout, context, page);
        const std::vector<ReportText> currentRow = Row(out, 1470.9906);
        ASSERT_GE(currentRow.size(), 4U);
        // On the sale page the label "現在値" shares the height of the current row and takes index 0,
        // so P is at index 2 and the grade at 3.
        EXPECT_EQ(currentRow[2].text, QString::number(current));
        EXPECT_NEAR(currentRow[2].x, 3005.1, 1e-6);
        EXPECT_EQ(currentRow[3].text, QStringLiteral("中"));
        for (int k = 0; k < 10; ++k) {
            // For example, k = 3 on page 2 is list row 13.
            const int row = (page - 1) * 10 + k;
            const std::vector<ReportText> cells = Row(out, 1837.9358 + k * SaleStep);
            if (row >= cases->rowCount()) {
                EXPECT_TRUE(cells.empty());
                continue;
            }
            SCOPED_TRACE(row);
            // Rank, score change, P, grade, tax, cash and the two loans; the amounts checked below
            // therefore start at index 5.
            ASSERT_EQ(cells.size(), 8U);
            EXPECT_EQ(cells[2].text, cases->pText(row));
            EXPECT_EQ(cells[3].text, GradeOf(*cases->p(row), current));
            for (int j = 0; j < 3; ++j) // cash and the loans, as the window lists them
                EXPECT_EQ(cells[5 + static_cast<std::size_t>(j)].text, ReportForm(cases->itemText(row, j)));
        }
    }
}

} // namespace
} // namespace nv
