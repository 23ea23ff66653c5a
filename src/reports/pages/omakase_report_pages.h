#pragma once

// The full-automatic report as one document: the pages of every listed sub-simulation in list
// order, each sub-simulation's pages numbered from 1, every page drawn from that code's own result
// grid and the P column the full-automatic result window worked out for its chosen trade.  A code
// whose result file cannot be read (its run was cancelled or skipped) contributes no pages.

#include "automatic/core/omakase_result_grid.h"
#include "model/rank_tables.h"
#include "reports/pages/report_sheet.h"
#include "settings/app_settings.h"
#include "simulation/core/simulation_records.h"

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

// P of the chosen trade for a code's grid: the unchanged data's and each case row's (by case
// index, rank order).  A case without P shows none.
struct OmakasePColumn {
    std::optional<int> current;
    std::vector<std::optional<int>> cases;
};

using OmakaseGridLoader = std::function<std::optional<OmakaseResultGrid>(const QString& code)>;
using OmakasePSource = std::function<OmakasePColumn(const QString& code, const OmakaseResultGrid& grid)>;

struct OmakaseReportContext {
    int trade = 0; // mlngGyoshuIndex: the trade slot whose P and grade are printed
    bool rankView = false;
    int useTables2006 = 1;
    const RankTables* ranks = nullptr;
    std::array<std::int32_t, SimPrintCount> rows{}; // SimRow per kind
    std::int64_t zeigaku = 0;                       // the base tax amount, thousand yen
    bool saimuBookNonOperating = false;             // the forgiven debt is non-operating income
    // The completed-amount run (the catalogue has one completed-amount code).
    const KojidakaSimSetData* kojidakaSet = nullptr;
    const std::vector<KojidakaSimCaseData>* kojidakaCases = nullptr;
};

// The kind (SimKind) of a code's letter: k 0, t 1, s 2, g 4, d 10; -1 for anything else.
int OmakaseKindOfCode(const QString& code);
// The logical page of a full-automatic kind at `rows` rows a page, report twips (0 x 0 for others).
struct LogicalPage {
    double width = 0;
    double height = 0;
};
LogicalPage OmakaseLogicalPage(int kind, std::int32_t rows);

// A number of a grid cell as the grid reads it: "+1,234" is 1234, "*12" is 12; nullopt when the
// text holds no number.
std::optional<std::int64_t> GridNumber(const QString& text);

class OmakaseReport {
public:
    // The grids come from `loader` (the result files by default), P from `pSource`.
    OmakaseReport(std::vector<QString> codes, OmakaseReportContext context, OmakasePSource pSource,
                  OmakaseGridLoader loader = {});

    // Counts every code's pages again (after a change of rows per page).
    void build();
    void setRows(int kind, std::int32_t rows);
    const OmakaseReportContext& context() const { return m_context; }

    std::int32_t pageCount() const { return static_cast<std::int32_t>(m_pages.size()); }
    const std::vector<OmakasePageItem>& pages() const { return m_pages; }
    // Landscape when the document begins with a completed-amount code or is empty.
    bool landscape() const;
    // The kind of document page n (1-based); -1 outside.
    int kindOfPage(std::int32_t n) const;

    // Page n (1-based) of the document; an empty sheet outside.  Loads the page's grid and P
    // column once per code and keeps them while the next pages belong to the same code.
    ReportSheet sheet(std::int32_t n);

    // The page count of one code's grid (at least 1).
    std::int32_t codePageCount(const QString& code, const OmakaseResultGrid& grid) const;

private:
    const OmakaseResultGrid* gridOf(const QString& code);

    std::vector<QString> m_codes;
    OmakaseReportContext m_context;
    OmakasePSource m_pSource;
    OmakaseGridLoader m_loader;
    std::vector<OmakasePageItem> m_pages;
    QString m_loadedCode;
    std::optional<OmakaseResultGrid> m_grid;
    OmakasePColumn m_p;
};

} // namespace nv
