// Every tool of a child window's own tool bar by the keyboard, offscreen on the sample company: each
// tool has a key of its window, named in its tip, which runs it while the focus is in that window
// and nowhere else; and no window that takes the focus lets its first arrow key change the data.

#include "automatic/windows/omakase_result_window.h"
#include "automatic/windows/omakase_start_dialog.h"
#include "automatic/windows/omakase_windows.h"
#include "frame/main/main_window.h"
#include "frame/main/simulation_menu.h"
#include "frame/main/tool_registry.h"
#include "frame/print/preview_window.h"
#include "notice/windows/result_notice_service.h"
#include "notice/windows/result_window.h"
#include "reports/samples/preview_openers.h"
#include "simulation_windows/every_child_window.h"
#include "simulation_windows/sim_result_window.h"
#include "simulation_windows/trade/gijyutu_result_window.h"
#include "simulation_windows/trade/gijyutu_sim_window.h"
#include "simulation_windows/trade/gijyutu_windows.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

constexpr int KeysWaitMs = 5000;

bool HoldsKeys(const QWidget* window, const QWidget* widget) {
    return window != nullptr && widget != nullptr && (widget == window || window->isAncestorOf(widget));
}

class WindowToolKeysTest : public test::EveryChildWindow {
protected:
    // The window is the active child, ready for input, with the focus inside it.
    bool ready(QWidget* window) {
        return QTest::qWaitFor(
            [&] {
                return main->isEnabled() && main->activeChild() == window &&
                       HoldsKeys(window, QApplication::focusWidget());
            },
            KeysWaitMs);
    }

    // What the user's data is: the rules edition, the P of every trade, the changed mark.
    QString dataNow() const {
        QStringList p;
        for (const auto score : session.scores().PScore)
            p << QString::number(score);
        return u"edition %1, dirty %2, P %3"_s.arg(session.useTables2006())
            .arg(session.isDirty())
            .arg(p.join(u' '));
    }
};

struct ToolKeyRow {
    const char* action; // the tool's action name
    const char16_t* caption;
    QKeySequence key;
};

struct ToolWindowRow {
    std::string name;
    std::function<QWidget*()> open;
    std::vector<ToolKeyRow> tools; // every tool of its tool bar
};

const QKeySequence ToolAltC(Qt::ALT | Qt::Key_C);
const QKeySequence ToolAltB(Qt::ALT | Qt::Key_B);
const QKeySequence ToolAltN(Qt::ALT | Qt::Key_N);
const QKeySequence ToolAltR(Qt::ALT | Qt::Key_R);
const QKeySequence ToolAltA(Qt::ALT | Qt::Key_A);
const QKeySequence ToolAltD(Qt::ALT | Qt::Key_D);

} // namespace

