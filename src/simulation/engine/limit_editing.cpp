/*
 * Turns typed text and plus or minus keys into new limit and step values. Text goes through
 * ParseTypedAmount first: its nullopt stops TypedLimit and TypeLimit before anything is stored,
 * while ValidatedStep turns it into 0. The Decimal functions only compute; the Tagged ones read
 * record fields through amountOf and write the result back.
 */
#include "simulation/engine/limit_editing.h"

#include "simulation/engine/step_grid.h"

namespace {

nv::Decimal amountOf(const nv::Tagged& value) {
    return value.toDecimal().value_or(nv::Decimal());
}

} // namespace

namespace nv {

std::optional<Decimal> ParseTypedAmount(const QString& text) {
    QString plain = text.trimmed();
    // Commas go wherever they stand, so "1,2,3" reads as 123.
    plain.remove(u',');
    if (plain.isEmpty())
        return Decimal();
    // Exponents are no way of typing an amount: only digits, one point and a leading sign.
    for (const QChar c : plain)
        if (!(c.isDigit() || c == u'.' || c == u'-' || c == u'+'))
            return std::nullopt;
    return Decimal::parse(plain);
}

std::optional<Decimal> TypedLimit(const QString& text, const Decimal& current, const Decimal& step,
                                  const Decimal& maximum) {
    const std::optional<Decimal> typed = ParseTypedAmount(text);
    if (!typed)
        return std::nullopt;
    return SnapToStep(*typed, current, step, maximum);
}

Decimal SteppedLimit(const Decimal& limit, const Decimal& step, int direction, const Decimal& maximum) {
    const Decimal moved = direction > 0 ? limit + step : limit - step;
    // A move past an end is refused, not clipped: with maximum 100 and step 30, a limit of 90
    // stays 90.
    if (moved > maximum || moved < Decimal())
        return limit;
    return moved;
}

Decimal ValidatedStep(const QString& text) {
    return ParseTypedAmount(text).value_or(Decimal()).abs();
}

bool TypeLimit(Tagged& limit, const Tagged& current, const Tagged& step, const Decimal& maximum,
               const QString& text) {
    const std::optional<Decimal> v = TypedLimit(text, amountOf(current), amountOf(step), maximum);
    if (!v)
        return false;
    limit = Tagged(*v);
    return true;
}

void StepLimit(Tagged& limit, const Tagged& step, int direction, const Decimal& maximum) {
    const Decimal before = amountOf(limit);
    const Decimal after = SteppedLimit(before, amountOf(step), direction, maximum);
    // Written only on a change, so a non-numeric field keeps its content when the move is refused.
    if (after != before)
        limit = Tagged(after);
}

bool TakeStep(Tagged& step, const QString& text) {
    const Decimal v = ValidatedStep(text);
    // Compared as amounts: a non-numeric field and a typed 0 count as equal.
    if (amountOf(step) == v)
        return false;
    step = Tagged(v);
    return true;
}

} // namespace nv
