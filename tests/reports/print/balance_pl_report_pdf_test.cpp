// The balance-sheet and profit-and-loss reports of simulations run on the sample company, written
// as PDFs: searchable Japanese text in an embedded face, on landscape paper.  With
// NV_REPORT_PDF_DIR set the PDFs are written there (the copies under docs/reports/ come from it).

#include "automatic/core/sub_simulation_run.h"
#include "reports/print/sample_reports_fixture.h"
#include "simulation/financial/family_common.h"
#include "simulation/models/case_list.h"
#include "simulation/models/families/families.h"

#include <algorithm>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

class BalancePlSampleReports : public test::SampleReports {
protected:
    // Runs the family with each item of `spans` between its current amount less `below` and plus
    // `above` steps of 10,000 thousand yen (never below 0), and lists the cases as the result
    // window does, with P for the company's first applied trade.
    std::unique_ptr<SimCaseList> run(const SimFamily& family, int variant,
                                     const std::vector<std::tuple<int, int, int>>& spans) {
        family.setBase(state, model);
        const SimLimits limits = family.limits(state);
        const Decimal step(10000);
        *limits.step = Tagged(step);
        std::vector<bool> flags(limits.current.size(), false);
        for (const auto& [item, below, above] : spans) {
            const auto i = static_cast<std::size_t>(item);
            const Decimal current = RecordAmount(limits.current[i]).truncated();
            limits.lower[i] = Tagged(std::max(Decimal(), current - step * Decimal(below)));
            limits.upper[i] = Tagged(current + step * Decimal(above));
            flags[i] = true;
        }
        SimChoice choice;
        choice.variant = variant;
        const StartResult start = family.start(state, model, choice);
        EXPECT_TRUE(start.ok) << start.message.toStdString();
        RunSettings settings;
        settings.variant = variant;
        settings.automaticMode = true;
        EXPECT_EQ(family.run(model, state, settings), RunVerdict::Shown);
        auto cases = std::make_unique<SimCaseList>(family, state, variant, model);
        cases->setShownItems(flags);
        cases->fill(false);
        const std::vector<int> applied = AppliedTradeSlots(*model.data);
        EXPECT_FALSE(applied.empty());
        cases->fillP(applied.empty() ? 0 : applied.front(), 1);
        return cases;
    }

    SimReportRequest request(const SimCaseList& cases) const {
        SimReportRequest r;
        r.kind = cases.family().kind;
        r.state = &state;
        r.model = &model;
        r.cases = &cases;
        r.tradeSlot = cases.trade();
        r.filterOn = cases.filterOn();
        r.tax = cases.currentTax();
        r.retainedTax = state.RyuhoTaxOn;
        r.itemColumns = static_cast<std::int32_t>(cases.shownItems().size());
        return r;
    }
};

TEST_F(BalancePlSampleReports, BalanceSheet) {
    if (!test::HavePdfToText()) {
        GTEST_SKIP() << "pdftotext is not installed";
    }
    const SimFamily family = BalanceSheetFamily();
    // Cash and notes paid into the capital reserve, the legal reserve and short-term debt: the
    // two reserves print in the merged columns 資本剰余金 and 利益剰余金.
    const auto cases = run(family, 0, {{0, 2, 2}, {1, 1, 1}, {9, 0, 2}, {15, 0, 2}, {17, 0, 2}});
    ASSERT_GT(cases->rowCount(), 20);
    const QString path = write(request(*cases), u"balance-sheet-report.pdf"_s, 20, true);
    expectSearchable(path,
                     {u"貸借対照表シミュレーション結果"_s, u"資本剰余金"_s, u"利益剰余金"_s, u"資産の部"_s,
                      u"[金額単位:千円]"_s, u"1ページ"_s},
                     true);
}

TEST_F(BalancePlSampleReports, ProfitAndLoss) {
    if (!test::HavePdfToText()) {
        GTEST_SKIP() << "pdftotext is not installed";
    }
    const SimFamily family = ProfitLossFamily();
    // The cost-change variant: the taxes move with the costs; "*" marks the cases whose profit
    // stays.
    const auto cases = run(family, 1, {{2, 2, 2}, {3, 2, 2}, {4, 2, 2}});
    ASSERT_GT(cases->rowCount(), 20);
    const QString path = write(request(*cases), u"profit-loss-report.pdf"_s, 20, true);
    expectSearchable(
        path, {u"損益計算書シミュレーション結果"_s, u"税額"_s, u"売上原価"_s, u"販売費及び"_s, u"1ページ"_s},
        true);
    // The cases whose profit stays carry their mark on the page they fall on.
    bool marked = false;
    for (int page = 1; page <= test::PdfPageCount(path); ++page)
        marked = marked || test::PdfPageText(path, page).contains(u'*');
    EXPECT_TRUE(marked);
}

} // namespace
