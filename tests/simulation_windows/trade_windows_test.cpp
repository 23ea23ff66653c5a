// The completed-amount and works-choice simulations on the generic windows, offscreen, on the
// sample company: the commands are on, the input pages turn with the window's tools and write the
// settings, a run lists the engine's cases in the family's grid, a preview reaches the data and
// goes again on close, an apply keeps the balance, logs its entry and marks the data, and the
// reset flags clear what was chosen before new data came.  With NV_SCREENSHOT_DIR set, each input
// and result window is kept there as a picture.

#include "simulation_windows/simulation_windows.h"

#include "app/composition_root.h"
#include "files/simulation_file.h"
#include "frame/grid/column_widths.h"
#include "frame/grid/grid_model.h"
#include "frame/grid/grid_view.h"
#include "frame/main/main_window.h"
#include "frame/main/simulation_menu.h"
#include "frame/session/session.h"
#include "model/numeric.h"
#include "platform/text_codec.h"
#include "simulation/engine/simulation_log.h"
#include "simulation/models/definition_files.h"
#include "simulation/models/trade_input.h"
#include "simulation/trade/trade_common.h"
#include "simulation_windows/report_preview_check.h"
#include "simulation_windows/sample_simulation_windows.h"
#include "simulation_windows/sim_input_window.h"
#include "simulation_windows/sim_result_window.h"
#include "simulation_windows/trade/gyosyu_sel_dialog.h"
#include "simulation_windows/trade/kojidaka_pages.h"
#include "simulation_windows/trade/kojisel_pages.h"
#include "simulation_windows/trade/trade_lists.h"
#include "support/gui_app.h"
#include "support/one_font_check.h"
#include "support/qt_warning_guard.h"
#include "support/recording_message_service.h"
#include "support/test_environment.h"
#include "support/whole_texts.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

class TradeWindowsTest : public test::SampleSimulationWindows {
protected:
    static bool balanced(const WorkingData& w) {
        return w.WorkSummary[siShisanGokei] == w.WorkSummary[siFusaiShihonGokei];
    }
};

} // namespace

TEST_F(TradeWindowsTest, TheCommandsAreOnAndThePagesTurnWithTheTools) {
    EXPECT_TRUE(main->router().isAvailable(u"IDM_SIMULATION1"_s));
    EXPECT_TRUE(main->router().isAvailable(u"IDM_SIMULATION6"_s));
    SimulationMenu* menu = main->simulationMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->simButton(SimKinds::Kojidaka)->isEnabled());
    EXPECT_TRUE(menu->simButton(SimKinds::KojiSel)->isEnabled());

    SimInputWindow* input = openInput(SimKinds::Kojidaka);
    ASSERT_NE(input, nullptr);
    auto* pages = input->findChild<KojidakaPages*>();
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(input->windowTitle(), u"完成工事高シミュレーション　－　業種の選択"_s);
    EXPECT_FALSE(tool(input, "next")->isEnabled()) << "no trade chosen yet";
    EXPECT_FALSE(tool(input, "simkekka")->isEnabled());
    EXPECT_FALSE(input->explanationText().isEmpty());
    QTest::keyClick(pages->tradeLists()->appliedList(), '>');
    EXPECT_EQ(pages->tradeLists()->chosenList()->count(), 1);
    EXPECT_TRUE(tool(input, "next")->isEnabled());
    tool(input, "next")->trigger();
    EXPECT_EQ(input->windowTitle(), u"完成工事高シミュレーション　－　財務諸表への影響度の設定"_s);
    EXPECT_EQ(main->statusText(1), u"2/3ページ"_s);
    EXPECT_EQ(sim().KojidakaSimSet.GyosyuCount, 1);
    pages->setRatioMode(1);
    EXPECT_EQ(pages->percentText(1), u"100.0 ％"_s);
    EXPECT_EQ(pages->percentText(4), u"0.0 ％"_s);
    pages->setRatioMode(0);
    tool(input, "next")->trigger();
    EXPECT_EQ(input->windowTitle(), u"完成工事高シミュレーション　－　増減金額の設定"_s);
    EXPECT_TRUE(tool(input, "simkekka")->isEnabled());
    EXPECT_FALSE(tool(input, "next")->isEnabled());
    EXPECT_EQ(pages->gridModel()->dataRowCount(), 1);
    // A limit takes no entry while the step is 0; a step does, and text that is no amount is refused.
    EXPECT_FALSE(type(pages->gridModel(), 0, KojidakaColumn::Lower, u"1000"_s));
    EXPECT_FALSE(type(pages->gridModel(), 0, KojidakaColumn::Step, u"12a"_s));
    tool(input, "back")->trigger();
    tool(input, "back")->trigger();
    EXPECT_FALSE(tool(input, "back")->isEnabled());
    windows->closeAll();
    QApplication::processEvents();

    input = openInput(SimKinds::KojiSel);
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->windowTitle(), u"未成・完成工事選択シミュレーション　－　業種優先順の設定"_s);
    tool(input, "next")->trigger();
    EXPECT_EQ(input->windowTitle(), u"完成・未成工事選択シミュレーション　－　未成工事データ入力"_s);
    EXPECT_TRUE(tool(input, "simkekka")->isEnabled());
    tool(input, "back")->trigger();
    EXPECT_EQ(input->windowTitle(), u"完成・未成工事選択シミュレーション　－　業種の優先度設定"_s);
}

