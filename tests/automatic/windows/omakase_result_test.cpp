// The full-automatic result window as the user reads it, offscreen: the P column of a financial
// grid, the unchanged data's row included, follows the trade chosen in 申請業種 with the keys, and
// the printed report shows what the grid shows.
#include "app/composed_program_test.h"
#include "automatic/windows/omakase_windows.h"
#include "frame/grid/grid_model.h"
#include "frame/grid/grid_view.h"
#include "frame/main/child_capabilities.h"
#include "frame/main/command_router.h"
#include "frame/main/main_window.h"
#include "frame/print/preview_window.h"
#include "frame/print/print_commands.h"
#include "frame/session/session.h"
#include "model/string_table.h"
#include "notice/windows/result_notice_service.h"
#include "notice/windows/result_window.h"
#include "reports/pages/omakase_report_pages.h"
#include "reports/pages/report_page.h"
#include "reports/print/omakase_report_source.h"
#include "reports/windows/sim_report_windows.h"
#include "support/largest_figures.h"
#include "support/whole_texts.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

class OmakaseResultTest : public test::ComposedProgramTest {
protected:
    OmakaseResultTest() {
        windows = main->findChild<OmakaseWindows*>();
        scoresBefore = session.scores();
        openResult();
    }

    // X3 lists only financial codes: s1001, s1002, g0001 and d0001.
    void openResult() {
        QTimer::singleShot(0, main.get(), [] {
            if (auto* dialog = qobject_cast<OmakaseStartDialog*>(QApplication::activeModalWidget()))
                dialog->runChecked();
        });
        main->router().dispatch(u"IDM_OMAKASE_X3"_s);
        window = windows->resultWindow();
        EXPECT_NE(window, nullptr);
    }
    ~OmakaseResultTest() override {
        if (auto* reports = main->findChild<SimReportWindows*>(); reports != nullptr && reports->preview())
            delete reports->preview();
        if (windows->resultWindow() != nullptr)
            windows->resultWindow()->closeWindow();
        QApplication::processEvents();
    }

    // The text the grid shows in a row of the result grid (its fixed rows counted).
    QString shown(int row, int column) const { return window->gridModel()->cellText(row, column); }

    int chosenSlot() const { return window->tradeList()->currentData().toInt(); }

    OmakaseWindows* windows = nullptr;
    OmakaseResultWindow* window = nullptr;
    Scores scoresBefore;
};

} // namespace

TEST_F(OmakaseResultTest, TheCurrentRowFollowsTheChosenTrade) {
    ASSERT_NE(window, nullptr);
    QComboBox* trades = window->tradeList();
    ASSERT_GE(trades->count(), 2) << "the sample applies for two trades at least";
    main->show();
    window->codeList()->setCurrentRow(0);
    ASSERT_GT(window->shownGrid().rows, 2);
    // The row of the case that changes nothing: its rank is the one "現在値" names.
    const QString message = window->messageText();
    ASSERT_TRUE(message.startsWith(u"現在値："_s) && message.endsWith(u"位"_s)) << message.toStdString();
    const int unchangedRow = message.mid(4, message.size() - 5).toInt() + 1;
    ASSERT_GE(unchangedRow, 2);

    const auto expectFollows = [&](const char* when) {
        SCOPED_TRACE(when);
        const int slot = chosenSlot();
        const QString p = QString::number(scoresBefore.PScore[static_cast<std::size_t>(slot)]);
        EXPECT_EQ(shown(1, 0), u"現在値"_s);
        EXPECT_EQ(shown(1, 2), p) << LoadResString(551 + slot).toStdString();
        EXPECT_EQ(shown(unchangedRow, 2), p);
        EXPECT_EQ(window->shownGrid().text(1, 2), p);
    };
    expectFollows("the first trade");

    // The user picks the next trade with the keys, as from the keyboard.
    trades->setFocus();
    const int first = chosenSlot();
    QTest::keyClick(trades, Qt::Key_Down);
    ASSERT_NE(chosenSlot(), first);
    expectFollows("the next trade");
    // A selected row previewed since, the row still shows the unchanged data's P.
    window->selectGridRow(2);
    expectFollows("a row selected");
    QTest::keyClick(trades, Qt::Key_Up);
    ASSERT_EQ(chosenSlot(), first);
    expectFollows("back to the first trade");
    QTest::keyClick(trades, Qt::Key_Down);

    // The printed report shows the same P on the unchanged data's line of the code's page.
    auto* reports = main->findChild<SimReportWindows*>();
    ASSERT_NE(reports, nullptr);
    QTimer::singleShot(0, main.get(), [] {
        if (auto* dialog = qobject_cast<SelectPrintMethodDialog*>(QApplication::activeModalWidget())) {
            dialog->allOption()->setChecked(true);
            dialog->accept();
        }
    });
    window->preview();
    ASSERT_NE(reports->preview(), nullptr);
    auto* source = dynamic_cast<OmakaseReportSource*>(&reports->preview()->source());
    ASSERT_NE(source, nullptr);
    ReportPage page;
    source->report().layoutPage(page, 1);
    const auto current = std::find_if(page.texts.begin(), page.texts.end(),
                                      [](const ReportText& t) { return t.text == u"現在値"_s; });
    ASSERT_NE(current, page.texts.end());
    const QString p = QString::number(scoresBefore.PScore[static_cast<std::size_t>(chosenSlot())]);
    const QString other = QString::number(scoresBefore.PScore[static_cast<std::size_t>(first)]);
    ASSERT_NE(p, other) << "the sample's two trades have different P";
    // The figures of a line stand a little higher than its label; the next line is far below.
    const auto onLine = [&](const QString& text) {
        return std::any_of(page.texts.begin(), page.texts.end(), [&](const ReportText& t) {
            return t.text == text && std::abs(t.y - current->y) < 100.0;
        });
    };
    EXPECT_TRUE(onLine(p));
    EXPECT_FALSE(onLine(other));
}

