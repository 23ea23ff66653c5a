/*
 * Builds the description of the debt forgiveness simulation, in which the user enters the lowest
 * amount for each debt and the forgiven sum appears as a gain. Input rows and result columns are
 * numbered differently: a row number is the debt itself, while the result puts the gain in column
 * 0 and moves each debt up by one. The callbacks work on SaimuSimSet and SaimuSimCases in the
 * shared state. SaimuBookNonOperating decides under which income the gain is shown, and it is also
 * handed on when a case's figures are applied.
 */
#include "simulation/models/families/families.h"

#include "simulation/engine/auto_limits.h"
#include "simulation/engine/simulation_bases.h"
#include "simulation/engine/step_grid.h"
#include "simulation/financial/debt_forgiveness/debt_forgiveness.h"
#include "simulation/financial/debt_forgiveness/saimu_input.h"
#include "simulation/models/limit_sheet.h"

namespace nv {

namespace {

// Result columns: the gain, then the five debts.
constexpr int GainItem = 0;
// Number of input rows. The result has one column more, so debt i stands in column i + 1, and the
// column callbacks subtract 1 before they index Current or Delta.
constexpr int DebtItems = static_cast<int>(SaimuItems);

// Expects a zero-based index below the number of stored cases; nothing is checked here.
const SaimuSimCaseData& caseOf(const SimulationState& state, std::int64_t c) {
    return state.SaimuSimCases[static_cast<std::size_t>(c)];
}

// The gain is the negated sum of the debt changes, since a forgiven debt carries a negative
// change. Changes of -300 and -200 give a gain of 500; a case without changes gives zero.
Decimal gainOf(const SaimuSimCaseData& c) {
    Decimal g;
    for (const Decimal& d : SaimuDeltas(c))
        g -= d;
    return g;
}

} // namespace

SimFamily DebtForgivenessFamily() {
    SimFamily f;
    f.input.splitFrom = SimInputParts::SplitFrom::StepStrip;
    f.input.controlBox = true;
    f.input.splitTopTwips = 800;
    f.kind = SimKinds::Saimu;
    f.title = QStringLiteral("債務免除シミュレーション");
    f.inputCaption = QStringLiteral("債務免除シミュレーション　－　増減金額の設定");
    f.resultCaption = QStringLiteral("債務免除シミュレーション　－　結果の表示");
    f.widthKey = QStringLiteral("SaimuKekka");
    f.catalogue.fixedExplanation = QStringLiteral("saimu.html");

    for (int c = 0; c < 4; ++c)
        f.input.headings << SaimuInputHeading(c);
    // Row number and item number are the same here, as no heading rows stand between the debts.
    for (int i = 0; i < DebtItems; ++i) {
        SimInputRow row;
        row.text = SaimuRowCaption(i);
        row.item = i;
        row.digits = 12;
        row.maximum = Limit12Digits;
        row.upperEditable = false; // a debt is only forgiven: its lowest amount is the limit
        f.input.rows.push_back(row);
    }
    // The lower limits are the only entries: Enter goes one row down and stays on the last debt.
    f.input.enterMove = SimLimitSheet::DownWalk;
    f.input.labelWidth = 3000;
    f.input.headingHeight = 480;
    f.core.limits = [](SimulationState& s) {
        SaimuSimSetData& set = s.SaimuSimSet;
        return SimLimits{set.Lower, set.Current, set.Upper, &set.Tani};
    };
    // Shows how much of the debt may be forgiven at most, worked out from the other two amounts
    // instead of read from Upper. A current debt of 1000 with a lower limit of 700 shows 300.
    f.input.upperShown = [](const SimulationState& s, int item) {
        const auto i = static_cast<std::size_t>(item);
        return RecordAmount(s.SaimuSimSet.Current[i]) - RecordAmount(s.SaimuSimSet.Lower[i]);
    };
    f.core.setBase = [](SimulationState& s, const ReviewModel& model) {
        SetSaimuSimBase(s.SaimuSimSet, model.work);
    };
    // Needs neither the choice nor the model, and reports success in every case, so the window
    // gets no refusal from this family.
    f.input.autoRange = [](SimulationState& s, const SimChoice&, const ReviewModel&,
                           const AppOptionsData& options) {
        SetSaimuAutoRange(s, options);
        return true;
    };
    f.input.start = [](SimulationState& s, const ReviewModel&, const SimChoice&) {
        return StartSaimuSimulation(s.SaimuSimSet);
    };
    // Cancel stops the walk at once.
    f.progress.cancelAsks = false;
    f.core.run = [](const ReviewModel& model, SimulationState& s, const RunSettings& settings) {
        return RunSaimuSimulation(model, s, settings);
    };

    f.core.count = [](const SimulationState& s) { return std::int64_t{s.SaimuSimSet.Count}; };
    f.core.score = [](const SimulationState& s, std::int64_t c) { return caseOf(s, c).Score; };
    f.core.curScore = [](const SimulationState& s) { return s.SaimuSimSet.CurScore; };
    f.core.setRank = [](SimulationState& s, std::int64_t c, std::int32_t rank) {
        s.SaimuSimCases[static_cast<std::size_t>(c)].Rank = rank;
    };
    f.records.setCurRank = [](SimulationState& s, std::int32_t rank) { s.SaimuSimSet.CurRank = rank; };
    // One more than the debts, for the gain in column 0.
    f.columns.items = DebtItems + 1;
    // Label for callers that have no state at hand: the gain then carries the extraordinary income
    // text. Where the state is known, itemLabelIn below picks the text by the booking choice.
    f.columns.itemLabel = [](int item) {
        return item == GainItem ? QStringLiteral("特別利益") : SaimuDebtLabel(item - 1);
    };
    f.columns.itemLabelIn = [](const SimulationState& s, int item) {
        if (item == GainItem)
            return s.SaimuBookNonOperating == 1 ? QStringLiteral("営業外収益") : QStringLiteral("特別利益");
        return SaimuDebtLabel(item - 1);
    };
    // Without the working data there is no current income to show, so the gain column yields a
    // zero amount. The debts come from the record, one place below their column number.
    f.columns.itemCurrent = [](const SimulationState& s, int item) {
        return item == GainItem ? Decimal()
                                : RecordAmount(s.SaimuSimSet.Current[static_cast<std::size_t>(item - 1)]);
    };
    // Reads the income figure that matches the label: non-operating income when
    // SaimuBookNonOperating is 1, otherwise extraordinary income. The test has to stay the same as
    // in itemLabelIn, or the heading and the amount would speak of different accounts.
    f.columns.itemCurrentIn = [](const SimulationState& s, const WorkingData& unchanged, int item) {
        if (item == GainItem)
            return unchanged.WorkSummary[s.SaimuBookNonOperating == 1 ? siEigyogaiSyueki : siTokubetsuRieki];
        return RecordAmount(s.SaimuSimSet.Current[static_cast<std::size_t>(item - 1)]);
    };
    // The gain is not stored in the case; it is summed from the debt changes at each call, so it
    // cannot drift from them.
    f.columns.itemDelta = [](const SimulationState& s, std::int64_t c, int item) {
        const SaimuSimCaseData& k = caseOf(s, c);
        return item == GainItem ? gainOf(k) : RecordAmount(k.Delta[static_cast<std::size_t>(item - 1)]);
    };
    // Ignores the flags and the variant. The loop runs up to and including DebtItems because of
    // the extra gain column: with five debts it lists 0 to 5.
    f.columns.shownItems = [](const std::vector<bool>&, int) {
        std::vector<int> all;
        for (int i = 0; i <= DebtItems; ++i)
            all.push_back(i);
        return all;
    };
    f.look.editionHidden = true;
    // The tax column appears whatever the argument is, since a gain from forgiven debts changes
    // the taxes of a case.
    f.tax.shown = [](int) { return true; };
    f.tax.delta = [](const SimulationState& s, std::int64_t c) {
        return RecordAmount(caseOf(s, c).TaxDelta);
    };
    f.tax.current = [](const ReviewModel& model) { return model.work.WorkSummary[siHojinZeito]; };
    // Passes the tax change and the booking choice along with the debt changes, because the
    // figures depend on all three. The base workspace supplies the unchanged figures, so cases can
    // be scored one after another without adding up.
    f.pColumn.scoreApply = [](ScoreWorkspace& ws, const SimulationState& s, std::int64_t c, int) {
        const SaimuSimCaseData& k = caseOf(s, c);
        ApplySaimuFigures(ws.work.WorkSummary, ws.base.work.WorkSummary, SaimuDeltas(k),
                          RecordAmount(k.TaxDelta), s.SaimuBookNonOperating);
        CalcCaseYInputs(ws);
    };
    f.core.preview = [](ReviewModel& model, const SimulationState& s, std::int64_t c, int) {
        const SaimuSimCaseData& k = caseOf(s, c);
        // Needed as the untouched source while the same summary is being written. The model is
        // left with the case's figures, so the caller must hand in one that may change.
        const SummaryFigures saved = model.work.WorkSummary;
        ApplySaimuFigures(model.work.WorkSummary, saved, SaimuDeltas(k), RecordAmount(k.TaxDelta),
                          s.SaimuBookNonOperating);
        CalcYInputs(model.context(), model.scores);
    };
    f.core.keep = [](ReviewModel& model, SimulationState& s, std::int64_t c, const SimChoice&) {
        // The case is taken out of the list by value before the state goes to KeepSaimuCase as a
        // writable argument.
        const SaimuSimCaseData kept = caseOf(s, c);
        KeepSaimuCase(model, s, kept);
    };
    return f;
}

} // namespace nv