TEST_F(TradeWindowsTest, ACompletedAmountRunPreviewsAppliesWithItsLogAndRestoresOnClose) {
    const WorkingData before = session.work();
    const bool dirtyBefore = session.isDirty();
    ASSERT_NE(prepareKojidaka(), nullptr);
    SimInputWindow* input = windows->inputWindow();
    ASSERT_TRUE(input->StartSimulation());
    SimResultWindow* result = windows->resultWindow();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(sim().SimComboCount, 25);
    EXPECT_EQ(result->cases().rowCount(), sim().KojidakaSimSet.Count);
    // The trades, the unchanged data, then the sub-headings right above the cases.
    EXPECT_EQ(result->gridModel()->headingRowCount(), 3);
    EXPECT_EQ(result->gridModel()->cellText(1, 0), u"現在値"_s);
    EXPECT_EQ(result->gridModel()->cellText(2, 0), u"総合順位"_s);
    EXPECT_EQ(result->gridModel()->cellText(2, 1), u"増減金額"_s);
    EXPECT_TRUE(result->gridModel()->cellText(1, 1).contains(u","_s)) << "the trade's current amount";
    EXPECT_EQ(result->gridModel()->columnCount(), 7);
    EXPECT_EQ(result->messageText(), u"現在値：%1位"_s.arg(sim().KojidakaSimSet.CurRank));
    EXPECT_EQ(result->selectionText(), u"現在選択：1位"_s);
    EXPECT_TRUE(session.isPreviewing());

    // The filter keeps the cases whose total is unchanged, the unchanged data among them.
    result->setFilter(true);
    EXPECT_EQ(result->cases().rowCount(), sim().KojidakaSimSet.FilterCount);
    EXPECT_EQ(result->cases().rowCount(), 5);
    result->setFilter(false);
    test::ExpectOwnReportPreview(*main, SimKinds::Kojidaka);

    // A changed case shows in the data; closing puts everything back.
    const int changed = sim().KojidakaSimSet.CurRank == 1 ? 1 : 0;
    result->selectRow(changed);
    EXPECT_FALSE(session.work() == before);
    EXPECT_TRUE(balanced(session.work()));
    EXPECT_EQ(session.isDirty(), dirtyBefore);
    // A save while the case is previewed writes the data as it was.
    const QString saved = work.filePath(u"saved.tsf"_s);
    ASSERT_TRUE(session.saveAs(saved));
    EXPECT_TRUE(session.isPreviewing());
    TsfContents file;
    ASSERT_TRUE(ReadTsfFile(saved, file));
    EXPECT_EQ(file.Work.WorkSummary, before.WorkSummary);
    EXPECT_EQ(file.Work.KojidakaAmount, before.KojidakaAmount);
    result->closeWindow();
    QApplication::processEvents();
    EXPECT_EQ(windows->resultWindow(), nullptr);
    EXPECT_EQ(windows->inputWindow(), nullptr) << "closing the result closes the input";
    EXPECT_TRUE(session.work() == before);
    EXPECT_FALSE(session.isPreviewing());

    // Run again and apply the changed case.
    ASSERT_NE(prepareKojidaka(), nullptr);
    ASSERT_TRUE(windows->inputWindow()->StartSimulation());
    result = windows->resultWindow();
    result->selectRow(changed);
    const WorkingData previewed = session.work();
    ASSERT_TRUE(result->Sel_Optimum());
    QApplication::processEvents();
    EXPECT_EQ(windows->resultWindow(), nullptr);
    EXPECT_TRUE(session.isDirty());
    EXPECT_TRUE(sim().SimHistoryExists);
    EXPECT_EQ(session.work().WorkSummary, previewed.WorkSummary);
    EXPECT_EQ(session.work().KojidakaAmount, previewed.KojidakaAmount);
    EXPECT_TRUE(balanced(session.work()));
    QFile log(SimLogPath(SimLogFile::Main));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString text = DecodeCp932(log.readAll());
    EXPECT_TRUE(text.contains(u"完成工事高"_s));
    EXPECT_EQ(text.count(u"適用完成工事高："_s), 2) << "one line per chosen trade";
}

