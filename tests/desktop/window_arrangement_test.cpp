// The arrangement of the program's windows under a window manager (Xvfb and openbox): the
// simulation menu and the scores beside it after a maximised window has gone, the notice's preview
// in place of the main window, and the keyboard after the reverse calculation.

#include "desktop/desktop_program.h"

#include "automatic/windows/gyakusan_result_dialog.h"
#include "automatic/windows/gyakusan_wizard.h"
#include "frame/main/main_window.h"
#include "frame/main/score_view.h"
#include "frame/main/simulation_menu.h"
#include "frame/print/preview_window.h"
#include "frame/session/session.h"
#include "notice/windows/result_notice_service.h"
#include "notice/windows/result_window.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>

#include <vector>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

class WindowArrangementTest : public test::DesktopProgramTest {
protected:
    QMdiSubWindow* menuFrame() const { return frameOf(main->simulationMenu()); }
    QMdiSubWindow* scoresFrame() const { return frameOf(main->scoreView()); }

    // The child that a command opened: the active one once it is not `before`.
    QMdiSubWindow* openedBy(const QString& command, const QMdiSubWindow* before) {
        main->router().dispatch(command);
        QMdiArea* area = main->workspace();
        if (!QTest::qWaitFor(
                [&] { return area->activeSubWindow() != nullptr && area->activeSubWindow() != before; },
                10000))
            return nullptr;
        return area->activeSubWindow();
    }

    // Whether a visible child stacked above `window` covers part of it.
    bool covered(const QMdiSubWindow* window) const {
        bool above = false;
        for (const QMdiSubWindow* child : main->workspace()->subWindowList(QMdiArea::StackingOrder)) {
            if (child == window)
                above = true;
            else if (above && child->isVisible() && child->geometry().intersects(window->geometry()))
                return true;
        }
        return false;
    }

    void keepScreen(const QString& name) {
        if (const QString folder = qEnvironmentVariable("NV_SCREENSHOT_DIR"); !folder.isEmpty()) {
            QTest::qWait(200);
            EXPECT_TRUE(main->screen()->grabWindow(0).toImage().save(folder + u'/' + name + u".png"_s));
        }
    }
};

