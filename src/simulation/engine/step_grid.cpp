/*
 * Rounds amounts onto a row's step grid and derives a step from a range. The Tagged overload
 * converts its four arguments with StepNumber and leaves the arithmetic to the Decimal one.
 */
#include "simulation/engine/step_grid.h"

#include "model/best_effort.h"
#include "model/numeric.h"

namespace nv {

Decimal SnapToStep(const Decimal& target, const Decimal& base, const Decimal& step, const Decimal& limit) {
    if (step.isZero())
        return base;
    const Decimal d = target - base;
    const Decimal r = d - (d / step).truncated() * step;
    const Decimal h = step / Decimal(2);
    Decimal v;
    // The remainder takes the sign of d, so each side has its own branch. Base 100, step 30,
    // target 45: d is -55, r is -25, and 25 is above 15, so v = 45 + 25 - 30 = 40.
    if (d <= Decimal()) {
        // At or below the base: r is 0 or negative.
        const Decimal ar = r.abs();
        if (ar > h) {
            v = target + ar - step;
            if (v < Decimal())
                v += step;
        } else {
            v = target + ar;
            if (v > limit)
                v -= step;
        }
    } else if (r > h) {
        v = target - r + step;
        if (v > limit)
            v -= step;
    } else {
        v = target - r;
        if (v < Decimal())
            v += step;
    }
    return v;
}

Tagged SnapToStep(const Tagged& target, const Tagged& base, const Tagged& step, const Tagged& limit) {
    return Tagged(SnapToStep(StepNumber(target), StepNumber(base), StepNumber(step), StepNumber(limit)));
}

Decimal AutoStep(const Decimal& amount, int fineness) {
    if (fineness == 0)
        throw StepFailed{};
    return RoundSignificant(amount / Decimal(fineness), 2);
}

} // namespace nv
