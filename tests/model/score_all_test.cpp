/*
 * Checks the score engine against results that can be worked by hand: the weighted sum P alone,
 * then whole evaluations of a small made-up company. The evaluation tests fill a Company with
 * MakeMidSizeCompany and pass its context to CalcAllScores, which writes scores into the object it
 * is given and staff counts into the working data. That object is input as well as output, because
 * the P of a trade not applied for is left as it was. Later tests change data, copies or tables
 * between evaluations and compare the results.
 */
#include "model/score_engine.h"

#include "model/hyoten_loader.h"
#include "model/score_fixtures.h"

#include <gtest/gtest.h>

#include <functional>

namespace nv {
namespace {

using test::Company;

TEST(CalcPTest, WeightedSumRoundedHalfAwayFromZero) {
    struct Case {
        int x1, x2, y, z, w;
        int p;
    };
    const Case cases[] = {
        {1000, 800, 700, 900, 750, 863}, // 862.5
        {915, 843, 642, 840, 653, 799},  // 798.9
        // In binary floating point the sum is 368.49999999999994; its decimal form is 368.5.
        {368, 555, 0, 900, 28, 369},
        {580, 118, 0, 700, 0, 355}, // 354.8
        {0, 0, 0, 0, 0, 0},
        {2616, 954, 1430, 2200, 987, 1885}, // 915.6 + 95.4 + 286 + 440 + 148.05
    };
    for (const Case& k : cases) {
        const double sum = 0.35 * k.x1 + 0.1 * k.x2 + 0.2 * k.y + 0.2 * k.z + 0.15 * k.w;
        EXPECT_EQ(CalcP(k.x1, k.x2, k.y, k.z, k.w), k.p) << sum;
    }
}

struct Expected {
    int edition;
    int y, x2, w;
    std::array<std::pair<int, int>, 5> x1; // slot, X1
    std::array<std::pair<int, int>, 5> p;  // slot, P
};

TEST(CalcAllScoresTest, TheWorkedCompanyUnderBothEditions) {
    // X1 of slot 0 under the 2006 tables: the average is (550,000 + 550,000) / 2 = 550,000, and 25
    // x 550,000 / 100,000 + 777 = 914.5 is cut to 914. Its P is 0.35 x 914 + 0.1 x 496 + 0.2 x 800
    // + 0.2 x 840 + 0.15 x 621 = 790.65, rounded to 791.
    const Expected cases[] = {
        {Tables2006,
         800,
         496,
         621,
         {{{0, 914}, {28, 719}, {4, 934}, {29, 580}, {7, 586}}},
         {{{0, 791}, {28, 722}, {4, 798}, {29, 674}, {7, 660}}}},
        {Tables2003,
         800,
         496,
         578,
         {{{0, 897}, {28, 719}, {4, 916}, {29, 560}, {7, 566}}},
         {{{0, 778}, {28, 716}, {4, 785}, {29, 660}, {7, 646}}}},
    };
    for (const Expected& e : cases) {
        SCOPED_TRACE(e.edition);
        Company c(e.edition);
        test::MakeMidSizeCompany(c);
        c.scores.PScore[10] = 555; // a trade applied before and not any more
        // Slots 10 and 30 are not applied for: their planted X1 must give way to the lowest score,
        // while the planted P above must survive.
        c.scores.X1Score[10] = 1000;
        c.scores.X1Score[30] = 1000;

        CalcAllScores(c.context(), c.scores);

        EXPECT_EQ(c.scores.YScore, e.y);
        EXPECT_EQ(c.scores.X2Score, e.x2);
        EXPECT_EQ(c.scores.WScore, e.w);
        EXPECT_EQ(c.scores.ZScore[0], 840);
        EXPECT_EQ(c.scores.ZScore[4], 840);
        EXPECT_EQ(c.scores.ZScore[7], 760);
        // Qualification 201 has two table rows, and the second gives 5 points in slot 8. The
        // person is counted there although that trade is not applied for.
        EXPECT_EQ(c.work->GijyutuCount(8, 0), 1);
        for (const auto& [slot, x1] : e.x1)
            EXPECT_EQ(c.scores.X1Score[static_cast<std::size_t>(slot)], x1) << "X1 of slot " << slot;
        // The sub-trades take the Z of their parent trade: slot 29 scores with the Z of とび.
        for (const auto& [slot, p] : e.p)
            EXPECT_EQ(c.scores.PScore[static_cast<std::size_t>(slot)], p) << "P of slot " << slot;

        // An average of 0 falls in the last X1 row, where the formula leaves its constant: 4 x 0 /
        // 625 + 580, or + 560 under the 2003 tables.
        const int lowest = e.edition == Tables2006 ? 580 : 560;
        EXPECT_EQ(c.scores.PScore[10], 555) << "an un-applied trade keeps its P";
        EXPECT_EQ(c.scores.X1Score[10], lowest);
        EXPECT_EQ(c.scores.X1Score[30], lowest);
        EXPECT_EQ(c.scores.PScore[30], 0);
        EXPECT_EQ(c.scores.X1Score[1], lowest);
        EXPECT_EQ(c.scores.PScore[1], 0);
    }
}

TEST(CalcAllScoresTest, WithNoAppliedTradeOnlyTheCompanyScoresChange) {
    Company c;
    test::MakeMidSizeCompany(c);
    c.shinsa().Base.AppliedTrade.fill(0);
    c.scores.PScore.fill(123);
    CalcAllScores(c.context(), c.scores);
    for (const std::int16_t p : c.scores.PScore)
        EXPECT_EQ(p, 123);
    // X1 drops to the lowest score even for slots 0, 4 and 7, which still have amounts; slot 31 is
    // not given that score and stays at 0.
    for (std::size_t s = 0; s < ScoredSlots; ++s)
        EXPECT_EQ(c.scores.X1Score[s], (s == 31 ? 0 : 580)) << s;
    EXPECT_EQ(c.scores.YScore, 800);
    EXPECT_EQ(c.scores.X2Score, 496);
    EXPECT_EQ(c.scores.WScore, 621);
    // Z does not depend on the application: the roster still gives 土木 5 + 2 = 7 points, and 700 +
    // 20 x 7 = 840.
    EXPECT_EQ(c.scores.ZScore[0], 840);
}

TEST(CalcAllScoresTest, ASimulationWorksOnItsOwnCopy) {
    // The engine keeps nothing of its own: a trial on a copy of the working data leaves the
    // company the user sees as it was, and two evaluations of the same data agree.
    Company c;
    test::MakeMidSizeCompany(c);
    CalcAllScores(c.context(), c.scores);
    const Scores shown = c.scores;

    WorkingData trial = *c.work;
    trial.WorkSummary[siEigyoRieki] = Decimal(60000);
    Scores trialScores = shown;
    const ScoreContext context{*c.data, trial, *c.tables, c.options};
    // The trial runs single steps instead of CalcAllScores, with the Y inputs before Y so that the
    // score is formed from the changed item.
    CalcYInputs(context, trialScores);
    CalcY(context, trialScores);
    CalcX2(context, trialScores, Decimal(), 0);
    EXPECT_GT(trialScores.YScore, shown.YScore);

    // Starting from the shown scores matters when whole objects are compared: the P of trades not
    // applied for is carried over, not computed.
    Scores again = shown;
    CalcAllScores(c.context(), again);
    EXPECT_EQ(again, shown);
    EXPECT_EQ(c.work->WorkSummary[siEigyoRieki], Decimal(12000));
}

TEST(CalcAllScoresTest, TheGeneratedTablesScoreThePublicBracket) {
    for (const auto& [edition, x1] : {std::pair{Tables2006, 914}, std::pair{Tables2003, 897}}) {
        Company c(edition);
        c.tables->UseTables2006 = edition;
        ASSERT_TRUE(LoadHyotenTables(*c.tables, test::GeneratedTablesFolder()));
        test::MakeMidSizeCompany(c);
        CalcAllScores(c.context(), c.scores);
        EXPECT_EQ(c.scores.X1Score[0], x1);
        EXPECT_EQ(c.scores.WFukushiScore, 30.0f);
        // X2 is held to its range alone, because the 496 of the first test follows from the
        // fixture's own rows.
        EXPECT_GE(c.scores.X2Score, 118);
        EXPECT_LE(c.scores.X2Score, 954);
    }
}

// The staff counts are kept between recalculations; whatever changes the roster, the tables or the
// counts afterwards, the next recalculation counts what is there now.
TEST(CalcAllScoresTest, ARosterChangeAfterARecalculationChangesTheCountsAndZ) {
    struct Case {
        const char* what;
        std::function<void(Company&)> change;
        std::int32_t civilFive, civilTwo; // GijyutuCount of 土木 (slot 0), classes 0 and 1
        int civilZ, electricZ;            // Z of 土木 and 電気 (slot 7)
    };
    // Z is 700 + 20 x the points, and 土木 starts with 5 + 2 = 7. A second 113 makes 10 points, Z
    // 900. A continued line merges two qualifications into one person, who counts once at 5, Z
    // 800. With 113 worth 2 the points are 2 + 2 = 4, Z 780. For 電気, moving the experience entry
    // away leaves 2 of 3 points, Z 740.
    const Case cases[] = {
        {"nothing changes", [](Company&) {}, 1, 1, 840, 760},
        {"a qualification code changes", [](Company& c) { c.line(0, 1).LineQual[0] = 113; }, 2, 0, 900, 760},
        {"a line continues the person above", [](Company& c) { c.line(0, 1).LineMark = QStringLiteral("+"); },
         1, 0, 800, 760},
        {"an experience entry names another trade", [](Company& c) { c.line(0, 3).LineTrade[0] = 9; }, 1, 1,
         840, 740},
        {"a line is added", [](Company& c) { c.line(0, 10).LineQual[2] = 114; }, 1, 2, 880, 760},
        {"the roster loses its page", [](Company& c) { c.work->GijyutuListPages = 0; }, 0, 0, 700, 700},
        {"stored counts are put in place", [](Company& c) { c.work->GijyutuCount(0, 0) = 50; }, 1, 1, 840,
         760},
        {"the tables are loaded again with other points",
         [](Company& c) {
             c.tables->ShikakuTable[0].Points[0] = 2;
             PrepareScoringTables(*c.tables);
         },
         0, 2, 780, 760},
    };
    for (const Case& k : cases) {
        Company c;
        PrepareScoringTables(*c.tables); // as the loader leaves them
        test::MakeMidSizeCompany(c);
        CalcAllScores(c.context(), c.scores);
        ASSERT_EQ(c.scores.ZScore[0], 840) << k.what;

        k.change(c);
        CalcAllScores(c.context(), c.scores);
        EXPECT_EQ(c.work->GijyutuCount(0, 0), k.civilFive) << k.what;
        EXPECT_EQ(c.work->GijyutuCount(0, 1), k.civilTwo) << k.what;
        EXPECT_EQ(c.scores.ZScore[0], k.civilZ) << k.what;
        EXPECT_EQ(c.scores.ZScore[7], k.electricZ) << k.what;
        EXPECT_EQ(c.scores.PScore[0],
                  CalcP(c.scores.X1Score[0], c.scores.X2Score, c.scores.YScore, k.civilZ, c.scores.WScore))
            << k.what;

        // The counts are those of a count from nothing.
        WorkingData counted = *c.work;
        // A count is never negative, so an entry that CountGijyutu did not write would stay at -1
        // and fail the comparison.
        counted.GijyutuCount.fill(-1);
        CountGijyutu(*c.tables, counted);
        EXPECT_EQ(counted.GijyutuCount, c.work->GijyutuCount) << k.what;
        EXPECT_EQ(counted.GijyutuClassCount, c.work->GijyutuClassCount) << k.what;
    }
}

} // namespace
} // namespace nv
