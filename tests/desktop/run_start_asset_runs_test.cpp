// What the user gives as a run of the depreciation, the fixed-asset sale, the sale selection or the
// debt forgiveness starts, through the display as a keyboard and a mouse give it, never acts in the
// window that comes up after the run (see run_start_table.cpp).  Each input is filled as the user
// fills it, its run started by a click on 結果 or おまかせ or by their keys.

#include "desktop/input_through_the_display.h"

#include "simulation/core/simulation_records.h"

using namespace nv;
using namespace Qt::StringLiterals;

using nv::test::InputThroughTheDisplay;

namespace {

// The keys of the input windows, for the helpers below.
struct Keys : test::SimInputKeysTest {
    using SimInputKeysTest::press;
    using SimInputKeysTest::tabIntoGrid;
    using SimInputKeysTest::typeDigits;
    using SimInputKeysTest::typeWholeDepreciationSplit;
};

// Each case of the table opens its input afresh, and the input keeps what the user gave it last
// time (the split, the ticks, the amounts): the user gives it again over what it shows.

// The depreciation's split: the whole depreciation of the period into the first cost item, 0 into
// each of the others, Enter after each (it walks down the shares).
void TypeDepreciationSplitAgain(SimInputWindow* input) {
    Keys::typeWholeDepreciationSplit();
    auto* grid = qobject_cast<GridView*>(QApplication::focusWidget());
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(input->isAncestorOf(grid));
    const GridModel* model = grid->gridModel();
    const int total = model->rowCount() - 1;
    for (int row = grid->currentIndex().row(); row < total; ++row) {
        Keys::typeDigits(u"0"_s);
        Keys::press(QKeySequence(Qt::Key_Return));
    }
    // The shares add up to the whole: 次へ passes.
    ASSERT_EQ(model->cellText(total, 2), model->cellText(total, 1)) << "the split does not add up";
}

// 物件Ａ to be sold: Tab into the asset table (on its tick), Space where it is not ticked yet, Enter
// to its price and its book value, each typed and stored by Enter.
void SellFirstAsset() {
    GridView* grid = Keys::tabIntoGrid();
    ASSERT_NE(grid, nullptr) << "Tab never came into the asset table";
    const QModelIndex tick = grid->currentIndex();
    ASSERT_EQ(grid->model()->index(0, tick.column()).data().toString(), u"物件Ａ"_s);
    ASSERT_TRUE(tick.data(Qt::CheckStateRole).isValid()) << "not on the first asset's tick";
    if (tick.data(Qt::CheckStateRole).toInt() != Qt::Checked)
        Keys::press(QKeySequence(Qt::Key_Space));
    ASSERT_EQ(tick.data(Qt::CheckStateRole).toInt(), Qt::Checked) << "Space ticked nothing";
    Keys::press(QKeySequence(Qt::Key_Return));
    for (const QString& amount : {u"3000"_s, u"2000"_s}) {
        Keys::typeDigits(amount);
        Keys::press(QKeySequence(Qt::Key_Return));
    }
    const GridModel* model = grid->gridModel();
    ASSERT_EQ(model->cellText(tick.row() + 1, tick.column()), u"3,000"_s);
    ASSERT_EQ(model->cellText(tick.row() + 2, tick.column()), u"2,000"_s);
}

TEST_F(InputThroughTheDisplay, NothingGivenAsADepreciationOrAssetSaleRunStartsActsAfterIt) {
    // Page 1 of the depreciation filled by the keys, 次へ by its key: the limits' page, where
    // おまかせ sets the limits itself.
    const auto depreciationLimits = [this](SimInputWindow* input) {
        TypeDepreciationSplitAgain(input);
        if (HasFatalFailure())
            return;
        press(QKeySequence(Qt::ALT | Qt::Key_N));
        ASSERT_EQ(waitForPage(input, u"減価償却実施額シミュレーション　－　増減金額の設定"_s, u"2/2ページ"_s),
                  "");
    };
    // 物件Ａ ticked with its price and book value, 次へ, the step 1,000 and 短期借入金's lower limit
    // 40,000 (the first entry of the limits, where the step's Enter goes on to).
    const auto assetSaleLimits = [this](SimInputWindow* input) {
        SellFirstAsset();
        if (HasFatalFailure())
            return;
        clickTool(input, "next");
        ASSERT_EQ(waitForPage(input, u"固定資産売却シミュレーション　－　上限・下限の設定"_s, u"2/2ページ"_s),
                  "");
        typeStep(input, u"1000"_s);
        typeDigits(u"40000"_s);
        press(QKeySequence(Qt::Key_Return));
    };
    // There the step 1,000 and the first cost item's lower limit 5,000 (of its 15,000).
    const auto depreciationStep = [depreciationLimits](SimInputWindow* input) {
        depreciationLimits(input);
        if (HasFatalFailure())
            return;
        typeStep(input, u"1000"_s);
        typeDigits(u"5000"_s);
        press(QKeySequence(Qt::Key_Return));
    };
    runStartTable({
        {"depreciation by Alt+A", SimKinds::Syokyaku, test::RunCommand::AltA, true, depreciationLimits},
        {"depreciation by a click on おまかせ", SimKinds::Syokyaku, test::RunCommand::ClickAutomatic, true,
         depreciationLimits},
        {"depreciation by a click on 結果", SimKinds::Syokyaku, test::RunCommand::ClickResult, true,
         depreciationStep},
        {"asset sale by a click on 結果", SimKinds::Kotei, test::RunCommand::ClickResult, true,
         assetSaleLimits},
        {"asset sale by Alt+R", SimKinds::Kotei, test::RunCommand::AltR, true, assetSaleLimits},
    });
    if (HasFatalFailure())
        return;
    reportJudged();
}

TEST_F(InputThroughTheDisplay, NothingGivenAsASaleSelectionOrDebtRunStartsActsAfterIt) {
    // 物件Ａ ticked with its price and book value: the sale selection's candidates.
    const auto candidates = [](SimInputWindow*) { SellFirstAsset(); };
    // The step 10,000, and the lower limits of 短期借入金 (of its 60,000) and 長期借入金・社債等 (of its
    // 80,000) 20,000 and 40,000: the grid entered by Tab on the first, Enter goes one below.
    const auto debtLimits = [](SimInputWindow* input) {
        typeStep(input, u"10000"_s);
        GridView* grid = tabIntoGrid();
        ASSERT_NE(grid, nullptr) << "Tab never came into the limits";
        ASSERT_EQ(grid->currentIndex(), grid->model()->index(1, 1)) << "not on 短期借入金's lower limit";
        for (const QString& lower : {u"20000"_s, u"40000"_s}) {
            typeDigits(lower);
            press(QKeySequence(Qt::Key_Return));
        }
        ASSERT_EQ(grid->gridModel()->cellText(1, 1), u"20,000"_s);
        ASSERT_EQ(grid->gridModel()->cellText(2, 1), u"40,000"_s);
    };
    runStartTable({
        {"sale selection by Alt+R", SimKinds::KoteiSel, test::RunCommand::AltR, true, candidates},
        {"debt forgiveness by Alt+R", SimKinds::Saimu, test::RunCommand::AltR, true, debtLimits},
        {"debt forgiveness by a click on おまかせ",
         SimKinds::Saimu,
         test::RunCommand::ClickAutomatic,
         true,
         {}},
    });
    if (HasFatalFailure())
        return;
    reportJudged();
}

} // namespace
