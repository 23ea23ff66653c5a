/*
 * Lowers five debts in steps between their limits and current amounts and books the forgiven sum
 * as a gain. The start command checks the limits and counts the cases; a run walks the same grid,
 * scores the kept cases on a workspace and ranks them; keeping a case writes it to the model.
 * Scoring and keeping share ApplySaimuFigures, so both move the figures by the same rules. The tax
 * change is worked out only while scoring and stored in the case's TaxDelta, so a case must be
 * scored before it is kept.
 */
#include "simulation/financial/debt_forgiveness/debt_forgiveness.h"

#include "model/best_effort.h"
#include "simulation/engine/income_table.h"
#include "simulation/engine/simulation_log.h"

namespace nv {

namespace {

// The two tables differ only in the space before the bracket of the last two rows; both follow the
// order of a case's changes.
const char16_t* const RowCaptions[SaimuItems] = {u"短期借入金", u"長期借入金・社債等", u"工事未払金・買掛金",
                                                 u"流動負債 (その他)", u"固定負債 (その他)"};
const char16_t* const DebtLabels[SaimuItems] = {u"短期借入金", u"長期借入金・社債等", u"工事未払金・買掛金",
                                                u"流動負債(その他)", u"固定負債(その他)"};

// The gain of the forgiveness on the profit, where the user books it: non-operating income (and
// with it the ordinary profit) or extraordinary income; then the profit before tax.
void bookGain(SummaryFigures& w, const SummaryFigures& s, const Decimal& gain,
              std::int32_t bookNonOperating) {
    // Targets are written from s, not added to w, so booking twice on one workspace counts the
    // gain once. A gain of 500 raises ordinary profit only when bookNonOperating is 1, but raises
    // profit before tax either way.
    if (bookNonOperating == 1) {
        w[siEigyogaiSyueki] = s[siEigyogaiSyueki] + gain;
        w[siKeijoRieki] = s[siKeijoRieki] + gain;
    } else {
        w[siTokubetsuRieki] = s[siTokubetsuRieki] + gain;
    }
    w[siZeibikimaeRieki] = s[siZeibikimaeRieki] + gain;
}

} // namespace

QString SaimuRowCaption(int row) {
    return QString::fromUtf16(RowCaptions[row]);
}

QString SaimuDebtLabel(int row) {
    return QString::fromUtf16(DebtLabels[row]);
}

std::optional<OdometerGrid> SaimuOdometer(const SaimuSimSetData& set) {
    // The walk ends at the current amount: a debt is only ever forgiven, never raised.
    return GridFor(set.Lower, set.Current, set.Current, set.Tani);
}

StartResult StartSaimuSimulation(SaimuSimSetData& set) {
    for (std::size_t i = 0; i < SaimuItems; ++i) {
        // The first row with a lower limit above its current amount ends the start with set
        // unchanged; equal amounts pass and leave that debt fixed.
        if (RecordAmount(set.Lower[i]) > RecordAmount(set.Current[i])) {
            StartResult r;
            r.message =
                SaimuRowCaption(static_cast<int>(i)) + QStringLiteral("の下限が現在値を上回っています。");
            return r;
        }
    }
    // Without a positive step there is nothing to walk, so the limits collapse to the current
    // amounts.
    if (RecordAmount(set.Tani) <= Decimal()) {
        for (std::size_t i = 0; i < SaimuItems; ++i) {
            set.Lower[i] = set.Current[i];
            set.Upper[i] = set.Current[i];
        }
    }
    // The count is that of the walk, so the progress and the question's "searched/total" agree
    // with what is visited.
    return CountForStart(SaimuOdometer(set));
}

std::array<Decimal, SaimuItems> SaimuDeltas(const SaimuSimCaseData& c) {
    std::array<Decimal, SaimuItems> d;
    for (std::size_t i = 0; i < SaimuItems; ++i)
        d[i] = RecordAmount(c.Delta[i]);
    return d;
}

void ApplySaimuFigures(SummaryFigures& w, const SummaryFigures& s, const std::array<Decimal, SaimuItems>& d,
                       const Decimal& t, std::int32_t bookNonOperating) {
    w = s;
    bestEffort([&] {
        // Changes are zero or negative, so the gain is their sum with the sign turned: -300 and
        // -200 give S = -500 and G = 500.
        const Decimal S = d[0] + d[1] + d[2] + d[3] + d[4];
        const Decimal G = -S;
        bookGain(w, s, G, bookNonOperating);
        w[siHojinZeito] = s[siHojinZeito] + t;
        // Net profit and the equity items that follow it keep the gain less its tax: G 500 and t
        // 150 raise each by 350.
        for (SummaryItem item : {siTokiJunRieki, siSonekiMisyobun, siTaisyakuMisyobun, siRiekiJoyo,
                                 siShihonGokei, siRiekiMisyobun, siTorikuzushiGokei, siJikiKurikoshi})
            w[item] = s[item] + G - t;
        for (std::size_t i = 0; i < SaimuItems; ++i)
            w[SaimuBaseItems[i]] = s[SaimuBaseItems[i]] + d[i];

        // A tax decrease beyond the unpaid taxes is a refund, an asset.
        const TaxBooking tax = BookTaxChange(w, s, t);
        const Decimal r = tax.refund;
        const Decimal c = tax.liabilityChange;
        w[siSonotaRyudoShisan] = s[siSonotaRyudoShisan] + r;
        w[siRyudoShisan] = s[siRyudoShisan] + r;
        w[siShisanGokei] = s[siShisanGokei] + r;
        // Rows 0, 2 and 3 are current liabilities, rows 1 and 4 fixed ones. Together they make up
        // S, so total liabilities moves by the same S + c as its two parts.
        w[siRyudoFusai] = s[siRyudoFusai] + d[0] + d[2] + d[3] + c;
        w[siKoteiFusai] = s[siKoteiFusai] + d[1] + d[4];
        w[siFusaiGokei] = s[siFusaiGokei] + S + c;
        // Total liabilities and equity moves with its two parts, so the sheet stays balanced even
        // where the saved total was not their exact sum.
        w[siFusaiShihonGokei] = s[siFusaiShihonGokei] + (G - t) + (S + c);
    });
}

void ApplySaimuForScore(ScoreWorkspace& ws, SaimuSimCaseData& c, std::int32_t bookNonOperating) {
    ResetWorkspace(ws);
    const std::array<Decimal, SaimuItems> d = SaimuDeltas(c);
    Decimal t;
    bestEffort([&] {
        // The gain is booked first so that CaseTaxDelta runs on a summary that already holds it.
        // ApplySaimuFigures then starts again from the base figures, so the gain is not counted
        // twice.
        const Decimal G = -(d[0] + d[1] + d[2] + d[3] + d[4]);
        bookGain(ws.work.WorkSummary, ws.base.work.WorkSummary, G, bookNonOperating);
        // The figures are in thousand yen but the tax calculation is given whole yen: a gain of
        // 500 becomes 500,000.
        const Decimal yen = (Decimal(1000) * G).truncated();
        t = CaseTaxDelta(ws, yen, Decimal(), yen);
    });
    c.TaxDelta = Tagged(t);
    ApplySaimuFigures(ws.work.WorkSummary, ws.base.work.WorkSummary, d, t, bookNonOperating);
    CalcCaseYInputs(ws);
}

RunVerdict RunSaimuSimulation(const ReviewModel& model, SimulationState& state, const RunSettings& settings) {
    SaimuSimSetData& set = state.SaimuSimSet;
    ScoreBase base = MakeScoreBase(model);
    set.CurScore = PrepareBase(base, true, true);

    const std::optional<OdometerGrid> grid = SaimuOdometer(set);
    EnumerationResult walk;
    if (grid)
        walk = Enumerate(grid->items, KeptRule::keepAll(), SaimuCaseCap, settings.cancel, settings.progress);
    // The code below dereferences grid, so a run without one has to end here with a verdict other
    // than Shown.
    if (const RunVerdict verdict =
            AcceptWalk(walk, SaimuCaseCap, state.SimComboCount, settings, state, set.Count);
        verdict != RunVerdict::Shown)
        return verdict;
    const RunSettings after = SettingsAfterWalk(settings, walk);

    std::vector<SaimuSimCaseData>& cases = KeptCases(state.SaimuSimCases, walk, *grid, SaimuItems);
    const std::int32_t book = state.SaimuBookNonOperating;
    return ScoreAndRank(
        cases, walk.kept, base, after, true, state.SimCancel,
        [book](ScoreWorkspace& ws, SaimuSimCaseData& c) { ApplySaimuForScore(ws, c, book); },
        [](const SaimuSimCaseData& c) { return AbsoluteChangeSum(c.Delta, 0, SaimuItems - 1); });
}

QStringList SaimuLogLines(const SaimuSimSetData& set, const SaimuSimCaseData& c) {
    QStringList lines;
    lines << JoinLogFields({LogField(QStringLiteral("シミュレーション名："), QStringLiteral("債務免除：")),
                            LogField(QStringLiteral("単位金額："), FormatLogAmount(RecordAmount(set.Tani)))});
    for (std::size_t i = 0; i < SaimuItems; ++i) {
        // The applied amount is the current one plus the change: 1,000 with -300 is logged as 700.
        const Decimal delta = RecordAmount(c.Delta[i]);
        lines << JoinLogFields(
            {LogField(QStringLiteral("項目名："), SaimuDebtLabel(static_cast<int>(i))),
             LogField(QStringLiteral("適用金額："), FormatLogAmount(RecordAmount(set.Current[i]) + delta)),
             LogField(QStringLiteral("増減額："), FormatLogAmount(delta))});
    }
    return lines;
}

void KeepSaimuCase(ReviewModel& model, SimulationState& state, const SaimuSimCaseData& c) {
    AppendLogEntry(SimLogFor(state.GyakusanRunning), SimLogTitle(SimKinds::Saimu),
                   SaimuLogLines(state.SaimuSimSet, c));
    // The apply reads s while it writes w, so it needs a copy of the figures from before the
    // change.
    const SummaryFigures saved = model.work.WorkSummary;
    const Decimal t = RecordAmount(c.TaxDelta);
    ApplySaimuFigures(model.work.WorkSummary, saved, SaimuDeltas(c), t, state.SaimuBookNonOperating);
    // Runs after the apply because it needs the new net profit.
    SetIncomeTableForProfit(model.ZeigakuSheet, model.work.WorkSummary[siTokiJunRieki], t);
    FinishKeptCase(model);
    state.DataDirty = true;
    state.SimHistoryExists = true;
}

} // namespace nv
