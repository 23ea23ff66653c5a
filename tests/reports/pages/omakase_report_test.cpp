// The full-automatic report: the page list over the listed codes, each page from its own code's
// grid and P column, and the layouts of the statement, depreciation and debt-forgiveness pages.

#include "reports/pages/omakase_report_layouts.h"
#include "reports/pages/omakase_report_pages.h"
#include "reports/pages/report_page_lookup.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace nv {
namespace {

// A grid as the full-automatic run saves it: headings, the current row, `cases` case rows with
// ranks "1".."n", the score change, P (800 and up) with its grade ("B") when grades are shown, and
// `items` item columns.
OmakaseResultGrid Grid(int cases, int items, const QStringList& currentItems = {}, bool grades = false) {
    const int first = grades ? 4 : 3;
    OmakaseResultGrid grid;
    grid.resize(2 + cases, first + items);
    grid.fixedRows = 2;
    grid.fixedCols = 1;
    grid.setText(1, 0, QStringLiteral("現在値"));
    grid.setText(1, 1, QStringLiteral("700"));
    grid.setText(1, 2, QStringLiteral("800"));
    for (int j = 0; j < currentItems.size(); ++j)
        grid.setText(1, first + j, currentItems[j]);
    for (int i = 0; i < cases; ++i) {
        grid.setText(2 + i, 0, QString::number(i + 1));
        grid.setText(2 + i, 1, i == 0 ? QStringLiteral("0") : QStringLiteral("+%1").arg(i));
        grid.setText(2 + i, 2, QString::number(801 + i));
        if (grades)
            grid.setText(2 + i, 3, QStringLiteral("B"));
        for (int j = 0; j < items; ++j)
            grid.setText(2 + i, first + j, QStringLiteral("+%1").arg(1000 * (i + 1) + j));
    }
    return grid;
}

ReportPage PageOf(OmakaseReport& report, std::int32_t n) {
    ReportPage page;
    report.layoutPage(page, n);
    return page;
}

struct Fixture {
    std::map<QString, OmakaseResultGrid> files;
    OmakaseReportContext context;
    Fixture() {
        context.rows.fill(50);
        context.trade = 0;
        context.zeigaku = 4321;
    }
    OmakaseReport report(std::vector<QString> codes, OmakasePColumnWriter writeP = {}) {
        return OmakaseReport(std::move(codes), context, std::move(writeP),
                             [this](const QString& code) -> std::optional<OmakaseResultGrid> {
                                 const auto it = files.find(code);
                                 if (it == files.end())
                                     return std::nullopt;
                                 return it->second;
                             });
    }
};

TEST(OmakaseReportTest, PagesFollowTheListAndEachCodesOwnRowsMissingFilesGiveNone) {
    Fixture f;
    f.files[QStringLiteral("t0001")] = Grid(120, 3);
    f.files[QStringLiteral("s0002")] = Grid(30, 1);
    f.files[QStringLiteral("g0001")] = Grid(0, 6);
    OmakaseReport report = f.report(
        {QStringLiteral("t0001"), QStringLiteral("t0006"), QStringLiteral("s0002"), QStringLiteral("g0001")});
    ASSERT_EQ(report.pageCount(), 5); // 3 + none for the missing t0006 + 1 + 1
    const std::vector<std::pair<QString, int>> expected{{QStringLiteral("t00011"), 1},
                                                        {QStringLiteral("t00012"), 2},
                                                        {QStringLiteral("t00013"), 3},
                                                        {QStringLiteral("s00021"), 1},
                                                        {QStringLiteral("g00011"), 1}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(report.pages()[i].sKey, expected[i].first);
        EXPECT_EQ(report.pages()[i].page, expected[i].second);
    }
    EXPECT_FALSE(report.landscape());
    EXPECT_EQ(report.kindOfPage(5), 4);

    // Exactly r cases: one page; r + 1: two.  Rows per page of one kind change only its pages.
    f.files[QStringLiteral("t0001")] = Grid(50, 3);
    EXPECT_EQ(f.report({QStringLiteral("t0001")}).pageCount(), 1);
    f.files[QStringLiteral("t0001")] = Grid(51, 3);
    OmakaseReport two = f.report({QStringLiteral("t0001"), QStringLiteral("s0002")});
    EXPECT_EQ(two.pageCount(), 3);
    two.setRows(2, 10);
    EXPECT_EQ(two.pageCount(), 5);

    // An empty list is one landscape document of no pages; a completed-amount start is landscape.
    EXPECT_TRUE(f.report({}).landscape());
    OmakaseReport none = f.report({});
    EXPECT_EQ(PageOf(none, 1).texts.size(), 0U);
}

TEST(OmakaseReportTest, BalanceSheetPageTakesItsColumnsFromTheMaskAndRanksFromItsGrid) {
    Fixture f;
    // t0016 varies 現金預金, 受取手形 and the discounted notes (positions 0, 1, 20).
    OmakaseResultGrid grid =
        Grid(3, 3, {QStringLiteral("5,000"), QStringLiteral("0"), QStringLiteral("1,200")});
    grid.setText(3, 0, QStringLiteral("*2")); // the grid's own rank text, mark included
    f.files[QStringLiteral("t0016")] = grid;
    OmakaseReport report = f.report({QStringLiteral("t0016")});
    const ReportPage sheet = PageOf(report, 1);

    const ReportText* cash = test::Find(sheet, QStringLiteral("現金預金"));
    ASSERT_NE(cash, nullptr);
    EXPECT_DOUBLE_EQ(cash->x, 1814);
    EXPECT_DOUBLE_EQ(cash->width, 1701);
    EXPECT_DOUBLE_EQ(cash->y, 1229.8745);
    const ReportText* upper = nullptr;
    const ReportText* lower = nullptr;
    for (const ReportText& t : sheet.texts) {
        if (t.text == QStringLiteral("受取手形") && t.x == 1814 + 2 * 1701)
            upper = &t;
        if (t.text == QStringLiteral("割引高"))
            lower = &t;
    }
    ASSERT_NE(upper, nullptr);
    ASSERT_NE(lower, nullptr);
    EXPECT_DOUBLE_EQ(lower->y, 1456.6746);
    const ReportText* assets = test::Find(sheet, QStringLiteral("資産の部"));
    ASSERT_NE(assets, nullptr);
    EXPECT_DOUBLE_EQ(assets->width, 2 * 1701);
    EXPECT_EQ(test::Find(sheet, QStringLiteral("負債の部")), nullptr);
    EXPECT_NE(test::Find(sheet, QStringLiteral("(土)")), nullptr);
    EXPECT_NE(test::Find(sheet, QStringLiteral("[金額単位:千円]    1ページ")), nullptr);

    // Current row: score and P from the grid and the P column; amounts 170.1 inside the edge.
    const ReportText* current = test::Find(sheet, QStringLiteral("5,000"));
    ASSERT_NE(current, nullptr);
    EXPECT_DOUBLE_EQ(current->x, 1814 + 1701 - 170.1);
    EXPECT_DOUBLE_EQ(current->y, 1857.6981);
    EXPECT_NE(test::Find(sheet, QStringLiteral("800")), nullptr);

    // Case rows: the rank as the grid lists it, P on the line of the other numbers, inside the
    // row's rules (48.19 lower it stood on the row's bottom rule).
    const ReportText* marked = test::Find(sheet, QStringLiteral("*2"));
    ASSERT_NE(marked, nullptr);
    EXPECT_DOUBLE_EQ(marked->x, 623.3);
    const ReportText* p2 = test::Find(sheet, QStringLiteral("802"));
    ASSERT_NE(p2, nullptr);
    EXPECT_DOUBLE_EQ(p2->y, marked->y);
    EXPECT_DOUBLE_EQ(p2->x, 1757.3);
    const ReportText* item = test::Find(sheet, QStringLiteral("+2,002"));
    ASSERT_NE(item, nullptr);
    EXPECT_DOUBLE_EQ(item->x, 1814 + 3 * 1701 - 56.7);
    EXPECT_NE(test::Find(sheet, QStringLiteral("+1")), nullptr);

    // Frame: the box, the rule, group ends full height (after position 1 and after 20).
    const double rowHeight = 265.9745383522727;
    ASSERT_EQ(sheet.boxes.size(), 1U);
    EXPECT_EQ(test::Whole(sheet.boxes[0].x), 113);
    EXPECT_EQ(test::Whole(sheet.boxes[0].y), 850);
    EXPECT_EQ(test::Whole(sheet.boxes[0].width), 3 * 567 + 3 * 1701);
    EXPECT_EQ(test::Whole(sheet.boxes[0].height), test::Whole(55 * rowHeight));
    int fullHeight = 0;
    for (const ReportLine& l : sheet.lines)
        fullHeight += test::Whole(l.dx) == 0 && test::Whole(l.y) == 850 ? 1 : 0;
    EXPECT_EQ(fullHeight, 3); // after the fixed columns, after 受取手形, after the discounted notes
    EXPECT_NE(test::Find(sheet, QStringLiteral("※平成18年 5月 1日施行の経審に従って評点を算出しています。")),
              nullptr);
}

TEST(OmakaseReportTest, ProfitAndLossVariantOneHasATaxColumnAndItsMarks) {
    Fixture f;
    OmakaseResultGrid grid = Grid(2, 2, {QString(), QStringLiteral("9,999")}, true);
    grid.setText(2, 0, QStringLiteral("*1"));
    f.files[QStringLiteral("s1001")] = grid;
    f.context.rankView = true;
    // The result window's trade: its P column goes into the loaded grid before the page is drawn.
    OmakaseReport report = f.report({QStringLiteral("s1001")}, [](const QString& code, OmakaseResultGrid& g) {
        EXPECT_EQ(code, QStringLiteral("s1001"));
        g.setText(3, 2, QStringLiteral("777"));
        g.setText(3, 3, QStringLiteral("C"));
    });
    const ReportPage sheet = PageOf(report, 1);
    const ReportText* tax = test::Find(sheet, QStringLiteral("税額"));
    ASSERT_NE(tax, nullptr);
    EXPECT_NEAR(tax->x, 340 + 4 * 793.8, 1e-9);
    EXPECT_DOUBLE_EQ(tax->y, 963.9);
    const ReportText* base = test::Find(sheet, QStringLiteral("4,321"));
    ASSERT_NE(base, nullptr);
    EXPECT_NEAR(base->x, 340 + 4 * 793.8 + 1644.3 - 56.7, 1e-9);
    EXPECT_NE(test::Find(sheet, QStringLiteral("*1")), nullptr);
    EXPECT_NE(test::Find(sheet, QStringLiteral("+1,000")), nullptr); // the tax change
    EXPECT_NE(test::Find(sheet, QStringLiteral("格付")), nullptr);
    EXPECT_NE(test::Find(sheet, QStringLiteral("損益計算書シミュレーション結果")), nullptr);
    const ReportText* p = test::Find(sheet, QStringLiteral("777"));
    ASSERT_NE(p, nullptr);
    EXPECT_DOUBLE_EQ(p->x, 2664.7);
    const ReportText* grade = test::Find(sheet, QStringLiteral("C"));
    ASSERT_NE(grade, nullptr);
    EXPECT_DOUBLE_EQ(grade->x, 2721.4);
    EXPECT_EQ(grade->anchor, TextAnchor::Center);
    EXPECT_EQ(test::Find(sheet, QStringLiteral("802")), nullptr);
    EXPECT_NE(test::Find(sheet, QStringLiteral("+2,001")), nullptr); // the first item after the grade
}

// A profit-and-loss page of two item columns puts its page number on a line of its own above the
// unit line, as the single simulation's report does with so narrow a table; a wider one keeps both
// on the unit line.
TEST(OmakaseReportTest, ANarrowProfitAndLossPageHasItsPageNumberAboveTheUnitLine) {
    Fixture f;
    f.files[QStringLiteral("s0001")] = Grid(2, 2);
    f.files[QStringLiteral("s1001")] = Grid(2, 2);
    OmakaseReport report = f.report({QStringLiteral("s0001"), QStringLiteral("s1001")});
    const ReportPage narrow = PageOf(report, 1);
    const ReportText* page = test::Find(narrow, QStringLiteral("1ページ"));
    const ReportText* unit = test::Find(narrow, QStringLiteral("[金額単位:千円]"));
    ASSERT_NE(page, nullptr);
    ASSERT_NE(unit, nullptr);
    // Its bottom just above the table's top rule (850.5), clear of it.
    EXPECT_LT(unit->y, 850.5);
    EXPECT_GE(unit->y, 850.5 - 56.7);
    EXPECT_LE(page->y, unit->y - 12 * 20) << "a line of its own";
    EXPECT_DOUBLE_EQ(page->x, unit->x);
    EXPECT_EQ(test::Find(narrow, QStringLiteral("[金額単位:千円]    1ページ")), nullptr);
    // The title keeps clear of the page number beside it.
    const ReportText* title = test::Find(narrow, QStringLiteral("損益計算書シミュレーション結果"));
    ASSERT_NE(title, nullptr);
    EXPECT_LT(title->x + title->width, unit->x);
    // With the tax column the table is wide enough for both on one line.
    const ReportPage wide = PageOf(report, 2);
    EXPECT_NE(test::Find(wide, QStringLiteral("[金額単位:千円]    1ページ")), nullptr)
        << "each code counts its own pages";
}

TEST(OmakaseReportTest, DepreciationAndForgivenessRowsAndHeadings) {
    Fixture f;
    f.files[QStringLiteral("g0001")] =
        Grid(1, 6,
             {QString(), QStringLiteral("100"), QStringLiteral("200"), QStringLiteral("300"),
              QStringLiteral("400"), QStringLiteral("1,000")});
    OmakaseResultGrid saimu = Grid(1, 7);
    const QStringList cells = QStringLiteral("+12 +500 -300 0 -200 0 0").split(u' ');
    for (int j = 0; j < 7; ++j)
        saimu.setText(2, 3 + j, cells[j]);
    saimu.setText(1, 4, QStringLiteral("77"));
    f.files[QStringLiteral("d0001")] = saimu;
    f.context.saimuBookNonOperating = true;
    OmakaseReport report = f.report({QStringLiteral("g0001"), QStringLiteral("d0001")});
    ASSERT_EQ(report.pageCount(), 2);

    const ReportPage g = PageOf(report, 1);
    EXPECT_DOUBLE_EQ(report.logicalPage(1).width(), 14571.9);
    const ReportText* score = test::Find(g, QStringLiteral("700"));
    const ReportText* amount = test::Find(g, QStringLiteral("1,000"));
    ASSERT_NE(score, nullptr);
    ASSERT_NE(amount, nullptr);
    EXPECT_DOUBLE_EQ(score->y, amount->y); // the current row on one line
    EXPECT_DOUBLE_EQ(amount->x, 2608.2 + 6 * 1701 - 56.7);
    EXPECT_NE(test::Find(g, QStringLiteral("販売費及び")), nullptr);
    EXPECT_NE(test::Find(g, QStringLiteral("実施額")), nullptr);
    EXPECT_NE(test::Find(g, QStringLiteral("4,321")), nullptr);
    // A case row's values in the middle of its rules (lower, they stood on the row's bottom rule).
    EXPECT_DOUBLE_EQ(test::Find(g, QStringLiteral("+1,000"))->y, 850.5 + 3 * 17010.0 / 53);
    EXPECT_DOUBLE_EQ(test::Find(g, QStringLiteral("+1,000"))->middleHeight, 17010.0 / 53);

    const ReportPage d = PageOf(report, 2);
    EXPECT_NE(test::Find(d, QStringLiteral("営業外収益")), nullptr);
    EXPECT_EQ(test::Find(d, QStringLiteral("特別利益")), nullptr);
    EXPECT_NE(test::Find(d, QStringLiteral("P点")), nullptr);
    EXPECT_NE(test::Find(d, QStringLiteral("長期借入金・")), nullptr);
    EXPECT_NE(test::Find(d, QStringLiteral("社債等 ")), nullptr);
    EXPECT_NE(test::Find(d, QStringLiteral("(その他)")), nullptr);
    EXPECT_NE(test::Find(d, QStringLiteral("+500")), nullptr);
    EXPECT_NE(test::Find(d, QStringLiteral("-300")), nullptr);
    EXPECT_NE(test::Find(d, QStringLiteral("77")), nullptr); // the gain's current amount
    const ReportText* dScore = test::Find(d, QStringLiteral("700"));
    ASSERT_NE(dScore, nullptr);
    EXPECT_DOUBLE_EQ(dScore->y, 1492.3868); // the whole current row on one line
    EXPECT_EQ(test::Whole(d.boxes[0].width), test::Whole(3 * 680.4 + 7 * 1417.5));
}

TEST(OmakaseReportTest, CompletedAmountPageReadsItsOwnGrid) {
    Fixture f;
    // Three fixed rows; per trade change, P and trade rank; ranks with their marks.
    OmakaseResultGrid grid;
    grid.resize(3 + 55, 1 + 3 * 2);
    grid.fixedRows = 3;
    grid.setText(0, 1, QStringLiteral("010 土木一式"));
    grid.setText(0, 4, QStringLiteral("080 電気"));
    grid.setText(1, 1, QStringLiteral("1,234,567"));
    grid.setText(1, 2, QStringLiteral("812"));
    for (int i = 0; i < 55; ++i) {
        grid.setText(3 + i, 0, (i == 1 ? QStringLiteral("*") : QString()) + QString::number(i + 1));
        grid.setText(3 + i, 1, i == 1 ? QStringLiteral("-1,500") : QStringLiteral("0"));
        grid.setText(3 + i, 2, QString::number(830 - i));
        grid.setText(3 + i, 3, QString::number(i + 1));
    }
    f.files[QStringLiteral("k0001")] = grid;
    f.files[QStringLiteral("d0001")] = Grid(0, 7);
    f.context.kojidakaRatioMode = 1;
    OmakaseReport report = f.report({QStringLiteral("k0001"), QStringLiteral("d0001")});
    ASSERT_EQ(report.pageCount(), 3); // 55 cases at 50 a page, and the empty forgiveness page
    EXPECT_TRUE(report.landscape());
    const ReportPage sheet = PageOf(report, 1);
    EXPECT_DOUBLE_EQ(report.logicalPage(1).width(), 14571.9);
    EXPECT_NE(test::Find(sheet, QStringLiteral("010土木一式")), nullptr);
    EXPECT_NE(test::Find(sheet, QStringLiteral("080電気")), nullptr);
    const ReportText* effect = test::Find(sheet, QStringLiteral("他項目への影響度：１００％外注費"));
    ASSERT_NE(effect, nullptr);
    EXPECT_DOUBLE_EQ(effect->x, 8278.2);
    EXPECT_LT(effect->y, 1134) << "clear of the table's top rule";
    EXPECT_GE(effect->y, 1134 - 56.7);
    EXPECT_TRUE(effect->bottomOnY);
    EXPECT_NE(test::Find(sheet, QStringLiteral("1ページ")), nullptr);
    const ReportText* star = test::Find(sheet, QStringLiteral("*"));
    ASSERT_NE(star, nullptr);
    EXPECT_DOUBLE_EQ(star->x, 226.8);
    EXPECT_DOUBLE_EQ(star->y, 2457 + 315);
    const ReportText* rank = test::Find(sheet, QStringLiteral("2"));
    ASSERT_NE(rank, nullptr);
    EXPECT_DOUBLE_EQ(rank->x, 737.1);
    EXPECT_NE(test::Find(sheet, QStringLiteral("-1,500")), nullptr);
    const ReportText* current = test::Find(sheet, QStringLiteral("1,234,567"));
    ASSERT_NE(current, nullptr);
    EXPECT_DOUBLE_EQ(current->x, 793.8 + 1417.5 - 56.7);
    // Page 2: cases 51 to 55, every band still ruled.
    const ReportPage second = PageOf(report, 2);
    EXPECT_NE(test::Find(second, QStringLiteral("780")), nullptr);
    EXPECT_EQ(test::Find(second, QStringLiteral("781")), nullptr);
    EXPECT_EQ(second.lines.size(), sheet.lines.size());
    EXPECT_NE(test::Find(second, QStringLiteral("2ページ")), nullptr);
}

} // namespace
} // namespace nv
