// The full-automatic windows wired into the main window, offscreen: the start dialog's list, ticks
// and refusals, the run from the command to the result window, the preview of a selected row, the
// P column of another trade, and a close that leaves the data, the tax sheet and the flags exactly
// as before the run and each family's record as its last code left it.
#include "automatic/windows/omakase_windows.h"

#include "app/composed_program_test.h"
#include "app/composition_root.h"
#include "automatic/core/omakase_result_file.h"
#include "automatic/core/sub_simulation_catalogue.h"
#include "frame/grid/grid_model.h"
#include "frame/grid/grid_view.h"
#include "frame/grid/heading_delegate.h"
#include "frame/main/main_window.h"
#include "frame/options/dialog_runner.h"
#include "frame/session/session.h"
#include "notice/windows/result_window.h"
#include "simulation/trade/trade_common.h"
#include "simulation_windows/sim_input_window.h"
#include "simulation_windows/simulation_windows.h"
#include "simulation_windows/trade/gyosyu_sel_dialog.h"
#include "simulation_windows/trade/trade_lists.h"
#include "support/cut_rows.h"
#include "support/gui_app.h"
#include "support/recording_message_service.h"
#include "support/test_environment.h"
#include "support/whole_texts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QMdiArea>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>

#include <gtest/gtest.h>

#include <algorithm>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

class OmakaseWindowsTest : public test::ComposedProgramTest {
protected:
    OmakaseWindowsTest() { windows = main->findChild<OmakaseWindows*>(); }

    // The trade chooser a run with the completed-amount code shows: the first `tradesToChoose`
    // applied trades and OK, or Cancel when that is 0.  Any other dialog is a fault of the test.
    int answerChooser(QDialog& dialog) {
        auto* chooser = qobject_cast<GyosyuSelDialog*>(&dialog);
        EXPECT_NE(chooser, nullptr) << dialog.metaObject()->className();
        if (chooser == nullptr)
            return QDialog::Rejected;
        ++choosersShown;
        QListWidget* applied = chooser->tradeLists()->appliedList();
        applied->clearSelection();
        for (int i = 0; i < tradesToChoose && i < applied->count(); ++i)
            applied->item(i)->setSelected(true);
        if (tradesToChoose == 0 || applied->selectedItems().isEmpty())
            return QDialog::Rejected;
        chooser->tradeLists()->chooseSelected();
        chosenTrades = chooser->tradeLists()->choice().chosen();
        return chooser->confirm() ? QDialog::Accepted : QDialog::Rejected;
    }

    // Runs the command; `answer` deals with the start dialog once it shows.
    void runCommand(const QString& id, const std::function<void(OmakaseStartDialog&)>& answer) {
        QTimer::singleShot(0, main.get(), [answer] {
            auto* dialog = qobject_cast<OmakaseStartDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            answer(*dialog);
            if (dialog->isVisible())
                dialog->reject();
        });
        main->router().dispatch(id);
    }

    static int resultFiles() {
        return static_cast<int>(QDir(OmakaseResultPath(u"t0001"_s).section(u'/', 0, -2))
                                    .entryList({u"*.omd"_s}, QDir::Files)
                                    .size());
    }

    OmakaseWindows* windows = nullptr;
    int tradesToChoose = 2;
    int choosersShown = 0;
    std::vector<std::int16_t> chosenTrades;
    ScopedDialogRunner chooserAnswer{[this](QDialog& dialog) { return answerChooser(dialog); }};
};

