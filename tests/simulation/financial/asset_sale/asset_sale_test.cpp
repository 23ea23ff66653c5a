/*
 * Checks the sale of fixed assets from the ticked assets to the kept result. TakeKoteiAssets
 * validates the ticks and stores the two totals, StartKoteiSimulation checks the loan limits and
 * counts the combinations, RunKoteiSimulation turns them into ranked cases, and KeepKoteiCase
 * books one of them. The run tests follow that order because each step reads what the one before
 * left in the shared state. ApplySaleFigures and the log text are tested alone, on figures built
 * by hand.
 */
#include "simulation/financial/asset_sale/asset_sale.h"

#include "simulation/engine/simulation_log.h"
#include "simulation/financial/family_fixture.h"

#include <gtest/gtest.h>

#include <set>

namespace nv {
namespace {

using test::FamilyRun;

// Fills only column 0 (price) and column 1 (book value) of one asset. Column 2, the gain, stays as
// it was, so the tests here don't rely on it.
void asset(KoteiSimSetData& set, std::size_t a, const Tagged& price, const Tagged& book) {
    set.Asset(a, 0) = price;
    set.Asset(a, 1) = book;
}

TEST(KoteiAssetsTest, LeavingTheAssetPageChecksTheTickedAssets) {
    struct Case {
        // A short initialiser leaves the remaining ticks false, so {false, true} ticks asset B
        // alone.
        std::array<bool, 10> ticked;
        std::int64_t fixedAssets;
        const char* message;
    };
    const Case cases[] = {
        {{}, 100000, "売却する物件を選択してください。"},
        // Asset C has no book value; D neither, but C is named first.
        {{true, false, true, true}, 100000, "物件Ｃに売却予想価格または帳簿価格が入力されていません。"},
        {{false, true}, 100000, "物件Ｂに売却予想価格または帳簿価格を正しく入力してください。"},
        // Book values 4,000 + 2,000 = 6,000: exactly the fixed assets pass, one less does not.
        {{true, false, false, false, true}, 6000, ""},
        {{true, false, false, false, true}, 5999, "売却物件の簿価合計額が固定資産の現在値を上回っています。"},
    };
    for (const Case& k : cases) {
        // A new set for each case keeps the totals and sell flags of an accepted case out of the
        // next one.
        KoteiSimSetData set;
        asset(set, 0, Tagged(Decimal(7000)), Tagged(Decimal(4000)));
        // Asset B holds text instead of a number. That matters only while B is ticked: the cases
        // that tick A and E pass with this entry in place.
        asset(set, 1, Tagged(QStringLiteral("abc")), Tagged(Decimal(100)));
        asset(set, 2, Tagged(Decimal(500)), Tagged());
        asset(set, 3, Tagged(Decimal(0)), Tagged(Decimal(0)));
        asset(set, 4, Tagged(Decimal(3000)), Tagged(Decimal(2000)));
        EXPECT_EQ(TakeKoteiAssets(set, k.ticked, Decimal(k.fixedAssets)), QString::fromUtf8(k.message));
        // An empty message means the ticks were accepted, and only then are the totals compared:
        // 7,000 + 3,000 = 10,000 for the prices and 4,000 + 2,000 = 6,000 for the book values.
        if (k.message[0] == 0) {
            EXPECT_EQ(RecordAmount(set.SaleTotal), Decimal(10000));
            EXPECT_EQ(RecordAmount(set.BookTotal), Decimal(6000));
            // Acceptance also writes the ticks into the set, with A flagged and B explicitly not
            // flagged.
            EXPECT_EQ(set.SellFlag[0], True16);
            EXPECT_EQ(set.SellFlag[1], False16);
        }
    }
}

TEST(KoteiAssetsTest, PricesBeyondTheDecimalRangeAreRefusedNotFatal) {
    KoteiSimSetData set;
    // The largest mantissa with scale 0 is the largest value a Decimal can hold. One such price is
    // accepted, but adding a second leaves the range, so the message has to name asset B, where
    // the running total fails, and no exception may escape.
    const Decimal huge = Decimal::fromParts(Decimal::MaxMantissa, 0, false);
    asset(set, 0, Tagged(huge), Tagged(Decimal(1)));
    asset(set, 1, Tagged(huge), Tagged(Decimal(1)));
    EXPECT_EQ(TakeKoteiAssets(set, {true, true}, Decimal(100)),
              QStringLiteral("物件Ｂに売却予想価格または帳簿価格を正しく入力してください。"));
}

// The inputs of each case fit together: book value plus gain equals cash plus repayments. In the
// first, 6,000 + 4,000 = 1,000 + 5,000 + 4,000. Assets then change by -6,000 + 1,000 = -5,000, and
// the other side by -9,000 of loans, +1,500 of unpaid tax and +2,500 of profit after tax, which is
// -5,000 too.
TEST(KoteiApplyTest, TheSaleApplyBooksGainOrLossAndKeepsTheSheetBalanced) {
    struct Case {
        std::int64_t B, G, C, S, L, T, unpaid;
        std::int64_t gain55, loss56, unpaidAfter, other5;
    };
    const Case cases[] = {
        {6000, 4000, 1000, -5000, -4000, 1500, 3000, 4000, 0, 4500, 0},
        // A sale below book value: the loss lowers item 34 as well as the repayments do.
        {6000, -1000, 5000, 0, 0, -400, 3000, 0, 1000, 2600, 0},
        // A tax decrease beyond the unpaid taxes: the rest becomes another current asset.
        {6000, -1000, 5000, 0, 0, -400, 100, 0, 1000, 0, 300},
    };
    for (const Case& k : cases) {
        SummaryFigures s{};
        // Every item gets a different figure, so a value taken from the wrong item shows up as a
        // wrong change.
        for (int i = 0; i < SummaryItemCount; ++i)
            s[static_cast<std::size_t>(i)] = Decimal(50000 + i);
        s[siMibaraiHojinZei] = Decimal(k.unpaid);
        // The target starts at zero, so the small changes expected below also prove that the saved
        // figures were copied into it before the sale was booked.
        SummaryFigures w{};
        ApplySaleFigures(w, s, Decimal(k.B), Decimal(k.G), Decimal(k.C), Decimal(k.S), Decimal(k.L),
                         Decimal(k.T));
        const auto change = [&](SummaryItem i) { return (w[i] - s[i]).toInt64(); };
        EXPECT_EQ(change(siTokubetsuRieki), k.gain55);
        EXPECT_EQ(change(siTokubetsuSonshitsu), k.loss56);
        EXPECT_EQ(change(siZeibikimaeRieki), k.G);
        EXPECT_EQ(change(siTokiJunRieki), k.G - k.T);
        EXPECT_EQ(change(siKoteiShisan), -k.B);
        EXPECT_EQ(change(siGenkinYokin), k.C);
        EXPECT_EQ(change(siTankiKariire), k.S);
        EXPECT_EQ(change(siKoteiFusai), k.L);
        EXPECT_EQ(w[siMibaraiHojinZei].toInt64(), k.unpaidAfter);
        EXPECT_EQ(change(siSonotaRyudoShisan), k.other5);
        // The made-up figures do not balance in themselves, so the two totals are compared by
        // their changes and not by their values.
        EXPECT_EQ(change(siShisanGokei), change(siFusaiShihonGokei));
    }
}

// Runs the simulation on family data with one asset offered: asset C, priced 10,000 with a book
// value of 6,000, which gives a gain of 4,000.
class KoteiRunTest : public ::testing::Test, public FamilyRun {
protected:
    // The loans must be written before SetKoteiRepayBase, which takes the current amounts from the
    // working data. Set later, they would not reach the limits that the start check compares.
    void SetUp() override {
        auto& w = model->work.WorkSummary;
        w[siTankiKariire] = Decimal(5000);
        w[siShasaiChokiKariire] = Decimal(8000);
        KoteiSimSetData& set = state->KoteiSimSet;
        SetKoteiRepayBase(set, model->work);
        asset(set, 2, Tagged(Decimal(10000)), Tagged(Decimal(6000)));
        ASSERT_EQ(TakeKoteiAssets(set, {false, false, true}, w[siKoteiShisan]), QString());
    }
    // Repay holds blocks of six rows, and the block from 12 on holds the lower limits. Rows 4 and
    // 5 are the short-term and the long-term loans, the same numbers that Delta uses.
    void lowers(std::int64_t shortTerm, std::int64_t longTerm, std::int64_t step) {
        state->KoteiSimSet.Repay[12 + 4] = Tagged(Decimal(shortTerm));
        state->KoteiSimSet.Repay[12 + 5] = Tagged(Decimal(longTerm));
        state->KoteiSimSet.Tani = Tagged(Decimal(step));
    }
    // Starts and runs in the order the program needs: the start check yields the combination
    // count, which has to be in the state before the walk begins. A refused start is reported with
    // its message but does not end the helper.
    RunVerdict run() {
        const StartResult start = StartKoteiSimulation(state->KoteiSimSet);
        EXPECT_TRUE(start.ok) << start.message.toStdString();
        state->SimComboCount = static_cast<std::int32_t>(start.comboCount);
        return RunKoteiSimulation(*model, *state, {});
    }
};

// With 10,000 all 30 splits fit, as the largest repays 9,000. With 6,000 the six splits that repay
// 7,000 to 9,000 drop out, leaving 24. With no proceeds only the split without any repayment
// remains.
TEST_F(KoteiRunTest, SplitsWhoseRepaymentsTheProceedsCover) {
    struct Case {
        std::int64_t saleTotal;
        int expected;
    };
    // Short-term 5,000 down to 0 and long-term 8,000 down to 4,000 by 1,000: 6 x 5 combinations.
    for (const Case& k : {Case{10000, 30}, Case{6000, 24}, Case{0, 1}}) {
        SCOPED_TRACE(k.saleTotal);
        // Overwrites the total that TakeKoteiAssets stored, so the proceeds vary while the ticked
        // asset and its book value stay the same.
        state->KoteiSimSet.SaleTotal = Tagged(Decimal(k.saleTotal));
        lowers(0, 4000, 1000);
        ASSERT_EQ(run(), RunVerdict::Shown);
        const KoteiSimSetData& set = state->KoteiSimSet;
        EXPECT_EQ(set.Count, k.expected);
        std::set<Decimal> taxes;
        for (std::int32_t c = 0; c < set.Count; ++c) {
            const KoteiSimCaseData& x = state->KoteiSimCases[static_cast<std::size_t>(c)];
            const Decimal S = RecordAmount(x.Delta[4]);
            const Decimal L = RecordAmount(x.Delta[5]);
            // Loan changes are negative when a loan is repaid, so the signs are turned to get the
            // amount repaid. What is left of the proceeds has to appear as cash: 6,000 - 5,000 -
            // 1,000 gives a cash change of 0.
            EXPECT_LE(-S - L, Decimal(k.saleTotal));
            EXPECT_EQ(RecordAmount(x.Delta[3]), Decimal(k.saleTotal) + S + L);
            taxes.insert(RecordAmount(x.TaxDelta));
        }
        EXPECT_EQ(taxes.size(), 1u); // one gain, one tax for the whole run
    }
}

// A listed score is a promise about the data that keeping the case produces. Each case is
// therefore kept on a copy and scored again, and the two scores must be exactly equal.
TEST_F(KoteiRunTest, CasesScoreAsTheirKeptDataAndKeepingSellsTheOfferedAssets) {
    lowers(0, 4000, 1000);
    // Copies taken before the run show that scoring the cases leaves the open data and the tax
    // sheet as they were.
    const WorkingData before = model->work;
    const ZeigakuSheetData sheetBefore = model->ZeigakuSheet;
    ASSERT_EQ(run(), RunVerdict::Shown);
    EXPECT_EQ(model->work.WorkSummary, before.WorkSummary);
    EXPECT_EQ(model->ZeigakuSheet, sheetBefore);
    const KoteiSimSetData& set = state->KoteiSimSet;
    FamilyRun kept;
    for (std::int32_t c = 0; c < set.Count; ++c) {
        const KoteiSimCaseData& k = state->KoteiSimCases[static_cast<std::size_t>(c)];
        if (c > 0) {
            const KoteiSimCaseData& p = state->KoteiSimCases[static_cast<std::size_t>(c - 1)];
            ASSERT_GE(p.Score, k.Score);
            if (p.Score == k.Score) {
                // Equal scores: the case that repays more (less cash) first.
                ASSERT_LE(RecordAmount(p.Delta[3]), RecordAmount(k.Delta[3]));
            }
        }
        // KeepKoteiCase changes both the model and the set, so each case starts from a fresh copy.
        // Otherwise the asset would be sold again on top of the previous case.
        kept.model = test::CopyModel(*model);
        kept.state->KoteiSimSet = set;
        KeepKoteiCase(*kept.model, *kept.state, k);
        EXPECT_EQ(test::ScoreOf(*kept.model), k.Score) << c;
        EXPECT_EQ(test::Imbalance(kept.model->work), test::Imbalance(model->work)) << c;
        const auto& w = kept.model->work.WorkSummary;
        // The fixed assets fall by the book value of 6,000, not by the price, and the remaining
        // 4,000 of the 10,000 is booked as extraordinary gain. Both hold whatever the case repays.
        EXPECT_EQ(w[siKoteiShisan], before.WorkSummary[siKoteiShisan] - Decimal(6000));
        EXPECT_EQ(w[siTokubetsuRieki], before.WorkSummary[siTokubetsuRieki] + Decimal(4000));
        // The sold asset leaves the table: its tick is off and its price reads as 0.
        EXPECT_EQ(kept.state->KoteiSimSet.SellFlag[2], False16);
        EXPECT_EQ(KoteiAssetPrice(kept.state->KoteiSimSet, 2), Decimal());
    }
}

// A step of 0 switches repayment off. Although the lower limits are 0, the loans keep their
// current amounts and all 10,000 goes into cash.
TEST_F(KoteiRunTest, StepZeroSellsWithoutRepaying) {
    lowers(0, 0, 0);
    ASSERT_EQ(run(), RunVerdict::Shown);
    ASSERT_EQ(state->KoteiSimSet.Count, 1);
    const KoteiSimCaseData& k = state->KoteiSimCases[0];
    EXPECT_EQ(RecordAmount(k.Delta[3]), Decimal(10000));
    EXPECT_EQ(RecordAmount(k.Delta[4]), Decimal());
    EXPECT_EQ(RecordAmount(k.Delta[5]), Decimal());
}

// The current short-term loan of 5,000 is also its upper limit, so a lower limit of 6,000 leaves
// no range to walk.
TEST_F(KoteiRunTest, ALowerLimitAboveTheCurrentLoanIsRefused) {
    lowers(6000, 4000, 1000);
    EXPECT_EQ(StartKoteiSimulation(state->KoteiSimSet).message,
              QStringLiteral("短期借入金の下限が上限を上回っています。"));
}

// Assets A and D are sold for 7,000 + 3,000. After repaying 5,000 and 4,000, 1,000 stays as cash,
// which is the change given for row 3. The whole entry is compared byte by byte with the stored
// reference.
TEST(KoteiLogTest, TheEntryMatchesTheReferenceBytes) {
    KoteiSimSetData set;
    asset(set, 0, Tagged(Decimal(7000)), Tagged(Decimal(4000)));
    asset(set, 3, Tagged(Decimal(3000)), Tagged(Decimal(2000)));
    set.SellFlag[0] = True16;
    set.SellFlag[3] = True16;
    const std::int64_t current[6] = {120000, 1000, 800, 60000, 5000, 8000};
    for (std::size_t r = 0; r < 6; ++r)
        set.Repay[6 + r] = Tagged(Decimal(current[r]));
    set.Tani = Tagged(Decimal(1000));
    KoteiSimCaseData c;
    const std::int64_t delta[6] = {0, 0, 0, 1000, -5000, -4000};
    for (std::size_t i = 0; i < 6; ++i)
        c.Delta[i] = Tagged(Decimal(delta[i]));
    EXPECT_EQ(BuildLogEntry(SimLogTitle(SimKinds::Kotei), KoteiLogLines(set, c)),
              test::ReferenceLog("kotei.txt"));
}

} // namespace
} // namespace nv
