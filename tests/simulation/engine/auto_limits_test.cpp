/*
 * Checks the limits and steps proposed for the simulation windows, with amounts small enough to
 * follow by hand. In the balance-sheet and profit-and-loss tests a base function first copies the
 * company's figures into a Set record, then an auto-range function widens the limits around those
 * current values and picks the step. That order matters, because the ranges are measured from what
 * the base stored. The fixture's state, work and options are built anew for each TEST_F, but
 * within one test they keep whatever was written. The last tests cover the ranking of staff cases
 * and the base functions alone.
 */
#include "simulation/engine/auto_limits.h"

#include "simulation/engine/simulation_bases.h"

#include "model/score_fixtures.h"

#include <gtest/gtest.h>

#include <memory>

using namespace nv;
using namespace Qt::Literals::StringLiterals;

namespace {

// A value that yields no decimal becomes -999999, a number no test here expects, so the comparison
// fails with a readable message instead of reading an empty optional.
Decimal num(const Tagged& t) {
    return t.toDecimal().value_or(Decimal(-999999));
}

// The expectations below follow from these numbers. With Tani at 10 a step is about a tenth of the
// amount that can move, and a 3 in SonMin goes with a fall of three tenths, such as 120,000 out of
// 400,000.
AppOptionsData defaultOptions() {
    AppOptionsData o;
    o.Tani = 10;
    o.TaiMax.fill(5);
    o.SonMin = {3, 3, 3, 3, 7, 7, 7, 7};
    return o;
}

// The row indexes both Lower and Upper of a Set record, so one entry states the whole expected
// range.
struct Limits {
    std::size_t row;
    std::int64_t lower;
    std::int64_t upper;
};

class AutoLimitsTest : public ::testing::Test {
protected:
    std::unique_ptr<SimulationState> state = std::make_unique<SimulationState>();
    std::unique_ptr<WorkingData> work = std::make_unique<WorkingData>();
    AppOptionsData options = defaultOptions();

