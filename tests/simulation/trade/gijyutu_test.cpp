// The technical-staff simulation: the spare points, the feasible combinations of bracket steps,
// the reassignment of the experience staff and the values after it.

#include "simulation/trade/gijyutu/gijyutu_search.h"
#include "trade_fixture.h"

#include <gtest/gtest.h>

namespace nv {
namespace {

// Brackets of ten points: row r has the lower bound (29 - r) x 10, row 29 bound 0.
void TenPointBrackets(ReviewModel& m) {
    for (std::size_t r = 0; r < ZTableRows; ++r)
        m.tables.ZTable[r] = {0, static_cast<std::int32_t>((29 - r) * 10),
                              static_cast<std::int16_t>(700 + 10 * (29 - r))};
}

GijyutuLineData& Line(WorkingData& work, std::size_t index) {
    const std::size_t page = index / GijyutuLinesPerPage;
    if (work.GijyutuList.size() <= page)
        work.GijyutuList.resize(page + 1);
    work.GijyutuListPages =
        std::max<std::int16_t>(work.GijyutuListPages, static_cast<std::int16_t>(page + 1));
    return work.GijyutuList[page][index % GijyutuLinesPerPage];
}

// The fixture's four staff (土木 5 + 2, 電気 2 from a certificate and 1 by experience) and, from
// line 4 on, `perTrade` persons with ten years' experience in each of `trades`.
void AddExperienceStaff(ReviewModel& m, std::initializer_list<int> trades, int perTrade) {
    std::size_t index = 4;
    for (const int t : trades)
        for (int k = 0; k < perTrade; ++k) {
            GijyutuLineData& l = Line(m.work, index++);
            l.LineName = QStringLiteral("技術 %1").arg(index);
            l.LineQual[0] = 1;
            l.LineTrade = {static_cast<std::uint8_t>(t), 0};
        }
}

TEST(GijyutuSearchTest, OneTradeWithEnoughSpareListsThreeTwoOneAndNoSteps) {
    test::TradeRun run;
    TenPointBrackets(*run.model);
    // 電気 (trade 8) has 3 points, 2 of them certified; trades 12 to 14 have 39 points each, 9
    // above their bracket of 30: 1 + 27 spare points in all, enough for three brackets (28).
    AddExperienceStaff(*run.model, {12, 13, 14}, 39);
    const int chosen[] = {8};
    const GijyutuSearchResult search = SearchGijyutu(*run.model, *run.state, chosen);
    EXPECT_EQ(run.state->GijyutuSimGyosyu[0], 8);
    EXPECT_EQ(run.state->GijyutuSimGyosyu[5], 1);
    EXPECT_EQ(search.value[7], 3);
    EXPECT_EQ(search.certValue[7], 2);
    EXPECT_EQ(search.spareTotal, 28);
    const std::vector<GijyutuComboData>& combos = run.state->GijyutuSimCombos;
    ASSERT_EQ(combos.size(), 4u);
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(combos[k].No, static_cast<std::int16_t>(k + 1));
        EXPECT_EQ(combos[k].Steps[0], static_cast<std::int16_t>(3 - k));
    }
    EXPECT_EQ(run.state->GijyutuSimSelNo, 0) << "nothing selected before 結果";

    // Row 1, three brackets up: 27 persons move from trades 12, 13 and 14 to 電気, 9 from each.
    std::array<std::int32_t, TradeCount> balance{};
    ASSERT_TRUE(ReassignGijyutu(*run.model, *run.state, search, 1, &balance));
    EXPECT_EQ(run.state->GijyutuSimSelNo, 1);
    EXPECT_EQ(balance[7], 0);
    EXPECT_EQ(balance[11], 0);
    EXPECT_EQ(run.state->GijyutuSimValAfter[7], 30);
    EXPECT_EQ(run.state->GijyutuSimZAfter[7], 730);
    EXPECT_EQ(run.state->GijyutuSimValAfter[11], 30);
    // The fixture's experience person in 電気 stays (電気 needs, it gives nothing); the first of
    // trade 12 moves, the tenth stays.
    EXPECT_EQ(run.state->GijyutuSimNewCode[0](0, 3), 8);
    EXPECT_EQ(run.state->GijyutuSimNewCode[0](0, 4), 8);
    EXPECT_EQ(run.state->GijyutuSimNewCode[0](0, 13), 12);
    // No such row: nothing changes, the selection neither.
    EXPECT_FALSE(ReassignGijyutu(*run.model, *run.state, search, 5, nullptr));
    EXPECT_FALSE(ReassignGijyutu(*run.model, *run.state, search, 0, nullptr));
    EXPECT_EQ(run.state->GijyutuSimSelNo, 1);

