/*
 * Checks the search over which fixed assets to sell. The start call turns ticked assets into a
 * candidate list inside the set, and each subset of the candidates is then one case. A case holds
 * the sold flags and six balance movements, with the proceeds shared among cash and loans in a
 * given repayment order. The tests work from single cases with hand-worked figures, through
 * refused starts and very large amounts, to a full run whose cases are each kept on a copy of the
 * model. The last test compares the log text with a stored reference.
 */
#include "simulation/financial/sale_selection/sale_selection.h"

#include "simulation/engine/simulation_log.h"
#include "simulation/financial/asset_sale/asset_sale.h"
#include "simulation/financial/family_fixture.h"

#include <gtest/gtest.h>

#include <map>

namespace nv {
namespace {

using test::FamilyRun;

// The worked example: A (price 3,000, book 1,000) and B (price 1,000, book 2,000), short-term
// loans first, then long-term loans, then cash; balances 2,500 and 10,000.
KoteiSimSetData twoCandidates(std::array<std::int16_t, 3> order) {
    // The start call writes the candidate list into this set, so a returned set is ready for
    // KoteiSelCase or a run. The limit of 100,000 is well above the combined book value of 3,000.
    // EXPECT is used because an ASSERT cannot return from a function that has a result.
    KoteiSimSetData set;
    set.Asset(0, 0) = Tagged(Decimal(3000));
    set.Asset(0, 1) = Tagged(Decimal(1000));
    set.Asset(1, 0) = Tagged(Decimal(1000));
    set.Asset(1, 1) = Tagged(Decimal(2000));
    set.RepayOrder = order;
    EXPECT_TRUE(StartKoteiSelSimulation(set, {true, true}, Decimal(100000)).ok);
    return set;
}

// Unwraps the tagged amounts into plain integers, so that a whole case can be compared at once or
// serve as a map key.
std::array<std::int64_t, 6> deltas(const KoteiSimCaseData& c) {
    std::array<std::int64_t, 6> d{};
    for (std::size_t i = 0; i < 6; ++i)
        d[i] = RecordAmount(c.Delta[i]).toInt64();
    return d;
}

TEST(KoteiSelCaseTest, TheWorkedSubsetsAndTheOrderOfRepayment) {
    struct Case {
        std::array<std::int16_t, 3> order;
        std::array<bool, 10> sold;
        // Fixed plus cash equals gain minus loss plus the two loans. Selling both assets brings
        // 4,000 for a book value of 3,000, a net gain of 1,000; short-term loans take 2,500 and
        // long-term loans the remaining 1,500, so both sides come to -3,000.
        std::array<std::int64_t, 6> delta; // fixed, gain, loss, cash, short, long
    };
    const Case cases[] = {
        {{1, 2, 0}, {true, true}, {-3000, 1000, 0, 0, -2500, -1500}},
        {{1, 2, 0}, {false, true}, {-2000, 0, 1000, 0, -1000, 0}},
        {{1, 2, 0}, {true, false}, {-1000, 2000, 0, 0, -2500, -500}},
        {{1, 2, 0}, {false, false}, {0, 0, 0, 0, 0, 0}},
        // Cash first: no loan is repaid.
        {{0, 1, 2}, {true, true}, {-3000, 1000, 0, 4000, 0, 0}},
        // Long-term loans first.
        {{2, 1, 0}, {true, true}, {-3000, 1000, 0, 0, 0, -4000}},
        // A damaged order without cash: what the loans do not take still goes to cash.
        {{1, 1, 1}, {true, true}, {-3000, 1000, 0, 1500, -2500, 0}},
    };
    const KoteiSelBalances balances{Decimal(9999), Decimal(2500), Decimal(10000)};
    for (const Case& k : cases) {
        const KoteiSimSetData set = twoCandidates(k.order);
        const KoteiSimCaseData c = KoteiSelCase(set, balances, k.sold);
        EXPECT_EQ(deltas(c), k.delta);
        EXPECT_EQ(c.Sold[0], k.sold[0] ? True16 : False16);
        EXPECT_EQ(c.Sold[1], k.sold[1] ? True16 : False16);
        // The book total is positive while the fixed-asset movement is negative: 3,000 against
        // -3,000 when both are sold.
        EXPECT_EQ(RecordAmount(c.BookTotal), Decimal(-k.delta[0]));
    }
}

// Ten candidates give 2^10 = 1,024 subsets, the empty one included, and a single candidate gives
// 2. The same set is started again and again, so each start has to replace the candidates of the
// one before.
TEST(KoteiSelStartTest, CandidatesAndTheirCount) {
    KoteiSimSetData set;
    std::array<bool, 10> all;
    all.fill(true);
    StartResult r = StartKoteiSelSimulation(set, all, Decimal(0));
    EXPECT_TRUE(r.ok); // amounts never entered count as 0
    EXPECT_EQ(r.comboCount, 1024);
    r = StartKoteiSelSimulation(set, {false, false, false, false, false, false, false, true}, Decimal(0));
    EXPECT_EQ(r.comboCount, 2);
    EXPECT_EQ(set.CandidateCount, 1);
    EXPECT_EQ(set.Candidate[0], 7);
    EXPECT_EQ(StartKoteiSelSimulation(set, {}, Decimal(0)).message,
              QStringLiteral("売却する物件を選択してください。"));
    // One above the limit of 500, with only this asset ticked, so its book value alone causes the
    // refusal.
    set.Asset(3, 1) = Tagged(Decimal(501));
    EXPECT_EQ(StartKoteiSelSimulation(set, {false, false, false, true}, Decimal(500)).message,
              QStringLiteral("売却物件の簿価合計額が固定資産の現在値を上回っています。"));
}

TEST(KoteiSelCaseTest, AmountsBeyondTheDecimalRangeGiveAPartialCaseNotACrash) {
    KoteiSimSetData set;
    const Decimal huge = Decimal::fromParts(Decimal::MaxMantissa, 0, false);
    for (std::size_t a = 0; a < 2; ++a) {
        set.Asset(a, 0) = Tagged(huge);
        set.Asset(a, 1) = Tagged(huge);
    }
    EXPECT_EQ(StartKoteiSelSimulation(set, {true, true}, Decimal(100)).message,
              QStringLiteral("売却物件の簿価合計額が固定資産の現在値を上回っています。"));
    // The start refused this set, so the candidates are filled in by hand to reach the case
    // calculation with two amounts whose sum does not fit in a Decimal. Only the sold flags are
    // checked afterwards, not the amounts.
    set.Candidate = {0, 1};
    set.CandidateCount = 2;
    const KoteiSimCaseData c = KoteiSelCase(set, KoteiSelBalances{}, {true, true});
    EXPECT_EQ(c.Sold[0], True16);
    EXPECT_EQ(c.Sold[1], True16);
}

class KoteiSelRunTest : public ::testing::Test, public FamilyRun {
protected:
    void SetUp() override {
        auto& w = model->work.WorkSummary;
        w[siTankiKariire] = Decimal(2500);
        w[siShasaiChokiKariire] = Decimal(10000);
        // This replaces the whole set, so the repayment rows below must be filled after it.
        state->KoteiSimSet = twoCandidates({1, 2, 0});
        // The sale simulation's repayment rows hold other amounts: the selection does not read them.
        for (std::size_t r = 0; r < 18; ++r)
            state->KoteiSimSet.Repay[r] = Tagged(Decimal(77));
    }
};

TEST_F(KoteiSelRunTest, EverySubsetIsACaseScoredAsItsKeptData) {
    const KoteiSelBalances balances = KoteiSelBalancesOf(model->work);
    // A copy taken before the run, to show that searching leaves the work summary as it was.
    const WorkingData before = model->work;
    ASSERT_EQ(RunKoteiSelSimulation(*model, *state, balances, {}), RunVerdict::Shown);
    EXPECT_EQ(model->work.WorkSummary, before.WorkSummary);
    ASSERT_EQ(messages.count(), 1u);
    EXPECT_TRUE(messages.last().text.startsWith(QStringLiteral("シミュレーション件数は4/4件です")));
    const KoteiSimSetData& set = state->KoteiSimSet;
    ASSERT_EQ(set.Count, 4);
    // Counts cases by their movements. Four cases with four different keys mean that no subset is
    // missing or repeated.
    std::map<std::array<std::int64_t, 6>, int> seen;
    FamilyRun kept;
    for (std::int32_t c = 0; c < set.Count; ++c) {
        const KoteiSimCaseData& k = state->KoteiSimCases[static_cast<std::size_t>(c)];
        ++seen[deltas(k)];
        // Keeping a case changes both the model and the asset table, so every round starts again
        // from the unsold model and the full set.
        kept.model = test::CopyModel(*model);
        kept.state->KoteiSimSet = set;
        KeepKoteiSelCase(*kept.model, *kept.state, k);
        EXPECT_EQ(test::ScoreOf(*kept.model), k.Score) << c;
        EXPECT_EQ(test::Imbalance(kept.model->work), test::Imbalance(model->work)) << c;
        // Only the sold assets leave the table; the other candidate keeps its tick and amounts.
        for (std::size_t a = 0; a < 2; ++a) {
            // The flags are indexed by asset row and compared with False16, since they are 16-bit
            // values and not bool.
            const bool sold = k.Sold[a] != False16;
            EXPECT_EQ(kept.state->KoteiSimSet.SellFlag[a], sold ? False16 : True16);
            EXPECT_EQ(KoteiAssetBook(kept.state->KoteiSimSet, a).isZero(), sold);
        }
    }
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen.count({-3000, 1000, 0, 0, -2500, -1500}), 1u);
    EXPECT_EQ(seen.count({0, 0, 0, 0, 0, 0}), 1u);
}

TEST(KoteiSelLogTest, TheEntryMatchesTheReferenceBytes) {
    KoteiSimSetData set;
    set.Asset(1, 0) = Tagged(Decimal(3000));
    set.Asset(1, 1) = Tagged(Decimal(1000));
    set.Asset(4, 0) = Tagged(Decimal(1000));
    set.Asset(4, 1) = Tagged(Decimal(2000));
    set.Asset(6, 0) = Tagged(Decimal(500));
    set.Asset(6, 1) = Tagged(Decimal(500));
    ASSERT_TRUE(
        StartKoteiSelSimulation(set, {false, true, false, false, true, false, true}, Decimal(99999)).ok);
    // Built by hand with only the flags set. Assets 1, 4 and 6 are candidates and asset 4 stays
    // unsold, so the log has to deal with both outcomes. Sold[6] with three candidates shows that
    // the index is the asset row, not the position in the candidate list.
    KoteiSimCaseData c;
    c.Sold[1] = True16;
    c.Sold[6] = True16;
    EXPECT_EQ(BuildLogEntry(SimLogTitle(SimKinds::KoteiSel), KoteiSelLogLines(set, c)),
              test::ReferenceLog("koteisel.txt"));
}

} // namespace
} // namespace nv
