#pragma once

// The number formats of the simulation result grids, cut to a whole number first as the grids
// show them.

#include "model/decimal.h"

#include <QString>

namespace nv {

// "#,##0": thousands separators, "-" when negative.
QString FormatWholeAmount(const Decimal& value);
// "#,###;;0" of the current row: a zero stays blank.
QString FormatAmountOrBlank(const Decimal& value);
// "+#,##0;-#,##0;0": a change with its sign, a plain 0 when there is none.
QString FormatSignedAmount(const Decimal& value);
// "+0;-0;0": the change of a score, rounded half away from zero to a whole number.
QString FormatScoreChange(double change);

} // namespace nv
