#include "reports/samples/report_samples.h"

#include "automatic/core/omakase_result_file.h"
#include "automatic/core/sub_simulation_catalogue.h"
#include "automatic/core/sub_simulation_run.h"
#include "model/hyoten_loader.h"
#include "simulation/models/case_list.h"
#include "simulation/models/families/families.h"
#include "simulation/trade/gijyutu/gijyutu_search.h"
#include "simulation/trade/kojidaka/kojidaka_settings.h"
#include "simulation/trade/kojidaka/kojidaka_simulation.h"
#include "simulation/trade/kojisel/kojisel_simulation.h"
#include "simulation/trade/syokuin/syokuin_simulation.h"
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

void work(KojiSelSimSetData& set, std::size_t w, std::int16_t code, std::int64_t amount,
          std::int64_t advances, std::int64_t materials, std::int64_t labour, std::int64_t selling,
          std::int64_t wip) {
    EditKojiSelTrade(set, w, code);
    EditKojiSelAmount(set, w, 0, QString::number(amount));
    EditKojiSelAmount(set, w, 1, QString::number(advances));
    EditKojiSelAmount(set, w, 3, QString::number(materials));
    EditKojiSelAmount(set, w, 4, QString::number(labour));
    EditKojiSelAmount(set, w, 5, QString::number(selling));
    EditKojiSelAmount(set, w, 6, QString::number(wip));
}

// The P column of the sample's trade, as the full-automatic result window works it out, written
// into a result grid that the run left without one.
void writePColumn(const ReviewModel& model, SimulationState& state, const QString& code, int trade,
                  const QString& folder) {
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
    SimCaseList cases(family, state, SubSimVariant(code), model);
    cases.fill(false);
    cases.fillP(trade, 1);
    if (cases.currentP())
        grid->setText(1, 2, QString::number(*cases.currentP()));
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
    if (!OpenPreparedCompany(sourceDir() + QStringLiteral("/data/sample/sample-company.tdf"), model))
        return fail(QStringLiteral("sample company"));
    AppSettings settings;
    LoadSettings(settings);
    s.options = settings.AppOptions;
    SimulationState& state = *s.state;
    const std::vector<std::int16_t> codes = AppliedTradeCodes(*model.data);
    if (codes.empty())
        return fail(QStringLiteral("no applied trade"));
    s.trade = ConstructionSlotOfCode(codes.front()).value_or(0);
    s.zeigaku = model.work.WorkSummary[58].truncated().toInt64();

    // Completed amount: the applied trades at their automatic limits.
    SetKojidakaAutomatic(state, codes, model.work, s.options);
    RunKojidakaSimulation(model, state, unattended());
    FillKojidakaList(state, false, s.options.SimPrint[0].SimRow);
    s.kojidakaRatioMode = state.KojidakaSimSet.RatioMode;

    // Works choice: four open works of the first two trades.
    KojiSelSimSetData& sel = state.KojiSelSimSet;
    sel.Current = KojiSelCurrentValues(model.work);
    TakeKojiSelPriority(sel, codes);
    const std::int16_t second = codes.size() > 1 ? codes[1] : codes[0];
    work(sel, 0, codes[0], 30000, 5000, 12000, 6000, 1500, 4000);
    work(sel, 1, second, 18000, 2000, 7000, 3000, 800, 2500);
    work(sel, 2, codes[0], 9000, 0, 3000, 2000, 400, 1000);
    work(sel, 3, second, 12000, 1000, 5000, 2000, 600, 1500);
    if (StartKojiSelSimulation(sel).ok) {
        RunKojiSelSimulation(model, state, unattended());
        SetKojiSelCurrentP(model, sel);
        FillKojiSelList(state);
    }

    // Technical staff: the applied trades in order, the first reassignment.
    RecordGijyutuBefore(model, state);
    std::vector<int> chosen;
    for (const std::int16_t code : codes)
        if (chosen.size() < 5)
            chosen.push_back(ConstructionSlotOfCode(code).value_or(0) + 1);
    const GijyutuSearchResult search = SearchGijyutu(model, state, chosen);
    if (!search.combos.empty())
        ReassignGijyutu(model, state, search, 1);

    // Employee count: forty counts around the current one.
    SyokuinSimSetData& staff = state.SyokuinSimSet;
    PrepareSyokuinLimits(staff, model.work);
    const std::int32_t now = model.work.SyokuinCount[0];
    staff.Lower = std::max(SyokuinTechnicalStaff(model), now - 20);
    staff.Upper = now + 20;
    if (StartSyokuinSimulation(model, state).ok) {
        FillSyokuinList(state);
        s.syokuinP = SyokuinPColumn(model, state, s.trade).cases;
    }

    // The full-automatic run of every code of the list, each leaving its result file.
    s.omakaseCodes = OmakaseCodes(OmakaseTargetAll);
    for (const QString& code : s.omakaseCodes) {
        if (code.startsWith(u'g') && SyokyakuGuardApplies(model.work.WorkSummary))
            continue;
        auto codeState = std::make_unique<SimulationState>(state);
        if (RunAndSaveSubSimulation(model, *codeState, code, s.options, unattended(), omakaseFolder))
            writePColumn(model, *codeState, code, s.trade, omakaseFolder);
    }
    return true;
}

} // namespace nv::test