// A completed-amount run whose every combination is dropped (every case would leave the material
// costs below 0) says so and opens the result window with its headings alone; "適用" then finds no
// case to apply.
TEST_F(TradeWindowsTest, ACompletedAmountRunThatKeepsNoCaseOpensTheEmptyResult) {
    session.applyUnmarked(
        [](ReviewModel& model, SimulationState&) { model.work.WorkSummary[siZairyoGaichu] = Decimal(); });
    KojidakaPages* pages = prepareKojidaka();
    ASSERT_NE(pages, nullptr);
    pages->setRatioMode(1); // every change of the amount in the material costs
    session.editSimulation([](SimulationState& s) {
        KojidakaSimSetData& set = s.KojidakaSimSet;
        for (std::size_t t = 0; t < 2; ++t)
            set.Upper[t] = Tagged(NumDec(set.Current[t]) - Decimal(5000));
    });
    recorder.clear();
    ASSERT_TRUE(windows->inputWindow()->StartSimulation());
    ASSERT_GE(recorder.count(), 1u);
    EXPECT_EQ(recorder.requests()[0].text, u"シミュレーションできる組み合わせが存在しません。"_s);
    SimResultWindow* result = windows->resultWindow();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->cases().rowCount(), 0);
    // The heading rows (the unchanged data among them), no case.
    EXPECT_EQ(result->gridModel()->rowCount(), result->gridModel()->headingRowCount());
    recorder.clear();
    EXPECT_FALSE(result->Sel_Optimum());
    ASSERT_EQ(recorder.count(), 1u);
    EXPECT_EQ(recorder.last().text, u"有効なデータが選択されていません。"_s);
}

TEST_F(TradeWindowsTest, BackToTheSettingsShowsThePageAsItWasLeftAndTheDataAsBefore) {
    const WorkingData before = session.work();
    KojidakaPages* pages = prepareKojidaka();
    ASSERT_NE(pages, nullptr);
    SimInputWindow* input = windows->inputWindow();
    ASSERT_TRUE(input->StartSimulation());
    EXPECT_GT(sim().KojidakaSimSet.CurRank, 0);
    windows->resultWindow()->selectRow(1);
    windows->resultWindow()->backToSettings();
    QApplication::processEvents();
    EXPECT_EQ(windows->resultWindow(), nullptr);
    ASSERT_EQ(windows->inputWindow(), input);
    EXPECT_TRUE(input->isVisibleTo(main.get()) || input->parentWidget()->isVisible());
    EXPECT_EQ(pages->page(), 3);
    EXPECT_EQ(pages->gridModel()->cellText(1, KojidakaColumn::Step), u"5,000"_s);
    EXPECT_TRUE(session.work() == before);
    // A second run without the current amount of the first trade: no rank of the first run stays.
    pages->grid()->setCurrentIndex(pages->gridModel()->index(1, KojidakaColumn::Lower));
    for (int i = 0; i < 3; ++i)
        pages->stepCurrentLimit(1);
    ASSERT_TRUE(input->StartSimulation());
    EXPECT_EQ(windows->resultWindow()->cases().rowCount(), 10);
    EXPECT_EQ(sim().KojidakaSimSet.CurRank, 0);
    EXPECT_EQ(windows->resultWindow()->messageText(), u"現在値：無し"_s);
}

