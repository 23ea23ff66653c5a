#pragma once

// The number formats and shared texts of the printed simulation reports.

#include <QString>

#include <cstdint>

namespace nv {

// "#,##0;;0" (and "#,###;;0", which prints the same): thousands commas, 0 as "0".
QString ReportGrouped(std::int64_t value);
// "+#,##0;-#,##0;±0": a change with its sign; `zeroText` is what 0 prints ("±0", or "0" where a
// layout's format ends in ";0").
QString ReportSignedGrouped(std::int64_t value, const QString& zeroText = QStringLiteral("±0"));
// "+0;-0;±0" (or ";0"): a score change without commas.
QString ReportSignedScore(std::int64_t value, const QString& zeroText = QStringLiteral("±0"));
// "00;;#": two digits, nothing for 0.
QString ReportTwoDigits(int value);

// The footnote naming the edition of the scoring rules (0: 2003-10-01, 1: 2006-05-01).
QString ReportFootnote(int useTables2006);
inline constexpr double ReportFootnotePoints = 10;

// Rows of cases per page, never below 1, so that no page count divides by 0.
inline std::int32_t ReportRows(std::int32_t rows) {
    return rows < 1 ? 1 : rows;
}
// Pages for `items` rows at `perPage` a page: at least 1.
std::int32_t ReportPageCount(std::int64_t items, std::int64_t perPage);

// The one-character name of a trade slot (0..27) in the P headings: "土" for 土木一式.
QString TradeShortName(int slot);

} // namespace nv
