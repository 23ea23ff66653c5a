#pragma once

// The calculations treat each step as best effort: a step that cannot be done (a figure that is
// not a number, a value that does not fit) is skipped, its targets keep their values, and the
// calculation goes on with the next step.

#include "model/decimal.h"
#include "model/tagged.h"

namespace nv {

// Thrown by a step that cannot be done; caught by bestEffort.
struct StepFailed {};

// Runs one step; true when it was done, false when it failed and was skipped.
template <class F> bool bestEffort(F&& step) {
    try {
        step();
        return true;
    } catch (const StepFailed&) {
    } catch (const DecimalError&) {
    }
    return false;
}

// The value as a number for a step's arithmetic (empty is 0, a text is read as a number); a value
// that is not a number fails the step.
inline Decimal StepNumber(const Tagged& value) {
    const std::optional<Decimal> d = value.toDecimal();
    if (!d)
        throw StepFailed{};
    return *d;
}

} // namespace nv
