/*
 * Tries every combination of completing or leaving the entered works, scores each as a booking
 * into the summary figures, and ranks the results by the P of the trades in priority order.
 * StartKojiSelSimulation must succeed first: it fills WorkIndex, WorkCount and the has-works flags
 * that the run, the list and the log read. The run enumerates the choices, scores them into small
 * keys, ranks and sorts the keys, and only then writes the case records. Scoring and keeping share
 * ApplyKojiSelFigures, so a kept case books the same figures it was scored on. Keeping a case also
 * empties the works it completed.
 */
#include "simulation/trade/kojisel/kojisel_simulation.h"

#include "model/best_effort.h"
#include "model/score_engine.h"
#include "model/string_table.h"
#include "model/trade_slots.h"
#include "simulation/engine/case_sort.h"
#include "simulation/engine/income_table.h"
#include "simulation/engine/simulation_log.h"
#include "simulation/engine/step_grid.h"
#include "simulation/engine/trade_p.h"
#include "simulation/financial/family_common.h"
#include "simulation/trade/trade_common.h"

namespace nv {

namespace {

using Figures = std::array<Decimal, SummaryItemCount>;
using Items = std::array<Decimal, KojiSelAmounts>;

// A value that does not convert to a decimal counts as zero, so the sums and comparisons below
// need no check of their own.
Decimal amountOf(const Tagged& value) {
    return value.toDecimal().value_or(Decimal());
}

// w is the work's own number, not its position among the valid works; callers that walk positions
// translate through WorkIndex first.
Decimal workItem(const KojiSelSimSetData& set, std::size_t w, std::size_t k) {
    return amountOf(set.Work(w, k));
}

// The letter of a work ("Ａ".."Ｊ") and its heading ("未成工事Ａ").
QString workLetter(std::size_t w) {
    // The strings must lie in the table in the order of the works: w = 2 loads 41504.
    return LoadResString(41502 + static_cast<int>(w));
}
QString workHeading(std::size_t w) {
    return LoadResString(40353 + static_cast<int>(w));
}

// The small record that is sorted in place of the full case. index keeps the case's number in the
// walk, which leads back to its choices and its ranks once sorting has moved the key; p is held by
// priority position.
struct RankKey {
    std::int32_t index = 0;
    std::array<std::int16_t, SlotCount> p{};
    Decimal tax;
};

} // namespace

// These three items follow from the others in DeriveKojiSelWork, so EditKojiSelAmount refuses to
// set them directly.
bool KojiSelItemDerived(int item) {
    return item == 2 || item == 7 || item == 8;
}

// The present figures under the same item numbers as a work's amounts, truncated. Items 0 to 7 are
// read straight from the summary; item 8 has no single line there and is worked out from four of
// them.
std::array<Tagged, KojiSelAmounts> KojiSelCurrentValues(const WorkingData& work) {
    const Figures& s = work.WorkSummary;
    std::array<Tagged, KojiSelAmounts> v;
    // The order here fixes what the item numbers 0 to 7 mean, and it must match the d[0] to d[7]
    // used in ApplyKojiSelFigures.
    const std::array<SummaryItem, 8> items{siKojidaka,  siMiseiUkeire, siMisyunyuUrikake, siZairyoGaichu,
                                           siKeihiRomu, siHankanhi,    siMiseiShisyutu,   siMibaraiKaikake};
    for (std::size_t k = 0; k < items.size(); ++k)
        bestEffort([&] { v[k] = Tagged(s[items[k]].truncated()); });
    bestEffort([&] {
        v[8] = Tagged((s[siKojidaka] - s[siZairyoGaichu] - s[siKeihiRomu] - s[siHankanhi]).truncated());
    });
    return v;
}

// Acts once per request: the entered trades, indexes and amounts are emptied and the flag is
// dropped, so a second call leaves new entries alone. Returns whether anything was emptied.
bool HonourKojiSelGyosyuReset(SimulationState& state) {
    if (!state.KojiSelGyosyuReset)
        return false;
    KojiSelSimSetData& set = state.KojiSelSimSet;
    set.WorkGyosyu.fill(0);
    set.WorkIndex.fill(0);
    set.Work.fill(Tagged(Decimal()));
    state.KojiSelGyosyuReset = false;
    return true;
}

// Row 0 of the list takes the codes in priority order. Row 1 holds the has-works flags, which
// StartKojiSelSimulation sets from the entered works.
void TakeKojiSelPriority(KojiSelSimSetData& set, std::span<const std::int16_t> codes) {
    const auto n = static_cast<std::int32_t>(codes.size());
    set.GyosyuCount = static_cast<std::int16_t>(n);
    set.GyosyuList.resize(2, n);
    for (std::int32_t i = 0; i < n; ++i)
        set.GyosyuList(0, static_cast<std::size_t>(i)) = codes[static_cast<std::size_t>(i)];
}

// Returns copies, so later changes to the list's flags do not show in a vector already taken.
std::vector<KojiSelTrade> KojiSelPriority(const KojiSelSimSetData& set) {
    std::vector<KojiSelTrade> trades;
    if (set.GyosyuList.count1 < 2)
        return trades;
    // Taking the smaller of the stored count and the real number of columns keeps the reads inside
    // the list when the two differ.
    const std::int32_t n = std::min<std::int32_t>(set.GyosyuCount, set.GyosyuList.count2);
    for (std::int32_t i = 0; i < n; ++i) {
        const auto j = static_cast<std::size_t>(i);
        trades.push_back({set.GyosyuList(0, j), set.GyosyuList(1, j) != 0});
    }
    return trades;
}

// A number past the last work is ignored. A code of 0 takes the work out of the simulation, as
// KojiSelWorkValid asks for a code above 0.
void EditKojiSelTrade(KojiSelSimSetData& set, std::size_t w, std::int16_t code) {
    if (w < KojiSelWorks)
        set.WorkGyosyu[w] = code;
}

void EditKojiSelAmount(KojiSelSimSetData& set, std::size_t w, int item, const QString& text) {
    if (w >= KojiSelWorks || item < 0 || item >= static_cast<int>(KojiSelAmounts) || KojiSelItemDerived(item))
        return;
    // Text that cannot be read as a number becomes zero instead of leaving the old amount in
    // place.
    Decimal value = Decimal::parse(QStringView(text).trimmed()).value_or(Decimal());
    // Item 0 may have ten digits, the other items nine; a larger entry is lowered to the limit,
    // not refused.
    const Decimal& cap = item == 0 ? Limit10Digits : Limit9Digits;
    if (value > cap)
        value = cap;
    set.Work(w, static_cast<std::size_t>(item)) = Tagged(value);
    // The derived items must follow at once, because StartKojiSelSimulation tests them and the
    // cases add them up as stored.
    DeriveKojiSelWork(set, w);
}

// Example: item 0 = 1000, item 1 = 300, items 3, 4, 5 = 500, 200, 50 and item 6 = 400 give item 2
// = 700, item 7 = 350 and item 8 = 250. These relations are what keep the balance sheet balanced
// when the work is booked.
void DeriveKojiSelWork(KojiSelSimSetData& set, std::size_t w) {
    if (w >= KojiSelWorks)
        return;
    const auto k = [&](std::size_t i) { return workItem(set, w, i); };
    bestEffort([&] { set.Work(w, 2) = Tagged(k(0) - k(1)); });
    bestEffort([&] { set.Work(w, 7) = Tagged(k(3) + k(4) + k(5) - k(6)); });
    bestEffort([&] { set.Work(w, 8) = Tagged(k(0) - k(3) - k(4) - k(5)); });
}

// A work takes part only with a trade code and an item 0 above zero; the range test comes first
// and guards the array reads.
bool KojiSelWorkValid(const KojiSelSimSetData& set, std::size_t w) {
    return w < KojiSelWorks && set.WorkGyosyu[w] > 0 && workItem(set, w, 0) > Decimal();
}

// Checks the entries and prepares the run. At the first failed check it returns with a message and
// without setting ok; WorkIndex and the flags may already be partly rewritten by then, while
// WorkCount is set only on success.
KojiSelStart StartKojiSelSimulation(KojiSelSimSetData& set) {
    KojiSelStart r;
    const std::vector<KojiSelTrade> priority = KojiSelPriority(set);
    for (std::size_t i = 0; i < priority.size(); ++i)
        set.GyosyuList(1, i) = 0;
    Decimal advances;
    Decimal costs;
    std::int16_t valid = 0;
    for (std::size_t w = 0; w < KojiSelWorks; ++w) {
        if (!KojiSelWorkValid(set, w))
            continue;
        // Packs the valid works to the front: if only works 0 and 3 are valid, WorkIndex begins 0,
        // 3. valid never exceeds w, so the write stays in range.
        set.WorkIndex[static_cast<std::size_t>(valid)] = static_cast<std::int16_t>(w);
        for (std::size_t i = 0; i < priority.size(); ++i)
            if (priority[i].code == set.WorkGyosyu[w])
                set.GyosyuList(1, i) = 1;
        advances += workItem(set, w, 1);
        costs += workItem(set, w, 6);
        // Item 2 is item 0 less item 1, so it is negative when the advances exceed the work's
        // whole amount.
        if (workItem(set, w, 2) < Decimal()) {
            r.message = workHeading(w) + QStringLiteral("の") + LoadResString(42214);
            return r;
        }
        // Item 7 is negative when item 6 is larger than items 3, 4 and 5 together.
        if (workItem(set, w, 7) < Decimal()) {
            r.message = workHeading(w) + QStringLiteral("の") + LoadResString(42215);
            return r;
        }
        ++valid;
    }
    if (valid == 0) {
        r.message = LoadResString(42207);
        return r;
    }
    // The sum runs over all valid works, because one case completes them all and takes the whole
    // sum off the present figure. set.Current must therefore be filled before this call.
    if (advances > amountOf(set.Current[1])) {
        r.message = LoadResString(42204);
        return r;
    }
    if (costs > amountOf(set.Current[6])) {
        r.message = LoadResString(42205);
        return r;
    }
    set.WorkCount = valid;
    r.ok = true;
    // Each valid work is either completed or left, so 3 valid works give 8 combinations.
    r.comboCount = std::int64_t{1} << valid;
    return r;
}

// Books the item changes d and the tax change t on top of s. w is rebuilt from s on each call, so
// repeated calls do not add up. s must be a separate copy, not w itself, since the subtotals below
// are taken from the differences between w and s.
void ApplyKojiSelFigures(Figures& w, const Figures& s, const Items& d, const Decimal& t) {
    w = s;
    bestEffort([&] {
        // The profit change before tax; the profit lines down to pre-tax take m, and the lines
        // after tax take m - t.
        const Decimal m = d[0] - d[3] - d[4] - d[5];
        w[siKojidaka] = s[siKojidaka] + d[0];
        w[siUriage] = s[siUriage] + d[0];
        w[siMiseiUkeire] = s[siMiseiUkeire] + d[1];
        w[siMisyunyuUrikake] = s[siMisyunyuUrikake] + d[2];
        w[siZairyoGaichu] = s[siZairyoGaichu] + d[3];
        w[siKeihiRomu] = s[siKeihiRomu] + d[4];
        w[siKojiGenka] = s[siKojiGenka] + d[3] + d[4];
        w[siUriageGenka] = s[siUriageGenka] + d[3] + d[4];
        w[siUriageSoRieki] = s[siUriageSoRieki] + d[0] - d[3] - d[4];
        w[siHankanhi] = s[siHankanhi] + d[5];
        for (SummaryItem item : {siEigyoRieki, siKeijoRieki, siZeibikimaeRieki})
            w[item] = s[item] + m;
        w[siMiseiShisyutu] = s[siMiseiShisyutu] + d[6];
        w[siMibaraiKaikake] = s[siMibaraiKaikake] + d[7];
        w[siHojinZeito] = s[siHojinZeito] + t;
        for (SummaryItem item : {siTokiJunRieki, siSonekiMisyobun, siRiekiMisyobun, siTorikuzushiGokei,
                                 siJikiKurikoshi, siTaisyakuMisyobun, siRiekiJoyo, siShihonGokei})
            w[item] = s[item] + m - t;
        // A tax decrease beyond the unpaid taxes is a refund, an asset.
        w[siMibaraiHojinZei] = s[siMibaraiHojinZei] + t;
        // Example: unpaid taxes of 30 and t = -50 give -20, so the unpaid taxes become 0 and the
        // other current assets grow by 20.
        if (w[siMibaraiHojinZei] < Decimal()) {
            w[siSonotaRyudoShisan] = s[siSonotaRyudoShisan] - w[siMibaraiHojinZei];
            w[siMibaraiHojinZei] = Decimal();
        }
        // The two differences carry the refund into the totals: in that example they add 20 to the
        // assets and take 30 off the liabilities, which matches the 50 added to equity.
        const Decimal a = d[6] + d[2] + (w[siSonotaRyudoShisan] - s[siSonotaRyudoShisan]);
        const Decimal l = d[1] + d[7] + (w[siMibaraiHojinZei] - s[siMibaraiHojinZei]);
        w[siRyudoShisan] = s[siRyudoShisan] + a;
        w[siShisanGokei] = s[siShisanGokei] + a;
        w[siRyudoFusai] = s[siRyudoFusai] + l;
        w[siFusaiGokei] = s[siFusaiGokei] + l;
        // Equals the asset change when the derived items hold. With the work 1000, 300, 500, 200,
        // 50, 400 and no tax change, a = -400 + 700 = 300, l = -300 + 350 = 50 and m = 250, so
        // both sides rise by 300.
        w[siFusaiShihonGokei] = s[siFusaiShihonGokei] + m - t + l;
    });
}

namespace {

Items deltasOf(const KojiSelSimCaseData& c) {
    Items d;
    for (std::size_t k = 0; k < KojiSelAmounts; ++k)
        d[k] = amountOf(c.Delta[k]);
    return d;
}

// A case from the choices of the valid-work positions (true: completed).
void buildCase(const KojiSelSimSetData& set, std::span<const bool> completed, KojiSelSimCaseData& c) {
    // Starts from an empty record, so the works left uncompleted keep a Choice of 0.
    c = KojiSelSimCaseData{};
    Items delta{};
    std::array<Decimal, SlotCount - 1> perSlot{};
    for (std::size_t i = 0; i < completed.size(); ++i) {
        const auto w = static_cast<std::size_t>(set.WorkIndex[i]);
        if (w >= KojiSelWorks || !completed[i])
            continue;
        // Choice is kept by the work's own number, not by valid position; -1 marks a completed
        // work.
        c.Choice[w] = -1;
        // Works of the same trade add up in one slot. A code without a construction slot adds
        // nothing here, but its items still enter the total changes.
        if (const std::optional<int> slot = ConstructionSlotOfCode(set.WorkGyosyu[w]))
            perSlot[static_cast<std::size_t>(*slot)] += workItem(set, w, 0);
        for (std::size_t k = 0; k < KojiSelAmounts; ++k) {
            // Items 1 and 6 leave the balance sheet when a work is completed, so they count as
            // decreases; the other items are increases.
            if (k == 1 || k == 6)
                delta[k] -= workItem(set, w, k);
            else
                delta[k] += workItem(set, w, k);
        }
    }
    // Taken from the summed items, replacing the sum built in the loop, so that item 8 agrees with
    // the profit change the booking works out.
    delta[8] = delta[0] - delta[3] - delta[4] - delta[5];
    for (std::size_t k = 0; k < KojiSelAmounts; ++k)
        c.Delta[k] = Tagged(delta[k]);
    for (std::size_t s = 0; s < perSlot.size(); ++s)
        c.GyosyuDelta[s] = Tagged(perSlot[s]);
}

} // namespace

namespace {

// Enumerate: one level per valid work, the last valid work on the outermost level, the first
// innermost; completed (0) first.
EnumerationResult walkKojiSelWorks(std::size_t works, const RunSettings& settings) {
    if (works == 0)
        return {};
    const std::vector<OdometerItem> items(works, OdometerItem{0, 1, 1, 0});
    return Enumerate(items, KeptRule::keepAll(), static_cast<std::int64_t>(KojiSelCaseRoom), settings.cancel,
                     settings.progress);
}

// The completed valid-work positions of case k: item i of the walk is position works - 1 - i.
std::array<bool, KojiSelWorks> completedWorksOf(const EnumerationResult& walk, std::int64_t k,
                                                std::size_t works) {
    std::array<bool, KojiSelWorks> completed{};
    const std::span<const std::int64_t> d = walk.caseDeltas(k, works);
    // With 3 works, the deltas 0, 1, 1 complete only the work at position 2.
    for (std::size_t i = 0; i < works; ++i)
        completed[works - 1 - i] = d[i] == 0;
    return completed;
}

// What scoring a case reads, worked out once per run: each valid work's items and trade slot, the
// priority trades' slots, and X1 of each priority trade per set of its completed works.
struct KojiSelTables {
    // Works are numbered here by valid position, trades by priority position. A slot of -1 means
    // the code has no construction slot.
    std::size_t works = 0;
    std::array<Items, KojiSelWorks> workItems{};
    std::array<int, KojiSelWorks> workSlot{};
    std::vector<int> tradeSlots;
    std::size_t positions = 0;
    std::array<std::uint32_t, SlotCount> worksOf{}; // bit i: valid work i counts for position n
    std::vector<std::vector<std::int16_t>> x1Of;    // by position, by its completed works
};

KojiSelTables kojiSelTables(const KojiSelSimSetData& set, const std::vector<KojiSelTrade>& priority,
                            std::size_t works, const ScoreBase& base) {
    KojiSelTables t;
    t.works = works;
    for (std::size_t i = 0; i < works; ++i) {
        const auto w = static_cast<std::size_t>(set.WorkIndex[i]);
        t.workSlot[i] = -1;
        if (w >= KojiSelWorks)
            continue;
        for (std::size_t k = 0; k < KojiSelAmounts; ++k)
            t.workItems[i][k] = workItem(set, w, k);
        t.workSlot[i] = ConstructionSlotOfCode(set.WorkGyosyu[w]).value_or(-1);
    }
    for (const KojiSelTrade& trade : priority)
        t.tradeSlots.push_back(ConstructionSlotOfCode(trade.code).value_or(-1));
    // A key has room for SlotCount P values, so later priority trades are not scored.
    t.positions = std::min(t.tradeSlots.size(), std::size_t{SlotCount});

    // A case moves the working summary only, never a base-year trade amount, so X1 of a priority
    // trade depends on nothing but which of its works are completed: it is worked out once per such
    // set of works, not once per case.
    for (std::size_t n = 0; n < t.positions; ++n)
        for (std::size_t i = 0; i < works; ++i)
            if (t.tradeSlots[n] >= 0 && t.tradeSlots[n] == t.workSlot[i])
                t.worksOf[n] |= std::uint32_t{1} << i;
    // The set of completed works is itself the index, hence 2 to the power of works entries. Only
    // subsets of worksOf are filled, and scoring masks its lookup in the same way.
    t.x1Of.assign(t.positions, std::vector<std::int16_t>(std::size_t{1} << works));
    ScoreWorkspace ws(base);
    const ScoreContext context = ws.context();
    for (std::size_t n = 0; n < t.positions; ++n) {
        // Steps through the subsets of the trade's works from the full set down: for the bits 101
        // it visits 101, 100, 001 and 000.
        for (std::uint32_t sub = t.worksOf[n];; sub = (sub - 1) & t.worksOf[n]) {
            Decimal increment;
            for (std::size_t i = 0; i < works; ++i)
                if ((sub >> i) & 1U)
                    increment += t.workItems[i][0];
            t.x1Of[n][sub] = CalcX1(context, ws.scores, t.tradeSlots[n], increment);
            // The empty set must be scored too, so the end test stands after the work; stepping on
            // from 0 would start again at the full set.
            if (sub == 0)
                break;
        }
    }
    return t;
}

// Score: each case into its key (the tax change and P of each priority trade).
std::vector<RankKey> scoreKojiSelCases(const EnumerationResult& walk, const KojiSelTables& t,
                                       const ScoreBase& base, const RunSettings& after) {
    const Figures& s = base.work.WorkSummary;
    const TradeZScores z = BaseZScores(base);
    std::vector<RankKey> keys(static_cast<std::size_t>(walk.kept));
    ScoreCases(
        walk.kept, base,
        [&](ScoreWorkspace& ws, std::int64_t k) {
            // Each case writes only the key at its own number, so the cases can be scored on
            // several threads without sharing a result.
            RankKey& key = keys[static_cast<std::size_t>(k)];
            key.index = static_cast<std::int32_t>(k);
            const std::array<bool, KojiSelWorks> completed = completedWorksOf(walk, k, t.works);
            Items d{};
            std::uint32_t done = 0;
            for (std::size_t i = 0; i < t.works; ++i) {
                if (!completed[i])
                    continue;
                done |= std::uint32_t{1} << i;
                for (std::size_t j = 0; j < KojiSelAmounts; ++j) {
                    // The signs must be the same as in buildCase, or the record written later
                    // would differ from the case scored here.
                    if (j == 1 || j == 6)
                        d[j] -= t.workItems[i][j];
                    else
                        d[j] += t.workItems[i][j];
                }
            }
            std::array<std::int16_t, SlotCount> x1{};
            // Masking drops the completed works of other trades, leaving the index under which
            // this trade's X1 was stored.
            for (std::size_t n = 0; n < t.positions; ++n)
                x1[n] = t.x1Of[n][done & t.worksOf[n]];
            d[8] = d[0] - d[3] - d[4] - d[5];
            const Decimal m = d[8];
            // The tax change depends on the figures after the case, so the case is first booked
            // with no tax change, and then booked again from s with the tax found.
            key.tax = ProfitChangeTaxDelta(
                ws, m, [&] { ApplyKojiSelFigures(ws.work.WorkSummary, s, d, Decimal()); });
            ApplyKojiSelFigures(ws.work.WorkSummary, s, d, key.tax);
            const ScoreContext context = ws.context();
            // The Y inputs must be rebuilt from the booked summary before the P values are scored.
            CalcCaseYInputs(ws);
            ScoreTradePFromX1(context, ws.scores, z, TradePChange{d[0], 0},
                              std::span<const int>(t.tradeSlots.data(), t.positions),
                              std::span<const std::int16_t>(x1.data(), t.positions),
                              std::span<std::int16_t>(key.p.data(), t.positions));
        },
        after.threads, nullptr);
    return keys;
}

// Rank: the rank of each case per priority trade with works (by case), then the final order: P of
// those trades in priority order, highest first, then the smaller tax change.  nullopt when
// Cancel was pressed before a ranking pass.
std::optional<std::vector<std::vector<std::int16_t>>>
rankKojiSelCases(std::vector<RankKey>& keys, const std::vector<KojiSelTrade>& priority, std::size_t positions,
                 const RunSettings& after) {
    // Filed by walk number, not by place in keys, because the keys are moved by sorting. A trade
    // without works keeps rank 0.
    std::vector<std::vector<std::int16_t>> ranks(keys.size(), std::vector<std::int16_t>(priority.size(), 0));
    if (!RankTradesByP(
            keys, positions, after, [&priority](std::size_t n) { return priority[n].hasWorks; },
            [&priority](std::size_t pass) { return priority[pass].code; },
            [&ranks](const RankKey& key, std::size_t n, std::int16_t rank) {
                ranks[static_cast<std::size_t>(key.index)][n] = rank;
            }))
        return std::nullopt;
    std::vector<std::size_t> keyed;
    for (std::size_t n = 0; n < positions; ++n)
        if (priority[n].hasWorks)
            keyed.push_back(n);
    // P values of 820 and 800 come before 820 and 790 whatever the tax; with all of them equal, a
    // tax change of -50 comes before one of 10.
    SortTradeKeys(
        keys,
        [&keyed](const RankKey& a, const RankKey& b) {
            for (const std::size_t n : keyed)
                if (a.p[n] != b.p[n])
                    return a.p[n] > b.p[n];
            return a.tax < b.tax;
        },
        after);
    return ranks;
}

// The case records, written once in the final order.
void writeKojiSelCases(SimulationState& state, const EnumerationResult& walk,
                       const std::vector<RankKey>& keys, std::vector<std::vector<std::int16_t>>& ranks,
                       std::size_t works) {
    // Record k is the k-th case of the final order, while its choices and ranks are fetched by
    // walk number. Each walk number occurs once, so its ranks can be moved out instead of copied.
    std::vector<KojiSelSimCaseData>& cases = CaseRoom(state.KojiSelSimCases, walk.kept);
    for (std::size_t k = 0; k < keys.size(); ++k) {
        const RankKey& key = keys[k];
        const std::array<bool, KojiSelWorks> completed = completedWorksOf(walk, key.index, works);
        KojiSelSimCaseData& c = cases[k];
        buildCase(state.KojiSelSimSet, std::span<const bool>(completed.data(), works), c);
        c.P = key.p;
        c.TaxDelta = Tagged(key.tax);
        c.GyosyuRank = std::move(ranks[static_cast<std::size_t>(key.index)]);
    }
}

} // namespace

// Relies on the preparation by StartKojiSelSimulation and does not check the works again. The
// model is only read; the results go into state.
RunVerdict RunKojiSelSimulation(const ReviewModel& model, SimulationState& state,
                                const RunSettings& settings) {
    KojiSelSimSetData& set = state.KojiSelSimSet;
    // Cleared before the walk, so a run that ends early does not leave the rank and count of the
    // previous one.
    set.CurRank = 0;
    set.Count = 0;
    const std::vector<KojiSelTrade> priority = KojiSelPriority(set);
    const std::size_t works = static_cast<std::size_t>(std::clamp<int>(set.WorkCount, 0, KojiSelWorks));

    const EnumerationResult walk = walkKojiSelWorks(works, settings);
    const std::int64_t combos = std::int64_t{1} << works;
    if (const RunVerdict verdict = AcceptTradeWalk(walk, 0, combos, settings, state, set.Count);
        verdict != RunVerdict::Shown)
        return verdict;
    // The settings for the steps after the walk; scoring, ranking and the cancel test below use
    // these instead of the caller's.
    const RunSettings after = SettingsAfterWalk(settings, walk);

    const ScoreBase base = MakeScoreBase(model);
    const KojiSelTables tables = kojiSelTables(set, priority, works, base);
    std::vector<RankKey> keys = scoreKojiSelCases(walk, tables, base, after);
    std::optional<std::vector<std::vector<std::int16_t>>> ranks =
        rankKojiSelCases(keys, priority, tables.positions, after);
    if (!ranks) {
        // SimCancel tells the caller that the run ended by Cancel; the case records have not been
        // written at this point.
        state.SimCancel = true;
        return RunVerdict::Declined;
    }
    writeKojiSelCases(state, walk, keys, *ranks, works);
    // A Cancel during the final sort lets the sort finish; the caller then shows nothing.
    if (after.cancel && after.cancel->isCancelled()) {
        state.SimCancel = true;
        return RunVerdict::Declined;
    }
    return RunVerdict::Shown;
}

// Returns positions in the priority list, not trade codes, so they can also index a case's P and
// GyosyuRank. Before StartKojiSelSimulation has set the flags, the result does not reflect the
// entered works.
std::vector<std::size_t> KojiSelShownPositions(const KojiSelSimSetData& set) {
    std::vector<std::size_t> shown;
    const std::vector<KojiSelTrade> priority = KojiSelPriority(set);
    for (std::size_t i = 0; i < priority.size(); ++i)
        if (priority[i].hasWorks)
            shown.push_back(i);
    return shown;
}

// The slots are passed in the order of the shown positions, skipping trades without works, whereas
// a case's P is indexed by the full priority position.
void SetKojiSelCurrentP(const ReviewModel& model, KojiSelSimSetData& set) {
    const std::vector<KojiSelTrade> priority = KojiSelPriority(set);
    std::vector<int> tradeSlots;
    for (const std::size_t i : KojiSelShownPositions(set))
        tradeSlots.push_back(ConstructionSlotOfCode(priority[i].code).value_or(-1));
    set.CurP = CurrentTradeP(model, tradeSlots);
}

// Numbers the cases from 1 in their stored order, so it must follow the final sort. CurRank
// becomes the rank of the case that completes no work, which stands for the present data, and
// stays 0 if that case is not listed.
void FillKojiSelList(SimulationState& state) {
    KojiSelSimSetData& set = state.KojiSelSimSet;
    set.CurRank = 0;
    // Bounded by the records present, so a stored count that is too large cannot read past them.
    const std::int32_t count =
        std::clamp<std::int32_t>(set.Count, 0, static_cast<std::int32_t>(state.KojiSelSimCases.size()));
    const std::size_t works = static_cast<std::size_t>(std::clamp<int>(set.WorkCount, 0, KojiSelWorks));
    for (std::int32_t r = 0; r < count; ++r) {
        KojiSelSimCaseData& c = state.KojiSelSimCases[static_cast<std::size_t>(r)];
        c.Rank = static_cast<std::int16_t>(r + 1);
        bool none = true;
        for (std::size_t i = 0; i < works; ++i) {
            const auto w = static_cast<std::size_t>(set.WorkIndex[i]);
            if (w < KojiSelWorks && c.Choice[w] != 0)
                none = false;
        }
        if (none)
            set.CurRank = c.Rank;
    }
}

void ApplyKojiSelCase(ReviewModel& model, const KojiSelSimSetData& set, const KojiSelSimCaseData& c) {
    // A copy is needed because the booking overwrites the summary while still reading the old
    // figures.
    const Figures saved = model.work.WorkSummary;
    const Items d = deltasOf(c);
    ApplyKojiSelFigures(model.work.WorkSummary, saved, d, amountOf(c.TaxDelta));
    for (const KojiSelTrade& t : KojiSelPriority(set)) {
        const std::optional<int> slot = ConstructionSlotOfCode(t.code);
        if (!slot)
            continue;
        Tagged& amount = model.work.KojidakaAmount[static_cast<std::size_t>(*slot)];
        bestEffort([&] {
            amount = Tagged(amountOf(amount) + amountOf(c.GyosyuDelta[static_cast<std::size_t>(*slot)]));
        });
    }
    Tagged& total = model.work.KojidakaAmount[SlotTotal];
    // The total takes the case's whole change in item 0, not a sum of the per-trade changes above.
    bestEffort([&] { total = Tagged(amountOf(total) + d[0]); });
    // Comes last, as the Y inputs are worked out from the figures just moved.
    CalcYInputs(model.context(), model.scores);
}

// Gives two lines for each completed work: its letter and trade, then its entered amounts. The
// derived items are left out because they follow from those. The amounts are read from set, so
// this must run before the completed works are emptied.
QStringList KojiSelLogLines(const KojiSelSimSetData& set, const KojiSelSimCaseData& c) {
    QStringList lines;
    const std::size_t works = static_cast<std::size_t>(std::clamp<int>(set.WorkCount, 0, KojiSelWorks));
    const auto item = [&](int label, std::size_t w, std::size_t k) {
        return LoadResString(label) + QStringLiteral(":") + FormatLogAmount(workItem(set, w, k));
    };
    for (std::size_t i = 0; i < works; ++i) {
        const auto w = static_cast<std::size_t>(set.WorkIndex[i]);
        if (w >= KojiSelWorks || c.Choice[w] != -1)
            continue;
        const std::optional<int> slot = ConstructionSlotOfCode(set.WorkGyosyu[w]);
        lines << JoinLogFields({LogField(LoadResString(46060), workLetter(w)),
                                LogField(LoadResString(46061), slot ? GyosyuName(*slot) : QString())});
        lines << JoinLogFields({item(41512, w, 0), item(41513, w, 1), item(41515, w, 3), item(41516, w, 4),
                                item(41517, w, 5), item(41518, w, 6)});
    }
    return lines;
}

// The order matters: the log reads the works' amounts before they are emptied, and the income
// table needs the net profit already booked by ApplyKojiSelCase.
void KeepKojiSelCase(ReviewModel& model, SimulationState& state, const KojiSelSimCaseData& c) {
    KojiSelSimSetData& set = state.KojiSelSimSet;
    AppendLogEntry(SimLogFor(state.GyakusanRunning), SimLogTitle(SimKinds::KojiSel), KojiSelLogLines(set, c));
    ApplyKojiSelCase(model, set, c);
    for (std::size_t w = 0; w < KojiSelWorks; ++w) {
        // Only completed works are emptied, so they cannot be booked a second time; the others
        // stay entered for a further run.
        if (c.Choice[w] != -1)
            continue;
        set.WorkGyosyu[w] = 0;
        for (std::size_t k = 0; k < KojiSelAmounts; ++k)
            set.Work(w, k) = Tagged(Decimal());
    }
    SetIncomeTableForProfit(model.ZeigakuSheet, model.work.WorkSummary[siTokiJunRieki], amountOf(c.TaxDelta));
    FinishKeptCase(model);
    state.DataDirty = true;
    // Dropping a pending reset lets the works that were not completed survive the next call of
    // HonourKojiSelGyosyuReset.
    state.KojidakaGyosyuReset = false;
    state.KojiSelGyosyuReset = false;
    state.SimHistoryExists = true;
}

} // namespace nv
