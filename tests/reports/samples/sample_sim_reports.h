#pragma once

// The simulation reports of the bundled sample company, each run as its input window would start
// it and listed as its result window shows it, so that the PDF tests, the reference recordings
// and the sample PDFs under docs/reports/ print the same pages.

#include "model/review_model.h"
#include "reports/pages/sim_report_request.h"
#include "reports/print/sim_report_source.h"
#include "simulation/core/simulation_state.h"

#include <QString>

#include <memory>
#include <vector>

namespace nv {
class SimCaseList;
struct SimFamily;
} // namespace nv

namespace nv::test {

struct SampleSimReport {
    std::int32_t kind = 0;
    QString fileName; // its PDF under docs/reports/
    QString title;    // its heading
    std::int32_t rows = 20;
    bool landscape = false;
    // What the report reads, kept as long as it.
    std::unique_ptr<SimulationState> state = std::make_unique<SimulationState>();
    std::unique_ptr<SimFamily> family; // the list's family, which it refers to
    std::unique_ptr<SimCaseList> cases;
    std::unique_ptr<ReviewModel> shown;
    SimReportRequest request;
    // Null when the run failed (a test failure says why).
    std::unique_ptr<SimReportSource> source;

    SampleSimReport();
    SampleSimReport(SampleSimReport&&) noexcept;
    ~SampleSimReport();
};

// The kinds that have a report of their own, in kind order.
std::vector<std::int32_t> SampleSimReportKinds();

// Runs simulation `kind` on `model` (the sample company, opened) and builds its report, on A4
// with the kind's rows per page.
SampleSimReport MakeSampleSimReport(std::int32_t kind, const ReviewModel& model);

} // namespace nv::test
