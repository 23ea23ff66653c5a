#pragma once

// The figures of the printed table of data changes: the value as read, the working value and the
// difference, in yen or in thousand yen.

#include "model/decimal.h"

#include <QString>

namespace nv {

struct ChangeRowTexts {
    QString before; // "#,###": a zero prints nothing
    QString after;
    QString change; // "+#,##0;-#,##0;±0"
};

// Amounts are thousand yen; `yen` prints them in yen (each value times 1,000, truncated).
ChangeRowTexts ChangeTableRow(const Decimal& before, const Decimal& after, bool yen);
// "+#,##0;-#,##0;±0" of a whole value.
QString SignedAmount(const Decimal& value);
// The scale of the A4 layout on a page with margins (twips); a negative result is 1.
double ChangeTableScale(double pageWidth, double pageHeight, double left, double top, double right,
                        double bottom);

} // namespace nv
