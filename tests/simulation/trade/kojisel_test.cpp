// The works-choice simulation: the works grid's derived rows, the start checks, every combination
// of completed and open works as a case, the ranking, and applying a case.

#include "simulation/trade/kojisel/kojisel_simulation.h"
#include "simulation/trade/trade_common.h"
#include "trade_fixture.h"

#include <gtest/gtest.h>

#include <set>

namespace nv {
namespace {

using test::CodeDenki;
using test::CodeDoboku;
using test::CodeTobi;

// A cell that holds no decimal comes back as -999, an amount that no test here expects, so an
// unset cell fails its comparison instead of passing as zero.
Decimal amount(const Tagged& t) {
    return t.toDecimal().value_or(Decimal(-999));
}

// A work of trade `code`: amount, advances, materials, labour, selling costs, work in progress.
void SetWork(KojiSelSimSetData& set, std::size_t w, std::int16_t code, std::int64_t amt,
             std::int64_t advances, std::int64_t materials, std::int64_t labour, std::int64_t selling,
             std::int64_t wip) {
    // Item 2 is passed over because it is derived from items 0 and 1, as items 7 and 8 are from
    // the others. The amounts go in as text through the edit function, so they are capped and the
    // derived rows follow.
    EditKojiSelTrade(set, w, code);
    EditKojiSelAmount(set, w, 0, QString::number(amt));
    EditKojiSelAmount(set, w, 1, QString::number(advances));
    EditKojiSelAmount(set, w, 3, QString::number(materials));
    EditKojiSelAmount(set, w, 4, QString::number(labour));
    EditKojiSelAmount(set, w, 5, QString::number(selling));
    EditKojiSelAmount(set, w, 6, QString::number(wip));
}

// Gives the set what the start checks measure against, the company's current values, and the trade
// order とび, 土木, 電気. The P of a case follows that order: P[0] is とび, P[1] 土木 and P[2] 電気.
void PrepareWorks(test::TradeRun& run) {
    KojiSelSimSetData& set = run.state->KojiSelSimSet;
    set.Current = KojiSelCurrentValues(run.model->work);
    const std::int16_t priority[] = {CodeTobi, CodeDoboku, CodeDenki};
    TakeKojiSelPriority(set, priority);
}

TEST(KojiSelGridTest, EditsStoreTheAmountsCappedAndDeriveTheThreeRows) {
    KojiSelSimSetData set;
    SetWork(set, 2, CodeDoboku, 50000, 8000, 20000, 10000, 3000, 12000);
    EXPECT_EQ(amount(set.Work(2, 2)), Decimal(42000)); // receivable 50,000 - 8,000
    EXPECT_EQ(amount(set.Work(2, 7)), Decimal(21000)); // payable 20,000 + 10,000 + 3,000 - 12,000
    EXPECT_EQ(amount(set.Work(2, 8)), Decimal(17000)); // margin 50,000 - 33,000
    // Eleven nines are cut to ten for the amount, while the advances below stop at nine digits.
    EditKojiSelAmount(set, 2, 0, QStringLiteral("99999999999"));
    EXPECT_EQ(amount(set.Work(2, 0)), Decimal(std::int64_t{9'999'999'999}));
    EditKojiSelAmount(set, 2, 1, QStringLiteral("9999999999"));
    EXPECT_EQ(amount(set.Work(2, 1)), Decimal(999'999'999));
    // Text that is no number replaces the 20,000 stored before with zero; the old figure does not
    // stay.
    EditKojiSelAmount(set, 2, 3, QStringLiteral("abc"));
    EXPECT_EQ(amount(set.Work(2, 3)), Decimal());
    EditKojiSelAmount(set, 2, 2, QStringLiteral("5")); // a derived row is not typed into
    EXPECT_EQ(amount(set.Work(2, 2)), Decimal(std::int64_t{9'999'999'999}) - Decimal(999'999'999));
}

// The figures of a case go into two works, so the sums are twice what is written: advances of
// 15,000 make 30,000, above the current 25,000, and 16,000 in progress make 32,000, above 30,000.
// With 12,500 and 15,000 the sums equal the current values, which is allowed.
struct StartCase {
    const char* what;
    std::int64_t advances;
    std::int64_t wip;
    std::int64_t materials;
    const char16_t* message;
};

TEST(KojiSelStartTest, TheChecksStopAtTheFirstFault) {
    // Current advances 25,000 and work in progress 30,000.
    const StartCase cases[] = {
        {"advances above the amount", 60000, 0, 10000,
         u"未成工事Ｂの未成工事受入金が完成工事高を上回っています。"},
        {"costs above the payable", 0, 20000, 10000, u"未成工事Ｂの未成工事支出金が売上原価を上回ってます。"},
        {"advances summed above the current", 15000, 0, 10000,
         u"未成工事受入金の合計が現在値を上回っています。"},
        {"costs summed above the current", 0, 16000, 20000,
         u"未成工事支出金の合計が現在値を上回っています。"},
        {"sums equal to the current pass", 12500, 15000, 20000, u""},
    };
    // The first two cases break the limits on the sums as well: 60,000 is above 25,000, and twice
    // 20,000 is above 30,000. The expected message is still the one about the single work, so the
    // checks per work have to come before those of the sums.
    for (const StartCase& c : cases) {
        test::TradeRun run;
        PrepareWorks(run);
        KojiSelSimSetData& set = run.state->KojiSelSimSet;
        SetWork(set, 1, CodeDoboku, 50000, c.advances, c.materials, 0, 0, c.wip);
        // In the first case Ｂ alone gets the 60,000. In the second both works are at fault, with
        // 20,000 in progress against costs of 10,000, and the message names Ｂ, the one with the
        // lower index.
        SetWork(set, 4, CodeTobi, 50000, c.advances == 60000 ? 0 : c.advances, c.materials, 0, 0, c.wip);
        const KojiSelStart start = StartKojiSelSimulation(set);
        EXPECT_EQ(start.message, QString::fromUtf16(c.message)) << c.what;
        EXPECT_EQ(start.ok, start.message.isEmpty()) << c.what;
    }

    test::TradeRun run;
    PrepareWorks(run);
    KojiSelSimSetData& set = run.state->KojiSelSimSet;
    // A trade without an amount, or an amount without a trade, is no work at all.
    SetWork(set, 0, CodeDoboku, 0, 90000, 0, 0, 0, 0);
    SetWork(set, 1, 0, 5000, 90000, 0, 0, 0, 0);
    // The 90,000 is above the amount of either row and above the current advances, so a row
    // wrongly counted as a work would bring one of the fault messages instead of this one.
    EXPECT_EQ(StartKojiSelSimulation(set).message,
              QStringLiteral("シミュレーションを行うデータがありません。"));
}

TEST(KojiSelRunTest, TenWorksGive1024CasesAndOneWorkTwo) {
    for (const std::size_t works : {std::size_t{10}, std::size_t{1}}) {
        test::TradeRun run;
        PrepareWorks(run);
        KojiSelSimSetData& set = run.state->KojiSelSimSet;
        // Ten works add up to 10,000 of advances and 10,000 in progress, within the current 25,000
        // and 30,000, and even the smallest amount, 3,000, is above its advances, so the start
        // checks pass.
        for (std::size_t w = 0; w < works; ++w)
            SetWork(set, w, w % 2 == 0 ? CodeDoboku : CodeTobi, 3000 + 1000 * static_cast<std::int64_t>(w),
                    1000, 1500, 500, 100, 1000);
        const KojiSelStart start = StartKojiSelSimulation(set);
        ASSERT_TRUE(start.ok) << start.message.toStdString();
        // A work is either open or completed, so each one added doubles the cases: one work gives
        // 2 and ten give 1,024.
        EXPECT_EQ(start.comboCount, std::int64_t{1} << works);
        RunSettings settings;
        settings.automaticMode = true;
        ASSERT_EQ(RunKojiSelSimulation(*run.model, *run.state, settings), RunVerdict::Shown);
        ASSERT_EQ(set.Count, std::int32_t{1} << works);
        // A set drops duplicates, so its size equals the case count only if no combination occurs
        // twice.
        std::set<std::array<std::int16_t, KojiSelWorks>> choices;
        for (std::int32_t k = 0; k < set.Count; ++k)
            choices.insert(run.state->KojiSelSimCases[static_cast<std::size_t>(k)].Choice);
        EXPECT_EQ(choices.size(), std::size_t{1} << works);
    }
}

TEST(KojiSelRunTest, CasesAreRankedByThePOfTradesWithWorksThenByTheSmallerTax) {
    test::TradeRun run;
    PrepareWorks(run);
    KojiSelSimSetData& set = run.state->KojiSelSimSet;
    SetWork(set, 0, CodeDoboku, 40000, 5000, 20000, 8000, 2000, 6000);
    SetWork(set, 2, CodeDoboku, 30000, 3000, 25000, 9000, 1000, 4000); // a loss-making work
    SetWork(set, 5, CodeDenki, 20000, 2000, 10000, 2000, 1000, 3000);
    ASSERT_TRUE(StartKojiSelSimulation(set).ok);
    // とび has no works: it is scored but no sort key.
    const std::vector<KojiSelTrade> priority = KojiSelPriority(set);
    EXPECT_FALSE(priority[0].hasWorks);
    EXPECT_TRUE(priority[1].hasWorks);
    EXPECT_TRUE(priority[2].hasWorks);
    ASSERT_EQ(RunKojiSelSimulation(*run.model, *run.state, RunSettings{}), RunVerdict::Shown);
    ASSERT_EQ(set.Count, 8);
    const auto& cases = run.state->KojiSelSimCases;
    for (std::int32_t k = 1; k < set.Count; ++k) {
        const KojiSelSimCaseData& a = cases[static_cast<std::size_t>(k - 1)];
        const KojiSelSimCaseData& b = cases[static_cast<std::size_t>(k)];
        // The higher P[1] goes first, then the higher P[2], and a tie on both goes to the smaller
        // tax change. The last comparison is a negated less-than so that equal taxes pass too.
        const bool ordered = a.P[1] != b.P[1]   ? a.P[1] > b.P[1]
                             : a.P[2] != b.P[2] ? a.P[2] > b.P[2]
                                                : !(amount(b.TaxDelta) < amount(a.TaxDelta));
        EXPECT_TRUE(ordered) << k;
        EXPECT_EQ(a.GyosyuRank.size(), 3u);
    }
    // The completed works' items summed, the advances and the work in progress with a minus.
    for (std::int32_t k = 0; k < set.Count; ++k) {
        const KojiSelSimCaseData& c = cases[static_cast<std::size_t>(k)];
        Decimal total;
        Decimal advances;
        // A choice of -1 completes a work and 0 leaves it open. Completing works 0 and 5 gives
        // 40,000 + 20,000 = 60,000, and advances of -(5,000 + 2,000) = -7,000.
        for (const std::size_t w : {std::size_t{0}, std::size_t{2}, std::size_t{5}})
            if (c.Choice[w] == -1) {
                total += amount(set.Work(w, 0));
                advances -= amount(set.Work(w, 1));
            }
        EXPECT_EQ(amount(c.Delta[0]), total);
        EXPECT_EQ(amount(c.Delta[1]), advances);
        // The margin has to follow from the summed items: completing work 2 alone gives 30,000 -
        // 25,000 - 9,000 - 1,000 = -5,000.
        EXPECT_EQ(amount(c.Delta[8]),
                  amount(c.Delta[0]) - amount(c.Delta[3]) - amount(c.Delta[4]) - amount(c.Delta[5]));
        // This index is the trade's slot, 0 for 土木, not its place in the priority. Both 土木 works
        // count, up to 70,000, and the 電気 work does not.
        EXPECT_EQ(amount(c.GyosyuDelta[0]),
                  (c.Choice[0] ? Decimal(40000) : Decimal()) + (c.Choice[2] ? Decimal(30000) : Decimal()));
    }

    FillKojiSelList(*run.state);
    ASSERT_GT(set.CurRank, 0);
    // CurRank counts from 1, hence the minus one. The current state is the case that completes no
    // work.
    const KojiSelSimCaseData& none = cases[static_cast<std::size_t>(set.CurRank - 1)];
    EXPECT_EQ(none.Choice, (std::array<std::int16_t, KojiSelWorks>{}));
    SetKojiSelCurrentP(*run.model, set);
    ASSERT_EQ(set.CurP.size(), 2u); // the trades with works, in priority order
    // とび has no entry in CurP, so its indexes run one behind those of P.
    EXPECT_EQ(set.CurP[0], none.P[1]);
    EXPECT_EQ(set.CurP[1], none.P[2]);
}

TEST(KojiSelApplyTest, ApplyingKeepsTheBalanceGivesTheListedPAndKeepingRemovesTheCompletedWorks) {
    test::TradeRun run;
    // An old log could hold an entry for Ｂ and break the last check, or hold the expected lines
    // and hide that nothing was written.
    test::RemoveMainLog();
    PrepareWorks(run);
    KojiSelSimSetData& set = run.state->KojiSelSimSet;
    SetWork(set, 0, CodeDoboku, 40000, 5000, 20000, 8000, 2000, 6000);
    SetWork(set, 1, CodeTobi, 60000, 15000, 90000, 9000, 1000, 20000); // a loss: the tax falls
    SetWork(set, 2, CodeDenki, 20000, 2000, 10000, 2000, 1000, 3000);
    ASSERT_TRUE(StartKojiSelSimulation(set).ok);
    RunSettings settings;
    settings.automaticMode = true;
    ASSERT_EQ(RunKojiSelSimulation(*run.model, *run.state, settings), RunVerdict::Shown);
    // The balance need not be zero to begin with; applying a case must leave the difference as it
    // was.
    const Decimal imbalance = test::Imbalance(run.model->work);
    // The slots of とび, 土木 and 電気 in priority order, so that p and c.P can be compared index by
    // index.
    const int tradeSlots[] = {4, 0, 7};
    for (std::int32_t k = 0; k < set.Count; ++k) {
        const KojiSelSimCaseData& c = run.state->KojiSelSimCases[static_cast<std::size_t>(k)];
        // Each case is applied to a fresh copy, as the changes of one case would otherwise add to
        // those of the next.
        auto model = test::CopyModel(*run.model);
        ApplyKojiSelCase(*model, set, c);
        EXPECT_EQ(test::Imbalance(model->work), imbalance) << k;
        // Work Ｂ loses 40,000, and the fall in tax it brings must not push the unpaid corporate
        // tax below zero.
        EXPECT_GE(model->work.WorkSummary[siMibaraiHojinZei], Decimal());
        const std::vector<std::int16_t> p = CurrentTradeP(*model, tradeSlots);
        EXPECT_EQ(p[0], c.P[0]) << k;
        EXPECT_EQ(p[1], c.P[1]) << k;
        EXPECT_EQ(p[2], c.P[2]) << k;
    }

    // Keep the case that completes Ａ and Ｃ and leaves Ｂ open.
    std::size_t chosen = 0;
    // The cases are in ranked order, so the wanted one is found by its choices and not by a fixed
    // index.
    for (std::int32_t k = 0; k < set.Count; ++k) {
        const auto& choice = run.state->KojiSelSimCases[static_cast<std::size_t>(k)].Choice;
        if (choice[0] == -1 && choice[1] == 0 && choice[2] == -1)
            chosen = static_cast<std::size_t>(k);
    }
    const KojiSelSimCaseData c = run.state->KojiSelSimCases[chosen];
    // Both flags are raised first, so that finding them false below shows that keeping the case
    // cleared them.
    run.state->KojiSelGyosyuReset = true;
    run.state->KojidakaGyosyuReset = true;
    KeepKojiSelCase(*run.model, *run.state, c);
    // A completed work loses its trade and its amount, while the open Ｂ keeps both.
    EXPECT_EQ(set.WorkGyosyu[0], 0);
    EXPECT_EQ(amount(set.Work(0, 0)), Decimal());
    EXPECT_EQ(set.WorkGyosyu[1], CodeTobi);
    EXPECT_EQ(amount(set.Work(1, 0)), Decimal(60000));
    EXPECT_EQ(set.WorkGyosyu[2], 0);
    EXPECT_FALSE(run.state->KojiSelGyosyuReset);
    EXPECT_FALSE(run.state->KojidakaGyosyuReset);
    EXPECT_TRUE(run.state->DataDirty);
    // 土木 rises from 550,000 by the 40,000 of Ａ; the total takes the 40,000 of Ａ and the 20,000 of
    // Ｃ.
    EXPECT_EQ(amount(run.model->work.KojidakaAmount[0]), Decimal(590000));
    EXPECT_EQ(amount(run.model->work.KojidakaAmount[SlotTotal]), Decimal(1060000));
    const QString log = test::ReadMainLog();
    EXPECT_TRUE(log.contains(QStringLiteral("完成・未成工事選択\r\n")));
    EXPECT_TRUE(log.contains(QStringLiteral("未成→完成：Ａ    工事種類：土木一式\r\n")));
    EXPECT_TRUE(log.contains(QStringLiteral(
        "完成工事高:40,000    未成工事受入金:5,000    材料費・外注費・労務外注費:20,000    "
        "労務費（労務外注費除く）・経費:8,000    販売費及び一般管理費:2,000    未成工事支出金:6,000\r\n")))
        << log.toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("未成→完成：Ｂ")));
}

} // namespace
} // namespace nv
