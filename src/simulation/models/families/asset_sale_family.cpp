/*
 * Builds the SimFamily record through which the shared simulation code runs the fixed asset sale
 * simulation. Its functions work on KoteiSimSet, which holds the offered assets' totals and the
 * repayment table, and on KoteiSimCases, the cases a run leaves. A start passes the asset page
 * first and the repayment limits second, and only then can a run fill the cases that count, score,
 * rank and columns read. The sale totals are the same for all cases; the cases differ in their
 * repayments and tax. P column and preview share one helper, so both apply a case alike.
 */
#include "simulation/models/families/families.h"

#include "simulation/engine/step_grid.h"
#include "simulation/financial/asset_sale/asset_sale.h"
#include "simulation/financial/asset_sale/kotei_input.h"
#include "simulation/models/case_list.h"
#include "simulation/models/limit_sheet.h"

namespace nv {

namespace {

// The limit grid's rows are Repay rows 3 to 5: cash, short-term and long-term loans.
constexpr std::size_t FirstRepayRow = 3;
constexpr std::size_t RepayItems = 3;

const KoteiSimCaseData& caseOf(const SimulationState& state, std::int64_t c) {
    return state.KoteiSimCases[static_cast<std::size_t>(c)];
}

std::span<Tagged> repayColumn(KoteiSimSetData& set, std::size_t column) {
    // Repay is one flat array stored column after column, KoteiRepayRows entries each. Column 1
    // therefore begins at KoteiRepayRows, and its part for the limit grid at KoteiRepayRows + 3,
    // three entries long.
    return std::span<Tagged>(set.Repay).subspan(column * KoteiRepayRows + FirstRepayRow, RepayItems);
}

void applySale(SummaryFigures& w, const SummaryFigures& s, const KoteiSimSetData& set,
               const KoteiSimCaseData& k) {
    const Decimal book = RecordAmount(set.BookTotal);
    // The sale goes in as book value and gain, not as the sale price: a book total of 300 sold for
    // 500 passes 300 and 200, and a sale below book gives a negative gain. Delta is indexed by
    // Repay row, so 3, 4 and 5 are the grid's three items.
    ApplySaleFigures(w, s, book, RecordAmount(set.SaleTotal) - book, RecordAmount(k.Delta[3]),
                     RecordAmount(k.Delta[4]), RecordAmount(k.Delta[5]), RecordAmount(k.TaxDelta));
}

} // namespace

SimFamily AssetSaleFamily() {
    SimFamily f;
    f.kind = SimKinds::Kotei;
    f.title = QStringLiteral("固定資産売却シミュレーション");
    f.inputCaption = KoteiPageCaption(1);
    f.resultCaption = QStringLiteral("固定資産売却シミュレーション　－　結果の表示");
    f.widthKey = QStringLiteral("KoteiKekka");
    f.catalogue.fixedExplanation = QStringLiteral("kotei1.html");

    f.input.headings = {QStringLiteral("項目"), QStringLiteral("下限金額"), QStringLiteral("現在金額"),
                        QStringLiteral("上限金額")};
    for (std::size_t i = 0; i < RepayItems; ++i) {
        SimInputRow row;
        row.text = KoteiRowLabel(static_cast<int>(FirstRepayRow + i));
        // Items count from 0 within the grid while labels, Repay and Delta count by Repay row, so
        // FirstRepayRow has to be added wherever an item reaches those.
        row.item = static_cast<int>(i);
        row.digits = 9;
        row.maximum = Limit9Digits;
        // Cash takes what the repayments leave; a loan is only repaid, never raised.
        row.lowerEditable = i > 0;
        row.upperEditable = false;
        f.input.rows.push_back(row);
    }
    // The loans' lower limits are the only entries: Enter goes one row down and stays on the last.
    f.input.enterMove = SimLimitSheet::DownWalk;
    f.input.labelWidth = 2100;
    f.core.limits = [](SimulationState& s) {
        KoteiSimSetData& set = s.KoteiSimSet;
        // The table's columns run the other way round from SimLimits: column 0 holds the upper
        // limits, 1 the current amounts and 2 the lower limits.
        return SimLimits{repayColumn(set, 2), repayColumn(set, 1), repayColumn(set, 0), &set.Tani};
    };
    f.core.setBase = [](SimulationState& s, const ReviewModel& model) {
        SetKoteiRepayBase(s.KoteiSimSet, model.work);
    };
    // The assets first (ticked, priced, within the fixed assets: the asset page is passed), then the
    // repayment limits.
    f.input.start = [](SimulationState& s, const ReviewModel& model, const SimChoice&) {
        KoteiSimSetData& set = s.KoteiSimSet;
        // An empty text means that the asset page is passed. Otherwise the text becomes the
        // start's message and StartKoteiSimulation is not reached, so the repayment limits are not
        // looked at until the assets are in order.
        const QString refusal = LeaveKoteiAssetPage(set, model.work.WorkSummary[siKoteiShisan]);
        if (!refusal.isEmpty()) {
            StartResult r;
            r.message = refusal;
            return r;
        }
        return StartKoteiSimulation(set);
    };
    // Cancel stops the walk at once; the sort has a status of its own.
    f.progress.cancelAsks = false;
    f.progress.sortingStatus = QStringLiteral("データの並べ替えをしています...");
    f.core.run = [](const ReviewModel& model, SimulationState& s, const RunSettings& settings) {
        return RunKoteiSimulation(model, s, settings);
    };

    f.core.count = [](const SimulationState& s) { return std::int64_t{s.KoteiSimSet.Count}; };
    f.core.score = [](const SimulationState& s, std::int64_t c) { return caseOf(s, c).Score; };
    f.core.curScore = [](const SimulationState& s) { return s.KoteiSimSet.CurScore; };
    f.core.setRank = [](SimulationState& s, std::int64_t c, std::int32_t rank) {
        s.KoteiSimCases[static_cast<std::size_t>(c)].Rank = static_cast<std::int16_t>(rank);
    };
    // Every case sells the offered assets: none is the unchanged data, and no current rank is kept.
    f.columns.items = static_cast<int>(RepayItems);
    f.columns.itemLabel = [](int item) { return KoteiRowLabel(static_cast<int>(FirstRepayRow) + item); };
    f.columns.itemCurrent = [](const SimulationState& s, int item) {
        // The same place as repayColumn(set, 1)[item], written out because repayColumn needs a set
        // it may change and the state is const here. Item 2 reads row 5 of column 1.
        return RecordAmount(
            s.KoteiSimSet.Repay[KoteiRepayRows + FirstRepayRow + static_cast<std::size_t>(item)]);
    };
    f.columns.itemDelta = [](const SimulationState& s, std::int64_t c, int item) {
        return RecordAmount(caseOf(s, c).Delta[FirstRepayRow + static_cast<std::size_t>(item)]);
    };
    // The flags of the input window are ignored: cash and both loans are shown whatever was
    // ticked.
    f.columns.shownItems = [](const std::vector<bool>&, int) { return std::vector<int>{0, 1, 2}; };
    f.tax.shown = [](int) { return true; };
    f.tax.delta = [](const SimulationState& s, std::int64_t c) {
        return RecordAmount(caseOf(s, c).TaxDelta);
    };
    f.tax.current = [](const ReviewModel& model) { return model.work.WorkSummary[siHojinZeito]; };
    f.look.noCurrentMessage = true;
    f.pColumn.scoreApply = [](ScoreWorkspace& ws, const SimulationState& s, std::int64_t c, int) {
        // Starts from the workspace's base figures, so that the sale is not applied on top of the
        // case worked out before.
        applySale(ws.work.WorkSummary, ws.base.work.WorkSummary, s.KoteiSimSet, caseOf(s, c));
        CalcCaseYInputs(ws);
    };
    f.core.preview = [](ReviewModel& model, const SimulationState& s, std::int64_t c, int) {
        // Copied first because the same figures are then overwritten; the helper needs the values
        // from before the sale as its source.
        const SummaryFigures saved = model.work.WorkSummary;
        applySale(model.work.WorkSummary, saved, s.KoteiSimSet, caseOf(s, c));
        CalcYInputs(model.context(), model.scores);
    };
    f.core.keep = [](ReviewModel& model, SimulationState& s, std::int64_t c, const SimChoice&) {
        // Held as a copy because KeepKoteiCase may change the state in which the case itself is
        // stored.
        const KoteiSimCaseData kept = caseOf(s, c);
        KeepKoteiCase(model, s, kept);
    };
    return f;
}

} // namespace nv
