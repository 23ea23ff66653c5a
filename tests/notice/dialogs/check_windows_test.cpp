/*
 * Builds the statement and completeness check models from a consistent company, opens their
 * windows on them and reads grids, labels and ribbon buttons back by object name. Each test makes
 * its own CheckCompany, changes what it needs and only then calls BuildStatementCheck or
 * BuildCompletenessCheck, since the window is given the finished model. The windows are not run as
 * modal dialogs here: their widgets are inspected directly after construction.
 */
#include "notice/dialogs/completeness_check_window.h"
#include "notice/dialogs/page_ribbon.h"
#include "notice/dialogs/statement_check_window.h"

#include "notice/charts/chart_painter.h"
#include "notice/check_company.h"
#include "support/gui_app.h"

#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace nv {
namespace {

using test::CheckCompany;

const QColor LightYellow = ToQColor(0xE0FFFF);

// A cell without an item reads as an empty string, so an expectation of empty text holds for both
// a missing and a blank cell.
QString text(const QTableWidget* table, int row, int column) {
    const QTableWidgetItem* item = table->item(row, column);
    return item ? item->text() : QString();
}

// Unlike text(), this needs an item in the cell, so it can only be asked of cells the window has
// filled or coloured.
QColor back(const QTableWidget* table, int row, int column) {
    return table->item(row, column)->background().color();
}

// A missing label is reported by name but does not stop the test. Callers that go on to use the
// pointer several times therefore assert on it themselves.
QLabel* label(const QWidget& window, const char* name) {
    auto* found = window.findChild<QLabel*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// Tells a mismatch verdict from an agreeing one by its text colour, which must be exactly Qt::red.
bool red(const QLabel* l) {
    return l->palette().color(QPalette::WindowText) == QColor(Qt::red);
}

class CheckWindowsTest : public ::testing::Test {
protected:
    void SetUp() override { test::guiApp(); }
};

// One company covers both outcomes: the unappropriated profit disagrees, while the other five
// verdicts must stay unaffected by it.
TEST_F(CheckWindowsTest, StatementWindowShowsFiguresAndVerdicts) {
    CheckCompany c;
    c.set(siRiekiMisyobun, "5001"); // one of the three unappropriated profits differs by 1
    // The fraction has to be dropped and not rounded up: 120000.6 must show as 120,000 and agree
    // with the per-trade 120000, whereas 120001 would be a mismatch.
    c.set(siKojidaka, "120000.6");  // entered in yen: the same thousand yen as the per-trade total
    StatementCheckWindow window(BuildStatementCheck(*c.data, *c.work, false));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("財務諸表(法人）の確認画面"));

    const QTableWidget* sisan = window.grid(QStringLiteral("ssSisan"));
    ASSERT_NE(sisan, nullptr);
    EXPECT_EQ(sisan->rowCount(), 15);
    EXPECT_EQ(text(sisan, 14, 0), QStringLiteral("資産合計"));
    EXPECT_EQ(text(sisan, 14, 1), QStringLiteral("100,000"));
    EXPECT_EQ(back(sisan, 14, 1), LightYellow);
    EXPECT_EQ(text(sisan, 8, 0), QString()) << "a row without an item stays empty";
    const QTableWidget* soneki = window.grid(QStringLiteral("ssSoneki"));
    ASSERT_NE(soneki, nullptr);
    EXPECT_EQ(text(soneki, 0, 0), QStringLiteral("完成工事高"));
    EXPECT_EQ(text(soneki, 0, 1), QStringLiteral("120,000"));
    EXPECT_EQ(text(window.grid(QStringLiteral("ssRieki")), 0, 1), QStringLiteral("5,001"));

    struct Verdict {
        const char* name;
        const char* text;
        bool mismatch;
    };
    // Text and colour are checked together, so a verdict with the right words in the wrong colour
    // still fails. Only verdictUnappropriated is expected in red, because 5001 stands against 5000
    // in the other two statements.
    for (const Verdict& v :
         {Verdict{"verdictAssets", "･資産合計と負債資本合計は一致しています。", false},
          Verdict{"verdictUnappropriated",
                  "･貸借対照表と損益計算書と利益処分の当期未処分利益が一致していません!!", true},
          Verdict{"verdictKojidaka", "･損益計算書と工事種類別完成工事高の完工高は一致しています。", false},
          Verdict{"verdictKojiGenka", "･損益計算書と完成工事原価報告書の完成工事原価は一致しています。",
                  false},
          Verdict{"verdictKengyoGenka",
                  "･損益計算書と兼業事業売上原価報告書の兼業事業売上原価は一致しています。", false},
          Verdict{"verdictEquity", "･経営事項審査申請書と財務諸表の自己資本額は一致しています。", false}}) {
        const QLabel* l = label(window, v.name);
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->text(), QString::fromUtf8(v.text)) << v.name;
        EXPECT_EQ(red(l), v.mismatch) << v.name;
    }
    // The items of the equity on page 2, the capital also on page 0.
    const QTableWidget* tai3 = window.grid(QStringLiteral("ssTai3"));
    ASSERT_NE(tai3, nullptr);
    EXPECT_EQ(tai3->rowCount(), 9);
    EXPECT_EQ(text(tai3, 0, 1), QStringLiteral("20,000"));
    EXPECT_EQ(text(tai3, 8, 0), QStringLiteral("Ⅵ自己株式　　  　△"));
    EXPECT_EQ(text(window.grid(QStringLiteral("ssFusai")), 11, 0), QStringLiteral("Ⅵ自己株式　　　　 　△"));
    EXPECT_EQ(text(window.grid(QStringLiteral("ssFusai")), 4, 1), QStringLiteral("20,000"));
    EXPECT_EQ(text(window.grid(QStringLiteral("ssRieki2")), 5, 1), QStringLiteral("4,000"));
    EXPECT_EQ(window.grid(QStringLiteral("ssRieki3"))->rowCount(), 8);
    // Both equity figures show 24,000: the one stored in the application record, and the one
    // worked out from the statements as 20000 + 4000. Their equality is what makes verdictEquity
    // agree.
    EXPECT_EQ(label(window, "lblSJiko")->text(), QStringLiteral("24,000"));
    EXPECT_EQ(label(window, "lblZJiko")->text(), QStringLiteral("24,000"));
}

