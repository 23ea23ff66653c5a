/*
 * Drives the forgiveness of debts from the limit sheet to the kept case. Each of five debts has a
 * lower limit, its range runs from there up to the current amount, and the run combines the values
 * of all ranges and books the forgiven sum as a gain. The limits accept out-of-range entries that
 * only the start refuses, so the tests check edits and starts separately.
 */
#include "simulation/financial/debt_forgiveness/debt_forgiveness.h"
#include "simulation/models/families/families.h"

#include "simulation/models/families/family_drive.h"

#include <gtest/gtest.h>

namespace nv {
namespace {

constexpr int Lower = SimLimitSheet::LowerColumn;
constexpr int Upper = SimLimitSheet::UpperColumn;
constexpr int ShortTerm = 0;  // 30,000
constexpr int OtherFixed = 4; // 10,000

struct SaimuFamilyTest : ::testing::Test, test::FamilyDrive {
    SaimuFamilyTest() : FamilyDrive(DebtForgivenessFamily()) {}
};

TEST_F(SaimuFamilyTest, OnlyTheLowerLimitIsEditedTheThirdColumnIsTheLargestForgiveness) {
    EXPECT_EQ(family.input.headings,
              (QStringList{QStringLiteral("項目"), QStringLiteral("下限金額"), QStringLiteral("現在値"),
                           QStringLiteral("最大債務免除額")}));
    EXPECT_EQ(sheet.row(3).text, QStringLiteral("流動負債 (その他)"));
    // Step 0 (as after the reset of all records): nothing can be typed.
    EXPECT_FALSE(sheet.commitEdit(OtherFixed, Lower, QStringLiteral("100")));
    ASSERT_TRUE(sheet.setStepText(QStringLiteral("5,000")));
    EXPECT_FALSE(sheet.canEdit(OtherFixed, Upper));
    struct Case {
        const char* text;
        bool accepted;
        std::int64_t lower;
    };
    const Case cases[] = {
        {"2600", true, 5000},   {"2400", true, 0}, // the grid 10,000 - k * 5,000
        {"", true, 0},          {"x1", false, 0},  // empty is 0; a non-number is refused
        {"17600", true, 20000},                    // above the current amount: accepted here
    };
    // The cases run in order on one row: the refused text must leave the 0 of the entry before it,
    // and the last entry leaves 20,000 for the start to refuse.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        EXPECT_EQ(sheet.commitEdit(OtherFixed, Lower, QString::fromUtf8(k.text)), k.accepted);
        EXPECT_EQ(lower(OtherFixed), Decimal(k.lower));
        // The largest forgiveness is the current amount less the lower limit, so it follows each
        // edit and turns negative, -10,000, for the limit of 20,000.
        EXPECT_EQ(sheet.cellText(OtherFixed, Upper), GroupedAmountText(Decimal(10000 - k.lower)));
    }
    // ... and refused at the start with the row's message.
    const StartResult refused = start();
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.message, QStringLiteral("固定負債 (その他)の下限が現在値を上回っています。"));
}

TEST_F(SaimuFamilyTest, PlusAndMinusStopAtZeroAndAStepOfZeroRunsNoForgivenessOnly) {
    sheet.setStepText(QStringLiteral("4000"));
    // The grid starts at the current 10,000, not at 0: in steps of 4,000 it holds 10,000, 6,000
    // and 2,000, so 2,000 stays as typed.
    sheet.commitEdit(OtherFixed, Lower, QStringLiteral("2000"));
    EXPECT_EQ(lower(OtherFixed), Decimal(2000));
    // 2,000 - 4,000 would be -2,000, so the limit keeps its value and the step up starts from
    // 2,000 again.
    EXPECT_FALSE(sheet.stepLimit(OtherFixed, Lower, -1)); // below 0: undone
    EXPECT_TRUE(sheet.stepLimit(OtherFixed, Lower, 1));
    EXPECT_EQ(lower(OtherFixed), Decimal(6000));
    sheet.setStepText(QStringLiteral("0"));
    const StartResult one = start();
    ASSERT_TRUE(one.ok);
    EXPECT_EQ(one.comboCount, 1);
    // A debt at 0 cannot be forgiven: one value, whatever the step.
    state->SaimuSimSet.Current[3] = Tagged(Decimal());
    sheet.setStepText(QStringLiteral("5000"));
    sheet.commitEdit(OtherFixed, Lower, QStringLiteral("0"));
    EXPECT_EQ(sheet.cellText(3, Upper), GroupedAmountText(Decimal()));
    const StartResult three = start();
    ASSERT_TRUE(three.ok);
    // The last row takes 0, 5,000 and 10,000; the other debts, the one at 0 included, add one
    // value each.
    EXPECT_EQ(three.comboCount, 3);
}

TEST_F(SaimuFamilyTest, TheRunsCountsTheGainColumnAndTheUnchangedCase) {
    for (std::int32_t book : {0, 1}) {
        SCOPED_TRACE(book);
        // Chooses where the gain is booked: 1 for non-operating income, 0 for extraordinary gains.
        // The label and the current amount of the first column follow it.
        state->SaimuBookNonOperating = book;
        sheet.setStepText(QStringLiteral("10000"));
        sheet.commitEdit(ShortTerm, Lower, QStringLiteral("0"));
        sheet.commitEdit(OtherFixed, Lower, QStringLiteral("0"));
        ASSERT_TRUE(startAndRun());
        // Short-term loans take 0, 10,000, 20,000 and 30,000, the other fixed liabilities 0 and
        // 10,000.
        EXPECT_EQ(state->SimComboCount, 4 * 2);
        EXPECT_EQ(finalSearched, state->SimComboCount);
        EXPECT_EQ(state->SaimuSimSet.Count, state->SimComboCount); // every combination is a case
        const auto l = list();
        ASSERT_EQ(l->shownItems().size(), 6u);
        EXPECT_EQ(l->itemLabel(0), book ? QStringLiteral("営業外収益") : QStringLiteral("特別利益"));
        EXPECT_EQ(l->itemLabel(5), QStringLiteral("固定負債(その他)"));
        EXPECT_EQ(l->currentItemText(0), book ? QStringLiteral("900") : QStringLiteral("1,000"));
        EXPECT_EQ(l->currentItemText(1), QStringLiteral("30,000"));
        // Each range ends at the current amount, so the case that forgives nothing is among the
        // combinations.
        ASSERT_GT(l->currentRank(), 0);
        EXPECT_EQ(state->SaimuSimSet.CurRank, l->currentRank());
        for (int r = 0; r < l->rowCount(); ++r) {
            // The gain is the sum of the forgiven debts.
            const std::int64_t c = l->caseOfRow(r);
            Decimal forgiven;
            // Items 1 to 5 are the debts, one place after their sheet rows, as item 0 is the gain.
            // Their changes are negative: -20,000 and -10,000 give 30,000 forgiven.
            for (int i = 1; i <= 5; ++i)
                forgiven -= family.columns.itemDelta(*state, c, i);
            EXPECT_EQ(family.columns.itemDelta(*state, c, 0), forgiven);
            // Ranks count from 1 and rows from 0.
            if (r + 1 == l->currentRank()) {
                EXPECT_EQ(l->itemText(r, 0), QStringLiteral("0"));
            }
        }
        expectPreviewsAreKeeps(3);
    }
}

} // namespace
} // namespace nv