TEST_F(TradeWindowsTest, TheAutomaticModeNeedsATradeAndRunsFromAnyPage) {
    SimInputWindow* input = openInput(SimKinds::Kojidaka);
    ASSERT_NE(input, nullptr);
    auto* pages = input->findChild<KojidakaPages*>();
    recorder.clear();
    EXPECT_FALSE(input->startAutomatic());
    ASSERT_GE(recorder.count(), 1u);
    EXPECT_EQ(recorder.requests().back().text, u"業種を選択して下さい。"_s);
    EXPECT_EQ(windows->resultWindow(), nullptr);

    // From page 1, with the first trade chosen: steps and limits set by the options, then the run.
    pages->tradeLists()->chooseSelected();
    ASSERT_TRUE(input->startAutomatic());
    EXPECT_TRUE(sim().SimRunDone);
    const KojidakaSimSetData& set = sim().KojidakaSimSet;
    EXPECT_EQ(set.GyosyuCount, 1);
    EXPECT_EQ(pages->gridModel()->dataRowCount(), 1);
    ASSERT_NE(windows->resultWindow(), nullptr);
    EXPECT_EQ(windows->resultWindow()->cases().rowCount(), set.Count);
}

TEST_F(TradeWindowsTest, AWorksChoiceRunAppliesAndTakesTheCompletedWorksOut) {
    const WorkingData before = session.work();
    KojiSelPages* pages = prepareKojiSel();
    ASSERT_NE(pages, nullptr);
    EXPECT_TRUE(session.isDirty()) << "the works are saved with the data";
    SimInputWindow* input = windows->inputWindow();
    ASSERT_TRUE(input->StartSimulation())
        << (recorder.count() ? recorder.requests().back().text.toStdString() : "");
    SimResultWindow* result = windows->resultWindow();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(sim().SimComboCount, 4);
    ASSERT_EQ(result->cases().rowCount(), 4);
    EXPECT_EQ(session.simulation().SimKind, SimKinds::KojiSel);
    const std::int32_t curRank = sim().KojiSelSimSet.CurRank;
    ASSERT_GT(curRank, 0);
    EXPECT_EQ(result->messageText(), u"現在値：%1位"_s.arg(curRank));
    EXPECT_EQ(result->gridModel()->cellText(1, 0), u"現在値"_s);
    test::ExpectOwnReportPreview(*main, SimKinds::KojiSel);

    // The case that completes both works.
    int both = -1;
    for (int row = 0; row < 4; ++row) {
        const KojiSelSimCaseData& c =
            sim().KojiSelSimCases[static_cast<std::size_t>(result->cases().caseOfRow(row))];
        if (c.Choice[0] == -1 && c.Choice[2] == -1)
            both = row;
    }
    ASSERT_GE(both, 0);
    result->selectRow(both);
    EXPECT_FALSE(session.work().WorkSummary == before.WorkSummary);
    EXPECT_TRUE(balanced(session.work()));
    const WorkingData previewed = session.work();
    session.editSimulation([](SimulationState& s) { s.KojiSelGyosyuReset = true; }); // cleared by the apply
    ASSERT_TRUE(result->Sel_Optimum());
    QApplication::processEvents();
    EXPECT_EQ(session.work().WorkSummary, previewed.WorkSummary);
    EXPECT_EQ(sim().KojiSelSimSet.WorkGyosyu[0], 0);
    EXPECT_EQ(sim().KojiSelSimSet.WorkGyosyu[2], 0);
    EXPECT_FALSE(sim().KojiSelGyosyuReset);
    QFile log(SimLogPath(SimLogFile::Main));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_EQ(DecodeCp932(log.readAll()).count(u"未成→完成："_s), 2);
}

