// The full-automatic result window as the user reads it, offscreen: the P column of a financial
// grid, the unchanged data's row included, follows the trade chosen in 申請業種 with the keys, and
// the printed report shows what the grid shows.
#include "app/composed_program_test.h"
#include "automatic/core/omakase_driver.h"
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
#include "simulation/core/simulation_records.h"
#include "simulation/trade/kojidaka/kojidaka_settings.h"
#include "simulation/trade/trade_common.h"
#include "support/largest_figures.h"
#include "support/one_font_check.h"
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
#include <cstdlib>
#include <vector>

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

// The completed-amount code's grid is the completed-amount result laid out and headed as in the
// simulation's own result window: the case's rank 900 twips, and per trade its change 1,500, its P
// 650, its grade 600 (where the grades are shown) and its rank in the trade 840; every trade over
// its columns in one face, its code and name alike, the same face for every trade.
TEST_F(OmakaseResultTest, TheCompletedAmountGridIsLaidOutAsItsOwnResult) {
    ASSERT_NE(window, nullptr);
    main->resize(1366, 768);
    main->show();
    std::vector<std::int16_t> trades = AppliedTradeCodes(session.data());
    ASSERT_GE(trades.size(), 2u) << "the sample applies for two trades at least";
    if (trades.size() > KojidakaTrades)
        trades.resize(KojidakaTrades);
    ASSERT_NE(std::find(trades.begin(), trades.end(), std::int16_t{50}), trades.end())
        << "050 is among the sample's first trades";
    const OmakaseCodeRun run = RunSubSimCode(session.model(), session.simulation(), u"k0001"_s,
                                             session.settings().AppOptions, trades);
    window->setRuns({run}, {u"1"_s});
    window->codeList()->setCurrentRow(0);
    QApplication::processEvents();
    const GridModel* model = window->gridModel();
    auto* grid = window->findChild<GridView*>(u"faData"_s);
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(grid->isVisible());
    const int tradeCount = static_cast<int>(trades.size());
    ASSERT_GT(model->columnCount(), 1);
    ASSERT_EQ((model->columnCount() - 1) % tradeCount, 0);
    const int group = (model->columnCount() - 1) / tradeCount;
    ASSERT_TRUE(group == 3 || group == 4) << group;
    ASSERT_EQ(model->cellText(0, 1), TradeText(trades[0]));

    // The widths, as the screen shows twips (a pixel of rounding).
    const double dpi = grid->logicalDpiX() > 0 ? grid->logicalDpiX() : 96.0;
    const auto pixels = [dpi](int twips) { return static_cast<int>(std::lround(twips * dpi / 1440.0)); };
    EXPECT_LE(std::abs(grid->columnWidth(0) - pixels(900)), 1) << "the rank column";
    for (int t = 0; t < tradeCount; ++t) {
        std::vector<int> twips{1500, 650};
        if (group == 4)
            twips.push_back(600);
        twips.push_back(840);
        for (int k = 0; k < group; ++k) {
            const int column = 1 + group * t + k;
            EXPECT_LE(std::abs(grid->columnWidth(column) - pixels(twips[static_cast<std::size_t>(k)])), 1)
                << TradeText(trades[static_cast<std::size_t>(t)]).toStdString() << " column " << k << ": "
                << grid->columnWidth(column) << " px";
        }
    }

    // The trades' headings: each from one face, all from the same.
    QStringList faces;
    for (int t = 0; t < tradeCount; ++t) {
        const QModelIndex heading = model->index(0, 1 + group * t);
        const QString text = heading.data().toString();
        ASSERT_EQ(text, TradeText(trades[static_cast<std::size_t>(t)]));
        const QVariant own = heading.data(Qt::FontRole);
        const QStringList drawn =
            test::DrawnFamilies(own.isValid() ? own.value<QFont>() : grid->font(), text);
        EXPECT_EQ(drawn.size(), 1) << text.toStdString() << " drawn from "
                                   << drawn.join(u", "_s).toStdString();
        faces << drawn;
    }
    faces.removeDuplicates();
    EXPECT_EQ(faces.size(), 1) << faces.join(u", "_s).toStdString();
}