TEST_F(OmakaseWindowsTest, TheStartDialogListsTheTargetsCodesAndRefusesWhatItMayNotRun) {
    struct Case {
        int target;
        int count;
        QString caption;
    };
    for (const Case& c :
         {Case{12, 28, u"すべて"_s}, Case{2, 4, u"X3"_s}, Case{3, 9, u"X4必要運転資金月商倍率"_s}}) {
        OmakaseStartDialog dialog(session, c.target, {});
        EXPECT_EQ(dialog.list()->count(), c.count) << c.target;
        EXPECT_EQ(static_cast<int>(dialog.checkedCodes().size()), c.count) << c.target;
        EXPECT_TRUE(dialog.windowTitle().startsWith(c.caption)) << dialog.windowTitle().toStdString();
    }
    OmakaseStartDialog dialog(session, 12, {});
    dialog.releaseAll();
    EXPECT_TRUE(dialog.checkedCodes().empty());
    recorder.clear();
    dialog.runChecked();
    ASSERT_EQ(recorder.requests().size(), 1u);
    EXPECT_EQ(recorder.requests()[0].text, u"シミュレーションが選択されていません"_s);
    EXPECT_EQ(dialog.result(), 0);

    // The depreciation amount above the costs that carry it: the depreciation code is refused.
    session.applyUnmarked([](ReviewModel& model, SimulationState&) {
        auto& s = model.work.WorkSummary;
        s[62] = s[42] + s[46] + s[53] + s[56] + Decimal(1);
    });
    OmakaseStartDialog guarded(session, 12, {});
    EXPECT_EQ(guarded.checkedCodes().size(), 27u);
    guarded.selectAll();
    EXPECT_EQ(guarded.checkedCodes().size(), 27u);
    QListWidgetItem* g = guarded.list()->findItems(u"減価償却"_s, Qt::MatchContains).value(0);
    ASSERT_NE(g, nullptr);
    recorder.clear();
    g->setCheckState(Qt::Checked);
    EXPECT_EQ(g->checkState(), Qt::Unchecked);
    ASSERT_EQ(recorder.requests().size(), 1u);
    EXPECT_TRUE(recorder.requests()[0].text.startsWith(u"減価償却実施額が下記の金額の合計を超えている"_s));
}

TEST_F(OmakaseWindowsTest, ACancelledTradeChoiceKeepsTheDialogAsItWasAndRunsNothing) {
    int asked = 0;
    OmakaseStartDialog dialog(session, 12, [&asked](QWidget*) -> std::optional<std::vector<std::int16_t>> {
        ++asked;
        return std::nullopt;
    });
    dialog.list()->item(3)->setCheckState(Qt::Unchecked);
    const std::vector<QString> ticks = dialog.checkedCodes();
    dialog.runChecked();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_EQ(dialog.checkedCodes(), ticks);
    EXPECT_TRUE(dialog.runs().empty());
    EXPECT_EQ(resultFiles(), 0);

    // Without the completed-amount code nobody is asked, and only the ticked codes run.
    dialog.list()->item(0)->setCheckState(Qt::Unchecked);
    dialog.releaseAll();
    dialog.list()->item(27)->setCheckState(Qt::Checked);
    dialog.runChecked();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(dialog.runs().size(), 1u);
    EXPECT_EQ(dialog.runs()[0].code, u"d0001"_s);
    EXPECT_EQ(dialog.checkedRankEntries().size(), 1u);
    EXPECT_EQ(resultFiles(), 1);
    RemoveOmakaseResultFiles();
}

// One rule deletes the result grids: the program's own names only, when the command starts and
// when the run ends; another file of the work folder that ends in ".omd" stays.
TEST_F(OmakaseWindowsTest, TheCommandStartsWithoutTheEarlierResultGridsAndLeavesOtherFilesAlone) {
    const QString grid = OmakaseResultPath(u"k0001"_s);
    const QString other = QFileInfo(grid).absolutePath() + u"/notes.omd"_s;
    for (const QString& path : {grid, other}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    bool sawGrid = true;
    bool sawOther = false;
    runCommand(u"IDM_OMAKASE_X7"_s, [&](OmakaseStartDialog&) {
        sawGrid = QFile::exists(grid);
        sawOther = QFile::exists(other);
    });
    EXPECT_FALSE(sawGrid);
    EXPECT_TRUE(sawOther);
    EXPECT_TRUE(QFile::exists(other));
    QFile::remove(other);
}

// Every way the command can end without a run says why, so that a caller without a window
// (an automation client) never takes it for a run: a dialog closed without a run, a result window
// of this simulation still open, no data open, a target out of range.  Where the dialog cannot
// open, none opens.
TEST_F(OmakaseWindowsTest, EveryStartThatRunsNothingSaysWhy) {
    int dialogs = 0;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&dialogs] {
        if (auto* dialog = qobject_cast<OmakaseStartDialog*>(QApplication::activeModalWidget())) {
            ++dialogs;
            dialog->reject();
        }
    });
    closer.start(10);
    EXPECT_TRUE(main->router().run(u"IDM_OMAKASE_X2"_s).contains(u"画面が閉じられたため"_s));
    EXPECT_EQ(dialogs, 1);
    for (const int target : {13, -1})
        EXPECT_TRUE(windows->start(target).contains(u"使えません"_s)) << target;
    EXPECT_EQ(dialogs, 1);

    // A result window of the simulation open: the command's guard says so to the user; a start
    // that passes by the guard (the result notice's weight page) is told it too.
    closer.stop();
    runCommand(u"IDM_OMAKASE_X4"_s, [](OmakaseStartDialog& dialog) { dialog.runChecked(); });
    ASSERT_NE(windows->resultWindow(), nullptr);
    closer.start(10);
    EXPECT_TRUE(windows->start(12).contains(u"結果ウィンドウが開いている"_s));
    EXPECT_EQ(dialogs, 1);
    windows->resultWindow()->closeWindow();
    QApplication::processEvents();

    // Ends the simulation, saves nothing.
    recorder.queueAnswers({Answer::OK, Answer::No});
    ASSERT_TRUE(session.closeData());
    recorder.clear();
    EXPECT_TRUE(windows->start(12).contains(u"データファイルが開かれていない"_s));
    EXPECT_EQ(dialogs, 1);
    closer.stop();
}

