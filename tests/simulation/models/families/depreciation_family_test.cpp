/*
 * Splits the year's depreciation over four cost items and drives that split through limits, run
 * and result list. A typed share sets the current value and both limits of its row, and the fifth
 * row carries the total, which must equal the depreciation before a start is accepted. The tests
 * therefore enter a full split first, then the step, and only then widen single limits around the
 * shares.
 */
#include "simulation/financial/depreciation/depreciation.h"
#include "simulation/financial/depreciation/syokyaku_input.h"
#include "simulation/models/families/families.h"

#include "simulation/models/families/family_drive.h"

#include <gtest/gtest.h>

namespace nv {
namespace {

constexpr int Lower = SimLimitSheet::LowerColumn;
constexpr int Upper = SimLimitSheet::UpperColumn;

// Depreciation 5,000 in cost items of 100,000, 60,000, 1,500 and 800.
struct SyokyakuFamilyTest : ::testing::Test, test::FamilyDrive {
    SyokyakuFamilyTest() : FamilyDrive(DepreciationFamily()) {}
    SyokyakuSimSetData& set = state->SyokyakuSimSet;
    // Rows 0 and 1 alone make up the total as long as the other two stay empty. A failed assert
    // leaves this helper but not the test.
    void split(const char* r0, const char* r1) {
        ASSERT_TRUE(TypeSyokyakuShare(set, 0, QString::fromUtf8(r0)));
        ASSERT_TRUE(TypeSyokyakuShare(set, 1, QString::fromUtf8(r1)));
    }
};

TEST_F(SyokyakuFamilyTest, TheSplitIsCappedByEachItemAndMustAddUpToTheDepreciation) {
    // A first opening shows no split: the start refuses with the sum message.
    EXPECT_EQ(start().message, QStringLiteral("減価償却費の合計と当期減価償却実施額が一致していません。"));
    EXPECT_FALSE(TypeSyokyakuShare(set, 0, QStringLiteral("3O00"))); // not a number: refused
    EXPECT_FALSE(TypeSyokyakuShare(set, 4, QStringLiteral("5000"))); // the total is not typed
    ASSERT_TRUE(TypeSyokyakuShare(set, 3, QStringLiteral("1000")));  // special losses hold 800
    EXPECT_EQ(current(3), Decimal(800));
    EXPECT_EQ(lower(3), Decimal(800));
    EXPECT_EQ(upper(3), Decimal(800));
    split("3000", "2000");
    // 3,000 + 2,000 + the capped 800 is 800 more than the depreciation, so the start refuses until
    // the third share is cleared.
    EXPECT_EQ(current(4), Decimal(5800));
    EXPECT_FALSE(start().ok);
    ASSERT_TRUE(TypeSyokyakuShare(set, 3, QString()));
    EXPECT_EQ(current(4), Decimal(5000));
    const StartResult one = start(); // step 0: the entered split alone
    ASSERT_TRUE(one.ok);
    EXPECT_EQ(one.comboCount, 1);
}

TEST_F(SyokyakuFamilyTest, LimitsSnapToTheShareTheTotalRowIsNeverEdited) {
    split("3000", "2000");
    EXPECT_FALSE(sheet.canEdit(0, Lower)); // step 0
    ASSERT_TRUE(sheet.setStepText(QStringLiteral("500")));
    EXPECT_FALSE(sheet.canEdit(4, Lower));
    EXPECT_FALSE(sheet.canEdit(4, Upper));
    struct Case {
        int row, column;
        const char* text;
        std::int64_t expected;
    };
    const Case cases[] = {{0, Lower, "1234", 1000},
                          {0, Upper, "4400", 4500},
                          {1, Lower, "1700", 1500},
                          {1, Upper, "2250", 2000}}; // a tie goes to the share
    // The grid is centred on each row's share, 3,000 and 2,000, in steps of 500. 1,700 is 200 from
    // 1,500 and 300 from 2,000, so it goes down; 2,250 is 250 from both 2,000 and 2,500.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        ASSERT_TRUE(sheet.commitEdit(k.row, k.column, QString::fromUtf8(k.text)));
        EXPECT_EQ(k.column == Lower ? lower(k.row) : upper(k.row), Decimal(k.expected));
    }
    // A lower limit above the upper one is refused at the start, as the other families do.
    sheet.commitEdit(1, Lower, QStringLiteral("3000"));
    // The last case left the upper limit of this row at 2,000, below the 3,000 just typed.
    EXPECT_EQ(start().message, QStringLiteral("販売費及び一般管理費の下限が上限を上回っています。"));
}

TEST_F(SyokyakuFamilyTest, TheRunsCountsColumnsAndPreviews) {
    split("3000", "2000");
    sheet.setStepText(QStringLiteral("500"));
    sheet.commitEdit(0, Lower, QStringLiteral("2000"));
    sheet.commitEdit(1, Upper, QStringLiteral("2500"));
    sheet.commitEdit(2, Upper, QStringLiteral("1000"));
    ASSERT_TRUE(startAndRun());
    // 2,000 to 3,000 gives three values, 2,000 to 2,500 two and 0 to 1,000 three; the row without
    // a share adds only 0.
    EXPECT_EQ(state->SimComboCount, 3 * 2 * 3);
    EXPECT_EQ(finalSearched, state->SimComboCount);
    const auto l = list();
    ASSERT_EQ(l->shownItems(), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(l->itemLabel(4), QStringLiteral("当期減価償却実施額"));
    EXPECT_EQ(l->currentItemText(0), QStringLiteral("100,000")); // the whole amounts
    EXPECT_EQ(l->currentItemText(4), QStringLiteral("5,000"));
    ASSERT_GT(l->currentRank(), 0);
    EXPECT_EQ(set.CurRank, l->currentRank());
    expectPreviewsAreKeeps(2);
}

TEST_F(SyokyakuFamilyTest, LimitsThatLeaveTheShareOutMarkNoCaseAsTheCurrentData) {
    split("3000", "2000");
    sheet.setStepText(QStringLiteral("500"));
    // For a moment this lower limit stands above the upper one of 3,000. The edit allows it, since
    // the two are compared at the start, after the next line has raised the upper limit.
    sheet.commitEdit(0, Lower, QStringLiteral("3500"));
    sheet.commitEdit(0, Upper, QStringLiteral("4000"));
    // A planted rank: when no case matches the entered split, the run leaves this field untouched,
    // so only the list's rank of 0 tells that the current data is absent.
    set.CurRank = 7;
    ASSERT_TRUE(startAndRun());
    const auto l = list();
    EXPECT_EQ(l->currentRank(), 0);
    EXPECT_EQ(set.CurRank, 7);
}

} // namespace
} // namespace nv
