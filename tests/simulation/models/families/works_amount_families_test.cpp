// The completed-amount and works-choice families as the generic result window reads them: the
// grid the family lays out (a group of columns per trade, the grade with the option, the works'
// marks) and the listed rows with the rank of the unchanged data.

#include "model/rank_tables.h"
#include "model/score_engine.h"
#include "simulation/engine/auto_limits.h"
#include "simulation/models/families/works_amount_families.h"
#include "simulation/trade/kojidaka/kojidaka_settings.h"
#include "simulation/trade/kojisel/kojisel_simulation.h"
#include "simulation/trade/trade_common.h"
#include "simulation/trade/trade_fixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace nv {
namespace {

using test::CodeDenki;
using test::CodeDoboku;
using test::CodeTobi;

QStringList headingsOf(const SimResultLayout& layout, int row) {
    QStringList texts;
    for (const SimResultColumn& c : layout.columns)
        texts << c.headings.value(row);
    return texts;
}

// 土木 and とび, each 3 values 5,000 apart around its amount: 9 cases, 3 of them with an unchanged
// total.
void RunTwoTrades(test::TradeRun& run) {
    KojidakaSimSetData& set = run.state->KojidakaSimSet;
    const std::int16_t codes[] = {CodeDoboku, CodeTobi};
    TakeKojidakaTrades(set, codes, run.model->work);
    SetKojidakaCostRatio(set, run.model->work);
    for (std::size_t t = 0; t < 2; ++t) {
        EditKojidakaStep(set, t, Decimal(5000));
        const Decimal current = set.Current[t].toDecimal().value_or(Decimal());
        EditKojidakaLimit(set, t, false, current - Decimal(5000));
        EditKojidakaLimit(set, t, true, current + Decimal(5000));
    }
    const SimFamily f = KojidakaFamily();
    const StartResult start = f.input.start(*run.state, *run.model, {});
    ASSERT_TRUE(start.ok);
    run.state->SimComboCount = static_cast<std::int32_t>(start.comboCount);
    ASSERT_EQ(f.core.run(*run.model, *run.state, RunSettings{}), RunVerdict::Shown);
}

TEST(KojidakaFamilyTest, AGroupOfColumnsPerTradeAndTheFilterListsTheUnchangedTotals) {
    test::TradeRun run;
    RunTwoTrades(run);
    const SimFamily f = KojidakaFamily();
    AppOptionsData options;
    options.SimPrint[SimKinds::Kojidaka].SimRow = 2;
    const SimResultLayout plain = f.ownGrid.layout(*run.state, *run.model, options);
    // The trade's text over its whole group, which the grid shows as one cell.
    const QString doboku = u"010 土木一式"_s;
    const QString tobi = u"050 とび・土工・コンクリート"_s;
    EXPECT_EQ(headingsOf(plain, 0), (QStringList{u"工事種類"_s, doboku, doboku, doboku, tobi, tobi, tobi}));
    EXPECT_EQ(headingsOf(plain, 1), (QStringList{u"総合順位"_s, u"増減金額"_s, u"評点Ｐ"_s, u"個別順位"_s,
                                                 u"増減金額"_s, u"評点Ｐ"_s, u"個別順位"_s}));
    EXPECT_EQ(plain.columns[0].current(), u"現在値"_s);
    EXPECT_EQ(plain.columns[1].current(), u"550,000"_s);
    EXPECT_EQ(plain.columns[2].current(), QString::number(run.state->KojidakaSimSet.CurP[0]));
    // One grade for every P of 土木.
    const int dobokuSlot = ConstructionSlotOfCode(CodeDoboku).value_or(-1);
    ASSERT_GE(dobokuSlot, 0);
    run.model->ranks.RankTable[static_cast<std::size_t>(dobokuSlot)] = {RankRow{u"Ａ"_s, 0, 0}};
    run.model->ranks.RankCount[static_cast<std::size_t>(dobokuSlot)] = 1;
    options.RankView = true;
    const SimResultLayout graded = f.ownGrid.layout(*run.state, *run.model, options);
    ASSERT_EQ(graded.columns.size(), 9u);
    EXPECT_EQ(graded.columns[3].headings.value(1), u"格付"_s);
    EXPECT_TRUE(graded.columns[3].centred);

    std::int32_t currentRank = -1;
    const std::vector<std::int64_t> all = f.ownGrid.list(*run.state, false, currentRank);
    ASSERT_EQ(all.size(), 9u);
    ASSERT_GT(currentRank, 0);
    const std::vector<std::int64_t> marked = f.ownGrid.list(*run.state, true, currentRank);
    ASSERT_EQ(marked.size(), 3u);
    EXPECT_EQ(run.state->KojidakaSimSet.FilterCount, 3);
    // With two rows a page, the second printed page starts at the third marked case.
    EXPECT_EQ(run.state->KojidakaSimSet.PageTop,
              (std::vector<std::int32_t>{0, static_cast<std::int32_t>(marked[0] + 1),
                                         static_cast<std::int32_t>(marked[2] + 1)}));
    for (const std::int64_t c : marked)
        EXPECT_TRUE(plain.columns[0].caseText(c).startsWith(u'*'));
    const std::int64_t unchanged = currentRank - 1;
    EXPECT_EQ(plain.columns[1].caseText(unchanged), u"0"_s);
    EXPECT_EQ(plain.columns[4].caseText(unchanged), u"0"_s);
    // The grade of a case's P beside it; the row of the unchanged data shows none.
    EXPECT_EQ(graded.columns[3].current(), QString());
    for (const std::int64_t c : all)
        EXPECT_EQ(graded.columns[3].caseText(c), u"Ａ"_s) << c;
}

TEST(KojiSelFamilyTest, OnlyTradesWithWorksGetAPColumnAndTheCaseWithoutWorksIsTheCurrentRank) {
    test::TradeRun run;
    // The staff counts as the open data holds them: counted from the roster.
    RefreshGijyutuCount(run.model->tables, run.model->work);
    KojiSelSimSetData& set = run.state->KojiSelSimSet;
    const SimFamily f = KojiSelFamily();
    f.core.setBase(*run.state, *run.model);
    const std::int16_t priority[] = {CodeDoboku, CodeTobi};
    TakeKojiSelPriority(set, priority);
    // Two works, both of the second trade.
    for (std::size_t w : {std::size_t{0}, std::size_t{2}}) {
        EditKojiSelTrade(set, w, CodeTobi);
        EditKojiSelAmount(set, w, 0, u"3000"_s);
        EditKojiSelAmount(set, w, 1, u"1000"_s);
        EditKojiSelAmount(set, w, 3, u"1500"_s);
        EditKojiSelAmount(set, w, 6, u"1000"_s);
    }
    const StartResult start = f.input.start(*run.state, *run.model, {});
    ASSERT_TRUE(start.ok) << start.message.toStdString();
    EXPECT_EQ(start.comboCount, 4);
    ASSERT_EQ(f.core.run(*run.model, *run.state, RunSettings{}), RunVerdict::Shown);
    run.state->RyuhoTaxOn = false;
    const SimResultLayout layout = f.ownGrid.layout(*run.state, *run.model, AppOptionsData{});
    EXPECT_EQ(headingsOf(layout, 0).mid(0, 5),
              (QStringList{QString(), u"050 とび・土工・コンクリート\nＰ"_s,
                           u"　　　税金　　　\n(留保金課税なし)"_s, u"Ａ"_s, u"Ｃ"_s}));
    ASSERT_EQ(layout.columns.size(), 1u + 1u + 1u + 2u + 9u);
    std::int32_t currentRank = 0;
    const std::vector<std::int64_t> rows = f.ownGrid.list(*run.state, false, currentRank);
    ASSERT_EQ(rows.size(), 4u);
    ASSERT_GT(currentRank, 0);
    EXPECT_EQ(layout.columns[3].caseText(currentRank - 1), u"×"_s);
    EXPECT_EQ(layout.columns[4].caseText(currentRank - 1), u"×"_s);
    EXPECT_EQ(layout.noSelection, u"有効なﾃﾞｰﾀが選択されていません。"_s);

    // The P column of とび, the second trade of the list but a later trade slot, shows the P of とび:
    // the data's own, and each case's as the data scores it once the case is applied.
    const int tobi = ConstructionSlotOfCode(CodeTobi).value_or(-1);
    ASSERT_EQ(tobi, 4);
    const auto scored = [&](const ReviewModel& from) {
        auto m = test::CopyModel(from);
        CalcAllScores(m->context(), m->scores);
        return QString::number(m->scores.PScore[static_cast<std::size_t>(tobi)]).toStdString();
    };
    EXPECT_EQ(layout.columns[1].current().toStdString(), scored(*run.model));
    for (const std::int64_t c : rows) {
        auto applied = test::CopyModel(*run.model);
        ApplyKojiSelCase(*applied, set, run.state->KojiSelSimCases[static_cast<std::size_t>(c)]);
        EXPECT_EQ(layout.columns[1].caseText(c).toStdString(), scored(*applied)) << c;
    }

    // With the grades, the row of the unchanged data has the grade of its P too.
    run.model->ranks.RankTable[static_cast<std::size_t>(tobi)] = {RankRow{u"Ａ"_s, 0, 0}};
    run.model->ranks.RankCount[static_cast<std::size_t>(tobi)] = 1;
    AppOptionsData graded;
    graded.RankView = true;
    const SimResultLayout withGrades = f.ownGrid.layout(*run.state, *run.model, graded);
    ASSERT_EQ(withGrades.columns.size(), layout.columns.size() + 1);
    const SimResultColumn& grade = withGrades.columns[2];
    EXPECT_EQ(grade.headings, QStringList{u"格付"_s});
    EXPECT_TRUE(grade.centred);
    EXPECT_EQ(grade.current(), u"Ａ"_s);
    for (const std::int64_t c : rows)
        EXPECT_EQ(grade.caseText(c), u"Ａ"_s) << c;
}

} // namespace
} // namespace nv