// A result file that appears in the work folder while the start dialog is open was not written
// by this run: the run's own grid is shown, not the file's rows.
TEST_F(OmakaseWindowsTest, AResultFilePutThereWhileTheDialogIsOpenIsNotShownAsTheRun) {
    OmakaseResultGrid foreign;
    foreign.resize(3, 3);
    foreign.fixedRows = 2;
    foreign.setText(2, 0, u"1"_s);
    foreign.setText(2, 1, u"+9"_s);
    runCommand(u"IDM_OMAKASE_X4"_s, [&](OmakaseStartDialog& dialog) {
        dialog.releaseAll();
        dialog.list()->item(0)->setCheckState(Qt::Checked);
        ASSERT_TRUE(SaveOmakaseResultFile(dialog.checkedCodes().front(), foreign));
        dialog.runChecked();
    });
    OmakaseResultWindow* window = windows->resultWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_NE(window->shownGrid(), foreign);
    EXPECT_GT(window->shownGrid().rows, window->shownGrid().fixedRows);
    window->closeWindow();
    QApplication::processEvents();
    EXPECT_EQ(resultFiles(), 0);
}

TEST_F(OmakaseWindowsTest, TheCommandsTradeChooserCancelledLeavesTheStartDialogAsItWas) {
    tradesToChoose = 0;
    session.editSimulation([](SimulationState& state) { state.KojidakaSimSet.RatioMode = 1; });
    std::vector<QString> ticks;
    std::vector<QString> after;
    bool open = false;
    runCommand(u"IDM_OMAKASE_ALL"_s, [&](OmakaseStartDialog& dialog) {
        dialog.list()->item(3)->setCheckState(Qt::Unchecked);
        ticks = dialog.checkedCodes();
        dialog.runChecked();
        open = dialog.isVisible() && dialog.result() == 0;
        after = dialog.checkedCodes();
        EXPECT_TRUE(dialog.runs().empty());
    });
    EXPECT_EQ(choosersShown, 1);
    EXPECT_TRUE(open);
    EXPECT_EQ(after, ticks);
    EXPECT_EQ(windows->resultWindow(), nullptr);
    EXPECT_EQ(resultFiles(), 0);
    // Opening the chooser puts the cost ratios back to the current ones, cancelled or not.
    EXPECT_EQ(session.simulation().KojidakaSimSet.RatioMode, 0);
    EXPECT_FALSE(session.simulation().OmakaseRunning);
}