TEST_F(TradeWindowsTest, EnteringAWorksAmountCellOpensItsEditorAndAMoveByEnterWaitsForAKey) {
    main->resize(1366, 768);
    main->show();
    // Keys typed before a window manager has made the window active reach no editor.
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    SimInputWindow* input = openInput(SimKinds::KojiSel);
    ASSERT_NE(input, nullptr);
    auto* pages = input->findChild<KojiSelPages*>();
    ASSERT_GT(pages->priorityList()->count(), 0);
    tool(input, "next")->trigger();
    QApplication::processEvents();
    // Typed entries are stored without a Qt warning.
    test::FailOnQtWarnings guard;
    GridView* grid = pages->grid();
    GridModel* model = pages->gridModel();
    const int top = model->headingRowCount();
    // Rows and columns of the sheet: row 0 the trade, 1.. the amounts; grid column 2 work Ａ.
    const auto click = [&](int row, int column) {
        const QModelIndex index = model->index(top + row, column);
        grid->scrollTo(index);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
    };
    const auto editor = [&]() -> QLineEdit* {
        for (QLineEdit* line : grid->viewport()->findChildren<QLineEdit*>())
            if (line->isVisibleTo(grid))
                return line;
        return nullptr;
    };
    const auto at = [&] {
        return std::pair{grid->currentIndex().row() - top, grid->currentIndex().column()};
    };

    // A click enters a cell: the entered amounts of a work open at once; its trade (a drop-down),
    // the derived amounts and the current values do not.
    struct Case {
        int row;
        int column;
        bool opens;
    };
    for (const Case& c :
         {Case{1, 2, true}, Case{2, 3, true}, Case{4, 4, true}, Case{7, 11, true}, Case{0, 2, false},
          Case{3, 2, false}, Case{8, 3, false}, Case{9, 4, false}, Case{5, 1, false}}) {
        click(0, 5); // a cell that opens nothing closes any editor
        ASSERT_EQ(editor(), nullptr) << c.row << "," << c.column;
        click(c.row, c.column);
        EXPECT_EQ(at(), std::pair(c.row, c.column));
        EXPECT_EQ(editor() != nullptr, c.opens) << c.row << "," << c.column;
    }

    // Typing into the opened editor and moving down with the arrow stores the amount and opens the
    // next amount.
    click(1, 2);
    ASSERT_NE(editor(), nullptr);
    QTest::keyClicks(editor(), u"12345"_s);
    QTest::keyClick(editor(), Qt::Key_Down);
    EXPECT_EQ(model->cellText(top + 1, 2), u"12,345"_s);
    EXPECT_EQ(at(), std::pair(2, 2));
    ASSERT_NE(editor(), nullptr);
    // Enter stores it and moves on past the receivable, where the editor waits for a key.
    QTest::keyClicks(editor(), u"345"_s);
    QTest::keyClick(editor(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(model->cellText(top + 2, 2), u"345"_s);
    EXPECT_EQ(model->cellText(top + 3, 2), u"12,000"_s) << "the receivable after completion";
    EXPECT_EQ(at(), std::pair(4, 2));
    EXPECT_EQ(editor(), nullptr);
    // A key opens it with that key; Enter outside any editor moves on and again waits.
    QTest::keyClick(grid, Qt::Key_6);
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(editor()->text(), u"6"_s);
    QTest::keyClick(editor(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(model->cellText(top + 4, 2), u"6"_s);
    EXPECT_EQ(at(), std::pair(5, 2));
    EXPECT_EQ(editor(), nullptr);
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(at(), std::pair(6, 2));
    EXPECT_EQ(editor(), nullptr);
    // An arrow key is a move like a click: the editor opens again.
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(at(), std::pair(7, 2));
    EXPECT_NE(editor(), nullptr);
    // An amount left by a click on another row is stored, and the cursor stays on the cell
    // clicked: only Enter walks on.
    click(1, 2);
    ASSERT_NE(editor(), nullptr);
    editor()->selectAll();
    QTest::keyClicks(editor(), u"777"_s);
    click(4, 2);
    QApplication::processEvents();
    EXPECT_EQ(model->cellText(top + 1, 2), u"777"_s);
    EXPECT_EQ(at(), std::pair(4, 2));
}

// A click on a step or limit cell and a typed digit open its editor with that digit, as in every
// other grid; Enter stores the entry and moves on as Enter outside the editor does (step to lower,
// lower to upper; it stays on the last trade's upper).
TEST_F(TradeWindowsTest, TypingIntoACompletedAmountCellOpensItsEditor) {
    main->resize(1366, 768);
    main->show();
    SimInputWindow* input = openInput(SimKinds::Kojidaka);
    ASSERT_NE(input, nullptr);
    auto* pages = input->findChild<KojidakaPages*>();
    QTest::keyClick(pages->tradeLists()->appliedList(), '>');
    tool(input, "next")->trigger();
    tool(input, "next")->trigger();
    QApplication::processEvents();
    GridView* grid = pages->grid();
    GridModel* model = pages->gridModel();
    const int top = model->headingRowCount();
    const auto editor = [&]() -> QLineEdit* {
        for (QLineEdit* line : grid->viewport()->findChildren<QLineEdit*>())
            if (line->isVisibleTo(grid))
                return line;
        return nullptr;
    };
    struct Case {
        int column;
        const char* keys;
        const char* shown;       // the cell after Enter
        int nextRow, nextColumn; // the cursor after Enter (a data row)
    };
    test::FailOnQtWarnings guard;
    // The step first: the limits take entries only once there is one.
    for (const Case& c : {Case{KojidakaColumn::Step, "5000", "5,000", 0, KojidakaColumn::Lower},
                          Case{KojidakaColumn::Lower, "0", nullptr, 0, KojidakaColumn::Upper},
                          // The one trade's upper limit: Enter stays.
                          Case{KojidakaColumn::Upper, "9", nullptr, 0, KojidakaColumn::Upper}}) {
        SCOPED_TRACE(c.column);
        const QModelIndex index = model->index(top, c.column);
        const QString before = model->cellText(top, c.column);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
        ASSERT_EQ(grid->currentIndex(), index);
        ASSERT_EQ(editor(), nullptr);
        QTest::keyClick(grid, c.keys[0]);
        ASSERT_NE(editor(), nullptr) << "a typed digit opens the editor";
        EXPECT_EQ(editor()->text(), QString::fromLatin1(c.keys, 1));
        QTest::keyClicks(editor(), QString::fromLatin1(c.keys + 1));
        QTest::keyClick(editor(), Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(editor(), nullptr);
        EXPECT_EQ(grid->currentIndex(), model->index(top + c.nextRow, c.nextColumn));
        if (c.shown != nullptr) {
            EXPECT_EQ(model->cellText(top, c.column), QString::fromUtf8(c.shown));
        } else {
            EXPECT_NE(model->cellText(top, c.column), before) << "the entry moved the limit";
        }
    }
}

TEST_F(TradeWindowsTest, TheResetFlagsOfNewDataAndTheTradeChooser) {
    // Settings of an earlier choice, then new data: both windows start afresh.
    session.editSimulation([](SimulationState& s) {
        s.KojidakaSimSet.GyosyuCount = 1;
        s.KojidakaSimSet.Gyosyu[0] = 10;
        s.KojidakaGyosyuReset = true;
        s.KojiSelSimSet.WorkGyosyu[3] = 10;
        s.KojiSelGyosyuReset = true;
    });
    ASSERT_NE(openInput(SimKinds::Kojidaka), nullptr);
    EXPECT_EQ(sim().KojidakaSimSet.GyosyuCount, 0);
    EXPECT_FALSE(sim().KojidakaGyosyuReset);
    windows->closeAll();
    QApplication::processEvents();
    ASSERT_NE(openInput(SimKinds::KojiSel), nullptr);
    EXPECT_EQ(sim().KojiSelSimSet.WorkGyosyu[3], 0);
    EXPECT_FALSE(sim().KojiSelGyosyuReset);
    windows->closeAll();
    QApplication::processEvents();

    // The trade chooser clears the trades of older data even when cancelled, and OK writes the choice.
    session.editSimulation([](SimulationState& s) {
        s.KojidakaSimSet.GyosyuCount = 2;
        s.KojidakaSimSet.RatioMode = 1;
        s.KojidakaGyosyuReset = true;
    });
    {
        GyosyuSelDialog chooser(session);
        EXPECT_EQ(sim().KojidakaSimSet.GyosyuCount, 0);
        EXPECT_EQ(sim().KojidakaSimSet.RatioMode, 0);
        recorder.clear();
        EXPECT_FALSE(chooser.confirm());
        EXPECT_EQ(recorder.requests().back().text, u"業種を選択して下さい。"_s);
        chooser.tradeLists()->chooseSelected();
        ASSERT_TRUE(chooser.confirm());
        EXPECT_EQ(sim().KojidakaSimSet.GyosyuCount, 1);
        EXPECT_EQ(sim().KojidakaSimSet.Lower[0], sim().KojidakaSimSet.Current[0]);
    }
}

// The works choice's ten works keep their 1,350 twips, so that all ten stand side by side in the
// window on a screen 1,366 pixels wide; a trade too long for a work's column (「050 とび・土工・
// コンクリート」) breaks between its words onto lines its row holds.  (The works were widened to
// the longest trade, and only works Ａ to Ｆ were in sight.)
TEST_F(TradeWindowsTest, TheTenWorksKeepTheirWidthAndALongTradeBreaksOntoLines) {
    main->resize(1366, 768);
    main->show();
    SimInputWindow* input = openInput(SimKinds::KojiSel);
    ASSERT_NE(input, nullptr);
    auto* pages = input->findChild<KojiSelPages*>();
    ASSERT_NE(pages, nullptr);
    tool(input, "next")->trigger();
    GridView* grid = pages->grid();
    ASSERT_TRUE(QTest::qWaitFor([grid] { return grid->isVisible(); }, 5000)) << "the works page is not shown";
    GridModel* model = pages->gridModel();
    const int top = model->headingRowCount();
    QStringList chosen;
    for (int r = 0; r < pages->priorityList()->count() && r < 10; ++r)
        chosen << pages->priorityList()->item(r)->text();
    ASSERT_TRUE(chosen.contains(TradeText(50))) << "050 is among the sample's trades";
    for (int w = 0; w < chosen.size(); ++w)
        ASSERT_TRUE(model->setData(model->index(top, 2 + w), chosen[w])) << chosen[w].toStdString();
    QApplication::processEvents();

    const int layout = TwipsToPixels(1350, grid->logicalDpiX());
    for (int column = 2; column < 12; ++column) {
        SCOPED_TRACE(column);
        EXPECT_NEAR(grid->columnWidth(column), layout, 1);
        EXPECT_LE(grid->columnViewportPosition(column) + grid->columnWidth(column), grid->viewport()->width())
            << "out of sight";
    }
    EXPECT_EQ(test::CutCells(*input, test::CellTexts::All), QStringList());
}

// The completed-amount grids draw every trade in one face, its code and name alike, and every
// trade in the same face: 「130 ほ装」 as 「010 土木一式」.  (The grid's font lacks the Japanese
// glyphs; the fallback took the kana's digits along into another, narrower face, so that the
// codes of the trades with kana stood apart from the others.)
TEST_F(TradeWindowsTest, TheCompletedAmountGridsDrawEveryTradeInOneFace) {
    SimInputWindow* input = openInput(SimKinds::Kojidaka);
    ASSERT_NE(input, nullptr);
    auto* pages = input->findChild<KojidakaPages*>();
    ASSERT_NE(pages, nullptr);
    QListWidget* applied = pages->tradeLists()->appliedList();
    const QStringList wanted{TradeText(10), TradeText(130)};
    for (int r = 0; r < applied->count(); ++r)
        applied->item(r)->setSelected(wanted.contains(applied->item(r)->text()));
    ASSERT_EQ(applied->selectedItems().size(), 2) << "010 and 130 are among the sample's trades";
    pages->tradeLists()->chooseSelected();
    next(input);
    next(input);
    GridModel* model = pages->gridModel();
    ASSERT_EQ(model->cellText(1, KojidakaColumn::Kind), TradeText(10));
    ASSERT_EQ(model->cellText(2, KojidakaColumn::Kind), TradeText(130));
    // Each trade's cell: the families its text is drawn from, one; and the one of every trade.
    QStringList faces;
    const auto expectOneFace = [&](const GridView& grid, const QModelIndex& cell, const QString& where) {
        const QVariant own = cell.data(Qt::FontRole);
        const QString text = cell.data().toString();
        const QStringList drawn = test::DrawnFamilies(own.isValid() ? own.value<QFont>() : grid.font(), text);
        EXPECT_EQ(drawn.size(), 1) << where.toStdString() << " 「" << text.toStdString() << "」 drawn from "
                                   << drawn.join(u", "_s).toStdString();
        faces << drawn;
    };
    for (int row = 1; row <= 2; ++row)
        expectOneFace(*pages->grid(), model->index(row, KojidakaColumn::Kind), u"input"_s);

    for (int row = 0; row < 2; ++row) {
        ASSERT_TRUE(type(model, row, KojidakaColumn::Step, u"5000"_s));
        pages->grid()->setCurrentIndex(model->index(1 + row, KojidakaColumn::Lower));
        pages->stepCurrentLimit(-1);
        pages->grid()->setCurrentIndex(model->index(1 + row, KojidakaColumn::Upper));
        pages->stepCurrentLimit(1);
    }
    ASSERT_TRUE(input->StartSimulation())
        << (recorder.count() ? recorder.requests().back().text.toStdString() : "");
    SimResultWindow* result = windows->resultWindow();
    ASSERT_NE(result, nullptr);
    const GridModel* cases = result->gridModel();
    auto* grid = result->findChild<GridView*>(u"faData"_s);
    ASSERT_NE(grid, nullptr);
    int trades = 0;
    for (int column = 0; column < cases->columnCount(); ++column)
        if (wanted.contains(cases->cellText(0, column))) {
            ++trades;
            expectOneFace(*grid, cases->index(0, column), u"result"_s);
        }
    EXPECT_GE(trades, 2) << "both trades head their columns";
    faces.removeDuplicates();
    EXPECT_EQ(faces.size(), 1) << faces.join(u", "_s).toStdString();
}

// Every trade list draws its codes and names in one font.
TEST_F(TradeWindowsTest, TradeListsDrawEveryEntryInOneFont) {
    const auto check = [](const QListWidget* list) {
        ASSERT_NE(list, nullptr);
        EXPECT_GT(list->count(), 0) << list->objectName().toStdString();
        EXPECT_EQ(test::MixedFontEntries(*list), QStringList()) << list->objectName().toStdString();
    };
    SimInputWindow* input = openInput(SimKinds::Kojidaka);
    ASSERT_NE(input, nullptr);
    auto* pages = input->findChild<KojidakaPages*>();
    QTest::keyClick(pages->tradeLists()->appliedList(), '>');
    check(pages->tradeLists()->appliedList());
    check(pages->tradeLists()->chosenList());
    windows->closeAll();
    QApplication::processEvents();
    input = openInput(SimKinds::KojiSel);
    ASSERT_NE(input, nullptr);
    check(input->findChild<KojiSelPages*>()->priorityList());
    windows->closeAll();
    QApplication::processEvents();
    {
        // The works grid's drop-down of trades, and a work's trade once it is chosen.
        test::FailOnQtWarnings noWarnings;
        KojiSelPages* works = prepareKojiSel();
        ASSERT_NE(works, nullptr);
        GridView* grid = works->grid();
        const QModelIndex trade = works->gridModel()->index(works->gridModel()->headingRowCount(), 2);
        grid->setCurrentIndex(trade);
        grid->edit(trade);
        const auto* box = grid->findChild<QComboBox*>();
        ASSERT_NE(box, nullptr);
        EXPECT_GT(box->count(), 1);
        EXPECT_EQ(test::MixedFontEntries(*box), QStringList());
        const QVariant own = trade.data(Qt::FontRole);
        EXPECT_EQ(
            test::MissingGlyphs(own.isValid() ? own.value<QFont>() : grid->font(), {trade.data().toString()}),
            QStringList());
        windows->closeAll();
        QApplication::processEvents();
    }
    GyosyuSelDialog chooser(session);
    chooser.tradeLists()->chooseSelected();
    check(chooser.tradeLists()->appliedList());
    check(chooser.tradeLists()->chosenList());
}

// With NV_SCREENSHOT_DIR set, the input and result windows of both simulations are kept in its
// "simulations" folder, beside the other simulations' pictures.
TEST_F(TradeWindowsTest, InputAndResultWindowsDrawInTheMainWindow) {
    const QString folder = qEnvironmentVariable("NV_SCREENSHOT_DIR");
    main->resize(1366, 768);
    main->show();
    const auto keep = [&](const QString& name) {
        QApplication::processEvents();
        const QImage picture = main->grab().toImage();
        ASSERT_FALSE(picture.isNull());
        if (!folder.isEmpty()) {
            EXPECT_TRUE(picture.save(u"%1/simulations/%2.png"_s.arg(folder, name)));
        }
    };
    KojidakaPages* kojidaka = prepareKojidaka();
    ASSERT_NE(kojidaka, nullptr);
    windows->inputWindow()->findChild<QToolBar*>()->findChild<QAction*>(u"back"_s)->trigger();
    windows->inputWindow()->findChild<QToolBar*>()->findChild<QAction*>(u"back"_s)->trigger();
    keep(u"kojidaka-input-trades"_s);
    tool(windows->inputWindow(), "next")->trigger();
    keep(u"kojidaka-input-ratio"_s);
    tool(windows->inputWindow(), "next")->trigger();
    keep(u"kojidaka-input-limits"_s);
    ASSERT_TRUE(windows->inputWindow()->StartSimulation());
    keep(u"kojidaka-result"_s);
    windows->resultWindow()->closeWindow();
    QApplication::processEvents();

    ASSERT_NE(openInput(SimKinds::KojiSel), nullptr);
    keep(u"kojisel-input-priority"_s);
    windows->closeAll();
    QApplication::processEvents();
    ASSERT_NE(prepareKojiSel(), nullptr);
    keep(u"kojisel-input-works"_s);
    ASSERT_TRUE(windows->inputWindow()->StartSimulation());
    keep(u"kojisel-result"_s);
    windows->resultWindow()->closeWindow();
    QApplication::processEvents();

    GyosyuSelDialog chooser(session, main.get());
    chooser.tradeLists()->chooseSelected();
    chooser.show();
    QApplication::processEvents();
    const QImage dialog = chooser.grab().toImage();
    ASSERT_FALSE(dialog.isNull());
    if (!folder.isEmpty()) {
        EXPECT_TRUE(dialog.save(u"%1/simulations/gyosyu-sel.png"_s.arg(folder)));
    }
}
