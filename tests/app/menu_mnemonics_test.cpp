// Every menu of the program is worked by its letters: each entry of one menu (the menu bar's
// menus, their sub-menus and the pop-up menus) underlines a key that no other entry of that menu
// has, so that the key chooses the entry at once.  Two entries with one key only move the
// highlight between them: 編集's 適用 and ページの追加 once shared A, and Alt+E, A never applied.

#include "frame/main/main_window.h"
#include "frame/main/tool_registry.h"
#include "simulation_windows/every_child_window.h"
#include "simulation_windows/sim_result_window.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <map>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

constexpr int MenuWaitMs = 5000;

class MenuMnemonics : public test::EveryChildWindow {};

// The menus of the menu bar and their sub-menus, each named by the path the user takes to it.
void CollectMenus(QMenu* menu, const QString& path, std::vector<std::pair<QString, QMenu*>>& menus) {
    menus.emplace_back(path, menu);
    for (QAction* action : menu->actions())
        if (QMenu* sub = action->menu())
            CollectMenus(sub, path + u" → "_s + QString(action->text()).remove(u'&'), menus);
}

// The keys of the entries of one list of actions that clash or are missing; "" when each entry has
// a key of its own.
QString KeyFaults(const QList<QAction*>& actions) {
    QStringList faults;
    std::map<int, QStringList> byKey;
    for (const QAction* action : actions) {
        if (action->isSeparator())
            continue;
        const QKeySequence key = QKeySequence::mnemonic(action->text());
        if (key.isEmpty()) {
            faults << u"「%1」 has no key"_s.arg(action->text());
            continue;
        }
        // Upper and lower case are one key.
        const QString letter = key.toString(QKeySequence::PortableText).section(u'+', -1).toUpper();
        byKey[letter.isEmpty() ? 0 : letter.at(0).unicode()] << action->text();
    }
    for (const auto& [key, texts] : byKey)
        if (texts.size() > 1)
            faults << u"「%1」 share %2"_s.arg(texts.join(u"」「"_s), QString(QChar(key)));
    return faults.join(u"; "_s);
}

TEST_F(MenuMnemonics, EveryItemOfAMenuHasALetterOfItsOwn) {
    std::vector<std::pair<QString, QMenu*>> menus;
    for (QAction* title : main->menuBar()->actions())
        if (QMenu* menu = title->menu())
            CollectMenus(menu, QString(title->text()).remove(u'&'), menus);
    for (const char16_t* popup : {u"IDM_POPUP1", u"IDM_POPUP2"}) {
        QMenu* menu = main->tools().menu(QString::fromUtf16(popup));
        ASSERT_NE(menu, nullptr) << QString::fromUtf16(popup).toStdString();
        menus.emplace_back(QString::fromUtf16(popup), menu);
    }
    ASSERT_GE(menus.size(), 10U);
    EXPECT_EQ(KeyFaults(main->menuBar()->actions()).toStdString(), "") << "the menu bar";
    for (const auto& [path, menu] : menus)
        EXPECT_EQ(KeyFaults(menu->actions()).toStdString(), "") << path.toStdString();
}

// Alt+E, A pressed over a simulation result applies its selected case, as the result's own 適用
// does: the case is in the data and the window has closed.
TEST_F(MenuMnemonics, AltEThenAAppliesTheSelectedCase) {
    SimResultWindow* result = singleResult(SimKinds::Syokuin);
    ASSERT_NE(result, nullptr);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return main->isEnabled() && main->activeChild() == result &&
                   result->isAncestorOf(QApplication::focusWidget());
        },
        MenuWaitMs));
    const bool dirtyBefore = session.isDirty();
    ASSERT_FALSE(dirtyBefore);
    const QPointer<SimResultWindow> shown(result);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, MenuWaitMs))
        << "Alt+E opened no menu";
    EXPECT_EQ(QApplication::activePopupWidget(), main->tools().menu(u"IDM_EDIT"_s));
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_A);

    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            const QWidget* window = shown.data();
            return window == nullptr || !window->isVisible();
        },
        MenuWaitMs))
        << "the result is still open";
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "a menu is still open";
    EXPECT_TRUE(session.isDirty()) << "no case was applied";
    closeAll();
}

} // namespace
