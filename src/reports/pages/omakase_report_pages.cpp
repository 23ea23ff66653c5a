/*
 * Turns a list of sub-simulation codes into a paged report, where the first letter of a code
 * selects its page kind. build() loads each grid once just to count its rows, records one entry
 * per page and lets the grid go. Laying out a page loads the grid again through gridOf(), which
 * keeps the latest one so that consecutive pages of one code share it. Changed row counts need a
 * new page list, while other settings only need the kept grid dropped.
 */
#include "reports/pages/omakase_report_pages.h"

#include "automatic/core/omakase_result_file.h"
#include "reports/pages/omakase_report_layouts.h"
#include "reports/pages/report_formats.h"
#include "reports/pages/sim_report_frame.h"

#include <algorithm>

namespace nv {

int OmakaseKindOfCode(const QString& code) {
    if (code.isEmpty())
        return -1;
    switch (code.at(0).unicode()) {
    case u'k':
        return 0;
    case u't':
        return 1;
    case u's':
        return 2;
    case u'g':
        return 4;
    case u'd':
        return 10;
    default:
        return -1;
    }
}

// For kinds 1 and 2 the height grows with the rows plus five extra: 50 rows give 1134 + 55 * 14742
// / 55 = 15876. An unknown kind gets an invalid size.
QSizeF OmakaseLogicalPage(int kind, std::int32_t rows) {
    const double r = std::max(1, rows);
    switch (kind) {
    case 1:
    case 2: // the full-automatic statements are always 210 mm wide
        return {11907, 1134 + (r + 5) * 14742.0 / 55};
    case 0:
    case 4:
    case 10:
        return SimPageSize(kind, std::max(1, rows));
    default:
        return {};
    }
}

// The grid's own fixedRows can raise this minimum but not lower it.
std::int32_t OmakaseGridFirstCase(const OmakaseResultGrid& grid, int kind) {
    // The completed-amount grid has three fixed rows, the others two.
    return std::max(grid.fixedRows, kind == 0 ? 3 : 2);
}

// Keeps digits and minus signs only, so "-1,234" gives -1234. Empty text, a misplaced minus as in
// "5-3" and a value beyond 64 bits give nullopt.
std::optional<std::int64_t> GridNumber(const QString& text) {
    QString digits;
    for (const QChar c : text)
        if (c.isDigit() || c == u'-')
            digits += c;
    bool ok = false;
    const qlonglong value = digits.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

OmakaseReport::OmakaseReport(std::vector<QString> codes, OmakaseReportContext context,
                             OmakasePColumnWriter writeP, OmakaseGridLoader loader)
    : m_codes(std::move(codes)), m_context(context), m_writeP(std::move(writeP)),
      m_loader(std::move(loader)) {
    // build() calls m_loader without a check, so the default has to be in place before it runs.
    if (!m_loader)
        m_loader = [](const QString& code) { return LoadOmakaseResultFile(code).grid; };
    build();
}

std::optional<OmakaseResultGrid> LoadOmakaseGrid(const QString& code, const OmakaseGridLoader& loader,
                                                 const OmakasePColumnWriter& writeP) {
    std::optional<OmakaseResultGrid> grid = loader ? loader(code) : LoadOmakaseResultFile(code).grid;
    // Kind 0 grids are returned as loaded, without a P column pass.
    if (grid && writeP && OmakaseKindOfCode(code) != 0)
        writeP(code, *grid);
    return grid;
}

void OmakaseReport::setRows(int kind, std::int32_t rows) {
    if (kind >= 0 && kind < SimPrintCount)
        m_context.rows[static_cast<std::size_t>(kind)] = rows;
    build();
}

void OmakaseReport::setContext(const OmakaseReportContext& context) {
    // Compare before the assignment below overwrites the old row counts.
    const bool recount = context.rows != m_context.rows;
    m_context = context;
    if (recount) {
        build();
        return;
    }
    // The grades of a grid loaded before may follow other settings now.
    m_loadedCode.clear();
    m_grid.reset();
}

std::int32_t OmakaseReport::codePageCount(const QString& code, const OmakaseResultGrid& grid) const {
    const int kind = OmakaseKindOfCode(code);
    // The clamp to 0 keeps the index valid for an unknown code, and at least one row per page is
    // assumed.
    const std::int32_t rows = std::max(1, m_context.rows[static_cast<std::size_t>(std::max(kind, 0))]);
    return ReportPageCount(static_cast<std::int64_t>(grid.rows) - OmakaseGridFirstCase(grid, kind), rows);
}

void OmakaseReport::build() {
    m_pages.clear();
    m_loadedCode.clear();
    m_grid.reset();
    for (const QString& code : m_codes) {
        if (OmakaseKindOfCode(code) < 0)
            continue;
        // The P column writer is skipped here because only the row count matters.
        const std::optional<OmakaseResultGrid> grid = m_loader(code);
        if (!grid)
            continue; // no result file: nothing to print for this code
        const std::int32_t pages = codePageCount(code, *grid);
        for (std::int32_t p = 1; p <= pages; ++p)
            m_pages.push_back({code + QString::number(p), code, p});
    }
}

bool OmakaseReport::landscape() const {
    // The first page decides for the whole report, and an empty report counts as landscape.
    return m_pages.empty() || OmakaseKindOfCode(m_pages.front().code) == 0;
}

int OmakaseReport::kindOfPage(std::int32_t n) const {
    if (n < 1 || n > pageCount())
        return -1;
    return OmakaseKindOfCode(m_pages[static_cast<std::size_t>(n - 1)].code);
}

// The pointer refers to m_grid, so it holds only until another code is loaded or the grid is
// reset. A failed load is tried again on the next call.
const OmakaseResultGrid* OmakaseReport::gridOf(const QString& code) {
    if (m_loadedCode != code || !m_grid) {
        m_grid = LoadOmakaseGrid(code, m_loader, m_writeP);
        m_loadedCode = code;
    }
    return m_grid ? &*m_grid : nullptr;
}

QSizeF OmakaseReport::logicalPage(std::int32_t n) const {
    const int kind = kindOfPage(n);
    if (kind < 0)
        return {};
    return OmakaseLogicalPage(kind, m_context.rows[static_cast<std::size_t>(kind)]);
}

void OmakaseReport::layoutPage(ReportPage& out, std::int32_t n) {
    if (n < 1 || n > pageCount())
        return;
    const OmakasePageItem& item = m_pages[static_cast<std::size_t>(n - 1)];
    // The result may no longer load even though build() counted its pages; the page is then left
    // as it was.
    const OmakaseResultGrid* grid = gridOf(item.code);
    if (grid == nullptr)
        return;
    const OmakasePageInput in{&m_context, item.code, grid, item.page};
    switch (OmakaseKindOfCode(item.code)) {
    case 0:
        OmakaseKojidakaPage(out, in);
        break;
    case 1:
        OmakaseTaisyakuPage(out, in);
        break;
    case 2:
        OmakaseSonekiPage(out, in);
        break;
    case 4:
        OmakaseSyokyakuPage(out, in);
        break;
    case 10:
        OmakaseSaimuPage(out, in);
        break;
    default:
        break;
    }
}

} // namespace nv
