/*
 * Takes the sale of fixed assets from typing to keeping. Prices and book values go into an asset
 * table in the shared state, the start checks that table as well as the loan limits, and the run
 * spreads the sale proceeds over cash and the two loans. The tests type the assets, set the step,
 * edit lower limits and then start, in that order, because a new step puts the loan limits back to
 * the current amounts.
 */
#include "simulation/financial/asset_sale/asset_sale.h"
#include "simulation/financial/asset_sale/kotei_input.h"
#include "simulation/models/families/families.h"

#include "simulation/models/families/family_drive.h"

#include <gtest/gtest.h>

namespace nv {
namespace {

constexpr int Lower = SimLimitSheet::LowerColumn;
constexpr int Upper = SimLimitSheet::UpperColumn;
constexpr int Cash = 0;
constexpr int ShortTerm = 1; // 30,000
constexpr int LongTerm = 2;  // 50,000

struct KoteiFamilyTest : ::testing::Test, test::FamilyDrive {
    KoteiFamilyTest() : FamilyDrive(AssetSaleFamily()) { LoadKoteiAssets(*state); }
    // Refers into the state that the limit sheet was built on, so an asset typed here reaches the
    // start and the run without a copy.
    KoteiSimSetData& set = state->KoteiSimSet;
    // A failed assert ends only this helper, not the calling test, and then leaves the tick as it
    // was.
    void asset(int a, const char* price, const char* book, bool sell = true) {
        ASSERT_TRUE(TypeKoteiAssetAmount(set, a, KoteiAssetRow::Price, QString::fromUtf8(price)));
        ASSERT_TRUE(TypeKoteiAssetAmount(set, a, KoteiAssetRow::Book, QString::fromUtf8(book)));
        set.SellFlag[static_cast<std::size_t>(a)] = sell ? True16 : False16;
    }
};

TEST_F(KoteiFamilyTest, TheAssetTableKeepsTheGainAndTheResetClearsIt) {
    asset(2, "10,000", "6000");
    EXPECT_EQ(KoteiAssetGain(set, 2), Decimal(4000));
    EXPECT_EQ(RecordAmount(set.Asset(2, 2)), Decimal(4000));
    // A letter O among the digits, a value for the calculated gain and an eleven-digit price are
    // all refused, and the book value of 6,000 survives for the next gain.
    EXPECT_FALSE(TypeKoteiAssetAmount(set, 2, KoteiAssetRow::Price, QStringLiteral("1O")));
    EXPECT_FALSE(TypeKoteiAssetAmount(set, 2, KoteiAssetRow::Gain, QStringLiteral("1")));
    EXPECT_FALSE(TypeKoteiAssetAmount(set, 2, KoteiAssetRow::Price, QStringLiteral("10000000000")));
    // The totals stand on the window's second page, not in notes under the step.
    EXPECT_TRUE(family.input.notes(*state, *model).isEmpty());
    // An empty price is accepted and counts as 0, so the gain becomes 0 - 6,000.
    ASSERT_TRUE(TypeKoteiAssetAmount(set, 2, KoteiAssetRow::Price, QString()));
    EXPECT_EQ(KoteiAssetGain(set, 2), Decimal(-6000));
    EXPECT_TRUE(LoadKoteiAssets(*state)[2]); // a new opening keeps the table
    // The load consumes this flag: it empties the table and clears the flag, so a later opening
    // keeps what is typed again.
    state->KoteiAssetReset = true;
    EXPECT_FALSE(LoadKoteiAssets(*state)[2]);
    EXPECT_FALSE(state->KoteiAssetReset);
    EXPECT_EQ(KoteiAssetBook(set, 2), Decimal());
}

TEST_F(KoteiFamilyTest, TheStartChecksTheAssetsFirst) {
    struct Case {
        const char* price;
        const char* book;
        bool sell;
        const char* message;
    };
    const Case cases[] = {
        {"1000", "500", false, "売却する物件を選択してください。"},
        {"1000", "", true, "物件Ｃに売却予想価格または帳簿価格が入力されていません。"},
        {"121000", "120001", true, "売却物件の簿価合計額が固定資産の現在値を上回っています。"},
        {"121000", "120000", true, ""}, // book values equal to the fixed assets pass
    };
    // Each case overwrites the price, book value and tick of the same asset, so nothing adds up
    // from one case to the next.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.message);
        asset(2, k.price, k.book, k.sell);
        const StartResult r = start();
        EXPECT_EQ(r.message, QString::fromUtf8(k.message));
        EXPECT_EQ(r.ok, k.message[0] == 0);
    }
}

TEST_F(KoteiFamilyTest, OnlyTheLoansLowerLimitsAreEditedWithinNineDigits) {
    asset(0, "10000", "6000");
    EXPECT_FALSE(sheet.canEdit(ShortTerm, Lower)); // step 0
    ASSERT_TRUE(sheet.setStepText(QStringLiteral("500")));
    EXPECT_FALSE(sheet.canEdit(Cash, Lower));
    EXPECT_FALSE(sheet.canEdit(ShortTerm, Upper));
    state->KoteiSimSet.Repay[KoteiRepayRows + 4] = Tagged(Decimal(3000));
    state->KoteiSimSet.Repay[4] = Tagged(Decimal(3000));
    // The grid runs down from the current 3,000 in steps of 500: 1,234 goes to the nearer 1,000,
    // and 1,400 below goes to 1,500.
    ASSERT_TRUE(sheet.commitEdit(ShortTerm, Lower, QStringLiteral("1234")));
    EXPECT_EQ(lower(ShortTerm), Decimal(1000));
    ASSERT_TRUE(sheet.commitEdit(ShortTerm, Lower, QStringLiteral("1400")));
    EXPECT_EQ(lower(ShortTerm), Decimal(1500));
    EXPECT_EQ(upper(ShortTerm), Decimal(3000));
    EXPECT_EQ(sheet.cellText(ShortTerm, Upper), QString()); // the upper column stays empty
    // "+" beyond the current amount is allowed here and refused at the start.
    for (int i = 0; i < 4; ++i)
        sheet.stepLimit(ShortTerm, Lower, 1);
    // 1,500 + 4 * 500, which is 500 above the upper limit of 3,000.
    EXPECT_EQ(lower(ShortTerm), Decimal(3500));
    EXPECT_EQ(start().message, QStringLiteral("短期借入金の下限が上限を上回っています。"));
    // One step more would be 999,999,800 + 500 = 1,000,000,300, which has ten digits.
    state->KoteiSimSet.Repay[2 * KoteiRepayRows + 5] = Tagged(Decimal(999'999'800));
    EXPECT_FALSE(sheet.stepLimit(LongTerm, Lower, 1)); // past 999,999,999: undone
    // A new step puts both loans back to their current amounts; step 0: one combination.
    ASSERT_TRUE(sheet.setStepText(QStringLiteral("0")));
    EXPECT_EQ(lower(ShortTerm), current(ShortTerm));
    EXPECT_EQ(lower(LongTerm), current(LongTerm));
    const StartResult one = start();
    ASSERT_TRUE(one.ok);
    EXPECT_EQ(one.comboCount, 1);
}

TEST_F(KoteiFamilyTest, TheRunsCountsColumnsAndPreviews) {
    asset(0, "10000", "6000");
    sheet.setStepText(QStringLiteral("2000"));
    sheet.commitEdit(ShortTerm, Lower, QStringLiteral("24000"));
    sheet.commitEdit(LongTerm, Lower, QStringLiteral("44000"));
    ASSERT_TRUE(startAndRun());
    // 24,000 to 30,000 and 44,000 to 50,000 in steps of 2,000 give four values for each loan.
    EXPECT_EQ(state->SimComboCount, 4 * 4);
    EXPECT_EQ(finalSearched, state->SimComboCount);
    // Only 6,000 + 6,000 drops out; repaying exactly 10,000 still fits.
    EXPECT_EQ(set.Count, 15); // repayments of 12,000 are more than the proceeds
    const auto l = list();
    EXPECT_EQ(l->itemLabel(0), QStringLiteral("現金預金"));
    EXPECT_EQ(l->currentItemText(2), QStringLiteral("50,000"));
    EXPECT_EQ(l->currentRank(), 0); // every case sells
    for (int r = 0; r < l->rowCount(); ++r) {
        const std::int64_t c = l->caseOfRow(r);
        // Cash takes what the loans leave: repaying 2,000 and 4,000 puts the other 4,000 into
        // cash. Loan changes are negative, hence the absolute values.
        Decimal used;
        for (int i = 0; i < 3; ++i)
            used += family.columns.itemDelta(*state, c, i).abs();
        EXPECT_EQ(used, Decimal(10000)) << r; // the proceeds are used in full
    }
    expectPreviewsAreKeeps(2);
}

} // namespace
} // namespace nv
