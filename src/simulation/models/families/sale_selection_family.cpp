#include "simulation/models/families/families.h"

#include "simulation/financial/asset_sale/asset_sale.h"
#include "simulation/financial/asset_sale/kotei_input.h"
#include "simulation/financial/sale_selection/sale_selection.h"
#include "simulation/models/case_list.h"

#include <algorithm>

namespace nv {

namespace {

// Result items: 0..9 the assets (sold or kept, shown for the candidates), then the six amounts
// of a case: fixed assets, extraordinary gain and loss, cash, short-term and long-term loans.
constexpr int AmountItem = static_cast<int>(KoteiAssets);

// The summary items of the six amounts, for the current row.
constexpr SummaryItem AmountSummaryItems[KoteiRepayRows] = {siKoteiShisan,        siTokubetsuRieki,
                                                            siTokubetsuSonshitsu, siGenkinYokin,
                                                            siTankiKariire,       siShasaiChokiKariire};

const KoteiSimCaseData& caseOf(const SimulationState& state, std::int64_t c) {
    return state.KoteiSimCases[static_cast<std::size_t>(c)];
}

std::array<bool, KoteiAssets> ticks(const KoteiSimSetData& set) {
    std::array<bool, KoteiAssets> t{};
    for (std::size_t a = 0; a < KoteiAssets; ++a)
        t[a] = set.SellFlag[a] != False16;
    return t;
}

bool sold(const KoteiSimCaseData& k, int asset) {
    return k.Sold[static_cast<std::size_t>(asset)] != False16;
}

void applySale(SummaryFigures& w, const SummaryFigures& s, const KoteiSimCaseData& k) {
    ApplySaleFigures(w, s, RecordAmount(k.BookTotal), RecordAmount(k.Delta[1]) - RecordAmount(k.Delta[2]),
                     RecordAmount(k.Delta[3]), RecordAmount(k.Delta[4]), RecordAmount(k.Delta[5]),
                     RecordAmount(k.TaxDelta));
}

} // namespace

SimFamily SaleSelectionFamily() {
    SimFamily f;
    f.kind = SimKinds::KoteiSel;
    f.title = QStringLiteral("売却固定資産選択シミュレーション");
    f.inputCaption = KoteiSelCaption();
    f.resultCaption = QStringLiteral("売却固定資産選択シミュレーション　－　結果の表示");
    f.widthKey = QStringLiteral("KoteiSelKekka");
    f.catalogue.fixedExplanation = QStringLiteral("koteisel.html");
    // Every subset of the candidates is a case: no step and no limits.
    f.input.hasLimits = false;
    f.core.limits = [](SimulationState& s) {
        KoteiSimSetData& set = s.KoteiSimSet;
        return SimLimits{{}, {}, {}, &set.Tani};
    };
    // The balances as the window shows them when it opens (the run takes them afresh from the
    // data it starts from).
    f.core.setBase = [](SimulationState& s, const ReviewModel& model) {
        const KoteiSelBalances b = KoteiSelBalancesOf(model.work);
        s.KoteiSimSet.Repay[KoteiRepayRows] = Tagged(b.cash);
        s.KoteiSimSet.Repay[KoteiRepayRows + 1] = Tagged(b.shortTerm);
        s.KoteiSimSet.Repay[KoteiRepayRows + 2] = Tagged(b.longTerm);
    };
    f.input.start = [](SimulationState& s, const ReviewModel& model, const SimChoice&) {
        KoteiSimSetData& set = s.KoteiSimSet;
        return StartKoteiSelSimulation(set, ticks(set), model.work.WorkSummary[siKoteiShisan]);
    };
    // The balances are those of the data the run starts from.
    f.progress.sortingStatus = QStringLiteral("データの並べ替えをしています...");
    f.core.run = [](const ReviewModel& model, SimulationState& s, const RunSettings& settings) {
        return RunKoteiSelSimulation(model, s, KoteiSelBalancesOf(model.work), settings);
    };

    f.core.count = [](const SimulationState& s) { return std::int64_t{s.KoteiSimSet.Count}; };
    f.core.score = [](const SimulationState& s, std::int64_t c) { return caseOf(s, c).Score; };
    f.core.curScore = [](const SimulationState& s) { return s.KoteiSimSet.CurScore; };
    f.core.setRank = [](SimulationState& s, std::int64_t c, std::int32_t rank) {
        s.KoteiSimCases[static_cast<std::size_t>(c)].Rank = static_cast<std::int16_t>(rank);
    };
    f.records.setCurRank = [](SimulationState& s, std::int32_t rank) {
        s.KoteiSimSet.CurRank = static_cast<std::int16_t>(rank);
    };
    f.columns.items = AmountItem + static_cast<int>(KoteiRepayRows);
    f.columns.itemLabel = [](int item) {
        return item < AmountItem ? KoteiAssetLetter(item) : KoteiRowLabel(item - AmountItem);
    };
    f.columns.itemCurrent = [](const SimulationState&, int) { return Decimal(); };
    // The candidate cells of the current row stay empty.
    f.columns.itemCurrentIn = [](const SimulationState&, const WorkingData& unchanged,
                                 int item) -> std::optional<Decimal> {
        if (item < AmountItem)
            return std::nullopt;
        return unchanged.WorkSummary[AmountSummaryItems[static_cast<std::size_t>(item - AmountItem)]];
    };
    // A sold asset counts as a change, so the case that sells nothing is the unchanged data.
    f.columns.itemDelta = [](const SimulationState& s, std::int64_t c, int item) {
        const KoteiSimCaseData& k = caseOf(s, c);
        if (item < AmountItem)
            return sold(k, item) ? Decimal(1) : Decimal();
        return RecordAmount(k.Delta[static_cast<std::size_t>(item - AmountItem)]);
    };
    f.columns.itemText = [](const SimulationState& s, std::int64_t c, int item) {
        const KoteiSimCaseData& k = caseOf(s, c);
        if (item < AmountItem)
            return sold(k, item) ? QStringLiteral("○") : QStringLiteral("×");
        return SignedAmountText(RecordAmount(k.Delta[static_cast<std::size_t>(item - AmountItem)]));
    };
    // The candidates in their order, then the six amounts.
    f.columns.shownItemsIn = [](const SimulationState& s) {
        const KoteiSimSetData& set = s.KoteiSimSet;
        std::vector<int> items;
        for (int j = 0; j < std::clamp<int>(set.CandidateCount, 0, AmountItem); ++j)
            items.push_back(set.Candidate[static_cast<std::size_t>(j)]);
        for (int i = 0; i < static_cast<int>(KoteiRepayRows); ++i)
            items.push_back(AmountItem + i);
        return items;
    };
    // The candidates' marks stand centred in narrow columns beside the amounts.
    f.columns.itemWidth = 1350;
    f.columns.itemIsMark = [](int item) { return item < AmountItem; };
    f.tax.shown = [](int) { return true; };
    f.tax.delta = [](const SimulationState& s, std::int64_t c) {
        return RecordAmount(caseOf(s, c).TaxDelta);
    };
    f.tax.current = [](const ReviewModel& model) { return model.work.WorkSummary[siHojinZeito]; };
    f.pColumn.scoreApply = [](ScoreWorkspace& ws, const SimulationState& s, std::int64_t c, int) {
        applySale(ws.work.WorkSummary, ws.base.work.WorkSummary, caseOf(s, c));
        CalcCaseYInputs(ws);
    };
    f.core.preview = [](ReviewModel& model, const SimulationState& s, std::int64_t c, int) {
        const SummaryFigures saved = model.work.WorkSummary;
        applySale(model.work.WorkSummary, saved, caseOf(s, c));
        CalcYInputs(model.context(), model.scores);
    };
    f.core.keep = [](ReviewModel& model, SimulationState& s, std::int64_t c, const SimChoice&) {
        const KoteiSimCaseData kept = caseOf(s, c);
        KeepKoteiSelCase(model, s, kept);
    };
    f.look.legend = QStringLiteral("売却する：○　売却しない：×");
    return f;
}

} // namespace nv
