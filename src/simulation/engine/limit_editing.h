#pragma once

// The editing rules that every simulation input grid shares: a number typed into a limit cell
// or the step box, a typed limit put on the row's step grid, the "+" and "-" keys on a limit, and
// the step box when it is left.  The windows only bind these to their cells.

#include "model/decimal.h"
#include "model/tagged.h"

#include <QString>

#include <optional>

namespace nv {

// A number typed by the user: blanks and thousands separators are allowed, an empty text is 0;
// anything else that is not a whole or decimal number gives nullopt (the entry is refused and
// the cell keeps its editor).
std::optional<Decimal> ParseTypedAmount(const QString& text);

// A limit typed into a cell: the entry moved to the nearest amount current + k * step within 0
// and the row's maximum (a tie goes towards the current value).  nullopt when the entry is
// refused.
std::optional<Decimal> TypedLimit(const QString& text, const Decimal& current, const Decimal& step,
                                  const Decimal& maximum);

// "+" (direction > 0) or "-" (direction < 0) on a limit cell: the limit moved by one step; the
// limit unchanged when the move would pass the maximum or 0.
Decimal SteppedLimit(const Decimal& limit, const Decimal& step, int direction, const Decimal& maximum);

// The step box when it is left: a text that is not a number counts as 0; the absolute value.
Decimal ValidatedStep(const QString& text);

// The same rules on a settings record's fields.  An empty or non-numeric record value counts as 0.
// TypeLimit: false when the entry is refused (the limit unchanged).
bool TypeLimit(Tagged& limit, const Tagged& current, const Tagged& step, const Decimal& maximum,
               const QString& text);
void StepLimit(Tagged& limit, const Tagged& step, int direction, const Decimal& maximum);
// The step box left: true when the step changed (the limits then go back to the current values,
// as each family says).
bool TakeStep(Tagged& step, const QString& text);

} // namespace nv
