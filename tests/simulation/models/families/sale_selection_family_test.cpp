/*
 * Lets the run choose which of the ticked assets to sell and pays the proceeds out in a set order
 * of priority. It uses the same asset table and ticks as the plain asset sale, but has no limits:
 * each ticked asset is either sold or not, so n candidates give 2 to the power n combinations. The
 * tests fill the table and the order, start and run, then read the marks, the amounts and the kept
 * state.
 */
#include "simulation/financial/asset_sale/asset_sale.h"
#include "simulation/financial/asset_sale/kotei_input.h"
#include "simulation/financial/sale_selection/kotei_sel_input.h"
#include "simulation/models/families/families.h"

#include "simulation/models/families/family_drive.h"

#include <gtest/gtest.h>

namespace nv {
namespace {

// In the order, 0 stands for cash, 1 for the short-term and 2 for the long-term loans; the first
// place is served first.
TEST(KoteiSelPriorityTest, MovesStayInsideTheListAndRewriteTheOrder) {
    KoteiSimSetData set;
    set.RepayOrder = {1, 2, 0}; // as after the reset of all records
    EXPECT_EQ(KoteiSelPriorityNames(set),
              (QStringList{QStringLiteral("短期借入金"), QStringLiteral("長期借入金・社債等"),
                           QStringLiteral("現金預金")}));
    struct Case {
        int index, direction, newIndex;
        std::array<std::int16_t, 3> order;
    };
    const Case cases[] = {
        {0, -1, 0, {1, 2, 0}},  // the first entry up: nothing
        {2, 1, 2, {1, 2, 0}},   // the last entry down: nothing
        {-1, 1, -1, {1, 2, 0}}, // no entry selected: nothing
        {2, -1, 1, {1, 0, 2}},  // cash up one place
        {1, -1, 0, {0, 1, 2}},  // and to the top
    };
    // All cases share one list, so the last move starts from the order that the move before it
    // left. The returned index follows the moved entry, which keeps it selected.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.index * 10 + k.direction);
        EXPECT_EQ(MoveKoteiSelPriority(set, k.index, k.direction), k.newIndex);
        EXPECT_EQ(set.RepayOrder, k.order);
    }
}

struct KoteiSelFamilyTest : ::testing::Test, test::FamilyDrive {
    KoteiSelFamilyTest() : FamilyDrive(SaleSelectionFamily()) {}
    KoteiSimSetData& set = state->KoteiSimSet;
    // B sells for 3,000 at a book value of 1,000, a gain of 2,000; E sells for 1,000 at 2,000, a
    // loss of 1,000. Together they bring in 4,000.
    void offer(std::array<std::int16_t, 3> order) {
        set.RepayOrder = order;
        TypeKoteiAssetAmount(set, 1, KoteiAssetRow::Price, QStringLiteral("3000"));
        TypeKoteiAssetAmount(set, 1, KoteiAssetRow::Book, QStringLiteral("1000"));
        TypeKoteiAssetAmount(set, 4, KoteiAssetRow::Price, QStringLiteral("1000"));
        TypeKoteiAssetAmount(set, 4, KoteiAssetRow::Book, QStringLiteral("2000"));
        // Asset G was never entered: a candidate worth 0.
        for (std::size_t a : {std::size_t{1}, std::size_t{4}, std::size_t{6}})
            set.SellFlag[a] = True16;
    }
};

TEST_F(KoteiSelFamilyTest, TheStartNeedsATickedAssetWithinTheFixedAssets) {
    EXPECT_FALSE(family.input.hasLimits);
    EXPECT_EQ(start().message, QStringLiteral("売却する物件を選択してください。"));
    TypeKoteiAssetAmount(set, 0, KoteiAssetRow::Book, QStringLiteral("120001"));
    set.SellFlag[0] = True16;
    EXPECT_EQ(start().message, QStringLiteral("売却物件の簿価合計額が固定資産の現在値を上回っています。"));
    // Exactly the fixed assets' current amount passes. No price is typed for this asset, and the
    // start accepts it all the same.
    TypeKoteiAssetAmount(set, 0, KoteiAssetRow::Book, QStringLiteral("120000"));
    const StartResult one = start();
    ASSERT_TRUE(one.ok);
    EXPECT_EQ(one.comboCount, 2); // sell it or not
}

TEST_F(KoteiSelFamilyTest, OneMarkColumnPerCandidateAndTheCaseThatSellsNothing) {
    offer({1, 2, 0});
    ASSERT_TRUE(startAndRun());
    EXPECT_EQ(state->SimComboCount, 8);
    EXPECT_EQ(finalSearched, 8);
    const auto l = list();
    // Items 1, 4 and 6 are the marks, numbered like the assets; 10 to 15 are the amounts. The
    // calls below take the position in this list instead, so 0 to 2 are marks and 3 to 8 amounts.
    ASSERT_EQ(l->shownItems(), (std::vector<int>{1, 4, 6, 10, 11, 12, 13, 14, 15}));
    EXPECT_EQ(l->itemLabel(0), QStringLiteral("Ｂ"));
    EXPECT_EQ(l->itemLabel(2), QStringLiteral("Ｇ"));
    EXPECT_EQ(l->itemLabel(8), QStringLiteral("長期借入金・社債等"));
    EXPECT_EQ(l->currentItemText(0), QString());
    EXPECT_EQ(l->currentItemText(3), QStringLiteral("120,000"));
    ASSERT_GT(l->currentRank(), 0);
    EXPECT_EQ(set.CurRank, l->currentRank());
    for (int r = 0; r < l->rowCount(); ++r) {
        const QString b = l->itemText(r, 0);
        const QString e = l->itemText(r, 1);
        // The case that sells nothing equals the current data, so its row carries a cross for all
        // three candidates.
        if (r + 1 == l->currentRank()) {
            EXPECT_EQ(b + e + l->itemText(r, 2), QStringLiteral("×××"));
        }
        // G is left open here: it is worth 0, so the amounts are the same whether it is sold or
        // not.
        if (b == QStringLiteral("○") && e == QStringLiteral("○")) {
            // B and E sold: net gain 1,000, fixed assets -3,000, all 4,000 to the short-term loans.
            QStringList amounts;
            for (int i = 3; i < 9; ++i)
                amounts << l->itemText(r, i);
            EXPECT_EQ(amounts,
                      (QStringList{QStringLiteral("-3,000"), QStringLiteral("+1,000"), QStringLiteral("0"),
                                   QStringLiteral("0"), QStringLiteral("-4,000"), QStringLiteral("0")}));
        }
    }
}

TEST_F(KoteiSelFamilyTest, CashFirstRepaysNoLoanAndKeepingRemovesOnlyTheSoldAssets) {
    offer({0, 1, 2});
    ASSERT_TRUE(startAndRun());
    for (std::int64_t c = 0; c < set.Count; ++c) {
        // Items 14 and 15 are the two loans. With cash first in the order, it takes all the
        // proceeds and neither loan changes.
        EXPECT_EQ(family.columns.itemDelta(*state, c, 14), Decimal());
        EXPECT_EQ(family.columns.itemDelta(*state, c, 15), Decimal());
    }
    expectPreviewsAreKeeps();
    // Keeping writes to the model and the state, so it works on copies while the loop goes on
    // reading the cases of the original state.
    auto kept = test::CopyModel(*model);
    auto keptState = std::make_unique<SimulationState>(*state);
    for (std::int64_t c = 0; c < set.Count; ++c) {
        const KoteiSimCaseData& k = state->KoteiSimCases[static_cast<std::size_t>(c)];
        // A case that sells B but not E shows both sides of the keep: B's book value is cleared,
        // while E keeps its 2,000 and its tick for another run.
        if (k.Sold[1] != False16 && k.Sold[4] == False16) {
            family.core.keep(*kept, *keptState, c, {});
            EXPECT_EQ(KoteiAssetBook(keptState->KoteiSimSet, 1), Decimal());
            EXPECT_EQ(KoteiAssetBook(keptState->KoteiSimSet, 4), Decimal(2000));
            EXPECT_NE(keptState->KoteiSimSet.SellFlag[4], False16);
            break;
        }
    }
}

} // namespace
} // namespace nv