TEST_F(OmakaseWindowsTest, ARunOpensTheResultWindowWhoseRowsPreviewAndWhoseCloseLeavesNothingBehind) {
    EXPECT_TRUE(main->router().isAvailable(u"IDM_OMAKASE_ALL"_s));
    EXPECT_TRUE(main->router().isAvailable(u"IDM_OMAKASE_X1"_s));
    const WorkingData before = session.work();
    const ZeigakuSheetData sheet = session.model().ZeigakuSheet;
    session.editSimulation([](SimulationState& s) { s.KojidakaSimSet.RatioMode = 1; });
    const SimulationState state = session.simulation();
    const bool dirty = session.isDirty();

    runCommand(u"IDM_OMAKASE_ALL"_s, [](OmakaseStartDialog& dialog) { dialog.runChecked(); });
    OmakaseResultWindow* window = windows->resultWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(main->childOfKind(u"Omakase"_s), window);
    // The completed-amount code ran on the trades chosen in the trade chooser, in their order.
    EXPECT_EQ(choosersShown, 1);
    ASSERT_EQ(chosenTrades.size(), 2u);
    const OmakaseStartDialog* started = windows->startDialog();
    ASSERT_NE(started, nullptr);
    bool sawKojidaka = false;
    for (const OmakaseCodeRun& run : started->runs()) {
        if (!run.code.startsWith(u'k') || !run.state)
            continue;
        sawKojidaka = true;
        const KojidakaSimSetData& set = run.state->KojidakaSimSet;
        EXPECT_EQ(set.GyosyuCount, 2);
        EXPECT_EQ(set.Gyosyu[0], chosenTrades[0]);
        EXPECT_EQ(set.Gyosyu[1], chosenTrades[1]);
        EXPECT_EQ(set.Gyosyu[2], 0);
    }
    EXPECT_TRUE(sawKojidaka);
    EXPECT_EQ(window->codeList()->count(), 28);
    EXPECT_EQ(resultFiles(), 28);
    EXPECT_TRUE(session.simulation().SimKekkaOpen);
    // Another simulation is refused while the result is open.
    recorder.clear();
    main->router().dispatch(u"IDM_OMAKASE_X2"_s);
    EXPECT_EQ(recorder.requests().size(), 1u);

    // The first code shows its grid and previews its first case.
    EXPECT_EQ(window->chosenCode(), 0);
    EXPECT_GT(window->shownGrid().rows, window->shownGrid().fixedRows);
    EXPECT_EQ(window->selectionText(), u"現在選択：1位"_s);
    EXPECT_TRUE(session.isPreviewing());

    // A balance-sheet code: the unchanged data's row chooses nothing, and the case chosen stays
    // previewed.
    window->codeList()->setCurrentRow(1);
    EXPECT_EQ(window->chosenCode(), 1);
    EXPECT_TRUE(window->messageText().startsWith(u"現在値："_s));
    ASSERT_EQ(window->selectedGridRow(), 2);
    ASSERT_TRUE(session.isPreviewing());
    const WorkingData chosen = session.work();
    window->selectGridRow(1);
    EXPECT_EQ(window->selectedGridRow(), 2);
    EXPECT_TRUE(session.isPreviewing());
    EXPECT_TRUE(session.work() == chosen);
    window->selectGridRow(2);
    EXPECT_TRUE(session.isPreviewing());

    // Another trade rewrites the P column of the financial grid.
    if (window->tradeList()->count() > 1) {
        const OmakaseResultGrid first = window->shownGrid();
        window->chooseTrade(window->tradeList()->itemData(1).toInt());
        const OmakaseResultGrid second = window->shownGrid();
        ASSERT_EQ(first.rows, second.rows);
        bool differs = false;
        for (int r = 1; r < first.rows; ++r) {
            differs = differs || first.text(r, 2) != second.text(r, 2);
            for (int c = 3; c < first.cols; ++c)
                EXPECT_EQ(first.text(r, c), second.text(r, c));
        }
        EXPECT_TRUE(differs);
    }

    const std::vector<OmakaseCodeRun> runs = started->runs();
    window->closeWindow();
    QApplication::processEvents();
    EXPECT_EQ(windows->resultWindow(), nullptr);
    EXPECT_TRUE(session.work() == before);
    EXPECT_TRUE(session.model().ZeigakuSheet == sheet);
    EXPECT_EQ(session.isDirty(), dirty);
    EXPECT_EQ(resultFiles(), 0);
    // The flags as before the run, but the mark that a run was made.
    const SimulationState& after = session.simulation();
    EXPECT_TRUE(after.SimRunDone);
    EXPECT_EQ(after.SimKekkaOpen, state.SimKekkaOpen);
    EXPECT_EQ(after.OmakaseRunning, state.OmakaseRunning);
    // Each family's record and cases as the last code of that family left them; the families
    // that did not run as they were.
    const auto last = [&runs](QChar type) -> const SimulationState& {
        const auto found = std::find_if(runs.rbegin(), runs.rend(), [type](const OmakaseCodeRun& run) {
            return run.code.startsWith(type) && run.state != nullptr;
        });
        EXPECT_NE(found, runs.rend()) << type.toLatin1();
        return *found->state;
    };
    EXPECT_TRUE(after.TaisyakuSimSet == last(u't').TaisyakuSimSet);
    EXPECT_TRUE(after.TaisyakuSimCases == last(u't').TaisyakuSimCases);
    EXPECT_TRUE(after.SonekiSimSet == last(u's').SonekiSimSet);
    EXPECT_TRUE(after.SyokyakuSimSet == last(u'g').SyokyakuSimSet);
    EXPECT_TRUE(after.SaimuSimSet == last(u'd').SaimuSimSet);
    EXPECT_TRUE(after.SaimuSimCases == last(u'd').SaimuSimCases);
    EXPECT_FALSE(after.TaisyakuSimSet == state.TaisyakuSimSet);
    EXPECT_TRUE(after.RiekiSimSet == state.RiekiSimSet);
    EXPECT_TRUE(after.KoteiSimSet == state.KoteiSimSet);
    // The trade chooser's choice stays, with the cost ratios of the current data.
    EXPECT_EQ(after.KojidakaSimSet.GyosyuCount, 2);
    EXPECT_EQ(after.KojidakaSimSet.Gyosyu[0], chosenTrades[0]);
    EXPECT_EQ(after.KojidakaSimSet.RatioMode, 0);
    EXPECT_EQ(after.KojidakaSimSet.Count, last(u'k').KojidakaSimSet.Count);
}

