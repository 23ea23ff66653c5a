/*
 * Checks the forgiveness of up to five debts, whose total becomes a taxed gain. ApplySaimuFigures
 * is tested alone on constructed figures, and StartSaimuSimulation on its counts and refusals. The
 * run tests then take the current debts from the model, set lower limits and a step, start, walk
 * and rank the combinations, and keep cases on a second model. Tests and simulation share
 * SaimuSimSet, where the start check also rewrites limits when the step is 0. A separate setting
 * chooses whether the gain is booked as extraordinary or as non-operating income.
 */
#include "simulation/financial/debt_forgiveness/debt_forgiveness.h"

#include "simulation/engine/simulation_log.h"
#include "simulation/financial/family_fixture.h"

#include <gtest/gtest.h>

#include <set>

namespace nv {
namespace {

using test::FamilyRun;

// Sets the lower limits and the step but no upper limits, because the walk goes from the lower
// limit to the current amount.
void limits(SaimuSimSetData& set, const std::array<std::int64_t, 5>& lower, std::int64_t step) {
    for (std::size_t i = 0; i < 5; ++i)
        set.Lower[i] = Tagged(Decimal(lower[i]));
    set.Tani = Tagged(Decimal(step));
}

// Loads the current debts, cut to whole numbers, and closes both limits on them. Until limits()
// opens a range, each debt has one value.
void base(SaimuSimSetData& set, const ReviewModel& m) {
    for (std::size_t i = 0; i < 5; ++i) {
        set.Current[i] = Tagged(m.work.WorkSummary[SaimuBaseItems[i]].truncated());
        set.Lower[i] = set.Current[i];
        set.Upper[i] = set.Current[i];
    }
}

// In the first case debts fall by 1,700 and the unpaid tax rises by 500, so the liabilities change
// by -1,200. Equity gains 1,700 - 500 = 1,200, which leaves the total and the assets unchanged.
TEST(SaimuApplyTest, BooksTheGainMovesTheDebtsAndKeepsTheSheetBalanced) {
    struct Case {
        std::int32_t book;
        std::array<std::int64_t, 5> delta;
        std::int64_t t, unpaid;
        // expected changes
        std::int64_t gainItem55, gainItem48, unpaidAfter, otherAssets, currentLiab, fixedLiab, liab;
    };
    const Case cases[] = {
        // G = 1,700 booked as extraordinary gain; tax +500 into the unpaid taxes.
        {0, {-1000, 0, -500, 0, -200}, 500, 3000, 1700, 0, 3500, 0, -1000, -200, -1200},
        // The same as non-operating income (and ordinary profit).
        {1, {-1000, 0, -500, 0, -200}, 500, 3000, 0, 1700, 3500, 0, -1000, -200, -1200},
        // A tax decrease of 300 against 100 unpaid: item 16 stops at 0, 200 becomes an asset.
        {0, {0, -2000, 0, -100, 0}, -300, 100, 2100, 0, 0, 200, -200, -2000, -2200},
        // Only the other fixed liabilities (row 4 is item 23, inside the fixed liabilities).
        {0, {0, 0, 0, 0, -400}, 0, 3000, 400, 0, 3000, 0, 0, -400, -400},
    };
    for (const Case& k : cases) {
        // Combines booking mode and tax change into one number that differs for each case: 500,
        // 1500, -300 and 0.
        SCOPED_TRACE(k.book * 1000 + k.t);
        SummaryFigures s{};
        // Gives each item its own figure, so a change booked to the wrong item can't go unnoticed.
        for (int i = 0; i < SummaryItemCount; ++i)
            s[static_cast<std::size_t>(i)] = Decimal(10000 + 100 * i);
        s[siMibaraiHojinZei] = Decimal(k.unpaid);
        // The two totals start out equal, which lets the last check of the loop compare their
        // values directly.
        s[siShisanGokei] = Decimal(500000);
        s[siFusaiShihonGokei] = Decimal(500000);
        std::array<Decimal, 5> d;
        for (std::size_t i = 0; i < 5; ++i)
            d[i] = Decimal(k.delta[i]);
        SummaryFigures w{};
        w[siKojidaka] = Decimal(1); // a figure left from an earlier preview goes back to the saved one
        ApplySaimuFigures(w, s, d, Decimal(k.t), k.book);
        const auto change = [&](SummaryItem i) { return (w[i] - s[i]).toInt64(); };
        // The forgiven amounts are negative changes, so the gain is their sum with the sign
        // turned.
        const std::int64_t G = -(k.delta[0] + k.delta[1] + k.delta[2] + k.delta[3] + k.delta[4]);
        EXPECT_EQ(change(siTokubetsuRieki), k.gainItem55);
        // Booked as non-operating income, the gain passes through ordinary profit as well. As
        // extraordinary gain it leaves both at 0 and joins only at the profit before tax, which
        // rises by the same amount either way.
        EXPECT_EQ(change(siEigyogaiSyueki), k.gainItem48);
        EXPECT_EQ(change(siKeijoRieki), k.gainItem48);
        EXPECT_EQ(change(siZeibikimaeRieki), G);
        EXPECT_EQ(change(siHojinZeito), k.t);
        // The profit after tax runs on unchanged into the carried-forward profit and the equity
        // total, so all three must move by the gain less the tax.
        EXPECT_EQ(change(siTokiJunRieki), G - k.t);
        EXPECT_EQ(change(siJikiKurikoshi), G - k.t);
        EXPECT_EQ(change(siShihonGokei), G - k.t);
        EXPECT_EQ(w[siMibaraiHojinZei].toInt64(), k.unpaidAfter);
        EXPECT_EQ(change(siSonotaRyudoShisan), k.otherAssets);
        // Forgiveness by itself moves no asset. The assets grow only by the part of a tax decrease
        // that the unpaid taxes can't absorb.
        EXPECT_EQ(change(siShisanGokei), k.otherAssets);
        // The current liabilities also contain the unpaid tax. In the third case the 100 forgiven
        // and the 100 of unpaid tax used up give -200.
        EXPECT_EQ(change(siRyudoFusai), k.currentLiab);
        EXPECT_EQ(change(siKoteiFusai), k.fixedLiab);
        EXPECT_EQ(change(siFusaiGokei), k.liab);
        EXPECT_EQ(change(siSonotaKoteiFusai), k.delta[4]);
        EXPECT_EQ(change(siTankiKariire), k.delta[0]);
        EXPECT_EQ(change(siShasaiChokiKariire), k.delta[1]);
        EXPECT_EQ(change(siMibaraiKaikake), k.delta[2]);
        EXPECT_EQ(change(siSonotaRyudoFusai), k.delta[3]);
        // The figure set to 1 above must be back at its saved value, which shows that the apply
        // step starts from the saved figures and not from what the target held.
        EXPECT_EQ(change(siKojidaka), 0);
        EXPECT_EQ(w[siShisanGokei] - w[siFusaiShihonGokei], Decimal(0));
    }
}

// Each debt contributes (current - lower) / step + 1 values, and the count is their product. With
// a step of 1,000 the first case gives 3 values for 3,000 down to 1,000, 2 for 1,000 down to 0 and
// 1 for each of the others: 6 in all.
TEST(SaimuStartTest, CountsFromTheLowerLimitUpToTheCurrentAmount) {
    struct Case {
        std::array<std::int64_t, 5> current, lower, upper;
        std::int64_t step;
        std::int64_t combos; // 0: refused
        const char* message;
    };
    const Case cases[] = {
        // The upper limits (left by an automatic set-up) play no part.
        {{3000, 2000, 1000, 0, 500},
         {1000, 2000, 0, 0, 500},
         {9000, 9000, 9000, 9000, 9000},
         1000,
         3 * 1 * 2,
         ""},
        {{3000, 2000, 1000, 0, 500}, {1000, 2000, 0, 0, 500}, {0, 0, 0, 0, 0}, 500, 5 * 1 * 3, ""},
        // A debt of 0 has one value.
        {{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, 100, 1, ""},
        {{3000, 2000, 1000, 0, 500},
         {1000, 2500, 0, 0, 500},
         {0, 0, 0, 0, 0},
         500,
         0,
         "長期借入金・社債等の下限が現在値を上回っています。"},
        // 41^5 fits; 2^31 and more do not.
        {{40, 40, 40, 40, 40}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, 1, 115856201, ""},
        {{300, 300, 300, 300, 300},
         {0, 0, 0, 0, 0},
         {0, 0, 0, 0, 0},
         1,
         0,
         "処理件数が21億件を越えています。単位金額を増やすか上下限値の範囲を狭くして、処理件数を減らしてみて"
         "下さい。"},
    };
    for (const Case& k : cases) {
        SaimuSimSetData set;
        for (std::size_t i = 0; i < 5; ++i) {
            set.Current[i] = Tagged(Decimal(k.current[i]));
            set.Lower[i] = Tagged(Decimal(k.lower[i]));
            set.Upper[i] = Tagged(Decimal(k.upper[i]));
        }
        set.Tani = Tagged(Decimal(k.step));
        const StartResult r = StartSaimuSimulation(set);
        // An expected count of 0 marks a refused start, where the message is compared instead of
        // the count.
        EXPECT_EQ(r.ok, k.combos > 0) << k.combos;
        if (r.ok) {
            EXPECT_EQ(r.comboCount, k.combos);
        } else {
            EXPECT_EQ(r.message, QString::fromUtf8(k.message));
        }
    }
}

// The step is never set here, and that works like 0. The start check doesn't merely ignore the
// limits but overwrites both with the current amounts, so the wide range from 0 to 99,999 shrinks
// to one combination.
TEST(SaimuStartTest, StepZeroRunsTheCurrentAmountsOnly) {
    SaimuSimSetData set;
    for (std::size_t i = 0; i < 5; ++i) {
        set.Current[i] = Tagged(Decimal(1000 * static_cast<std::int64_t>(i + 1)));
        set.Lower[i] = Tagged(Decimal(0));
        set.Upper[i] = Tagged(Decimal(99999));
    }
    const StartResult r = StartSaimuSimulation(set);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.comboCount, 1);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(set.Lower[i], set.Current[i]);
        EXPECT_EQ(set.Upper[i], set.Current[i]);
    }
}

// Runs on the family data with every debt closed at its current amount, so a test opens only the
// ranges it needs.
class SaimuRunTest : public ::testing::Test, public FamilyRun {
protected:
    void SetUp() override { base(state->SaimuSimSet, *model); }
    // Starts first, as the walk needs the combination count in the state. The cast to 32 bits
    // can't lose digits, because the start check refuses counts of 2^31 and more.
    RunVerdict run(RunSettings settings = {}) {
        const StartResult start = StartSaimuSimulation(state->SaimuSimSet);
        EXPECT_TRUE(start.ok) << start.message.toStdString();
        state->SimComboCount = static_cast<std::int32_t>(start.comboCount);
        return RunSaimuSimulation(*model, *state, settings);
    }
};

// Repeats the whole check for both ways of booking the gain, since each leads to other profit
// figures and so possibly to other scores.
TEST_F(SaimuRunTest, EveryCaseIsScoredAsItsKeptDataScoresAndTheSheetStaysBalanced) {
    for (std::int32_t book : {0, 1}) {
        SCOPED_TRACE(book);
        state->SaimuBookNonOperating = book;
        limits(state->SaimuSimSet, {20000, 40000, 50000, 12000, 0}, 5000);
        const WorkingData before = model->work;
        const ZeigakuSheetData sheetBefore = model->ZeigakuSheet;
        ASSERT_EQ(run(), RunVerdict::Shown);
        const SaimuSimSetData& set = state->SaimuSimSet;
        // Lower limits 10,000 below the current debts give 10,000 / 5,000 + 1 = 3 values for the
        // first, second and fifth debt. The third and fourth start at their current amounts and
        // have one value.
        ASSERT_EQ(set.Count, 3 * 3 * 1 * 1 * 3);
        EXPECT_FALSE(state->SimCancel);
        // The run leaves the open data as it was.
        EXPECT_EQ(model->work.WorkSummary, before.WorkSummary);
        EXPECT_EQ(model->ZeigakuSheet, sheetBefore);
        // The score stored for the current state must be that of the open data, which the run has
        // left untouched.
        EXPECT_EQ(set.CurScore, test::ScoreOf(*model));

        bool sawUnchanged = false;
        std::set<Decimal> taxes;
        FamilyRun kept;
        for (std::int32_t c = 0; c < set.Count; ++c) {
            const SaimuSimCaseData& k = state->SaimuSimCases[static_cast<std::size_t>(c)];
            if (c > 0) {
                const SaimuSimCaseData& p = state->SaimuSimCases[static_cast<std::size_t>(c - 1)];
                ASSERT_GE(p.Score, k.Score);
                if (p.Score == k.Score) {
                    // Between equal scores the case with the smaller tax change comes first.
                    ASSERT_LE(RecordAmount(p.TaxDelta), RecordAmount(k.TaxDelta));
                }
            }
            taxes.insert(RecordAmount(k.TaxDelta));
            const auto d = SaimuDeltas(k);
            // The walk reaches up to the current amounts, so the combination that forgives nothing
            // has to be among the cases.
            sawUnchanged |= std::all_of(d.begin(), d.end(), [](const Decimal& x) { return x.isZero(); });
            // Keeping the case gives data whose score is the listed score, in balance.
            kept.model->work = model->work;
            // The tax sheet is put back together with the working figures, because the score of
            // the kept data is compared exactly and both must start from the same point as the
            // run.
            kept.model->ZeigakuSheet = model->ZeigakuSheet;
            kept.state->SaimuSimSet = set;
            // Keeping reads the booking mode from the state. With another mode than the run used,
            // the gain would land in other items than those that were scored.
            kept.state->SaimuBookNonOperating = book;
            KeepSaimuCase(*kept.model, *kept.state, k);
            EXPECT_EQ(test::ScoreOf(*kept.model), k.Score) << c;
            EXPECT_EQ(test::Imbalance(kept.model->work), test::Imbalance(model->work)) << c;
            // Keeping a case also marks the data as changed and records that a simulation history
            // exists.
            EXPECT_TRUE(kept.state->DataDirty);
            EXPECT_TRUE(kept.state->SimHistoryExists);
        }
        EXPECT_TRUE(sawUnchanged);
        // The forgiven amounts differ between cases, so a single tax change for all of them would
        // mean the gain had not reached the tax calculation.
        EXPECT_GT(taxes.size(), 1u); // the gain is taxed
    }
}

TEST_F(SaimuRunTest, TheCapOfTenThousandEndsTheWalkBeforeTheUnchangedData) {
    // Five debts of 41 values each: 115,856,201 combinations.
    for (std::size_t i = 0; i < 5; ++i)
        state->SaimuSimSet.Current[i] = Tagged(Decimal(40000));
    limits(state->SaimuSimSet, {0, 0, 0, 0, 0}, 1000);
    for (bool automatic : {false, true}) {
        SCOPED_TRACE(automatic);
        // The messages of the first pass would otherwise be counted again in automatic mode, where
        // none may appear.
        messages.clear();
        RunSettings settings;
        settings.automaticMode = automatic;
        ASSERT_EQ(run(settings), RunVerdict::Shown);
        EXPECT_EQ(state->SaimuSimSet.Count, 10000);
        if (automatic) {
            EXPECT_EQ(messages.count(), 0u);
        } else {
            ASSERT_EQ(messages.count(), 2u);
            EXPECT_EQ(messages.requests()[0].text,
                      QStringLiteral("件数が10000件になったので処理は中断されました。"));
            EXPECT_TRUE(messages.requests()[1].text.startsWith(
                QStringLiteral("シミュレーション件数は10000/115856201件です")));
        }
        // The first debt changes slowest: each of its values spans 41^4 = 2,825,761 combinations,
        // far more than the 10,000 kept. It therefore stays at its lower limit of 0, a change of
        // -40,000, in every case.
        for (std::int32_t c = 0; c < 10000; ++c) {
            const auto d = SaimuDeltas(state->SaimuSimCases[static_cast<std::size_t>(c)]);
            // The walk starts with the largest forgiveness and never reaches "no forgiveness".
            ASSERT_EQ(d[0], Decimal(-40000));
            ASSERT_FALSE(std::all_of(d.begin(), d.end(), [](const Decimal& x) { return x.isZero(); }));
        }
    }
}

// The number of threads may change the speed but not the outcome. Scores, tax changes and debt
// changes have to agree exactly and in the same positions, so the ranking can't depend on which
// thread finishes first.
TEST_F(SaimuRunTest, ScoringOnSeveralCoresGivesTheOneCoreResult) {
    limits(state->SaimuSimSet, {0, 0, 0, 0, 0}, 2500);
    std::vector<SaimuSimCaseData> runs[2];
    for (int threads : {1, 4}) {
        RunSettings settings;
        // Automatic mode leaves out the messages that reaching the cap would bring up.
        settings.automaticMode = true;
        settings.threads = threads;
        ASSERT_EQ(run(settings), RunVerdict::Shown);
        // Copies the cases out before the next run reuses the list, and takes only the first Count
        // entries, which are the ones this run filled.
        runs[threads == 1 ? 0 : 1].assign(state->SaimuSimCases.begin(),
                                          state->SaimuSimCases.begin() + state->SaimuSimSet.Count);
    }
    ASSERT_EQ(runs[0].size(), 10000u); // the cap: 13 x 21 x 21 x 5 x 5 combinations
    for (std::size_t c = 0; c < runs[0].size(); ++c) {
        ASSERT_EQ(runs[0][c].Score, runs[1][c].Score) << c;
        ASSERT_EQ(runs[0][c].TaxDelta, runs[1][c].TaxDelta) << c;
        ASSERT_EQ(runs[0][c].Delta, runs[1][c].Delta) << c;
    }
}

// The answer has to be queued before the run, which asks its question once the cases are found.
// Cancelling gives the verdict Declined and sets SimCancel, even though there were cases to show.
TEST_F(SaimuRunTest, DecliningTheQuestionGivesNoResult) {
    limits(state->SaimuSimSet, {20000, 40000, 50000, 12000, 0}, 5000);
    messages.queueAnswer(Answer::Cancel);
    EXPECT_EQ(run(), RunVerdict::Declined);
    EXPECT_TRUE(state->SimCancel);
}

// Three debts change and two stay at 0, so the reference covers both kinds of row. The changes are
// whole multiples of the step of 1,000, and the entry is compared byte by byte.
TEST(SaimuLogTest, TheEntryMatchesTheReferenceBytes) {
    SaimuSimSetData set;
    const std::int64_t current[5] = {30000, 50000, 50000, 12000, 10000};
    for (std::size_t i = 0; i < 5; ++i)
        set.Current[i] = Tagged(Decimal(current[i]));
    set.Tani = Tagged(Decimal(1000));
    SaimuSimCaseData c;
    const std::int64_t delta[5] = {-3000, 0, -12000, 0, -1000};
    for (std::size_t i = 0; i < 5; ++i)
        c.Delta[i] = Tagged(Decimal(delta[i]));
    const QByteArray bytes = BuildLogEntry(SimLogTitle(SimKinds::Saimu), SaimuLogLines(set, c));
    EXPECT_EQ(bytes, test::ReferenceLog("saimu.txt"));
}

} // namespace
} // namespace nv
