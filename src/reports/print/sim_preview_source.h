#pragma once

// What the simulation report preview asks of the report it shows, so that one preview window
// serves both a single result's report and the whole full-automatic document: the pages, the
// simulation kind of each page (whose rows per page the rows box shows and edits, and whose
// orientation the page setup sets), and the program's print settings, which the report takes
// again whenever they change.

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

class SimPreviewSource : public PageSource {
public:
    // The SimKind of page `page` (1-based; a page outside the document gives the kind of its
    // first page); -1 for none.
    virtual std::int32_t kindOfPage(int page) const = 0;
    // Takes the settings; the page count follows them.
    virtual void applySettings(const SimReportSettings& settings) = 0;
    virtual bool landscape() const = 0;
    virtual void setLandscape(bool landscape) = 0;
    // The whole full-automatic document (PrintAllSims): one orientation for every kind in it,
    // which the print options cannot change, and a page setup that keeps the zoom.
    virtual bool wholeDocument() const { return false; }
};

} // namespace nv
