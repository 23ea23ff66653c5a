// The composed program on a virtual screen with a window manager (Xvfb and openbox): which child
// window is active and in front after each step, where dialogs and message boxes open, and what
// the status bar says.  The offscreen platform has no window manager and cannot show these faults.

#include "desktop/desktop_program.h"

#include "frame/main/main_window.h"
#include "frame/main/score_view.h"
#include "frame/main/simulation_menu.h"
#include "frame/print/preview_window.h"
#include "frame/print/print_dialog.h"
#include "frame/session/session.h"
#include "frame/window_manager_frame.h"
#include "model/string_table.h"
#include "notice/dialogs/input_check_dialogs.h"
#include "notice/windows/result_notice_service.h"
#include "notice/windows/result_window.h"
#include "platform/app_info.h"
#include "platform/message_service.h"
#include "review/windows/data_review_service.h"
#include "review/windows/data_review_window.h"
#include "simulation/core/simulation_records.h"
#include "simulation/financial/family_common.h"
#include "simulation/models/limit_sheet.h"
#include "simulation_windows/sim_input_window.h"
#include "simulation_windows/sim_result_window.h"
#include "simulation_windows/simulation_windows.h"
#include "simulation_windows/trade/gyosyu_sel_dialog.h"

#include <QApplication>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QPrintDialog>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

class WindowStackingTest : public test::DesktopProgramTest {
protected:
    QRect screen() const { return main->screen()->availableGeometry(); }

    // Every dialog seen so far stood centred on its owner, wholly on the screen, and none was
    // stacked on another dialog.
    void expectDialogsPlaced() {
        for (const test::DialogWatcher::Seen& seen : watcher->seen()) {
            const QString fault = test::PlacementFault(seen, screen());
            EXPECT_TRUE(fault.isEmpty()) << fault.toStdString();
            EXPECT_FALSE(seen.overAnotherDialog) << seen.className.toStdString() << " 「"
                                                 << seen.text.toStdString() << "」 over another dialog";
        }
    }

    // A profit-and-loss run of a few cases, answered as the user would, with its progress window.
    SimResultWindow* runProfitAndLoss() {
        auto* windows = main->findChild<SimulationWindows*>();
        main->router().dispatch(u"IDM_SIMULATION%1"_s.arg(SimKinds::Soneki + 1));
        SimInputWindow* input = windows->inputWindow();
        if (input == nullptr)
            return nullptr;
        input->selectDefinition(1, 0);
        input->setStepText(u"1000"_s);
        const Decimal current = RecordAmount(input->sheet().current(1));
        input->editLimit(2, SimLimitSheet::UpperColumn, (current.truncated() + Decimal(2000)).toString());
        if (!input->StartSimulation())
            return nullptr;
        return windows->resultWindow();
    }
};

// After OK on the question 「…表示しますか？」 the result window is the active child in front, with
// its own status text; the question opened over the main window, centred on it, with the progress
// window out of the way and the program's title.
TEST_F(WindowStackingTest, TheResultWindowIsActiveAndInFrontAfterOk) {
    SimResultWindow* result = runProfitAndLoss();
    ASSERT_NE(result, nullptr);
    const QString fault = settlesActiveInFront(frameOf(result));
    EXPECT_TRUE(fault.isEmpty()) << fault.toStdString();
    EXPECT_EQ(panel(1), LoadResString(42281));

    bool asked = false;
    for (const test::DialogWatcher::Seen& seen : watcher->seen())
        if (seen.text.contains(u"表示しますか"_s)) {
            asked = true;
            EXPECT_TRUE(seen.focused);
            EXPECT_EQ(seen.title, ProgramTitle());
            EXPECT_EQ(seen.ownerClass, u"nv::MainWindow"_s);
        }
    EXPECT_TRUE(asked);
    expectDialogsPlaced();
}

