// Tab into the limit grid of every simulation input window, under a window manager (openbox on a
// virtual screen), with the keys the user presses: the grid is entered on its first entry, the
// cursor shows on a cell that takes figures, and digits typed go into that cell.  The grids used to
// be entered on their top-left heading, where typed digits went nowhere.

#include "desktop/sim_input_keys.h"

#include "simulation/core/simulation_records.h"
#include "simulation_windows/trade/kojidaka_pages.h"
#include "simulation_windows/trade/trade_lists.h"

#include <QListWidget>

#include <functional>
#include <string>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

class LimitGridKeys : public test::SimInputKeysTest {};

struct LimitGridKeysCase {
    std::string name;
    std::int32_t kind;
    // What the user does before the grid is on the page (page 1 filled and turned, trades chosen).
    std::function<void(LimitGridKeys&, SimInputWindow*)> toThePage;
    // The page the grid is on: the window's caption and the status bar's page ("" for a window
    // without pages).
    QString caption;
    QString page;
};

} // namespace

TEST_F(LimitGridKeys, TabEntersEveryLimitGridOnItsFirstEntry) {
    const auto stay = [](LimitGridKeys&, SimInputWindow*) {};
    // Page 1 filled by the keys, then "次へ" by its key.
    const auto fillAndTurn = [](void (*fill)()) {
        return [fill](LimitGridKeys& t, SimInputWindow*) {
            fill();
            t.press(QKeySequence(Qt::ALT | Qt::Key_N));
        };
    };
    const std::vector<LimitGridKeysCase> cases = {
        {"balance sheet", SimKinds::Taisyaku, stay, u"貸借対照表シミュレーション　－　増減金額の設定"_s, {}},
        {"profit and loss", SimKinds::Soneki, stay, u"損益計算書シミュレーション　－　増減金額の設定"_s, {}},
        {"appropriation", SimKinds::Rieki, stay, u"利益処分シミュレーション　－　増減金額の設定"_s, {}},
        {"depreciation: the shares", SimKinds::Syokyaku, stay,
         u"減価償却実施額シミュレーション　－　減価償却費の入力"_s, u"1/2ページ"_s},
        {"depreciation: the limits", SimKinds::Syokyaku, fillAndTurn(&typeWholeDepreciationSplit),
         u"減価償却実施額シミュレーション　－　増減金額の設定"_s, u"2/2ページ"_s},
        {"debt forgiveness", SimKinds::Saimu, stay, u"債務免除シミュレーション　－　増減金額の設定"_s, {}},
        {"asset sale: the assets", SimKinds::Kotei, stay,
         u"固定資産売却シミュレーション　－　物件データ入力"_s, u"1/2ページ"_s},
        {"asset sale: the limits", SimKinds::Kotei, fillAndTurn(&tickFirstAsset),
         u"固定資産売却シミュレーション　－　上限・下限の設定"_s, u"2/2ページ"_s},
        {"asset sale selection",
         SimKinds::KoteiSel,
         stay,
         u"売却固定資産選択シミュレーション　－　物件データ入力"_s,
         {}},
        {"completed amount: the limits", SimKinds::Kojidaka,
         [](LimitGridKeys& t, SimInputWindow* input) {
             auto* pages = input->findChild<KojidakaPages*>();
             QListWidget* applied = pages->tradeLists()->appliedList();
             applied->item(0)->setSelected(true);
             pages->tradeLists()->chooseSelected();
             for (int page = 0; page < 2; ++page)
                 t.press(QKeySequence(Qt::ALT | Qt::Key_N));
         },
         u"完成工事高シミュレーション　－　増減金額の設定"_s, u"3/3ページ"_s},
    };
    for (const LimitGridKeysCase& c : cases) {
        SCOPED_TRACE(c.name);
        SimInputWindow* input = open(c.kind);
        ASSERT_NE(input, nullptr);
        c.toThePage(*this, input);
        if (HasFatalFailure())
            return;
        // Nothing is checked before the window shows the page of the grid.
        if (c.page.isEmpty())
            ASSERT_EQ(input->windowTitle().toStdString(), c.caption.toStdString());
        else
            ASSERT_EQ(waitForPage(input, c.caption, c.page), "");
        // Limits take figures once there is a step: typed into its box first.
        if (auto* step = input->findChild<QLineEdit*>(u"txtNumTani"_s); step != nullptr && step->isVisible())
            typeStep(input, u"1000"_s);
        if (HasFatalFailure())
            return;
        GridView* grid = tabIntoGrid();
        ASSERT_NE(grid, nullptr) << "Tab never came into a grid";
        SCOPED_TRACE(grid->objectName().toStdString());
        const QModelIndex at = grid->currentIndex();
        ASSERT_TRUE(at.isValid()) << "no cursor shows";
        EXPECT_GE(at.row(), grid->gridModel()->headingRowCount()) << "the cursor stands on a heading";
        const Qt::ItemFlags flags = grid->model()->flags(at);
        if (flags & Qt::ItemIsUserCheckable) {
            // A tick box (an asset to sell) takes Space.
            const QVariant before = at.data(Qt::CheckStateRole);
            press(QKeySequence(Qt::Key_Space));
            EXPECT_NE(at.data(Qt::CheckStateRole), before) << "Space ticked nothing";
            press(QKeySequence(Qt::Key_Space));
        } else {
            ASSERT_TRUE(flags & Qt::ItemIsEditable)
                << "the cursor stands on a cell that takes nothing: " << at.row() << "," << at.column();
            press(QKeySequence(Qt::Key_1));
            press(QKeySequence(Qt::Key_2));
            auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            ASSERT_NE(editor, nullptr) << "the digits opened no entry";
            EXPECT_TRUE(grid->isAncestorOf(editor));
            EXPECT_EQ(editor->text(), u"12"_s);
            press(QKeySequence(Qt::Key_Escape));
        }
        closeAll();
    }
}
