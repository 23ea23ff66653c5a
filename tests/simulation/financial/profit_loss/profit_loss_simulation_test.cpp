/*
 * Runs the profit-and-loss simulation from its walk over the combinations to the question shown at
 * the end, and checks the verdict, the messages and the cases left in the state. Variant 0 is
 * expected to keep combinations whose changes sum to zero, while variant 1 keeps the others too
 * and brings the tax change into the ranking. Further tests apply listed cases to copies of the
 * working data and compare score, tax and balance with what the run recorded. The sort and the log
 * text are checked on hand-made cases without a run. Each run overwrites the cases of the one
 * before, so results needed later are copied first.
 */
#include "simulation/financial/profit_loss/profit_loss_simulation.h"

#include "simulation/engine/simulation_log.h"
#include "support/recording_message_service.h"
#include "support/test_environment.h"

#include "simulation/financial/profit_loss/profit_loss_fixture.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace nv;
using namespace Qt::Literals::StringLiterals;

namespace {

// A cell without a number becomes -999999, which matches none of the exact values expected here,
// so the assertion fails instead of an empty optional being read.
Decimal num(const Tagged& t) {
    return t.toDecimal().value_or(Decimal(-999999));
}

// Settings not named here keep their defaults; tests that need a cancel token, a callback or the
// automatic mode add it to the returned copy.
RunSettings interactive(int variant, int threads = 0) {
    RunSettings s;
    s.variant = variant;
    s.threads = threads;
    return s;
}

// The order of the members matters: scope points at messages, and since members are destroyed in
// reverse order it goes first. The default answer OK accepts the closing question, which is why a
// plain run ends as Shown.
class SonekiRunTest : public ::testing::Test {
protected:
    test::SonekiCompany co;
    RecordingMessageService messages;
    ScopedMessageService scope{&messages};
    void SetUp() override { messages.setDefaultAnswer(Answer::OK); }
};

TEST_F(SonekiRunTest, WithEveryLimitAtItsCurrentValueTheOneCaseIsKeptByBothVariants) {
    // A tax sheet whose income table follows the statements (net profit 10,000 thousand yen), so
    // the unchanged data keeps its tax.
    co.sheet.NetProfit[0] = co.sheet.NetProfit[1] = Tagged(Decimal(10'000'000));
    // Follows from the new net profit with the fixture's other entries: 10,000,000 + 2,500,000 -
    // 300,000 = 12,200,000.
    co.sheet.TaxableIncome[0] = co.sheet.TaxableIncome[1] = Tagged(Decimal(12'200'000));
    // The sheet has to be worked again after the edit. Otherwise the saved tax would still belong
    // to the old income, and the unchanged case would show a tax change.
    CalcZeigaku(co.sheet, co.rates, *co.company.work);
    for (int variant : {0, 1}) {
        messages.clear();
        const ScoreBase base = co.base();
        EXPECT_EQ(RunSonekiSimulation(*co.state, base, interactive(variant)), RunVerdict::Shown);
        EXPECT_EQ(co.state->SonekiSimSet.Count, 1);
        EXPECT_FALSE(co.state->SimCancel);
        ASSERT_EQ(messages.count(), 1u);
        EXPECT_EQ(messages.last().text, u"シミュレーション件数は1/1件です\n表示しますか？"_s);
        const SonekiSimCaseData& only = co.state->SonekiSimCases[0];
        EXPECT_EQ(only.Score, co.state->SonekiSimSet.CurScore);
        EXPECT_EQ(num(only.TaxDelta), Decimal());
        EXPECT_EQ(only.ProfitChanged, False16);
    }
}

TEST_F(SonekiRunTest, VariantZeroWithNoZeroSumKeepsNothing) {
    co.range(0, 0, 2000); // only rises of sales
    co.range(4, 0, 3000); // and of costs, which lower the sum... by adding to it as well
    // Both ranges start at the current value, so the combination without changes is included and
    // sums to zero; that one case is enough for Shown.
    EXPECT_EQ(RunSonekiSimulation(*co.state, co.base(), interactive(0)), RunVerdict::Shown);
    // The all-zero combination is there; move the lower limits off the current values.
    co.state->SonekiSimSet.Lower[0] = co.state->SonekiSimSet.Current[0].toDecimal().value() + Decimal(1000);
    messages.clear();
    // Sales now rise by 1,000 or 2,000 and costs by 0 to 3,000. Both count with the same sign, so
    // the smallest sum is 1,000 and nothing qualifies.
    EXPECT_EQ(RunSonekiSimulation(*co.state, co.base(), interactive(0)), RunVerdict::NoCase);
    EXPECT_TRUE(co.state->SimCancel);
    ASSERT_EQ(messages.count(), 1u);
    EXPECT_EQ(messages.last().text, u"ｼﾐｭﾚｰｼｮﾝできる組み合わせがありません。"_s);
    EXPECT_EQ(messages.last().icon, MessageIcon::Warning);
}

TEST_F(SonekiRunTest, TheCapOf2000StopsTheWalkAndTheQuestionCanDecline) {
    for (std::size_t item : {0u, 2u, 3u, 4u, 6u, 8u})
        co.range(item, 5000, 5000); // 11^6 combinations, many with a zero sum
    co.state->SimComboCount = 1771561;
    // Answers are used up in order: the first goes to the notice about the cap, the second to the
    // question whether to show the cases.
    messages.queueAnswers({Answer::OK, Answer::OK});
    EXPECT_EQ(RunSonekiSimulation(*co.state, co.base(), interactive(0)), RunVerdict::Shown);
    EXPECT_EQ(co.state->SonekiSimSet.Count, 2000);
    ASSERT_EQ(messages.count(), 2u);
    EXPECT_EQ(messages.requests()[0].text, u"件数が2000件になったので処理は中断されました。"_s);
    // The total is the full number of combinations, 11 values for each of six items, and not the
    // number searched before the stop.
    EXPECT_EQ(messages.requests()[1].text, u"シミュレーション件数は2000/1771561件です\n表示しますか？"_s);

    messages.clear();
    messages.queueAnswers({Answer::OK, Answer::Cancel});
    // Declining counts as a cancelled simulation even though 2,000 cases were found.
    EXPECT_EQ(RunSonekiSimulation(*co.state, co.base(), interactive(0)), RunVerdict::Declined);
    EXPECT_TRUE(co.state->SimCancel);

    // Driven by the full-automatic simulation: no cap message, no question.
    messages.clear();
    RunSettings automatic = interactive(0);
    automatic.automaticMode = true;
    EXPECT_EQ(RunSonekiSimulation(*co.state, co.base(), automatic), RunVerdict::Shown);
    EXPECT_EQ(messages.count(), 0u);
}

TEST_F(SonekiRunTest, CancelDuringTheWalkKeepsTheCasesFoundSoFar) {
    // Three items of 11 values each give the 1,331 combinations quoted in the question.
    co.range(0, 5000, 5000);
    co.range(3, 5000, 5000);
    co.range(10, 0, 10000);
    CancelToken cancel;
    // The token is looked at when the innermost item has run through its values, not before each
    // case, so a token set in advance still lets 11 combinations through.
    cancel.cancel(); // pressed before the first turn of the odometer ends
    RunSettings settings = interactive(1);
    settings.cancel = &cancel;
    std::int64_t searched = -1;
    settings.walkDone = [&](const EnumerationResult& walk) { searched = walk.searched; };
    EXPECT_EQ(RunSonekiSimulation(*co.state, co.base(), settings), RunVerdict::Shown);
    // Stopping the walk is not the same as declining: the cases found are still offered, and
    // SimCancel stays false.
    EXPECT_FALSE(co.state->SimCancel);
    EXPECT_EQ(co.state->SonekiSimSet.Count, 11); // the first run of the innermost item
    EXPECT_EQ(searched, 11);
    EXPECT_EQ(messages.last().text, u"シミュレーション件数は11/1331件です\n表示しますか？"_s);
    // Item 0 is still at its lower limit in all 11 cases, which shows that only item 10 had moved
    // when the walk stopped.
    for (std::int32_t i = 0; i < 11; ++i)
        EXPECT_EQ(num(co.state->SonekiSimCases[static_cast<std::size_t>(i)].Delta[0]), Decimal(-5000));
}

TEST_F(SonekiRunTest, ARunLeavesTheCompanysWorkingDataAndTaxSheetAsTheyWere) {
    co.range(0, 3000, 3000);
    co.range(4, 2000, 2000);
    co.range(10, 0, 4000);
    // Copied by value before the run, so that the comparison below does not set an object against
    // itself. The base is compared as well as the company, because scoring must leave both alone.
    const std::array<Decimal, SummaryItemCount> summary = co.company.work->WorkSummary;
    const ZeigakuSheetData sheet = co.sheet;
    const ScoreBase base = co.base();
    EXPECT_EQ(RunSonekiSimulation(*co.state, base, interactive(1)), RunVerdict::Shown);
    EXPECT_EQ(co.company.work->WorkSummary, summary);
    EXPECT_EQ(co.sheet, sheet);
    EXPECT_EQ(base.work.WorkSummary, summary);
    EXPECT_EQ(base.sheet, sheet);
}

TEST_F(SonekiRunTest, ScoresOrderAndRanksDoNotDependOnTheNumberOfCores) {
    // The ranges give 9 x 7 x 5 x 6 x 4 = 7,560 combinations, enough work to be shared out among
    // several threads.
    co.range(0, 4000, 4000);
    co.range(3, 3000, 3000);
    co.range(4, 2000, 2000);
    co.range(9, 0, 5000);
    co.range(10, 0, 3000);
    const ScoreBase base = co.base();
    ASSERT_EQ(RunSonekiSimulation(*co.state, base, interactive(1, 1)), RunVerdict::Shown);
    const std::int32_t count = co.state->SonekiSimSet.Count;
    ASSERT_GT(count, 500);
    // The second run writes into the same case list, so the single-threaded result has to be
    // copied out first.
    const std::vector<SonekiSimCaseData> single(co.state->SonekiSimCases.begin(),
                                                co.state->SonekiSimCases.begin() + count);
    ASSERT_EQ(RunSonekiSimulation(*co.state, base, interactive(1, 4)), RunVerdict::Shown);
    ASSERT_EQ(co.state->SonekiSimSet.Count, count);
    for (std::int32_t i = 0; i < count; ++i) {
        const SonekiSimCaseData& a = single[static_cast<std::size_t>(i)];
        const SonekiSimCaseData& b = co.state->SonekiSimCases[static_cast<std::size_t>(i)];
        // Compared position by position, so a different order among equal scores would fail too.
        ASSERT_EQ(a.Score, b.Score) << i;
        ASSERT_EQ(a.TaxDelta, b.TaxDelta) << i;
        ASSERT_EQ(a.Delta, b.Delta) << i;
    }
    // The ranking: scores fall; equal scores list the smaller tax change, then the smaller sum.
    for (std::int32_t i = 0; i + 1 < count; ++i) {
        const SonekiSimCaseData& a = single[static_cast<std::size_t>(i)];
        const SonekiSimCaseData& b = single[static_cast<std::size_t>(i + 1)];
        ASSERT_GE(a.Score, b.Score);
        // Neighbouring pairs are enough to prove the order of the whole list. The last tie-break,
        // the change sum, is left to the sort test.
        if (a.Score == b.Score) {
            ASSERT_LE(num(a.TaxDelta), num(b.TaxDelta));
        }
    }
}

TEST_F(SonekiRunTest, TheListedScoreAndTaxAreThoseTheAppliedDataGets) {
    // The tax sheet was edited, so a tax from the profit change alone and the tax of the applied
    // income table differ; the case must carry the latter in its score as in its tax column.
    co.range(0, 6000, 6000);
    co.range(4, 3000, 3000);
    co.range(10, 0, 20000);
    const ScoreBase base = co.base();
    ASSERT_EQ(RunSonekiSimulation(*co.state, base, interactive(1)), RunVerdict::Shown);
    const std::int32_t count = co.state->SonekiSimSet.Count;
    // 13, 7 and 21 values give 1,911 cases.
    ASSERT_EQ(count, 13 * 7 * 21);
    const Decimal savedTax = *co.sheet.TaxTotal.toDecimal();
    int taxChanged = 0;
    // Every seventh case is worked again, 273 in all.
    for (std::int32_t i = 0; i < count; i += 7) {
        const SonekiSimCaseData& c = co.state->SonekiSimCases[static_cast<std::size_t>(i)];
        // SonekiKeepCase changes both the working data and the sheet, so each case starts from new
        // copies; otherwise the changes of one case would carry over into the next.
        WorkingData work = *co.company.work;
        ZeigakuSheetData sheet = co.sheet;
        Scores scores;
        const ScoreContext context{*co.company.data, work, *co.company.tables, co.company.options};
        // Keeping the case comes first, since the two score parts are worked from the data it
        // leaves. Only after both does CaseScore give a figure that can be compared.
        SonekiKeepCase(context, scores, sheet, co.rates, co.company.work->WorkSummary, c, 1);
        CalcX2(context, scores, Decimal(), 0);
        CalcY(context, scores);
        ASSERT_EQ(CaseScore(scores), c.Score) << "case " << i;
        ASSERT_EQ(*sheet.TaxTotal.toDecimal() - savedTax, num(c.TaxDelta)) << "case " << i;
        // Scored alone, with every tax pass run afresh: the same figures as in the run, where
        // cases of one profit change share their taxes.
        ScoreWorkspace fresh(base);
        fresh.memoTaxes = false;
        SonekiSimCaseData alone = c;
        ASSERT_EQ(SonekiScoreCase(fresh, alone, 1), c.Score) << "case " << i;
        ASSERT_EQ(alone.TaxDelta, c.TaxDelta) << "case " << i;
        taxChanged += num(c.TaxDelta).isZero() ? 0 : 1;
    }
    // Guards against an empty proof: if no sampled case changed the tax, the comparisons above
    // would say little.
    EXPECT_GT(taxChanged, 0);
}

TEST_F(SonekiRunTest, TheFullApplyKeepsTheBalanceAndNeverLeavesCashOrUnpaidTaxBelowZero) {
    co.company.item(siGenkinYokin, 3000); // a loss larger than the cash
    co.company.item(siMibaraiHojinZei, 200);
    co.range(10, 0, 30000); // losses up to 30 million yen
    co.range(0, 10000, 10000);
    const ScoreBase base = co.base();
    ASSERT_EQ(RunSonekiSimulation(*co.state, base, interactive(1)), RunVerdict::Shown);
    const auto& s = co.company.work->WorkSummary;
    // The fixture sets its items one by one, so the two sides need not be equal at the start. The
    // test asks that the difference stays the same, not that it is zero.
    const Decimal gap = s[siShisanGokei] - s[siFusaiShihonGokei];
    int shortfalls = 0;
    for (std::int32_t i = 0; i < co.state->SonekiSimSet.Count; ++i) {
        // The cases come from a run of variant 1, but both ways of applying are tried on each,
        // every time on a new copy of the working data.
        for (int variant : {1, 0}) {
            WorkingData work = *co.company.work;
            Scores scores;
            const ScoreContext context{*co.company.data, work, *co.company.tables, co.company.options};
            SonekiApplyCase(context, scores, s, co.state->SonekiSimCases[static_cast<std::size_t>(i)],
                            variant);
            const auto& w = work.WorkSummary;
            ASSERT_EQ(w[siShisanGokei] - w[siFusaiShihonGokei], gap) << i;
            // Whatever total assets gain or lose must come from current assets alone.
            ASSERT_EQ(w[siShisanGokei] - s[siShisanGokei], w[siRyudoShisan] - s[siRyudoShisan]) << i;
            ASSERT_GE(w[siGenkinYokin], Decimal()) << i;
            ASSERT_GE(w[siMibaraiHojinZei], Decimal()) << i;
            ASSERT_EQ(w[siUriage] - w[siUriageGenka] - w[siHankanhi], w[siEigyoRieki]) << i;
            // Cash at exactly zero marks a loss that used up all the cash. The count proves that
            // the lower bound was really reached.
            shortfalls += (variant == 1 && w[siGenkinYokin].isZero()) ? 1 : 0;
        }
    }
    EXPECT_GT(shortfalls, 0);
}

TEST(SonekiSortTest, EqualScoresListTheSmallerChangeSumFirstInTheOrderOfTheSwaps) {
    // Four cases of one score with change sums 3, 1, 2, 1 (worked by hand through both sorts).
    std::vector<SonekiSimCaseData> cases(4);
    // The change is stored negated, as -3, -1, -2 and -1, and Rank carries the original index so
    // that the cases can be told apart after sorting. Cases 1 and 3 tie on the smallest sum, then
    // come 2 and 0.
    const std::int64_t sums[] = {3, 1, 2, 1};
    for (std::size_t i = 0; i < cases.size(); ++i) {
        cases[i].Score = 200;
        cases[i].Delta.fill(Tagged(Decimal()));
        cases[i].Delta[0] = Tagged(Decimal(-sums[i]));
        cases[i].Rank = static_cast<std::int16_t>(i);
    }
    SortSonekiCases(cases, 4, 0);
    std::vector<int> order;
    for (const SonekiSimCaseData& c : cases)
        order.push_back(c.Rank);
    EXPECT_EQ(order, (std::vector<int>{1, 3, 2, 0}));

    // Variant 1: the smaller tax change comes before the smaller change sum.
    for (SonekiSimCaseData& c : cases)
        c.TaxDelta = Tagged(Decimal(c.Rank == 0 ? -5 : 5)); // the largest sum has the smallest tax
    SortSonekiCases(cases, 4, 1);
    EXPECT_EQ(cases[0].Rank, 0);
    // Cases 1 and 3 follow in either order, each with a change of -1, hence -2 together.
    EXPECT_EQ(num(cases[1].Delta[0]) + num(cases[2].Delta[0]), Decimal(-2));
}

TEST_F(SonekiRunTest, LogEntriesAreByteExact) {
    // Entries are appended, so a log left by another run would come before the two written here.
    QFile::remove(SimLogPath(SimLogFile::Main));
    SonekiSimSetData set;
    set.Tani = Tagged(Decimal(1000));
    set.Current[1] = Tagged(Decimal(20000));
    set.Current[6] = Tagged(Decimal(5000));
    SonekiSimCaseData moved;
    moved.Delta.fill(Tagged(Decimal()));
    moved.Delta[1] = Tagged(Decimal(3000));
    moved.Delta[6] = Tagged(Decimal(-3000));
    ASSERT_TRUE(
        AppendLogEntry(SimLogFile::Main, SimLogTitle(SimKinds::Soneki),
                       SonekiLogLines(set, moved, u"営業外収益(その他)→兼業事業売上高シミュレーション"_s)));
    // The second entry differs from the first in its unit and has no change at all, which covers
    // the text for an unchanged case.
    set.Tani = Tagged(Decimal(12000));
    SonekiSimCaseData unchanged;
    unchanged.Delta.fill(Tagged(Decimal()));
    ASSERT_TRUE(AppendLogEntry(SimLogFile::Main, SimLogTitle(SimKinds::Soneki),
                               SonekiLogLines(set, unchanged, u"コスト増減(営業費用)シミュレーション"_s)));

    QFile written(SimLogPath(SimLogFile::Main));
    QFile expected(test::sourceDir() + u"/tests/data/simlog/soneki_two_entries.dat"_s);
    // Opened without the text flag, so line endings are compared as they are stored.
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    ASSERT_TRUE(expected.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), expected.readAll());
    QFile::remove(SimLogPath(SimLogFile::Main));
}

} // namespace
