#pragma once

// The two reports the full-automatic result window prints: the whole document of every listed
// code, or the report of the code selected in its list.

#include "reports/pages/sim_report_request.h"
#include "reports/print/sim_preview_source.h"

#include <memory>

namespace nv {

// Every listed code's pages in list order, in the orientation of the first page.
std::unique_ptr<SimPreviewSource> MakeOmakaseWholeSource(const OmakaseReportRequest& request);

// The selected code's report, in the orientation its kind's setting gives (`options`.SimPrint): that
// simulation's own report (MakeOmakaseSelectedLayout), or, when it cannot be had, the code's pages
// of the full-automatic report.
std::unique_ptr<SimPreviewSource> MakeOmakaseSelectedSource(const OmakaseReportRequest& request,
                                                            const AppOptionsData& options);

} // namespace nv
