// The reverse calculation's wizard and result dialog, offscreen: the command lights up with its
// service, the pages refuse what the user may not enter, the depreciation guard refuses its tick,
// Esc never starts the run, and Start ends in a result that keeps or discards the run's changes.
#include "automatic/windows/gyakusan_result_dialog.h"
#include "automatic/windows/gyakusan_wizard.h"
#include "automatic/windows/slow_omakase_code.h"

#include "app/composed_program_test.h"
#include "app/composition_root.h"
#include "frame/grid/grid_model.h"
#include "frame/grid/grid_view.h"
#include "frame/main/main_window.h"
#include "frame/main/simulation_menu.h"
#include "frame/progress/simulation_progress_dialog.h"
#include "frame/session/session.h"
#include "model/string_table.h"
#include "simulation/engine/simulation_log.h"
#include "simulation/models/definition_files.h"
#include "support/cut_rows.h"
#include "support/gui_app.h"
#include "support/largest_figures.h"
#include "support/recording_message_service.h"
#include "support/test_environment.h"
#include "support/whole_texts.h"
#include "support/window_keys.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>

#include <gtest/gtest.h>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

class GyakusanWizardTest : public test::ComposedProgramTest {
protected:
    GyakusanWizardTest() {
        QFile::remove(SimLogPath(SimLogFile::Main));
        QFile::remove(SimLogPath(SimLogFile::Reverse));
    }
    ~GyakusanWizardTest() override {
        QFile::remove(SimLogPath(SimLogFile::Main));
        QFile::remove(SimLogPath(SimLogFile::Reverse));
    }

    // Pages 1 to 5 with the target and the ticked catalogue positions.
    static void walkToStart(GyakusanWizard& wizard, const QString& target,
                            std::initializer_list<int> ticked) {
        wizard.next();
        wizard.targetEdit()->setText(target);
        wizard.next();
        wizard.tickAll(false);
        for (const int position : ticked)
            wizard.catalogueList()->item(position)->setCheckState(Qt::Checked);
        wizard.next();
        wizard.next();
    }
};

} // namespace

TEST_F(GyakusanWizardTest, TheCommandIsAvailableOnceItsServiceIsRegistered) {
    EXPECT_TRUE(main->router().isAvailable(u"IDM_SIMULATIONREVERSE"_s));
}

