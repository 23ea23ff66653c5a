// The keyboard as the user meets it, offscreen on the sample company in a main window of the small
// laptop screen: every window the program opens takes the keyboard, so that Tab walks inside it
// and never reaches the simulation menu behind it; a result window is the window in front again,
// with its own tools and texts, once its preview has closed; the active window's mnemonics come
// before the menu bar's; Ctrl+F4 closes the active child.

#include "automatic/windows/omakase_result_window.h"
#include "automatic/windows/omakase_start_dialog.h"
#include "automatic/windows/omakase_windows.h"
#include "frame/main/child_tools.h"
#include "frame/main/main_window.h"
#include "frame/main/tool_registry.h"
#include "frame/main/tool_table.h"
#include "frame/print/preview_window.h"
#include "notice/windows/result_notice_service.h"
#include "notice/windows/result_window.h"
#include "reports/samples/preview_openers.h"
#include "review/windows/data_review_service.h"
#include "review/windows/data_review_window.h"
#include "simulation_windows/every_child_window.h"
#include "simulation_windows/sim_result_window.h"
#include "simulation_windows/trade/gijyutu_result_window.h"
#include "simulation_windows/trade/gijyutu_sim_window.h"
#include "simulation_windows/trade/gijyutu_windows.h"
#include "support/gui_app.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

constexpr int WaitMs = 5000;

// The single simulations with a window pair of their own (the technical staff has its own windows).
constexpr std::int32_t SingleKinds[] = {
    SimKinds::Soneki,   SimKinds::Taisyaku, SimKinds::Rieki,    SimKinds::Syokyaku, SimKinds::Kotei,
    SimKinds::KoteiSel, SimKinds::Saimu,    SimKinds::Kojidaka, SimKinds::KojiSel,  SimKinds::Syokuin};

bool Holds(const QWidget* window, const QWidget* widget) {
    return window != nullptr && widget != nullptr && (widget == window || window->isAncestorOf(widget));
}

QString Describe(const QWidget* widget) {
    if (widget == nullptr)
        return u"nothing"_s;
    QString text = QString::fromLatin1(widget->metaObject()->className());
    if (!widget->objectName().isEmpty())
        text += u" "_s + widget->objectName();
    for (const QWidget* w = widget; w != nullptr; w = w->parentWidget())
        if (const auto* frame = qobject_cast<const QMdiSubWindow*>(w)) {
            text += u" in 「"_s + frame->windowTitle() + u"」"_s;
            break;
        }
    return text;
}

class WindowKeyboardTest : public test::EveryChildWindow {
protected:
    // Waits until the focus is inside `window`; "" when it came there, else where it is.
    static std::string focusComesInto(const QWidget* window) {
        if (QTest::qWaitFor([&] { return Holds(window, QApplication::focusWidget()); }, WaitMs))
            return {};
        return (u"the focus is on "_s + Describe(QApplication::focusWidget())).toStdString();
    }

    // The tools that are on and the two status texts, as the main window shows them now.
    QStringList toolsAndTexts() const {
        QStringList shown;
        for (const ToolSpec& tool : ToolTable())
            if (QAction* action = main->tools().action(tool.id); action != nullptr && action->isEnabled())
                shown << tool.id;
        shown << u"panel 1: "_s + main->statusText(1) << u"panel 2: "_s + main->statusText(2);
        return shown;
    }
};

struct Opener {
    std::string name;
    std::function<QWidget*()> open; // the window that opened, or null
};

} // namespace

