// The panels the fixed-asset, sale selection, debt-forgiveness and depreciation input windows add
// above their limit grids: what the user enters reaches the simulation state.

#include "frame/grid/grid_model.h"
#include "frame/grid/grid_view.h"
#include "frame/session/session.h"
#include "simulation/financial/asset_sale/asset_sale.h"
#include "simulation_windows/panels/kotei_asset_table.h"
#include "simulation_windows/panels/kotei_sel_panel.h"
#include "simulation_windows/panels/saimu_booking_panel.h"
#include "simulation_windows/panels/syokyaku_split_panel.h"
#include "support/gui_app.h"
#include "support/test_environment.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <cstdlib>

#include <gtest/gtest.h>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

// Drives the input panels directly, without the windows that host them, and checks that edits made
// through their grid models, lists and buttons land in the simulation state of one Session. Each
// test builds a panel on the fixture's session, edits as a user would, then reads the state back
// from that session. State a panel is meant to start from is set with editSimulation before the
// panel is built. Two tests look at the widgets instead: the layout around the priority list, and
// the input method of the amount grids.
struct FamilyPanelsTest : testing::Test {
    // Qt needs the application object before any widget exists. This body runs after the members
    // are built, so panels belong in the tests, not among the fixture's members.
    FamilyPanelsTest() { test::guiApp(); }
    Session session{nullptr, SessionPaths{test::GeneratedTablesFolder()}};
};

} // namespace

TEST_F(FamilyPanelsTest, TheAssetTableTicksAndPricesTheSharedRecord) {
    KoteiAssetTable table(session);
    GridModel* m = table.gridModel();
    // One label column and ten assets: column c holds asset c - 1, so column 2 below is
    // SellFlag[1].
    ASSERT_EQ(m->columnCount(), 11);
    EXPECT_EQ(m->cellText(0, 1), u"物件Ａ"_s);
    EXPECT_EQ(m->cellText(1, 0), u"売却する"_s);
    EXPECT_EQ(m->cellText(4, 0), u"売却予想損益"_s);
    int changes = 0;
    QObject::connect(&table, &KoteiAssetTable::inputChanged, [&] { ++changes; });
    // 物件Ｂ: ticked, price 3,000, book 1,000; the gain row is read only.
    EXPECT_TRUE(m->setData(m->index(1, 2), Qt::Checked, Qt::CheckStateRole));
    EXPECT_TRUE(m->setData(m->index(2, 2), u"3,000"_s, Qt::EditRole));
    EXPECT_TRUE(m->setData(m->index(3, 2), u"1000"_s, Qt::EditRole));
    // The second character is the letter O, not a zero. The refused text leaves the stored 1000
    // alone and sends no inputChanged.
    EXPECT_FALSE(m->setData(m->index(3, 2), u"1O"_s, Qt::EditRole));
    EXPECT_FALSE(m->flags(m->index(4, 2)) & Qt::ItemIsEditable);
    // The tick cell opens no editor, yet it accepts a value under CheckStateRole.
    EXPECT_FALSE(m->flags(m->index(1, 2)) & Qt::ItemIsEditable);
    const KoteiSimSetData& set = session.simulation().KoteiSimSet;
    EXPECT_NE(set.SellFlag[1], False16);
    EXPECT_EQ(KoteiAssetPrice(set, 1), Decimal(3000));
    EXPECT_EQ(KoteiAssetBook(set, 1), Decimal(1000));
    EXPECT_EQ(m->cellText(4, 2), u"2,000"_s);
    // Three accepted edits count; the refused one and the recalculated gain do not.
    EXPECT_EQ(changes, 3);
}

TEST_F(FamilyPanelsTest, ThePriorityListMovesTheSelectedEntry) {
    session.editSimulation([](SimulationState& state) { state.KoteiSimSet.RepayOrder = {1, 2, 0}; });
    KoteiSelPanel panel(session);
    QListWidget* list = panel.priorityList();
    ASSERT_EQ(list->count(), 3);
    panel.move(-1); // nothing selected: nothing moves
    EXPECT_EQ(session.simulation().KoteiSimSet.RepayOrder, (std::array<std::int16_t, 3>{1, 2, 0}));
    list->setCurrentRow(2);
    panel.move(-1);
    // Row 2 held entry 0, which changes places with the 2 above it: {1, 2, 0} becomes {1, 0, 2}.
    EXPECT_EQ(session.simulation().KoteiSimSet.RepayOrder, (std::array<std::int16_t, 3>{1, 0, 2}));
    // The selection follows the moved entry, so repeated moves carry the same one along.
    EXPECT_EQ(list->currentRow(), 1);
    EXPECT_EQ(list->item(1)->text(), u"現金預金"_s);
}