TEST_F(GyakusanWizardTest, ThePagesRefuseWhatMayNotBeEnteredAndRebuildTheOrder) {
    GyakusanWizard wizard(session, main.get());
    EXPECT_EQ(wizard.page(), 1);
    EXPECT_TRUE(wizard.backButton()->isHidden());
    wizard.back();
    EXPECT_EQ(wizard.page(), 1);
    wizard.next();
    ASSERT_EQ(wizard.page(), 2);
    EXPECT_FALSE(wizard.nextButton()->isEnabled());
    ASSERT_GT(wizard.tradeList()->count(), 0);
    EXPECT_EQ(wizard.nowPLabel()->text(), QString::number(wizard.nowP()));
    EXPECT_EQ(wizard.nowP(), session.scores().PScore[static_cast<std::size_t>(wizard.tradeSlot())]);

    // Four digits at most; "." and Backspace pass at any length; Enter is swallowed.
    QTest::keyClicks(wizard.targetEdit(), u"12a345"_s);
    EXPECT_EQ(wizard.targetEdit()->text(), u"1234"_s);
    QTest::keyClicks(wizard.targetEdit(), u"."_s);
    EXPECT_EQ(wizard.targetEdit()->text(), u"1234."_s);
    QTest::keyClick(wizard.targetEdit(), Qt::Key_Return);
    EXPECT_EQ(wizard.page(), 2);
    QTest::keyClick(wizard.targetEdit(), Qt::Key_Backspace);
    EXPECT_EQ(wizard.targetEdit()->text(), u"1234"_s);
    wizard.targetEdit()->clear();
    EXPECT_FALSE(wizard.nextButton()->isEnabled());

    const struct {
        const char16_t* text;
        bool passes;
        int target;
    } targets[] = {{u"328", false, 0},  {u"1906", false, 0},   {u".", false, 0},      {u"1.2.3", false, 0},
                   {u"329", true, 329}, {u"1905", true, 1905}, {u"700.5", true, 700}, {u"1234.", true, 1234}};
    for (const auto& t : targets) {
        SCOPED_TRACE(QString::fromUtf16(t.text).toStdString());
        recorder.clear();
        wizard.targetEdit()->setText(QString::fromUtf16(t.text));
        EXPECT_TRUE(wizard.nextButton()->isEnabled());
        wizard.next();
        if (t.passes) {
            EXPECT_EQ(wizard.page(), 3);
            EXPECT_EQ(wizard.targetP(), t.target);
            EXPECT_EQ(recorder.count(), 0u);
            wizard.back();
        } else {
            EXPECT_EQ(wizard.page(), 2);
            ASSERT_EQ(recorder.count(), 1u);
            EXPECT_EQ(recorder.last().title, u"エラー"_s);
            EXPECT_EQ(recorder.last().text, u"329～1905点の範囲で入力してください "_s);
        }
    }
    // Back on page 2, Next is enabled only for a target in range.
    wizard.targetEdit()->setText(u"1906"_s);
    wizard.next();
    wizard.targetEdit()->setText(u"700"_s);
    wizard.next();
    ASSERT_EQ(wizard.page(), 3);
    wizard.back();
    EXPECT_TRUE(wizard.nextButton()->isEnabled());
    wizard.next();

    // Nothing ticked: refused with its message.
    wizard.tickAll(false);
    recorder.clear();
    wizard.next();
    EXPECT_EQ(wizard.page(), 3);
    ASSERT_EQ(recorder.count(), 1u);
    EXPECT_EQ(recorder.last().title, u"シミュレーション未選択"_s);

    QListWidget* select = wizard.catalogueList();
    ASSERT_EQ(select->count(), GyakusanCatalogueSize);
    for (const int position : {1, 16, 27})
        select->item(position)->setCheckState(Qt::Checked);
    wizard.next();
    ASSERT_EQ(wizard.page(), 4);
    EXPECT_EQ(wizard.priorityOrder(), (std::vector<int>{1, 16, 27}));
    QListWidget* priority = wizard.priorityList();
    EXPECT_EQ(priority->item(2)->text(), select->item(27)->text());
    wizard.moveSelected(-1); // nothing selected
    priority->setCurrentRow(0);
    wizard.moveSelected(-1); // the first cannot go up
    EXPECT_EQ(wizard.priorityOrder(), (std::vector<int>{1, 16, 27}));
    priority->setCurrentRow(2);
    wizard.moveSelected(-1);
    EXPECT_EQ(wizard.priorityOrder(), (std::vector<int>{1, 27, 16}));
    EXPECT_EQ(priority->currentRow(), 1);
    EXPECT_EQ(priority->item(1)->text(), select->item(27)->text());

    wizard.next();
    ASSERT_EQ(wizard.page(), 5);
    EXPECT_TRUE(wizard.nextButton()->isHidden());
    EXPECT_EQ(wizard.cancelButton()->text(), u"開始(&S)"_s);
    EXPECT_EQ(wizard.confirmText()->toPlainText(),
              u"選択業種 ： "_s + wizard.tradeList()->currentText() + u"\n目標点数 ： 700点"_s);
    // Back to page 4: the order is rebuilt in catalogue order.
    wizard.back();
    EXPECT_EQ(wizard.priorityOrder(), (std::vector<int>{1, 16, 27}));
    EXPECT_EQ(wizard.cancelButton()->text(), u"キャンセル"_s);
}

TEST_F(GyakusanWizardTest, EscOnTheLastPageAsksToStopAndNeverStartsTheRun) {
    GyakusanWizard wizard(session, main.get());
    wizard.setShowProgress(false);
    bool presented = false;
    wizard.setResultPresenter([&](GyakusanResultDialog&) { presented = true; });
    walkToStart(wizard, u"700"_s, {1});
    ASSERT_EQ(wizard.page(), 5);
    wizard.show();
    recorder.clear();
    recorder.queueAnswer(Answer::Cancel);
    QTest::keyClick(&wizard, Qt::Key_Escape);
    ASSERT_EQ(recorder.count(), 1u);
    EXPECT_EQ(recorder.last().title, u"中止"_s);
    EXPECT_TRUE(wizard.isVisible());
    recorder.queueAnswer(Answer::OK);
    QTest::keyClick(&wizard, Qt::Key_Escape);
    EXPECT_FALSE(wizard.isVisible());
    EXPECT_TRUE(wizard.Cancel());
    EXPECT_EQ(wizard.lastRun(), nullptr);
    EXPECT_FALSE(presented);
}

TEST_F(GyakusanWizardTest, TheDepreciationGuardRefusesTheTick) {
    // The depreciation amount above the four cost items that carry it.
    session.applyUnmarked([](ReviewModel& model, SimulationState&) {
        model.work.WorkSummary[siSyokyakuJisshi] = Decimal(999'999'999);
    });
    GyakusanWizard wizard(session, main.get());
    QListWidget* select = wizard.catalogueList();
    const int g = 26;
    ASSERT_EQ(select->item(g)->data(Qt::UserRole).toString(), u"g0001"_s);
    EXPECT_EQ(select->item(g)->checkState(), Qt::Unchecked);
    recorder.clear();
    select->item(g)->setCheckState(Qt::Checked);
    EXPECT_EQ(select->item(g)->checkState(), Qt::Unchecked);
    ASSERT_EQ(recorder.count(), 1u);
    EXPECT_TRUE(recorder.last().text.startsWith(u"減価償却実施額が"_s));
    wizard.tickAll(true);
    EXPECT_EQ(select->item(g)->checkState(), Qt::Unchecked);
    EXPECT_EQ(select->item(0)->checkState(), Qt::Checked);
}

