/*
 * Runs the profit appropriation simulation from set-up to the kept case. SetRiekiBase fills the
 * current values and the distributable amount, StartRiekiSimulation checks the limits and counts,
 * and RunRiekiSimulation enumerates the cases and ranks them by score. Scoring a case stores its
 * tax change in TaxDelta, which KeepRiekiCase later reads instead of working it out again. Scoring
 * and keeping both go through ApplyRiekiFigures, so the figures kept are those that were scored.
 */
#include "simulation/financial/appropriation/appropriation.h"

#include "model/best_effort.h"
#include "simulation/engine/income_table.h"
#include "simulation/engine/simulation_log.h"

namespace nv {

namespace {

// Indexes into the Current, Lower, Upper and Delta arrays and into the enumerated units.
// RiekiItemLabel and PreviewRiekiCase write the same positions as plain 6, 8 and 9, so a change
// must reach them too.
constexpr std::size_t Dividends = 6;       // 株主配当金・役員賞与金, item 68
constexpr std::size_t CarriedForward = 8;  // 次期繰越利益, item 69
constexpr std::size_t SurplusDividend = 9; // 配当金, item 72

// Shared by the start count and the run, so both work on the same grid for the same settings.
std::optional<OdometerGrid> riekiOdometer(const RiekiSimSetData& set) {
    return GridFor(set.Lower, set.Upper, set.Current, set.Tani);
}

Decimal delta(const RiekiSimCaseData& c, std::size_t i) {
    return RecordAmount(c.Delta[i]);
}

} // namespace

QString RiekiItemLabel(int item) {
    switch (item) {
    case 6:
        return QStringLiteral("株主配当金・役員賞与金");
    case 8:
        return QStringLiteral("次期繰越利益");
    case 9:
        return QStringLiteral("配当金");
    default:
        return QStringLiteral(" ");
    }
}

// A negative difference is left out rather than netted: 300 and -100 give 300, not 200.
Decimal RiekiHyokaSagaku(const SummaryFigures& w) {
    Decimal h;
    for (SummaryItem item : {siTochiSaihyoka, siKabushikiHyoka})
        if (w[item] > Decimal())
            h += w[item];
    return h;
}

// Works in the units of the summary. The amount stays 0 until a branch sets it, and a calculation
// that does not complete gives 0.
Decimal CalcHaitouKanou(const SummaryFigures& w, const Decimal& interimDividend, const Decimal& hyokaSagaku) {
    Decimal amount;
    const bool done = bestEffort([&] {
        const Decimal capital = w[siShihonkin];
        const Decimal reserves = w[siShihonJunbi] + w[siRiekiJunbi];
        const Decimal deducted = capital + w[siShinkabuHaraikomi] + reserves + hyokaSagaku;
        const Decimal surplus = w[siShihonGokei] - deducted;
        const Decimal deferred = w[siKaigyoKaihatsu];
        // Picks the rule by whether the deferred item is covered by the reserves plus the interim
        // dividend; equality still counts as covered.
        if (deferred <= reserves + interimDividend) {
            // The room left until the reserves reach a quarter of the capital.
            const Decimal room = (capital * Decimal::fromParts(25, 2, false)).truncated() - reserves;
            if (room >= Decimal()) {
                // With capital 1000 and reserves 200, room is 250 - 200 = 50. A surplus of 440 has
                // an eleventh of 40, which fits, so 400 is distributable and 40 stays for the
                // reserve. A surplus of 1100 would need 100, more than the room, so only the 50 is
                // held back and 1050 is distributable.
                if (room >= (surplus / Decimal(11)).truncated())
                    amount = (surplus * Decimal(10) / Decimal(11)).truncated();
                else
                    amount = surplus - room;
            } else {
                // The reserves already exceed a quarter of the capital: no earned reserve is to be
                // built for a dividend, so the whole surplus is distributable.
                amount = surplus.truncated();
            }
        } else {
            // Here the deferred item is deducted in place of the reserves and the paid-in amount
            // for new shares.
            amount = w[siShihonGokei] - capital - deferred - hyokaSagaku;
        }
    });
    if (!done || amount < Decimal())
        return Decimal();
    return amount;
}

void SetRiekiBase(RiekiSimSetData& set, const ReviewModel& model) {
    const SummaryFigures& w = model.work.WorkSummary;
    const auto whole = [](const Decimal& d) { return Tagged(d.truncated()); };
    bestEffort([&] {
        set.Current[0] = whole(w[siTaisyakuMisyobun]);
        set.Current[1] = whole(w[siNiniTsumitate]);
        set.Current[2] = whole(w[siNiniTsumitate] + w[siTaisyakuMisyobun]);
        set.Current[3] = whole(w[siTaisyakuMisyobun]);
        set.Current[4] = whole(w[siTsumitateTorikuzushi]);
        set.Current[5] = whole(w[siTaisyakuMisyobun] + w[siTsumitateTorikuzushi]);
        set.Current[6] = whole(w[siHaitoSyoyo]);
        set.Current[7] = whole(w[siJunbiTsumitate]);
        set.Current[8] = whole(w[siJikiKurikoshi]);
        set.Current[9] = whole(w[siJoyoHaito]);
    });
    // Copied only after Current is filled, so that every item starts with no range to vary.
    set.Lower = set.Current;
    set.Upper = set.Current;
    set.HyokaSagaku = Tagged(RiekiHyokaSagaku(w));
    const Decimal interim = RecordAmount(model.data->HojinZaimu[0].PLValue[73]);
    // Reads back the HyokaSagaku stored just above, so that assignment must come first.
    set.HaitouKanou = Tagged(CalcHaitouKanou(w, interim, RecordAmount(set.HyokaSagaku)));
}

// The checks run in order and the first failure returns its message without counting. Nothing in
// set is changed by a refusal.
StartResult StartRiekiSimulation(RiekiSimSetData& set, const SummaryFigures& w) {
    StartResult refused;
    for (std::size_t i = 0; i < RiekiItems; ++i) {
        if (RecordAmount(set.Lower[i]) > RecordAmount(set.Upper[i])) {
            refused.message = LowerAboveUpperMessage(RiekiItemLabel(static_cast<int>(i)));
            return refused;
        }
    }
    // Testing the upper limit is enough, since it is the largest value the item can take in a
    // case.
    if (RecordAmount(set.Upper[SurplusDividend]) > w[siJoyoShobunMoto]) {
        refused.message = QStringLiteral("配当金がその他資本剰余金を上回っています。");
        return refused;
    }
    const Decimal distributable = RecordAmount(set.HaitouKanou);
    if (RecordAmount(set.Upper[Dividends]) > distributable ||
        RecordAmount(set.Upper[SurplusDividend]) > distributable) {
        refused.message = QStringLiteral("株主配当金の上限が、配当可能額を上回っています。");
        return refused;
    }
    // Without a positive step there is no grid to walk, so the ranges collapse to the current
    // values. This follows the checks, so limits that break a rule are refused even with a step of
    // 0.
    if (RecordAmount(set.Tani) <= Decimal()) {
        set.Lower = set.Current;
        set.Upper = set.Current;
    }
    return CountForStart(riekiOdometer(set));
}

void ApplyRiekiFigures(SummaryFigures& w, const SummaryFigures& s, const Decimal& d6, const Decimal& d8,
                       const Decimal& d9, const Decimal& t) {
    // Starting again from s keeps a repeated apply from adding up. Callers pass a separate copy as
    // s, since w is overwritten while s is still being read.
    w = s;
    bestEffort([&] {
        w[siHojinZeito] = s[siHojinZeito] + t;
        for (SummaryItem item : {siTokiJunRieki, siSonekiMisyobun, siRiekiMisyobun, siTorikuzushiGokei})
            w[item] = s[item] - t;
        w[siHaitoSyoyo] = s[siHaitoSyoyo] + d6;
        w[siRiekiShobun] = s[siRiekiShobun] + d6;
        // In an enumerated case d8 is the opposite of d6, so the dividend increase comes out of
        // the carried profit, which also bears the tax change.
        w[siJikiKurikoshi] = s[siJikiKurikoshi] + d8 - t;
        w[siJoyoHaito] = s[siJoyoHaito] + d9;
        w[siJoyoShobunGaku] = s[siJoyoShobunGaku] + d9;
        w[siJoyoJikiKurikoshi] = s[siJoyoJikiKurikoshi] - d9;
        // Both sides of the balance sheet move alike when refund = liabilityChange - t. With t =
        // -30 and unpaid taxes of 20, the liabilities fall by 20 and the refund is 10: assets rise
        // by 10, and equity +30 with liabilities -20 also gives +10.
        const TaxBooking tax = BookTaxChange(w, s, t);
        const Decimal a = tax.refund;
        const Decimal l = tax.liabilityChange;
        w[siSonotaRyudoShisan] = s[siSonotaRyudoShisan] + a;
        w[siRyudoShisan] = s[siRyudoShisan] + a;
        w[siShisanGokei] = s[siShisanGokei] + a;
        w[siRyudoFusai] = s[siRyudoFusai] + l;
        w[siFusaiGokei] = s[siFusaiGokei] + l;
        for (SummaryItem item : {siTaisyakuMisyobun, siRiekiJoyo, siShihonGokei})
            w[item] = s[item] - t;
        w[siFusaiShihonGokei] = s[siFusaiShihonGokei] - t + l;
    });
}

void ApplyRiekiForScore(ScoreWorkspace& ws, RiekiSimCaseData& c) {
    // The workspace serves case after case, so the figures of the previous one must go before the
    // tax is worked out.
    ResetWorkspace(ws);
    const Decimal d6 = delta(c, Dividends);
    const Decimal d8 = delta(c, CarriedForward);
    const Decimal d9 = delta(c, SurplusDividend);
    Decimal t;
    // The factor turns the summary's thousands into single units: a dividend increase of 5 lowers
    // the retained income by 5000. If the calculation fails, t stays 0.
    bestEffort([&] { t = CaseTaxDelta(ws, Decimal(), Decimal(), Decimal(-1000) * d6); });
    c.TaxDelta = Tagged(t);
    // The full apply: the score listed is the score of the data the case would leave.
    ApplyRiekiFigures(ws.work.WorkSummary, ws.base.work.WorkSummary, d6, d8, d9, t);
    // Must follow the apply, because the Y inputs are built from the changed summary.
    CalcCaseYInputs(ws);
}

RunVerdict RunRiekiSimulation(const ReviewModel& model, SimulationState& state, const RunSettings& settings) {
    RiekiSimSetData& set = state.RiekiSimSet;
    ScoreBase base = MakeScoreBase(model);
    set.CurScore = PrepareBase(base, true, true);

    const std::optional<OdometerGrid> grid = riekiOdometer(set);
    EnumerationResult walk;
    if (grid) {
        // (c6 + d6) + (c9 + d9) < distributable, in grid units: d6 + d9 < room.
        const Decimal scale = Decimal::pow10(grid->scale);
        // Rounding up keeps the strict comparison exact in whole units: for a room of 10.5 the
        // bound is 11, so 10 passes and 11 does not; for a room of 10 the bound is 10, and 10
        // itself is rejected.
        const std::int64_t room =
            CeilUnits((RecordAmount(set.HaitouKanou) - RecordAmount(set.Current[Dividends]) -
                       RecordAmount(set.Current[SurplusDividend])) *
                      scale);
        // The first condition allows only a shift between dividends and carried profit, with their
        // sum unchanged. The dividend out of capital surplus is free of it and counts only against
        // the room.
        const KeptRule rule = KeptRule::custom([room](std::span<std::int64_t> d) {
            return d[Dividends] + d[CarriedForward] == 0 && d[Dividends] + d[SurplusDividend] < room;
        });
        walk = Enumerate(grid->items, rule, FinancialCaseCap, settings.cancel, settings.progress);
    }
    RunSettings interactive = settings;
    interactive.automaticMode = false; // the family runs only from its window
    // The code below dereferences grid, so it relies on a verdict other than Shown for the empty
    // walk left when no grid was formed.
    if (const RunVerdict verdict =
            AcceptWalk(walk, FinancialCaseCap, state.SimComboCount, interactive, state, set.Count);
        verdict != RunVerdict::Shown)
        return verdict;
    const RunSettings after = SettingsAfterWalk(settings, walk);
    std::vector<RiekiSimCaseData>& cases = KeptCases(state.RiekiSimCases, walk, *grid, RiekiItems);
    // The first callback writes TaxDelta into each case as it scores it; the second supplies the
    // size of a case's changes.
    return ScoreAndRank(
        cases, walk.kept, base, after, true, state.SimCancel,
        [](ScoreWorkspace& ws, RiekiSimCaseData& c) { ApplyRiekiForScore(ws, c); },
        [](const RiekiSimCaseData& c) { return AbsoluteChangeSum(c.Delta, 0, RiekiItems - 1); });
}

QStringList RiekiLogLines(const RiekiSimSetData& set, const RiekiSimCaseData& c, const QString& name) {
    QStringList lines;
    lines << JoinLogFields(
        {LogField(QStringLiteral("シミュレーション名："), name),
         LogField(QStringLiteral("単位金額："), FormatLogAmount(RecordAmount(set.Tani))),
         LogField(QStringLiteral("特定の自己株式："), FormatLogAmount(RecordAmount(set.HyokaSagaku)))});
    // Starts at item 6, as the items before it are not varied by a case. Unchanged items get no
    // line, so a case without changes logs only the heading line.
    for (std::size_t i = Dividends; i < RiekiItems; ++i) {
        const Decimal d = delta(c, i);
        if (d.isZero())
            continue;
        lines << JoinLogFields(
            {LogField(QStringLiteral("項目名："), RiekiItemLabel(static_cast<int>(i))),
             LogField(QStringLiteral("適用金額："), FormatLogAmount(RecordAmount(set.Current[i]) + d)),
             LogField(QStringLiteral("増減額："), FormatLogAmount(d))});
    }
    return lines;
}

void KeepRiekiCase(ReviewModel& model, SimulationState& state, const RiekiSimCaseData& c,
                   const QString& name) {
    // The appropriation runs only interactively: its entries always go to the main log.
    AppendLogEntry(SimLogFile::Main, SimLogTitle(SimKinds::Rieki), RiekiLogLines(state.RiekiSimSet, c, name));
    // A real copy is needed: the summary is both the source and the target of the apply.
    const SummaryFigures saved = model.work.WorkSummary;
    // Uses the tax change stored when the case was scored, so the case must have been through
    // ApplyRiekiForScore.
    const Decimal t = RecordAmount(c.TaxDelta);
    const Decimal d6 = delta(c, Dividends);
    ApplyRiekiFigures(model.work.WorkSummary, saved, d6, delta(c, CarriedForward), delta(c, SurplusDividend),
                      t);
    ZeigakuSheetData& sheet = model.ZeigakuSheet;
    // The dividend increase is paid out of the net profit and the taxable income.
    bestEffort([&] { sheet.NetProfit[2] = Tagged(RecordAmount(sheet.NetProfit[2]) + Decimal(1000) * d6); });
    // Kept apart from the net profit update, so a failure in one does not skip the other.
    bestEffort(
        [&] { sheet.TaxableIncome[2] = Tagged(RecordAmount(sheet.TaxableIncome[2]) + Decimal(1000) * d6); });
    // Follows the apply because it takes the net profit already changed by the tax.
    SetIncomeTableForProfit(sheet, model.work.WorkSummary[siTokiJunRieki], t);
    FinishKeptCase(model);
    state.DataDirty = true;
    state.SimHistoryExists = true;
}

} // namespace nv
