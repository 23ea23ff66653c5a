// The employee-count simulation: the limits, the automatic range, the start checks, the ranking
// and the P column, and applying a case.

#include "model/numeric.h"
#include "model/score_engine.h"
#include "model/string_table.h"
#include "simulation/trade/syokuin/syokuin_simulation.h"
#include "simulation/trade/trade_common.h"
#include "trade_fixture.h"

#include <gtest/gtest.h>

namespace nv {
namespace {

// The last argument is the floor, here 4. An empty text, letters and a 3 all end at it, a minus
// sign is dropped (-150 gives 150), a half is rounded up (120.5 gives 121), and seven nines are
// cut to 999,999.
TEST(SyokuinLimitTest, TypedAndSteppedLimitsStayBetweenTheTechnicalStaffAndTheMaximum) {
    struct Case {
        const char* typed;
        std::int32_t stored;
    };
    for (const Case c : {Case{"130", 130}, Case{"3", 4}, Case{"", 4}, Case{"abc", 4}, Case{"-150", 150},
                         Case{"120.5", 121}, Case{"9999999", 999999}})
        EXPECT_EQ(SyokuinLimitFromText(QString::fromLatin1(c.typed), 4), c.stored) << c.typed;
    // A step that would leave the range has no effect at either end; inside it the limit moves by
    // one.
    EXPECT_EQ(SteppedSyokuinLimit(999999, +1, 4), 999999);
    EXPECT_EQ(SteppedSyokuinLimit(4, -1, 4), 4);
    EXPECT_EQ(SteppedSyokuinLimit(10, -1, 4), 9);

    test::TradeRun run;
    // The fixture's roster: 一級土木, 二級土木, the two-row certificate and ten years in 電気.
    EXPECT_EQ(SyokuinTechnicalStaff(*run.model), 4);
    SyokuinSimSetData set;
    // A fresh set takes the company's present count, 25, for both limits.
    PrepareSyokuinLimits(set, run.model->work);
    EXPECT_EQ(set.Lower, 25);
    EXPECT_EQ(set.Upper, 25);
    set.Lower = 20;
    PrepareSyokuinLimits(set, run.model->work); // the limits of the last run stay
    EXPECT_EQ(set.Lower, 20);
}

// Both limits belong to the range, so 100 to 600 makes 501 counts and is refused, while 100 to 599
// makes exactly 500 and passes.
TEST(SyokuinStartTest, LimitsInTheWrongOrderOrMoreThan500CountsAreRefused) {
    test::TradeRun run;
    SyokuinSimSetData& set = run.state->SyokuinSimSet;
    set.Lower = 30;
    set.Upper = 29;
    EXPECT_EQ(StartSyokuinSimulation(*run.model, *run.state).message, LoadResString(42200));
    set.Lower = 100;
    set.Upper = 600;
    EXPECT_EQ(StartSyokuinSimulation(*run.model, *run.state).message,
              QStringLiteral("件数が多すぎます。501件\n500件以内にして下さい。"));
    set.Upper = 599;
    EXPECT_TRUE(StartSyokuinSimulation(*run.model, *run.state).ok);
    EXPECT_EQ(set.Count, 500);
}

TEST(SyokuinStartTest, TheAutomaticRangeOf123EmployeesIs123To147) {
    test::TradeRun run;
    // The automatic start takes its lower limit from this count, so it has to be set before the
    // call.
    run.model->work.SyokuinCount[0] = 123;
    const SyokuinStart start = StartSyokuinAutomatic(*run.model, *run.state);
    ASSERT_TRUE(start.ok);
    EXPECT_EQ(run.state->SyokuinSimSet.Lower, 123);
    EXPECT_EQ(run.state->SyokuinSimSet.Upper, 147);
    // Both ends count: 147 - 123 + 1 = 25.
    EXPECT_EQ(run.state->SyokuinSimSet.Count, 25);
    // The automatic start also runs the simulation, so the list can be filled straight after it.
    EXPECT_TRUE(run.state->SimRunDone);
    FillSyokuinList(*run.state);
    const SyokuinSimSetData& set = run.state->SyokuinSimSet;
    ASSERT_GT(set.CurRank, 0);
    // CurRank counts from 1. The case it points to has to be the present count, wherever the
    // ranking has put it.
    EXPECT_EQ(run.state->SyokuinSimCases[static_cast<std::size_t>(set.CurRank - 1)].Staff, 123);
}

TEST(SyokuinResultTest, CasesRankByScoreThenNearnessAndARunWithoutTheCurrentCountHasNoRank) {
    test::TradeRun run;
    SyokuinSimSetData& set = run.state->SyokuinSimSet;
    // The range holds the company's count of 25, so one case is the current state and gets a rank.
    set.Lower = 5;
    set.Upper = 45;
    ASSERT_TRUE(StartSyokuinSimulation(*run.model, *run.state).ok);
    FillSyokuinList(*run.state);
    EXPECT_GT(set.CurRank, 0);
    const auto& cases = run.state->SyokuinSimCases;
    for (std::size_t k = 1; k < cases.size(); ++k) {
        EXPECT_GE(cases[k - 1].Score, cases[k].Score);
        // With equal scores the count nearer to the present one goes first. Counts of 24 and 26
        // are equally near, and either may lead.
        if (cases[k - 1].Score == cases[k].Score) {
            EXPECT_LE(std::abs(cases[k - 1].Delta), std::abs(cases[k].Delta));
        }
        // Ranks run on without gaps or sharing, even between cases of equal score.
        EXPECT_EQ(cases[k].Rank, static_cast<std::int16_t>(k + 1));
    }
    // P of 土木 per case: higher employee counts never lower it.
    const SyokuinP p = SyokuinPColumn(*run.model, *run.state, 0);
    ASSERT_EQ(p.cases.size(), cases.size());
    // The P column runs parallel to the ranked cases, so the row of the current count has to show
    // the current P.
    EXPECT_EQ(p.cases[static_cast<std::size_t>(set.CurRank - 1)], p.current);
    EXPECT_EQ(p.current, CurrentTradeP(*run.model, std::vector<int>{0})[0]);

    // Limits above the current count: no case is the current count, and no rank of the run before.
    set.Lower = 30;
    set.Upper = 40;
    ASSERT_TRUE(StartSyokuinSimulation(*run.model, *run.state).ok);
    FillSyokuinList(*run.state);
    EXPECT_EQ(set.CurRank, 0);
}

TEST(SyokuinResultTest, EveryCaseAndTheCurrentScoreAreWhatTheCountScoresInTheData) {
    test::TradeRun run;
    // 0.1 X2 as the data scores it after every score is worked out, rounded half away from zero.
    const auto scoreOf = [](const ReviewModel& from) {
        // The scores are worked out on a copy, so the model passed in keeps its own.
        auto m = test::CopyModel(from);
        CalcAllScores(m->context(), m->scores);
        return std::llround(RoundHalf(Decimal(m->scores.X2Score) / Decimal(10), 1).toDouble());
    };
    const std::int32_t current = run.model->work.SyokuinCount[0];
    SyokuinSimSetData& set = run.state->SyokuinSimSet;
    // Twenty either side of 25 gives 5 to 45, which is 41 cases with the present count in the
    // middle, all above the technical staff of 4.
    set.Lower = current - 20;
    set.Upper = current + 20;
    ASSERT_TRUE(StartSyokuinSimulation(*run.model, *run.state).ok);
    // Both sides are brought to whole numbers before comparing, so a tiny floating-point
    // difference cannot fail the test.
    EXPECT_EQ(std::llround(set.CurScore), scoreOf(*run.model));
    ASSERT_EQ(run.state->SyokuinSimCases.size(), 41u);
    for (const SyokuinSimCaseData& c : run.state->SyokuinSimCases) {
        // A fresh copy for each case keeps the counts from adding up over the loop.
        auto applied = test::CopyModel(*run.model);
        ApplySyokuinCase(*applied, c);
        EXPECT_EQ(std::llround(c.Score), scoreOf(*applied)) << c.Staff;
    }
}

TEST(SyokuinResultTest, ApplyingMovesBothCountsAndKeepingLogsIt) {
    test::TradeRun run;
    test::RemoveMainLog();
    // The second count differs from the first to show how each moves: the first becomes the case's
    // 22, which is 25 - 3, and the second shifts by the same -3, from 40 to 37.
    run.model->work.SyokuinCount = {25, 40};
    SyokuinSimCaseData c;
    c.Staff = 22;
    c.Delta = -3;
    // The preview works on a copy, so the model still holds 25 and 40 when the case is kept below.
    auto preview = test::CopyModel(*run.model);
    ApplySyokuinCase(*preview, c);
    EXPECT_EQ(preview->work.SyokuinCount[0], 22);
    EXPECT_EQ(preview->work.SyokuinCount[1], 37);
    // Keeping changes the model itself, marks the data as changed, records that a history exists
    // and writes the log.
    KeepSyokuinCase(*run.model, *run.state, c);
    EXPECT_EQ(run.model->work.SyokuinCount[0], 22);
    EXPECT_TRUE(run.state->DataDirty);
    EXPECT_TRUE(run.state->SimHistoryExists);
    const QString log = test::ReadMainLog();
    EXPECT_TRUE(log.contains(QStringLiteral("職員数\r\n")));
    EXPECT_TRUE(log.contains(QStringLiteral("適用職員数：22    増減数：-3\r\n"))) << log.toStdString();
}

} // namespace
} // namespace nv
