#pragma once

// What the fixed-asset sale page and the sale-selection page share: one settings record and one
// case table for both kinds, the result window's list (its rank order and the P column it already
// worked out), and the fixed columns (rank, score, P, grade) with the tax heading, which both pages
// draw the same way at their own sizes and heights.

#include "model/decimal.h"
#include "reports/pages/sim_report_layout.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace nv {

class SimCaseList;
struct KoteiSimSetData;
struct KoteiSimCaseData;

// Where a page puts its fixed columns and the texts in them (report twips).
struct AssetSaleFixedColumns {
    double left = 0;
    double width = 0;      // of each of rank, score, P and grade
    double upperLine = 0;  // two-line headings: first line
    double lowerLine = 0;  // second line
    double singleLine = 0; // one-line headings
    QString currentLabel;  // the current row's label in the rank column
    double currentLabelY = 0;
    double currentY = 0;  // the current row's values
    double firstRowY = 0; // case row 1
    double step = 0;      // from one case row to the next
    // Values centred vertically in their rows: the current row's in [currentY, currentY +
    // currentBand], a case row's in [row y, row y + step].  Else their tops stand at the y.
    bool centred = false;
    double currentBand = 0;
    double headingPoints = 10;
    double valuePoints = 12;

    int count(bool rankView) const { return rankView ? 4 : 3; }
    // The right edge of the fixed columns.
    double end(bool rankView) const { return left + width * count(rankView); }
    // Where a number in fixed column `column` (0 rank .. 3 grade) ends.
    double valueEnd(int column) const { return left + width * (column + 1) - 56.7; }
    double cellLeft(int column) const { return left + width * column; }
};

class AssetSaleLayout : public SimReportLayout {
public:
    // `list`: the result window's list (nullptr: no P and no current amounts from it); `trade`:
    // the slot of its P column; `tax`: Zeigaku; `retainedTax`: RyuhoTaxOn.
    AssetSaleLayout(std::int32_t kind, const KoteiSimSetData& set, const std::vector<KoteiSimCaseData>& cases,
                    const SimCaseList* list, int trade, Decimal tax, bool retainedTax);
    std::int32_t kind() const override;
    std::int32_t pageCount(const SimReportContext& context) const override;
    QSizeF logicalPage(const SimReportContext& context) const override;

protected:
    const KoteiSimSetData& set() const { return m_set; }
    const SimCaseList* list() const { return m_list; }
    const Decimal& tax() const { return m_tax; }

    // The cases of the run that the records hold.
    std::int64_t caseCount() const;

    // Headings of the fixed columns: 総合/順位, 評点, P点/(trade), 格付, and the current row's
    // label.
    void layFixedHeadings(ReportPage& out, const AssetSaleFixedColumns& columns, bool rankView) const;
    // 税額 over "(留保金課税あり)" or "(留保金課税なし)", centred in [x, x + width].
    void layTaxHeading(ReportPage& out, const AssetSaleFixedColumns& columns, double x, double width) const;
    // The current row: score (`grouped`: with thousands separators), P and grade, then `values`
    // (the row's top) for the page's own columns.
    void layCurrentRow(ReportPage& out, const AssetSaleFixedColumns& columns, const SimReportContext& context,
                       bool grouped, const std::function<void(double)>& values) const;
    // Row by row the page's cases: their fixed cells, then `values` (the case record and the
    // row's top) for the page's own columns.
    void layCaseRows(ReportPage& out, std::int32_t page, const AssetSaleFixedColumns& columns,
                     const SimReportContext& context,
                     const std::function<void(const KoteiSimCaseData&, double)>& values) const;

private:
    std::int32_t m_kind;
    const KoteiSimSetData& m_set;
    const std::vector<KoteiSimCaseData>& m_cases;
    const SimCaseList* m_list;
    int m_trade;
    Decimal m_tax;
    bool m_retainedTax;
};

} // namespace nv