TEST_F(GyakusanWizardTest, StartShowsTheResultAndClosingItPutsTheDataBack) {
    const std::unique_ptr<SessionSnapshot> before = session.takeSnapshot();
    GyakusanWizard wizard(session, main.get());
    wizard.setShowProgress(false);
    session.setGyakusanRunning(true);
    std::size_t rows = 0;
    wizard.setResultPresenter([&](GyakusanResultDialog& dialog) {
        // Missed: red headline, and the message once, at the first showing only.
        EXPECT_TRUE(dialog.NoFind());
        EXPECT_EQ(dialog.headline()->text(),
                  u"目標点数に到達するシミュレーション結果が得られませんでした！"_s);
        rows = static_cast<std::size_t>(dialog.changeGrid()->dataRowCount());
        recorder.clear();
        dialog.show();
        QCoreApplication::processEvents();
        dialog.hide();
        dialog.show();
        QCoreApplication::processEvents();
        ASSERT_EQ(recorder.count(), 1u);
        EXPECT_EQ(recorder.last().title, u"該当なし"_s);
        EXPECT_FALSE(session.work() == before->work);
        // The close box acts as "閉じる(&C)".
        dialog.close();
        EXPECT_FALSE(dialog.DataSet());
    });
    walkToStart(wizard, u"1905"_s, {1, 16});
    wizard.cancelButton()->click();
    session.setGyakusanRunning(false);
    ASSERT_NE(wizard.lastRun(), nullptr);
    EXPECT_EQ(wizard.lastRun()->outcome().applied.size(), 2u);
    EXPECT_GT(rows, 0u);
    EXPECT_FALSE(wizard.kept());
    EXPECT_TRUE(session.work() == before->work);
    EXPECT_TRUE(session.model().ZeigakuSheet == before->ZeigakuSheet);
    EXPECT_FALSE(session.isDirty());
    EXPECT_EQ(session.simulation().SimHistoryExists, before->simulation.SimHistoryExists);
}

TEST_F(GyakusanWizardTest, ApplyingTheResultKeepsTheDataAndItsLog) {
    GyakusanWizard wizard(session, main.get());
    wizard.setShowProgress(false);
    session.setGyakusanRunning(true);
    wizard.setResultPresenter([&](GyakusanResultDialog& dialog) {
        // Cancel on the question keeps the dialog as it was.
        recorder.queueAnswer(Answer::Cancel);
        dialog.applyButton()->click();
        EXPECT_FALSE(dialog.DataSet());
        recorder.queueAnswer(Answer::OK);
        dialog.applyButton()->click();
        EXPECT_EQ(recorder.last().title, u"適用"_s);
        EXPECT_TRUE(dialog.DataSet());
    });
    const WorkingData before = session.work();
    walkToStart(wizard, u"1905"_s, {1});
    wizard.cancelButton()->click();
    session.setGyakusanRunning(false);
    EXPECT_TRUE(wizard.kept());
    EXPECT_FALSE(session.work() == before);
    EXPECT_TRUE(session.isDirty());
    QFile log(SimLogPath(SimLogFile::Main));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_FALSE(log.readAll().isEmpty());
}

