/*
 * Turns the ticked assets into candidates, builds one case per subset of them, scores and ranks
 * the cases, and applies the one that is kept. The start fills Candidate and CandidateCount, which
 * the run, the case builder and the log all read, so it has to come first. A case is built without
 * its tax change; the scoring step stores that in the record, and keeping a case uses the stored
 * value instead of calculating it again.
 */
#include "simulation/financial/sale_selection/sale_selection.h"

#include "model/best_effort.h"
#include "simulation/engine/simulation_log.h"
#include "simulation/financial/asset_sale/asset_sale.h"

#include <algorithm>

namespace nv {

namespace {

// The selection never caps; its largest run has 1,024 cases.
constexpr std::int64_t NoCap = std::int64_t{KoteiCaseRoom} + 1;

// Gain and loss sit in separate rows, so their difference gives the signed result: a loss of 50 in
// row 2 is passed on as -50.
void applyCase(SummaryFigures& w, const SummaryFigures& s, const KoteiSimCaseData& c, const Decimal& t) {
    ApplySaleFigures(w, s, RecordAmount(c.BookTotal), RecordAmount(c.Delta[1]) - RecordAmount(c.Delta[2]),
                     RecordAmount(c.Delta[3]), RecordAmount(c.Delta[4]), RecordAmount(c.Delta[5]), t);
}

} // namespace

// Fractions are cut off, so a balance of 1500.8 allows a repayment of at most 1500.
KoteiSelBalances KoteiSelBalancesOf(const WorkingData& work) {
    KoteiSelBalances b;
    b.cash = work.WorkSummary[siGenkinYokin].truncated();
    b.shortTerm = work.WorkSummary[siTankiKariire].truncated();
    b.longTerm = work.WorkSummary[siShasaiChokiKariire].truncated();
    return b;
}

StartResult StartKoteiSelSimulation(KoteiSimSetData& set, const std::array<bool, KoteiAssets>& ticked,
                                    const Decimal& fixedAssets) {
    StartResult r;
    Decimal books;
    std::int16_t n = 0;
    for (std::size_t a = 0; a < KoteiAssets; ++a) {
        set.SellFlag[a] = ticked[a] ? True16 : False16;
        if (!ticked[a])
            continue;
        // Candidate maps the position in the selection to the asset: ticks on assets 0, 3 and 4
        // store 0, 3, 4. From here on an index j counts candidates, not assets.
        set.Candidate[static_cast<std::size_t>(n++)] = static_cast<std::int16_t>(a);
        // A sum beyond the decimal range is certainly above the fixed assets.
        if (!bestEffort([&] { books += KoteiAssetBook(set, a); }))
            books = Decimal::fromParts(Decimal::MaxMantissa, 0, false);
    }
    if (n == 0) {
        r.message = QStringLiteral("売却する物件を選択してください。");
        return r;
    }
    // Equality passes, so selling assets worth exactly the fixed-asset balance is allowed.
    if (books > fixedAssets) {
        r.message = QStringLiteral("売却物件の簿価合計額が固定資産の現在値を上回っています。");
        return r;
    }
    set.CandidateCount = n;
    r.ok = true;
    // Each candidate is either sold or kept, so three candidates give 8 combinations.
    r.comboCount = std::int64_t{1} << n;
    return r;
}

// Delta is filled by row: 0 fixed assets, 1 gain, 2 loss, 3 cash, 4 short-term loans, 5 long-term
// loans. TaxDelta stays 0 here until the case is scored.
KoteiSimCaseData KoteiSelCase(const KoteiSimSetData& set, const KoteiSelBalances& balances,
                              const std::array<bool, KoteiAssets>& sold) {
    KoteiSimCaseData c;
    // Rows that the subset does not touch must still hold a decimal zero, since the apply and the
    // grid read all six.
    for (Tagged& d : c.Delta)
        d = Tagged(Decimal());
    c.TaxDelta = Tagged(Decimal());
    Decimal fixed;
    Decimal gain;
    Decimal proceeds;
    Decimal books;
    for (std::int16_t j = 0; j < set.CandidateCount; ++j) {
        if (!sold[static_cast<std::size_t>(j)])
            continue;
        const auto a = static_cast<std::size_t>(set.Candidate[static_cast<std::size_t>(j)]);
        c.Sold[a] = True16;
        bestEffort([&] {
            const Decimal price = KoteiAssetPrice(set, a);
            const Decimal book = KoteiAssetBook(set, a);
            fixed -= book;
            gain += price - book;
            proceeds += price;
            books += book;
        });
    }
    // Example: prices 500 and 100 with book values 300 and 150 give fixed assets -450, a net gain
    // of 150 and proceeds of 600. Gains and losses of single assets are netted, so at most one of
    // rows 1 and 2 is nonzero.
    c.Delta[0] = Tagged(fixed);
    if (gain >= Decimal())
        c.Delta[1] = Tagged(gain);
    else
        c.Delta[2] = Tagged(-gain);
    c.BookTotal = Tagged(books);

    // The proceeds by priority: a loan takes at most its balance, cash all that is left.  A code
    // seen twice or unknown (a damaged file) is passed over, and what no code took goes to cash,
    // so the proceeds are always used in full.
    Decimal left = proceeds;
    // Example: proceeds of 600, order 1, 0, 2 and short-term loans of 400 repay 400, put 200 into
    // cash and leave the long-term loans alone. Cash has no limit, so codes after 0 get nothing.
    bool used[3] = {false, false, false};
    for (std::int16_t code : set.RepayOrder) {
        if (left.isZero())
            break;
        // The range test must stay ahead of used[code], which would otherwise be read outside its
        // three entries.
        if (code < 0 || code > 2 || used[code])
            continue;
        used[code] = true;
        if (code == 0) {
            c.Delta[3] = Tagged(left);
            left = Decimal();
            continue;
        }
        const Decimal balance = code == 1 ? balances.shortTerm : balances.longTerm;
        const Decimal repaid = left > balance ? balance : left;
        c.Delta[code == 1 ? 4 : 5] = Tagged(-repaid);
        left -= repaid;
    }
    // Something is left here only if code 0 did not occur in the order, because cash would have
    // taken it all.
    if (!left.isZero())
        bestEffort([&] { c.Delta[3] = Tagged(RecordAmount(c.Delta[3]) + left); });
    return c;
}

RunVerdict RunKoteiSelSimulation(const ReviewModel& model, SimulationState& state,
                                 const KoteiSelBalances& balances, const RunSettings& settings) {
    KoteiSimSetData& set = state.KoteiSimSet;
    ScoreBase base = MakeScoreBase(model);
    set.CurScore = PrepareBase(base, true, true);

    // Every subset, the last candidate on the outermost level and candidate 0 innermost, each
    // level selling its candidate first: candidate j is kept in case k exactly when bit j of k is
    // set, so the first case sells everything and the last nothing.
    const int n = std::clamp<int>(set.CandidateCount, 0, static_cast<int>(KoteiAssets));
    const std::int64_t total = std::int64_t{1} << n;
    std::vector<KoteiSimCaseData>& cases = state.KoteiSimCases;
    // The list only grows, so entries of an earlier, larger run may remain behind the new ones;
    // walk.kept, not the size, says how many are valid.
    if (cases.size() < static_cast<std::size_t>(total))
        cases.resize(static_cast<std::size_t>(total));
    EnumerationResult walk;
    for (std::int64_t k = 0; k < total; ++k) {
        if (settings.cancel && settings.cancel->isCancelled()) {
            walk.cancelled = true;
            break;
        }
        std::array<bool, KoteiAssets> sold{};
        // With two candidates, k = 0 sells both, k = 1 keeps candidate 0 and sells candidate 1, k
        // = 2 does the reverse and k = 3 sells nothing.
        for (int j = 0; j < n; ++j)
            sold[static_cast<std::size_t>(j)] = ((k >> j) & 1) == 0;
        cases[static_cast<std::size_t>(k)] = KoteiSelCase(set, balances, sold);
        ++walk.kept;
        ++walk.searched;
        if (walk.kept % 10 == 0 && settings.progress)
            settings.progress(EnumerationProgress{walk.searched, walk.kept});
    }
    RunSettings interactive = settings;
    interactive.automaticMode = false; // the question is always asked
    // Any verdict other than Shown ends the run before a case is scored.
    if (const RunVerdict verdict = AcceptWalk(walk, NoCap, total, interactive, state, set.Count);
        verdict != RunVerdict::Shown)
        return verdict;
    const RunSettings after = SettingsAfterWalk(settings, walk);
    return ScoreAndRank(
        cases, walk.kept, base, after, true, state.SimCancel,
        [](ScoreWorkspace& ws, KoteiSimCaseData& c) {
            // The reset removes what the previous case left in the workspace. The tax change is
            // worked out before the figures are applied because it is one of them; the Y inputs
            // come last, as they depend on the applied summary.
            ResetWorkspace(ws);
            const Decimal t = SaleTaxDelta(ws, RecordAmount(c.Delta[1]) - RecordAmount(c.Delta[2]));
            c.TaxDelta = Tagged(t);
            applyCase(ws.work.WorkSummary, ws.base.work.WorkSummary, c, t);
            CalcCaseYInputs(ws);
        },
        [](const KoteiSimCaseData& c) { return AbsoluteChangeSum(c.Delta, 0, 3); });
}

QStringList KoteiSelLogLines(const KoteiSimSetData& set, const KoteiSimCaseData& c) {
    QStringList lines;
    for (std::int16_t j = 0; j < set.CandidateCount; ++j) {
        const auto a = static_cast<std::size_t>(set.Candidate[static_cast<std::size_t>(j)]);
        // The bound is tested first so that a candidate outside the table is skipped without
        // reading Sold.
        if (a >= KoteiAssets || c.Sold[a] == False16)
            continue;
        lines << QStringLiteral("売却物件：") + KoteiAssetLetter(static_cast<int>(a));
        lines << JoinLogFields(
            {LogField(QStringLiteral("売却予想価格:"), FormatLogAmount(KoteiAssetPrice(set, a))),
             LogField(QStringLiteral("帳簿価格:"), FormatLogAmount(KoteiAssetBook(set, a)))});
    }
    return lines;
}

void KeepKoteiSelCase(ReviewModel& model, SimulationState& state, const KoteiSimCaseData& c) {
    KoteiSimSetData& set = state.KoteiSimSet;
    // The log entry has to be written before the sold assets are removed, since its lines read
    // their prices and book values from the set.
    AppendLogEntry(SimLogFile::Main, SimLogTitle(SimKinds::KoteiSel), KoteiSelLogLines(set, c));
    // The summary is both source and target of the apply, so the source figures are copied
    // beforehand.
    const SummaryFigures saved = model.work.WorkSummary;
    const Decimal t = RecordAmount(c.TaxDelta);
    applyCase(model.work.WorkSummary, saved, c, t);
    for (std::size_t a = 0; a < KoteiAssets; ++a)
        if (c.Sold[a] != False16)
            RemoveKoteiAsset(set, a);
    state.KoteiAssetReset = false;
    FinishKeptSale(model, state, t);
}

} // namespace nv
