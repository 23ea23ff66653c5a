#pragma once

// The full-automatic report as one document: the pages of every listed sub-simulation in list
// order, each sub-simulation's pages numbered from 1, every page drawn from that code's own result
// grid (ranks, marks, changes, and P with its grade for the trade the full-automatic result window
// shows).  A code whose result file cannot be read (its run was cancelled or skipped) contributes
// no pages.

#include "automatic/core/omakase_result_grid.h"
#include "reports/pages/report_page.h"
#include "settings/app_settings.h"

#include <QSizeF>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace nv {

// One page of the document: sKey is the code followed by the page within it ("t000312").
struct OmakasePageItem {
    QString sKey;
    QString code;
    std::int32_t page = 1;
};

using OmakaseGridLoader = std::function<std::optional<OmakaseResultGrid>(const QString& code)>;
// Puts the P column (and grades) of the result window's trade into a loaded t, s, g or d grid,
// from the window's cache of P columns; the grid's own column stands when there is none.
using OmakasePColumnWriter = std::function<void(const QString& code, OmakaseResultGrid& grid)>;

struct OmakaseReportContext {
    int trade = 0; // mlngGyoshuIndex: the trade slot whose P and grade are printed
    bool rankView = false;
    int useTables2006 = 1;
    std::array<std::int32_t, SimPrintCount> rows{}; // SimRow per kind
    std::int64_t zeigaku = 0;                       // the base tax amount, thousand yen
    bool retainedTax = false;                       // RyuhoTaxOn: named under the tax heading
    bool saimuBookNonOperating = false;             // the forgiven debt is non-operating income
    int kojidakaRatioMode = 0;                      // the completed-amount run's cost effect
};

// The kind (SimKind) of a code's letter: k 0, t 1, s 2, g 4, d 10; -1 for anything else.
int OmakaseKindOfCode(const QString& code);
// The logical page of a full-automatic kind at `rows` rows a page, report twips (0 x 0 for others).
QSizeF OmakaseLogicalPage(int kind, std::int32_t rows);

// The grid row of a kind's first case.
std::int32_t OmakaseGridFirstCase(const OmakaseResultGrid& grid, int kind);

// A number of a grid cell as the grid reads it: "+1,234" is 1234, "*12" is 12; nullopt when the
// text holds no number.
std::optional<std::int64_t> GridNumber(const QString& text);

// A code's result grid through `loader` (its result file when `loader` is empty), with the P column
// `writeP` puts in (not for a completed-amount code, whose grid holds P per trade); nullopt when
// the grid cannot be had.
std::optional<OmakaseResultGrid> LoadOmakaseGrid(const QString& code, const OmakaseGridLoader& loader,
                                                 const OmakasePColumnWriter& writeP);

class OmakaseReport {
public:
    // The grids come from `loader` (the result files by default).
    OmakaseReport(std::vector<QString> codes, OmakaseReportContext context, OmakasePColumnWriter writeP = {},
                  OmakaseGridLoader loader = {});

    // Counts every code's pages again (after a change of rows per page).
    void build();
    void setRows(int kind, std::int32_t rows);
    // Counts the pages again only when the rows per page changed.
    void setContext(const OmakaseReportContext& context);
    const OmakaseReportContext& context() const { return m_context; }
    const std::vector<QString>& codes() const { return m_codes; }

    std::int32_t pageCount() const { return static_cast<std::int32_t>(m_pages.size()); }
    const std::vector<OmakasePageItem>& pages() const { return m_pages; }
    // Landscape when the document begins with a completed-amount code or is empty.
    bool landscape() const;
    // The kind of document page n (1-based); -1 outside.
    int kindOfPage(std::int32_t n) const;

    // Page n (1-based) of the document, nothing outside.  Loads the page's grid (with its P
    // column) once per code and keeps it while the next pages belong to the same code.
    void layoutPage(ReportPage& out, std::int32_t n);
    // The logical page of document page n, by its kind and that kind's rows (empty outside).
    QSizeF logicalPage(std::int32_t n) const;

    // The page count of one code's grid (at least 1).
    std::int32_t codePageCount(const QString& code, const OmakaseResultGrid& grid) const;

private:
    const OmakaseResultGrid* gridOf(const QString& code);

    std::vector<QString> m_codes;
    OmakaseReportContext m_context;
    OmakasePColumnWriter m_writeP;
    OmakaseGridLoader m_loader;
    std::vector<OmakasePageItem> m_pages;
    QString m_loadedCode;
    std::optional<OmakaseResultGrid> m_grid;
};

} // namespace nv