// The result notice opened from the result window is the active child in front without the
// result window's status text; closing it makes the result window active again, which the user
// applies from; the confirmation is centred on the main window.
TEST_F(WindowStackingTest, TheNoticeClosesBackToTheResultWindowItWasOpenedFrom) {
    SimResultWindow* result = runProfitAndLoss();
    ASSERT_NE(result, nullptr);
    const QString settled = settlesActiveInFront(frameOf(result));
    ASSERT_TRUE(settled.isEmpty()) << settled.toStdString();

    main->router().dispatch(u"IDM_VIEWKEKKA"_s);
    ResultWindow* notice = main->findChild<ResultNoticeService*>()->window();
    ASSERT_NE(notice, nullptr);
    QString fault = settlesActiveInFront(frameOf(notice));
    EXPECT_TRUE(fault.isEmpty()) << fault.toStdString();
    EXPECT_EQ(panel(1), QString()) << "a text of the window behind";

    frameOf(notice)->close();
    fault = settlesActiveInFront(frameOf(result));
    EXPECT_TRUE(fault.isEmpty()) << fault.toStdString();
    EXPECT_EQ(panel(1), LoadResString(42281));

    watcher->queueAnswer(QMessageBox::Ok);
    EXPECT_TRUE(result->Sel_Optimum());
    QTest::qWait(50);
    bool confirmed = false;
    for (const test::DialogWatcher::Seen& seen : watcher->seen())
        confirmed = confirmed || seen.text.contains(u"よろしいですか"_s);
    EXPECT_TRUE(confirmed);
    expectDialogsPlaced();
}

// The same from the data review: the notice opened over it closes back to it, and the review's
// page text comes back with it.
TEST_F(WindowStackingTest, TheNoticeClosesBackToTheDataReview) {
    main->router().dispatch(u"IDM_VIEWDATAKAKUNIN"_s);
    DataReviewWindow* review = main->findChild<DataReviewService*>()->window();
    ASSERT_NE(review, nullptr);
    QString fault = settlesActiveInFront(frameOf(review));
    EXPECT_TRUE(fault.isEmpty()) << fault.toStdString();
    const QString pageText = panel(1);
    EXPECT_TRUE(pageText.endsWith(u"ページ"_s)) << pageText.toStdString();

    main->router().dispatch(u"IDM_VIEWKEKKA"_s);
    ResultWindow* notice = main->findChild<ResultNoticeService*>()->window();
    ASSERT_NE(notice, nullptr);
    fault = settlesActiveInFront(frameOf(notice));
    EXPECT_TRUE(fault.isEmpty()) << fault.toStdString();
    EXPECT_EQ(panel(1), QString()) << "the review's page text over the notice";

    // The notice's print preview comes and goes over it: the notice stays the active child and no
    // other window's text turns up meanwhile.
    notice->preview();
    auto* preview = main->findChild<PreviewWindow*>();
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(QTest::qWaitForWindowActive(preview, 10000));
    EXPECT_EQ(panel(1), QString()) << "a text of another window under the notice's preview";
    preview->close();
    fault = settlesActiveInFront(frameOf(notice));
    EXPECT_TRUE(fault.isEmpty()) << fault.toStdString();
    EXPECT_EQ(panel(1), QString());

    frameOf(notice)->close();
    fault = settlesActiveInFront(frameOf(review));
    EXPECT_TRUE(fault.isEmpty()) << fault.toStdString();
    EXPECT_EQ(panel(1), pageText);
    expectDialogsPlaced();
}

// The dialogs of the simulation menu and of the notice's checks, a warning and the trade
// chooser: each opens centred on the main window, wholly on the screen, with the focus.
TEST_F(WindowStackingTest, DialogsAndMessagesOpenCentredOnTheirOwner) {
    main->router().dispatch(u"IDM_SETZEI"_s);
    ShowMessage(u"現在表示しているシミュレーション結果を閉じて下さい。"_s, MessageIcon::Warning);
    AskKojidakaTrades(*session, main.get());
    WidgetInputCheckDialogs checks(main.get(), session->data(), session->work(), false);
    checks.showCheckBox(u"入力内容を確認してください。"_s);
    QTest::qWait(50);
    EXPECT_GE(watcher->seen().size(), 4u);
    for (const test::DialogWatcher::Seen& seen : watcher->seen()) {
        EXPECT_TRUE(seen.focused) << seen.className.toStdString();
        EXPECT_EQ(seen.ownerClass, u"nv::MainWindow"_s) << seen.className.toStdString();
    }
    expectDialogsPlaced();
}

