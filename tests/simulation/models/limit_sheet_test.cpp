#include "simulation/models/limit_sheet.h"

#include "model/string_table.h"
#include "simulation/models/families/families.h"
#include "simulation/models/families/works_amount_families.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

// Rows of the profit-and-loss sheet: 0 the heading 売上高, 1 完成工事高 (item 0, 10 digits), 6 販売費
// (item 4, 11 digits).
constexpr int Kojidaka = 1;
constexpr int Hankanhi = 6;
constexpr int Heading = 0;

class LimitSheetTest : public testing::Test {
protected:
    LimitSheetTest() : family(ProfitLossFamily()), sheet(family, state) {
        for (std::size_t i = 0; i < SonekiItems; ++i)
            state.SonekiSimSet.Current[i] = Tagged(Decimal(1000 * static_cast<std::int64_t>(i + 1)));
        sheet.resetLimits();
    }
    Decimal lower(int row) const { return RecordAmount(sheet.lower(row)); }
    Decimal upper(int row) const { return RecordAmount(sheet.upper(row)); }

    SimFamily family;
    SimulationState state;
    SimLimitSheet sheet;
    ReviewModel model;
};

} // namespace

TEST_F(LimitSheetTest, WithoutAStepNoLimitCanBeEditedAndTheStartCountsOneCase) {
    EXPECT_FALSE(sheet.canEdit(Kojidaka, SimLimitSheet::LowerColumn));
    EXPECT_FALSE(sheet.commitEdit(Kojidaka, SimLimitSheet::UpperColumn, u"5000"_s));
    state.SonekiSimSet.Upper[0] = Tagged(Decimal(9000)); // left over from before: the start resets it
    const StartResult r = sheet.start(model, {});
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.comboCount, 1);
    EXPECT_EQ(state.SimComboCount, 1);
    EXPECT_EQ(upper(Kojidaka), Decimal(1000));
}

TEST_F(LimitSheetTest, ATypedLimitLandsOnTheNearestStepTiesTowardTheCurrentValue) {
    sheet.setStepText(u"100"_s);
    const struct {
        const char16_t* typed;
        int expected;
    } cases[] = {{u"1234", 1200}, {u"1250", 1200}, {u"1251", 1300}, {u"1000", 1000}, {u"", 0}, {u"749", 700}};
    for (const auto& c : cases) {
        ASSERT_TRUE(sheet.commitEdit(Kojidaka, SimLimitSheet::UpperColumn, QString::fromUtf16(c.typed)));
        EXPECT_EQ(upper(Kojidaka), Decimal(c.expected)) << QString::fromUtf16(c.typed).toStdString();
    }
    EXPECT_FALSE(sheet.commitEdit(Kojidaka, SimLimitSheet::UpperColumn, u"12a"_s));
    EXPECT_FALSE(sheet.commitEdit(Kojidaka, SimLimitSheet::CurrentColumn, u"1"_s));
    EXPECT_FALSE(sheet.commitEdit(Heading, SimLimitSheet::LowerColumn, u"1"_s));
}

