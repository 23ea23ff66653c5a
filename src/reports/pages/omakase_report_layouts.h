#pragma once

// The five page layouts of the full-automatic report, each one page of one sub-simulation from
// its own result grid and P column.

#include "reports/pages/omakase_report_pages.h"

namespace nv {

struct OmakasePageInput {
    const OmakaseReportContext* context = nullptr;
    QString code;
    const OmakaseResultGrid* grid = nullptr;
    std::int32_t page = 1; // within the sub-simulation
};

void OmakaseKojidakaPage(ReportPage& out, const OmakasePageInput& in);
void OmakaseTaisyakuPage(ReportPage& out, const OmakasePageInput& in);
void OmakaseSonekiPage(ReportPage& out, const OmakasePageInput& in);
void OmakaseSyokyakuPage(ReportPage& out, const OmakasePageInput& in);
void OmakaseSaimuPage(ReportPage& out, const OmakasePageInput& in);

} // namespace nv
