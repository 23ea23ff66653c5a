/*
 * Turns stored cell values into exact decimals or whole numbers for the score calculations, and
 * rounds or halves the results. Each conversion first tries a cheap reading of plain digits or
 * whole floats; num and leadingNum hand the rest to the full readers, while plainInteger answers
 * nullopt. storedAmount builds on plainInteger and keeps its answers in the working data behind
 * the context, so an unchanged cell is not parsed twice. The remaining functions work directly on
 * the mantissa and scale of a decimal and use general decimal arithmetic only where the short way
 * does not fit.
 */
#include "model/score_common.h"

#include "model/company_data.h"
#include "model/numeric.h"
#include "model/scores.h"
#include "model/summary.h"
#include "model/working_data.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace nv::score {

namespace {

bool isBlank(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}
bool isDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

// Reads [sign] digits [. digits] from `pos` into an exact decimal.  The fast path of the text
// conversions: amounts are almost always plain digits, and the calculations read them hundreds of
// thousands of times per simulation.  nullopt when the number has more digits than `maxDigits`,
// no digit at all, or goes on with anything the full readers handle (an exponent, a comma).
std::optional<Decimal> plainNumber(QStringView text, qsizetype& pos, int maxDigits) {
    const QChar* p = text.data() + pos;
    const QChar* const end = text.data() + text.size();
    bool negative = false;
    if (p < end && (*p == u'+' || *p == u'-')) {
        negative = *p == u'-';
        ++p;
    }
    // Up to 18 digits fit a 64-bit accumulator; longer numbers go on in 128 bits.
    std::uint64_t small = 0;
    UInt128 mantissa = 0;
    int digits = 0;
    int scale = 0;
    bool any = false;
    bool point = false;
    for (; p < end; ++p) {
        const char16_t c = p->unicode();
        if (isDigit(c)) {
            any = true;
            // Leading zeros do not count as digits but still raise the scale after the point:
            // "0.05" ends with one digit, mantissa 5 and scale 2.
            if (digits > 0 || c != u'0')
                ++digits;
            if (digits > maxDigits)
                return std::nullopt;
            const unsigned d = static_cast<unsigned>(c - u'0');
            // The 19th digit carries the 64-bit value over into the 128-bit one, which is unused
            // until then.
            if (digits <= 18)
                small = small * 10 + d;
            else
                mantissa = (digits == 19 ? UInt128{small} : mantissa) * 10 + d;
            if (point)
                ++scale;
        } else if (c == u'.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    // The position moves even if the number is refused below, so callers may use it only on
    // success.
    pos = p - text.data();
    if (!any || scale > Decimal::MaxScale)
        return std::nullopt;
    // Without this, leadingNum would take "1,200" as 1 and "2e3" as 2.
    if (p < end && (*p == u'e' || *p == u'E' || *p == u','))
        return std::nullopt;
    return Decimal::fromParts(digits <= 18 ? UInt128{small} : mantissa, scale, negative);
}

} // namespace

Decimal num(const Tagged& value) {
    // Whole amounts held as 64-bit floats convert exactly: below 10^15 their 15-digit form is the
    // number itself.
    if (value.type() == Tagged::Type::Double) {
        const double v = value.asDouble();
        // The range test also turns away NaN and infinities, for which the cast would be
        // undefined.
        if (v > -1e15 && v < 1e15 && v == std::trunc(v))
            return Decimal(static_cast<std::int64_t>(v));
    }
    if (value.isText()) {
        const QStringView text = value.asText();
        qsizetype pos = 0;
        while (pos < text.size() && isBlank(text[pos].unicode()))
            ++pos;
        if (const auto d = plainNumber(text, pos, 28)) {
            while (pos < text.size() && isBlank(text[pos].unicode()))
                ++pos;
            // Text left after the number, as in "12a", sends the whole value to StepNumber.
            if (pos == text.size())
                return *d;
        }
    }
    return StepNumber(value);
}

// Unlike num, accepts text that merely starts with a number: "12a" gives 12. Throws StepFailed
// when the text has no leading number.
Decimal leadingNum(const Tagged& value) {
    if (!value.isText())
        return num(value);
    const QStringView text = value.asText();
    qsizetype pos = 0;
    while (pos < text.size() && isBlank(text[pos].unicode()))
        ++pos;
    // Up to 15 digits the decimal of the text is exactly what its 64-bit float gives back.
    if (const auto d = plainNumber(text, pos, 15))
        return *d;
    const std::optional<double> v = LeadingNumber(text);
    if (!v)
        throw StepFailed{};
    return Decimal::fromDouble(*v);
}

// Text must be an optional sign and digits between blanks, so "12.0" gives nullopt although a
// float of 12.0 gives 12.
std::optional<std::int64_t> plainInteger(const Tagged& value) {
    switch (value.type()) {
    case Tagged::Type::Int16:
        return value.asInt16();
    case Tagged::Type::Int32:
        return value.asInt32();
    case Tagged::Type::Double: {
        const double v = value.asDouble();
        if (v > -1e15 && v < 1e15 && v == std::trunc(v))
            return static_cast<std::int64_t>(v);
        return std::nullopt;
    }
    case Tagged::Type::Text: {
        const QString& text = value.asText();
        const QChar* p = text.constData();
        const QChar* const end = p + text.size();
        while (p < end && isBlank(p->unicode()))
            ++p;
        bool negative = false;
        if (p < end && (*p == u'+' || *p == u'-')) {
            negative = *p == u'-';
            ++p;
        }
        std::int64_t v = 0;
        int digits = 0;
        for (; p < end && isDigit(p->unicode()); ++p) {
            // Leading zeros count here; 17 digits cannot overflow 64 bits.
            if (++digits > 17)
                return std::nullopt;
            v = v * 10 + (p->unicode() - u'0');
        }
        while (p < end && isBlank(p->unicode()))
            ++p;
        if (digits == 0 || p != end)
            return std::nullopt;
        return negative ? -v : v;
    }
    default:
        return std::nullopt;
    }
}

namespace {

// Texts are compared by buffer, not by characters. A shared QString detaches when changed, so a
// changed text no longer matches; an equal text in another buffer merely costs a new reading.
bool sameCell(const Tagged& kept, const Tagged& cell) {
    if (kept.isText())
        return cell.isText() && cell.asText().isSharedWith(kept.asText());
    return !cell.isText() && kept == cell;
}

} // namespace

// `year` must be 1 or 2, as each slot has two readings: slot 3, year 2 uses entry 7. Year 0 would
// land in the entry of another slot. The returned reference points into the working data and
// changes when that entry is read again.
const std::optional<std::int64_t>& storedAmount(const ScoreContext& context, std::size_t slot,
                                                std::size_t year) {
    const Tagged& cell = context.company.ShinsaRecord[context.company.CurPeriod].Kojidaka(slot, year);
    KojidakaReading& reading = context.work.KojidakaReadings[slot * 2 + year - 1];
    if (!reading.read || !sameCell(reading.cell, cell)) {
        reading.cell = cell;
        reading.whole = plainInteger(cell);
        // Kept apart from the result, so a cell that is no whole number is remembered too.
        reading.read = true;
    }
    return reading.whole;
}

std::int64_t floorInt(const Decimal& value) {
    constexpr std::int64_t limit = std::int64_t{1} << 62;
    UInt128 whole = value.mantissa();
    if (value.scale() > 0) {
        const Decimal f = value.floored();
        whole = f.mantissa();
    }
    // Clamps to 2^62 either way before the cast, so huge values do not wrap.
    if (whole >= static_cast<UInt128>(limit))
        return value.isNegative() ? -limit : limit;
    const auto magnitude = static_cast<std::int64_t>(whole);
    return value.isNegative() ? -magnitude : magnitude;
}

Decimal half(const Decimal& value) {
    const UInt128 m = value.mantissa();
    if ((m & 1) == 0)
        return Decimal::fromParts(m >> 1, value.scale(), value.isNegative());
    // An odd mantissa is halved by multiplying by 5 and adding a decimal place: 2.5 (25, scale 1)
    // becomes 1.25 (125, scale 2). The bound keeps the product within MaxMantissa.
    if (value.scale() < Decimal::MaxScale && m <= Decimal::MaxMantissa / 5)
        return Decimal::fromParts(m * 5, value.scale() + 1, value.isNegative());
    return value / Decimal(2);
}

// Mode 0 rounds up, 1 drops the fraction, 2 rounds at the half; another mode returns the value
// unchanged.
Decimal roundByMode(const Decimal& value, std::int32_t mode) {
    switch (mode) {
    case 0:
        return RoundUp(value, 1);
    case 1:
        // Amounts fit 64 bits: the truncation then needs no 128-bit division.
        if (value.scale() > 0 && value.scale() < 20 && value.mantissa() <= UINT64_MAX) {
            // 10^19 is the largest power of ten in 64 bits, hence the scale limit of 20 above.
            static constexpr std::array<std::uint64_t, 20> pow10 = [] {
                std::array<std::uint64_t, 20> p{};
                p[0] = 1;
                for (std::size_t i = 1; i < p.size(); ++i)
                    p[i] = p[i - 1] * 10;
                return p;
            }();
            const auto m = static_cast<std::uint64_t>(value.mantissa());
            // Dividing the magnitude cuts toward zero for both signs: -123.45 is 12345 / 100,
            // giving -123.
            return Decimal::fromParts(m / pow10[static_cast<std::size_t>(value.scale())], 0,
                                      value.isNegative());
        }
        return value.truncated();
    case 2:
        return RoundHalf(value, 1);
    default:
        return value;
    }
}

} // namespace nv::score