    // A new search lists afresh and drops the selection of the old list.
    const int two[] = {8, 12};
    (void)SearchGijyutu(*run.model, *run.state, two);
    EXPECT_GT(run.state->GijyutuSimCombos.size(), 4u);
    EXPECT_EQ(run.state->GijyutuSimSelNo, 0);
}

TEST(GijyutuSearchTest, WithoutSpareOnlyTheCombinationsThatNeedNothingAreListed) {
    test::TradeRun run;
    TenPointBrackets(*run.model);
    const int chosen[] = {8, 1};
    const GijyutuSearchResult search = SearchGijyutu(*run.model, *run.state, chosen);
    // 電気 3 points has 1 spare point of its own, needed by nothing; 土木 7 is all certified.
    ASSERT_EQ(run.state->GijyutuSimCombos.size(), 1u);
    EXPECT_EQ(run.state->GijyutuSimCombos[0].Steps[0], 0);
    EXPECT_EQ(run.state->GijyutuSimCombos[0].No, 1);
}

TEST(GijyutuReassignTest, PairsMoveToTheNeededTradeAndStayWhereTheyCannotBeSpared) {
    test::TradeRun run;
    TenPointBrackets(*run.model);
    WorkingData& work = run.model->work;
    // Trade 3 has 19 points (9 spare; with 電気's own 1 enough for one bracket).  電気 has 4 points
    // with the person below, so it needs 6 persons: the first person of trade 3, with a second
    // number 7, moves to 8 and the pair is written in ascending order; the seventh stays.
    for (std::size_t k = 0; k < 19; ++k) {
        GijyutuLineData& l = Line(work, 60 + k);
        l.LineQual[0] = 2;
        l.LineTrade = {3, static_cast<std::uint8_t>(k == 0 ? 7 : 0)};
    }
    // A person written twice for 電気, which cannot spare them: the first stays, the second is 0.
    GijyutuLineData& twice = Line(work, 80);
    twice.LineQual[0] = 3;
    twice.LineTrade = {8, 8};
    // A trade number from outside 1..28 is left as it is and indexes nothing.
    GijyutuLineData& foreign = Line(work, 81);
    foreign.LineQual[0] = 4;
    foreign.LineTrade = {99, 0};

    const int chosen[] = {8};
    const GijyutuSearchResult search = SearchGijyutu(*run.model, *run.state, chosen);
    ASSERT_FALSE(run.state->GijyutuSimCombos.empty());
    ASSERT_TRUE(ReassignGijyutu(*run.model, *run.state, search, 1, nullptr));
    const auto& codes = run.state->GijyutuSimNewCode;
    EXPECT_EQ(codes[3](0, 0), 7); // line 60: 3, 7 became 8, 7, written 7, 8
    EXPECT_EQ(codes[3](1, 0), 8);
    EXPECT_EQ(codes[3](0, 5), 8);
    EXPECT_EQ(codes[3](0, 6), 3);
    EXPECT_EQ(codes[4](0, 0), 8); // line 80
    EXPECT_EQ(codes[4](1, 0), 0);
    EXPECT_EQ(codes[4](0, 1), 99);
    // Lines without an experience code keep their pairs.
    EXPECT_EQ(codes[0](0, 0), work.GijyutuList[0][0].LineTrade[0]);
}

TEST(GijyutuResultTest, PairTextsAndKeepingTheNewPairsWithItsLog) {
    EXPECT_EQ(GijyutuPairText(5, 12), QStringLiteral("05 12"));
    EXPECT_EQ(GijyutuPairText(5, 0), QStringLiteral("05 "));
    EXPECT_EQ(GijyutuPairText(0, 0), QStringLiteral(" "));

    test::TradeRun run;
    test::RemoveMainLog();
    TenPointBrackets(*run.model);
    AddExperienceStaff(*run.model, {12, 13, 14}, 39);
    RecordGijyutuBefore(*run.model, *run.state);
    EXPECT_EQ(run.state->GijyutuSimValBefore[7], 3);
    const int chosen[] = {8};
    const GijyutuSearchResult search = SearchGijyutu(*run.model, *run.state, chosen);
    ASSERT_TRUE(ReassignGijyutu(*run.model, *run.state, search, 2, nullptr));
    const WorkingData before = run.model->work;
    KeepGijyutuResult(*run.model, *run.state, search);
    EXPECT_EQ(run.model->work.GijyutuList[0][4].LineTrade[0], 8);
    EXPECT_EQ(run.state->GijyutuSimOldCode.size(), run.state->GijyutuSimNewCode.size());
    EXPECT_EQ(run.model->scores.GijyutuValue[7], 20);
    EXPECT_TRUE(run.state->DataDirty);
    const QString log = test::ReadMainLog();
    EXPECT_TRUE(log.contains(QStringLiteral("技術職員\r\n")));
    EXPECT_TRUE(log.contains(QStringLiteral("選択No.：2\r\n")));
    EXPECT_TRUE(log.contains(QStringLiteral("業種：電気    選択数値：2    適用数値：20\r\n")))
        << log.toStdString();
    EXPECT_NE(before.GijyutuList[0][4].LineTrade[0], 8);
}

} // namespace
} // namespace nv
