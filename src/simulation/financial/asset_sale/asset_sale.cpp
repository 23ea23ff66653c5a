/*
 * Works out the sale of the ticked assets as cases that split the sale total between cash and the
 * two loans, then scores, logs and keeps them. TakeKoteiAssets must succeed first, because it
 * writes the BookTotal and SaleTotal that RunKoteiSimulation and KeepKoteiCase read.
 * SetKoteiRepayBase gives the limits their starting values, StartKoteiSimulation checks them, and
 * the run walks the grid they span. Scoring and keeping both go through ApplySaleFigures, so a
 * kept case books the same entries as the one that was ranked.
 */
#include "simulation/financial/asset_sale/asset_sale.h"

#include "model/best_effort.h"
#include "simulation/engine/income_table.h"
#include "simulation/engine/simulation_log.h"

namespace nv {

namespace {

const char16_t* const SaleRowLabels[KoteiRepayRows] = {u"固定資産", u"特別利益",   u"特別損失",
                                                       u"現金預金", u"短期借入金", u"長期借入金・社債等"};
constexpr std::size_t FirstLimitRow = 3; // cash; then the two loans

// Repay is one flat array of three columns with six rows each: upper, current, lower. Column 2
// therefore starts at 2 * 6 + 3 = 15 and yields entries 15 to 17, the lower limits of cash and the
// two loans.
std::span<const Tagged> repayRows(const KoteiSimSetData& set, std::size_t column) {
    return std::span<const Tagged>(set.Repay).subspan(column * KoteiRepayRows + FirstLimitRow, 3);
}

// Rows 3 to 5, innermost last: upper limits at 0, current amounts at 6, lower limits at 12.
std::optional<OdometerGrid> koteiOdometer(const KoteiSimSetData& set) {
    return GridFor(repayRows(set, 2), repayRows(set, 0), repayRows(set, 1), set.Tani);
}

Tagged& upper(KoteiSimSetData& set, std::size_t row) {
    return set.Repay[row];
}
Tagged& current(KoteiSimSetData& set, std::size_t row) {
    return set.Repay[KoteiRepayRows + row];
}
Tagged& lower(KoteiSimSetData& set, std::size_t row) {
    return set.Repay[2 * KoteiRepayRows + row];
}

} // namespace

QString KoteiRowLabel(int row) {
    return QString::fromUtf16(SaleRowLabels[row]);
}

QString KoteiAssetLetter(int asset) {
    // U+FF21 is the full-width A and the letters follow it in order, so asset 2 gives Ｃ. The index
    // is not checked here.
    return QString(QChar(0xFF21 + asset));
}

QString KoteiAssetHeading(int asset) {
    return QStringLiteral("物件") + KoteiAssetLetter(asset);
}

// The value slots of an asset are 0 for the price, 1 for the book value and 2 for the gain.
Decimal KoteiAssetPrice(const KoteiSimSetData& set, std::size_t asset) {
    return RecordAmount(set.Asset(asset, 0));
}

Decimal KoteiAssetBook(const KoteiSimSetData& set, std::size_t asset) {
    return RecordAmount(set.Asset(asset, 1));
}

void SetKoteiRepayBase(KoteiSimSetData& set, const WorkingData& work) {
    for (std::size_t r = 0; r < KoteiRepayRows; ++r) {
        // Each row has its own bestEffort, so a failure in one row does not stop the rows after
        // it.
        bestEffort([&] { current(set, r) = Tagged(work.WorkSummary[KoteiRowItems[r]].truncated()); });
        if (r >= FirstLimitRow) {
            // With both limits at the current amount the grid holds only the zero change until a
            // limit is widened.
            lower(set, r) = current(set, r);
            upper(set, r) = current(set, r);
        }
    }
}

// Checks and adds up in one pass, but writes the two totals only after the last check, so a
// refused page leaves the earlier totals in place. Prices of 500 and 300 with book values of 400
// and 350 give a SaleTotal of 800 and a BookTotal of 750, which the run turns into a gain of 50.
QString TakeKoteiAssets(KoteiSimSetData& set, const std::array<bool, KoteiAssets>& ticked,
                        const Decimal& fixedAssets) {
    Decimal books;
    Decimal prices;
    bool any = false;
    for (std::size_t a = 0; a < KoteiAssets; ++a) {
        set.SellFlag[a] = ticked[a] ? True16 : False16;
        if (!ticked[a])
            continue;
        any = true;
        const std::optional<Decimal> price = set.Asset(a, 0).toDecimal();
        const std::optional<Decimal> book = set.Asset(a, 1).toDecimal();
        const QString heading = KoteiAssetHeading(static_cast<int>(a));
        if (!price || !book)
            return heading + QStringLiteral("に売却予想価格または帳簿価格を正しく入力してください。");
        // A zero amount gets its own message, apart from an entry that does not convert to a
        // number.
        if (price->isZero() || book->isZero())
            return heading + QStringLiteral("に売却予想価格または帳簿価格が入力されていません。");
        // Sums beyond the decimal range (only a damaged file holds such amounts) are refused as
        // amounts not entered correctly.
        if (!bestEffort([&] {
                prices += *price;
                books += *book;
            }))
            return heading + QStringLiteral("に売却予想価格または帳簿価格を正しく入力してください。");
    }
    if (!any)
        return QStringLiteral("売却する物件を選択してください。");
    // Book values equal to the fixed assets pass, which brings that item down to exactly 0.
    if (books > fixedAssets)
        return QStringLiteral("売却物件の簿価合計額が固定資産の現在値を上回っています。");
    set.BookTotal = Tagged(books);
    set.SaleTotal = Tagged(prices);
    return {};
}

StartResult StartKoteiSimulation(KoteiSimSetData& set) {
    // The limits are compared before the step is looked at, so crossed limits are reported even
    // when the step would have reset them.
    for (std::size_t r = FirstLimitRow; r < KoteiRepayRows; ++r) {
        if (RecordAmount(lower(set, r)) > RecordAmount(upper(set, r))) {
            StartResult refused;
            refused.message = LowerAboveUpperMessage(KoteiRowLabel(static_cast<int>(r)));
            return refused;
        }
    }
    // A zero or negative step cannot advance a grid, so the limits collapse to the current amounts
    // before the combinations are counted.
    if (RecordAmount(set.Tani) <= Decimal()) {
        for (std::size_t r = FirstLimitRow; r < KoteiRepayRows; ++r) {
            lower(set, r) = current(set, r);
            upper(set, r) = current(set, r);
        }
    }
    return CountForStart(koteiOdometer(set));
}

void ApplySaleFigures(SummaryFigures& w, const SummaryFigures& s, const Decimal& B, const Decimal& G,
                      const Decimal& C, const Decimal& S, const Decimal& L, const Decimal& T) {
    // Everything below reads from s and writes to w, so applying another case from the same s does
    // not pile up on the last one. The caller must pass a separate copy as s.
    w = s;
    bestEffort([&] {
        // A gain raises extraordinary gains; a G of -50 raises extraordinary losses by 50. A G of
        // 0 takes the second branch and changes nothing.
        if (G > Decimal())
            w[siTokubetsuRieki] = s[siTokubetsuRieki] + G;
        else
            w[siTokubetsuSonshitsu] = s[siTokubetsuSonshitsu] - G;
        w[siZeibikimaeRieki] = s[siZeibikimaeRieki] + G;
        w[siHojinZeito] = s[siHojinZeito] + T;
        for (SummaryItem item :
             {siTokiJunRieki, siSonekiMisyobun, siRiekiMisyobun, siTorikuzushiGokei, siJikiKurikoshi})
            w[item] = s[item] + G - T;
        w[siGenkinYokin] = s[siGenkinYokin] + C;
        w[siKoteiShisan] = s[siKoteiShisan] - B;
        w[siTankiKariire] = s[siTankiKariire] + S;
        w[siShasaiChokiKariire] = s[siShasaiChokiKariire] + L;
        w[siKoteiFusai] = s[siKoteiFusai] + L;
        const TaxBooking tax = BookTaxChange(w, s, T);
        const Decimal R = tax.refund;
        const Decimal D = tax.liabilityChange;
        w[siSonotaRyudoShisan] = s[siSonotaRyudoShisan] + R;
        w[siRyudoShisan] = s[siRyudoShisan] + C + R;
        // Both sides of the sheet must move alike. A sale at 800 with book value 750, S of -300
        // and L of -200 leaves C at 300; with T, R and D at 0 the assets move by 300 - 750 = -450
        // and the other side by 50 - 300 - 200 = -450. With tax, the sides agree when D - R equals
        // T.
        w[siShisanGokei] = s[siShisanGokei] + C - B + R;
        w[siRyudoFusai] = s[siRyudoFusai] + S + D;
        w[siFusaiGokei] = s[siFusaiGokei] + S + L + D;
        for (SummaryItem item : {siTaisyakuMisyobun, siRiekiJoyo, siShihonGokei})
            w[item] = s[item] + G - T;
        w[siFusaiShihonGokei] = s[siFusaiShihonGokei] + G - T + S + L + D;
    });
}

Decimal SaleTaxDelta(ScoreWorkspace& ws, const Decimal& G) {
    Decimal t;
    bestEffort([&] {
        // The profit before tax has to carry the gain before CaseTaxDelta is called on the
        // workspace. If anything in this block fails, t keeps its initial 0.
        ws.work.WorkSummary[siZeibikimaeRieki] = ws.base.work.WorkSummary[siZeibikimaeRieki] + G;
        // The figures are in thousands, so a gain of 12.5 becomes 12500 yen; fractions of a yen
        // are cut off.
        const Decimal yen = (Decimal(1000) * G).truncated();
        t = CaseTaxDelta(ws, yen, Decimal(), yen);
    });
    return t;
}

void FinishKeptSale(ReviewModel& model, SimulationState& state, const Decimal& taxDelta) {
    // Reads the net profit from the working summary, so the sale must already be applied there.
    SetIncomeTableForProfit(model.ZeigakuSheet, model.work.WorkSummary[siTokiJunRieki], taxDelta);
    FinishKeptCase(model);
    state.DataDirty = true;
    state.SimHistoryExists = true;
}

// Clears the tick and every value slot, the gain included, but leaves the asset's Candidate entry
// as it is.
void RemoveKoteiAsset(KoteiSimSetData& set, std::size_t asset) {
    set.SellFlag[asset] = False16;
    for (std::size_t v = 0; v < KoteiAssetValues; ++v)
        set.Asset(asset, v) = Tagged(Decimal());
}

RunVerdict RunKoteiSimulation(const ReviewModel& model, SimulationState& state, const RunSettings& settings) {
    KoteiSimSetData& set = state.KoteiSimSet;
    ScoreBase base = MakeScoreBase(model);
    set.CurScore = PrepareBase(base, true, true);
    const Decimal saleTotal = RecordAmount(set.SaleTotal);
    const Decimal bookTotal = RecordAmount(set.BookTotal);

    const std::optional<OdometerGrid> grid = koteiOdometer(set);
    EnumerationResult walk;
    if (grid) {
        // The repayments must be covered by the proceeds.
        const std::int64_t proceeds = FloorUnits(saleTotal * Decimal::pow10(grid->scale));
        // Only the two loan changes count, by absolute amount. With proceeds of 800, changes of
        // -500 and -300 are kept, while -500 and -301 are dropped.
        const KeptRule rule = KeptRule::custom([proceeds](std::span<std::int64_t> d) {
            return (d[1] < 0 ? -d[1] : d[1]) + (d[2] < 0 ? -d[2] : d[2]) <= proceeds;
        });
        walk = Enumerate(grid->items, rule, FinancialCaseCap, settings.cancel, settings.progress);
    }
    RunSettings interactive = settings;
    interactive.automaticMode = false; // the family runs only from its window
    // Any verdict other than Shown ends the run here, before the case list is filled or the grid
    // is dereferenced.
    if (const RunVerdict verdict =
            AcceptWalk(walk, FinancialCaseCap, state.SimComboCount, interactive, state, set.Count);
        verdict != RunVerdict::Shown)
        return verdict;
    const RunSettings after = SettingsAfterWalk(settings, walk);
    std::vector<KoteiSimCaseData>& cases = CaseRoom(state.KoteiSimCases, walk.kept);
    for (std::int64_t k = 0; k < walk.kept; ++k) {
        KoteiSimCaseData& c = cases[static_cast<std::size_t>(k)];
        const std::span<const std::int64_t> units = walk.caseDeltas(k, 3);
        // Cleared first, so a conversion that fails below leaves default values and not those of
        // an earlier run.
        c = KoteiSimCaseData{};
        bestEffort([&] {
            const Decimal S = grid->toAmount(units[1]);
            const Decimal L = grid->toAmount(units[2]);
            for (std::size_t i = 0; i < 3; ++i)
                c.Delta[i] = Tagged(Decimal());
            // Cash is what the loans leave of the sale total: 800 with changes of -300 and -200
            // gives 300.
            c.Delta[3] = Tagged(saleTotal - S.abs() - L.abs());
            c.Delta[4] = Tagged(S);
            c.Delta[5] = Tagged(L);
        });
    }
    // The gain is the same for every case, since the cases differ only in how the proceeds are
    // split.
    const Decimal G = saleTotal - bookTotal;
    return ScoreAndRank(
        cases, walk.kept, base, after, true, state.SimCancel,
        [&](ScoreWorkspace& ws, KoteiSimCaseData& c) {
            // The tax step and the apply both write to the workspace, so it is reset before each
            // case. The tax comes before the apply because its result is one of the booked
            // amounts.
            ResetWorkspace(ws);
            const Decimal t = SaleTaxDelta(ws, G);
            c.TaxDelta = Tagged(t);
            ApplySaleFigures(ws.work.WorkSummary, ws.base.work.WorkSummary, bookTotal, G,
                             RecordAmount(c.Delta[3]), RecordAmount(c.Delta[4]), RecordAmount(c.Delta[5]), t);
            CalcCaseYInputs(ws);
        },
        [](const KoteiSimCaseData& c) { return AbsoluteChangeSum(c.Delta, 0, 3); });
}

// Prices and book values are read from the asset table, so the lines must be built before the sold
// assets are cleared.
QStringList KoteiLogLines(const KoteiSimSetData& set, const KoteiSimCaseData& c) {
    QStringList lines;
    for (std::size_t a = 0; a < KoteiAssets; ++a) {
        if (set.SellFlag[a] == False16)
            continue;
        lines << QStringLiteral("売却物件：") + KoteiAssetLetter(static_cast<int>(a));
        lines << JoinLogFields(
            {LogField(QStringLiteral("売却予想価格:"), FormatLogAmount(KoteiAssetPrice(set, a))),
             LogField(QStringLiteral("帳簿価格:"), FormatLogAmount(KoteiAssetBook(set, a)))});
    }
    lines << LogField(QStringLiteral("単位金額："), FormatLogAmount(RecordAmount(set.Tani)));
    for (std::size_t i = 0; i < KoteiRepayRows; ++i) {
        const Decimal d = RecordAmount(c.Delta[i]);
        // Rows without a change are left out. A current amount of 1,000 with a change of -300 is
        // logged as 700 applied and -300 changed.
        if (d.isZero())
            continue;
        lines << JoinLogFields({LogField(QStringLiteral("項目名："), KoteiRowLabel(static_cast<int>(i))),
                                LogField(QStringLiteral("適用金額："),
                                         FormatLogAmount(RecordAmount(set.Repay[KoteiRepayRows + i]) + d)),
                                LogField(QStringLiteral("増減額："), FormatLogAmount(d))});
    }
    return lines;
}

void KeepKoteiCase(ReviewModel& model, SimulationState& state, const KoteiSimCaseData& c) {
    KoteiSimSetData& set = state.KoteiSimSet;
    // Logged first, while the ticks and amounts are still in the table.
    AppendLogEntry(SimLogFile::Main, SimLogTitle(SimKinds::Kotei), KoteiLogLines(set, c));
    // A copy, because the apply overwrites the working summary while reading the earlier figures.
    const SummaryFigures saved = model.work.WorkSummary;
    const Decimal bookTotal = RecordAmount(set.BookTotal);
    const Decimal t = RecordAmount(c.TaxDelta);
    ApplySaleFigures(model.work.WorkSummary, saved, bookTotal, RecordAmount(set.SaleTotal) - bookTotal,
                     RecordAmount(c.Delta[3]), RecordAmount(c.Delta[4]), RecordAmount(c.Delta[5]), t);
    // BookTotal and SaleTotal are not touched by the removal; only the table entries of the ticked
    // assets go.
    for (std::size_t a = 0; a < KoteiAssets; ++a)
        if (set.SellFlag[a] != False16)
            RemoveKoteiAsset(set, a);
    FinishKeptSale(model, state, t);
}

} // namespace nv
