/*
 * Varies the balance sheet rows on a step grid, filters the combinations by variant, scores them
 * and books the one that is kept. StartTaisyakuSimulation checks and may reset the limits before a
 * run; RunTaisyakuSimulation then walks the grid under TaisyakuRule and stores the cases in the
 * simulation state. Scoring and keeping share ApplyTaisyakuFigures, which starts from saved
 * figures each time. The row number ties everything together: labels, limits, changes and the
 * subtotal ranges all rely on the same order.
 */
#include "simulation/financial/balance_sheet/balance_sheet.h"

#include "model/best_effort.h"
#include "simulation/engine/simulation_log.h"

namespace nv {

namespace {

// The order must match the rows of the limits and changes, because the index is used for both.
const char16_t* const BalanceSheetRowLabels[TaisyakuItems] = {
    u"現金預金",           u"受取手形",           u"完成工事未収入金・売掛金",
    u"未成工事支出金",     u"流動資産（その他）", u"固定資産",
    u"繰延資産",           u"支払手形",           u"工事未払金・買掛金",
    u"短期借入金",         u"未成工事受入金",     u"流動負債（その他）",
    u"長期借入金・社債等", u"固定負債（その他）", u"資本金",
    u"資本準備金",         u"その他資本剰余金",   u"利益準備金",
    u"任意積立金",         u"当期未処分利益",     u"受取手形割引高"};

constexpr std::size_t Cash = 0;
constexpr std::size_t Notes = 1;
constexpr std::size_t Discounted = 20;

std::optional<OdometerGrid> taisyakuOdometer(const TaisyakuSimSetData& set) {
    return GridFor(set.Lower, set.Upper, set.Current, set.Tani);
}

// Both ends are included: sum(d, 0, 4) adds five rows.
Decimal sum(const std::array<Decimal, TaisyakuItems>& d, std::size_t first, std::size_t last) {
    Decimal s;
    for (std::size_t i = first; i <= last; ++i)
        s += d[i];
    return s;
}

} // namespace

QString TaisyakuRowLabel(int row) {
    return QString::fromUtf16(BalanceSheetRowLabels[row]);
}

StartResult StartTaisyakuSimulation(TaisyakuSimSetData& set, int variant) {
    StartResult refused;
    for (std::size_t i = 0; i < TaisyakuItems; ++i) {
        if (RecordAmount(set.Lower[i]) > RecordAmount(set.Upper[i])) {
            refused.message = LowerAboveUpperMessage(TaisyakuRowLabel(static_cast<int>(i)));
            return refused;
        }
    }
    // Done before the discounting checks, so with a step that is not positive both differences
    // below are 0 and those checks pass.
    if (RecordAmount(set.Tani) <= Decimal()) {
        set.Lower = set.Current;
        set.Upper = set.Current;
    }
    if (variant == 1) {
        // More discounting takes the amount out of notes receivable: a current 200 with an upper
        // limit of 500 needs at least 300 in notes.
        const Decimal current = RecordAmount(set.Current[Discounted]);
        const Decimal up = RecordAmount(set.Upper[Discounted]) - current;
        if (up > Decimal() && up > RecordAmount(set.Current[Notes])) {
            refused.message = QStringLiteral(
                "受取手形割引高の手形割引高の現在値と上限の差が、受取手形の現在値を上回っています。");
            return refused;
        }
        // Less discounting takes the amount back out of cash: a current 200 with a lower limit of
        // 50 needs at least 150 in cash.
        const Decimal down = current - RecordAmount(set.Lower[Discounted]);
        if (down > Decimal() && down > RecordAmount(set.Current[Cash])) {
            refused.message = QStringLiteral(
                "受取手形割引高の手形割引高の現在値と下限の差が、現金預金の現在値を上回っています。");
            return refused;
        }
    }
    return CountForStart(taisyakuOdometer(set));
}

KeptRule TaisyakuRule(int variant, const OdometerGrid& grid) {
    if (variant == 0) {
        // Assets weigh -1, liabilities and equity 1, and a combination is kept when the weighted
        // sum is 0. Cash up 100 with short-term loans up 100 gives -100 + 100 = 0 and stays; cash
        // up 100 alone is dropped. Row 20 keeps weight 0 and so has no say in the balance.
        std::vector<int> weights(TaisyakuItems, 0);
        for (std::size_t i = 0; i <= 6; ++i)
            weights[i] = -1;
        for (std::size_t i = 7; i <= 19; ++i)
            weights[i] = 1;
        return KeptRule::sumZero(std::move(weights));
    }
    if (variant == 1) {
        // The current amounts are taken from the grid, so they are in the same units as the
        // changes they are added to.
        const std::int64_t cash = grid.items[Cash].current;
        const std::int64_t notes = grid.items[Notes].current;
        return KeptRule::custom([cash, notes](std::span<std::int64_t> d) {
            // Discounting moves the amount from notes receivable to cash.
            d[Cash] = d[Discounted];
            d[Notes] = -d[Discounted];
            // With cash 100 and notes 80, a discount change of 50 leaves 150 and 30 and is kept; a
            // change of 90 would put notes at -10 and is dropped. Exactly 0 is still allowed.
            return cash + d[Cash] >= 0 && notes + d[Notes] >= 0;
        });
    }
    return KeptRule::keepAll();
}

std::array<Decimal, TaisyakuItems> TaisyakuDeltas(const TaisyakuSimCaseData& c) {
    std::array<Decimal, TaisyakuItems> d;
    for (std::size_t i = 0; i < TaisyakuItems; ++i)
        d[i] = RecordAmount(c.Delta[i]);
    return d;
}

void ApplyTaisyakuFigures(SummaryFigures& w, const SummaryFigures& s,
                          const std::array<Decimal, TaisyakuItems>& d) {
    // Starting from s discards whatever the last case left in w, so the workspace summary can be
    // used again for each case.
    w = s;
    bestEffort([&] {
        for (std::size_t i = 0; i < TaisyakuItems; ++i)
            w[TaisyakuRowItems[i]] = s[TaisyakuRowItems[i]] + d[i];
        // The subtotals are built from the row ranges, so a row that moves to another place needs
        // these indexes changed too. Row 20 enters none of them.
        w[siKoteiFusai] = s[siKoteiFusai] + d[12] + d[13];
        w[siShihonJoyo] = s[siShihonJoyo] + d[15] + d[16];
        w[siRiekiJoyo] = s[siRiekiJoyo] + d[17] + d[18] + d[19];
        // Rows 7 to 19 are the liabilities of 7 to 13 plus the equity of 14 to 19, so this total
        // moves by the sum of the two totals set below.
        w[siFusaiShihonGokei] = s[siFusaiShihonGokei] + sum(d, 7, 19);
        // The unappropriated profit is carried through the profit brought forward, the
        // unappropriated profit of the income statement and of the appropriation and the profit
        // carried forward; the net profit stays.
        for (SummaryItem item : {siZenkiKurikoshi, siSonekiMisyobun, siRiekiMisyobun, siJikiKurikoshi})
            w[item] = s[item] + d[19];
        w[siRyudoShisan] = s[siRyudoShisan] + sum(d, 0, 4);
        w[siShisanGokei] = s[siShisanGokei] + sum(d, 0, 6);
        w[siRyudoFusai] = s[siRyudoFusai] + sum(d, 7, 11);
        w[siFusaiGokei] = s[siFusaiGokei] + sum(d, 7, 13);
        w[siShihonGokei] = s[siShihonGokei] + sum(d, 14, 19);
    });
}

RunVerdict RunTaisyakuSimulation(const ReviewModel& model, SimulationState& state,
                                 const RunSettings& settings) {
    TaisyakuSimSetData& set = state.TaisyakuSimSet;
    ScoreBase base = MakeScoreBase(model);
    set.CurScore = PrepareBase(base, false, true);

    const std::optional<OdometerGrid> grid = taisyakuOdometer(set);
    EnumerationResult walk;
    // Without a grid the walk stays empty and goes to AcceptWalk as it is.
    if (grid)
        walk = Enumerate(grid->items, TaisyakuRule(settings.variant, *grid), FinancialCaseCap,
                         settings.cancel, settings.progress);
    if (const RunVerdict verdict =
            AcceptWalk(walk, FinancialCaseCap, state.SimComboCount, settings, state, set.Count);
        verdict != RunVerdict::Shown)
        return verdict;
    const RunSettings after = SettingsAfterWalk(settings, walk);
    // The grid is dereferenced only here, after the Shown verdict. The callback resets the fields
    // that the enumerated changes do not supply.
    std::vector<TaisyakuSimCaseData>& cases =
        KeptCases(state.TaisyakuSimCases, walk, *grid, TaisyakuItems, [](TaisyakuSimCaseData& c) {
            c.TaxDelta = Tagged();
            c.P = 0;
        });
    return ScoreAndRank(
        cases, walk.kept, base, after, false, state.SimCancel,
        [](ScoreWorkspace& ws, TaisyakuSimCaseData& c) {
            ApplyTaisyakuFigures(ws.work.WorkSummary, ws.base.work.WorkSummary, TaisyakuDeltas(c));
            CalcCaseYInputs(ws);
        },
        [](const TaisyakuSimCaseData& c) { return AbsoluteChangeSum(c.Delta, 0, TaisyakuItems - 1); });
}

QStringList TaisyakuLogLines(const TaisyakuSimSetData& set, const TaisyakuSimCaseData& c,
                             const QString& name) {
    QStringList lines;
    lines << JoinLogFields({LogField(QStringLiteral("シミュレーション名："), name),
                            LogField(QStringLiteral("単位金額："), FormatLogAmount(RecordAmount(set.Tani)))});
    for (std::size_t i = 0; i < TaisyakuItems; ++i) {
        // Unchanged rows are skipped, so a case without changes logs only the name and step line.
        const Decimal d = RecordAmount(c.Delta[i]);
        if (d.isZero())
            continue;
        lines << JoinLogFields(
            {LogField(QStringLiteral("項目名："), TaisyakuRowLabel(static_cast<int>(i))),
             LogField(QStringLiteral("適用金額："), FormatLogAmount(RecordAmount(set.Current[i]) + d)),
             LogField(QStringLiteral("増減額："), FormatLogAmount(d))});
    }
    return lines;
}

void KeepTaisyakuCase(ReviewModel& model, SimulationState& state, const TaisyakuSimCaseData& c,
                      const QString& name) {
    // The log file depends on GyakusanRunning, so the entry has to be written while that flag
    // still describes the current run.
    AppendLogEntry(SimLogFor(state.GyakusanRunning), SimLogTitle(SimKinds::Taisyaku),
                   TaisyakuLogLines(state.TaisyakuSimSet, c, name));
    // A copy of the figures before the change, since the apply overwrites the working summary it
    // starts from.
    const SummaryFigures saved = model.work.WorkSummary;
    ApplyTaisyakuFigures(model.work.WorkSummary, saved, TaisyakuDeltas(c));
    // Runs after the apply because it works on the model's kept figures.
    FinishKeptCase(model);
    state.DataDirty = true;
    state.SimHistoryExists = true;
}

} // namespace nv
