// The statement check on the sample company: the fixed assets' three subtotals as the balance
// sheet holds them (they add up to the fixed assets), the grids of each page in their columns, and
// the two halves of the balance sheet headed alike.

#include "notice/dialogs/page_ribbon.h"
#include "notice/dialogs/statement_check_window.h"
#include "notice/pages/input_checks.h"
#include "support/gui_app.h"
#include "support/sample_session.h"

#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QTableWidget>

#include <gtest/gtest.h>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

class StatementCheckLayoutTest : public testing::Test, protected test::SampleSession {
protected:
    StatementCheckLayoutTest() {
        test::guiApp();
        openSample();
    }

    static QString cell(const QTableWidget* table, int row, int column) {
        const QTableWidgetItem* item = table->item(row, column);
        return item != nullptr ? item->text() : QString();
    }
    // Where `grid` stands in `window` once its page is shown.
    static QRect placeOf(StatementCheckWindow& window, int page, const char* grid) {
        window.ribbon()->showPage(page);
        QApplication::processEvents();
        const QTableWidget* table = window.grid(QString::fromLatin1(grid));
        if (table == nullptr)
            return {};
        return QRect(table->mapTo(&window, QPoint(0, 0)), table->size());
    }
};

TEST_F(StatementCheckLayoutTest, TheFixedAssetsSubtotalsAddUpToTheFixedAssets) {
    StatementCheckWindow window(BuildStatementCheck(session.data(), session.work(), false));
    const QTableWidget* sisan = window.grid(u"ssSisan"_s);
    ASSERT_NE(sisan, nullptr);
    struct Row {
        int row;
        QString name;
        QString figure;
    };
    for (const Row& r :
         {Row{1, u"Ⅱ固定資産合計"_s, u"320,000"_s}, Row{2, u"　(1)有形固定資産合計"_s, u"255,000"_s},
          Row{3, u"　(2)無形固定資産合計"_s, u"0"_s}, Row{4, u"　(3)投資等計"_s, u"65,000"_s}}) {
        EXPECT_EQ(cell(sisan, r.row, 0), r.name);
        EXPECT_EQ(cell(sisan, r.row, 1), r.figure) << r.name.toStdString();
    }
}

TEST_F(StatementCheckLayoutTest, EachGridStandsInItsColumnAndTheBalanceSheetsHalvesAreHeadedAlike) {
    StatementCheckWindow window(BuildStatementCheck(session.data(), session.work(), false));
    window.show();
    QApplication::processEvents();
    const QRect sisan = placeOf(window, 0, "ssSisan");
    const QRect fusai = placeOf(window, 0, "ssFusai");
    EXPECT_LT(sisan.right(), fusai.left());
    EXPECT_EQ(sisan.top(), fusai.top());

    // Page 1: the statements on the left, the three reports one under the other on the right.
    const QRect tai2 = placeOf(window, 1, "ssTai2");
    const QRect rieki = placeOf(window, 1, "ssRieki");
    const QRect soneki = placeOf(window, 1, "ssSoneki");
    const QRect kanko = placeOf(window, 1, "ssKanko");
    const QRect kanGen = placeOf(window, 1, "ssKanGen");
    const QRect kenGen = placeOf(window, 1, "ssKenGen");
    EXPECT_EQ(tai2.left(), soneki.left());
    for (const QRect& right : {rieki, kanko, kanGen, kenGen}) {
        EXPECT_EQ(right.left(), rieki.left());
        EXPECT_LT(soneki.right(), right.left());
    }
    EXPECT_LT(tai2.bottom(), soneki.top());
    EXPECT_LT(kanko.bottom(), kanGen.top());
    EXPECT_LT(kanGen.bottom(), kenGen.top());

    // Page 2: the balance-sheet items on the right, beside the notes; the minus items of the
    // appropriation left of its plus items, both below.
    const QRect tai3 = placeOf(window, 2, "ssTai3");
    const QRect rieki2 = placeOf(window, 2, "ssRieki2");
    const QRect rieki3 = placeOf(window, 2, "ssRieki3");
    EXPECT_EQ(tai3.left(), rieki2.left());
    EXPECT_LT(rieki3.right(), rieki2.left());
    EXPECT_LT(tai3.bottom(), rieki2.top());
    EXPECT_EQ(rieki2.top(), rieki3.top());
    bool noteBesideTai3 = false;
    for (const QLabel* label : window.findChildren<QLabel*>())
        if (label->text().startsWith(u"　経営事項審査申請書の自己資本額は"_s)) {
            const QRect note(label->mapTo(&window, QPoint(0, 0)), label->size());
            noteBesideTai3 = note.right() < tai3.left() && note.bottom() > tai3.top();
        }
    EXPECT_TRUE(noteBesideTai3);

    // With NV_SCREENSHOT_DIR set, each page is kept there as a picture.
    if (const QString folder = qEnvironmentVariable("NV_SCREENSHOT_DIR"); !folder.isEmpty())
        for (int page = 0; page < 3; ++page) {
            window.ribbon()->showPage(page);
            QApplication::processEvents();
            EXPECT_TRUE(window.grab().save(folder + u"/statement-check-%1.png"_s.arg(page)));
        }

    // 資産の部 and 負債・資本の部: without a box, in the highlight colour, alike.
    window.ribbon()->showPage(0);
    const QLabel* halves[2] = {};
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (label->text() == u"資産の部"_s)
            halves[0] = label;
        if (label->text() == u"負債・資本の部"_s)
            halves[1] = label;
    }
    ASSERT_NE(halves[0], nullptr);
    ASSERT_NE(halves[1], nullptr);
    for (const QLabel* half : halves) {
        EXPECT_EQ(half->frameShape(), QFrame::NoFrame) << half->text().toStdString();
        EXPECT_FALSE(half->autoFillBackground()) << half->text().toStdString();
        EXPECT_EQ(half->palette().color(QPalette::WindowText), half->palette().color(QPalette::Highlight));
        EXPECT_EQ(half->font(), halves[0]->font());
    }
}

} // namespace
