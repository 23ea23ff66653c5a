#pragma once

// The bundled sample company through the full-automatic run of every sub-simulation, with its
// result files (the completed-amount code runs for the trades chosen before it); the sample
// full-automatic report under docs/reports/ is made from it.

#include "model/review_model.h"
#include "reports/pages/omakase_report_pages.h"
#include "settings/app_settings.h"
#include "simulation/core/simulation_state.h"

#include <QString>

#include <memory>
#include <vector>

namespace nv::test {

struct ReportSamples {
    std::unique_ptr<ReviewModel> model = std::make_unique<ReviewModel>();
    std::unique_ptr<SimulationState> state = std::make_unique<SimulationState>();
    AppOptionsData options;
    int trade = 0;                      // the trade slot of the P columns
    std::vector<std::int16_t> syokuinP; // P of that trade for each employee-count case
    std::int64_t zeigaku = 0;           // the current tax, thousand yen
    std::vector<QString> omakaseCodes;  // every code of the full-automatic list
    std::int32_t kojidakaRatioMode = 0;
};

// Reads the sample company and runs the simulations; the full-automatic result files go into
// `omakaseFolder`.  False (with the reason in `why`) when the company or its tables cannot be read.
bool BuildReportSamples(ReportSamples& samples, const QString& omakaseFolder, QString* why = nullptr);

// The full-automatic report of every code of the samples, read from their result files in
// `omakaseFolder`, with the rows per page of the samples' options.
std::shared_ptr<OmakaseReport> SampleOmakaseReport(const ReportSamples& samples,
                                                   const QString& omakaseFolder);

} // namespace nv::test