    // Rows are table positions, which TaisyakuRowItems translates into summary items. Only the
    // listed rows are overwritten: amounts from an earlier call in the same test stay in
    // WorkSummary and belong to the next case too. The base call then puts both limits back on the
    // current values, so no case inherits the range of the one before.
    void taisyaku(std::initializer_list<std::pair<std::size_t, std::int64_t>> rows) {
        for (auto [row, value] : rows)
            work->WorkSummary[TaisyakuRowItems[row]] = Decimal(value);
        SetTaisyakuSimBase(state->TaisyakuSimSet, *work);
    }
    // Rows that are not listed are not compared, so a case has to name each row whose limits
    // matter to it.
    void expectTaisyaku(std::int64_t step, std::initializer_list<Limits> rows, const char* what) {
        const TaisyakuSimSetData& s = state->TaisyakuSimSet;
        EXPECT_EQ(num(s.Tani), Decimal(step)) << what;
        for (const Limits& l : rows) {
            EXPECT_EQ(num(s.Lower[l.row]), Decimal(l.lower)) << what << " lower of row " << l.row;
            EXPECT_EQ(num(s.Upper[l.row]), Decimal(l.upper)) << what << " upper of row " << l.row;
        }
    }
};

TEST_F(AutoLimitsTest, TheBalanceSheetExamples) {
    // Cash of 800 and larger borrowings: the step 80 has too few digits, every limit stays.
    taisyaku({{0, 800}, {9, 5000}, {12, 9000}});
    EXPECT_TRUE(SetTaisyakuAutoRange(state->TaisyakuSimSet, u"t0013"_s, *work, options));
    expectTaisyaku(0, {{0, 800, 800}, {9, 5000, 5000}, {12, 9000, 9000}}, "t0013");

    // Discounted notes of 12,345: step 1,000, lower limit on the notes' grid.
    taisyaku({{20, 12345}});
    // A tenth of 12,345 is cut to 1,000, and twelve such steps down from 12,345 leave 345.
    EXPECT_TRUE(SetTaisyakuAutoRange(state->TaisyakuSimSet, u"t0016"_s, *work, options));
    expectTaisyaku(1000, {{20, 345, 12345}}, "t0016");

    // Capital 10,000 and a threefold increase allowed.
    options.TaiMax[3] = 3;
    taisyaku({{0, 5000}, {14, 10000}});
    // Capital may rise from 10,000 to 30,000. A tenth of that 20,000 is the step, and cash rises
    // by the same 20,000, from 5,000 to 25,000, which keeps both sides of the balance sheet equal.
    EXPECT_TRUE(SetTaisyakuAutoRange(state->TaisyakuSimSet, u"t0015"_s, *work, options));
    expectTaisyaku(2000, {{14, 10000, 30000}, {0, 5000, 25000}}, "t0015");

    // Work in progress 5,000 below payables 8,000: the first case, the level of sales / 10 x 5.
    work->WorkSummary[siKojidaka] = Decimal(100000);
    taisyaku({{3, 5000}, {8, 8000}});
    // The level is 50,000, so payables can rise by 42,000 and work in progress goes with them from
    // 5,000 to 47,000. Downwards the smaller row decides: a fall of 5,000 takes it to 0 and
    // payables to 3,000.
    EXPECT_TRUE(SetTaisyakuAutoRange(state->TaisyakuSimSet, u"t0003"_s, *work, options));
    expectTaisyaku(500, {{3, 0, 47000}, {8, 3000, 50000}}, "t0003");

    // Cash 30,000 above notes and payables of 8,000 + 12,000: both paid off, cash falls by 20,000.
    taisyaku({{0, 30000}, {7, 8000}, {8, 12000}});
    EXPECT_TRUE(SetTaisyakuAutoRange(state->TaisyakuSimSet, u"t0008"_s, *work, options));
    expectTaisyaku(2000, {{7, 0, 8000}, {8, 0, 12000}, {0, 10000, 30000}}, "t0008");
}

TEST_F(AutoLimitsTest, KeysWithoutAutomaticLimitsChangeNothing) {
    taisyaku({{0, 30000}, {9, 5000}});
    // The step is set by hand before the copy is taken, so a key that returns false but still
    // writes the step is caught as well.
    state->TaisyakuSimSet.Tani = Tagged(Decimal(7));
    const TaisyakuSimSetData before = state->TaisyakuSimSet;
    for (const QString& key : {u"t0007"_s, u"t0009"_s, u"t0010"_s, u"t0017"_s, u"s0001"_s, u""_s}) {
        EXPECT_FALSE(SetTaisyakuAutoRange(state->TaisyakuSimSet, key, *work, options)) << key.toStdString();
        EXPECT_EQ(state->TaisyakuSimSet.Lower, before.Lower);
        EXPECT_EQ(state->TaisyakuSimSet.Upper, before.Upper);
        EXPECT_EQ(state->TaisyakuSimSet.Tani, before.Tani);
    }
    // No return value is looked at for these keys. That they were ignored shows in the unchanged
    // limits and in SimRunDone staying false.
    SetSonekiSimBase(state->SonekiSimSet, *work);
    const SonekiSimSetData soneki = state->SonekiSimSet;
    for (const QString& key : {u"s0010"_s, u"s1003"_s, u"t0001"_s}) {
        SetSonekiAutoRange(*state, key, *work, options);
        EXPECT_EQ(state->SonekiSimSet.Lower, soneki.Lower);
        EXPECT_EQ(state->SonekiSimSet.Upper, soneki.Upper);
        EXPECT_FALSE(state->SimRunDone);
    }
}

TEST_F(AutoLimitsTest, TheProfitAndLossKeys) {
    // In s0002 row 2 can fall by 120,000 and row 3 rises by as much, from 120,000 to 240,000. In
    // s1001 the falls of 36,000 and 14,400 become four steps and one step of 10,000, hence 80,000
    // and 38,000. In s1002 the step 700 fits twice into 2,000 and four times into 3,000, leaving
    // 600 and 200; one more step would go below 0.
    const struct {
        const char* key;
        std::int64_t step;
        std::vector<Limits> rows;
    } cases[] = {
        // Materials 400,000 may fall by 3/10: step 10,000, the moved amount lands on the other row.
        {"s0002", 10000, {{2, 280000, 400000}, {3, 120000, 240000}}},
        {"s0004", 10000, {{2, 280000, 400000}, {10, 2000, 122000}}},
        // Selling costs 48,000 fall by 14,400: step 1,000 (1,440), lower limit on its grid.
        {"s0007", 1000, {{4, 34000, 48000}, {8, 3000, 17000}}},
        // Other non-operating income 1,500 moves to side-business sales: step 200 (150 rounds
        // up), so the lowest point of its grid is 100.
        {"s0001", 200, {{6, 100, 1500}, {1, 20000, 21400}}},
        // The profit-changing cost cut: about 70 % of each operating cost.
        {"s1001", 10000, {{2, 280000, 400000}, {3, 80000, 120000}, {4, 38000, 48000}}},
        {"s1002", 700, {{7, 600, 2000}, {8, 200, 3000}, {10, 600, 2000}}},
    };
    // Company and state are new for each key. With a shared state, SimRunDone set by the first key
    // would let the check pass for the others.
    for (const auto& c : cases) {
        test::Company co;
        test::MakeMidSizeCompany(co);
        co.item(siKeihiRomu, 120000);
        co.item(siHankanhi, 48000);
        co.item(siSonotaEigyogaiSyueki, 1500);
        co.item(siSonotaEigyogaiHiyo, 3000);
        co.item(siTokubetsuSonshitsu, 2000);
        auto st = std::make_unique<SimulationState>();
        SetSonekiSimBase(st->SonekiSimSet, *co.work);
        SetSonekiAutoRange(*st, QString::fromLatin1(c.key), *co.work, options);
        EXPECT_TRUE(st->SimRunDone) << c.key;
        EXPECT_EQ(num(st->SonekiSimSet.Tani), Decimal(c.step)) << c.key;
        for (const Limits& l : c.rows) {
            EXPECT_EQ(num(st->SonekiSimSet.Lower[l.row]), Decimal(l.lower)) << c.key << " row " << l.row;
            EXPECT_EQ(num(st->SonekiSimSet.Upper[l.row]), Decimal(l.upper)) << c.key << " row " << l.row;
        }
    }
}

TEST_F(AutoLimitsTest, DepreciationSharesAndDebtRanges) {
    SyokyakuSimSetData& d = state->SyokyakuSimSet;
    // The fifth total is the amount to share out over the first four items, in order and up to
    // each item's own total: 300 fills the first, the remaining 700 go to the second, and nothing
    // is left for the other two.
    const std::int64_t totals[] = {300, 5000, 5000, 5000, 1000};
    for (std::size_t i = 0; i < 5; ++i)
        d.ItemTotal[i] = Tagged(Decimal(totals[i]));
    SetSyokyakuAutoRange(*state, options);
    const std::int64_t shares[] = {300, 700, 0, 0, 1000};
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(num(d.Current[i]), Decimal(shares[i])) << i;
    EXPECT_EQ(num(d.Tani), Decimal()); // 70 has too few digits
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(num(d.Lower[i]), Decimal(shares[i])) << i;
        EXPECT_EQ(num(d.Upper[i]), Decimal(shares[i])) << i;
    }
    EXPECT_TRUE(state->SimRunDone);

