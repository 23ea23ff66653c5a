/*
 * Checks the simulation that moves balance sheet rows between limits and keeps the combinations
 * its rule allows. Each test starts from limits equal to the current amounts, widens a few rows,
 * then runs the start check and the walk on the shared state. Variant 0 keeps combinations that
 * leave the sheet balanced, while variant 1 moves discounted notes against cash and notes held.
 * The results are read either as maps of changed rows or by keeping a case on a second model and
 * scoring it again.
 */
#include "simulation/financial/balance_sheet/balance_sheet.h"

#include "simulation/engine/simulation_log.h"
#include "simulation/financial/family_fixture.h"

#include <gtest/gtest.h>

#include <map>

namespace nv {
namespace {

using test::FamilyRun;

class TaisyakuTest : public ::testing::Test, public FamilyRun {
protected:
    void SetUp() override { setBase(); }
    // With both limits at the current amount a row has a single value and takes no part in the
    // walk. It has to be called again after a test changes the working figures, and between cases,
    // where it also removes the ranges of the case before.
    void setBase() {
        TaisyakuSimSetData& set = state->TaisyakuSimSet;
        for (std::size_t i = 0; i < TaisyakuItems; ++i) {
            set.Current[i] = Tagged(model->work.WorkSummary[TaisyakuRowItems[i]].truncated());
            set.Lower[i] = set.Current[i];
            set.Upper[i] = set.Current[i];
        }
    }
    void range(std::size_t row, std::int64_t lower, std::int64_t upper) {
        state->TaisyakuSimSet.Lower[row] = Tagged(Decimal(lower));
        state->TaisyakuSimSet.Upper[row] = Tagged(Decimal(upper));
    }
    // Runs one variant, normally after the start check has supplied the combination count. The
    // result is returned unchecked, so a test can expect a run without cases.
    RunVerdict run(int variant, bool automatic = false) {
        RunSettings settings;
        settings.variant = variant;
        settings.automaticMode = automatic;
        if (automatic) {
            // The automatic drivers set the limits themselves and make no start checks.
            state->SimComboCount = 1;
        } else {
            const StartResult start = StartTaisyakuSimulation(state->TaisyakuSimSet, variant);
            EXPECT_TRUE(start.ok) << start.message.toStdString();
            state->SimComboCount = static_cast<std::int32_t>(start.comboCount);
        }
        return RunTaisyakuSimulation(*model, *state, settings);
    }
    // The kept cases as {row: change} of the rows that change, in rank order.
    std::vector<std::map<std::size_t, std::int64_t>> kept() const {
        // Leaving out the rows that don't change makes an empty map stand for the unchanged data.
        std::vector<std::map<std::size_t, std::int64_t>> out;
        for (std::int32_t c = 0; c < state->TaisyakuSimSet.Count; ++c) {
            std::map<std::size_t, std::int64_t> m;
            const auto d = TaisyakuDeltas(state->TaisyakuSimCases[static_cast<std::size_t>(c)]);
            for (std::size_t i = 0; i < TaisyakuItems; ++i)
                if (!d[i].isZero())
                    m[i] = d[i].toInt64();
            out.push_back(m);
        }
        return out;
    }
};

// From 300 discounted, going down to 200 takes 100 from cash and gives 100 back to the notes,
// which leaves cash at exactly 0 and is kept. Going down to 100 or 0 would need 200 or 300 from a
// cash balance of 100, so those values drop out.
TEST_F(TaisyakuTest, BillDiscountingMovesNotesIntoCashWhileCashStaysPositive) {
    auto& w = model->work.WorkSummary;
    w[siTegataWaribiki] = Decimal(300);
    w[siGenkinYokin] = Decimal(100);
    w[siUketoriTegata] = Decimal(200);
    setBase();
    range(20, 0, 300);
    state->TaisyakuSimSet.Tani = Tagged(Decimal(100));
    // Automatic mode is needed here: the normal start check would refuse a lower limit 300 below
    // the current amount when there is only 100 in cash. It also explains why no message is
    // expected.
    ASSERT_EQ(run(1, true), RunVerdict::Shown);
    auto cases = kept();
    // Cases arrive in rank order, which depends on their scores. Sorting makes the comparison
    // depend only on which cases were kept.
    std::sort(cases.begin(), cases.end());
    using M = std::map<std::size_t, std::int64_t>;
    EXPECT_EQ(cases, (std::vector<M>{M{}, M{{0, -100}, {1, 100}, {20, -100}}}));
    EXPECT_EQ(messages.count(), 0u);
}

// Each limit is tested at the last accepted value and one beyond it. Raising the discounted amount
// from 300 to 500 uses all 200 of the notes, and 501 needs 201. Lowering it to 200 uses all 100 of
// the cash, and 199 needs 101.
TEST_F(TaisyakuTest, BillDiscountingStartChecksAcceptEqualAmounts) {
    struct Case {
        std::int64_t lower, upper;
        const char* message;
    };
    // Current discounted 300, cash 100, notes 200.
    const Case cases[] = {
        {300, 500, ""},
        {300, 501, "受取手形割引高の手形割引高の現在値と上限の差が、受取手形の現在値を上回っています。"},
        {200, 300, ""},
        {199, 300, "受取手形割引高の手形割引高の現在値と下限の差が、現金預金の現在値を上回っています。"},
    };
    auto& w = model->work.WorkSummary;
    w[siTegataWaribiki] = Decimal(300);
    w[siGenkinYokin] = Decimal(100);
    w[siUketoriTegata] = Decimal(200);
    for (const Case& k : cases) {
        setBase();
        state->TaisyakuSimSet.Tani = Tagged(Decimal(1));
        range(20, k.lower, k.upper);
        const StartResult r = StartTaisyakuSimulation(state->TaisyakuSimSet, 1);
        EXPECT_EQ(r.message, QString::fromUtf8(k.message));
    }
    // Clears the limits left on row 20, so that the reversed range of row 3 is the only reason for
    // the refusal.
    setBase();
    state->TaisyakuSimSet.Tani = Tagged(Decimal(100));
    range(3, 1000, 900);
    EXPECT_EQ(StartTaisyakuSimulation(state->TaisyakuSimSet, 0).message,
              QStringLiteral("未成工事支出金の下限が上限を上回っています。"));
}

// Only changes that cancel out across the sheet may stay. Cash and short-term loans with three
// values each give nine combinations, and just the three in which both move by the same amount are
// kept.
TEST_F(TaisyakuTest, TheBalanceRuleKeepsTheCombinationsThatLeaveTheSheetBalanced) {
    using M = std::map<std::size_t, std::int64_t>;
    struct Case {
        std::vector<std::size_t> rows;
        std::vector<M> expected;
    };
    const Case cases[] = {
        // One asset row alone: only the unchanged data.
        {{3}, {M{}}},
        // Row 20 belongs to neither side: every value.
        {{20}, {M{}, M{{20, -100}}, M{{20, 100}}}},
        // Cash with short-term loans: both move by the same amount.
        {{0, 9}, {M{}, M{{0, -100}, {9, -100}}, M{{0, 100}, {9, 100}}}},
        // Cash with receivables: cash rises by what receivables fall.
        {{0, 2}, {M{}, M{{0, -100}, {2, 100}}, M{{0, 100}, {2, -100}}}},
    };
    for (const Case& k : cases) {
        setBase();
        state->TaisyakuSimSet.Tani = Tagged(Decimal(100));
        for (std::size_t row : k.rows) {
            // One step either side of the current amount, so each listed row takes three values.
            const std::int64_t current = RecordAmount(state->TaisyakuSimSet.Current[row]).toInt64();
            range(row, current - 100, current + 100);
        }
        ASSERT_EQ(run(0), RunVerdict::Shown);
        auto cases_ = kept();
        std::sort(cases_.begin(), cases_.end());
        auto expected = k.expected;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(cases_, expected) << k.rows.front();
    }
}

// Widens six rows by up to two steps each way, which gives enough kept cases to compare ranking,
// ties and booked figures.
TEST_F(TaisyakuTest, KeptCasesScoreAsTheirDataStayBalancedAndTiesGoByTheSmallestChange) {
    state->TaisyakuSimSet.Tani = Tagged(Decimal(10000));
    for (std::size_t row : {0u, 2u, 5u, 9u, 12u, 19u}) {
        const std::int64_t current = RecordAmount(state->TaisyakuSimSet.Current[row]).toInt64();
        // Stops the lower limit at 0, so a row with less than 20,000 does not get a negative
        // amount.
        range(row, std::max<std::int64_t>(0, current - 20000), current + 20000);
    }
    const WorkingData before = model->work;
    ASSERT_EQ(run(0), RunVerdict::Shown);
    EXPECT_EQ(model->work.WorkSummary, before.WorkSummary);
    const TaisyakuSimSetData& set = state->TaisyakuSimSet;
    // Guards against a test that passes on an almost empty list, where neither the order nor the
    // sampled cases would mean much.
    ASSERT_GT(set.Count, 100);
    FamilyRun keptRun;
    for (std::int32_t c = 0; c < set.Count; ++c) {
        const TaisyakuSimCaseData& k = state->TaisyakuSimCases[static_cast<std::size_t>(c)];
        if (c > 0) {
            const TaisyakuSimCaseData& p = state->TaisyakuSimCases[static_cast<std::size_t>(c - 1)];
            ASSERT_GE(p.Score, k.Score);
            if (p.Score == k.Score) {
                // Equal scores are ordered by the sum of the absolute changes, so the case that
                // alters the sheet least comes first.
                ASSERT_LE(AbsoluteChangeSum(p.Delta, 0, 20), AbsoluteChangeSum(k.Delta, 0, 20));
            }
        }
        // The order is checked for every pair, but only every seventh case is kept and scored
        // again.
        if (c % 7 != 0)
            continue;
        // Puts the unchanged data back before each case, since KeepTaisyakuCase has altered the
        // figures of the previous round.
        keptRun.model->work = model->work;
        keptRun.model->ZeigakuSheet = model->ZeigakuSheet;
        keptRun.state->TaisyakuSimSet = set;
        KeepTaisyakuCase(*keptRun.model, *keptRun.state, k, QStringLiteral("t"));
        const auto& w = keptRun.model->work.WorkSummary;
        const auto& s = model->work.WorkSummary;
        EXPECT_EQ(test::ScoreOf(*keptRun.model), k.Score) << c;
        EXPECT_EQ(test::Imbalance(keptRun.model->work), test::Imbalance(model->work)) << c;
        // A change in row 19 is carried to both of these figures in full, while the profit of the
        // period stays as it was.
        const Decimal d19 = RecordAmount(k.Delta[19]);
        EXPECT_EQ(w[siJikiKurikoshi] - s[siJikiKurikoshi], d19);
        EXPECT_EQ(w[siZenkiKurikoshi] - s[siZenkiKurikoshi], d19);
        EXPECT_EQ(w[siTokiJunRieki], s[siTokiJunRieki]);
        // Of the rows widened here, only 9 and 12 belong to the liabilities, so their total moves
        // by exactly those two changes.
        EXPECT_EQ(w[siFusaiGokei] - s[siFusaiGokei], RecordAmount(k.Delta[9]) + RecordAmount(k.Delta[12]));
    }
}

// Row 20 doesn't affect the balance, so all 3,000 values from 0 to 2,999 could be kept and the cap
// of 2,000 is what stops the walk. The user is first told of the stop, then asked about the 2,000
// of 3,000 cases.
TEST_F(TaisyakuTest, TheTwoThousandthCaseEndsTheWalk) {
    state->TaisyakuSimSet.Tani = Tagged(Decimal(1));
    range(20, 0, 2999);
    ASSERT_EQ(run(0), RunVerdict::Shown);
    EXPECT_EQ(state->TaisyakuSimSet.Count, 2000);
    ASSERT_EQ(messages.count(), 2u);
    EXPECT_EQ(messages.requests()[0].text, QStringLiteral("件数が2000件になったので処理は中断されました。"));
    EXPECT_TRUE(
        messages.requests()[1].text.startsWith(QStringLiteral("シミュレーション件数は2000/3000件です")));
}

// Every value lies 100 or 200 above the current amount and no other row can move to offset it. The
// run reports that nothing fits, sets SimCancel and asks no further question.
TEST_F(TaisyakuTest, NoBalancedCombinationGivesNoResult) {
    state->TaisyakuSimSet.Tani = Tagged(Decimal(100));
    range(3, 30100, 30200); // works in progress only above the current amount
    EXPECT_EQ(run(0), RunVerdict::NoCase);
    EXPECT_TRUE(state->SimCancel);
    ASSERT_EQ(messages.count(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral("ｼﾐｭﾚｰｼｮﾝできる組み合わせがありません。"));
}

// The changes balance: cash +2,000 and receivables -1,000 on one side, loans +2,000 and -1,000 on
// the other. Rows without a change are set to an explicit 0, and the text passed with the case is
// part of the compared entry.
TEST(TaisyakuLogTest, TheEntryMatchesTheReferenceBytes) {
    TaisyakuSimSetData set;
    for (std::size_t i = 0; i < TaisyakuItems; ++i)
        set.Current[i] = Tagged(Decimal(1000 * static_cast<std::int64_t>(i)));
    set.Tani = Tagged(Decimal(1000));
    TaisyakuSimCaseData c;
    for (std::size_t i = 0; i < TaisyakuItems; ++i)
        c.Delta[i] = Tagged(Decimal(0));
    c.Delta[0] = Tagged(Decimal(2000));
    c.Delta[9] = Tagged(Decimal(2000));
    c.Delta[2] = Tagged(Decimal(-1000));
    c.Delta[12] = Tagged(Decimal(-1000));
    EXPECT_EQ(BuildLogEntry(SimLogTitle(SimKinds::Taisyaku),
                            TaisyakuLogLines(set, c, QStringLiteral("借入金の返済"))),
              test::ReferenceLog("taisyaku.txt"));
}

} // namespace
} // namespace nv
