// The reports of the fixed-asset sale and sale-selection simulations run on the sample company,
// written as PDFs from the result window's list (its P column for the sample's first trade):
// searchable Japanese text in an embedded face, on landscape paper.  With NV_REPORT_PDF_DIR set
// the PDFs are written there (the copies under docs/reports/ come from it).

#include "reports/print/sample_reports_fixture.h"
#include "simulation/financial/asset_sale/kotei_input.h"
#include "simulation/financial/family_common.h"
#include "simulation/models/case_list.h"
#include "simulation/models/families/families.h"
#include "simulation/models/limit_sheet.h"
#include "simulation/trade/kojidaka/kojidaka_settings.h"
#include "simulation/trade/trade_common.h"

#include <algorithm>
#include <memory>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

class SampleReportsOfAssetSale : public test::SampleReports {
protected:
    // Offers assets `assets` for sale, each booked at a tenth of the fixed assets less a step and
    // priced above or below that.
    void offer(std::initializer_list<int> assets) {
        KoteiSimSetData& set = state.KoteiSimSet;
        const Decimal fixed = model.work.WorkSummary[siKoteiShisan].truncated();
        ASSERT_GT(fixed, Decimal(100));
        int i = 0;
        for (const int a : assets) {
            const Decimal book = (fixed / Decimal(10)).truncated() - Decimal(i * 7);
            const Decimal price = i % 2 == 0 ? book + book / Decimal(2) : book - book / Decimal(4);
            ASSERT_TRUE(TypeKoteiAssetAmount(set, a, KoteiAssetRow::Price, UnformattedAmountText(price)));
            ASSERT_TRUE(TypeKoteiAssetAmount(set, a, KoteiAssetRow::Book, UnformattedAmountText(book)));
            set.SellFlag[static_cast<std::size_t>(a)] = True16;
            ++i;
        }
    }

    // The start command and the run, as the input window makes them.
    void run(const SimFamily& family, SimLimitSheet& sheet) {
        const StartResult start = sheet.start(model, {});
        ASSERT_TRUE(start.ok) << start.message.toStdString();
        RunSettings settings;
        settings.automaticMode = true;
        ASSERT_EQ(family.run(model, state, settings), RunVerdict::Shown);
    }

    // Fills the window's list with its P column and writes the report from it.
    QString report(const SimFamily& family, const SimLimitSheet& sheet, const QString& name) {
        cases = std::make_unique<SimCaseList>(family, state, 0, model);
        cases->setShownItems(sheet.flaggedItems());
        cases->fill(false);
        const std::vector<std::int16_t> codes = AppliedTradeCodes(*model.data);
        const int trade = codes.empty() ? 0 : ConstructionSlotOfCode(codes.front()).value_or(0);
        cases->fillP(trade, 1);
        SimReportRequest request;
        request.kind = family.kind;
        request.state = &state;
        request.model = &model;
        request.cases = cases.get();
        request.tradeSlot = trade;
        request.tax = cases->currentTax();
        request.retainedTax = state.RyuhoTaxOn;
        return write(request, name, 40, true);
    }

    std::unique_ptr<SimCaseList> cases;
};

TEST_F(SampleReportsOfAssetSale, AssetSale) {
    if (!test::HavePdfToText()) {
        GTEST_SKIP() << "pdftotext is not installed";
    }
    const SimFamily family = AssetSaleFamily();
    LoadKoteiAssets(state);
    family.setBase(state, model);
    SimLimitSheet sheet(family, state);
    offer({0, 2});
    // Repay the loans by steps down to what the proceeds allow.
    const Decimal proceeds =
        RecordAmount(state.KoteiSimSet.Asset(0, 0)) + RecordAmount(state.KoteiSimSet.Asset(2, 0));
    const Decimal step = (proceeds / Decimal(4)).truncated();
    ASSERT_TRUE(sheet.setStepText(UnformattedAmountText(step)));
    for (int loan = 1; loan <= 2; ++loan) {
        const Decimal current = RecordAmount(sheet.current(loan));
        const Decimal lower = std::max(Decimal(0), current - proceeds);
        sheet.commitEdit(loan, SimLimitSheet::LowerColumn, UnformattedAmountText(lower));
    }
    run(family, sheet);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_GT(state.KoteiSimSet.Count, 1);
    const QString path = report(family, sheet, u"asset-sale-report.pdf"_s);
    expectSearchable(path,
                     {u"固定資産売却シミュレーション結果"_s, u"現金預金"_s, u"長期借入金・"_s,
                      u"[金額単位:千円]"_s, u"1ページ"_s},
                     true);
}

TEST_F(SampleReportsOfAssetSale, SaleSelection) {
    if (!test::HavePdfToText()) {
        GTEST_SKIP() << "pdftotext is not installed";
    }
    const SimFamily family = SaleSelectionFamily();
    family.setBase(state, model);
    SimLimitSheet sheet(family, state);
    offer({0, 3, 5, 8});
    state.KoteiSimSet.RepayOrder = {1, 2, 0};
    run(family, sheet);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(state.KoteiSimSet.Count, 16);
    const QString path = report(family, sheet, u"sale-selection-report.pdf"_s);
    expectSearchable(
        path,
        {u"売却固定資産選択シミュレーション結果"_s, u"物 件"_s, u"特別利益"_s, u"・社債等"_s, u"1ページ"_s},
        true);
}

} // namespace