// Each button of the tool bar closes the result notice first: it showed the selected row.
TEST_F(OmakaseResultTest, EachToolBarButtonClosesTheResultNoticeFirst) {
    main->show();
    for (const QString& caption : {u"閉じる"_s, u"再選択"_s, u"より詳しく"_s}) {
        SCOPED_TRACE(caption.toStdString());
        if (windows->resultWindow() == nullptr)
            openResult();
        ASSERT_NE(window, nullptr);
        ASSERT_NE(main->findChild<ResultNoticeService*>()->show(), nullptr);
        ASSERT_NE(main->childOfKind(ChildKind::ResultNotice), nullptr);
        main->activateChild(qobject_cast<QMdiSubWindow*>(window->parentWidget()));
        auto* bar = window->findChild<QToolBar*>(u"tlbData"_s);
        ASSERT_NE(bar, nullptr);
        QAction* action = nullptr;
        for (QAction* a : bar->actions())
            if (a->text() == caption)
                action = a;
        ASSERT_NE(action, nullptr);
        // 再選択 shows the start dialog again: it runs the codes again.
        QTimer::singleShot(0, main.get(), [] {
            if (auto* dialog = qobject_cast<OmakaseStartDialog*>(QApplication::activeModalWidget()))
                dialog->runChecked();
        });
        QTest::mouseClick(bar->widgetForAction(action), Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(main->childOfKind(ChildKind::ResultNotice), nullptr);
    }
}

// At the largest figures the statements hold, every code's grid shows its figures whole, each in
// its own column.
TEST_F(OmakaseResultTest, EveryCodesGridShowsTheLargestFiguresWhole) {
    ASSERT_NE(window, nullptr);
    window->closeWindow();
    QApplication::processEvents();
    session.applyUnmarked([](ReviewModel& model, SimulationState&) { test::EnterLargestAmounts(model, 1); });
    openResult();
    ASSERT_NE(window, nullptr);
    main->resize(1366, 768);
    main->show();
    QStringList cut;
    for (int code = 0; code < window->codeList()->count(); ++code) {
        window->codeList()->setCurrentRow(code);
        QApplication::processEvents();
        for (const QString& cell : test::CutCells(*window, test::CellTexts::Figures))
            cut << window->codeList()->item(code)->text() + u": "_s + cell;
        // The unchanged data's figures are alike (every amount at its largest), yet each stands in
        // its own column, not merged into one as headings are.
        for (const GridSpan& span : window->gridModel()->spans())
            EXPECT_EQ(span.row, 0) << window->codeList()->item(code)->text().toStdString() << " column "
                                   << span.column;
        if (const QString folder = qEnvironmentVariable("NV_SCREENSHOT_DIR"); !folder.isEmpty())
            main->grab().save(u"%1/omakase-largest-%2.png"_s.arg(folder).arg(code));
    }
    EXPECT_TRUE(cut.isEmpty()) << cut.join(u'\n').toStdString();
}