// Each page and the result fit a 1366 x 768 screen; with NV_SCREENSHOT_DIR set, they are kept
// there.
TEST_F(GyakusanWizardTest, EveryPageAndTheResultDraw) {
    const QString folder = qEnvironmentVariable("NV_SCREENSHOT_DIR");
    const auto keep = [&](QWidget& widget, const QString& name) {
        QCoreApplication::processEvents();
        const QImage image = widget.grab().toImage();
        ASSERT_FALSE(image.isNull());
        EXPECT_LE(widget.frameGeometry().width(), 1366) << name.toStdString();
        EXPECT_LE(widget.frameGeometry().height(), 768) << name.toStdString();
        if (!folder.isEmpty()) {
            EXPECT_TRUE(image.save(u"%1/%2.png"_s.arg(folder, name)));
        }
    };
    GyakusanWizard wizard(session, main.get());
    wizard.setShowProgress(false);
    wizard.show();
    keep(wizard, u"gyakusan-wizard-1"_s);
    wizard.next();
    wizard.targetEdit()->setText(QString::number(wizard.nowP() + 3));
    keep(wizard, u"gyakusan-wizard-2"_s);
    wizard.next();
    keep(wizard, u"gyakusan-wizard-3"_s);
    wizard.next();
    keep(wizard, u"gyakusan-wizard-4"_s);
    wizard.next();
    keep(wizard, u"gyakusan-wizard-5"_s);
    ASSERT_EQ(wizard.page(), 5);
    session.setGyakusanRunning(true);
    bool shown = false;
    wizard.setResultPresenter([&](GyakusanResultDialog& dialog) {
        dialog.show();
        keep(dialog, u"gyakusan-result"_s);
        // The changes show in whole rows.
        auto* grid = dialog.findChild<QAbstractItemView*>(u"vsChangeData"_s);
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(test::CutRows(*grid), std::vector<int>{});
        EXPECT_FALSE(dialog.NoFind());
        EXPECT_GT(dialog.changeGrid()->dataRowCount(), 0);
        shown = true;
        dialog.closeButton()->click();
    });
    wizard.cancelButton()->click();
    session.setGyakusanRunning(false);
    EXPECT_TRUE(shown);
}

TEST_F(GyakusanWizardTest, TheCommandShowsTheWizardWithTheReverseModeSetWhileItIsShown) {
    bool running = false;
    bool found = false;
    QTimer::singleShot(0, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* wizard = qobject_cast<GyakusanWizard*>(widget);
                wizard != nullptr && wizard->isVisible()) {
                found = true;
                running = session.simulation().GyakusanRunning;
                recorder.queueAnswer(Answer::OK);
                wizard->cancelClicked();
            }
    });
    main->router().dispatch(u"IDM_SIMULATIONREVERSE"_s);
    EXPECT_TRUE(found);
    EXPECT_TRUE(running);
    EXPECT_FALSE(session.simulation().GyakusanRunning);
    EXPECT_EQ(recorder.last().title, u"中止"_s);

    // Without an applied trade the command says so and shows nothing.
    session.applyUnmarked(
        [](ReviewModel& model, SimulationState&) { model.data->ShinsaRecord[0].Base.AppliedTrade.fill(0); });
    found = false;
    recorder.clear();
    main->router().dispatch(u"IDM_SIMULATIONREVERSE"_s);
    EXPECT_FALSE(found);
    ASSERT_EQ(recorder.count(), 1u);
    EXPECT_EQ(recorder.last().title, u"申請業種が設定されていません"_s);
}

// Whether the result is kept or closed, the keyboard is back in the window the run was started
// from when the command returns: the wizard hides itself before its result shows, so no window is
// left to hand it back but the one the program activates.
TEST_F(GyakusanWizardTest, TheKeyboardIsBackInTheWindowTheRunStartedFrom) {
    main->show();
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    QWidget* menu = main->simulationMenu();
    ASSERT_NE(menu, nullptr);
    for (const bool keep : {true, false}) {
        SCOPED_TRACE(keep ? "現在のデータを更新する" : "閉じる");
        bool shown = false;
        QTimer drive;
        drive.setInterval(5);
        QObject::connect(&drive, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* wizard = qobject_cast<GyakusanWizard*>(modal);
                wizard != nullptr && wizard->page() == 1) {
                walkToStart(*wizard, QString::number(wizard->nowP() + 3), {1});
                // "開始", once this returns: the run's result shows in a loop of its own, which this
                // timer must reach.
                QTimer::singleShot(0, wizard->cancelButton(), &QPushButton::click);
            } else if (auto* result = qobject_cast<GyakusanResultDialog*>(modal)) {
                shown = true;
                (keep ? result->applyButton() : result->closeButton())->click();
            }
        });
        drive.start();
        main->router().dispatch(u"IDM_SIMULATIONREVERSE"_s);
        drive.stop();
        EXPECT_TRUE(shown);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::activeWindow(), main.get());
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr) << "no window has the keyboard";
        EXPECT_TRUE(menu->isAncestorOf(focus)) << focus->metaObject()->className();
    }
}

