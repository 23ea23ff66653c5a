/*
 * Drives the profit appropriation family through its limit sheet, its start checks and a full run.
 * A definition opens some limits, a step makes them editable, and typed values are moved onto
 * multiples of that step counted from the current figure. The start then compares the limits with
 * the distributable amount and the other capital surplus before the search runs. The fixture's
 * figures are shared by these tests, so changing one of them shifts the expected values in several
 * places.
 */
#include "simulation/financial/appropriation/appropriation.h"
#include "simulation/financial/appropriation/rieki_input.h"
#include "simulation/models/definition_files.h"
#include "simulation/models/families/families.h"

#include "simulation/models/families/family_drive.h"

#include <gtest/gtest.h>

namespace nv {
namespace {

constexpr int Lower = SimLimitSheet::LowerColumn;
constexpr int Upper = SimLimitSheet::UpperColumn;
// Sheet rows (grid rows less one): 株主配当金・役員賞与金 7, 次期繰越利益 10, 配当金 12.
constexpr int DividendRow = 7;
// Item 8 stands in grid row 11 and item 9 in grid row 13, which gives sheet rows 10 and 12.
constexpr int CarriedRow = 10;
constexpr int SurplusRow = 12;

// The definition of the dividends against the carried-forward profit.
SimDefinition dividendDefinition() {
    SimDefinition d;
    // One character per sheet row, counted from 0, where 1 opens the limit. The ones stand at 7
    // and 10, so the dividends and the carried-forward profit are open and the surplus dividends
    // in row 12 stay locked.
    d.rowDown = QStringLiteral("0000000100100");
    d.rowUp = QStringLiteral("0000000100100");
    return d;
}

struct RiekiFamilyTest : ::testing::Test, test::FamilyDrive {
    // Dividends 2,000, surplus dividends 1,000 of 5,000 other capital surplus; distributable 100,000.
    RiekiFamilyTest() : FamilyDrive(AppropriationFamily()) {
        auto& w = model->work.WorkSummary;
        w[siHaitoSyoyo] = Decimal(2000);
        w[siRiekiShobun] = Decimal(2000);
        w[siJoyoShobunMoto] = Decimal(5000);
        w[siJoyoHaito] = Decimal(1000);
        w[siJoyoShobunGaku] = Decimal(1000);
        w[siJoyoJikiKurikoshi] = Decimal(4000);
        // Must follow the assignments above, as the base is taken from the model's figures.
        family.core.setBase(*state, *model);
    }
};

TEST(RiekiRowsTest, RowsMapToItemsAndBack) {
    // Indexed by grid row; -1 marks a row without an item, which is why the way back is tested
    // only for the others.
    const int items[RiekiGridRows] = {-1, 0, 1, 2, 3, 4, 5, -1, 6, -1, 7, 8, -1, 9};
    for (int r = 0; r < RiekiGridRows; ++r) {
        EXPECT_EQ(RiekiRowItem(r), items[r]) << r;
        if (items[r] >= 0) {
            EXPECT_EQ(RiekiItemRow(items[r]), r);
        }
    }
    const SimFamily f = AppropriationFamily();
    ASSERT_EQ(f.input.rows.size(), 13u);
    EXPECT_EQ(f.input.rows[6].text, QStringLiteral("社外流出"));
    EXPECT_EQ(f.input.rows[6].item, -1);
    EXPECT_EQ(f.input.rows[12].text, QStringLiteral("　配当金"));
    EXPECT_EQ(f.input.rows[12].item, 9);
}

TEST_F(RiekiFamilyTest, OnlyTheDefinitionsLimitsAreEditedWithTwelveDigitsOnEveryRow) {
    sheet.applyDefinition(dividendDefinition());
    EXPECT_EQ(family.input.notes(*state, *model), QStringList{QStringLiteral("配当可能額：100,000")});
    EXPECT_FALSE(sheet.canEdit(DividendRow, Upper)); // step 0
    // Until a step is set even an open limit refuses edits.
    ASSERT_TRUE(sheet.setStepText(QStringLiteral("500")));
    EXPECT_FALSE(sheet.commitEdit(SurplusRow, Upper, QStringLiteral("3000"))); // locked
    EXPECT_FALSE(sheet.commitEdit(DividendRow, Upper, QStringLiteral("abc")));
    struct Case {
        int row, column;
        const char* text;
        std::int64_t expected;
    };
    // With step 500 from 2,000, 3,260 is 2.52 steps away and becomes 3 steps, 3,500. From 30,000,
    // 27,800 is 4.4 steps down and becomes 28,000. The nearest step to 999,999,999,999 would be
    // 1,000,000,000,000, which has thirteen digits, so the value ends one step lower.
    const Case cases[] = {
        {DividendRow, Upper, "3,260", 3500},
        {DividendRow, Upper, "3250", 3000}, // ties go to 2,000
        {CarriedRow, Lower, "27,800", 28000},
        {DividendRow, Upper, "999999999999", 999'999'999'500}, // the 12-digit maximum
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        ASSERT_TRUE(sheet.commitEdit(k.row, k.column, QString::fromUtf8(k.text)));
        EXPECT_EQ(k.column == Lower ? lower(k.row) : upper(k.row), Decimal(k.expected));
    }
    EXPECT_FALSE(sheet.stepLimit(DividendRow, Upper, 1)); // past the maximum
    // The dividend limit left by the last case above is still in place, far over the distributable
    // 100,000.
    EXPECT_EQ(start().message, QStringLiteral("株主配当金の上限が、配当可能額を上回っています。"));
    // A new step resets every item, the surplus dividends (row 13) included.
    state->RiekiSimSet.Upper[9] = Tagged(Decimal(3000));
    ASSERT_TRUE(sheet.setStepText(QStringLiteral("1000")));
    for (int r : {DividendRow, CarriedRow, SurplusRow}) {
        EXPECT_EQ(lower(r), current(r));
        EXPECT_EQ(upper(r), current(r));
    }
}

TEST_F(RiekiFamilyTest, AnotherDefinitionKeepsOpenLimitsAndResetsLockedOnes) {
    sheet.applyDefinition(dividendDefinition());
    sheet.setStepText(QStringLiteral("1000"));
    sheet.commitEdit(DividendRow, Upper, QStringLiteral("5000"));
    sheet.commitEdit(CarriedRow, Lower, QStringLiteral("27000"));
    SimDefinition dividendsOnly; // upper limits of the dividends and the surplus dividends
    dividendsOnly.rowDown = QStringLiteral("0000000000000");
    dividendsOnly.rowUp = QStringLiteral("0000000100001");
    // The dividends' upper limit is open in both definitions and keeps its 5,000. The
    // carried-forward lower limit is open only in the first, so its 27,000 goes back to the
    // current figure once the limits are locked.
    sheet.resetFlags();
    sheet.applyDefinition(dividendsOnly);
    ASSERT_TRUE(family.input.definitionKeepsLimits);
    sheet.lockLimits();
    EXPECT_EQ(upper(DividendRow), Decimal(5000));
    EXPECT_EQ(lower(CarriedRow), current(CarriedRow));
    EXPECT_TRUE(sheet.canEdit(SurplusRow, Upper));
}

TEST_F(RiekiFamilyTest, TheStartChecksTheSurplusBeforeTheDistributableAmount) {
    RiekiSimSetData& set = state->RiekiSimSet;
    // The limits are written straight into the set here, past the sheet's locks and rounding.
    set.Tani = Tagged(Decimal(1));
    // Above both the 5,000 of other capital surplus and the distributable 100,000, so the message
    // shows which check comes first.
    set.Upper[9] = Tagged(Decimal(100001));
    EXPECT_EQ(start().message, QStringLiteral("配当金がその他資本剰余金を上回っています。"));
    // Put back to the current figure, or the surplus check would stop the next start as well.
    set.Upper[9] = set.Current[9];
    set.Upper[6] = Tagged(Decimal(100000)); // equal to the distributable amount passes
    EXPECT_TRUE(start().ok);
}

TEST_F(RiekiFamilyTest, TheRunsCountsColumnsAndPreviews) {
    sheet.applyDefinition(dividendDefinition());
    sheet.setStepText(QStringLiteral("1000"));
    sheet.commitEdit(DividendRow, Upper, QStringLiteral("5000"));
    sheet.commitEdit(CarriedRow, Lower, QStringLiteral("27000"));
    ASSERT_TRUE(startAndRun());
    // Dividends from 2,000 to 5,000 and carried-forward profit from 27,000 to 30,000 have four
    // values each at step 1,000, so 16 combinations. Only those where one rises by what the other
    // falls are kept: 0, 1,000, 2,000 and 3,000.
    EXPECT_EQ(finalSearched, 16);
    EXPECT_EQ(state->RiekiSimSet.Count, 4); // d6 + d8 = 0
    const auto l = list();
    ASSERT_EQ(l->shownItems(), (std::vector<int>{6, 8}));
    EXPECT_EQ(l->itemLabel(0), QStringLiteral("株主配当金・役員賞与金"));
    // The argument is the position among the shown items, so 1 means item 8, the carried-forward
    // profit.
    EXPECT_EQ(l->currentItemText(1), QStringLiteral("30,000"));
    EXPECT_GT(l->currentRank(), 0);
    expectPreviewsAreKeeps();
}

} // namespace
} // namespace nv
