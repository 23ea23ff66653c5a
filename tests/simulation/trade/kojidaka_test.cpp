// The completed-amount simulation: the step grid of the limits, the start checks, the walk and its
// cap, the per-trade ranks and the final order, and applying a case.

#include "simulation/engine/auto_limits.h"
#include "simulation/trade/kojidaka/kojidaka_settings.h"
#include "simulation/trade/kojidaka/kojidaka_simulation.h"
#include "simulation/trade/trade_common.h"
#include "trade_fixture.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

namespace nv {
namespace {

using test::CodeDenki;
using test::CodeDoboku;
using test::CodeTobi;

// An amount that holds no value reads as -999, so a field left unset fails a comparison with the
// expected 0 instead of passing as zero.
Decimal amount(const Tagged& t) {
    return t.toDecimal().value_or(Decimal(-999));
}

// Compares scores, ranks and every amount of two cases. The amounts go through amount(), so two
// unset entries count as equal, while an unset entry against a stored 0 does not.
bool SameCase(const KojidakaSimCaseData& a, const KojidakaSimCaseData& b) {
    const auto same = [](const auto& x, const auto& y) {
        for (std::size_t i = 0; i < x.size(); ++i)
            if (!(amount(x[i]) == amount(y[i])))
                return false;
        return true;
    };
    return a.P == b.P && a.GyosyuRank == b.GyosyuRank && same(a.Delta, b.Delta) &&
           same(a.CostDelta, b.CostDelta) && amount(a.TotalDelta) == amount(b.TotalDelta) &&
           amount(a.ProfitDelta) == amount(b.ProfitDelta) && amount(a.TaxDelta) == amount(b.TaxDelta);
}

// One row of the snapping table: the limit as typed and the grid value that must be stored for it.
struct SnapCase {
    std::int64_t typed;
    std::int64_t stored;
};

// The grid is anchored at the current amount, not at 0: 100,000 - 29 x 3,000 = 13,000 and 100,000
// - 30 x 3,000 = 10,000 are neighbouring points. The distance from the current amount is rounded
// to whole steps, with an exact half rounded down: 12,345 is 29.2 steps away and gives 29, 11,500
// is 29.5 and still gives 29, 11,000 is 29.7 and gives 30. Above the current amount the same rule
// holds, so 101,500 falls back to 100,000 and 101,501 goes up to 103,000.
TEST(KojidakaLimitTest, TypedLimitsSnapOntoTheStepGridThroughTheCurrentAmount) {
    // Current 100,000, step 3,000: 12,345 is 655 from the grid point toward the current amount,
    // 11,500 exactly half a step (toward the current amount), 11,000 more than half.
    for (const SnapCase c :
         {SnapCase{12345, 13000}, SnapCase{11500, 13000}, SnapCase{11000, 10000}, SnapCase{100000, 100000},
          SnapCase{101499, 100000}, SnapCase{101500, 100000}, SnapCase{101501, 103000}}) {
        KojidakaSimSetData set;
        set.GyosyuCount = 1;
        set.Gyosyu[0] = CodeDoboku;
        set.Current[0] = Tagged(Decimal(100000));
        // The step has to be set before the limit: a step edit puts both limits back to the
        // current amount, and the limit edit needs the step to know the grid.
        EditKojidakaStep(set, 0, Decimal(3000));
        // The flag picks the side: false edits the lower limit, true the upper one.
        EditKojidakaLimit(set, 0, false, Decimal(c.typed));
        EXPECT_EQ(amount(set.Lower[0]), Decimal(c.stored)) << c.typed;
    }
}

TEST(KojidakaLimitTest, AStepEditResetsTheLimitsAndSteppingStaysWithinZeroAndTheLimit) {
    KojidakaSimSetData set;
    set.Current[0] = Tagged(Decimal(5000));
    set.Lower[0] = Tagged(Decimal(1000));
    set.Upper[0] = Tagged(Decimal(9000));
    EditKojidakaStep(set, 0, Decimal(2000));
    EXPECT_EQ(amount(set.Lower[0]), Decimal(5000));
    EXPECT_EQ(amount(set.Upper[0]), Decimal(5000));
    // Two steps of 2,000 lead from 5,000 over 3,000 to 1,000; the third would give -1,000. It is
    // refused rather than cut to 0, because 0 is not a grid point here, and the limit stays at
    // 1,000.
    EXPECT_TRUE(StepKojidakaLimit(set, 0, false, -1));
    EXPECT_TRUE(StepKojidakaLimit(set, 0, false, -1));
    EXPECT_FALSE(StepKojidakaLimit(set, 0, false, -1)); // 1,000 - 2,000 is below 0
    EXPECT_EQ(amount(set.Lower[0]), Decimal(1000));
    // This leaves room for 1,000 below the highest amount that can be entered, less than one step
    // of 2,000, so the step up must be refused.
    set.Upper[0] = Tagged(Decimal(KojidakaEditLimit - 1000));
    EXPECT_FALSE(StepKojidakaLimit(set, 0, true, +1));
    EditKojidakaStep(set, 0, Decimal());
    EXPECT_FALSE(StepKojidakaLimit(set, 0, true, +1)); // no step, no stepping
}

// Steps and limits belong to the trade code, not to the position: とび moves from position 1 to
// position 0 and its values have to move with it.
TEST(KojidakaTradesTest, ATradeChosenAgainKeepsItsStepAndLimitsSnappedOntoItsNewAmount) {
    test::TradeRun run;
    KojidakaSimSetData& set = run.state->KojidakaSimSet;
    const std::int16_t first[] = {CodeDoboku, CodeTobi};
    TakeKojidakaTrades(set, first, run.model->work);
    EXPECT_EQ(amount(set.Current[0]), Decimal(550000));
    EXPECT_EQ(amount(set.Tani[1]), Decimal()); // a new trade starts at step 0
    EditKojidakaStep(set, 1, Decimal(30000));
    EditKojidakaLimit(set, 1, false, Decimal(640000));
    EditKojidakaLimit(set, 1, true, Decimal(760000));

    // The amount of とび changes by 10,000; reordered, とび keeps its step and limits on the new grid.
    run.model->work.KojidakaAmount[4] = Tagged(Decimal(710000));
    const std::int16_t again[] = {CodeTobi, CodeDenki};
    // The old limits 640,000 and 760,000 lie off the grid around 710,000. The lower one is 70,000
    // away, 2.3 steps, and becomes 710,000 - 2 x 30,000 = 650,000; the upper one is 50,000 away,
    // 1.7 steps, and becomes 710,000 + 2 x 30,000 = 770,000.
    TakeKojidakaTrades(set, again, run.model->work);
    EXPECT_EQ(set.GyosyuCount, 2);
    EXPECT_EQ(amount(set.Tani[0]), Decimal(30000));
    EXPECT_EQ(amount(set.Lower[0]), Decimal(650000));
    EXPECT_EQ(amount(set.Upper[0]), Decimal(770000));
    EXPECT_EQ(amount(set.Lower[1]), Decimal(1000));
    EXPECT_EQ(set.Gyosyu[2], 0);

    // Removing a position closes the gap: 電気 moves up from position 1 to 0, and positions without
    // a trade hold code 0.
    RemoveKojidakaPosition(set, 0);
    EXPECT_EQ(set.Gyosyu[0], CodeDenki);
    EXPECT_EQ(set.Gyosyu[4], 0);

    // The reset request works once: honouring it empties the selection, reports true and clears
    // the flag, so the next choice of trades is not wiped again.
    run.state->KojidakaGyosyuReset = true;
    EXPECT_TRUE(HonourKojidakaGyosyuReset(*run.state));
    EXPECT_EQ(set.GyosyuCount, 0);
    EXPECT_FALSE(run.state->KojidakaGyosyuReset);
}

// Both trades have a lower limit of 1,200 above an upper limit of 800, and both values lie on the
// grid of 100 around 1,000, so only their order is wrong. The message must name とび, which stands
// first in Gyosyu although its code is higher than that of 土木.
TEST(KojidakaStartTest, LimitsInTheWrongOrderNameTheFirstTradeInPriorityOrder) {
    KojidakaSimSetData set;
    set.GyosyuCount = 2;
    set.Gyosyu = {CodeTobi, CodeDoboku, 0, 0, 0};
    for (std::size_t t = 0; t < 2; ++t) {
        set.Current[t] = Tagged(Decimal(1000));
        set.Tani[t] = Tagged(Decimal(100));
        set.Lower[t] = Tagged(Decimal(1200));
        set.Upper[t] = Tagged(Decimal(800));
    }
    const KojidakaStart start = StartKojidakaSimulation(set);
    EXPECT_FALSE(start.ok);
    EXPECT_EQ(start.message, QStringLiteral(" とび・土工・コンクリートの下限が上限を上回っています。"));

    // A code that names no trade (a damaged simulation file) never indexes anything.
    set.Gyosyu[0] = 999;
    EXPECT_FALSE(StartKojidakaSimulation(set).ok);
}

// The number of combinations is the product of the values per trade: 土木 has (2,000 - 0) / 100 + 1
// = 21, とび with step 0 has just one, so 21 x 1 = 21.
TEST(KojidakaStartTest, AStepOfZeroRunsTheCurrentAmountAndTheCountIsWhatTheWalkVisits) {
    KojidakaSimSetData set;
    set.GyosyuCount = 2;
    set.Gyosyu = {CodeDoboku, CodeTobi, 0, 0, 0};
    set.Current = {Tagged(Decimal(1000)), Tagged(Decimal(5000)), Tagged(), Tagged(), Tagged()};
    set.Tani = {Tagged(Decimal(100)), Tagged(Decimal()), Tagged(), Tagged(), Tagged()};
    set.Lower = {Tagged(Decimal(0)), Tagged(Decimal(1)), Tagged(), Tagged(), Tagged()};
    set.Upper = {Tagged(Decimal(2000)), Tagged(Decimal(99999)), Tagged(), Tagged(), Tagged()};
    const KojidakaStart start = StartKojidakaSimulation(set);
    ASSERT_TRUE(start.ok) << start.message.toStdString();
    EXPECT_EQ(start.comboCount, 21);
    // The start check writes into the set: the limits 1 and 99,999 of the trade without a step are
    // replaced by its current amount, so the walk sees a range of one value.
    EXPECT_EQ(amount(set.Lower[1]), Decimal(5000));
    EXPECT_EQ(amount(set.Upper[1]), Decimal(5000));
}

// Two trades with 21 values each: 土木 550,000 +- 10 x 5,000, とび 700,000 +- 10 x 5,000.
void SetUpTwoTrades(test::TradeRun& run, std::int64_t step = 5000) {
    KojidakaSimSetData& set = run.state->KojidakaSimSet;
    const std::int16_t codes[] = {CodeDoboku, CodeTobi};
    // The order matters: taking the trades fills the current amounts that the limits below are
    // built from, and each step edit resets the limits of its trade, so the limits come last.
    TakeKojidakaTrades(set, codes, run.model->work);
    SetKojidakaCostRatio(set, run.model->work);
    for (std::size_t t = 0; t < 2; ++t) {
        EditKojidakaStep(set, t, Decimal(step));
        // Ten whole steps on either side are grid points already, so snapping leaves them alone
        // and each trade gets 10 + 1 + 10 = 21 values.
        EditKojidakaLimit(set, t, false, amount(set.Current[t]) - Decimal(10 * step));
        EditKojidakaLimit(set, t, true, amount(set.Current[t]) + Decimal(10 * step));
    }
    const KojidakaStart start = StartKojidakaSimulation(set);
    // A failed ASSERT leaves only this helper, not the calling test; SimComboCount is then not
    // written.
    ASSERT_TRUE(start.ok);
    // The start check gets only the set and returns the count, so the caller has to store it in
    // the state before the run.
    run.state->SimComboCount = static_cast<std::int32_t>(start.comboCount);
}

// The final order: P of the trades in priority order, highest first, then |Delta|, smallest first.
bool InFinalOrder(const KojidakaSimCaseData& a, const KojidakaSimCaseData& b, std::size_t n) {
    // The first trade with a different P decides, so a later trade never outweighs one of higher
    // priority.
    for (std::size_t t = 0; t < n; ++t)
        if (a.P[t] != b.P[t])
            return a.P[t] > b.P[t];
    // Reached only when P is equal for all n trades. Signs are ignored: changes of +5,000 and
    // -5,000 tie and the next trade decides.
    for (std::size_t t = 0; t < n; ++t) {
        const Decimal x = amount(a.Delta[t]).abs();
        const Decimal y = amount(b.Delta[t]).abs();
        if (!(x == y))
            return x < y;
    }
    // Cases equal in every key may stand in either order.
    return true;
}

// Runs the full 21 x 21 grid and checks the result from three sides: the texts shown on the way,
// the sums within each case, and the order and ranks across all cases.
TEST(KojidakaRunTest, TwoTradesOf21ValuesGive441CasesRankedPerTradeAndInTheFinalOrder) {
    test::TradeRun run;
    SetUpTwoTrades(run);
    ASSERT_EQ(run.state->SimComboCount, 441);
    RunSettings settings;
    std::vector<QString> statuses;
    // Collects the status texts in the order they arrive, so the order of the ranking passes can
    // be checked below.
    settings.status = [&](const QString& s) { statuses.push_back(s); };
    EXPECT_EQ(RunKojidakaSimulation(*run.model, *run.state, settings), RunVerdict::Shown);
    const KojidakaSimSetData& set = run.state->KojidakaSimSet;
    ASSERT_EQ(set.Count, 441);
    EXPECT_FALSE(run.state->SimCancel);
    // The question names the cases kept and the combinations.
    ASSERT_FALSE(run.messages.requests().empty());
    EXPECT_EQ(run.messages.requests().back().text,
              QStringLiteral("シミュレーション件数は441/441件です\n表示しますか？"));
    // The ranking passes name the trades in priority order.
    ASSERT_GE(statuses.size(), 3u);
    EXPECT_EQ(statuses[0], QStringLiteral("個別順位判定中  010 土木一式"));
    EXPECT_EQ(statuses[1], QStringLiteral("個別順位判定中  050 とび・土工・コンクリート"));

    const auto& cases = run.state->KojidakaSimCases;
    // A count of 441 alone would not reveal a case listed twice in place of another; 441 distinct
    // pairs of changes do show that each combination appears once.
    std::set<std::tuple<std::int64_t, std::int64_t>> combos;
    for (std::int32_t k = 0; k < set.Count; ++k) {
        const KojidakaSimCaseData& c = cases[static_cast<std::size_t>(k)];
        combos.emplace(amount(c.Delta[0]).toInt64(), amount(c.Delta[1]).toInt64());
        EXPECT_EQ(amount(c.TotalDelta), amount(c.Delta[0]) + amount(c.Delta[1]));
        // The profit change is the change in completed amount less the three cost shares, so the
        // parts of a case must add up exactly, with no rounding remainder.
        EXPECT_EQ(amount(c.ProfitDelta), amount(c.TotalDelta) - amount(c.CostDelta[0]) -
                                             amount(c.CostDelta[1]) - amount(c.CostDelta[2]));
        if (k > 0) {
            EXPECT_TRUE(InFinalOrder(cases[static_cast<std::size_t>(k - 1)], c, 2)) << k;
        }
    }
    EXPECT_EQ(combos.size(), 441u);

    // Dense per-trade ranks: equal P share a rank, and the ranks run 1..(distinct P) without gaps.
    for (std::size_t t = 0; t < 2; ++t) {
        // The first case with a given P fixes the rank expected for that P, and every later case
        // with the same P must carry the same one.
        std::map<std::int16_t, std::int16_t> rankOfP;
        for (std::int32_t k = 0; k < set.Count; ++k) {
            const KojidakaSimCaseData& c = cases[static_cast<std::size_t>(k)];
            const auto [it, added] = rankOfP.emplace(c.P[t], c.GyosyuRank[t]);
            EXPECT_EQ(it->second, c.GyosyuRank[t]);
        }
        // The map is sorted by P ascending, so it is read from the back: the highest P must have
        // rank 1 and each lower one the next number. For example, P values 900, 900 and 880 give
        // ranks 1, 1 and 2, not 1, 1 and 3.
        std::int16_t expected = 0;
        for (auto it = rankOfP.rbegin(); it != rankOfP.rend(); ++it)
            EXPECT_EQ(it->second, ++expected) << "trade " << t << " P " << it->first;
    }
}

// The same input runs once on one thread and once on four, each in its own state because the cases
// are stored there. Cases are compared position by position, so even those that tie in the final
// order must come out in the same place.
TEST(KojidakaRunTest, SeveralCoresGiveTheSameCasesInTheSameOrder) {
    test::TradeRun one;
    test::TradeRun many;
    SetUpTwoTrades(one, 2000);
    SetUpTwoTrades(many, 2000);
    RunSettings settings;
    settings.automaticMode = true;
    settings.threads = 1;
    ASSERT_EQ(RunKojidakaSimulation(*one.model, *one.state, settings), RunVerdict::Shown);
    settings.threads = 4;
    ASSERT_EQ(RunKojidakaSimulation(*many.model, *many.state, settings), RunVerdict::Shown);
    // The counts must agree first, since the loop below indexes both lists with the count of one.
    ASSERT_EQ(one.state->KojidakaSimSet.Count, many.state->KojidakaSimSet.Count);
    for (std::int32_t k = 0; k < one.state->KojidakaSimSet.Count; ++k)
        EXPECT_TRUE(SameCase(one.state->KojidakaSimCases[static_cast<std::size_t>(k)],
                             many.state->KojidakaSimCases[static_cast<std::size_t>(k)]))
            << k;
}

// With a single trade the result can be counted by hand: the limits 50,000 to 550,000 in steps of
// 100,000 give six values, and one of them is dropped.
TEST(KojidakaRunTest, CostItemsThatWouldTurnNegativeDropTheirCombinations) {
    test::TradeRun run;
    KojidakaSimSetData& set = run.state->KojidakaSimSet;
    const std::int16_t codes[] = {CodeDoboku};
    TakeKojidakaTrades(set, codes, run.model->work);
    set.RatioMode = 1; // the whole change goes to item 41, 400,000
    // The mode has to be chosen before this call, which works out the cost shares for the set.
    SetKojidakaCostRatio(set, run.model->work);
    EditKojidakaStep(set, 0, Decimal(100000));
    EditKojidakaLimit(set, 0, false, Decimal(0));
    EditKojidakaLimit(set, 0, true, Decimal(550000));
    ASSERT_TRUE(StartKojidakaSimulation(set).ok);
    RunSettings settings;
    settings.automaticMode = true;
    ASSERT_EQ(RunKojidakaSimulation(*run.model, *run.state, settings), RunVerdict::Shown);
    // The lower limit 0 snaps to 50,000 (half a step from the grid point, toward the current
    // amount): changes -500,000 to 0, of which -500,000 would leave item 41 below 0.
    EXPECT_EQ(amount(set.Lower[0]), Decimal(50000));
    // Changes of -400,000, -300,000, -200,000, -100,000 and 0 remain. The first leaves item 41 at
    // exactly 0, which is still allowed; only a negative item drops its combination.
    EXPECT_EQ(set.Count, 5);
    for (std::int32_t k = 0; k < set.Count; ++k) {
        const KojidakaSimCaseData& c = run.state->KojidakaSimCases[static_cast<std::size_t>(k)];
        EXPECT_GE(amount(c.Delta[0]), Decimal(-400000));
        // All of the change is subcontracting: no profit and no tax change.
        EXPECT_EQ(amount(c.ProfitDelta), Decimal());
        EXPECT_EQ(amount(c.TaxDelta), Decimal());
    }
}

// The limits 0 and 100,000 mean changes from -550,000 to -450,000, and even the smallest takes
// more than the 400,000 of item 41, so no combination survives although the start check accepts
// the set.
TEST(KojidakaRunTest, NothingKeptWarnsAndLeavesNoRankOfAnEarlierRun) {
    test::TradeRun run;
    KojidakaSimSetData& set = run.state->KojidakaSimSet;
    const std::int16_t codes[] = {CodeDoboku};
    TakeKojidakaTrades(set, codes, run.model->work);
    set.RatioMode = 1;
    SetKojidakaCostRatio(set, run.model->work);
    EditKojidakaStep(set, 0, Decimal(1000));
    EditKojidakaLimit(set, 0, false, Decimal(0));
    EditKojidakaLimit(set, 0, true, Decimal(100000)); // every value leaves item 41 below 0
    ASSERT_TRUE(StartKojidakaSimulation(set).ok);
    // A rank left from an earlier run; it would point into an empty list if the run did not clear
    // it.
    set.CurRank = 7;
    run.state->SimCancel = false;
    EXPECT_EQ(RunKojidakaSimulation(*run.model, *run.state, RunSettings{}), RunVerdict::NoCase);
    EXPECT_EQ(set.Count, 0);
    EXPECT_EQ(set.CurRank, 0);
    EXPECT_FALSE(run.state->SimCancel); // the caller goes on to an empty result
    // Exactly one message: the warning takes the place of the question whether to show the cases.
    ASSERT_EQ(run.messages.requests().size(), 1u);
    EXPECT_EQ(run.messages.requests()[0].text,
              QStringLiteral("シミュレーションできる組み合わせが存在しません。"));
}

// 土木 and とび have 51 values each, 2,601 pairs, and the range of 電気 multiplies that past the cap of
// 10,000.
TEST(KojidakaRunTest, TheCapStopsTheWalkAt10000CasesWithItsWarningAndCancelAtTheQuestionDeclines) {
    test::TradeRun run;
    KojidakaSimSetData& set = run.state->KojidakaSimSet;
    const std::int16_t codes[] = {CodeDoboku, CodeTobi, CodeDenki};
    TakeKojidakaTrades(set, codes, run.model->work);
    SetKojidakaCostRatio(set, run.model->work);
    for (std::size_t t = 0; t < 3; ++t) {
        EditKojidakaStep(set, t, Decimal(100));
        EditKojidakaLimit(set, t, false, amount(set.Current[t]) - Decimal(2500));
        EditKojidakaLimit(set, t, true, amount(set.Current[t]) + Decimal(2500));
    }
    ASSERT_TRUE(StartKojidakaSimulation(set).ok);
    // Cancel answers the question that follows the cap warning. The warning does not end the run:
    // the 10,000 cases kept so far are still ranked as a result to offer, and only the answer
    // makes the verdict Declined.
    run.messages.setDefaultAnswer(Answer::Cancel);
    EXPECT_EQ(RunKojidakaSimulation(*run.model, *run.state, RunSettings{}), RunVerdict::Declined);
    EXPECT_EQ(set.Count, 10000);
    // Declining sets SimCancel, unlike a run that keeps no case, which leaves it false.
    EXPECT_TRUE(run.state->SimCancel);
    ASSERT_EQ(run.messages.requests().size(), 2u);
    EXPECT_EQ(run.messages.requests()[0].text,
              QStringLiteral("件数が10000件になったので処理は中断されました。"));
}

// Applies listed cases to the working data and scores them anew, so the P computed during the walk
// is checked against the P of data that really carries the change.
TEST(KojidakaApplyTest, ApplyingACaseKeepsTheBalanceAndGivesTheListedP) {
    test::TradeRun run;
    SetUpTwoTrades(run, 30000); // changes up to 300,000 per trade: profits and taxes move a lot
    RunSettings settings;
    settings.automaticMode = true;
    ASSERT_EQ(RunKojidakaSimulation(*run.model, *run.state, settings), RunVerdict::Shown);
    const KojidakaSimSetData& set = run.state->KojidakaSimSet;
    // Taken before any case is applied: the balance must stay as it was, whether or not it was 0.
    const Decimal imbalance = test::Imbalance(run.model->work);
    // The first case, one a third of the way down and the last one cover both ends of the final
    // order.
    for (const std::int32_t k : {0, set.Count / 3, set.Count - 1}) {
        // Each case gets a fresh copy, because the changes of one case would otherwise add to
        // those of the one before.
        auto model = test::CopyModel(*run.model);
        const KojidakaSimCaseData& c = run.state->KojidakaSimCases[static_cast<std::size_t>(k)];
        ApplyKojidakaCase(*model, set, c);
        EXPECT_EQ(test::Imbalance(model->work), imbalance) << k;
        // Cash and unpaid corporation tax take up the changes in profit and tax, and neither may
        // be pushed below 0.
        EXPECT_GE(model->work.WorkSummary[siGenkinYokin], Decimal());
        EXPECT_GE(model->work.WorkSummary[siMibaraiHojinZei], Decimal());
        EXPECT_EQ(amount(model->work.KojidakaAmount[0]), Decimal(550000) + amount(c.Delta[0]));
        EXPECT_EQ(amount(model->work.KojidakaAmount[SlotTotal]), Decimal(1000000) + amount(c.TotalDelta));
        // The applied data scores as the case was listed.
        const int tradeSlots[] = {0, 4};
        // Slots 0 and 4 are where KojidakaAmount holds 土木 and とび, in the same order as the P
        // values of the case.
        const std::vector<std::int16_t> p = CurrentTradeP(*model, tradeSlots);
        EXPECT_EQ(p[0], c.P[0]) << k;
        EXPECT_EQ(p[1], c.P[1]) << k;
    }
}

TEST(KojidakaApplyTest, TheResultListMarksUnchangedTotalsAndFindsTheCurrentRank) {
    test::TradeRun run;
    SetUpTwoTrades(run);
    RunSettings settings;
    settings.automaticMode = true;
    ASSERT_EQ(RunKojidakaSimulation(*run.model, *run.state, settings), RunVerdict::Shown);
    // With false the list holds all cases, yet the marked ones are still counted and the page tops
    // still set; with true, as further down, only the marked ones are returned.
    const std::vector<std::int32_t> all = FillKojidakaList(*run.state, false, 5);
    const KojidakaSimSetData& set = run.state->KojidakaSimSet;
    EXPECT_EQ(all.size(), 441u);
    // Each of the 21 changes of 土木, from -50,000 to +50,000, has exactly one opposite change of とび
    // that brings the total back to 0.
    EXPECT_EQ(set.FilterCount, 21); // one trade up by what the other goes down
    ASSERT_GT(set.CurRank, 0);
    // CurRank counts from 1, with 0 for none, so the index is one less.
    const KojidakaSimCaseData& current =
        run.state->KojidakaSimCases[static_cast<std::size_t>(set.CurRank - 1)];
    EXPECT_EQ(amount(current.Delta[0]), Decimal());
    EXPECT_EQ(amount(current.Delta[1]), Decimal());
    // Pages of five marked cases: 0 and the ranks of the 1st, 6th, 11th, 16th and 21st.
    EXPECT_EQ(set.PageTop.size(), 6u);
    EXPECT_EQ(set.PageTop[0], 0);
    const std::vector<std::int32_t> marked = FillKojidakaList(*run.state, true, 5);
    ASSERT_EQ(marked.size(), 21u);
    // The page tops are ranks counting from 1, the returned entries are indexes counting from 0:
    // the second page starts at the sixth marked case, marked[5], whose rank is one higher.
    EXPECT_EQ(set.PageTop[2], marked[5] + 1);
    for (const std::int32_t k : marked)
        EXPECT_TRUE(KojidakaCaseMarked(run.state->KojidakaSimCases[static_cast<std::size_t>(k)]));
}

TEST(KojidakaApplyTest, KeepingACaseLogsOneLinePerTradeAndCarriesTheTaxIntoTheIncomeTable) {
    test::TradeRun run;
    // The log is removed first, so the lines counted at the end come from this case alone.
    test::RemoveMainLog();
    SetUpTwoTrades(run);
    RunSettings settings;
    settings.automaticMode = true;
    ASSERT_EQ(RunKojidakaSimulation(*run.model, *run.state, settings), RunVerdict::Shown);
    // A copy, so the expected texts below do not depend on what keeping the case does to the
    // state.
    const KojidakaSimCaseData c = run.state->KojidakaSimCases[0];
    KeepKojidakaCase(*run.model, *run.state, c);
    EXPECT_TRUE(run.state->DataDirty);
    EXPECT_TRUE(run.state->SimHistoryExists);
    const QString log = test::ReadMainLog();
    EXPECT_TRUE(log.contains(QStringLiteral("完成工事高\r\n")));
    EXPECT_TRUE(log.contains(QStringLiteral("財務諸表への影響：現在値の割合\r\n")));
    const QString line = QStringLiteral("業種：土木一式    適用完成工事高：") +
                         FormatLogAmount(Decimal(550000) + amount(c.Delta[0])) +
                         QStringLiteral("    増減額：") + FormatLogAmount(amount(c.Delta[0]));
    EXPECT_TRUE(log.contains(line)) << log.toStdString();
    // One line for each of the two trades; a trade is logged even when its own change is 0.
    EXPECT_EQ(log.count(QStringLiteral("業種：")), 2);
}

} // namespace
} // namespace nv
