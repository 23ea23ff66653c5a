/*
 * Moves the depreciation held in four cost items and carries the change through costs, profits,
 * fixed assets, tax and equity. A run walks the limits of the cost rows, drops cases whose added
 * depreciation exceeds the fixed assets, then scores and ranks the rest. Scoring finds the tax
 * change and stores it in the case, and keeping the case reads it from there; both use
 * ApplySyokyakuFigures. Summary figures are in thousand yen, while the tax limit and the amounts
 * given to the tax calculation are in yen.
 */
#include "simulation/financial/depreciation/depreciation.h"

#include "model/best_effort.h"
#include "simulation/engine/income_table.h"
#include "simulation/engine/simulation_log.h"

namespace nv {

namespace {

const char16_t* const DepreciationRowLabels[SyokyakuItems] = {
    u"労務費（労務外注費除く）・経費", u"販売費及び一般管理費", u"営業外費用（その他）", u"特別損失",
    u"当期減価償却実施額"};

// Row 4 is the total of the others, so the grid must leave it out or it would be walked as a fifth
// independent item.
std::span<const Tagged> costRows(const std::array<Tagged, SyokyakuItems>& a) {
    return std::span<const Tagged>(a).first(SyokyakuCostRows);
}

std::optional<OdometerGrid> syokyakuOdometer(const SyokyakuSimSetData& set) {
    return GridFor(costRows(set.Lower), costRows(set.Upper), costRows(set.Current), set.Tani);
}

Decimal depreciationLimit(const ZeigakuSheetData& sheet) {
    return RecordAmount(sheet.DepreciationYen);
}

} // namespace

QString SyokyakuRowLabel(int row) {
    return QString::fromUtf16(DepreciationRowLabels[row]);
}

StartResult StartSyokyakuSimulation(SyokyakuSimSetData& set) {
    // A lower limit above its upper one would run on its lower value alone while the count took
    // it for several values: such limits are refused as the other simulations refuse them.
    for (std::size_t i = 0; i < SyokyakuCostRows; ++i) {
        // Only the cost rows are checked, as row 4 is not walked; the first bad row ends the start
        // with set unchanged.
        if (RecordAmount(set.Lower[i]) > RecordAmount(set.Upper[i])) {
            StartResult r;
            r.message = LowerAboveUpperMessage(SyokyakuRowLabel(static_cast<int>(i)));
            return r;
        }
    }
    // Without a positive step nothing can move, so all five rows, the total included, get their
    // current amounts as limits.
    if (RecordAmount(set.Tani) <= Decimal()) {
        for (std::size_t i = 0; i < SyokyakuItems; ++i) {
            set.Lower[i] = set.Current[i];
            set.Upper[i] = set.Current[i];
        }
    }
    return CountForStart(syokyakuOdometer(set));
}

Decimal ExcessDepreciation(const Decimal& depreciation, const Decimal& limitYen, bool whole) {
    // With a limit of 1,000,000 yen, depreciation of 1,200 gives 200,000, while 900 gives
    // -100,000, which becomes 0.
    Decimal e = Decimal(1000) * depreciation - limitYen;
    if (whole)
        e = e.truncated();
    return e < Decimal() ? Decimal() : e;
}

// Leaves out Delta[4], the stored total, so that summing the result does not count the changes
// twice.
std::array<Decimal, SyokyakuCostRows> SyokyakuDeltas(const SyokyakuSimCaseData& c) {
    std::array<Decimal, SyokyakuCostRows> d;
    for (std::size_t i = 0; i < SyokyakuCostRows; ++i)
        d[i] = RecordAmount(c.Delta[i]);
    return d;
}

namespace {

// The figures that do not depend on the tax.
void applyCosts(SummaryFigures& w, const SummaryFigures& s, const std::array<Decimal, SyokyakuCostRows>& d) {
    // Each profit loses the costs booked above it. For changes of 100, 50, 20 and 30, gross profit
    // falls by 100, operating profit by 150, ordinary profit by 170 and profit before tax by 200;
    // fixed assets also fall by 200.
    const Decimal d4 = d[0] + d[1] + d[2] + d[3];
    for (SummaryItem item : {siKeihiRomu, siKojiGenka, siUriageGenka})
        w[item] = s[item] + d[0];
    w[siUriageSoRieki] = s[siUriageSoRieki] - d[0];
    w[siHankanhi] = s[siHankanhi] + d[1];
    w[siEigyoRieki] = s[siEigyoRieki] - d[0] - d[1];
    w[siSonotaEigyogaiHiyo] = s[siSonotaEigyogaiHiyo] + d[2];
    w[siEigyogaiHiyo] = s[siEigyogaiHiyo] + d[2];
    w[siKeijoRieki] = s[siKeijoRieki] - d[0] - d[1] - d[2];
    w[siTokubetsuSonshitsu] = s[siTokubetsuSonshitsu] + d[3];
    w[siZeibikimaeRieki] = s[siZeibikimaeRieki] - d4;
    w[siKoteiShisan] = s[siKoteiShisan] - d4;
    w[siSyokyakuJisshi] = s[siSyokyakuJisshi] + d4;
}

} // namespace

void ApplySyokyakuFigures(SummaryFigures& w, const SummaryFigures& s,
                          const std::array<Decimal, SyokyakuCostRows>& d, const Decimal& t) {
    w = s;
    bestEffort([&] {
        const Decimal d4 = d[0] + d[1] + d[2] + d[3];
        applyCosts(w, s, d);
        w[siHojinZeito] = s[siHojinZeito] + t;
        for (SummaryItem item : {siTokiJunRieki, siSonekiMisyobun, siRiekiMisyobun, siTorikuzushiGokei,
                                 siJikiKurikoshi, siRiekiJoyo, siTaisyakuMisyobun, siShihonGokei})
            w[item] = s[item] - d4 - t;
        const TaxBooking tax = BookTaxChange(w, s, t);
        const Decimal r = tax.refund;
        const Decimal c = tax.liabilityChange;
        w[siSonotaRyudoShisan] = s[siSonotaRyudoShisan] + r;
        w[siRyudoShisan] = s[siRyudoShisan] + r;
        // Both sides of the sheet move alike: with d4 200, t -60, a refund of 20 and a liability
        // change of -40, both totals change by -180.
        w[siShisanGokei] = s[siShisanGokei] + r - d4;
        w[siRyudoFusai] = s[siRyudoFusai] + c;
        w[siFusaiGokei] = s[siFusaiGokei] + c;
        w[siFusaiShihonGokei] = s[siFusaiShihonGokei] - d4 - t + c;
    });
}

void ApplySyokyakuForScore(ScoreWorkspace& ws, SyokyakuSimCaseData& c) {
    ResetWorkspace(ws);
    const std::array<Decimal, SyokyakuCostRows> d = SyokyakuDeltas(c);
    const SummaryFigures& s = ws.base.work.WorkSummary;
    SummaryFigures& w = ws.work.WorkSummary;
    Decimal t;
    bestEffort([&] {
        const Decimal d4 = d[0] + d[1] + d[2] + d[3];
        c.Delta[4] = Tagged(d4);
        // The costs are booked before the excess is worked out, because the new excess is read
        // from the depreciation just written to w.
        applyCosts(w, s, d);
        const Decimal limit = depreciationLimit(ws.base.sheet);
        // Only the change in excess counts, as the base may already be over the limit: with a
        // limit of 1,000,000 yen, going from 1,100 to 1,300 gives 300,000 - 100,000 = 200,000.
        const Decimal excess =
            ExcessDepreciation(w[siSyokyakuJisshi], limit) - ExcessDepreciation(s[siSyokyakuJisshi], limit);
        // Extra depreciation lowers profit, and the part over the limit is added back for tax: d4
        // 200 with 150,000 yen of new excess gives -200,000 + 150,000 = -50,000 yen.
        const Decimal profit = (Decimal(-1000) * d4).truncated();
        t = CaseTaxDelta(ws, profit, excess, profit + excess);
    });
    c.TaxDelta = Tagged(t);
    // Starts over from s, so the costs booked above are not counted twice.
    ApplySyokyakuFigures(w, s, d, t);
    CalcCaseYInputs(ws);
}

RunVerdict RunSyokyakuSimulation(const ReviewModel& model, SimulationState& state,
                                 const RunSettings& settings) {
    SyokyakuSimSetData& set = state.SyokyakuSimSet;
    ScoreBase base = MakeScoreBase(model);
    set.CurScore = PrepareBase(base, true, false);

    const std::optional<OdometerGrid> grid = syokyakuOdometer(set);
    EnumerationResult walk;
    if (grid) {
        // Depreciation may not grow by more than the fixed assets.
        const std::int64_t room =
            FloorUnits(base.work.WorkSummary[siKoteiShisan] * Decimal::pow10(grid->scale));
        const KeptRule rule =
            KeptRule::custom([room](std::span<std::int64_t> d) { return d[0] + d[1] + d[2] + d[3] <= room; });
        walk = Enumerate(grid->items, rule, FinancialCaseCap, settings.cancel, settings.progress);
    }
    if (const RunVerdict verdict =
            AcceptWalk(walk, FinancialCaseCap, state.SimComboCount, settings, state, set.Count);
        verdict != RunVerdict::Shown)
        return verdict;
    const RunSettings after = SettingsAfterWalk(settings, walk);
    // The last change is the total of the cost rows.
    std::vector<SyokyakuSimCaseData>& cases =
        KeptCases(state.SyokyakuSimCases, walk, *grid, SyokyakuCostRows, [](SyokyakuSimCaseData& c) {
            Decimal sum;
            for (std::size_t i = 0; i < SyokyakuCostRows; ++i)
                sum += RecordAmount(c.Delta[i]);
            c.Delta[4] = Tagged(sum);
        });
    // The measure of change stops at the last cost row, as row 4 would count the same changes
    // again.
    return ScoreAndRank(
        cases, walk.kept, base, after, true, state.SimCancel,
        [](ScoreWorkspace& ws, SyokyakuSimCaseData& c) { ApplySyokyakuForScore(ws, c); },
        [](const SyokyakuSimCaseData& c) { return AbsoluteChangeSum(c.Delta, 0, SyokyakuCostRows - 1); });
}

QStringList SyokyakuLogLines(const SyokyakuSimSetData& set, const ZeigakuSheetData& sheet,
                             const SyokyakuSimCaseData& c) {
    QStringList lines;
    lines << JoinLogFields(
        {LogField(QStringLiteral("法人税上の償却限度額："), FormatLogAmount(depreciationLimit(sheet))),
         LogField(QStringLiteral("単位金額："), FormatLogAmount(RecordAmount(set.Tani)))});
    for (std::size_t i = 0; i < SyokyakuCostRows; ++i) {
        const Decimal current = RecordAmount(set.Current[i]);
        const Decimal delta = RecordAmount(c.Delta[i]);
        lines << JoinLogFields(
            {LogField(QStringLiteral("項目名："), SyokyakuRowLabel(static_cast<int>(i))),
             LogField(QStringLiteral("適用前減価償却費："), FormatLogAmount(current)),
             LogField(QStringLiteral("適用減価償却費："), FormatLogAmount(current + delta)),
             LogField(QStringLiteral("増減額："), FormatLogAmount(delta))});
    }
    return lines;
}

void KeepSyokyakuCase(ReviewModel& model, SimulationState& state, const SyokyakuSimCaseData& c) {
    SyokyakuSimSetData& set = state.SyokyakuSimSet;
    // Logged before the shares move below; afterwards Current would already hold the kept split
    // and the log would lose the amount before the change.
    AppendLogEntry(SimLogFor(state.GyakusanRunning), SimLogTitle(SimKinds::Syokyaku),
                   SyokyakuLogLines(set, model.ZeigakuSheet, c));
    const SummaryFigures saved = model.work.WorkSummary;
    const Decimal t = RecordAmount(c.TaxDelta);
    const std::array<Decimal, SyokyakuCostRows> d = SyokyakuDeltas(c);
    ApplySyokyakuFigures(model.work.WorkSummary, saved, d, t);
    bestEffort([&] {
        Decimal total;
        for (std::size_t i = 0; i < SyokyakuCostRows; ++i) {
            // Both limits close on the kept share, so the next run has no range until new limits
            // are set: 400 with a change of 50 becomes 450 in all three.
            const Decimal kept = RecordAmount(set.Current[i]) + d[i];
            set.Current[i] = Tagged(kept);
            set.Lower[i] = set.Current[i];
            set.Upper[i] = set.Current[i];
            total += kept;
        }
        set.Current[4] = Tagged(total);
    });
    bestEffort([&] {
        const Decimal limit = depreciationLimit(model.ZeigakuSheet);
        const Decimal excess = ExcessDepreciation(model.work.WorkSummary[siSyokyakuJisshi], limit, false) -
                               ExcessDepreciation(saved[siSyokyakuJisshi], limit);
        // The excess is in yen and t in thousand yen, so the excess is divided before they are
        // added: 200,000 becomes 200.
        SetIncomeTableForProfit(model.ZeigakuSheet, model.work.WorkSummary[siTokiJunRieki],
                                t + excess / Decimal(1000));
    });
    FinishKeptCase(model);
    state.DataDirty = true;
    state.SimHistoryExists = true;
}

} // namespace nv