// Each window that opens maximised, and the notice over the maximised data review: while one is
// open it stays maximised; once the last of them has closed, the simulation menu is at the top left
// and the scores beside it as at the start, neither maximised nor covered.
TEST_F(WindowArrangementTest, TheMenuAndTheScoresComeBackAsAtTheStartAfterTheMaximisedWindows) {
    ASSERT_NE(menuFrame(), nullptr);
    ASSERT_NE(scoresFrame(), nullptr);
    const QRect menuAtStart = menuFrame()->geometry();
    const QRect scoresAtStart = scoresFrame()->geometry();
    struct Case {
        const char* name;
        std::vector<QString> commands; // each opens a maximised window over the one before
    };
    const Case cases[] = {
        {"data review", {u"IDM_VIEWDATAKAKUNIN"_s}},
        {"result notice", {u"IDM_VIEWKEKKA"_s}},
        {"profit-and-loss simulation", {u"IDM_SIMULATION3"_s}},
        {"notice over the data review", {u"IDM_VIEWDATAKAKUNIN"_s, u"IDM_VIEWKEKKA"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<QMdiSubWindow*> opened;
        QMdiSubWindow* before = main->workspace()->activeSubWindow();
        for (const QString& command : c.commands) {
            QMdiSubWindow* window = openedBy(command, before);
            ASSERT_NE(window, nullptr) << command.toStdString();
            EXPECT_TRUE(window->isMaximized()) << command.toStdString();
            opened.push_back(window);
            before = window;
        }
        if (opened.size() == 2)
            keepScreen(u"notice-over-review"_s);
        while (!opened.empty()) {
            opened.back()->close();
            opened.pop_back();
            if (!opened.empty()) {
                const QString fault = settlesActiveInFront(opened.back());
                EXPECT_TRUE(fault.isEmpty()) << fault.toStdString();
                EXPECT_TRUE(opened.back()->isMaximized()) << "the window under it keeps its size";
            }
        }
        const QString fault = settlesActiveInFront(menuFrame());
        EXPECT_TRUE(fault.isEmpty()) << fault.toStdString();
        EXPECT_FALSE(menuFrame()->isMaximized());
        EXPECT_FALSE(scoresFrame()->isMaximized());
        EXPECT_EQ(menuFrame()->geometry(), menuAtStart);
        EXPECT_EQ(scoresFrame()->geometry(), scoresAtStart);
        EXPECT_TRUE(scoresFrame()->isVisible());
        EXPECT_FALSE(covered(scoresFrame())) << "the scores are hidden behind another window";
    }
    keepScreen(u"after-maximised-windows"_s);
}

// The rules edition switched in the simulation menu, as the user clicks it, and back: the menu
// and the scores beside it keep the places the start-up layout gives them; the scores stand clear
// of the menu, every column of them in view.
TEST_F(WindowArrangementTest, TheScoresKeepTheirPlaceWhenTheEditionIsSwitched) {
    ASSERT_NE(menuFrame(), nullptr);
    ASSERT_NE(scoresFrame(), nullptr);
    const QRect menuAtStart = menuFrame()->geometry();
    const QRect scoresAtStart = scoresFrame()->geometry();
    ASSERT_FALSE(scoresAtStart.intersects(menuAtStart)) << "the start-up layout puts them side by side";
    const auto edition = [&](const QString& caption) -> QRadioButton* {
        for (QRadioButton* button : main->simulationMenu()->findChildren<QRadioButton*>())
            if (button->text() == caption)
                return button;
        return nullptr;
    };
    // A pair, not a binding: clang cannot capture a structured binding in the waits' lambdas.
    for (const std::pair<QString, int>& choice :
         {std::pair{u"平成15年10月 1日施行"_s, 0}, std::pair{u"平成18年 5月 1日施行"_s, 1}}) {
        const QString& caption = choice.first;
        const int tables = choice.second;
        SCOPED_TRACE(caption.toStdString());
        QRadioButton* button = edition(caption);
        ASSERT_NE(button, nullptr);
        // Chosen from the keyboard, as the menu offers it.
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Space);
        ASSERT_TRUE(QTest::qWaitFor([&] { return session->useTables2006() == tables; }, 10000));
        // Once the scores of the new edition are shown and every pending event is handled.
        const QString fault = settlesActiveInFront(menuFrame());
        EXPECT_TRUE(fault.isEmpty()) << fault.toStdString();
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return menuFrame()->geometry() == menuAtStart &&
                       scoresFrame()->geometry().topLeft() == scoresAtStart.topLeft() &&
                       !scoresFrame()->geometry().intersects(menuFrame()->geometry());
            },
            10000))
            << "menu " << menuFrame()->geometry().x() << "," << menuFrame()->geometry().y() << " "
            << menuFrame()->geometry().width() << "x" << menuFrame()->geometry().height() << "; scores "
            << scoresFrame()->geometry().x() << "," << scoresFrame()->geometry().y() << " "
            << scoresFrame()->geometry().width() << "x" << scoresFrame()->geometry().height();
        EXPECT_TRUE(scoresFrame()->isVisible());
        EXPECT_LE(scoresFrame()->geometry().right(), main->workspace()->viewport()->width() - 1)
            << "every column of the scores in view";
    }
}