TEST_F(LimitSheetTest, AValueSnappingAboveTheRowMaximumTakesOneStepBack) {
    sheet.setStepText(u"1,000"_s);
    ASSERT_TRUE(sheet.commitEdit(Kojidaka, SimLimitSheet::UpperColumn, u"9999999999"_s));
    EXPECT_EQ(upper(Kojidaka), Decimal(std::int64_t{9'999'999'000}));
    // An 11-digit row takes the larger maximum.
    ASSERT_TRUE(sheet.commitEdit(Hankanhi, SimLimitSheet::UpperColumn, u"99999999999"_s));
    EXPECT_EQ(upper(Hankanhi), Decimal(std::int64_t{99'999'999'000}));
}

TEST_F(LimitSheetTest, TheSameStepKeepsTheLimitsAnotherStepResetsThem) {
    sheet.setStepText(u"100"_s);
    sheet.commitEdit(Kojidaka, SimLimitSheet::UpperColumn, u"1500"_s);
    EXPECT_FALSE(sheet.setStepText(u"100"_s));
    EXPECT_EQ(upper(Kojidaka), Decimal(1500));
    EXPECT_TRUE(sheet.setStepText(u"200"_s));
    EXPECT_EQ(upper(Kojidaka), Decimal(1000));
    EXPECT_EQ(sheet.stepText(), u"200"_s);
    // A step that is not a number counts as 0; a negative one as its size.
    EXPECT_TRUE(sheet.setStepText(u"x"_s));
    EXPECT_EQ(sheet.step(), Decimal());
}

TEST_F(LimitSheetTest, PlusAndMinusMoveOnlyOpenLimitsWithinZeroAndTheMaximum) {
    sheet.setStepText(u"600"_s);
    EXPECT_TRUE(sheet.stepLimit(Kojidaka, SimLimitSheet::UpperColumn, 1));
    EXPECT_EQ(upper(Kojidaka), Decimal(1600));
    EXPECT_TRUE(sheet.stepLimit(Kojidaka, SimLimitSheet::LowerColumn, -1));
    EXPECT_EQ(lower(Kojidaka), Decimal(400));
    EXPECT_FALSE(sheet.stepLimit(Kojidaka, SimLimitSheet::LowerColumn, -1)); // below 0: taken back
    EXPECT_EQ(lower(Kojidaka), Decimal(400));
    EXPECT_FALSE(sheet.stepLimit(Heading, SimLimitSheet::UpperColumn, 1));
    EXPECT_FALSE(sheet.stepLimit(Kojidaka, SimLimitSheet::CurrentColumn, 1));
    // A definition that closes the row's upper limit.
    SimDefinition d;
    d.rowDown = u"010000000000000"_s;
    d.rowUp = u"000000000000000"_s;
    sheet.applyDefinition(d);
    EXPECT_FALSE(sheet.stepLimit(Kojidaka, SimLimitSheet::UpperColumn, 1));
    EXPECT_TRUE(sheet.cellText(Kojidaka, SimLimitSheet::UpperColumn).isEmpty());
    EXPECT_EQ(sheet.flaggedItems()[0], true);
    EXPECT_EQ(sheet.flaggedItems()[1], false);
}

TEST_F(LimitSheetTest, TheStartReportsTheFirstItemWhoseLowerLimitIsAboveItsUpperLimit) {
    sheet.setStepText(u"100"_s);
    state.SonekiSimSet.Lower[10] = Tagged(Decimal(99999));
    state.SonekiSimSet.Lower[4] = Tagged(Decimal(99999));
    StartResult r = sheet.start(model, {});
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, u"販売費及び一般管理費の下限が上限を上回っています。"_s);
    state.SonekiSimSet.Lower[4] = state.SonekiSimSet.Current[4];
    r = sheet.start(model, {});
    EXPECT_EQ(r.message, u"特別損失の下限が上限を上回っています。"_s);
}

TEST_F(LimitSheetTest, CombinationCountsOf2To31AreRefused) {
    sheet.setStepText(u"1"_s);
    for (std::size_t i = 0; i < 4; ++i)
        state.SonekiSimSet.Upper[i] = Tagged(RecordAmount(state.SonekiSimSet.Current[i]) + Decimal(300));
    const StartResult r = sheet.start(model, {});
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(
        r.message,
        u"処理件数が21億件を越えています。単位金額を増やすか上下限値の範囲を狭くして、処理件数を減らしてみて下さい。"_s);
}

// Every string number that the simulation windows and their families cite resolves.
TEST(SimulationStringsTest, EveryCitedNumberResolves) {
    std::vector<int> numbers;
    const auto range = [&](int from, int to) {
        for (int n = from; n <= to; ++n)
            numbers.push_back(n);
    };
    range(40100, 40101);
    range(40200, 40228);
    range(40250, 40268);
    range(41300, 41322);
    numbers.push_back(41350);
    range(41351, 41361);
    numbers.push_back(41363);
    for (int n : {42200, 42201, 42209, 42213, 42231, 42281})
        numbers.push_back(n);
    for (int k : {1, 2, 3, 4, 5, 6, 8, 11, 12, 13, 14, 15, 16})
        numbers.push_back(44300 + k);
    range(44317, 44327);
    range(46000, 46017);
    range(46040, 46044);
    for (int n : numbers)
        EXPECT_FALSE(LoadResString(n).trimmed().isEmpty()) << n;
    EXPECT_EQ(LoadResString(40255), u" 完成工事高"_s);
    EXPECT_EQ(LoadResString(42201), u"ｼﾐｭﾚｰｼｮﾝできる組み合わせがありません。"_s);
    EXPECT_EQ(LoadResString(44316), u"受取手形割引シミュレーション"_s);
}

// A sheet on a state someone else owns reads it as it stands and hands each change to the owner:
// an entry, a step, "+", the reset and the start are each one change; the cell texts and the
// checks change nothing.  A refused entry does not reach the owner.
TEST(LimitSheetOnAnOwnedState, EveryChangeGoesThroughTheOwnerAndReadsDoNot) {
    const SimFamily family = ProfitLossFamily();
    SimulationState owned;
    for (std::size_t i = 0; i < SonekiItems; ++i)
        owned.SonekiSimSet.Current[i] = Tagged(Decimal(1000 * static_cast<std::int64_t>(i + 1)));
    int changes = 0;
    SimLimitSheet sheet(family, SimulationAccess(owned, [&](const SimulationChange& change) {
                            ++changes;
                            change(owned);
                        }));
    const struct {
        const char* what;
        std::function<bool()> act;
        int changes; // changes the step makes
    } steps[] = {
        {"reset",
         [&] {
             sheet.resetLimits();
             return true;
         },
         1},
        // A new step is itself a change, and the limits go back with it.
        {"step", [&] { return sheet.setStepText(u"100"_s); }, 2},
        {"the same step", [&] { return !sheet.setStepText(u"100"_s); }, 0},
        {"entry", [&] { return sheet.commitEdit(Kojidaka, SimLimitSheet::UpperColumn, u"1500"_s); }, 1},
        {"refused entry", [&] { return !sheet.commitEdit(Kojidaka, SimLimitSheet::UpperColumn, u"1x"_s); },
         0},
        {"plus", [&] { return sheet.stepLimit(Kojidaka, SimLimitSheet::UpperColumn, 1); }, 1},
        {"plus on a heading", [&] { return !sheet.stepLimit(Heading, SimLimitSheet::UpperColumn, 1); }, 0},
        {"reads",
         [&] {
             return sheet.cellText(Kojidaka, SimLimitSheet::UpperColumn) == u"1,600"_s &&
                    sheet.canEdit(Kojidaka, SimLimitSheet::LowerColumn) && sheet.stepText() == u"100"_s;
         },
         0},
        {"start", [&] { return sheet.start(ReviewModel{}, {}).ok; }, 1},
    };
    for (const auto& s : steps) {
        const int before = changes;
        EXPECT_TRUE(s.act()) << s.what;
        EXPECT_EQ(changes - before, s.changes) << s.what;
    }
    EXPECT_EQ(RecordAmount(owned.SonekiSimSet.Upper[0]), Decimal(1600));
    EXPECT_EQ(owned.SimComboCount, 7);
}

// Enter's walk over each family's limits: the usual one from a lower limit (or the current amount)
// to the upper and on to the next row's lower, dropped on the last upper (the profit and loss,
// the balance sheet, the appropriation); the depreciation stays on its fourth cost item, the sum
// row below taking no limits; the asset sale goes down the loans' lower limits and the debt
// forgiveness down the debts' lower limits, their only entries, both dropped on the last row.
// A row below 0 counts from the end (-1: the last row).
TEST(LimitSheetEnterWalk, EachFamilyWalksItsOwnLimits) {
    constexpr int LowerCol = SimLimitSheet::LowerColumn;
    constexpr int CurrentCol = SimLimitSheet::CurrentColumn;
    constexpr int UpperCol = SimLimitSheet::UpperColumn;
    constexpr int Last = -1;
    const struct {
        SimFamily (*family)();
        int row, column;
        SimLimitCell to;
    } cases[] = {
        {ProfitLossFamily, Kojidaka, LowerCol, {Kojidaka, UpperCol}},
        {ProfitLossFamily, Kojidaka, CurrentCol, {Kojidaka, UpperCol}},
        {ProfitLossFamily, Kojidaka, UpperCol, {Kojidaka + 1, LowerCol}},
        {ProfitLossFamily, 14, UpperCol, {}},
        {ProfitLossFamily, Last, UpperCol, {}},
        {BalanceSheetFamily, 0, LowerCol, {0, UpperCol}},
        {BalanceSheetFamily, 0, UpperCol, {1, LowerCol}},
        {BalanceSheetFamily, Last, LowerCol, {Last, UpperCol}},
        {BalanceSheetFamily, Last, UpperCol, {}},
        {AppropriationFamily, 0, LowerCol, {0, UpperCol}},
        {AppropriationFamily, 0, UpperCol, {1, LowerCol}},
        {AppropriationFamily, Last, UpperCol, {}},
        {DepreciationFamily, 0, LowerCol, {0, UpperCol}},
        {DepreciationFamily, 2, UpperCol, {3, LowerCol}},
        {DepreciationFamily, 3, LowerCol, {3, UpperCol}},
        {DepreciationFamily, 3, CurrentCol, {}},
        {DepreciationFamily, 2, CurrentCol, {2, UpperCol}},
        {DepreciationFamily, 3, UpperCol, {}},
        {DepreciationFamily, 4, LowerCol, {}},
        {AssetSaleFamily, 1, LowerCol, {2, LowerCol}},
        {AssetSaleFamily, 0, CurrentCol, {1, CurrentCol}},
        {AssetSaleFamily, 2, LowerCol, {}},
        {DebtForgivenessFamily, 0, LowerCol, {1, LowerCol}},
        {DebtForgivenessFamily, 3, LowerCol, {4, LowerCol}},
        {DebtForgivenessFamily, 2, UpperCol, {3, UpperCol}},
        {DebtForgivenessFamily, 4, LowerCol, {}},
        {DebtForgivenessFamily, 4, UpperCol, {}},
    };
    for (const auto& c : cases) {
        const SimFamily family = c.family();
        const int rows = static_cast<int>(family.input.rows.size());
        const auto at = [rows](int row) { return row < 0 ? rows + row : row; };
        SCOPED_TRACE(family.title.toStdString() + " " + std::to_string(at(c.row)) + "," +
                     std::to_string(c.column));
        SimulationState state;
        const SimLimitSheet sheet(family, state);
        const SimLimitCell to = c.to.column >= 0 ? SimLimitCell{at(c.to.row), c.to.column} : SimLimitCell{};
        EXPECT_EQ(sheet.enterTarget(at(c.row), c.column), to);
    }
    // Every family with a limit grid states its walk, and the table above holds a row of each.
    for (SimFamily (*make)() :
         {ProfitLossFamily, BalanceSheetFamily, AppropriationFamily, DepreciationFamily, AssetSaleFamily,
          SaleSelectionFamily, DebtForgivenessFamily, SyokuinFamily, KojidakaFamily, KojiSelFamily}) {
        const SimFamily family = make();
        SCOPED_TRACE(family.title.toStdString());
        EXPECT_EQ(static_cast<bool>(family.input.enterMove), family.input.hasLimits);
        EXPECT_EQ(std::any_of(std::begin(cases), std::end(cases),
                              [make](const auto& c) { return c.family == make; }),
                  family.input.hasLimits);
    }
}

// The depreciation shows each cost item's whole amount beside the limits of its share.
TEST(LimitSheetWholeColumn, OnlyTheDepreciationShowsTheItemsWholeAmounts) {
    SimulationState state;
    state.SyokyakuSimSet.ItemTotal[1] = Tagged(Decimal(120000));
    const SimFamily depreciation = DepreciationFamily();
    const SimLimitSheet sheet(depreciation, state);
    EXPECT_TRUE(sheet.hasWholeColumn());
    EXPECT_EQ(sheet.wholeText(1), u"120,000"_s);
    const SimFamily profitLoss = ProfitLossFamily();
    EXPECT_FALSE(SimLimitSheet(profitLoss, state).hasWholeColumn());
}

// Each key stops only at its own bound: "+" at the row's largest limit, "-" at 0.  A current
// amount above the row's largest limit (a figure of more places than the row's limits take) can
// still be stepped down, and not further up.
TEST_F(LimitSheetTest, AboveTheRowMaximumMinusStillStepsDownAndPlusIsTakenBack) {
    state.SonekiSimSet.Current[0] = Tagged(Decimal(std::int64_t{99'999'999'999}));
    sheet.resetLimits();
    sheet.setStepText(u"1000"_s);
    EXPECT_FALSE(sheet.stepLimit(Kojidaka, SimLimitSheet::UpperColumn, 1));
    EXPECT_EQ(upper(Kojidaka), Decimal(std::int64_t{99'999'999'999}));
    EXPECT_TRUE(sheet.stepLimit(Kojidaka, SimLimitSheet::LowerColumn, -1));
    EXPECT_TRUE(sheet.stepLimit(Kojidaka, SimLimitSheet::UpperColumn, -1));
    EXPECT_EQ(lower(Kojidaka), Decimal(std::int64_t{99'999'998'999}));
    EXPECT_EQ(upper(Kojidaka), Decimal(std::int64_t{99'999'998'999}));
    EXPECT_FALSE(sheet.stepLimit(Kojidaka, SimLimitSheet::UpperColumn, 1)) << "still above the maximum";
}

TEST_F(LimitSheetTest, EntriesPutBackAreTheStepAndTheLimitsAsTheyWereTaken) {
    sheet.setStepText(u"100"_s);
    ASSERT_TRUE(sheet.commitEdit(Kojidaka, SimLimitSheet::UpperColumn, u"1500"_s));
    ASSERT_TRUE(sheet.commitEdit(Hankanhi, SimLimitSheet::LowerColumn, u"4000"_s));
    const SimLimitSheet::Entries taken = sheet.entries();
    // Another step resets every limit; a limit typed since.
    ASSERT_TRUE(sheet.setStepText(u"1000"_s));
    ASSERT_TRUE(sheet.commitEdit(Kojidaka, SimLimitSheet::LowerColumn, u"0"_s));
    sheet.restoreEntries(taken);
    EXPECT_EQ(sheet.step(), Decimal(100));
    EXPECT_EQ(sheet.stepText(), u"100"_s);
    EXPECT_EQ(lower(Kojidaka), Decimal(1000));
    EXPECT_EQ(upper(Kojidaka), Decimal(1500));
    EXPECT_EQ(lower(Hankanhi), Decimal(4000));
    EXPECT_EQ(upper(Hankanhi), Decimal(5000));
}