// Every tool of every child window's tool bar: its key is in its tip and pressed in the window
// runs the tool, whichever input of the window has the focus.  Before, the tools had no key and
// took no focus: the task could not be done without the mouse.
TEST_F(WindowToolKeysTest, EveryToolOfAChildWindowHasAKeyThatRunsIt) {
    const std::vector<ToolWindowRow> table = {
        {"balance-sheet input",
         [this]() -> QWidget* {
             // A sub-simulation with automatic limits, for おまかせ.
             SimInputWindow* input = openInput(SimKinds::Taisyaku);
             if (input != nullptr)
                 input->selectDefinition(0, 1);
             return input;
         },
         {{"door", u"閉じる", ToolAltC}, {"simkekka", u"結果", ToolAltR}, {"auto", u"おまかせ", ToolAltA}}},
        {"depreciation input, first page",
         [this]() -> QWidget* { return openInput(SimKinds::Syokyaku); },
         {{"next", u"次へ", ToolAltN}}},
        {"depreciation input, second page",
         [this]() -> QWidget* { return prepare(SimKinds::Syokyaku); },
         {{"back", u"戻る", ToolAltB}}},
        {"technical-staff input, first page",
         [this]() -> QWidget* { return staffInputWithTrade(); },
         {{"door", u"閉じる", ToolAltC}, {"next", u"次へ", ToolAltN}}},
        {"technical-staff input, second page",
         [this]() -> QWidget* {
             GijyutuSimWindow* input = staffInputWithTrade();
             return input != nullptr && input->next() ? input : nullptr;
         },
         {{"back", u"戻る", ToolAltB}, {"simkekka", u"結果", ToolAltR}}},
        {"employee-count result",
         [this]() -> QWidget* { return singleResult(SimKinds::Syokuin); },
         {{"door", u"閉じる", ToolAltC}, {"smdef", u"再設定", ToolAltR}, {"sel", u"適用", ToolAltA}}},
        {"technical-staff result",
         [this]() -> QWidget* { return staffResult(); },
         {{"door", u"閉じる", ToolAltC}, {"smdef", u"再設定", ToolAltR}, {"sel", u"適用", ToolAltA}}},
        {"result notice",
         [this]() -> QWidget* { return main->findChild<ResultNoticeService*>()->show(); },
         {{"door", u"閉じる", ToolAltC}}},
        // Last, as the full-automatic run leaves the simulation settings as it ran them.
        {"full-automatic result",
         [this]() -> QWidget* { return fullAutomaticResult(); },
         {{"door", u"閉じる", ToolAltC}, {"undo", u"再選択", ToolAltR}, {"move", u"より詳しく", ToolAltD}}},
    };
    for (const ToolWindowRow& row : table) {
        SCOPED_TRACE(row.name);
        QWidget* window = row.open();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(ready(window));
        // Every tool of the bar has its own key (the notice's ヘルプ has the program's F1, below).
        QStringList keys;
        for (const QToolBar* bar : window->findChildren<QToolBar*>())
            for (const QAction* action : bar->actions())
                if (!action->isSeparator() && !action->text().isEmpty() &&
                    action->objectName() != u"help"_s) {
                    EXPECT_FALSE(action->shortcut().isEmpty())
                        << action->text().toStdString() << " has no key";
                    EXPECT_FALSE(keys.contains(action->shortcut().toString()))
                        << action->text().toStdString() << " shares its key";
                    keys << action->shortcut().toString();
                }
        for (const ToolKeyRow& tool : row.tools) {
            SCOPED_TRACE(tool.action);
            auto* action = window->findChild<QAction*>(QString::fromLatin1(tool.action));
            ASSERT_NE(action, nullptr);
            EXPECT_EQ(action->text(), QString::fromUtf16(tool.caption));
            EXPECT_EQ(action->shortcut(), tool.key);
            EXPECT_TRUE(action->toolTip().contains(tool.key.toString(QKeySequence::PortableText)))
                << action->toolTip().toStdString();
            ASSERT_TRUE(action->isEnabled());
            // The key reaches the tool; what the tool then does is its own (and closes the window).
            QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
            QSignalSpy ran(action, &QAction::triggered);
            QWidget* focus = QApplication::focusWidget();
            ASSERT_TRUE(HoldsKeys(window, focus));
            QTest::keySequence(focus, tool.key);
            EXPECT_EQ(ran.count(), 1);
        }
        closeAll();
    }
}

// The notice's ヘルプ has F1, the program's help key, named in its tip: in the notice it opens the
// manual at the page shown.
TEST_F(WindowToolKeysTest, TheNoticesHelpToolHasF1) {
    ResultWindow* notice = main->findChild<ResultNoticeService*>()->show();
    ASSERT_NE(notice, nullptr);
    ASSERT_TRUE(ready(notice));
    auto* help = notice->findChild<QAction*>(u"help"_s);
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->text(), u"ヘルプ"_s);
    EXPECT_EQ(help->shortcut(), QKeySequence(Qt::Key_F1));
    EXPECT_TRUE(help->toolTip().contains(u"F1"_s)) << help->toolTip().toStdString();
}

