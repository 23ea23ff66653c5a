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

ReportSheet OmakaseKojidakaSheet(const OmakasePageInput& in);
ReportSheet OmakaseTaisyakuSheet(const OmakasePageInput& in);
ReportSheet OmakaseSonekiSheet(const OmakasePageInput& in);
ReportSheet OmakaseSyokyakuSheet(const OmakasePageInput& in);
ReportSheet OmakaseSaimuSheet(const OmakasePageInput& in);

} // namespace nv
