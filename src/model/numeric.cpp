#include "model/numeric.h"

#include "model/calc_errors.h"

#include <cmath>
#include <cstdint>

namespace nv {

namespace {

// 10^(position - 1) as a decimal scale: positive positions are places after the point.
int placesFor(int position) {
    return position - 1;
}

Decimal scaleBy(const Decimal& value, int places) {
    if (places >= 0)
        return value * Decimal::pow10(places);
    return value / Decimal::pow10(-places);
}

Decimal unscaleBy(const Decimal& value, int places) {
    if (places >= 0)
        return value / Decimal::pow10(places);
    return value * Decimal::pow10(-places);
}

bool isBlank(QChar c) {
    return c == u' ' || c == u'\t' || c == QChar(0x3000);
}

} // namespace

Decimal RoundHalf(const Decimal& value, int position) {
    const int places = placesFor(position);
    if (places >= 0 && places <= Decimal::MaxScale)
        return value.roundedHalfAwayFromZero(places);
    // Fix(v * p + Sgn(v) * 0.5) / p
    const Decimal half = Decimal::fromParts(5, 1, value.isNegative());
    return unscaleBy((scaleBy(value, places) + (value.isZero() ? Decimal() : half)).truncated(), places);
}

Decimal RoundHalfQuotient(const Decimal& a, const Decimal& b, int position) {
    const int places = placesFor(position);
    // With x / y = |a / b| x 10^places below 10^14 and y below 10^13: an inexact quotient lies at
    // least 10^-places / (2 y) > 5 x 10^-(14 + places) from a half, while the decimal a / b has
    // 14 + places decimals or more and so lies within 5 x 10^-(15 + places) of it: both round
    // alike.  Exact quotients with no more than `places` decimals keep the scale a / b gives them
    // and take the plain path.
    constexpr std::uint64_t Pow10[] = {1,       10,        100,        1'000,      10'000,
                                       100'000, 1'000'000, 10'000'000, 100'000'000};
    constexpr UInt128 MaxDivisor = 1'000'000'000;
    constexpr UInt128 MaxQuotient = UInt128{100'000'000'000'000};
    if (places >= 0 && places <= 4 && a.mantissa() >> 64 == 0 && b.mantissa() != 0 &&
        b.mantissa() < MaxDivisor && a.scale() <= 4 && b.scale() <= 4 && a.scale() - b.scale() <= places) {
        const UInt128 x = a.mantissa() * Pow10[b.scale() + places];
        const UInt128 y = b.mantissa() * Pow10[a.scale()];
        const UInt128 q = x / y;
        const UInt128 r = x - q * y;
        if (r != 0 && q < MaxQuotient)
            return Decimal::fromParts(q + (2 * r >= y ? 1 : 0), places, a.isNegative() != b.isNegative());
    }
    return RoundHalf(a / b, position);
}

Decimal RoundHalfTwelfthQuotient(const Decimal& a, const Decimal& whole, int position) {
    const int places = placesFor(position);
    // The twelfth (below 10^8, so with 20 decimals or more) is off whole / 12 by 5 x 10^-21 at
    // most, which moves a quotient below 10^4 by less than 10^-15; the decimal quotient's own
    // rounding is smaller still.  x / y = |a| x 12 x 10^places / whole with y below 10^9 lies at
    // least 1 / (2 y) from a half and 1 / y from a whole number unless it is one: at
    // 10^-places times that, the decimal quotient rounds as x / y does.
    constexpr std::uint64_t Pow10[] = {1,       10,        100,        1'000,      10'000,
                                       100'000, 1'000'000, 10'000'000, 100'000'000};
    constexpr UInt128 MaxWhole = 1'000'000'000;
    constexpr UInt128 MaxDividend = UInt128{1} << 53;
    if (places >= 0 && places <= 4 && a.scale() == 0 && a.mantissa() < MaxDividend && whole.scale() == 0 &&
        !whole.isNegative() && whole.mantissa() != 0 && whole.mantissa() < MaxWhole) {
        const UInt128 x = a.mantissa() * 12 * Pow10[places];
        const UInt128 y = whole.mantissa();
        const UInt128 q = x / y;
        const UInt128 r = x % y;
        if (r != 0 && 2 * r != y && q < UInt128{10'000} * Pow10[places])
            return Decimal::fromParts(q + (2 * r > y ? 1 : 0), places, a.isNegative());
    }
    return RoundHalf(a / (whole / Decimal(12)), position);
}

Decimal RoundUp(const Decimal& value, int position) {
    const int places = placesFor(position);
    const Decimal scaled = scaleBy(value, places);
    Decimal whole = scaled.truncated();
    if (whole != scaled)
        whole += Decimal(value.isNegative() ? -1 : 1);
    return unscaleBy(whole, places);
}

Decimal RoundSignificant(const Decimal& value, int digits) {
    int n = 0;
    if (!value.isNegative()) {
        Decimal copy = value;
        const Decimal ten(10);
        while (copy >= Decimal(1)) {
            copy = copy / ten;
            ++n;
        }
    }
    if (digits >= n)
        return Decimal();
    const int b = n - digits + 1;
    const Decimal p = Decimal::pow10(b);
    const Decimal half = Decimal::fromParts(5, 1, value.isNegative());
    return (value / p + half).truncated() * p;
}

namespace {

template <class F> Tagged roundTagged(const Tagged& value, F&& round) {
    const std::optional<Decimal> v = value.toDecimal();
    if (!v) {
        ReportCalcError(CalcError::TypeMismatch);
        return Tagged();
    }
    try {
        return Tagged(round(*v));
    } catch (const DecimalError&) {
        ReportCalcError(CalcError::Overflow);
        return Tagged();
    }
}

} // namespace

Tagged RoundHalf(const Tagged& value, int position) {
    return roundTagged(value, [&](const Decimal& v) { return RoundHalf(v, position); });
}

Tagged RoundUp(const Tagged& value, int position) {
    // Plain binary numbers round in binary, as the stored value is what the user sees.
    if (value.type() == Tagged::Type::Double || value.type() == Tagged::Type::Float) {
        const double v = value.toDouble().value_or(0.0);
        const double p = std::pow(10.0, position - 1);
        const double s = v > 0 ? -1.0 : (v < 0 ? 1.0 : 0.0);
        if (s == 0.0)
            return Tagged(0.0);
        return Tagged(s * std::floor(s * v * p) / p);
    }
    return roundTagged(value, [&](const Decimal& v) { return RoundUp(v, position); });
}

Tagged RoundSignificant(const Tagged& value, int digits) {
    return roundTagged(value, [&](const Decimal& v) { return RoundSignificant(v, digits); });
}

std::optional<Decimal> ParseNumberText(QStringView text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    if (begin == end)
        return std::nullopt;
    QString plain;
    plain.reserve(end - begin);
    qsizetype i = begin;
    if (text[i] == u'+' || text[i] == u'-')
        plain += text[i++];
    bool digits = false;
    while (i < end && (text[i].isDigit() || (text[i] == u',' && digits))) {
        if (text[i] != u',') {
            if (text[i].unicode() > 0x7f)
                return std::nullopt;
            plain += text[i];
            digits = true;
        }
        ++i;
    }
    if (i < end && text[i] == u'.') {
        plain += text[i++];
        while (i < end && text[i].unicode() >= u'0' && text[i].unicode() <= u'9') {
            plain += text[i++];
            digits = true;
        }
    }
    if (!digits)
        return std::nullopt;
    if (i < end && (text[i] == u'e' || text[i] == u'E')) {
        plain += text[i++];
        if (i < end && (text[i] == u'+' || text[i] == u'-'))
            plain += text[i++];
        bool exponentDigits = false;
        while (i < end && text[i].unicode() >= u'0' && text[i].unicode() <= u'9') {
            plain += text[i++];
            exponentDigits = true;
        }
        if (!exponentDigits)
            return std::nullopt;
    }
    if (i != end)
        return std::nullopt;
    return Decimal::parse(plain);
}

double NumText(QStringView text) {
    const auto d = ParseNumberText(text);
    return d ? d->toDouble() : 0.0;
}

double NumVar(const Tagged& value) {
    const auto d = value.toDouble();
    return d && std::isfinite(*d) ? *d : 0.0;
}

Decimal NumDec(const Tagged& value) {
    return value.toDecimal().value_or(Decimal());
}

Decimal NumDec(QStringView text) {
    return ParseNumberText(text).value_or(Decimal());
}

} // namespace nv