// A window's tool keys work only in that window: with a result in front of its input window, the
// input's Alt+C (閉じる) and Alt+R (結果) stay off; the result's own tools take them.
TEST_F(WindowToolKeysTest, AToolKeyWorksOnlyInItsOwnWindow) {
    SimInputWindow* input = prepare(SimKinds::Syokuin);
    ASSERT_NE(input, nullptr);
    ASSERT_TRUE(input->StartSimulation());
    SimResultWindow* result = windows->resultWindow();
    ASSERT_NE(result, nullptr);
    ASSERT_TRUE(ready(result));
    std::vector<std::unique_ptr<QSignalSpy>> inputRan;
    for (const char* name : {"door", "simkekka"}) {
        auto* action = input->findChild<QAction*>(QString::fromLatin1(name));
        ASSERT_NE(action, nullptr);
        QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
        inputRan.push_back(std::make_unique<QSignalSpy>(action, &QAction::triggered));
    }
    auto* reset = result->findChild<QAction*>(u"smdef"_s);
    ASSERT_NE(reset, nullptr);
    QObject::disconnect(reset, &QAction::triggered, nullptr, nullptr);
    QSignalSpy resultRan(reset, &QAction::triggered);
    QTest::keySequence(QApplication::focusWidget(), ToolAltR);
    EXPECT_EQ(resultRan.count(), 1);
    for (const auto& spy : inputRan)
        EXPECT_EQ(spy->count(), 0);
}

// The result window's 適用 is also in the 編集 menu, on while a window that applies a case is
// active; from there it applies the selected case as the tool does.
TEST_F(WindowToolKeysTest, TheEditMenuHasApplyForAResult) {
    QAction* apply = main->tools().action(u"IDM_APPLY"_s);
    ASSERT_NE(apply, nullptr);
    EXPECT_TRUE(main->tools().menu(u"IDM_EDIT"_s)->actions().contains(apply));
    EXPECT_FALSE(apply->isEnabled()) << "on over the simulation menu";
    SimResultWindow* result = singleResult(SimKinds::Syokuin);
    ASSERT_NE(result, nullptr);
    ASSERT_TRUE(ready(result));
    EXPECT_TRUE(apply->isEnabled());
    const QString before = dataNow();
    const QPointer<SimResultWindow> shown(result);
    apply->trigger();
    // The sample's first case is applied and the window closes.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            const QWidget* window = shown.data();
            return window == nullptr || !window->isVisible();
        },
        KeysWaitMs));
    EXPECT_NE(dataNow(), before);
    EXPECT_TRUE(session.isDirty());
    closeAll();
    OmakaseResultWindow* automaticResult = fullAutomaticResult();
    ASSERT_NE(automaticResult, nullptr);
    ASSERT_TRUE(ready(automaticResult));
    EXPECT_FALSE(apply->isEnabled()) << "the full-automatic result applies through より詳しく";
}