// A keyboard user walks the wizard from the menu command to the run: Enter goes on from a page
// (the default button 次へ), and on the last page Enter presses 開始, which starts the run; 開始
// has a letter of its own there.
TEST_F(GyakusanWizardTest, EnterOnTheLastPageStartsTheRun) {
    main->show();
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    GyakusanWizard* seen = nullptr;
    int lastPage = 0;
    QString startCaption;
    bool presented = false;
    bool walking = false;
    const auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus != nullptr ? focus : QApplication::activeModalWidget(), key, modifiers);
    };
    QTimer drive;
    drive.setInterval(5);
    QObject::connect(&drive, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* wizard = qobject_cast<GyakusanWizard*>(modal); wizard != nullptr && !walking) {
            walking = true;
            seen = wizard;
            // A page the keys did not reach ends the wizard (its question is answered OK), so that
            // the test goes on to say where it stopped.
            const auto on = [&](int page) {
                if (QTest::qWaitFor([&] { return wizard->page() == page; }, 5000))
                    return true;
                QTimer::singleShot(0, wizard, [wizard] { static_cast<QDialog*>(wizard)->reject(); });
                return false;
            };
            if (!test::TakesTheKeys(wizard) || !on(1))
                return;
            press(Qt::Key_Return);
            if (!on(2))
                return;
            // The target typed into its box (Enter there is swallowed, so Alt+N goes on).
            for (int tabs = 0; tabs < 10 && QApplication::focusWidget() != wizard->targetEdit(); ++tabs)
                press(Qt::Key_Tab);
            QTest::keyClicks(QApplication::focusWidget(), QString::number(wizard->nowP() + 3));
            press(Qt::Key_N, Qt::AltModifier);
            if (!on(3))
                return;
            // One simulation ticked: all cleared by Alt+C, the second of the list by Space.
            press(Qt::Key_C, Qt::AltModifier);
            for (int tabs = 0; tabs < 10 && QApplication::focusWidget() != wizard->catalogueList(); ++tabs)
                press(Qt::Key_Tab);
            press(Qt::Key_Home);
            press(Qt::Key_Down);
            press(Qt::Key_Space);
            press(Qt::Key_Return);
            if (!on(4))
                return;
            press(Qt::Key_Return);
            if (!on(5))
                return;
            lastPage = 5;
            startCaption = wizard->cancelButton()->text();
            // The run's result shows in a loop of its own, which this timer must reach.
            QTimer::singleShot(0, wizard, [press] { press(Qt::Key_Return); });
        } else if (auto* result = qobject_cast<GyakusanResultDialog*>(modal);
                   result != nullptr && !presented) {
            presented = true;
            result->closeButton()->click();
        }
    });
    drive.start();
    main->router().dispatch(u"IDM_SIMULATIONREVERSE"_s);
    drive.stop();
    ASSERT_NE(seen, nullptr) << "the wizard was shown";
    ASSERT_EQ(lastPage, 5) << "the keys reached the last page";
    EXPECT_EQ(startCaption, u"開始(&S)"_s);
    EXPECT_TRUE(presented) << "Enter on the last page started the run and its result showed";
}

