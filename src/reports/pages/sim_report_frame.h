#pragma once

// What every simulation report shares: the kinds' titles and score formulas, the footnote, the
// number formats, the row paging, the logical pages of the kinds whose size depends on their rows
// only, and the fit of a logical page into the paper less the margins with one uniform scale.

#include "model/decimal.h"
#include "model/tagged.h"

#include <QSizeF>
#include <QString>

#include <cstdint>
#include <optional>

namespace nv {

// The fixed title of kind `kind` ("" for the bad-debt allowance and unknown kinds).
QString SimReportTitle(std::int32_t kind);
// The score formula the kind's cases are ranked by ("" for kinds without one).
QString SimReportSubtitle(std::int32_t kind);
// "12ページ": the page number as the reports print it.
QString ReportPageText(std::int32_t page);
// The width in report twips of `text` at `points` in the reports' fixed-pitch face, for a layout
// that keeps two texts apart before the page is drawn.
double ReportTextWidth(const QString& text, double points);
// "※平成18年 5月 1日施行の経審に従って評点を算出しています。" (or the rules of 2003).
QString SimReportFootnote(int useTables2006);

// Report number formats; amounts are cut toward zero to whole numbers first.
QString ReportAmountText(std::int64_t value);                  // "#,##0;;0"
QString ReportChangeText(std::int64_t value);                  // "+#,##0;-#,##0;±0"
QString ReportScoreChangeText(std::int64_t value);             // "+0;-0;±0"
std::optional<std::int64_t> ReportWhole(const Tagged& amount); // cut toward zero; nullopt: not a number
std::int64_t ReportWhole(const Decimal& amount);

// Pages of `items` rows at `rows` per page (blocks × rows on a page): at least 1.
std::int32_t ReportPageCount(std::int64_t items, std::int32_t rows, std::int32_t blocks = 1);
// The first item (0-based) of page `page` (from 1).
std::int64_t ReportFirstItem(std::int32_t page, std::int32_t rows, std::int32_t blocks = 1);

// GetSimPageSize of the kinds whose logical page depends on their rows only (0, 3 to 10; kind 11
// and unknown kinds give an empty page).  Width and height in report twips.
QSizeF SimPageSize(std::int32_t kind, std::int32_t rows);

// The fit of a logical page into a target: margins and page in target twips (already at the
// preview's zoom).  The smaller of the two axis scales; 1 when the margins leave no room; 0 for an
// empty logical page.
double SimReportScale(QSizeF logical, double targetWidth, double targetHeight, double marginLeft,
                      double marginTop, double marginRight, double marginBottom);

// Thick and thin pens of the reports: their device pixels as target twips (they do not scale).
double ReportPenTwips(int pen);

} // namespace nv
