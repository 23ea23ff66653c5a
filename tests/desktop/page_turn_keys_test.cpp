// Every page turn of every input window of pages, under a window manager, with the keys and clicks
// of the user: "次へ" by its key and by a click, "戻る", and "次へ" again after "戻る".  After each
// turn the page shown has the keyboard in its grid on the grid's first entry, and a key typed
// there goes into that cell.  The cursor used to stay where the page before had left it, one cell
// further at each turn (onto a label, a current amount), where typed digits went nowhere.

#include "desktop/sim_input_keys.h"

#include "simulation/core/simulation_records.h"
#include "simulation_windows/panels/kotei_asset_table.h"
#include "simulation_windows/panels/syokyaku_split_panel.h"
#include "simulation_windows/sim_input_pages.h"
#include "simulation_windows/trade/gijyutu_sim_window.h"
#include "simulation_windows/trade/gijyutu_windows.h"
#include "simulation_windows/trade/kojidaka_pages.h"
#include "simulation_windows/trade/kojisel_pages.h"
#include "simulation_windows/trade/trade_lists.h"

#include <QComboBox>
#include <QItemSelectionModel>
#include <QListWidget>

#include <functional>
#include <string>
#include <vector>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

class PageTurnKeys : public test::SimInputKeysTest {
public:
    using SimInputKeysTest::main;
    using SimInputKeysTest::open;
};

// What the first entry of a page's grid takes.
enum class Entry {
    Figure,  // a typed figure opens the cell's entry
    Refused, // a limit while the step is 0: the figure opens nothing
    Tick,    // Space ticks it
    Choice,  // a typed key opens the cell's drop-down on the answer it begins
    Row,     // a list without entries: its row is the one chosen
    None,    // the page has no grid
};

// A page as the layout gives it: its caption, the status bar's page, its grid and the grid's first
// entry (model row and column, with the heading above that column).
struct TurnedPage {
    QString caption;
    QString page;
    std::function<GridView*(QWidget*)> grid;
    int row = 0;
    int column = 0;
    QString heading;
    Entry entry = Entry::Figure;
};

enum class Turn { NextByKey, NextByClick, BackByKey, BackByClick, TypeStep };

struct TurnStep {
    Turn turn;
    const TurnedPage* shown = nullptr; // unset for TypeStep
};

struct PageTurnCase {
    std::string name;
    // The window opened by its menu command.
    std::function<QWidget*(PageTurnKeys&)> open;
    // Page 1 filled, as the user fills it, so that "次へ" passes.
    std::function<void(PageTurnKeys&, QWidget*)> fill;
    std::vector<TurnStep> steps;
};

const char* TurnName(Turn turn) {
    switch (turn) {
    case Turn::NextByKey:
        return "次へ by its key";
    case Turn::NextByClick:
        return "次へ by a click";
    case Turn::BackByKey:
        return "戻る by its key";
    case Turn::BackByClick:
        return "戻る by a click";
    case Turn::TypeStep:
        return "the step typed";
    }
    return "";
}

} // namespace

