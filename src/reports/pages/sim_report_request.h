#pragma once

// How a result window asks for its printed report: it describes what it shows (the kind, the
// records, its case list with the cached P column, the few values of its own that the layouts
// print) and hands that to the report service, which the composition root installs.  The service
// builds the kind's layout and opens the preview (frmPrevSim) or prints.

#include "model/decimal.h"
#include "reports/pages/omakase_report_pages.h"
#include "reports/pages/sim_report_layout.h"
#include "simulation/models/sim_family.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QObject;

namespace nv {

class SimCaseList;
struct SimulationState;
struct WorkingData;
struct ReviewModel;

struct SimReportRequest {
    std::int32_t kind = 0; // SimKind
    // The report of the asking window's family (its report part); unset: blank pages.
    SimReportMaker make;
    // The records of the run (the kind's settings and cases).  Must outlive the report.
    const SimulationState* state = nullptr;
    // The data the result window started from (roster names, trade names).
    const ReviewModel* model = nullptr;
    // The financial kinds: the list the result window shows, with its P column already filled.
    const SimCaseList* cases = nullptr;
    // The trade slot of the P column (-1: none).
    int tradeSlot = -1;
    // The result window's filter box (only the listed cases print).
    bool filterOn = false;
    // The current tax total of the result window (Zeigaku) and whether the retained-earnings tax
    // applies (RyuhoTaxOn).
    Decimal tax;
    bool retainedTax = false;
    // P per case in rank order as the result window worked it out (employee count); a missing
    // value prints the P of the row before.
    std::vector<std::optional<std::int32_t>> casePs;
    // The item columns the result window shows (their count sets the width of some reports).
    std::int32_t itemColumns = 0;
};

// P per case (by case index) as the result window worked it out: given with the request, or read
// from the request's case list and its P column.
std::vector<std::optional<std::int32_t>> ReportCasePs(const SimReportRequest& request);

// The layout the request's maker makes; nullptr without a maker (the pages are blank).
std::unique_ptr<SimReportLayout> MakeSimReportLayout(const SimReportRequest& request);

// How the full-automatic result window asks for its report: the whole document of every listed
// code (PrintAllSims), or only the report of the code selected in its list.
struct OmakaseReportRequest {
    std::vector<QString> codes; // the result window's list, in order
    QString selectedCode;       // the code selected in the list
    bool printAllSims = true;
    // Trade, grades, rules, base tax and the runs' own settings; the service puts the program's
    // rows per page in.
    OmakaseReportContext context;
    OmakasePColumnWriter writeP; // the P column of the result window's trade
    OmakaseGridLoader loader;    // the codes' result grids (the result files when empty)
    // The selected code's run: its records (the family's settings and cases as the run left them)
    // and the data it started from, which a completed-amount, depreciation or debt-forgiveness
    // code prints its single simulation's report from.  The model is read while the report is made.
    std::shared_ptr<const SimulationState> selectedState;
    const ReviewModel* model = nullptr;
    // The preview has closed, or the report was printed without one.
    std::function<void()> closed;
};

// The selected code's report in its single simulation's layout: a balance-sheet or profit-and-loss
// code from its result grid, a completed-amount, depreciation or debt-forgiveness code from its
// run's records, with P of the context's trade and the base taxes; nullptr when what it needs
// cannot be had.  The layout keeps the records it reads.
std::unique_ptr<SimReportLayout> MakeOmakaseSelectedLayout(const OmakaseReportRequest& request);

class SimReportService {
public:
    virtual ~SimReportService() = default;
    // `owner`: the asking window (a QWidget), for the dialogs' parent.
    virtual void open(QObject* owner, const SimReportRequest& request) = 0;
    virtual void openOmakase(QObject* owner, const OmakaseReportRequest& request) = 0;
};

// The installed service, nullptr before the composition root installed one.
SimReportService* CurrentSimReportService();
void InstallSimReportService(SimReportService* service);
// Asks the installed service; false when there is none.
bool RequestSimReport(QObject* owner, const SimReportRequest& request);
bool RequestOmakaseReport(QObject* owner, const OmakaseReportRequest& request);

} // namespace nv