// A result window taken down without a close (the program ending under it) puts the data back
// as a close does and keeps each family's record as its last code left it.
TEST_F(OmakaseWindowsTest, AResultWindowDeletedWithoutACloseStillPutsTheDataBack) {
    const WorkingData before = session.work();
    const ZeigakuSheetData sheet = session.model().ZeigakuSheet;
    runCommand(u"IDM_OMAKASE_ALL"_s, [](OmakaseStartDialog& dialog) { dialog.runChecked(); });
    OmakaseResultWindow* window = windows->resultWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(session.isPreviewing());
    ASSERT_TRUE(session.simulation().SimKekkaOpen);
    const std::vector<OmakaseCodeRun> runs = windows->startDialog()->runs();

    delete window->parentWidget();
    EXPECT_EQ(windows->resultWindow(), nullptr);
    EXPECT_FALSE(session.isPreviewing());
    EXPECT_TRUE(session.work() == before);
    EXPECT_TRUE(session.model().ZeigakuSheet == sheet);
    EXPECT_FALSE(session.simulation().SimKekkaOpen);
    EXPECT_FALSE(session.simulation().OmakaseRunning);
    const auto last = std::find_if(runs.rbegin(), runs.rend(), [](const OmakaseCodeRun& run) {
        return run.code.startsWith(u't') && run.state != nullptr;
    });
    ASSERT_NE(last, runs.rend());
    EXPECT_TRUE(session.simulation().TaisyakuSimSet == last->state->TaisyakuSimSet);
}

TEST_F(OmakaseWindowsTest, ACodeThatLeftNoResultShowsAnEmptyGridNotThePreviousOne) {
    runCommand(u"IDM_OMAKASE_X4"_s, [](OmakaseStartDialog& dialog) { dialog.runChecked(); });
    OmakaseResultWindow* window = windows->resultWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_GE(window->codeList()->count(), 2);
    std::vector<OmakaseCodeRun> runs(2);
    runs[0] =
        RunSubSimCode(session.model(), session.simulation(), u"t0001"_s, session.settings().AppOptions, {});
    runs[1].code = u"t0002"_s; // cancelled: no grid
    window->setRuns(runs, {u"1"_s, u"0"_s});
    EXPECT_GT(window->shownGrid().rows, 0);
    window->codeList()->setCurrentRow(1);
    EXPECT_EQ(window->shownGrid().rows, 0);
    EXPECT_EQ(window->messageText(), u"現在値：無し"_s);
    EXPECT_EQ(window->gridModel()->dataRowCount(), 0);
    EXPECT_FALSE(session.isPreviewing());
    window->closeWindow();
}