TEST_F(CheckWindowsTest, StatementWindowInYenKeepsThePerTradeTotalInThousands) {
    CheckCompany c;
    // Yen mode multiplies the statement figures for display, 100000 becoming 100,000,000, but the
    // per-trade total remains 120,000 with its own unit label. The comparison must therefore not
    // set yen against thousand yen.
    c.data->YenMode = 2;
    StatementCheckWindow window(BuildStatementCheck(*c.data, *c.work, false));
    EXPECT_EQ(text(window.grid(QStringLiteral("ssSisan")), 14, 1), QStringLiteral("100,000,000"));
    EXPECT_EQ(text(window.grid(QStringLiteral("ssKanko")), 0, 1), QStringLiteral("120,000"));
    EXPECT_EQ(label(window, "ssSisanUnit")->text(), QStringLiteral("円"));
    EXPECT_EQ(label(window, "ssKankoUnit")->text(), QStringLiteral("千円"));
    EXPECT_FALSE(red(label(window, "verdictKojidaka"))) << "thousand yen against thousand yen";
}

TEST_F(CheckWindowsTest, RibbonKeepsOnePagePressed) {
    CheckCompany c;
    StatementCheckWindow window(BuildStatementCheck(*c.data, *c.work, false));
    PageRibbon* ribbon = window.ribbon();
    EXPECT_EQ(ribbon->currentPage(), 0);
    // The number in the button's name is the page number: srbnZai2 leads to page 2, srbnZai0 to
    // page 0.
    auto* second = window.findChild<QPushButton*>(QStringLiteral("srbnZai2"));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->text(), QStringLiteral("自己資本額"));
    second->click();
    EXPECT_EQ(ribbon->currentPage(), 2);
    // A plain checkable button would be released by a second click, leaving no page pressed. The
    // ribbon has to keep it down and stay on page 2.
    second->click();
    EXPECT_TRUE(second->isChecked()) << "a click on the pressed button leaves it pressed";
    EXPECT_EQ(ribbon->currentPage(), 2);
    window.findChild<QPushButton*>(QStringLiteral("srbnZai0"))->click();
    EXPECT_FALSE(second->isChecked());
    EXPECT_EQ(ribbon->currentPage(), 0);
    window.findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
    EXPECT_EQ(window.result(), QDialog::Rejected);
}

