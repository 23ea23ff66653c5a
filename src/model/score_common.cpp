#include "model/score_common.h"

#include "model/numeric.h"
#include "model/summary.h"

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
    const qsizetype n = text.size();
    bool negative = false;
    if (pos < n && (text[pos] == u'+' || text[pos] == u'-')) {
        negative = text[pos] == u'-';
        ++pos;
    }
    UInt128 mantissa = 0;
    int digits = 0;
    int scale = 0;
    bool any = false;
    bool point = false;
    for (; pos < n; ++pos) {
        const char16_t c = text[pos].unicode();
        if (isDigit(c)) {
            any = true;
            if (mantissa != 0 || c != u'0')
                ++digits;
            if (digits > maxDigits)
                return std::nullopt;
            mantissa = mantissa * 10 + static_cast<unsigned>(c - u'0');
            if (point)
                ++scale;
        } else if (c == u'.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (!any || scale > Decimal::MaxScale)
        return std::nullopt;
    if (pos < n) {
        const char16_t c = text[pos].unicode();
        if (c == u'e' || c == u'E' || c == u',')
            return std::nullopt;
    }
    return Decimal::fromParts(mantissa, scale, negative);
}

} // namespace

Decimal num(const Tagged& value) {
    if (value.isText()) {
        const QStringView text = value.asText();
        qsizetype pos = 0;
        while (pos < text.size() && isBlank(text[pos].unicode()))
            ++pos;
        if (const auto d = plainNumber(text, pos, 28)) {
            while (pos < text.size() && isBlank(text[pos].unicode()))
                ++pos;
            if (pos == text.size())
                return *d;
        }
    }
    const std::optional<Decimal> d = value.toDecimal();
    if (!d)
        throw StepFailed{};
    return *d;
}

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

Decimal roundByMode(const Decimal& value, std::int32_t mode) {
    switch (mode) {
    case 0:
        return RoundUp(value, 1);
    case 1:
        return value.truncated();
    case 2:
        return RoundHalf(value, 1);
    default:
        return value;
    }
}

} // namespace nv::score