// 開始 runs the search off the windows' thread: the wizard stays live, a progress window with
// キャンセル shows once the search lasts beyond a moment, nothing that follows the data hears of
// the search until it ends, キャンセル ends the calculation on show (the next entry runs), and
// closing the result puts the data back exactly.
TEST_F(GyakusanWizardTest, TheRunShowsItsProgressWithCancelWhileTheScoresKeepStill) {
    // The depreciation walks for seconds: キャンセル lands while it walks, never after a walk of
    // moments has already ended.
    test::MakeTheDepreciationCodeSlow(session);
    // Saved, so that a change the run leaves behind shows as unsaved.
    QTemporaryDir saved;
    ASSERT_TRUE(session.saveAs(saved.filePath(u"slow-depreciation.tsf"_s)));
    ASSERT_FALSE(session.isDirty());
    const std::unique_ptr<SessionSnapshot> before = session.takeSnapshot();
    GyakusanWizard wizard(session, main.get());
    wizard.setProgressDelay(0);
    session.setGyakusanRunning(true);
    wizard.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&wizard));
    wizard.next();
    wizard.targetEdit()->setText(u"1905"_s);
    wizard.next();
    wizard.tickAll(true);
    wizard.next();
    wizard.next();
    ASSERT_EQ(wizard.page(), 5);

    int signalsWhileSearching = 0;
    int signalsAfter = 0;
    const auto count = [&] { ++(wizard.isSearching() ? signalsWhileSearching : signalsAfter); };
    QObject::connect(&session, &Session::scoresChanged, count);
    QObject::connect(&session, &Session::dataChanged, count);
    int ticksWhileSearching = 0;
    QString cancelText;
    bool cancelled = false;
    QTimer drive;
    drive.setInterval(5);
    QObject::connect(&drive, &QTimer::timeout, [&] {
        if (!wizard.isSearching())
            return;
        ++ticksWhileSearching;
        SimulationProgressDialog* progress = wizard.progressWindow();
        if (progress == nullptr || !progress->isVisible())
            return;
        EXPECT_TRUE(wizard.isVisible());
        EXPECT_EQ(wizard.page(), 5);
        // A walk under way: its count shows and its bar is short of the end.
        if (!progress->countText().isEmpty() && progress->progressValue() < 100) {
            if (const QString folder = qEnvironmentVariable("NV_SCREENSHOT_DIR");
                !folder.isEmpty() && !cancelled)
                progress->grab().save(u"%1/gyakusan-progress.png"_s.arg(folder));
            // Esc presses キャンセル while a calculation walks; the question is answered OK.
            cancelled = true;
            if (auto* button = progress->findChild<QPushButton*>(u"cmdCancel"_s))
                cancelText = button->text();
            QTest::keyClick(progress, Qt::Key_Escape);
        }
    });
    bool presented = false;
    wizard.setResultPresenter([&](GyakusanResultDialog& dialog) {
        presented = true;
        EXPECT_EQ(wizard.progressWindow(), nullptr);
        dialog.closeButton()->click();
    });
    drive.start();
    QTest::mouseClick(wizard.cancelButton(), Qt::LeftButton);
    drive.stop();
    session.setGyakusanRunning(false);

    EXPECT_TRUE(presented);
    EXPECT_GT(ticksWhileSearching, 1) << "the windows' thread was held by the search";
    EXPECT_TRUE(cancelled) << "no progress window was seen";
    EXPECT_EQ(cancelText, u"キャンセル"_s);
    EXPECT_EQ(signalsWhileSearching, 0);
    // Once as the search ends (at most one of each), once more as the result closes.
    EXPECT_GE(signalsAfter, 2);
    EXPECT_LE(signalsAfter, 4);
    const GyakusanRun* run = wizard.lastRun();
    ASSERT_NE(run, nullptr);
    // The calculations cancelled kept nothing; the others ran on.
    ASSERT_FALSE(run->outcome().cancelled.empty());
    for (const QString& code : run->outcome().cancelled)
        EXPECT_EQ(std::count(run->outcome().applied.begin(), run->outcome().applied.end(), code), 0)
            << code.toStdString();
    EXPECT_TRUE(session.data() == before->data);
    EXPECT_TRUE(session.work() == before->work);
    EXPECT_TRUE(session.model().ZeigakuSheet == before->ZeigakuSheet);
    EXPECT_TRUE(session.scores() == before->scores);
    EXPECT_FALSE(session.isDirty());
}

// A search that ends within a moment shows no progress window at all.
TEST_F(GyakusanWizardTest, AShortRunShowsNoProgressWindow) {
    GyakusanWizard wizard(session, main.get());
    session.setGyakusanRunning(true);
    // Fixed-asset acquisition has no automatic range: one combination.
    walkToStart(wizard, u"1905"_s, {7});
    ASSERT_EQ(GyakusanCode(7), u"t0007"_s);
    bool seen = false;
    QTimer drive;
    drive.setInterval(1);
    QObject::connect(&drive, &QTimer::timeout, [&] {
        seen = seen || (wizard.progressWindow() != nullptr && wizard.progressWindow()->isVisible());
    });
    wizard.setResultPresenter([](GyakusanResultDialog& dialog) { dialog.closeButton()->click(); });
    drive.start();
    wizard.cancelButton()->click();
    drive.stop();
    session.setGyakusanRunning(false);
    ASSERT_NE(wizard.lastRun(), nullptr);
    EXPECT_FALSE(seen);
}

// The result keeps its size whatever the number of changed figures; they scroll in the grid.
TEST_F(GyakusanWizardTest, TheResultDialogHasItsOwnSizeAndScrollsItsChanges) {
    std::vector<GyakusanChangeRow> many;
    for (int i = 0; i < 40; ++i)
        many.push_back({u"項目%1"_s.arg(i), u"1,230"_s, u"1,240"_s, u"10"_s});
    QSize sizes[3];
    int scrolls[3] = {};
    const std::size_t counts[3] = {0, 16, 40};
    for (int k = 0; k < 3; ++k) {
        GyakusanResultDialog dialog(main.get());
        dialog.setChangeRows(std::vector<GyakusanChangeRow>(many.begin(), many.begin() + counts[k]));
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        sizes[k] = dialog.size();
        scrolls[k] = dialog.changeView()->verticalScrollBar()->maximum();
        EXPECT_EQ(test::CutRows(*dialog.changeView()), std::vector<int>{});
        // 9,000 by 6,000 twips, a little wider where the note's longest word needs it.
        const int dpi = dialog.logicalDpiX();
        EXPECT_EQ(dialog.size(),
                  QSize(9000 * dpi / 1440, 6000 * dpi / 1440).expandedTo(dialog.minimumSizeHint()))
            << counts[k];
        EXPECT_EQ(dialog.height(), 6000 * dpi / 1440) << counts[k];
        EXPECT_LE(dialog.width(), 9000 * dpi / 1440 * 105 / 100) << counts[k];
        EXPECT_EQ(dialog.changeView()->width(), 7050 * dpi / 1440);
        EXPECT_LE(dialog.changeView()->height(), 2760 * dpi / 1440);
        dialog.closeButton()->click();
    }
    EXPECT_EQ(sizes[0], sizes[1]);
    EXPECT_EQ(sizes[1], sizes[2]);
    EXPECT_EQ(scrolls[0], 0);
    EXPECT_GT(scrolls[2], 0);
}