TEST_F(PageTurnKeys, EveryPageTurnEntersTheGridOnItsFirstEntry) {
    const auto inputOf = [](std::int32_t kind) {
        return [kind](PageTurnKeys& t) -> QWidget* { return t.open(kind); };
    };
    const auto limits = [](QWidget* input) { return input->findChild<GridView*>(u"faLimits"_s); };
    // The depreciation: page 1 the split (its first cost item's share), page 2 the limits (the first
    // cost item's lower limit; while the step is 0 it takes no figure).
    const TurnedPage split{u"減価償却実施額シミュレーション　－　減価償却費の入力"_s,
                           u"1/2ページ"_s,
                           [](QWidget* input) { return input->findChild<SyokyakuSplitPanel*>()->grid(); },
                           1,
                           2,
                           u"うち減価償却費"_s};
    const TurnedPage depreciationLimits{u"減価償却実施額シミュレーション　－　増減金額の設定"_s,
                                        u"2/2ページ"_s,
                                        limits,
                                        1,
                                        2,
                                        u"減価償却費\n下限金額"_s};
    TurnedPage depreciationNoStep = depreciationLimits;
    depreciationNoStep.entry = Entry::Refused;
    // The asset sale: page 1 the first asset's tick, page 2 the lower limit of 短期借入金 (the first
    // row, 現金預金, has no limit to enter).
    const TurnedPage assets{u"固定資産売却シミュレーション　－　物件データ入力"_s,
                            u"1/2ページ"_s,
                            [](QWidget* input) { return input->findChild<KoteiAssetTable*>()->grid(); },
                            1,
                            1,
                            u"物件Ａ"_s,
                            Entry::Tick};
    const TurnedPage repayments{
        u"固定資産売却シミュレーション　－　上限・下限の設定"_s, u"2/2ページ"_s, limits, 2, 1, u"下限金額"_s};
    TurnedPage repaymentsNoStep = repayments;
    repaymentsNoStep.entry = Entry::Refused;
    // The completed amount: page 2 has no grid, page 3 the first trade's step.
    const TurnedPage ratios{u"完成工事高シミュレーション　－　財務諸表への影響度の設定"_s,
                            u"2/3ページ"_s,
                            {},
                            0,
                            0,
                            {},
                            Entry::None};
    const TurnedPage amounts{u"完成工事高シミュレーション　－　増減金額の設定"_s,
                             u"3/3ページ"_s,
                             [](QWidget* input) { return input->findChild<KojidakaPages*>()->grid(); },
                             1,
                             1,
                             u"単位金額"_s};
    // The works choice: page 1 the priority list, page 2 the first work's trade.
    const TurnedPage priority{u"完成・未成工事選択シミュレーション　－　業種の優先度設定"_s,
                              u"1/2ページ"_s,
                              {},
                              0,
                              0,
                              {},
                              Entry::None};
    const TurnedPage works{u"完成・未成工事選択シミュレーション　－　未成工事データ入力"_s,
                           u"2/2ページ"_s,
                           [](QWidget* input) { return input->findChild<KojiSelPages*>()->grid(); },
                           1,
                           2,
                           u"未成工事Ａ"_s,
                           Entry::Choice};

    // The technical staff: page 1 the trades, page 2 the list of combinations (its first).
    const TurnedPage trades{
        u"その他の技術職員シミュレーション　－　業種の選択"_s, u"1/2ページ"_s, {}, 0, 0, {}, Entry::None};
    const TurnedPage combinations{u"その他の技術職員シミュレーション　－　ランクアップの組み合わせ選択"_s,
                                  u"2/2ページ"_s,
                                  [](QWidget* input) { return input->findChild<GridView*>(u"faUPList"_s); },
                                  1,
                                  1,
                                  {},
                                  Entry::Row};

    const std::vector<PageTurnCase> cases = {
        {"depreciation",
         inputOf(SimKinds::Syokyaku),
         [](PageTurnKeys&, QWidget*) { typeWholeDepreciationSplit(); },
         {{Turn::NextByKey, &depreciationNoStep},
          {Turn::TypeStep},
          {Turn::BackByKey, &split},
          {Turn::NextByKey, &depreciationLimits},
          {Turn::BackByKey, &split},
          {Turn::NextByKey, &depreciationLimits},
          {Turn::BackByClick, &split},
          {Turn::NextByClick, &depreciationLimits},
          {Turn::BackByKey, &split},
          {Turn::NextByClick, &depreciationLimits}}},
        {"asset sale",
         inputOf(SimKinds::Kotei),
         [](PageTurnKeys&, QWidget*) { tickFirstAsset(); },
         {{Turn::NextByKey, &repaymentsNoStep},
          {Turn::TypeStep},
          {Turn::BackByKey, &assets},
          {Turn::NextByKey, &repayments},
          {Turn::BackByClick, &assets},
          {Turn::NextByClick, &repayments},
          {Turn::BackByKey, &assets},
          {Turn::NextByKey, &repayments}}},
        {"completed amount",
         inputOf(SimKinds::Kojidaka),
         [](PageTurnKeys&, QWidget* input) {
             // The first applied trade chosen by its key (">").
             QListWidget* applied = input->findChild<KojidakaPages*>()->tradeLists()->appliedList();
             applied->setFocus(Qt::TabFocusReason);
             applied->setCurrentRow(0);
             press(QKeySequence(u">"_s));
         },
         {{Turn::NextByKey, &ratios},
          {Turn::NextByKey, &amounts},
          {Turn::BackByKey, &ratios},
          {Turn::NextByClick, &amounts},
          {Turn::BackByClick, &ratios},
          {Turn::NextByKey, &amounts}}},
        {"works choice",
         inputOf(SimKinds::KojiSel),
         [](PageTurnKeys&, QWidget*) {},
         {{Turn::NextByKey, &works},
          {Turn::BackByKey, &priority},
          {Turn::NextByClick, &works},
          {Turn::BackByClick, &priority},
          {Turn::NextByKey, &works}}},
        {"technical staff",
         [](PageTurnKeys& t) -> QWidget* {
             t.main->router().dispatch(u"IDM_SIMULATION7"_s);
             QWidget* input = t.main->findChild<GijyutuWindows*>()->inputWindow();
             if (input != nullptr)
                 (void)QTest::qWaitFor([&] { return input->isAncestorOf(QApplication::focusWidget()); },
                                       WaitMs);
             return input;
         },
         [](PageTurnKeys&, QWidget* input) {
             // The first applied trade chosen by its key (">") on the list the window opens with.
             auto* applied = input->findChild<QListWidget*>(u"lstSinsaGyosyu"_s);
             ASSERT_EQ(QApplication::focusWidget(), applied);
             press(QKeySequence(u">"_s));
             ASSERT_EQ(input->findChild<QListWidget*>(u"lstSimGyosyu"_s)->count(), 1);
         },
         {{Turn::NextByKey, &combinations},
          {Turn::BackByKey, &trades},
          {Turn::NextByClick, &combinations},
          {Turn::BackByClick, &trades},
          {Turn::NextByKey, &combinations}}},
    };

    // One window's turns, up to the first that fails (the keys typed after it would go astray).
    const auto turnPages = [this](const PageTurnCase& c) {
        const int failures = fatalFailureCount();
        QWidget* input = c.open(*this);
        ASSERT_NE(input, nullptr);
        c.fill(*this, input);
        if (fatalFailureCount() > failures)
            return;
        int number = 0;
        for (const TurnStep& step : c.steps) {
            SCOPED_TRACE(std::to_string(++number) + ": " + TurnName(step.turn));
            switch (step.turn) {
            case Turn::NextByKey:
                press(QKeySequence(Qt::ALT | Qt::Key_N));
                break;
            case Turn::NextByClick:
                clickTool(input, "next");
                break;
            case Turn::BackByKey:
                press(QKeySequence(Qt::ALT | Qt::Key_B));
                break;
            case Turn::BackByClick:
                clickTool(input, "back");
                break;
            case Turn::TypeStep:
                typeStep(input, u"1000"_s);
                break;
            }
            if (fatalFailureCount() > failures)
                return;
            if (step.shown == nullptr)
                continue;
            const TurnedPage& page = *step.shown;
            // The page turned.
            ASSERT_EQ(waitForPage(input, page.caption, page.page), "");
            if (page.entry == Entry::None) {
                // A page without a grid has the keys on a control of its own.
                ASSERT_TRUE(QTest::qWaitFor(
                    [&] {
                        const QWidget* focus = QApplication::focusWidget();
                        return focus != nullptr && input->isAncestorOf(focus) && focus->isVisible() &&
                               !input->findChild<QToolBar*>()->isAncestorOf(focus);
                    },
                    WaitMs))
                    << "the keys are not on the page";
                continue;
            }
            // The keyboard is in the page's grid, on its first entry.
            GridView* grid = page.grid(input);
            ASSERT_NE(grid, nullptr);
            ASSERT_TRUE(grid->isVisible());
            const QModelIndex first = grid->model()->index(page.row, page.column);
            // (The combinations are headed by the trades chosen: no heading of the layout's own.)
            if (!page.heading.isEmpty()) {
                ASSERT_EQ(grid->model()->index(0, page.column).data().toString().toStdString(),
                          page.heading.toStdString())
                    << "the first entry is not under the heading the layout gives it";
            }
            const bool entered = QTest::qWaitFor(
                [&] { return QApplication::focusWidget() == grid && grid->currentIndex() == first; }, WaitMs);
            ASSERT_TRUE(entered) << "the keys are in "
                                 << (QApplication::focusWidget() != nullptr
                                         ? QApplication::focusWidget()->metaObject()->className()
                                         : "nothing")
                                 << ", the cursor on " << grid->currentIndex().row() << ","
                                 << grid->currentIndex().column();
            // What a key does there, read from what the user sees.
            switch (page.entry) {
            case Entry::Figure:
            case Entry::Refused: {
                press(QKeySequence(Qt::Key_1));
                auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
                if (page.entry == Entry::Refused) {
                    EXPECT_EQ(editor, nullptr) << "a limit opened without a step";
                    EXPECT_EQ(QApplication::focusWidget(), grid);
                    break;
                }
                ASSERT_NE(editor, nullptr) << "the digit opened no entry";
                ASSERT_TRUE(grid->isAncestorOf(editor));
                EXPECT_TRUE(grid->visualRect(first).contains(editor->geometry().center()))
                    << "the entry is not in the first entry's cell";
                EXPECT_EQ(editor->text(), u"1"_s);
                press(QKeySequence(Qt::Key_Escape));
                break;
            }
            case Entry::Tick: {
                ASSERT_EQ(first.data(Qt::CheckStateRole).toInt(), Qt::Checked);
                press(QKeySequence(Qt::Key_Space));
                EXPECT_EQ(first.data(Qt::CheckStateRole).toInt(), Qt::Unchecked) << "Space ticked nothing";
                // Ticked again: "次へ" passes.
                press(QKeySequence(Qt::Key_Space));
                ASSERT_EQ(first.data(Qt::CheckStateRole).toInt(), Qt::Checked);
                break;
            }
            case Entry::Choice: {
                // The first trade of the priority list, by the first figure of its code.
                const QString trade = input->findChild<KojiSelPages*>()->priorityList()->item(0)->text();
                press(QKeySequence(trade.left(1)));
                auto* list = qobject_cast<QComboBox*>(QApplication::focusWidget());
                ASSERT_NE(list, nullptr) << "the key opened no drop-down";
                ASSERT_TRUE(grid->isAncestorOf(list));
                EXPECT_TRUE(grid->visualRect(first).contains(list->geometry().center()))
                    << "the drop-down is not in the first entry's cell";
                EXPECT_TRUE(list->currentText().startsWith(trade.left(1)))
                    << list->currentText().toStdString();
                press(QKeySequence(Qt::Key_Escape));
                break;
            }
            case Entry::Row:
                // The combination the cursor is on is the one chosen (and shown so).
                EXPECT_TRUE(grid->selectionModel()->isRowSelected(first.row(), first.parent()));
                break;
            case Entry::None:
                break;
            }
        }
    };
    for (const PageTurnCase& c : cases) {
        SCOPED_TRACE(c.name);
        turnPages(c);
        closeAll();
        main->findChild<GijyutuWindows*>()->closeAll();
    }
}
