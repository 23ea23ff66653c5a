#pragma once

// A simulation report as its preview sees it, a single result's report or the whole
// full-automatic document: pages of simulation kinds (whose rows per page the rows box shows and
// edits, and whose orientation the page setup sets), laid out with the program's print settings,
// which the report takes again whenever they change.

#include "frame/print/page_source.h"
#include "settings/app_settings.h"

#include <array>
#include <cstdint>

namespace nv {

struct RankTables;

// The program's settings a simulation report is laid out with.
struct SimReportSettings {
    std::array<std::int32_t, SimPrintCount> rows{}; // SimRow per kind
    bool rankView = false;
    int useTables2006 = 1;
    const RankTables* rankTables = nullptr;
};

class SimPreviewSource : public ReportKindSource {
public:
    // Takes the settings; the page count follows them.
    virtual void applySettings(const SimReportSettings& settings) = 0;
    // The rows per page of every kind, the grade columns and the rules of the Session's settings.
    void takeSettings(const Session& session) final;
    // One page at a time with the page moves, the rows box and the print options, and the PDF
    // tool every preview has.
    PreviewTools previewTools() const override;
};

} // namespace nv
