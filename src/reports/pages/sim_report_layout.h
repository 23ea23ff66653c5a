#pragma once

// A layout of one simulation kind's printed report: how many pages it has, its logical page and
// what each page holds.  A layout is built from what the result window shows (its records and
// its case list with the P column it already worked out) and computes nothing twice; the report
// frame fits it onto the paper and draws it on any print canvas.

#include "reports/pages/report_page.h"

#include <QSizeF>

#include <cstdint>
#include <functional>
#include <memory>

namespace nv {

struct RankTables;

// The settings a page is laid out with.
struct SimReportContext {
    std::int32_t rows = 50;                 // SimRow of the kind (rows per page, or per block)
    bool rankView = false;                  // the grade columns are shown
    int useTables2006 = 1;                  // the footnote's rules
    const RankTables* rankTables = nullptr; // for the grade columns; no grades when missing
};

class SimReportLayout {
public:
    virtual ~SimReportLayout() = default;
    virtual std::int32_t kind() const = 0;
    // At least 1.
    virtual std::int32_t pageCount(const SimReportContext& context) const = 0;
    // GetSimPageSize: width and height in report twips (empty: a blank page).
    virtual QSizeF logicalPage(const SimReportContext& context) const = 0;
    // Page `page` (from 1; a page past the data shows the heading block and an empty table).
    virtual void layoutPage(ReportPage& out, std::int32_t page, const SimReportContext& context) const = 0;
};

// The grade letter of P for a trade slot through the context's rank tables ("" without them).
QString ReportGrade(const SimReportContext& context, int tradeIndex, int p);

} // namespace nv