// Qt's print dialog grows by its options on 「オプション(O) >>」 once it is on the screen: it
// stays centred on its owner, the grown dialog placed by the frame the window manager gives it.
TEST_F(WindowStackingTest, APrintDialogThatGrowsByItsOptionsStaysCentred) {
    QString fault = u"the print dialog was not seen"_s;
    QSize shown;
    QSize grown;
    watcher->setHandler([&](QWidget* dialog) {
        if (qobject_cast<QPrintDialog*>(dialog) == nullptr)
            return false;
        QTimer::singleShot(0, dialog, [&, dialog] {
            QPushButton* options = nullptr;
            for (QPushButton* button : dialog->findChildren<QPushButton*>())
                if (button->isVisible() && button->text().contains(u">>"_s))
                    options = button;
            shown = dialog->size();
            if (options == nullptr) {
                fault = u"no options button"_s;
            } else {
                options->click();
                const bool settled = QTest::qWaitFor([&] { return dialog->size() != shown; }, 5000) &&
                                     test::WaitUntilSettled(dialog, true);
                grown = dialog->size();
                test::DialogWatcher::Seen seen;
                seen.className = u"QPrintDialog"_s;
                seen.title = dialog->windowTitle();
                seen.frame = FrameOnScreen(dialog);
                seen.client = dialog->geometry();
                seen.ownerFrame = FrameOnScreen(main.get());
                seen.ownerClient = main->geometry();
                seen.stood = {seen.frame}; // where the grown dialog stands on the screen
                fault =
                    settled ? test::PlacementFault(seen, screen()) : u"the grown dialog was not settled"_s;
            }
            static_cast<QDialog*>(dialog)->reject();
        });
        return true;
    });
    PrintSession print;
    EXPECT_EQ(ShowPrintDialog(print, main.get(), PrintDialogFlags, 1, 1), 0);
    EXPECT_TRUE(fault.isEmpty()) << fault.toStdString();
    EXPECT_GT(grown.height(), shown.height()) << "the options opened below";
}

// The first windows as the program starts on a 1366 x 768 screen: the main window fills the
// screen, the simulation menu at the top left and the scores beside it, neither covering the
// other, every column of the scores in view.  With NV_SCREENSHOT_DIR set the screen is kept there
// (the README's picture of the main window).
TEST_F(WindowStackingTest, TheFirstWindowsAreLaidOutSideBySide) {
    EXPECT_EQ(main->frameGeometry().size(), screen().size());
    ScoreView* scores = main->scoreView();
    ASSERT_NE(scores, nullptr);
    SimulationMenu* menu = main->simulationMenu();
    ASSERT_NE(menu, nullptr);
    const QRect area = main->workspace()->viewport()->rect();
    const QRect scoresFrame = frameOf(scores)->geometry();
    const QRect menuFrame = frameOf(menu)->geometry();
    EXPECT_TRUE(area.contains(scoresFrame));
    EXPECT_TRUE(area.contains(menuFrame));
    EXPECT_FALSE(scoresFrame.intersects(menuFrame));
    EXPECT_EQ(menuFrame.topLeft(), QPoint(0, 0));
    EXPECT_EQ(main->workspace()->activeSubWindow(), frameOf(menu));
    EXPECT_EQ(panel(1), u"シミュレーションボタンをクリックしてください。"_s);

    if (const QString folder = qEnvironmentVariable("NV_SCREENSHOT_DIR"); !folder.isEmpty()) {
        QTest::qWait(200);
        const QImage image = main->screen()->grabWindow(0).toImage();
        ASSERT_FALSE(image.isNull());
        EXPECT_TRUE(image.save(folder + u"/main-window.png"_s));
    }
}

} // namespace
