/*
 * Walks the combinations of changes for the chosen trades, scores and ranks them, and lists,
 * applies or keeps a resulting case. A run goes through plan, walk, scoring, ranking and writing
 * in that order; until the writing, a case is identified by its index in the walk, and only the
 * final records stand in ranked order. Scoring and applying both book through
 * ApplyKojidakaFigures, so a case changes the model's summary by the same rules under which it was
 * scored. FillKojidakaList has to follow a run, because the run leaves every record's rank at 0.
 */
#include "simulation/trade/kojidaka/kojidaka_simulation.h"

#include "model/best_effort.h"
#include "model/numeric.h"
#include "model/score_engine.h"
#include "model/string_table.h"
#include "model/trade_slots.h"
#include "simulation/engine/case_sort.h"
#include "simulation/engine/income_table.h"
#include "simulation/engine/simulation_log.h"
#include "simulation/financial/family_common.h"
#include "simulation/trade/kojidaka/kojidaka_settings.h"
#include "simulation/trade/trade_common.h"

#include <unordered_map>

namespace nv {

namespace {

using Figures = std::array<Decimal, SummaryItemCount>;

// A value that is not a number counts as 0, so sums over the record need no check of their own.
Decimal amountOf(const Tagged& value) {
    return value.toDecimal().value_or(Decimal());
}

std::size_t tradeCount(const KojidakaSimSetData& set) {
    return static_cast<std::size_t>(std::clamp<int>(set.GyosyuCount, 0, KojidakaTrades));
}

// What the ranking passes compare, kept apart from the case records so that the sorts move a few
// bytes per case; the records follow the final order once.
struct RankKey {
    // The case's position in the walk and in the scored list; it is the only link back once
    // sorting has moved the key.
    std::int32_t index = 0;
    std::array<std::int16_t, KojidakaTrades> p{};
    std::array<std::int64_t, KojidakaTrades> size{}; // |Delta|, whole thousand yen
};

} // namespace

namespace {

using Shares = std::array<Decimal, 3>;

// The three cost ratios as fractions of a change.
Shares sharesOf(const std::array<float, 4>& ratio) {
    // Only the first three of the four ratios are read, because spread takes profit as the
    // remainder. A ratio of 62.5 becomes 0.625; one that cannot be converted leaves its share at
    // the initial value.
    Shares shares;
    for (std::size_t k = 0; k < 3; ++k)
        bestEffort([&] { shares[k] = Decimal::fromFloat(ratio[k]) / Decimal(100); });
    return shares;
}

// Profit is what remains after the rounded costs, so costs and profit add up to the total exactly.
// A total of 1,000 with shares 0.3, 0.4 and 0.2 gives costs 300, 400 and 200 and profit 100; a
// negative total turns the signs round. The tax is not worked out here.
KojidakaFigures spread(const Decimal& total, const Shares& shares) {
    KojidakaFigures f;
    f.total = total;
    f.profit = total;
    for (std::size_t k = 0; k < 3; ++k) {
        bestEffort([&] { f.cost[k] = RoundHalf(total * shares[k], 4); });
        f.profit -= f.cost[k];
    }
    return f;
}

} // namespace

// For a single change. A run converts the ratios once and calls spread directly for each case.
KojidakaFigures SpreadKojidakaChange(const Decimal& total, const std::array<float, 4>& ratio) {
    return spread(total, sharesOf(ratio));
}

// Starts from false, so figures that cannot be added up reject the case. An item may reach exactly
// 0: with 500 in siHankanhi, a change of -500 stays and one of -600 does not.
bool KojidakaCostsStay(const Figures& s, const KojidakaFigures& f) {
    bool stays = false;
    bestEffort([&] {
        stays = !(s[siKojiGenka] + f.cost[0] + f.cost[1] < Decimal()) &&
                !(s[siZairyoGaichu] + f.cost[0] < Decimal()) && !(s[siKeihiRomu] + f.cost[1] < Decimal()) &&
                !(s[siHankanhi] + f.cost[2] < Decimal());
    });
    return stays;
}

// Books the changes on top of s and writes the result to w. Starting from a full copy of s keeps
// untouched items and lets a second call replace the first booking instead of adding to it. The
// two must be different objects, since s is still read after items of w have been overwritten.
void ApplyKojidakaFigures(Figures& w, const Figures& s, const KojidakaFigures& f) {
    w = s;
    const Decimal& pd = f.profit;
    const Decimal& td = f.tax;
    bestEffort([&] {
        w[siKojidaka] = s[siKojidaka] + f.total;
        w[siUriage] = s[siUriage] + f.total;
        w[siZairyoGaichu] = s[siZairyoGaichu] + f.cost[0];
        w[siKeihiRomu] = s[siKeihiRomu] + f.cost[1];
        w[siKojiGenka] = s[siKojiGenka] + f.cost[0] + f.cost[1];
        w[siUriageGenka] = s[siUriageGenka] + f.cost[0] + f.cost[1];
        // Sales less cost of sales: the total minus the first two costs equals the third cost plus
        // profit. In the example of 1,000 with costs 300, 400 and 200, that is 300 = 200 + 100.
        w[siUriageSoRieki] = s[siUriageSoRieki] + f.cost[2] + pd;
        w[siHankanhi] = s[siHankanhi] + f.cost[2];
        for (SummaryItem item : {siEigyoRieki, siKeijoRieki, siZeibikimaeRieki})
            w[item] = s[item] + pd;
        w[siHojinZeito] = s[siHojinZeito] + td;
        for (SummaryItem item : {siTokiJunRieki, siSonekiMisyobun, siRiekiMisyobun, siTorikuzushiGokei,
                                 siJikiKurikoshi, siTaisyakuMisyobun, siRiekiJoyo, siShihonGokei})
            w[item] = s[item] + pd - td;

        // Cash takes the profit change; a shortfall is owed to the suppliers instead.
        Decimal assets = pd;
        // These two gather the net change of assets and liabilities through both branches below,
        // so the subtotals move by exactly what the single items moved.
        Decimal liabilities;
        w[siGenkinYokin] = s[siGenkinYokin] + pd;
        // With cash of 100 and a profit change of -150, cash would be -50. It is set to 0 and 50
        // goes to siMibaraiKaikake, so assets fall by 100 and liabilities rise by 50.
        if (w[siGenkinYokin] < Decimal()) {
            const Decimal shortfall = -w[siGenkinYokin];
            w[siMibaraiKaikake] = s[siMibaraiKaikake] + shortfall;
            w[siGenkinYokin] = Decimal();
            assets = -s[siGenkinYokin];
            liabilities = shortfall;
        }
        // The tax change goes to the unpaid taxes; below 0 the rest is a refund, an asset.
        w[siMibaraiHojinZei] = s[siMibaraiHojinZei] + td;
        // With 30 unpaid and a tax change of -50, the unpaid tax falls to 0 and the other 20 goes
        // to siSonotaRyudoShisan: liabilities fall by 30 and assets rise by 20.
        if (w[siMibaraiHojinZei] < Decimal()) {
            const Decimal refund = -w[siMibaraiHojinZei];
            liabilities -= s[siMibaraiHojinZei];
            assets += refund;
            w[siSonotaRyudoShisan] = s[siSonotaRyudoShisan] + refund;
            w[siMibaraiHojinZei] = Decimal();
        } else {
            liabilities += td;
        }
        w[siRyudoShisan] = s[siRyudoShisan] + assets;
        w[siShisanGokei] = s[siShisanGokei] + assets;
        w[siRyudoFusai] = s[siRyudoFusai] + liabilities;
        w[siFusaiGokei] = s[siFusaiGokei] + liabilities;
        // Both sides move equally in every branch: assets change by profit less tax plus the
        // change in liabilities. Taking the two examples together, assets change by -100 + 20 =
        // -80, and the other side by -150 + 50 + 50 - 30 = -80. A new branch must keep this
        // equality.
        w[siFusaiShihonGokei] = s[siFusaiShihonGokei] + pd - td + liabilities;
    });
}

// Reads back the figures stored by the run instead of spreading the total again, so the tax and
// the rounded costs are those the case was scored with.
KojidakaFigures FiguresOf(const KojidakaSimCaseData& c) {
    KojidakaFigures f;
    f.total = amountOf(c.TotalDelta);
    for (std::size_t k = 0; k < 3; ++k)
        f.cost[k] = amountOf(c.CostDelta[k]);
    f.profit = amountOf(c.ProfitDelta);
    f.tax = amountOf(c.TaxDelta);
    return f;
}

namespace {

// Enumerate: the planned trades' steps, keeping the cases whose cost items stay non-negative.
// `combos` takes the number of combinations of the plan.
EnumerationResult walkKojidakaTrades(const std::optional<KojidakaPlan>& plan, const Figures& s,
                                     const Shares& shares, const RunSettings& settings,
                                     std::int64_t& combos) {
    // Set before the early return, so a missing or empty plan reports 0 combinations along with an
    // empty walk.
    combos = 0;
    if (!plan || plan->items.empty())
        return {};
    // The cost items must not turn negative; they depend on the total change alone.
    std::unordered_map<std::int64_t, bool> keepByTotal;
    // The answer is remembered per total, since many combinations share one: +200 with -100 and 0
    // with +100 both come to 100, and the costs are spread only once for them.
    const KeptRule rule = KeptRule::custom([&](std::span<std::int64_t> d) {
        std::int64_t total = 0;
        for (const std::int64_t v : d)
            total += v;
        const auto known = keepByTotal.find(total);
        if (known != keepByTotal.end())
            return known->second;
        const bool keep = KojidakaCostsStay(s, spread(Decimal(total), shares));
        keepByTotal.emplace(total, keep);
        return keep;
    });
    // Counts the plan's combinations before the cost rule drops any, so it can be larger than the
    // number of cases kept.
    combos = CountCombinations(plan->items).value_or(std::numeric_limits<std::int64_t>::max());
    return Enumerate(plan->items, rule, KojidakaCaseCap, settings.cancel, settings.progress);
}

// A case scored into a compact record: its figures, P per trade and, once ranked, its rank per
// trade.
struct KojidakaScored {
    KojidakaFigures figures;
    std::array<std::int16_t, KojidakaTrades> p{};
    // Has the size of the record's GyosyuRank so that it can be copied whole; places that are not
    // ranked stay 0.
    std::array<std::int16_t, KojidakaTrades + 1> rank{};
};

// Score: each case's figures (the total spread over the costs, the tax of the profit) and P of
// each planned trade.
std::vector<KojidakaScored> scoreKojidakaCases(const EnumerationResult& walk, const KojidakaPlan& plan,
                                               const Shares& shares, const ScoreBase& base,
                                               const RunSettings& after) {
    const std::size_t n = plan.items.size();
    const Figures& s = base.work.WorkSummary;
    const TradeZScores z = BaseZScores(base);
    // Sized before the scoring starts, so the list never moves while threads write to it. Each
    // call fills only the element of its own case, which needs no lock.
    std::vector<KojidakaScored> scored(static_cast<std::size_t>(walk.kept));
    ScoreCases(
        walk.kept, base,
        [&](ScoreWorkspace& ws, std::int64_t k) {
            KojidakaScored& out = scored[static_cast<std::size_t>(k)];
            // The changes of case k, one per planned trade in priority order; their sum is the
            // total that is spread over the costs.
            const std::span<const std::int64_t> d = walk.caseDeltas(k, n);
            std::int64_t units = 0;
            for (const std::int64_t v : d)
                units += v;
            const Decimal total(units);
            KojidakaFigures& f = out.figures;
            f = spread(total, shares);
            // A tax worked out on the sheet itself reads the booked profit; then the booking
            // carries the tax.
            f.tax =
                ProfitChangeTaxDelta(ws, f.profit, [&] { ApplyKojidakaFigures(ws.work.WorkSummary, s, f); });
            // Booked again because the callback above can only have booked the figures before
            // f.tax was assigned. The booking starts from s, so the profit is not added twice.
            ApplyKojidakaFigures(ws.work.WorkSummary, s, f);
            const ScoreContext context = ws.context();
            // Has to come after the booking, because the Y inputs must reflect the changed
            // summary, and before P is worked out from the workspace's scores.
            CalcCaseYInputs(ws);
            // In the order of plan.tradeSlots, so each change meets its own trade. The plan holds
            // at most KojidakaTrades items, so n fits the array.
            std::array<Decimal, KojidakaTrades> increments{};
            for (std::size_t t = 0; t < n; ++t)
                increments[t] = Decimal(d[t]);
            ScoreTradeP(context, ws.scores, z, TradePChange{total, 0}, plan.tradeSlots,
                        std::span<const Decimal>(increments.data(), n),
                        std::span<std::int16_t>(out.p.data(), n));
        },
        after.threads, nullptr);
    return scored;
}

// Rank: the rank of each case per trade (into `scored`), then the final order of the keys: P of
// the trades in priority order, highest first, then the changes of the trades in priority order,
// smallest first.  False when Cancel was pressed before a ranking pass.
bool rankKojidakaCases(std::vector<KojidakaScored>& scored, std::vector<RankKey>& keys,
                       const EnumerationResult& walk, const KojidakaSimSetData& set, std::size_t n,
                       const RunSettings& after) {
    keys.assign(scored.size(), RankKey{});
    for (std::size_t k = 0; k < keys.size(); ++k) {
        RankKey& key = keys[k];
        key.index = static_cast<std::int32_t>(k);
        key.p = scored[k].p;
        const std::span<const std::int64_t> d = walk.caseDeltas(static_cast<std::int64_t>(k), n);
        // The size of a change counts, not its direction: +300 and -300 tie in the final order.
        for (std::size_t t = 0; t < n; ++t)
            key.size[t] = d[t] < 0 ? -d[t] : d[t];
    }
    // The passes reorder the keys, so a rank is written through key.index and not by the key's
    // current position.
    if (!RankTradesByP(
            keys, n, after, [](std::size_t) { return true; },
            [&set](std::size_t pass) { return set.Gyosyu[pass]; },
            [&scored](const RankKey& key, std::size_t t, std::int16_t rank) {
                scored[static_cast<std::size_t>(key.index)].rank[t] = rank;
            }))
        return false;
    SortTradeKeys(
        keys,
        [n](const RankKey& a, const RankKey& b) {
            // P of the first trade decides before the second is looked at: 800 and 600 comes
            // before 790 and 900. If all P are equal, a first change of 100 comes before one of
            // 300.
            for (std::size_t t = 0; t < n; ++t)
                if (a.p[t] != b.p[t])
                    return a.p[t] > b.p[t];
            for (std::size_t t = 0; t < n; ++t)
                if (a.size[t] != b.size[t])
                    return a.size[t] < b.size[t];
            // Keys equal in every respect must compare false both ways, as a sort's ordering
            // requires.
            return false;
        },
        after);
    return true;
}

// The case records, written once in the final order.
void writeKojidakaCases(SimulationState& state, const EnumerationResult& walk,
                        const std::vector<RankKey>& keys, const std::vector<KojidakaScored>& scored,
                        std::size_t n) {
    std::vector<KojidakaSimCaseData>& cases = CaseRoom(state.KojidakaSimCases, walk.kept);
    // Here k is the final place and index the place in the walk. The changes and figures must be
    // fetched by index, or a record would mix two cases.
    for (std::size_t k = 0; k < keys.size(); ++k) {
        const auto index = static_cast<std::int64_t>(keys[k].index);
        const KojidakaScored& from = scored[static_cast<std::size_t>(index)];
        const std::span<const std::int64_t> d = walk.caseDeltas(index, n);
        KojidakaSimCaseData& c = cases[k];
        // The overall rank is numbered later by FillKojidakaList; GyosyuRank already holds the
        // ranks per trade.
        c.Rank = 0;
        c.P = from.p;
        c.GyosyuRank = from.rank;
        // Places beyond the planned trades are written as 0, so every place of the record holds a
        // number.
        for (std::size_t t = 0; t < KojidakaTrades; ++t)
            c.Delta[t] = Tagged(Decimal(t < n ? d[t] : 0));
        c.TotalDelta = Tagged(from.figures.total);
        for (std::size_t i = 0; i < 3; ++i)
            c.CostDelta[i] = Tagged(from.figures.cost[i]);
        c.ProfitDelta = Tagged(from.figures.profit);
        c.TaxDelta = Tagged(from.figures.tax);
    }
}

} // namespace

RunVerdict RunKojidakaSimulation(const ReviewModel& model, SimulationState& state,
                                 const RunSettings& settings) {
    KojidakaSimSetData& set = state.KojidakaSimSet;
    // A run that finds nothing must not leave the rank of an earlier run behind.
    set.CurRank = 0;
    set.Count = 0;
    const std::optional<KojidakaPlan> plan = KojidakaRunPlan(set);
    const ScoreBase base = MakeScoreBase(model);
    const Shares shares = sharesOf(set.Ratio);

    std::int64_t combos = 0;
    const EnumerationResult walk = walkKojidakaTrades(plan, base.work.WorkSummary, shares, settings, combos);
    // Has to stand before the plan is dereferenced: a missing plan yields an empty walk, and such
    // a walk must end the run here.
    if (const RunVerdict verdict = AcceptTradeWalk(walk, KojidakaCaseCap, combos, settings, state, set.Count);
        verdict != RunVerdict::Shown)
        return verdict;
    const RunSettings after = SettingsAfterWalk(settings, walk);
    const std::size_t n = plan->items.size();

    std::vector<KojidakaScored> scored = scoreKojidakaCases(walk, *plan, shares, base, after);
    std::vector<RankKey> keys;
    // Cancelled during ranking: the keys may be only partly ordered, so no records are written
    // from them.
    if (!rankKojidakaCases(scored, keys, walk, set, n, after)) {
        state.SimCancel = true;
        return RunVerdict::Declined;
    }
    writeKojidakaCases(state, walk, keys, scored, n);
    // A Cancel during the final sort lets the sort finish; the caller then shows nothing.
    if (after.cancel && after.cancel->isCancelled()) {
        state.SimCancel = true;
        return RunVerdict::Declined;
    }
    return RunVerdict::Shown;
}

std::array<std::int16_t, KojidakaTrades> KojidakaCurrentP(const ReviewModel& model,
                                                          const KojidakaSimSetData& set) {
    std::array<std::int16_t, KojidakaTrades> result{};
    std::vector<int> tradeSlots;
    // A code without a slot is passed as -1 instead of being left out, so the results stay in line
    // with the record's places.
    for (std::size_t t = 0; t < tradeCount(set); ++t)
        tradeSlots.push_back(ConstructionSlotOfCode(set.Gyosyu[t]).value_or(-1));
    const std::vector<std::int16_t> p = CurrentTradeP(model, tradeSlots);
    std::copy(p.begin(), p.end(), result.begin());
    return result;
}

// Marks a case whose changes cancel out, such as +300 in one trade and -300 in another: amounts
// move between trades while the total stays the same.
bool KojidakaCaseMarked(const KojidakaSimCaseData& c) {
    return amountOf(c.TotalDelta).isZero();
}

std::vector<std::int32_t> FillKojidakaList(SimulationState& state, bool filtered, int rowsPerPage) {
    KojidakaSimSetData& set = state.KojidakaSimSet;
    // The stored count is held to the records that exist, so a stale or negative count cannot
    // index outside them.
    const std::int32_t count =
        std::clamp<std::int32_t>(set.Count, 0, static_cast<std::int32_t>(state.KojidakaSimCases.size()));
    const std::int32_t perPage = std::max(rowsPerPage, 1);
    set.CurRank = 0;
    // The first entry is a filler, so the top of page 1 is at index 1.
    set.PageTop.assign(1, 0);
    std::vector<std::int32_t> listed;
    std::int32_t marked = 0;
    for (std::int32_t k = 1; k <= count; ++k) {
        KojidakaSimCaseData& c = state.KojidakaSimCases[static_cast<std::size_t>(k - 1)];
        // Numbered before the filter is applied, so a case carries the same rank in the full and
        // the filtered list.
        c.Rank = static_cast<std::int16_t>(k);
        const bool star = KojidakaCaseMarked(c);
        if (filtered && !star)
            continue;
        // The returned list holds indexes from 0, while PageTop and CurRank hold ranks from 1.
        listed.push_back(k - 1);
        if (!star)
            continue;
        // Pages are counted in marked cases, even when the full list is shown. With 20 rows per
        // page, the 1st, 21st and 41st marked cases each start a page.
        if (marked % perPage == 0)
            set.PageTop.push_back(k);
        ++marked;
        // A total of 0 is not enough to be the present state: +300 with -300 is marked, but only a
        // case in which each trade's change is 0 becomes the current rank.
        bool unchanged = true;
        for (std::size_t t = 0; t < tradeCount(set); ++t)
            unchanged = unchanged && amountOf(c.Delta[t]).isZero();
        if (unchanged)
            set.CurRank = static_cast<std::int16_t>(k);
    }
    set.FilterCount = marked;
    return listed;
}

void ApplyKojidakaCase(ReviewModel& model, const KojidakaSimSetData& set, const KojidakaSimCaseData& c) {
    // A copy, because the booking reads the old figures while it overwrites the model's summary.
    // The changes are added to whatever the model holds, so applying a case twice adds it twice.
    const Figures saved = model.work.WorkSummary;
    const KojidakaFigures f = FiguresOf(c);
    ApplyKojidakaFigures(model.work.WorkSummary, saved, f);
    for (std::size_t t = 0; t < tradeCount(set); ++t) {
        const std::optional<int> slot = ConstructionSlotOfCode(set.Gyosyu[t]);
        if (!slot)
            continue;
        Tagged& amount = model.work.KojidakaAmount[static_cast<std::size_t>(*slot)];
        bestEffort([&] { amount = Tagged(amountOf(amount) + amountOf(c.Delta[t])); });
    }
    // The total slot takes the sum of the changes, so it stays in step with the trade slots raised
    // above.
    Tagged& total = model.work.KojidakaAmount[SlotTotal];
    bestEffort([&] { total = Tagged(amountOf(total) + f.total); });
    // Comes last, when both the summary and the trade amounts hold the new figures.
    CalcYInputs(model.context(), model.scores);
}

QStringList KojidakaLogLines(const KojidakaSimSetData& set, const WorkingData& before,
                             const KojidakaSimCaseData& c) {
    QStringList lines;
    lines << LogField(LoadResString(46030), LoadResString(46031 + std::clamp<int>(set.RatioMode, 0, 1)));
    for (std::size_t t = 0; t < tradeCount(set); ++t) {
        const std::optional<int> slot = ConstructionSlotOfCode(set.Gyosyu[t]);
        if (!slot)
            continue;
        const Decimal delta = amountOf(c.Delta[t]);
        // `before` must hold the amounts without the case: 12,000 with a change of -500 is logged
        // as 11,500. Amounts that already include the change would count it twice.
        const Decimal applied = amountOf(before.KojidakaAmount[static_cast<std::size_t>(*slot)]) + delta;
        lines << JoinLogFields({LogField(LoadResString(46033), GyosyuName(*slot)),
                                LogField(LoadResString(46034), FormatLogAmount(applied)),
                                LogField(LoadResString(46035), FormatLogAmount(delta))});
    }
    return lines;
}

void KeepKojidakaCase(ReviewModel& model, SimulationState& state, const KojidakaSimCaseData& c) {
    const KojidakaSimSetData& set = state.KojidakaSimSet;
    // Logged before the case is applied, because the lines add the changes to the amounts in
    // model.work.
    AppendLogEntry(SimLogFor(state.GyakusanRunning), SimLogTitle(SimKinds::Kojidaka),
                   KojidakaLogLines(set, model.work, c));
    ApplyKojidakaCase(model, set, c);
    // Uses the net profit as just booked, so it must follow ApplyKojidakaCase; the tax is the
    // change stored with the case.
    SetIncomeTableForProfit(model.ZeigakuSheet, model.work.WorkSummary[siTokiJunRieki], amountOf(c.TaxDelta));
    FinishKeptCase(model);
    state.DataDirty = true;
    state.SimHistoryExists = true;
}

} // namespace nv
