#pragma once

// The number forms of the reports beyond the frame's common ones: the full-automatic report's
// changes that print 0 as "0", plain grouped amounts, two-digit trade numbers and the trades'
// one-character names.

#include <QString>

#include <cstdint>

namespace nv {

// "#,##0": thousands commas, a minus sign where negative.
QString ReportGrouped(std::int64_t value);
// "+#,##0;-#,##0;0" (the full-automatic report's changes).
QString ReportChangeTextPlainZero(std::int64_t value);
// "+0;-0;0".
QString ReportScoreChangeTextPlainZero(std::int64_t value);
// "00;;#": two digits, nothing for 0.
QString ReportTwoDigits(int value);
// The one-character name of a trade slot (0..27) in the P headings: "土" for 土木一式.
QString TradeShortName(int slot);

} // namespace nv
