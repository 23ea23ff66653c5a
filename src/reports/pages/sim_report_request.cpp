/*
 * Turns a result window's request into a report layout, or hands the request to the one installed
 * service. MakeSimReportLayout runs the maker that the request carries, while
 * MakeOmakaseSelectedLayout chooses one by the selected code and feeds it either a result grid or
 * the records of a run. The records path copies the state, lets a case list work on the copy and
 * only then calls the maker, so the order of those steps matters. InstallSimReportService has to
 * come first, or both request functions return false.
 */
#include "reports/pages/sim_report_request.h"

#include "model/rank_tables.h"
#include "reports/pages/balance_pl_reports.h"
#include "reports/pages/statement_reports.h"
#include "reports/pages/trade_report_layouts.h"
#include "simulation/core/simulation_records.h"
#include "simulation/core/simulation_state.h"
#include "simulation/models/case_list.h"
#include "simulation/models/families/families.h"

namespace nv {

namespace {

// More cases than any run keeps.
constexpr std::int64_t CaseLimit = 1'000'000;

// A layout that keeps the records it reads for as long as it lives.
class OwningLayout final : public SimReportLayout {
public:
    OwningLayout(std::shared_ptr<const SimulationState> state, std::unique_ptr<SimReportLayout> inner)
        : m_state(std::move(state)), m_inner(std::move(inner)) {}
    std::int32_t kind() const override { return m_inner->kind(); }
    std::int32_t pageCount(const SimReportContext& context) const override {
        return m_inner->pageCount(context);
    }
    QSizeF logicalPage(const SimReportContext& context) const override {
        return m_inner->logicalPage(context);
    }
    void layoutPage(ReportPage& out, std::int32_t page, const SimReportContext& context) const override {
        m_inner->layoutPage(out, page, context);
    }

private:
    // Declared before m_inner and so destroyed after it: the inner layout may point into these
    // records for as long as it exists.
    std::shared_ptr<const SimulationState> m_state;
    std::unique_ptr<SimReportLayout> m_inner;
};

// The single simulation's report of a completed-amount, depreciation or debt-forgiveness code
// from the records of its run, as its own result window would ask for it: `family` lists the
// cases (none: the report reads the records alone), `make` is the family's report.
std::unique_ptr<SimReportLayout> RecordsLayout(const OmakaseReportRequest& request, int kind,
                                               const std::optional<SimFamily>& family,
                                               const SimReportMaker& make) {
    // The state is copied and the model is dereferenced for the case list, so a request that lacks
    // either one gives no layout.
    if (!request.selectedState || request.model == nullptr)
        return nullptr;
    // The list ranks the cases into the records: it works on a copy, which the layout keeps.
    auto state = std::make_shared<SimulationState>(*request.selectedState);
    SimReportRequest single;
    single.kind = kind;
    single.make = make;
    single.state = state.get();
    single.model = request.model;
    single.tradeSlot = request.context.trade;
    single.tax = Decimal(request.context.zeigaku);
    single.retainedTax = request.context.retainedTax;
    // The list lives only until this function returns, so the maker has to take what it needs from
    // it during the call. The request carries no casePs, which makes ReportCasePs read the P
    // column of this list; fillP therefore has to run before the maker.
    std::unique_ptr<SimCaseList> list;
    if (family) {
        list = std::make_unique<SimCaseList>(*family, *state, 0, *request.model);
        list->fill(false);
        list->fillP(request.context.trade);
        single.cases = list.get();
        single.itemColumns = static_cast<std::int32_t>(list->shownItems().size());
    }
    std::unique_ptr<SimReportLayout> layout = MakeSimReportLayout(single);
    if (!layout)
        return nullptr;
    return std::make_unique<OwningLayout>(std::move(state), std::move(layout));
}

// Returns a reference to the static pointer, so that installing a service is an assignment through
// it. The pointer is null until then, and the service is not owned or deleted here.
SimReportService*& Installed() {
    static SimReportService* service = nullptr;
    return service;
}

} // namespace

QString ReportGrade(const SimReportContext& context, int tradeIndex, int p) {
    if (context.rankTables == nullptr || tradeIndex < 0) {
        return {};
    }
    return GetRank(*context.rankTables, tradeIndex, p);
}

std::vector<std::optional<std::int32_t>> ReportCasePs(const SimReportRequest& request) {
    if (!request.casePs.empty() || request.cases == nullptr) {
        return request.casePs;
    }
    const SimCaseList& cases = *request.cases;
    std::vector<std::optional<std::int32_t>> ps;
    // The result is indexed by case, not by row. If row 0 shows case 2 and row 1 shows case 0, the
    // first row sizes the vector to 3 and the second fills entry 0; entry 1 stays empty because no
    // row lists that case.
    for (int row = 0; row < cases.rowCount(); ++row) {
        const std::int64_t c = cases.caseOfRow(row);
        // The upper bound keeps a stray index from turning the resize below into a huge
        // allocation.
        if (c < 0 || c >= CaseLimit) {
            continue;
        }
        if (ps.size() <= static_cast<std::size_t>(c)) {
            ps.resize(static_cast<std::size_t>(c) + 1);
        }
        if (const std::optional<int> p = cases.p(row)) {
            ps[static_cast<std::size_t>(c)] = *p;
        }
    }
    return ps;
}

std::unique_ptr<SimReportLayout> MakeSimReportLayout(const SimReportRequest& request) {
    return request.make ? request.make(request) : nullptr;
}

std::unique_ptr<SimReportLayout> MakeOmakaseSelectedLayout(const OmakaseReportRequest& request) {
    const int kind = OmakaseKindOfCode(request.selectedCode);
    switch (kind) {
    case SimKinds::Taisyaku:
    case SimKinds::Soneki: {
        // A grid that cannot be loaded ends in nullptr, the same answer as for a code with no
        // single report.
        const std::optional<OmakaseResultGrid> grid =
            LoadOmakaseGrid(request.selectedCode, request.loader, request.writeP);
        return grid ? MakeBalancePlGridReport(request.context, request.selectedCode, *grid) : nullptr;
    }
    case SimKinds::Kojidaka:
        return RecordsLayout(request, kind, std::nullopt, MakeKojidakaReport);
    case SimKinds::Syokyaku:
        return RecordsLayout(request, kind, DepreciationFamily(), MakeSyokyakuReport);
    case SimKinds::Saimu:
        return RecordsLayout(request, kind, DebtForgivenessFamily(), MakeSaimuReport);
    default:
        return nullptr;
    }
}

SimReportService* CurrentSimReportService() {
    return Installed();
}

void InstallSimReportService(SimReportService* service) {
    Installed() = service;
}

bool RequestSimReport(QObject* owner, const SimReportRequest& request) {
    if (Installed() == nullptr) {
        return false;
    }
    Installed()->open(owner, request);
    return true;
}

bool RequestOmakaseReport(QObject* owner, const OmakaseReportRequest& request) {
    if (Installed() == nullptr) {
        return false;
    }
    Installed()->openOmakase(owner, request);
    return true;
}

} // namespace nv