// No window that takes the focus lets the first arrow key change the data: the simulation menu's
// focus is on its first simulation button, and an arrow on the rules edition moves the focus only.
// Before, the menu came up with the focus on 平成18年 and one Down switched every score to the
// 平成15年 rules.
TEST_F(WindowToolKeysTest, TheFirstArrowKeyInAWindowChangesNoData) {
    struct Opener {
        std::string name;
        std::function<QWidget*()> open;
    };
    const std::vector<Opener> openers = {
        {"simulation menu",
         [this]() -> QWidget* {
             main->showSimulationMenu();
             return main->simulationMenu();
         }},
        {"balance-sheet input", [this]() -> QWidget* { return openInput(SimKinds::Taisyaku); }},
        {"completed-amount input", [this]() -> QWidget* { return openInput(SimKinds::Kojidaka); }},
        {"employee-count input", [this]() -> QWidget* { return openInput(SimKinds::Syokuin); }},
        {"employee-count result", [this]() -> QWidget* { return singleResult(SimKinds::Syokuin); }},
        {"result notice", [this]() -> QWidget* { return main->findChild<ResultNoticeService*>()->show(); }},
        {"technical-staff input", [this]() -> QWidget* { return staffInputWithTrade(); }},
    };
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_Right, Qt::Key_Left}) {
        for (const Opener& opener : openers) {
            SCOPED_TRACE(opener.name + ", key " + QKeySequence(key).toString().toStdString());
            QWidget* window = opener.open();
            ASSERT_NE(window, nullptr);
            ASSERT_TRUE(ready(window));
            const QString before = dataNow();
            QTest::keyClick(QApplication::focusWidget(), key);
            QApplication::processEvents();
            EXPECT_EQ(dataNow().toStdString(), before.toStdString());
            closeAll();
        }
    }
    // The menu's focus is on a simulation button, and an arrow on the edition changes nothing.
    main->showSimulationMenu();
    auto* menu = qobject_cast<SimulationMenu*>(main->simulationMenu());
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(ready(menu));
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == menu->firstSimulationButton(); },
                                KeysWaitMs));
    const int edition = session.useTables2006();
    QRadioButton* chosen = menu->editionButton(edition);
    chosen->setFocus(Qt::TabFocusReason);
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_Right, Qt::Key_Left}) {
        QTest::keyClick(QApplication::focusWidget(), key);
        EXPECT_EQ(session.useTables2006(), edition);
    }
    // Space on the edition in focus changes it, as a click does.
    QRadioButton* other = menu->editionButton(edition == 0 ? 1 : 0);
    other->setFocus(Qt::TabFocusReason);
    QTest::keyClick(other, Qt::Key_Space);
    EXPECT_NE(session.useTables2006(), edition);
}

// Every preview takes the focus without an arrow key changing the data.
TEST_F(WindowToolKeysTest, TheFirstArrowKeyInAPreviewChangesNoData) {
    std::vector<std::shared_ptr<test::SampleSimReport>> kept;
    for (const test::PreviewOpener& opener : test::EveryPreviewOpener(*main, session, kept)) {
        SCOPED_TRACE(opener.name.toStdString());
        opener.open();
        PreviewWindow* preview = test::PreviewOnScreen();
        ASSERT_NE(preview, nullptr);
        const QPointer<PreviewWindow> shown(preview);
        ASSERT_TRUE(QTest::qWaitForWindowActive(preview, KeysWaitMs));
        const QString before = dataNow();
        for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Right}) {
            QWidget* focus = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : preview;
            QTest::keyClick(focus, key);
        }
        EXPECT_EQ(dataNow().toStdString(), before.toStdString());
        preview->close();
        EXPECT_TRUE(QTest::qWaitFor([&] { return shown.isNull(); }, KeysWaitMs));
        closeAll();
    }
}

// From inside a grid the user reaches the window's other controls: Tab on the last cell (Shift+Tab
// on the first) goes on to the next control of the same window instead of starting the cells
// again.  Before, Tab went round the balance-sheet input's grid for ever.
TEST_F(WindowToolKeysTest, TabLeavesAGridFromItsLastCellWithinTheWindow) {
    SimInputWindow* input = openInput(SimKinds::Taisyaku);
    ASSERT_NE(input, nullptr);
    ASSERT_TRUE(ready(input));
    GridView* grid = input->grid();
    ASSERT_NE(grid, nullptr);
    QAbstractItemModel* model = grid->model();
    for (const bool forward : {true, false}) {
        SCOPED_TRACE(forward ? "Tab" : "Shift+Tab");
        grid->setFocus(Qt::OtherFocusReason);
        const int row = forward ? model->rowCount() - 1 : 0;
        int column = forward ? model->columnCount() - 1 : 0;
        while (grid->isColumnHidden(column) && column > 0 && column < model->columnCount() - 1)
            column += forward ? -1 : 1;
        grid->setCurrentIndex(model->index(row, column));
        ASSERT_EQ(QApplication::focusWidget(), grid);
        QTest::keyClick(grid, forward ? Qt::Key_Tab : Qt::Key_Backtab,
                        forward ? Qt::NoModifier : Qt::ShiftModifier);
        const QWidget* focus = QApplication::focusWidget();
        EXPECT_NE(focus, grid) << "the focus stayed in the grid";
        EXPECT_TRUE(HoldsKeys(input, focus)) << "the focus left the window";
    }
}