// Each window the program opens in its work area takes the keyboard: the focus is on one of its
// inputs, and Tab walks on inside it, with the window still the active one in front.  Before, the
// simulation input windows opened with the focus nowhere: the first Tab brought the simulation
// menu to the front, and an arrow key then switched its rules edition.
TEST_F(WindowKeyboardTest, EveryWindowThatOpensTakesTheKeyboardAndTabWalksInsideIt) {
    std::vector<Opener> openers = {
        {"simulation menu",
         [this]() -> QWidget* {
             main->showSimulationMenu();
             return main->simulationMenu();
         }},
        {"result notice", [this]() -> QWidget* { return main->findChild<ResultNoticeService*>()->show(); }},
        {"data review", [this]() -> QWidget* { return ReviewServiceOf(*main)->open(); }},
    };
    for (const std::int32_t kind : SingleKinds) {
        openers.push_back({"input of kind " + std::to_string(kind),
                           [this, kind]() -> QWidget* { return openInput(kind); }});
        openers.push_back({"result of kind " + std::to_string(kind),
                           [this, kind]() -> QWidget* { return singleResult(kind); }});
    }
    // Last, as the full-automatic run leaves the simulation settings as it ran them.
    openers.push_back({"technical-staff input", [this]() -> QWidget* { return staffInput(); }});
    openers.push_back({"technical-staff result", [this]() -> QWidget* { return staffResult(); }});
    openers.push_back({"full-automatic result", [this]() -> QWidget* { return fullAutomaticResult(); }});
    for (const Opener& opener : openers) {
        SCOPED_TRACE(opener.name);
        QWidget* window = opener.open();
        ASSERT_NE(window, nullptr);
        SCOPED_TRACE(window->windowTitle().toStdString());
        const QPointer<QMdiSubWindow> frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(focusComesInto(window), "");
        for (int tab = 0; tab < 3; ++tab) {
            QWidget* focus = QApplication::focusWidget();
            if (focus == nullptr)
                break;
            QTest::keyClick(focus, Qt::Key_Tab);
            EXPECT_TRUE(Holds(window, QApplication::focusWidget()))
                << "Tab " << tab + 1 << " went to " << Describe(QApplication::focusWidget()).toStdString();
            EXPECT_EQ(main->workspace()->activeSubWindow(), frame.data()) << "Tab " << tab + 1;
        }
        closeAll();
    }
}

// Every preview takes the keyboard from the window it stands in for.
TEST_F(WindowKeyboardTest, EveryPreviewTakesTheKeyboard) {
    std::vector<std::shared_ptr<test::SampleSimReport>> kept;
    for (const test::PreviewOpener& opener : test::EveryPreviewOpener(*main, session, kept)) {
        SCOPED_TRACE(opener.name.toStdString());
        opener.open();
        PreviewWindow* preview = test::PreviewOnScreen();
        ASSERT_NE(preview, nullptr);
        const QPointer<PreviewWindow> shown(preview);
        ASSERT_TRUE(QTest::qWaitForWindowActive(preview, WaitMs));
        EXPECT_EQ(focusComesInto(preview), "");
        preview->close();
        EXPECT_TRUE(QTest::qWaitFor([&] { return shown.isNull(); }, WaitMs));
        EXPECT_TRUE(QTest::qWaitForWindowActive(main.get(), WaitMs));
        closeAll();
    }
}

// After the preview of a result closes, that result is again the active window in front, and the
// main window shows its tools and texts, not the simulation menu's.  Before, the completed-amount
// and works-choice results came back behind the simulation menu, which then decided the tools.
TEST_F(WindowKeyboardTest, EveryResultPreviewClosesBackToItsResultWindow) {
    std::vector<Opener> openers;
    for (const std::int32_t kind : SingleKinds)
        openers.push_back({"result of kind " + std::to_string(kind),
                           [this, kind]() -> QWidget* { return singleResult(kind); }});
    openers.push_back({"technical-staff result", [this]() -> QWidget* { return staffResult(); }});
    openers.push_back({"full-automatic result", [this]() -> QWidget* { return fullAutomaticResult(); }});
    for (const Opener& opener : openers) {
        SCOPED_TRACE(opener.name);
        QWidget* result = opener.open();
        ASSERT_NE(result, nullptr);
        SCOPED_TRACE(result->windowTitle().toStdString());
        auto* frame = qobject_cast<QMdiSubWindow*>(result->parentWidget());
        ASSERT_NE(frame, nullptr);
        // The preview is opened as the user opens it, once the result stands.
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return main->isEnabled() && main->activeChild() == result; }, WaitMs));
        QApplication::processEvents();
        const QStringList before = toolsAndTexts();
        ASSERT_TRUE(before.contains(u"IDM_PREVIEW"_s)) << before.join(u' ').toStdString();
        // The full-automatic result asks whether to preview all its codes: one.
        QTimer::singleShot(0, main.get(), [] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                dialog->accept();
        });
        main->tools().action(u"IDM_PREVIEW"_s)->trigger();
        PreviewWindow* preview = test::PreviewOnScreen();
        ASSERT_NE(preview, nullptr);
        const QPointer<PreviewWindow> shown(preview);
        ASSERT_TRUE(QTest::qWaitForWindowActive(preview, WaitMs));
        preview->close();
        ASSERT_TRUE(QTest::qWaitFor([&] { return shown.isNull(); }, WaitMs));
        ASSERT_TRUE(QTest::qWaitForWindowActive(main.get(), WaitMs));
        // A moment more for anything that would take the front after the main window is back.
        QTest::qWait(100);
        EXPECT_EQ(main->workspace()->activeSubWindow(), frame);
        EXPECT_EQ(main->workspace()->subWindowList(QMdiArea::StackingOrder).constLast(), frame)
            << "another window stands in front";
        EXPECT_EQ(focusComesInto(result), "");
        EXPECT_EQ(toolsAndTexts().join(u' ').toStdString(), before.join(u' ').toStdString());
        closeAll();
    }
}