// The scores follow the menu beside them: a menu that grows by itself (its texts laid out anew)
// leaves the scores clear of it, as the start-up layout places them, not half behind it (the
// workspace leaves room for a few pixels more).
TEST_F(WindowArrangementTest, TheScoresStandClearOfTheMenuWhenItGrows) {
    ASSERT_NE(menuFrame(), nullptr);
    ASSERT_NE(scoresFrame(), nullptr);
    const QRect menuAtStart = menuFrame()->geometry();
    const int room = main->workspace()->viewport()->width() - menuAtStart.width() - scoresFrame()->width();
    ASSERT_GE(room, 4);
    menuFrame()->resize(menuAtStart.width() + room / 2, menuAtStart.height());
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return scoresFrame()->isVisible() &&
                   !scoresFrame()->geometry().intersects(menuFrame()->geometry());
        },
        10000))
        << "the scores stand at " << scoresFrame()->x() << ", the menu ends at "
        << menuFrame()->geometry().right();
    EXPECT_LE(scoresFrame()->geometry().right(), main->workspace()->viewport()->width() - 1);
}

// The notice's preview opens maximised over the whole screen with the main window hidden while it
// is up; closing it brings the main window back, active, with the notice in front.
TEST_F(WindowArrangementTest, TheNoticePreviewStandsInForTheMainWindowWhileItIsUp) {
    QMdiSubWindow* noticeFrame = openedBy(u"IDM_VIEWKEKKA"_s, menuFrame());
    ASSERT_NE(noticeFrame, nullptr);
    main->router().dispatch(u"IDM_PREVIEW"_s);
    auto* preview = main->findChild<PreviewWindow*>();
    ASSERT_NE(preview, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(preview, 10000));
    EXPECT_TRUE(preview->isMaximized());
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return preview->frameGeometry() == main->screen()->availableGeometry(); }, 10000))
        << "the preview at " << preview->frameGeometry().width() << "x" << preview->frameGeometry().height();
    // The main window goes once the preview has the focus, which the window manager hands over
    // in its own time.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !main->isVisible(); }, 10000)) << "the main window stays up";
    keepScreen(u"notice-preview"_s);

    preview->tool(u"door"_s)->trigger();
    EXPECT_TRUE(QTest::qWaitFor([&] { return main->isVisible(); }, 10000));
    const QString fault = settlesActiveInFront(noticeFrame);
    EXPECT_TRUE(fault.isEmpty()) << fault.toStdString();
    EXPECT_NE(QApplication::focusWidget(), nullptr);
}

// After the reverse calculation, whether its result was kept or not, the main window is active
// with the keyboard in the window the run was started from: keys work without a click.
TEST_F(WindowArrangementTest, TheReverseCalculationHandsTheKeyboardBackToTheWindowItStartedFrom) {
    for (const bool keep : {true, false}) {
        SCOPED_TRACE(keep ? "現在のデータを更新する" : "閉じる");
        bool resultShown = false;
        watcher->setHandler([&](QWidget* dialog) {
            if (auto* wizard = qobject_cast<GyakusanWizard*>(dialog)) {
                wizard->next();
                wizard->targetEdit()->setText(QString::number(wizard->nowP() + 3));
                wizard->next();
                wizard->next();
                wizard->next();
                wizard->cancelButton()->click(); // "開始" on the last page
                return true;
            }
            if (auto* result = qobject_cast<GyakusanResultDialog*>(dialog)) {
                resultShown = true;
                if (keep) {
                    watcher->queueAnswer(QMessageBox::Ok);
                    result->applyButton()->click();
                } else {
                    result->closeButton()->click();
                }
                return true;
            }
            return false;
        });
        const WorkingData before = session->work();
        main->router().dispatch(u"IDM_SIMULATIONREVERSE"_s);
        watcher->setHandler({});
        EXPECT_TRUE(resultShown);
        EXPECT_EQ(session->work() == before, !keep);
        const QString fault = settlesActiveInFront(menuFrame());
        EXPECT_TRUE(fault.isEmpty()) << fault.toStdString();
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr) << "no window has the keyboard";
        EXPECT_TRUE(main->simulationMenu()->isAncestorOf(focus)) << focus->metaObject()->className();
    }
}

} // namespace
