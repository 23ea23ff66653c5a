// The reports of the appropriation, depreciation and debt-forgiveness simulations run on the
// sample company, written as PDFs: searchable Japanese text in an embedded face, on portrait
// paper.  With NV_REPORT_PDF_DIR set the PDFs are written there (the copies under docs/reports/
// come from it).

#include "reports/print/sample_reports_fixture.h"
#include "simulation/financial/depreciation/depreciation.h"
#include "simulation/financial/depreciation/syokyaku_input.h"
#include "simulation/models/case_list.h"
#include "simulation/models/definition_files.h"
#include "simulation/models/families/families.h"
#include "simulation/models/limit_sheet.h"
#include "simulation/trade/kojidaka/kojidaka_settings.h"
#include "simulation/trade/trade_common.h"

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

constexpr int Lower = SimLimitSheet::LowerColumn;
constexpr int Upper = SimLimitSheet::UpperColumn;

// A limit moved `steps` times by "+" or "-" (as far as the sheet takes it).
void Move(SimLimitSheet& sheet, int row, int column, int direction, int steps) {
    for (int i = 0; i < steps; ++i)
        sheet.stepLimit(row, column, direction);
}

class SampleReportsOfStatements : public test::SampleReports {
protected:
    // Starts and runs the family on the sample company with the limits `edit` sets, lists its
    // cases with P of the first applied trade, and writes the report.
    QString run(const SimFamily& family, const std::function<void(SimLimitSheet&)>& edit,
                const QString& name) {
        family.setBase(state, model);
        SimLimitSheet sheet(family, state);
        edit(sheet);
        const StartResult start = sheet.start(model, {});
        EXPECT_TRUE(start.ok) << start.message.toStdString();
        RunSettings settings;
        settings.automaticMode = true;
        EXPECT_EQ(family.run(model, state, settings), RunVerdict::Shown);
        SimCaseList cases(family, state, 0, model);
        cases.setShownItems(sheet.flaggedItems());
        cases.fill(false);
        const std::vector<std::int16_t> applied = AppliedTradeCodes(*model.data);
        cases.fillP(applied.empty() ? 0 : ConstructionSlotOfCode(applied.front()).value_or(0), 1);
        EXPECT_GT(cases.rowCount(), 1);
        SimReportRequest request;
        request.kind = family.kind;
        request.state = &state;
        request.model = &model;
        request.cases = &cases;
        request.tradeSlot = cases.trade();
        request.tax = cases.currentTax();
        request.retainedTax = state.RyuhoTaxOn;
        return write(request, name, 50, false);
    }
};

TEST_F(SampleReportsOfStatements, Appropriation) {
    if (!test::HavePdfToText()) {
        GTEST_SKIP() << "pdftotext is not installed";
    }
    // More dividends against less carried-forward profit (the first definition).
    const QString path = run(
        AppropriationFamily(),
        [](SimLimitSheet& sheet) {
            SimDefinition dividends;
            dividends.rowDown = u"0000000100100"_s;
            dividends.rowUp = u"0000000100100"_s;
            sheet.applyDefinition(dividends);
            sheet.setStepText(u"1000"_s);
            Move(sheet, 7, Upper, 1, 6);   // 株主配当金・役員賞与金
            Move(sheet, 10, Lower, -1, 6); // 次期繰越利益
        },
        u"appropriation-report.pdf"_s);
    expectSearchable(
        path, {u"利益処分シミュレーション結果"_s, u"株主配当金・"_s, u"次期繰越利益"_s, u"1ページ"_s}, false);
}

TEST_F(SampleReportsOfStatements, Depreciation) {
    if (!test::HavePdfToText()) {
        GTEST_SKIP() << "pdftotext is not installed";
    }
    const QString path = run(
        DepreciationFamily(),
        [this](SimLimitSheet& sheet) {
            // The period's depreciation split 60:40 over the labour costs and the selling and
            // general costs, each share moved three tenths either way.
            SyokyakuSimSetData& set = state.SyokyakuSimSet;
            const std::int64_t total = RecordAmount(set.ItemTotal[SyokyakuCostRows]).truncated().toInt64();
            ASSERT_GT(total, 10);
            ASSERT_TRUE(TypeSyokyakuShare(set, 0, QString::number(total * 6 / 10)));
            ASSERT_TRUE(TypeSyokyakuShare(set, 1, QString::number(total - total * 6 / 10)));
            sheet.setStepText(QString::number(total / 10));
            for (const int row : {0, 1}) {
                Move(sheet, row, Lower, -1, 3);
                Move(sheet, row, Upper, 1, 3);
            }
        },
        u"depreciation-report.pdf"_s);
    expectSearchable(path, {u"減価償却実施額シミュレーション結果"_s, u"販売費及び"_s, u"実施額"_s}, false);
}

TEST_F(SampleReportsOfStatements, DebtForgiveness) {
    if (!test::HavePdfToText()) {
        GTEST_SKIP() << "pdftotext is not installed";
    }
    const QString path = run(
        DebtForgivenessFamily(),
        [](SimLimitSheet& sheet) {
            sheet.setStepText(u"1000"_s);
            for (const int row : {0, 1})
                Move(sheet, row, Lower, -1, 4);
        },
        u"debt-forgiveness-report.pdf"_s);
    expectSearchable(path, {u"債務免除シミュレーション結果"_s, u"短期借入金"_s, u"社債等"_s}, false);
}

} // namespace