TEST_F(OmakaseWindowsTest, TheWeightPagesButtonsStartTheFullAutomaticSimulationOfTheirIndicator) {
    main->router().dispatch(u"IDM_VIEWKEKKA"_s);
    auto* notice = qobject_cast<ResultWindow*>(main->childOfKind(u"Kekka"_s));
    ASSERT_NE(notice, nullptr);
    notice->showPage(5);
    for (QAbstractButton* button : notice->simulationButtons())
        EXPECT_TRUE(button->isEnabled());
    QString caption;
    QTimer::singleShot(50, main.get(), [&caption] {
        if (auto* dialog = qobject_cast<OmakaseStartDialog*>(QApplication::activeModalWidget())) {
            caption = dialog->windowTitle();
            dialog->reject();
        }
    });
    notice->simulationButtons()[3]->click();
    for (int i = 0; i < 20 && caption.isEmpty(); ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(caption, u"X4必要運転資金月商倍率"_s);
    EXPECT_EQ(main->childOfKind(u"Kekka"_s), nullptr);
    EXPECT_FALSE(session.simulation().OmakaseRunning);
}

TEST_F(OmakaseWindowsTest, ReselectRunsTheNewTicksAndMoreDetailOpensTheCodesSingleSimulation) {
    const WorkingData before = session.work();
    runCommand(u"IDM_OMAKASE_X1"_s, [](OmakaseStartDialog& dialog) { dialog.runChecked(); });
    OmakaseResultWindow* window = windows->resultWindow();
    ASSERT_NE(window, nullptr);
    const int first = window->codeList()->count();
    // 再選択 with only the first two codes ticked: the list shows those two.
    QTimer::singleShot(0, main.get(), [] {
        auto* dialog = qobject_cast<OmakaseStartDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->releaseAll();
        dialog->list()->item(1)->setCheckState(Qt::Checked);
        dialog->list()->item(2)->setCheckState(Qt::Checked);
        dialog->runChecked();
    });
    window->reselect();
    ASSERT_EQ(windows->resultWindow(), window);
    EXPECT_GT(first, 2);
    EXPECT_EQ(window->codeList()->count(), 2);
    EXPECT_EQ(resultFiles(), 2);

    // より詳しく on a financial code: its single simulation opens, handed the code, with the
    // data at the base and no result file left.
    window->codeList()->setCurrentRow(0);
    const QString code = window->codeList()->item(0)->text();
    window->moveToSingle();
    QApplication::processEvents();
    EXPECT_EQ(windows->resultWindow(), nullptr);
    auto* singles = main->findChild<SimulationWindows*>();
    ASSERT_NE(singles, nullptr);
    ASSERT_NE(singles->inputWindow(), nullptr);
    const QString key = singles->inputWindow()->choice().key;
    ASSERT_TRUE(key.startsWith(u't') || key.startsWith(u's')) << key.toStdString();
    EXPECT_EQ(singles->inputWindow()->family().kind, key.startsWith(u't') ? 1 : 2) << code.toStdString();
    // The window opened on that code's sub-simulation, and the key served this start alone.
    EXPECT_EQ(SubSimDescription(key), code);
    EXPECT_FALSE(singles->hasHandedKey());
    EXPECT_TRUE(session.work() == before);
    EXPECT_EQ(resultFiles(), 0);
}

// With NV_SCREENSHOT_DIR set, the start dialog and the result window are kept there as pictures.
TEST_F(OmakaseWindowsTest, TheDialogAndTheResultWindowFitTheSmallestScreen) {
    const QString folder = qEnvironmentVariable("NV_SCREENSHOT_DIR");
    OmakaseStartDialog dialog(session, 12, {});
    dialog.show();
    QApplication::processEvents();
    EXPECT_LE(dialog.width(), 1366);
    EXPECT_LE(dialog.height(), 768 - 40);
    // The list shows whole rows, every one where the screen has room.
    EXPECT_EQ(test::CutRows(*dialog.list()), std::vector<int>{});
    EXPECT_GE(
        dialog.list()->viewport()->height(),
        dialog.list()->visualRect(dialog.list()->model()->index(dialog.list()->count() - 1, 0)).bottom())
        << "every code shows";
    if (!folder.isEmpty()) {
        EXPECT_TRUE(dialog.grab().toImage().save(folder + u"/omakase-start-dialog.png"_s));
    }
    dialog.close();

    main->resize(1366, 768);
    main->show();
    runCommand(u"IDM_OMAKASE_ALL"_s, [](OmakaseStartDialog& d) { d.runChecked(); });
    OmakaseResultWindow* window = windows->resultWindow();
    ASSERT_NE(window, nullptr);
    // Every code's grid, the completed-amount one with its trade names included, shows each text
    // whole.
    GridView* grid = window->grid();
    const int margins = CellTextMargins(grid->style(), grid);
    for (int code = 0; code < window->codeList()->count(); ++code) {
        window->codeList()->setCurrentRow(code);
        QApplication::processEvents();
        const GridModel* model = grid->gridModel();
        for (int c = 0; c < model->columnCount(); ++c)
            for (int r = model->headingRowCount(); r < model->rowCount(); ++r) {
                const QString text = model->cellText(r, c);
                EXPECT_LE(grid->fontMetrics().horizontalAdvance(text) + margins, grid->columnWidth(c))
                    << window->codeList()->item(code)->text().toStdString() << ": " << text.toStdString();
            }
    }
    // A balance-sheet, a cost-change and the debt-forgiveness code, each with a case selected.
    struct Picture {
        QString code;
        QString file;
    };
    const std::vector<OmakaseCodeRun>& runs = windows->startDialog()->runs();
    for (const Picture& picture : {Picture{u"t0002"_s, u"omakase-result-window.png"_s},
                                   Picture{u"s1001"_s, u"omakase-result-soneki.png"_s},
                                   Picture{u"d0001"_s, u"omakase-result-saimu.png"_s}}) {
        const auto at = std::find_if(runs.begin(), runs.end(),
                                     [&](const OmakaseCodeRun& run) { return run.code == picture.code; });
        ASSERT_NE(at, runs.end()) << picture.code.toStdString();
        window->codeList()->setCurrentRow(static_cast<int>(at - runs.begin()));
        window->selectGridRow(3);
        QApplication::processEvents();
        EXPECT_EQ(window->shownGrid().text(0, 2), u"P点"_s);
        if (!folder.isEmpty()) {
            EXPECT_TRUE(main->grab().toImage().save(folder + u"/"_s + picture.file));
        }
    }
    window->closeWindow();
}

} // namespace

