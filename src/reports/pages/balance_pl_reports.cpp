/*
 * Chooses between the two sources of the same page, a single simulation's case list or a
 * full-automatic result grid, and hands either to make, which joins the matching plan, columns and
 * rows into one BalancePlPage. The callers differ in tax column width and base page width; a
 * request or code of another kind gives nullptr.
 */
#include "reports/pages/balance_pl_reports.h"

#include "reports/pages/balance_pl_page.h"
#include "reports/pages/omakase_report_pages.h"
#include "simulation/core/simulation_records.h"
#include "simulation/models/case_list.h"

namespace nv {

namespace {

constexpr double NarrowPage = 11907;   // 210 mm
constexpr double MiddlePage = 20638.8; // 364 mm
constexpr double WidePage = 22680;     // 400 mm

// The tax column of the cost-change variant: narrower in a single simulation's report.
constexpr double SingleTaxWidth = 1417.5;
constexpr double GridTaxWidth = 1644.3;

// GetSimPageSize's width of a single simulation, by the item columns its result window lists.
double singleWidth(std::int32_t kind, std::size_t items) {
    // The limits are exclusive: 10 items still fit the narrow page, 11 to 16 take the middle one
    // and 17 the wide one.
    if (kind == SimKinds::Taisyaku)
        return items > 16 ? WidePage : items > 10 ? MiddlePage : NarrowPage;
    return items > 9 ? MiddlePage : NarrowPage;
}

std::unique_ptr<SimReportLayout> make(std::int32_t kind, std::unique_ptr<BalancePlRows> rows, double taxWidth,
                                      bool retainedTax, double baseWidth) {
    const bool taisyaku = kind == SimKinds::Taisyaku;
    // The columns are built from the rows before the rows are moved into the page. A source
    // without tax passes width 0, which leaves the tax column out.
    BalancePlColumns columns = taisyaku
                                   ? TaisyakuColumns(rows->items())
                                   : SonekiColumns(rows->items(), rows->hasTax() ? taxWidth : 0, retainedTax);
    return std::make_unique<BalancePlPage>(taisyaku ? TaisyakuPlan() : SonekiPlan(), std::move(columns),
                                           std::move(rows), baseWidth);
}

} // namespace

std::unique_ptr<SimReportLayout> MakeBalancePlReport(const SimReportRequest& request) {
    if (request.kind != SimKinds::Taisyaku && request.kind != SimKinds::Soneki)
        return nullptr;
    // The null tests must stay ahead of family(), which reads through the pointer.
    if (request.cases == nullptr || request.state == nullptr || request.cases->family().kind != request.kind)
        return nullptr;
    const SimCaseList& cases = *request.cases;
    const double width = singleWidth(request.kind, cases.shownItems().size());
    return make(request.kind, CaseListRows(cases, *request.state, request.tradeSlot, request.tax),
                SingleTaxWidth, request.retainedTax, width);
}

std::unique_ptr<SimReportLayout> MakeBalancePlGridReport(const OmakaseReportContext& context,
                                                         const QString& code, const OmakaseResultGrid& grid) {
    const int kind = OmakaseKindOfCode(code);
    if (kind != SimKinds::Taisyaku && kind != SimKinds::Soneki)
        return nullptr;
    // The base is the narrow page whatever the number of items; logicalPage widens it when the
    // table needs more.
    return make(kind, ResultGridRows(context, code, grid), GridTaxWidth, context.retainedTax, NarrowPage);
}

} // namespace nv