    SaimuSimSetData& s = state->SaimuSimSet;
    const std::int64_t debts[] = {45000, 12345, 0, 7000, 3000};
    // With the step 5,000, 45,000 falls by nine steps to 0, 12,345 by two to 2,345 and 7,000 by
    // one to 2,000, while 3,000 is less than a step and stays. The upper limits are five times the
    // debt and need not lie on the step grid: 61,725 is no whole number of steps above 12,345.
    const std::int64_t lowers[] = {0, 2345, 0, 2000, 3000};
    for (std::size_t i = 0; i < 5; ++i)
        s.Current[i] = Tagged(Decimal(debts[i]));
    SetSaimuAutoRange(*state, options);
    EXPECT_EQ(num(s.Tani), Decimal(5000));
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(num(s.Lower[i]), Decimal(lowers[i])) << i;
        EXPECT_EQ(num(s.Upper[i]), Decimal(5 * debts[i])) << i;
    }
}

TEST_F(AutoLimitsTest, CompletedAmountsStaffCountsAndCostRatios) {
    KojidakaSimSetData& k = state->KojidakaSimSet;
    k.Gyosyu = {GyosyuCodeFromIndex(4), 0, 0, 0, 0};
    // Slot 1 has the trade code 0. The leftover 77s show that an unused slot is reset and does not
    // keep old amounts.
    k.Current[1] = k.Lower[1] = k.Upper[1] = k.Tani[1] = Tagged(Decimal(77));
    work->KojidakaAmount[4] = Tagged(10000.4);
    // The fraction of 10,000.4 is dropped first. The limits then lie 3,000 to either side, which
    // is ten steps of 300.
    SetKojidakaAutoRange(*state, *work, options);
    EXPECT_EQ(num(k.Current[0]), Decimal(10000));
    EXPECT_EQ(num(k.Tani[0]), Decimal(300));
    EXPECT_EQ(num(k.Lower[0]), Decimal(7000));
    EXPECT_EQ(num(k.Upper[0]), Decimal(13000));
    for (const Tagged* t : {&k.Current[1], &k.Lower[1], &k.Upper[1], &k.Tani[1]})
        EXPECT_EQ(num(*t), Decimal());

    // The upper limit adds a fifth of the staff without its fraction: 12 gives 2.4 and so 14, 4
    // gives 0.8 and so stays 4, 25 gives 30. The lower limit is the present count.
    for (auto [count, upper] : {std::pair{12, 14}, std::pair{4, 4}, std::pair{0, 0}, std::pair{25, 30}}) {
        work->SyokuinCount[0] = count;
        SetSyokuinAutoRange(*state, *work);
        EXPECT_EQ(state->SyokuinSimSet.Lower, count);
        EXPECT_EQ(state->SyokuinSimSet.Upper, upper);
    }

    work->WorkSummary[siKojidaka] = Decimal(580000);
    work->WorkSummary[siZairyoGaichu] = Decimal(400000);
    work->WorkSummary[siKeihiRomu] = Decimal(120000);
    work->WorkSummary[siHankanhi] = Decimal(48000);
    SetKojidakaCostRatio(k, *work);
    // The first three ratios are shares of the 580,000 rounded to one decimal, for example 400,000
    // / 580,000 = 69.0. The last takes what is left to 100. It is written as the same float
    // subtraction because the arrays are compared exactly, and a literal 2.0f could differ in the
    // last bits.
    EXPECT_EQ(k.Ratio, (std::array<float, 4>{69.0f, 20.7f, 8.3f, 100.0f - 69.0f - 20.7f - 8.3f}));
    k.RatioMode = 1;
    SetKojidakaCostRatio(k, *work);
    EXPECT_EQ(k.Ratio, (std::array<float, 4>{100, 0, 0, 0}));
    k.RatioMode = 0;
    work->WorkSummary[siKojidaka] = Decimal();
    SetKojidakaCostRatio(k, *work);
    EXPECT_EQ(k.Ratio, (std::array<float, 4>{100, 0, 0, 0})); // no sales: the earlier ratios stay
}