// In the allowance grids column 0 is the previous period and column 1 the base period. Yellow
// marks a line flagged as an allowance in that period, whatever its amount, and white one that is
// not flagged.
TEST_F(CheckWindowsTest, CompletenessWindowShowsAllowancesPerPeriod) {
    CheckCompany c;
    // Line 0 (未払金, cell 67): an allowance in the base period only; line 4 (預り金, cell 72): in
    // both, 0 in the previous period.
    c.data->ZaimuLineFlags[0][0] = 1;
    // The first index of ZaimuLineFlags is the period, as in HojinZaimu, and the second the line.
    // The flag makes the line an allowance; the amount comes from the balance-sheet cell belonging
    // to it.
    c.data->HojinZaimu[0].BSValue[67] = Tagged(QStringLiteral("2500"));
    c.data->ZaimuLineFlags[0][4] = 1;
    c.data->ZaimuLineFlags[1][4] = 1;
    c.data->HojinZaimu[0].BSValue[72] = Tagged(QStringLiteral("700"));
    c.data->HojinZaimu[1].BSValue[72] = Tagged(QStringLiteral("0"));
    CompletenessCheckWindow window(BuildCompletenessCheck(*c.data));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("財務諸表の確認（法人）"));

    const QTableWidget* current = window.grid(QStringLiteral("sprRData"));
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->rowCount(), 13);
    EXPECT_EQ(text(current, 0, 0), QString()) << "no allowance in the previous period";
    EXPECT_EQ(back(current, 0, 0), QColor(Qt::white));
    EXPECT_EQ(text(current, 0, 1), QStringLiteral("2,500"));
    EXPECT_EQ(back(current, 0, 1), LightYellow);
    // Colour and text are independent here: the flag alone turns the cell yellow, and the 0 is
    // suppressed. Compare row 0, where the same empty text stands on white because no flag is set.
    EXPECT_EQ(text(current, 4, 0), QString()) << "an allowance of 0 shows an empty cell";
    EXPECT_EQ(back(current, 4, 0), LightYellow);
    EXPECT_EQ(text(current, 4, 1), QStringLiteral("700"));
    EXPECT_EQ(back(current, 1, 1), QColor(Qt::white));
    ASSERT_NE(window.grid(QStringLiteral("sprKData")), nullptr);
    EXPECT_EQ(window.grid(QStringLiteral("sprKData"))->rowCount(), 5);

    const QTableWidget* previous = window.grid(QStringLiteral("sprTData"));
    ASSERT_NE(previous, nullptr);
    // The figure comes from cell 51 of the previous period, which CheckCompany sets to 30000; the
    // 100 below comes from its cell 17.
    EXPECT_EQ(text(previous, 4, 1), QStringLiteral("30,000")) << "the previous fixed-asset total";
    EXPECT_EQ(text(previous, 1, 1), QStringLiteral("100"));
    EXPECT_EQ(label(window, "sprRDataUnit")->text(), QStringLiteral("千円"));
}

// The line names and the units beside the allowances are set in the fixed-width Gothic at 9
// points, the names of the previous period's balance sheet too; the rest keeps the desktop's font.
TEST_F(CheckWindowsTest, CompletenessWindowSetsItsLineNamesInTheFixedWidthGothic) {
    CheckCompany c;
    // Kept in a variable of its own because the table of pages below points into its vectors, so
    // it has to live as long as they are used.
    const CompletenessCheckModel model = BuildCompletenessCheck(*c.data);
    CompletenessCheckWindow window(model);
    // Looks at the requested families, not at the font the system finally resolves, so the result
    // does not depend on whether that font is installed.
    const auto fixedNine = [](const QFont& font) {
        return font.families().contains(QStringLiteral("IPAGothic")) && font.pointSizeF() == 9;
    };
    const std::pair<const char*, const std::vector<AllowanceLine>*> pages[] = {{"sprRData", &model.current},
                                                                               {"sprKData", &model.fixed}};
    for (const auto& [grid, lines] : pages) {
        SCOPED_TRACE(grid);
        // The joined QByteArray is a temporary that lives until the end of this full expression,
        // long enough for label() to search by it.
        const QLabel* unit = label(window, (QByteArray(grid) + "Unit").constData());
        ASSERT_NE(unit, nullptr);
        EXPECT_TRUE(fixedNine(unit->font()));
        QStringList names;
        for (const AllowanceLine& line : *lines)
            names << line.name;
        // Counts the matches, because the loop alone would pass if no line name were found. With
        // the final comparison, each page must show as many matching labels as the model has
        // lines.
        int found = 0;
        // Searching from the unit label's parent keeps the lookup to the surroundings of this
        // grid, where the line names are labels and not table cells.
        for (const QLabel* shown : unit->parentWidget()->findChildren<QLabel*>()) {
            if (shown->font().bold()) // the page's headings, 引当金 among them
                continue;
            if (names.contains(shown->text())) {
                ++found;
                EXPECT_TRUE(fixedNine(shown->font())) << shown->text().toStdString();
            } else if (shown->text() == QStringLiteral("前期")) {
                EXPECT_FALSE(fixedNine(shown->font()));
            }
        }
        EXPECT_EQ(found, names.size());
    }
    const QTableWidget* previous = window.grid(QStringLiteral("sprTData"));
    ASSERT_NE(previous, nullptr);
    // Here the names are cells of column 0, so the font is read from the items, and each row must
    // have one.
    for (int r = 0; r < previous->rowCount(); ++r)
        EXPECT_TRUE(fixedNine(previous->item(r, 0)->font())) << r;
}

} // namespace
} // namespace nv