// However tall the window makes the panel, the priority list stays beside its label and its
// up and down buttons.
TEST_F(FamilyPanelsTest, ThePriorityListSitsWithItsLabelAndButtons) {
    for (const int height : {300, 700}) {
        KoteiSelPanel panel(session);
        panel.resize(1000, height);
        panel.show();
        // Lets the pending layout run, since the geometries read below are final only after it.
        QApplication::processEvents();
        const QLabel* label = nullptr;
        for (const QLabel* l : panel.findChildren<QLabel*>())
            if (l->text() == u"優先順(&U)："_s)
                label = l;
        ASSERT_NE(label, nullptr);
        const auto* up = panel.findChild<QPushButton*>(u"cmdMove0"_s);
        ASSERT_NE(up, nullptr);
        // geometry() is relative to the parent widget, so these comparisons hold only while list,
        // label and button share one parent.
        const QRect list = panel.priorityList()->geometry();
        EXPECT_LE(std::abs(list.top() - label->geometry().top()), 4) << height;
        EXPECT_LE(std::abs(list.top() - up->geometry().top()), 4) << height;
        EXPECT_LE(label->geometry().right(), list.left()) << height;
        EXPECT_LE(list.right(), up->geometry().left()) << height;
    }
}

TEST_F(FamilyPanelsTest, TheBookingOptionIsTheSessionsSetting) {
    session.editSimulation([](SimulationState& state) { state.SaimuBookNonOperating = 1; });
    SaimuBookingPanel panel(session);
    EXPECT_TRUE(panel.option(1)->isChecked());
    panel.option(0)->click();
    EXPECT_EQ(session.simulation().SaimuBookNonOperating, 0);
    EXPECT_EQ(panel.option(1)->text(), u"営業外収益(&E)"_s);
}

TEST_F(FamilyPanelsTest, TheSplitTableTakesSharesUpToEachItem) {
    session.editSimulation([](SimulationState& state) {
        state.SyokyakuSimSet.ItemTotal[0] = Tagged(Decimal(800));
        state.SyokyakuSimSet.ItemTotal[4] = Tagged(Decimal(500));
    });
    // Taken before the edit and read after it, so the session must change this record in place.
    const SyokyakuSimSetData& set = session.simulation().SyokyakuSimSet;
    SyokyakuSplitPanel panel(session);
    GridModel* m = panel.gridModel();
    int changes = 0;
    QObject::connect(&panel, &SyokyakuSplitPanel::inputChanged, [&] { ++changes; });
    EXPECT_TRUE(m->setData(m->index(1, 2), u"1000"_s, Qt::EditRole));
    // The typed 1000 is cut to the item's own total of 800, even though that exceeds the 500 in
    // ItemTotal[4]; the upper limit takes the same 800.
    EXPECT_EQ(RecordAmount(set.Current[0]), Decimal(800));
    EXPECT_EQ(RecordAmount(set.Upper[0]), Decimal(800));
    EXPECT_EQ(m->cellText(5, 2), u"800"_s); // the sum
    EXPECT_FALSE(m->flags(m->index(5, 2)) & Qt::ItemIsEditable);
    EXPECT_EQ(changes, 1);
}

// The amount tables keep the input method closed, also on the cells that take an entry.
TEST_F(FamilyPanelsTest, TheAmountTablesKeepTheInputMethodClosed) {
    KoteiAssetTable assets(session);
    assets.grid()->setCurrentIndex(assets.gridModel()->index(2, 1)); // 物件Ａ, 売却予想価格
    // Qt's item views switch the input method on for an editable current cell, so a read-only cell
    // would let the next check pass without proving anything.
    ASSERT_TRUE(assets.gridModel()->flags(assets.grid()->currentIndex()) & Qt::ItemIsEditable);
    EXPECT_FALSE(assets.grid()->testAttribute(Qt::WA_InputMethodEnabled));
    SyokyakuSplitPanel split(session);
    split.grid()->setCurrentIndex(split.gridModel()->index(1, 2));
    ASSERT_TRUE(split.gridModel()->flags(split.grid()->currentIndex()) & Qt::ItemIsEditable);
    EXPECT_FALSE(split.grid()->testAttribute(Qt::WA_InputMethodEnabled));
}
