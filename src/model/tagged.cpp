#include "model/tagged.h"

#include "model/numeric.h"

namespace nv {

Tagged::Type Tagged::type() const {
    // The entries must stay in the order of the alternatives of m_value, since the variant index
    // selects the code; the codes themselves have gaps (Text is 8, Bool is 11).
    static constexpr Type byIndex[] = {Type::Empty, Type::Null,   Type::Int16,    Type::Int32,
                                       Type::Float, Type::Double, Type::Currency, Type::Date,
                                       Type::Text,  Type::Bool,   Type::Decimal,  Type::Byte};
    return byIndex[m_value.index()];
}

// Dates, booleans and bytes count as numbers too.
bool Tagged::isNumber() const {
    const Type t = type();
    return t != Type::Empty && t != Type::Null && t != Type::Text;
}

std::optional<Decimal> Tagged::toDecimal() const {
    // Amounts in the working data and the tax sheet are decimals: read them without the switch.
    if (const Decimal* amount = std::get_if<Decimal>(&m_value))
        return *amount;
    try {
        switch (type()) {
        case Type::Empty:
            return Decimal();
        case Type::Null:
            return std::nullopt;
        case Type::Int16:
            return Decimal(static_cast<int>(asInt16()));
        case Type::Int32:
            return Decimal(static_cast<int>(asInt32()));
        case Type::Float:
            return Decimal::fromFloat(asFloat());
        case Type::Double:
            return Decimal::fromDouble(asDouble());
        case Type::Currency: {
            const std::int64_t raw = asCurrency();
            // Negating in unsigned arithmetic keeps the lowest 64-bit value from overflowing.
            const std::uint64_t magnitude = raw < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(raw)
                                                    : static_cast<std::uint64_t>(raw);
            // Scale 4 restores the units: raw -12345 becomes -1.2345.
            return Decimal::fromParts(magnitude, 4, raw < 0);
        }
        case Type::Date:
            return Decimal::fromDouble(asDate());
        case Type::Text:
            return ParseNumberText(asText());
        case Type::Bool:
            // True counts as -1, not 1.
            return Decimal(asBool() ? -1 : 0);
        case Type::Decimal:
            return asDecimal();
        case Type::Byte:
            return Decimal(static_cast<int>(asByte()));
        }
    } catch (const DecimalError&) {
    }
    // Reached for null and after a DecimalError from a conversion above.
    return std::nullopt;
}

// The kinds listed here skip the decimal, so a double keeps its full precision and range.
std::optional<double> Tagged::toDouble() const {
    switch (type()) {
    case Type::Int16:
        return asInt16();
    case Type::Int32:
        return asInt32();
    case Type::Float:
        return static_cast<double>(asFloat());
    case Type::Double:
        return asDouble();
    case Type::Date:
        return asDate();
    case Type::Byte:
        return asByte();
    default:
        break;
    }
    if (const auto d = toDecimal())
        return d->toDouble();
    return std::nullopt;
}

QString Tagged::toText() const {
    switch (type()) {
    case Type::Empty:
    case Type::Null:
        return {};
    case Type::Text:
        return asText();
    case Type::Bool:
        return asBool() ? QStringLiteral("True") : QStringLiteral("False");
    case Type::Float:
        return QString::number(static_cast<double>(asFloat()), 'g', 7);
    case Type::Double:
        return QString::number(asDouble(), 'g', 15);
    default:
        break;
    }
    // Integers, currency, dates and bytes arrive here; a date therefore shows as its day number.
    if (const auto d = toDecimal())
        return d->toString();
    return {};
}

} // namespace nv