// At the largest figures a change can have (every summary item from its largest amount to the
// largest of the other sign), every amount of the change grid stands whole; the rows scroll.
TEST_F(GyakusanWizardTest, TheResultDialogShowsTheLargestChangesWhole) {
    std::array<Decimal, SummaryItemCount> saved{};
    std::array<Decimal, KojidakaSlots> amounts{};
    WorkingData now = session.work();
    for (std::size_t item = 0; item < saved.size(); ++item) {
        const std::int64_t largest = test::LargestAmountOfItem(static_cast<int>(item));
        saved[item] = Decimal(largest);
        now.WorkSummary[item] = Decimal(-largest);
    }
    const int slot = 0;
    amounts[slot] = Decimal(std::int64_t{9'999'999'999});
    now.KojidakaAmount[slot] = Tagged(Decimal(std::int64_t{-9'999'999'999}));
    GyakusanResultDialog dialog(main.get());
    dialog.setGyosyuNum(slot);
    dialog.setChangeRows(GyakusanChangeRows(saved, amounts, now, slot));
    dialog.setTargetP(1905);
    dialog.setFindP(1905);
    dialog.setGyosyuName(LoadResString(551 + 12));
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_GT(dialog.changeGrid()->dataRowCount(), 80);
    QApplication::processEvents();
    const QStringList cut = test::CutCells(dialog, test::CellTexts::Figures);
    EXPECT_TRUE(cut.isEmpty()) << cut.join(u'\n').toStdString();
    // Above the sideways scroll bar, the rows in view stand whole.
    EXPECT_EQ(test::CutRows(*dialog.changeView()), std::vector<int>{});
    if (const QString folder = qEnvironmentVariable("NV_SCREENSHOT_DIR"); !folder.isEmpty())
        dialog.grab().save(u"%1/gyakusan-result-largest.png"_s.arg(folder));
    dialog.closeButton()->click();
}

// The whole wizard by its keys, for a company that applies for every trade with the largest
// figures: Alt+N and Alt+B walk the pages (the buttons click a moment after their key), Alt+C and
// Alt+S untick and tick the list, Alt+D and Alt+U move an entry, and the target takes four digits
// and a full stop only.  The longest trade name stands whole in the list and in the confirmation.
TEST_F(GyakusanWizardTest, EveryPageIsWalkedByItsKeys) {
    session.applyUnmarked([](ReviewModel& model, SimulationState&) {
        test::EnterLargestAmounts(model, 1);
        model.data->ShinsaRecord[0].Base.AppliedTrade.fill(1);
    });
    GyakusanWizard wizard(session, main.get());
    wizard.setShowProgress(false);
    wizard.show();
    wizard.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&wizard));
    const auto press = [&](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::AltModifier) {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &wizard, key, modifiers);
    };
    const auto walk = [&](Qt::Key key, int page) {
        press(key);
        return QTest::qWaitFor([&] { return wizard.page() == page; }, 5000);
    };
    ASSERT_TRUE(walk(Qt::Key_N, 2));
    EXPECT_FALSE(wizard.nextButton()->isEnabled());
    QComboBox* trades = wizard.tradeList();
    ASSERT_EQ(trades->count(), 28);
    int longest = 0;
    for (int i = 0; i < trades->count(); ++i)
        if (trades->itemText(i).size() > trades->itemText(longest).size())
            longest = i;
    trades->setFocus();
    while (trades->currentIndex() < longest)
        QTest::keyClick(trades, Qt::Key_Down);
    EXPECT_EQ(wizard.nowPLabel()->text(), QString::number(wizard.nowP()));
    EXPECT_EQ(test::NarrowBoxes(wizard), QStringList{});
    QLineEdit* edit = wizard.targetEdit();
    edit->setFocus();
    QTest::keyClicks(edit, u"19055."_s);
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(edit->text(), u"1905."_s);
    EXPECT_EQ(wizard.page(), 2);
    ASSERT_TRUE(walk(Qt::Key_N, 3));
    EXPECT_EQ(wizard.targetP(), 1905);

    recorder.clear();
    press(Qt::Key_C);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return wizard.catalogueList()->item(0)->checkState() == Qt::Unchecked; }, 5000));
    press(Qt::Key_N);
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.count() == 1u; }, 5000));
    EXPECT_EQ(recorder.last().title, u"シミュレーション未選択"_s);
    EXPECT_EQ(wizard.page(), 3);
    press(Qt::Key_S);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return wizard.catalogueList()->item(0)->checkState() == Qt::Checked; }, 5000));
    ASSERT_TRUE(walk(Qt::Key_N, 4));

    QListWidget* order = wizard.priorityList();
    ASSERT_EQ(order->count(), 28);
    const QString first = order->item(0)->text();
    order->setCurrentRow(0);
    press(Qt::Key_D);
    ASSERT_TRUE(QTest::qWaitFor([&] { return order->currentRow() == 1; }, 5000));
    EXPECT_EQ(order->item(1)->text(), first);
    EXPECT_TRUE(order->hasFocus());
    press(Qt::Key_U);
    ASSERT_TRUE(QTest::qWaitFor([&] { return order->currentRow() == 0; }, 5000));
    EXPECT_EQ(order->item(0)->text(), first);

    ASSERT_TRUE(walk(Qt::Key_N, 5));
    EXPECT_EQ(wizard.confirmText()->toPlainText(),
              u"選択業種 ： "_s + trades->itemText(longest) + u"\n目標点数 ： 1905.点"_s);
    EXPECT_EQ(wizard.cancelButton()->text(), u"開始(&S)"_s);
    ASSERT_TRUE(walk(Qt::Key_B, 4));
    ASSERT_TRUE(walk(Qt::Key_B, 3));
    ASSERT_TRUE(walk(Qt::Key_B, 2));

    // A target out of range and a text that is not a number keep page 2, each with the message.
    for (const QString& typed : {u"328"_s, u"1.2."_s}) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        EXPECT_FALSE(wizard.nextButton()->isEnabled());
        QTest::keyClicks(edit, typed);
        recorder.clear();
        press(Qt::Key_N);
        ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.count() == 1u; }, 5000)) << typed.toStdString();
        EXPECT_EQ(recorder.last().text, u"329～1905点の範囲で入力してください "_s);
        EXPECT_EQ(wizard.page(), 2);
    }
}

