/*
 * Walks combinations of changes to the income-statement items, scores each kept case, ranks the
 * cases and writes a chosen one into the open data. A start checks the limits and counts the
 * combinations; a run then scores the unchanged data, enumerates, asks for confirmation, scores on
 * worker workspaces and sorts. Variant 1 lets profit change and carries it through tax, cash and
 * liabilities, while other variants keep only changes that sum to zero and hold the balance sheet
 * at its saved figures. Scoring and keeping share the income-line step but book the balance sheet
 * separately, so a change to one booking usually needs the same change in the other.
 */
#include "simulation/financial/profit_loss/profit_loss_simulation.h"

#include "model/best_effort.h"
#include "model/numeric.h"
#include "model/score_engine.h"
#include "model/string_table.h"
#include "model/tax_calc.h"
#include "simulation/engine/case_sort.h"
#include "simulation/engine/income_table.h"
#include "simulation/engine/simulation_log.h"

#include <cstdlib>
#include <optional>
#include <tuple>
#include <utility>

namespace nv {

namespace {

// Labels are consecutive string resources in the order of the change array: item 3 reads 41354.
// Reordering the items without the strings would mislabel messages and log lines.
constexpr int FirstItemLabel = 41351;

using Summary = std::array<Decimal, SummaryItemCount>;

// Converts thousand yen to whole yen and drops the fraction, so 12.3456 becomes 12345.
Decimal thousandfold(const Decimal& v) {
    return (Decimal(1000) * v).truncated();
}

Decimal taxTotal(const ZeigakuSheetData& sheet) {
    return sheet.TaxTotal.toDecimal().value_or(Decimal());
}

// The income-statement lines that both applies set alike; returns the change of the pre-tax
// profit.
Decimal applyIncomeLines(Summary& w, const Summary& s, const SonekiDeltas& d, bool full) {
    // With d[0] = 100, d[2] = 60, d[4] = 10 and d[7] = 5, gross is 40, operating profit rises by
    // 30, and ord and pre are both 25. The figures guarded by full are written only when a case is
    // kept; scoring leaves them as they are in the workspace. Each block is attempted separately,
    // so one that fails does not stop the later ones, which go on with whatever gross or ord holds
    // by then.
    Decimal gross, ord, pre;
    bestEffort([&] {
        w[siKojidaka] = s[siKojidaka] + d[0];
        w[siKengyoUriage] = s[siKengyoUriage] + d[1];
        w[siUriage] = s[siUriage] + d[0] + d[1];
    });
    bestEffort([&] {
        w[siZairyoGaichu] = s[siZairyoGaichu] + d[2];
        w[siKeihiRomu] = s[siKeihiRomu] + d[3];
        w[siKojiGenka] = s[siKojiGenka] + d[2] + d[3];
        if (full)
            w[siUriageGenka] = s[siUriageGenka] + d[2] + d[3];
    });
    bestEffort([&] {
        gross = d[0] + d[1] - d[2] - d[3];
        if (full)
            w[siUriageSoRieki] = s[siUriageSoRieki] + gross;
    });
    bestEffort([&] {
        w[siHankanhi] = s[siHankanhi] + d[4];
        w[siEigyoRieki] = s[siEigyoRieki] + gross - d[4];
    });
    bestEffort([&] {
        w[siUketoriRisoku] = s[siUketoriRisoku] + d[5];
        w[siSonotaEigyogaiSyueki] = s[siSonotaEigyogaiSyueki] + d[6];
        if (full)
            w[siEigyogaiSyueki] = s[siEigyogaiSyueki] + d[5] + d[6];
    });
    bestEffort([&] {
        w[siShiharaiRisoku] = s[siShiharaiRisoku] + d[7];
        w[siSonotaEigyogaiHiyo] = s[siSonotaEigyogaiHiyo] + d[8];
        if (full)
            w[siEigyogaiHiyo] = s[siEigyogaiHiyo] + d[7] + d[8];
    });
    bestEffort([&] {
        ord = gross - d[4] + d[5] + d[6] - d[7] - d[8];
        w[siKeijoRieki] = s[siKeijoRieki] + ord;
    });
    bestEffort([&] {
        w[siTokubetsuRieki] = s[siTokubetsuRieki] + d[9];
        w[siTokubetsuSonshitsu] = s[siTokubetsuSonshitsu] + d[10];
    });
    // Extraordinary items enter only here, after ordinary profit, so d[9] and d[10] move the
    // pre-tax profit but not siKeijoRieki.
    bestEffort([&] {
        pre = ord + d[9] - d[10];
        w[siZeibikimaeRieki] = s[siZeibikimaeRieki] + pre;
    });
    return pre;
}

// Both passes on the prepared form; nullopt when an amount is one it cannot hold.
std::optional<std::pair<Decimal, Decimal>> wholeNumberTaxes(ScoreWorkspace& ws, const Decimal& pre) {
    // Takes the same two passes as profitChangeTaxes but in whole yen on a prepared form. The pair
    // is filled only at the very end, so any amount that is not usable on the way yields nullopt
    // and the caller repeats both passes with decimals.
    const PreparedTaxForm& form = ws.taxForm();
    if (!form.usable())
        return std::nullopt;
    std::optional<std::pair<Decimal, Decimal>> taxes;
    bestEffort([&] {
        const Decimal savedTax = taxTotal(ws.base.sheet);
        const std::optional<std::int64_t> yen = PreparedTaxForm::wholeYen(thousandfold(pre));
        if (!yen)
            return;
        // The profit change is passed twice, once for the taxable income and once for the retained
        // income, as the decimal first pass does.
        const std::optional<std::int64_t> first = form.payableYen(form.sheetIncome(), *yen, *yen);
        if (!first)
            return;
        const Decimal t1 = form.taxTotal(*first) - savedTax;
        // The second pass needs the net profit after the first pass's tax. With a saved profit of
        // 500, pre = 10 and t1 = 3, the income is built for 507 thousand yen and a tax change of
        // 3.
        const Decimal netProfit = ws.base.work.WorkSummary[siTokiJunRieki] + pre - t1;
        const std::optional<std::int64_t> netProfitYen = PreparedTaxForm::wholeYen(thousandfold(netProfit));
        const std::optional<std::int64_t> changeYen = PreparedTaxForm::wholeYen(Decimal(1000) * t1);
        if (!netProfitYen || !changeYen)
            return;
        const std::optional<TaxFormIncome> income = form.incomeForProfit(*netProfitYen, *changeYen);
        // The changes are 0 here because the income already contains the new profit; passing the
        // change again would count it twice.
        const std::optional<std::int64_t> second = income ? form.payableYen(*income, 0, 0) : std::nullopt;
        if (!second)
            return;
        taxes.emplace(t1, form.taxTotal(*second) - savedTax);
    });
    return taxes;
}

// The two tax passes of a pre-tax profit change: the first pass's tax change and the listed one
// (the second pass's).
std::pair<Decimal, Decimal> profitChangeTaxes(ScoreWorkspace& ws, const Decimal& pre) {
    // The whole-number route is only a shortcut. When it gives no result, control falls through to
    // the decimal passes below.
    if (ws.wholeNumberTaxes) {
        if (const std::optional<std::pair<Decimal, Decimal>> taxes = wholeNumberTaxes(ws, pre))
            return *taxes;
    }
    const Summary& s = ws.base.work.WorkSummary;
    Decimal t1;
    Decimal t;
    const Decimal savedTax = taxTotal(ws.base.sheet);
    // From the base's sheet, so that a tax step that fails leaves what the base holds and
    // never a figure of the case scored before on this thread.
    ZeigakuSheetData& sheet = ws.sheet;
    sheet = ws.base.sheet;
    // First pass: the tax of the profit change.
    bestEffort([&] {
        const Decimal yen = thousandfold(pre);
        CalcZeigaku(sheet, ws.base.rates, ws.work, yen, Decimal(), yen);
        t1 = taxTotal(sheet) - savedTax;
    });
    // Second pass: the income table of the data after the change, as keeping the case
    // sets it; its tax change is the one the case lists and the one the applied data
    // carries.
    t = t1;
    // t was preset to t1, so the first pass's figure stands if this pass fails before it has a
    // total.
    bestEffort([&] {
        // The income table is put back once the total has been read, so the sheet does not keep
        // this case's profit as its starting point.
        const IncomeTableSnapshot kept = TakeIncomeTable(sheet);
        SetIncomeTableForProfit(sheet, s[siTokiJunRieki] + pre - t1, t1);
        CalcZeigaku(sheet, ws.base.rates, ws.work);
        t = taxTotal(sheet) - savedTax;
        RestoreIncomeTable(sheet, kept);
    });
    return {t1, t};
}

SonekiDeltas deltasOf(const SonekiSimCaseData& c) {
    SonekiDeltas d;
    for (std::size_t i = 0; i < SonekiItems; ++i)
        d[i] = NumDec(c.Delta[i]);
    return d;
}

Decimal changeSum(const SonekiSimCaseData& c) {
    Decimal sum;
    for (const Tagged& d : c.Delta)
        sum += NumDec(d).abs();
    return sum;
}

} // namespace

// Variant 1 filters nothing. Otherwise each item has weight 1, so +2 units in one item must be
// offset by -2 units across the others.
KeptRule SonekiKeptRule(int variant) {
    if (variant == 1)
        return KeptRule::keepAll();
    return KeptRule::sumZero(std::vector<int>(SonekiItems, 1));
}

// Every balance figure is computed from the base s and written to w, so the outcome does not
// depend on the case this workspace scored before. TaxDelta and ProfitChanged are preset to no
// change, which is what variants other than 1 report.
void SonekiApplyForScore(ScoreWorkspace& ws, const SonekiDeltas& d, int variant, SonekiSimCaseData& out) {
    const Summary& s = ws.base.work.WorkSummary;
    Summary& w = ws.work.WorkSummary;
    const Decimal pre = applyIncomeLines(w, s, d, false);
    out.TaxDelta = Tagged(Decimal());
    out.ProfitChanged = False16;

    if (variant == 1) {
        // Both passes depend on the pre-tax profit change alone.
        Decimal t1;
        Decimal t;
        // Different cases often share a profit change: +100 in d[0] and +100 in d[1] both give pre
        // = 100 and need the tax passes only once. With the memo off, known is the end iterator,
        // so the taxes are calculated afresh and not stored.
        const auto known = ws.memoTaxes ? ws.taxesByProfitChange.find(pre) : ws.taxesByProfitChange.end();
        if (known != ws.taxesByProfitChange.end()) {
            t1 = known->second.first;
            t = known->second.second;
        } else {
            std::tie(t1, t) = profitChangeTaxes(ws, pre);
            if (ws.memoTaxes)
                ws.taxesByProfitChange.emplace(pre, std::pair{t1, t});
        }
        out.TaxDelta = Tagged(t);
        out.ProfitChanged = (pre.isZero() && t.isZero()) ? False16 : True16;

        bestEffort([&] { w[siTokiJunRieki] = s[siTokiJunRieki] + pre - t; });
        bestEffort([&] { w[siJikiKurikoshi] = s[siJikiKurikoshi] + pre - t; });
        // e gathers the change of the liabilities, for the balance sheet total below. With cash of
        // 100 and pre = -150, cash falls 50 short, so e becomes 50 and siMibaraiKaikake rises by
        // 50.
        Decimal e;
        bestEffort([&] {
            w[siGenkinYokin] = s[siGenkinYokin] + pre;
            w[siMibaraiKaikake] = s[siMibaraiKaikake];
            if (w[siGenkinYokin] < Decimal()) {
                e = -w[siGenkinYokin];
                w[siMibaraiKaikake] = s[siMibaraiKaikake] - w[siGenkinYokin];
            }
        });
        // A tax cut larger than the unpaid taxes lowers the liabilities only by what was owed:
        // with 30 unpaid and t = -50, e falls by 30, not 50.
        bestEffort([&] {
            w[siMibaraiHojinZei] = s[siMibaraiHojinZei] + t;
            if (w[siMibaraiHojinZei] < Decimal())
                e -= s[siMibaraiHojinZei];
            else
                e += t;
        });
        // Equity moves by pre - t and liabilities by e. With pre = -150, t = 20 and cash of 100, e
        // is 70 and the total changes by -100, exactly the cash used up.
        bestEffort([&] { w[siFusaiShihonGokei] = s[siFusaiShihonGokei] + pre - t + e; });
    } else {
        // Without a profit effect these figures are copied from the base, because the workspace
        // may still hold values from an earlier case.
        for (SummaryItem item : {siGenkinYokin, siMibaraiKaikake, siMibaraiHojinZei, siFusaiShihonGokei,
                                 siTokiJunRieki, siJikiKurikoshi})
            w[item] = s[item];
    }
    // Must come last, since the Y inputs are built from the figures written above.
    CalcCaseYInputs(ws);
}

// Writes the tax change, the profit flag and the score into c. The Y inputs must be in place
// before X2 and Y are calculated, and SonekiApplyForScore ends by building them.
double SonekiScoreCase(ScoreWorkspace& ws, SonekiSimCaseData& c, int variant) {
    SonekiApplyForScore(ws, deltasOf(c), variant, c);
    const ScoreContext context = ws.context();
    CalcX2(context, ws.scores, Decimal(), 0);
    CalcY(context, ws.scores, YChart::NoPositions);
    c.Score = CaseScore(ws.scores);
    return c.Score;
}

// s must be a separate copy of the saved figures, not the summary inside context: figures such as
// siGenkinYokin are read from s again after w has been overwritten. The tax change comes from the
// case record as scored and is not recalculated here, so c must have been scored first.
void SonekiApplyCase(const ScoreContext& context, Scores& scores, const Summary& s,
                     const SonekiSimCaseData& c, int variant) {
    Summary& w = context.work.WorkSummary;
    const SonekiDeltas d = deltasOf(c);
    const Decimal pre = applyIncomeLines(w, s, d, true);
    if (variant == 1) {
        const Decimal t = NumDec(c.TaxDelta);
        bestEffort([&] { w[siHojinZeito] = s[siHojinZeito] + t; });
        for (SummaryItem item :
             {siTokiJunRieki, siSonekiMisyobun, siRiekiMisyobun, siTorikuzushiGokei, siJikiKurikoshi})
            bestEffort([&] { w[item] = s[item] + pre - t; });
        // a is the change of the current assets and l that of the current liabilities. With cash
        // of 100 and pre = -150, a is -100 and l is 50: the cash is used up, the shortfall goes to
        // siMibaraiKaikake and cash is set to 0.
        Decimal a, l;
        bestEffort([&] {
            w[siGenkinYokin] = s[siGenkinYokin] + pre;
            w[siMibaraiKaikake] = s[siMibaraiKaikake];
            if (w[siGenkinYokin] < Decimal()) {
                a = -s[siGenkinYokin];
                l = -w[siGenkinYokin];
                w[siMibaraiKaikake] = s[siMibaraiKaikake] - w[siGenkinYokin];
                w[siGenkinYokin] = Decimal();
            } else {
                a = pre;
            }
        });
        bestEffort([&] {
            w[siMibaraiHojinZei] = s[siMibaraiHojinZei] + t;
            // Unpaid taxes stop at 0 and the excess becomes an asset. With 30 unpaid and t = -50,
            // l falls by 30, while a and siSonotaRyudoShisan rise by 20.
            if (w[siMibaraiHojinZei] < Decimal()) {
                l -= s[siMibaraiHojinZei];
                a -= w[siMibaraiHojinZei];
                w[siSonotaRyudoShisan] = s[siSonotaRyudoShisan] - w[siMibaraiHojinZei];
                w[siMibaraiHojinZei] = Decimal();
            } else {
                l += t;
            }
        });
        bestEffort([&] {
            w[siRyudoShisan] = s[siRyudoShisan] + a;
            w[siShisanGokei] = s[siShisanGokei] + a;
            w[siRyudoFusai] = s[siRyudoFusai] + l;
            w[siFusaiGokei] = s[siFusaiGokei] + l;
        });
        for (SummaryItem item : {siTaisyakuMisyobun, siRiekiJoyo, siShihonGokei})
            bestEffort([&] { w[item] = s[item] + pre - t; });
        // Both sides must agree: pre - t + l equals a. In the refund example with enough cash, pre
        // + 50 - 30 matches a = pre + 20.
        bestEffort([&] { w[siFusaiShihonGokei] = s[siFusaiShihonGokei] + pre - t + l; });
    } else {
        for (SummaryItem item : {siRyudoShisan, siGenkinYokin, siSonotaRyudoShisan, siShisanGokei,
                                 siRyudoFusai, siMibaraiKaikake, siMibaraiHojinZei, siFusaiGokei, siRiekiJoyo,
                                 siTaisyakuMisyobun, siShihonGokei, siFusaiShihonGokei})
            w[item] = s[item];
        // Restores every figure from siHojinZeito to the end of the array, so it depends on the
        // order of SummaryItem. A figure that applyIncomeLines sets would be undone here if it
        // were moved behind siHojinZeito.
        for (int item = siHojinZeito; item < SummaryItemCount; ++item)
            w[static_cast<std::size_t>(item)] = s[static_cast<std::size_t>(item)];
    }
    CalcYInputs(context, scores);
}

void SonekiKeepCase(const ScoreContext& context, Scores& scores, ZeigakuSheetData& sheet,
                    const TaxRates& rates, const Summary& saved, const SonekiSimCaseData& c, int variant) {
    SonekiApplyCase(context, scores, saved, c, variant);
    // Needs the net profit that SonekiApplyCase has just written. The tax is then recalculated
    // from this income table without extra changes, like the second pass of scoring, so the sheet
    // should arrive at the listed tax change.
    SetIncomeTableForProfit(sheet, context.work.WorkSummary[siTokiJunRieki], NumDec(c.TaxDelta));
    CalcZeigaku(sheet, rates, context.work);
}

// One heading line with the name and the step, then a line for each item that changes. An item at
// 500 with a change of -20 is logged as 480 and -20; unchanged items are left out.
QStringList SonekiLogLines(const SonekiSimSetData& set, const SonekiSimCaseData& c, const QString& simName) {
    QStringList lines;
    lines << JoinLogFields({LogField(LoadResString(46040), simName),
                            LogField(LoadResString(46041), FormatLogAmount(NumDec(set.Tani)))});
    for (std::size_t i = 0; i < SonekiItems; ++i) {
        const Decimal delta = NumDec(c.Delta[i]);
        if (delta.isZero())
            continue;
        lines << JoinLogFields(
            {LogField(LoadResString(46042), LoadResString(FirstItemLabel + static_cast<int>(i))),
             LogField(LoadResString(46043), FormatLogAmount(NumDec(set.Current[i]) + delta)),
             LogField(LoadResString(46044), FormatLogAmount(delta))});
    }
    return lines;
}

EnumerationResult WalkSonekiCases(const SonekiSimSetData& set, int variant, const CancelToken* cancel,
                                  const ProgressSink& progress) {
    const std::optional<OdometerGrid> grid = MakeOdometerGrid(set.Lower, set.Upper, set.Current, set.Tani);
    // Limits that cannot form a grid give an empty result, which callers see as no kept case.
    if (!grid)
        return {};
    return Enumerate(grid->items, SonekiKeptRule(variant), FinancialCaseCap, cancel, progress);
}

// Scores sort downwards; ties go to the smaller tax change in variant 1, then to the smaller sum
// of absolute changes. Scores of 800 with tax 5, 800 with tax 3 and 810 come out as 810, 800 with
// tax 3, 800 with tax 5. Only the first count records take part, and the vector must hold at least
// that many.
void SortSonekiCases(std::vector<SonekiSimCaseData>& cases, std::int64_t count, int variant) {
    if (count <= 0)
        return;
    // The sorts run on the keys of the cases with the very swaps they would make on the cases, so
    // the order is the same; the cases are moved once at the end.
    struct Key {
        double score;
        Decimal tax;
        Decimal sum;
        // Position of the case before sorting. The sorts only swap keys, so each index occurs once
        // and no case is moved from twice.
        std::size_t index;
    };
    std::vector<Key> keys(static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < keys.size(); ++i)
        keys[i] = Key{cases[i].Score, NumDec(cases[i].TaxDelta), changeSum(cases[i]), i};
    PivotQuickSort(keys, 0, count - 1, [](const Key& a, const Key& b) { return a.score > b.score; });
    if (count > 1) {
        const auto sameScore = [](const Key& a, const Key& b) { return a.score == b.score; };
        const auto bySum = [](const Key& a, const Key& b) { return a.sum < b.sum; };
        if (variant == 1) {
            SortEqualRuns(keys, count, sameScore, [](const Key& a, const Key& b) { return a.tax < b.tax; });
            SortEqualRuns(
                keys, count, [](const Key& a, const Key& b) { return a.score == b.score && a.tax == b.tax; },
                bySum);
        } else {
            SortEqualRuns(keys, count, sameScore, bySum);
        }
    }
    std::vector<SonekiSimCaseData> sorted;
    sorted.reserve(keys.size());
    for (const Key& k : keys)
        sorted.push_back(std::move(cases[k.index]));
    std::move(sorted.begin(), sorted.end(), cases.begin());
}

RunVerdict RunSonekiSimulation(SimulationState& state, const ScoreBase& base, const RunSettings& settings) {
    SonekiSimSetData& set = state.SonekiSimSet;
    state.SimCancel = false;

    // The score of the unchanged data.
    {
        // A workspace of its own keeps this scoring apart from the cases. Unlike the scoring of a
        // case, it also runs CountGijyutu and CalcZ.
        ScoreWorkspace ws(base);
        const ScoreContext context = ws.context();
        CalcYInputs(context, ws.scores);
        CalcX2(context, ws.scores, Decimal(), 0);
        CalcY(context, ws.scores);
        CountGijyutu(context);
        CalcZ(context, ws.scores);
        set.CurScore = CaseScore(ws.scores);
    }

    const std::optional<OdometerGrid> grid = MakeOdometerGrid(set.Lower, set.Upper, set.Current, set.Tani);
    EnumerationResult walk;
    if (grid)
        walk = Enumerate(grid->items, SonekiKeptRule(settings.variant), FinancialCaseCap, settings.cancel,
                         settings.progress);
    if (settings.walkDone)
        settings.walkDone(walk);
    // The array may be larger than the kept count and still hold records of an earlier run, so
    // set.Count, not its size, says how many are valid. For the same reason each field used later
    // is reset in the loop below.
    std::vector<SonekiSimCaseData>& cases = CaseRoom(state.SonekiSimCases, walk.kept);
    set.Count = static_cast<std::int32_t>(walk.kept);
    for (std::int64_t c = 0; c < walk.kept; ++c) {
        SonekiSimCaseData& rec = cases[static_cast<std::size_t>(c)];
        const std::span<const std::int64_t> d = walk.caseDeltas(c, SonekiItems);
        for (std::size_t i = 0; i < SonekiItems; ++i)
            rec.Delta[i] = Tagged(grid->toAmount(d[i]));
        rec.TaxDelta = Tagged(Decimal());
        rec.ProfitChanged = False16;
        rec.Score = 0;
        rec.Rank = 0;
    }

    // Uses the count from the start command when there is one; otherwise it is counted here, with
    // 0 standing for a missing grid or a count that does not fit.
    const std::int64_t combos = state.SimComboCount > 0
                                    ? state.SimComboCount
                                    : (grid ? CountCombinations(grid->items).value_or(0) : 0);
    if (!ConfirmCases(walk, FinancialCaseCap, combos, settings.automaticMode)) {
        state.SimCancel = true;
        return walk.kept == 0 ? RunVerdict::NoCase : RunVerdict::Declined;
    }

    if (settings.beforeScoring)
        settings.beforeScoring();
    // A Cancel that ended the walk leaves the token set. Remembering it lets the cases found so
    // far be scored and shown, while a Cancel that comes later still ends the run.
    const bool cancelledBefore = walk.cancelled;
    const auto cancelledNow = [&] {
        return settings.cancel && settings.cancel->isCancelled() && !cancelledBefore;
    };
    if (cancelledNow()) {
        state.SimCancel = true;
        return RunVerdict::Declined;
    }
    const int variant = settings.variant;
    // Each call writes only its own record, and the array is not resized during scoring, so the
    // threads do not touch each other's cases.
    ScoreCases(
        walk.kept, base,
        [&](ScoreWorkspace& ws, std::int64_t c) {
            SonekiScoreCase(ws, cases[static_cast<std::size_t>(c)], variant);
        },
        settings.threads, nullptr);
    if (settings.beforeScoring)
        settings.beforeScoring();
    // Scoring was given no token, so a Cancel pressed during it takes effect here, before the
    // sort.
    if (cancelledNow()) {
        state.SimCancel = true;
        return RunVerdict::Declined;
    }
    SortSonekiCases(cases, walk.kept, variant);
    return RunVerdict::Shown;
}

QString SonekiItemLabel(int item) {
    return LoadResString(FirstItemLabel + item);
}

// Refuses at the first item whose lower limit exceeds its upper limit. An amount that is not a
// number compares as 0 here and is left for the grid to reject, which produces the message about
// bad amounts.
StartResult StartSonekiSimulation(SonekiSimSetData& set) {
    for (std::size_t i = 0; i < SonekiItems; ++i) {
        if (RecordAmount(set.Lower[i]) > RecordAmount(set.Upper[i])) {
            StartResult refused;
            refused.message = LowerAboveUpperMessage(SonekiItemLabel(static_cast<int>(i)));
            return refused;
        }
    }
    // A step of zero or less cannot move through a range, so both limits collapse to the current
    // amounts. This changes the caller's set, and the later run sees the collapsed limits.
    if (!(RecordAmount(set.Tani) > Decimal())) {
        set.Lower = set.Current;
        set.Upper = set.Current;
    }
    return CountForStart(MakeOdometerGrid(set.Lower, set.Upper, set.Current, set.Tani));
}

void KeepSonekiCase(ReviewModel& model, SimulationState& state, const SonekiSimCaseData& c, int variant,
                    const QString& name) {
    AppendLogEntry(SimLogFor(state.GyakusanRunning), SimLogTitle(SimKinds::Soneki),
                   SonekiLogLines(state.SonekiSimSet, c, name));
    // A real copy, because SonekiKeepCase overwrites the model's summary while it still reads the
    // saved figures.
    const Summary saved = model.work.WorkSummary;
    SonekiKeepCase(model.context(), model.scores, model.ZeigakuSheet, model.taxRates, saved, c, variant);
    state.DataDirty = true;
    state.SimHistoryExists = true;
}

RunVerdict RunSonekiSimulation(const ReviewModel& model, SimulationState& state,
                               const RunSettings& settings) {
    // The base stays alive on this frame for the whole run, since the workspaces refer to it.
    const ScoreBase base = MakeScoreBase(model);
    return RunSonekiSimulation(state, base, settings);
}

} // namespace nv
