#pragma once

// The step grid of the simulations: SnapToStep puts an amount on the grid of a row (its current
// value plus a whole number of steps) within 0 and a limit, and the step rule of the automatic
// limits cuts a range into about as many steps as the option asks.

#include "model/decimal.h"
#include "model/tagged.h"

namespace nv {

// The limits by the width of a figure.
inline const Decimal Limit9Digits = Decimal(std::int64_t{999'999'999});
inline const Decimal Limit10Digits = Decimal(std::int64_t{9'999'999'999});
inline const Decimal Limit11Digits = Decimal(std::int64_t{99'999'999'999});
inline const Decimal Limit12Digits = Decimal(std::int64_t{999'999'999'999});

// The grid point base + k * step nearest to the target, exactly half-way the one nearer the base;
// a point below 0 or above the limit is moved back one step toward the target's other side.
// base when the step is 0.  Throws StepFailed when an argument is not a number.
Decimal SnapToStep(const Decimal& target, const Decimal& base, const Decimal& step, const Decimal& limit);
Tagged SnapToStep(const Tagged& target, const Tagged& base, const Tagged& step, const Tagged& limit);

// The step of the automatic limits for a range of `amount`: RoundSignificant(amount / fineness,
// 2), fineness being the option Tani.  Throws StepFailed for a fineness of 0 (no step can be
// formed; the caller's step then keeps its value).
Decimal AutoStep(const Decimal& amount, int fineness);

} // namespace nv