// In the result of すべておまかせ the completed-amount code's trade headings stand over their
// three columns (amount, P, rank among the trades), merged and centred as in the single
// completed-amount result, each trade name whole.
TEST_F(OmakaseWindowsTest, TheCompletedAmountListsTradeHeadingsSpanTheirColumns) {
    main->resize(1366, 768);
    main->show();
    runCommand(u"IDM_OMAKASE_ALL"_s, [](OmakaseStartDialog& dialog) { dialog.runChecked(); });
    OmakaseResultWindow* window = windows->resultWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(chosenTrades.size(), 2u);
    bool shown = false;
    for (int row = 0; row < window->codeList()->count() && !shown; ++row) {
        window->codeList()->setCurrentRow(row);
        shown = window->shownGrid().fixedRows == 3;
    }
    ASSERT_TRUE(shown) << "the completed-amount code is listed";
    QApplication::processEvents();
    GridView* grid = window->grid();
    const GridModel* model = window->gridModel();
    for (std::size_t t = 0; t < chosenTrades.size(); ++t) {
        const int first = 1 + 3 * static_cast<int>(t);
        EXPECT_EQ(model->cellText(0, first), TradeText(chosenTrades[t]));
        EXPECT_EQ(grid->columnSpan(0, first), 3) << "trade " << t;
        EXPECT_EQ(model->index(0, first).data(Qt::TextAlignmentRole).value<Qt::Alignment>() &
                      Qt::AlignHCenter,
                  Qt::AlignHCenter);
    }
    const QStringList cut = test::CutCells(*window, test::CellTexts::All);
    EXPECT_TRUE(cut.isEmpty()) << cut.join(u'\n').toStdString();
    window->closeWindow();
}
