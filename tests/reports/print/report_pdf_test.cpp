// The reports of the completed-construction, works-choice, technical-staff and employee-count
// simulations run on the sample company, written as PDFs: searchable Japanese text in an embedded
// face, on paper of each kind's orientation.  With NV_REPORT_PDF_DIR set the PDFs are written
// there (the copies under docs/reports/ come from it).

#include "reports/print/sample_reports_fixture.h"
#include "simulation/engine/auto_limits.h"
#include "simulation/engine/family_module.h"
#include "simulation/trade/gijyutu/gijyutu_search.h"
#include "simulation/trade/kojidaka/kojidaka_settings.h"
#include "simulation/trade/kojidaka/kojidaka_simulation.h"
#include "simulation/trade/kojisel/kojisel_simulation.h"
#include "simulation/trade/syokuin/syokuin_simulation.h"

using namespace nv;
using namespace Qt::StringLiterals;

using test::SampleReports;

TEST_F(SampleReports, CompletedConstructionAmount) {
    if (!test::HavePdfToText()) {
        GTEST_SKIP() << "pdftotext is not installed";
    }
    KojidakaSimSetData& set = state.KojidakaSimSet;
    const std::vector<std::int16_t> applied = AppliedTradeCodes(*model.data);
    ASSERT_GE(applied.size(), 2U);
    const std::int16_t codes[] = {applied[0], applied[1]};
    TakeKojidakaTrades(set, codes, model.work);
    SetKojidakaCostRatio(set, model.work);
    for (std::size_t t = 0; t < 2; ++t) {
        const Decimal step(10000);
        const Decimal current = set.Current[t].toDecimal().value_or(Decimal(0)).truncated();
        EditKojidakaStep(set, t, step);
        EditKojidakaLimit(set, t, false, current - Decimal(30000));
        EditKojidakaLimit(set, t, true, current + Decimal(30000));
    }
    ASSERT_TRUE(StartKojidakaSimulation(set).ok);
    RunSettings settings;
    settings.automaticMode = true;
    ASSERT_EQ(RunKojidakaSimulation(model, state, settings), RunVerdict::Shown);
    set.CurP = KojidakaCurrentP(model, set);
    FillKojidakaList(state, false, 20);
    SimReportRequest request;
    request.kind = SimKinds::Kojidaka;
    request.state = &state;
    const QString path = write(request, u"completed-amount-report.pdf"_s, 20, true);
    expectSearchable(
        path, {u"完成工事高(直前第一期)シミュレーション結果"_s, u"増減金額"_s, u"他項目への影響度"_s}, true);
}

TEST_F(SampleReports, WorksChoice) {
    if (!test::HavePdfToText()) {
        GTEST_SKIP() << "pdftotext is not installed";
    }
    KojiSelSimSetData& set = state.KojiSelSimSet;
    set.Current = KojiSelCurrentValues(model.work);
    const std::vector<std::int16_t> applied = AppliedTradeCodes(*model.data);
    ASSERT_GE(applied.size(), 2U);
    const std::int16_t priority[] = {applied[0], applied[1]};
    TakeKojiSelPriority(set, priority);
    const std::int64_t works[][6] = {{30000, 5000, 12000, 6000, 1500, 8000},
                                     {18000, 2000, 7000, 4000, 900, 5000},
                                     {42000, 9000, 17000, 9000, 2100, 12000},
                                     {9000, 1000, 3500, 2000, 450, 2500}};
    for (std::size_t w = 0; w < 4; ++w) {
        EditKojiSelTrade(set, w, applied[w % 2]);
        const int items[] = {0, 1, 3, 4, 5, 6};
        for (std::size_t i = 0; i < 6; ++i) {
            EditKojiSelAmount(set, w, items[i], QString::number(works[w][i]));
        }
    }
    const KojiSelStart start = StartKojiSelSimulation(set);
    ASSERT_TRUE(start.ok) << start.message.toStdString();
    RunSettings settings;
    settings.automaticMode = true;
    ASSERT_EQ(RunKojiSelSimulation(model, state, settings), RunVerdict::Shown);
    SetKojiSelCurrentP(model, set);
    FillKojiSelList(state);
    SimReportRequest request;
    request.kind = SimKinds::KojiSel;
    request.state = &state;
    request.tax = model.work.WorkSummary[siHojinZeito];
    const QString path = write(request, u"works-choice-report.pdf"_s, 20, true);
    expectSearchable(path, {u"未成・完成工事選択シミュレーション結果"_s, u"完成工事高"_s, u"1ページ"_s},
                     true);
}

TEST_F(SampleReports, TechnicalStaff) {
    if (!test::HavePdfToText()) {
        GTEST_SKIP() << "pdftotext is not installed";
    }
    RecordGijyutuBefore(model, state);
    const std::vector<int> applied = GijyutuAppliedTrades(*model.data);
    ASSERT_FALSE(applied.empty());
    const std::vector<int> chosen(applied.begin(),
                                  applied.begin() + std::min<std::size_t>(3, applied.size()));
    const GijyutuSearchResult search = SearchGijyutu(model, state, chosen);
    if (!state.GijyutuSimCombos.empty()) {
        ASSERT_TRUE(ReassignGijyutu(model, state, search, 1));
    }
    ReviewModel shown; // the report reads the roster as the preview of the result shows it
    shown.work = model.work;
    PutGijyutuNewCodes(shown.work, model.tables, state);
    SimReportRequest request;
    request.kind = SimKinds::Gijyutu;
    request.state = &state;
    request.model = &shown;
    const QString path = write(request, u"technical-staff-report.pdf"_s, 20, false);
    expectSearchable(path, {u"その他の技術職員シミュレーション結果"_s, u"業種コード"_s, u"変更前"_s}, false);
}

TEST_F(SampleReports, EmployeeCount) {
    if (!test::HavePdfToText()) {
        GTEST_SKIP() << "pdftotext is not installed";
    }
    ASSERT_TRUE(StartSyokuinAutomatic(model, state).ok);
    FillSyokuinList(state);
    const SyokuinP p = SyokuinPColumn(model, state, 0);
    SimReportRequest request;
    request.kind = SimKinds::Syokuin;
    request.state = &state;
    request.tradeSlot = 0;
    for (const std::int16_t value : p.cases) {
        request.casePs.emplace_back(value);
    }
    const QString path = write(request, u"employee-count-report.pdf"_s, 60, false);
    expectSearchable(
        path, {u"職員数(建設業従事)シミュレーション結果"_s, u"職員数(人)"_s, u"P点(土)"_s, u"1ページ"_s},
        false);
}