// The layout gives the wizard one window colour: the welcome and closing pages lie on it whole and
// the middle pages' header band too.  Read as the user sees it, on the drawn window: behind each
// page's title (the label's corners, clear of its glyphs) and at the page's own free corner.
TEST_F(GyakusanWizardTest, EveryPageStandsOnTheOneWindowColour) {
    GyakusanWizard wizard(session, main.get());
    wizard.setShowProgress(false);
    wizard.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&wizard));
    const QString titles[] = {u"逆算シミュレーションを行います。"_s,
                              u"逆算シミュレーションを行う業種と目標点数を設定して下さい。"_s,
                              u"逆算シミュレーションを行う項目を選択して下さい。"_s,
                              u"シミュレーションの優先順位を設定して下さい。"_s,
                              u"逆算シミュレーション開始"_s};
    QColor first;
    for (int page = 1; page <= 5; ++page) {
        SCOPED_TRACE(page);
        if (page == 2)
            wizard.targetEdit()->setText(QString::number(wizard.nowP() + 3));
        ASSERT_EQ(wizard.page(), page);
        QLabel* title = nullptr;
        for (QLabel* label : wizard.findChildren<QLabel*>())
            if (label->isVisible() && label->text() == titles[page - 1])
                title = label;
        ASSERT_NE(title, nullptr);
        QCoreApplication::processEvents();
        const QImage shown = wizard.grab().toImage();
        const QRect box(title->mapTo(&wizard, QPoint(0, 0)), title->size());
        // The title's band (pages 2 to 4) or its page (1 and 5): the widget the title lies on.
        const QWidget* ground = title->parentWidget();
        const QRect groundBox(ground->mapTo(&wizard, QPoint(0, 0)), ground->size());
        const QPoint samples[] = {box.topRight() + QPoint(-1, 1), box.bottomRight() + QPoint(-1, -1),
                                  groundBox.bottomRight() + QPoint(-2, -2)};
        for (const QPoint& at : samples) {
            const QColor colour = shown.pixelColor(at);
            if (!first.isValid())
                first = colour;
            EXPECT_EQ(colour.name().toStdString(), first.name().toStdString())
                << "at " << at.x() << "," << at.y();
        }
        if (page < 5)
            wizard.nextButton()->click();
    }
    // The one colour is the window colour the texts lie on, not the buttons' face below the rule.
    EXPECT_NE(
        first.name().toStdString(),
        wizard.grab().toImage().pixelColor(wizard.width() - 2, wizard.height() - 2).name().toStdString());
}