TEST_F(AutoLimitsTest, EmployeeCountCasesListTheSmallestChangeFirstAmongEqualScores) {
    test::Company co;
    test::MakeMidSizeCompany(co);
    Scores scores;
    SyokuinSimSetData& s = state->SyokuinSimSet;
    s.Lower = 15;
    s.Count = 21; // 15 .. 35 around the current 25
    CalcSyokuinSimCases(*state, co.context(), scores);
    const std::vector<SyokuinSimCaseData>& cases = state->SyokuinSimCases;
    // Must stop the test on failure, since front() and back() below need a list that is not empty.
    ASSERT_EQ(cases.size(), 21u);
    // Without at least one pair of equal scores the rule about the smaller change would never be
    // tested, so the test demands that one occurs.
    bool tie = false;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(cases[i].Rank, static_cast<std::int16_t>(i + 1));
        EXPECT_EQ(cases[i].Delta, cases[i].Staff - 25);
        if (i + 1 < cases.size()) {
            EXPECT_GE(cases[i].Score, cases[i + 1].Score);
            if (cases[i].Score == cases[i + 1].Score) {
                tie = true;
                EXPECT_LE(std::abs(cases[i].Delta), std::abs(cases[i + 1].Delta));
            }
        }
    }
    EXPECT_TRUE(tie);
    EXPECT_GT(cases.front().Score, cases.back().Score);
}

TEST(SimulationBasesTest, CurrentValuesAreTruncatedAndTheLimitsFollowThem) {
    auto work = std::make_unique<WorkingData>();
    auto state = std::make_unique<SimulationState>();
    work->WorkSummary[siGenkinYokin] = *Decimal::parse(u"1234.9");
    // A negative amount tells truncation from rounding down: -55.5 has to become -55, not -56.
    work->WorkSummary[siTegataWaribiki] = *Decimal::parse(u"-55.5");
    SetTaisyakuSimBase(state->TaisyakuSimSet, *work);
    for (const auto* row :
         {&state->TaisyakuSimSet.Current, &state->TaisyakuSimSet.Lower, &state->TaisyakuSimSet.Upper}) {
        EXPECT_EQ(num((*row)[0]), Decimal(1234));
        EXPECT_EQ(num((*row)[20]), Decimal(-55));
    }

    // Debt row 4 is the other fixed liabilities, not the total of the fixed liabilities.
    work->WorkSummary[siKoteiFusai] = Decimal(90000);
    work->WorkSummary[siSonotaKoteiFusai] = Decimal(4000);
    work->WorkSummary[siTankiKariire] = Decimal(30000);
    SetSaimuSimBase(state->SaimuSimSet, *work);
    EXPECT_EQ(num(state->SaimuSimSet.Current[4]), Decimal(4000));
    EXPECT_EQ(num(state->SaimuSimSet.Upper[0]), Decimal(30000));

    // The depreciation base sets only the whole amounts of the cost items.
    work->WorkSummary[siSyokyakuJisshi] = Decimal(700);
    // A marker value: the base must leave the shares alone, since SetSyokyakuAutoRange is what
    // fills them from the totals.
    state->SyokyakuSimSet.Current[0] = Tagged(Decimal(5));
    SetSyokyakuSimBase(state->SyokyakuSimSet, *work);
    EXPECT_EQ(num(state->SyokyakuSimSet.ItemTotal[4]), Decimal(700));
    EXPECT_EQ(num(state->SyokyakuSimSet.Current[0]), Decimal(5));
}

} // namespace
