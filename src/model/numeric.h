#pragma once

#include "model/decimal.h"
#include "model/tagged.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace nv {

// Rounding positions: 1 rounds to a whole number, 2 to tenths, 3 to hundredths, 4 to
// thousandths; 0 rounds to tens and -1 to hundreds.

// Half away from zero at `position`, on the exact decimal value.  Throws DecimalError when the
// result does not fit.
Decimal RoundHalf(const Decimal& value, int position);
// RoundHalf(a / b, position), the quotient rounded as a decimal first.  Amounts of a few digits
// over a divisor below 10^9 are divided once in whole numbers: their quotient never lies so near a
// half that the decimal rounding of a / b could move it across, so the result is the same decimal.
Decimal RoundHalfQuotient(const Decimal& a, const Decimal& b, int position);
// RoundHalf(a / (whole / 12), position): a quotient over the monthly figure of a yearly one.  Whole amounts
// over a yearly figure below 10^9 are divided once in whole numbers, except a quotient that falls exactly on
// a half: there the rounding of the twelfth decides.
Decimal RoundHalfTwelfthQuotient(const Decimal& a, const Decimal& whole, int position);
// Away from zero at `position`.
Decimal RoundUp(const Decimal& value, int position);
// Keeps the leading digits - 1 significant digits of a value of at least 1, half away from zero;
// 0 when the value has no more integer digits than `digits`.
Decimal RoundSignificant(const Decimal& value, int digits);

// The same on tagged values, as the screens and older callers use them: a failure (overflow, a
// value that is not a number) is reported through the calculation error sink and yields an empty
// value, which the callers' arithmetic treats as 0.
Tagged RoundHalf(const Tagged& value, int position);
Tagged RoundUp(const Tagged& value, int position);
Tagged RoundSignificant(const Tagged& value, int digits);

// A number written as text: leading and trailing blanks, a sign, thousands commas, a decimal
// point and an exponent are accepted.  nullopt for an empty text or anything else.
std::optional<Decimal> ParseNumberText(QStringView text);

// The numeric value of a text or a tagged value, 0 when it is not numeric (an empty tagged value
// counts as 0).  Never fails.
double NumText(QStringView text);
double NumVar(const Tagged& value);
// The same as an exact decimal, for money and score arithmetic.
Decimal NumDec(const Tagged& value);
Decimal NumDec(QStringView text);

} // namespace nv
