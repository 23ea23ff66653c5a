// The tool bar of every simulation input as the user sees it: its tools in their groups, a rule
// between two groups and nowhere else (none first, none last, never two side by side), also where
// the simulation has no おまかせ and its bar ends with 結果.

#include "simulation_windows/every_child_window.h"

#include <QAction>
#include <QStringList>
#include <QTest>
#include <QToolBar>

#include <functional>

#include <gtest/gtest.h>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

// The bar as it shows: each tool shown by its caption, each rule shown as "|".
QString ShownBar(const QToolBar& bar) {
    QStringList shown;
    for (QAction* action : bar.actions()) {
        const QWidget* widget = bar.widgetForAction(action);
        if (widget == nullptr || !widget->isVisible())
            continue;
        shown << (action->isSeparator() ? u"|"_s : action->text());
    }
    return shown.join(u' ');
}

class InputToolBarsTest : public test::EveryChildWindow {};

} // namespace

TEST_F(InputToolBarsTest, EveryInputsToolBarHasRulesOnlyBetweenItsGroups) {
    // The groups of an input's tool bar: closing, the page moves, the run, and the automatic run
    // where the simulation has one.
    const QString withAutomatic = u"閉じる | 戻る 次へ | 結果 | おまかせ"_s;
    const QString withoutAutomatic = u"閉じる | 戻る 次へ | 結果"_s;
    struct Case {
        const char* window;
        std::function<QWidget*()> open;
        QString bar;
    };
    const auto input = [this](std::int32_t kind) {
        return [this, kind]() -> QWidget* { return openInput(kind); };
    };
    const Case cases[] = {
        {"損益計算書", input(SimKinds::Soneki), withAutomatic},
        {"貸借対照表", input(SimKinds::Taisyaku), withAutomatic},
        {"利益処分", input(SimKinds::Rieki), withoutAutomatic},
        {"固定資産売却", input(SimKinds::Kotei), withoutAutomatic},
        {"売却固定資産選択", input(SimKinds::KoteiSel), withoutAutomatic},
        {"減価償却実施額", input(SimKinds::Syokyaku), withAutomatic},
        {"債務免除", input(SimKinds::Saimu), withAutomatic},
        {"完成工事高", input(SimKinds::Kojidaka), withAutomatic},
        {"未成・完成工事", input(SimKinds::KojiSel), withoutAutomatic},
        {"その他の技術職員", [this]() -> QWidget* { return staffInput(); }, withoutAutomatic},
        {"職員数", input(SimKinds::Syokuin), withAutomatic},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        QWidget* window = c.open();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->isVisible() && main->activeChild() == window; }));
        const auto bars = window->findChildren<QToolBar*>();
        ASSERT_EQ(bars.size(), 1);
        ASSERT_TRUE(bars.front()->isVisible());
        EXPECT_EQ(ShownBar(*bars.front()).toStdString(), c.bar.toStdString());
        closeAll();
    }
}
