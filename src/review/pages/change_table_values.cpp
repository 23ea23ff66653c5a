/*
 * Turns one pair of thousand-yen amounts into the three printed texts and fits the A4 layout into
 * the space the margins leave.
 */
#include "review/pages/change_table_values.h"

#include "model/best_effort.h"
#include "review/pages/statement_page.h"

#include <algorithm>

namespace nv {

namespace {

QString WholeOrEmpty(const Decimal& value) {
    return value.isZero() ? QString() : FormatAmount(value);
}

} // namespace

QString SignedAmount(const Decimal& value) {
    if (value.isZero())
        return QStringLiteral("±0");
    return value.isNegative() ? FormatAmount(value) : u'+' + FormatAmount(value);
}

ChangeRowTexts ChangeTableRow(const Decimal& before, const Decimal& after, bool yen) {
    ChangeRowTexts texts;
    bestEffort([&] {
        const Decimal factor = yen ? Decimal(1000) : Decimal(1);
        const Decimal b = factor * before;
        const Decimal a = factor * after;
        texts.before = WholeOrEmpty(b.truncated());
        texts.after = WholeOrEmpty(a.truncated());
        // The difference is taken before truncation, so it need not match the printed figures: in
        // thousand yen, 1.6 and 2.4 print as 1 and 2, yet the change is ±0.
        texts.change = SignedAmount((a - b).truncated());
    });
    return texts;
}

double ChangeTableScale(double pageWidth, double pageHeight, double left, double top, double right,
                        double bottom) {
    const double scale =
        std::min((pageWidth - left - right) / 11907.0, (pageHeight - top - bottom) / 16839.9);
    // Zero stays zero; a scale below it, from margins larger than the page, becomes 1.
    return scale < 0 ? 1.0 : scale;
}

} // namespace nv