// Alt+T and Alt+S of the completed-amount input page go to its two lists, not to the menu bar's
// ツール(T) and シミュレーション(S), greyed while the input window is active.
TEST_F(WindowKeyboardTest, TheActiveWindowsMnemonicsComeBeforeTheMenuBars) {
    SimInputWindow* input = openInput(SimKinds::Kojidaka);
    ASSERT_NE(input, nullptr);
    auto* pages = input->findChild<KojidakaPages*>();
    ASSERT_NE(pages, nullptr);
    QListWidget* applied = pages->tradeLists()->appliedList();
    QListWidget* chosen = pages->tradeLists()->chosenList();
    ASSERT_TRUE(applied->isVisible());
    EXPECT_EQ(focusComesInto(input), "");
    for (const auto& [key, list] : {std::pair{Qt::Key_S, chosen}, std::pair{Qt::Key_T, applied}}) {
        QTest::keyClick(QApplication::focusWidget(), key, Qt::AltModifier);
        EXPECT_EQ(QApplication::focusWidget(), list)
            << "Alt+" << QKeySequence(key).toString().toStdString() << " went to "
            << Describe(QApplication::focusWidget()).toStdString();
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "a menu opened";
    }
}

// Ctrl+F4 closes the active child window, as Ctrl+W does: a simulation input, a result, the
// notice; the window under it is active then.
TEST_F(WindowKeyboardTest, CtrlF4ClosesTheActiveChildWindow) {
    const Opener openers[] = {
        {"completed-amount input", [this]() -> QWidget* { return openInput(SimKinds::Kojidaka); }},
        {"employee-count result", [this]() -> QWidget* { return singleResult(SimKinds::Syokuin); }},
        {"result notice", [this]() -> QWidget* { return main->findChild<ResultNoticeService*>()->show(); }},
    };
    // Closing a result asks whether to apply its case: no.
    recorder.setDefaultAnswer(Answer::No);
    for (const Opener& opener : openers) {
        SCOPED_TRACE(opener.name);
        const QPointer<QWidget> window = opener.open();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return main->activeChild() == window.data(); }, WaitMs));
        QWidget* focus = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : main.get();
        QTest::keyClick(focus, Qt::Key_F4, Qt::ControlModifier);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                const QWidget* shown = window.data();
                return shown == nullptr || !shown->isVisible();
            },
            WaitMs));
        closeAll();
    }
}

// The result notice's eight pages by keys: Ctrl+PgDn and Ctrl+PgUp (表示 → ページ移動, on while the
// notice is active), and the page list by the arrow keys.
TEST_F(WindowKeyboardTest, TheNoticePagesGoByKeys) {
    ResultWindow* notice = main->findChild<ResultNoticeService*>()->show();
    ASSERT_NE(notice, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return main->activeChild() == notice; }, WaitMs));
    EXPECT_EQ(focusComesInto(notice), "");
    EXPECT_TRUE(main->tools().action(u"IDM_PAGEMOVE"_s)->isEnabled());
    EXPECT_TRUE(main->tools().action(u"IDM_PAGENEXT"_s)->isEnabled());
    EXPECT_FALSE(main->tools().action(u"IDM_PAGEBACK"_s)->isEnabled());
    EXPECT_EQ(main->statusText(1), QString()) << "the page list shows the page";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(notice->page(), 2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(notice->page(), 3);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(notice->page(), 2);
    main->tools().action(u"IDM_PAGELAST"_s)->trigger();
    EXPECT_EQ(notice->page(), 8);
    EXPECT_FALSE(main->tools().action(u"IDM_PAGENEXT"_s)->isEnabled());

    QListWidget* list = notice->pageList();
    EXPECT_TRUE((list->focusPolicy() & Qt::TabFocus) == Qt::TabFocus);
    list->setFocus(Qt::TabFocusReason);
    QTest::keyClick(list, Qt::Key_Up);
    EXPECT_EQ(notice->page(), 7);
    QTest::keyClick(list, Qt::Key_Home);
    EXPECT_EQ(notice->page(), 1);
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(notice->page(), 2);
}
