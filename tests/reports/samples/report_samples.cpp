/*
 * Loads the scoring tables and the sample company, simulates the completed amounts of its applied
 * trades, then runs the full-automatic codes and later builds one report from the files they left.
 * BuildReportSamples must succeed first, since the report takes its codes, trade, tax and ratio
 * mode from the samples it filled. The grids pass between the two functions only through the
 * files, so both need the same folder.
 */
#include "reports/samples/report_samples.h"

#include "automatic/core/omakase_result_file.h"
#include "automatic/core/sub_simulation_catalogue.h"
#include "automatic/core/sub_simulation_run.h"
#include "model/hyoten_loader.h"
#include "simulation/models/case_list.h"
#include "simulation/models/families/families.h"
#include "simulation/trade/kojidaka/kojidaka_settings.h"
#include "simulation/trade/kojidaka/kojidaka_simulation.h"
#include "simulation/trade/trade_common.h"
#include "support/sample_company.h"
#include "support/test_environment.h"

namespace nv::test {

namespace {

RunSettings unattended() {
    RunSettings settings;
    settings.automaticMode = true;
    return settings;
}

// The P column of the sample's trade, as the full-automatic result window works it out, written
// into a result grid that the run left without one.
void writePColumn(const ReviewModel& model, SimulationState& state, const QString& code, int trade,
                  const QString& folder) {
    // Row 1 of the grid holds the current P in column 2 and the cases follow from row 2. Text
    // already in the current cell means the column was written, and the file is left as it is.
    std::optional<OmakaseResultGrid> grid = LoadOmakaseResultFile(code, folder).grid;
    if (!grid || !grid->text(1, 2).isEmpty())
        return;
    const QChar letter = code.at(0);
    if (letter != u't' && letter != u's' && letter != u'g' && letter != u'd')
        return;
    const SimFamily family = letter == u't'   ? BalanceSheetFamily()
                             : letter == u's' ? ProfitLossFamily()
                             : letter == u'g' ? DepreciationFamily()
                                              : DebtForgivenessFamily();
    // The list is rebuilt from the state this code's run left, so that its rows line up with those
    // of the grid: case 0 belongs to grid row 2, case 5 to row 7.
    SimCaseList cases(family, state, SubSimVariant(code), model);
    cases.fill(false);
    cases.fillP(trade, 1);
    if (cases.currentP())
        grid->setText(1, 2, QString::number(*cases.currentP()));
    // The shorter of list and grid ends the loop, and a case without P leaves its cell untouched.
    for (int row = 0; row < cases.rowCount() && 2 + row < grid->rows; ++row)
        if (const std::optional<int> p = cases.p(row))
            grid->setText(2 + row, 2, QString::number(*p));
    SaveOmakaseResultFile(code, *grid, folder);
}

} // namespace

bool BuildReportSamples(ReportSamples& s, const QString& omakaseFolder, QString* why) {
    const auto fail = [why](const QString& reason) {
        if (why != nullptr)
            *why = reason;
        return false;
    };
    ReviewModel& model = *s.model;
    if (!LoadHyotenTables(model.tables, GeneratedTablesFolder()))
        return fail(QStringLiteral("scoring tables"));
    if (!OpenPreparedCompany(SampleCompanyPath(), model))
        return fail(QStringLiteral("sample company"));
    AppSettings settings;
    LoadSettings(settings);
    s.options = settings.AppOptions;
    SimulationState& state = *s.state;
    const std::vector<std::int16_t> codes = AppliedTradeCodes(*model.data);
    if (codes.empty())
        return fail(QStringLiteral("no applied trade"));
    // A code without a construction slot falls back to slot 0.
    s.trade = ConstructionSlotOfCode(codes.front()).value_or(0);
    s.zeigaku = model.work.WorkSummary[58].truncated().toInt64();

    // The completed-amount trades: the applied ones, at their automatic limits.
    SetKojidakaAutomatic(state, codes, model.work, s.options);
    RunKojidakaSimulation(model, state, unattended());
    FillKojidakaList(state, false, s.options.SimPrint[0].SimRow);
    s.kojidakaRatioMode = state.KojidakaSimSet.RatioMode;

    // The full-automatic run of every code of the list, each leaving its result file.
    s.omakaseCodes = OmakaseCodes(OmakaseTargetAll);
    // A depreciation code is passed over when the guard applies to the company; it stays in
    // `omakaseCodes` although no file is written for it here.
    for (const QString& code : s.omakaseCodes) {
        if (code.startsWith(u'g') && SyokyakuGuardApplies(model.work.WorkSummary))
            continue;
        // Each code starts from a copy of the state after the completed-amount run, so no code
        // sees the results of the one before it. The P column reads the same copy and must be
        // written while it lives.
        auto codeState = std::make_unique<SimulationState>(state);
        if (RunAndSaveSubSimulation(model, *codeState, code, s.options, unattended(), omakaseFolder))
            writePColumn(model, *codeState, code, s.trade, omakaseFolder);
    }
    return true;
}

std::shared_ptr<OmakaseReport> SampleOmakaseReport(const ReportSamples& samples,
                                                   const QString& omakaseFolder) {
    OmakaseReportContext context;
    for (int kind = 0; kind < SimPrintCount; ++kind)
        context.rows[static_cast<std::size_t>(kind)] =
            samples.options.SimPrint[static_cast<std::size_t>(kind)].SimRow;
    context.trade = samples.trade;
    context.zeigaku = samples.zeigaku;
    context.kojidakaRatioMode = samples.kojidakaRatioMode;
    // The loader holds the folder by value because the report can call it after this function has
    // returned. No P writer is given: writePColumn has already worked on the files.
    return std::make_shared<OmakaseReport>(
        samples.omakaseCodes, context, OmakasePColumnWriter{},
        [omakaseFolder](const QString& code) { return LoadOmakaseResultFile(code, omakaseFolder).grid; });
}

} // namespace nv::test
