/*
 * Scales decimal amounts by 1,000 between storage and the user's unit, and turns a DecimalError
 * into a return value.
 */
#include "model/amount_units.h"

#include "model/calc_errors.h"

namespace nv {

Tagged AmountToDisplay(const Tagged& value, std::uint8_t yenMode) {
    const std::optional<Decimal> v = value.toDecimal();
    if (!v)
        return Tagged(Decimal());
    try {
        if (yenMode == 2)
            return Tagged(*v * Decimal(1000));
        // A stored 12.345 shows as 12 here, but as 12345 in mode 2.
        return Tagged(v->truncated());
    } catch (const DecimalError&) {
        ReportCalcError(CalcError::Overflow);
        return Tagged();
    }
}

Tagged InputToAmount(const Tagged& value, std::uint8_t yenMode) {
    const std::optional<Decimal> v = value.toDecimal();
    if (!v)
        return Tagged(Decimal());
    try {
        if (yenMode == 1 || yenMode == 2)
            return Tagged(*v / Decimal(1000));
        return Tagged(*v);
    } catch (const DecimalError&) {
        // A failed division gives 0 and, unlike in AmountToDisplay, reports nothing.
        return Tagged(Decimal());
    }
}

} // namespace nv
