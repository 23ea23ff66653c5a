#pragma once

#include "model/decimal.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <variant>

namespace nv {

// A tagged value of the data files: empty, null, a number of one of several kinds, or a text.
// Statement cells, summary figures and per-trade amounts are held this way because the files
// store them so and carry texts as typed by the user.
class Tagged {
public:
    // The type codes are those of the files.
    enum class Type : std::uint16_t {
        Empty = 0,
        Null = 1,
        Int16 = 2,
        Int32 = 3,
        Float = 4,
        Double = 5,
        Currency = 6,
        Date = 7,
        Text = 8,
        Bool = 11,
        Decimal = 14,
        Byte = 17,
    };

    Tagged() = default;
    Tagged(std::int16_t v) : m_value(v) {}
    Tagged(std::int32_t v) : m_value(v) {}
    Tagged(float v) : m_value(v) {}
    Tagged(double v) : m_value(v) {}
    Tagged(const Decimal& v) : m_value(v) {}
    Tagged(const QString& v) : m_value(v) {}
    Tagged(QString&& v) : m_value(std::move(v)) {}

    static Tagged null() { return Tagged(NullTag{}); }
    static Tagged byte(std::uint8_t v) { return Tagged(v); }
    static Tagged boolean(bool v) { return Tagged(BoolTag{v}); }
    // Currency in units of 1/10,000.
    static Tagged currency(std::int64_t raw) { return Tagged(CurrencyTag{raw}); }
    // Days since 1899-12-30.
    static Tagged date(double days) { return Tagged(DateTag{days}); }

    Type type() const;
    bool isEmpty() const { return std::holds_alternative<std::monostate>(m_value); }
    bool isNull() const { return std::holds_alternative<NullTag>(m_value); }
    bool isText() const { return std::holds_alternative<QString>(m_value); }
    // True for the number kinds (not empty, not text).
    bool isNumber() const;

    std::int16_t asInt16() const { return std::get<std::int16_t>(m_value); }
    std::int32_t asInt32() const { return std::get<std::int32_t>(m_value); }
    float asFloat() const { return std::get<float>(m_value); }
    double asDouble() const { return std::get<double>(m_value); }
    std::int64_t asCurrency() const { return std::get<CurrencyTag>(m_value).raw; }
    double asDate() const { return std::get<DateTag>(m_value).days; }
    const QString& asText() const { return std::get<QString>(m_value); }
    bool asBool() const { return std::get<BoolTag>(m_value).value; }
    const Decimal& asDecimal() const { return std::get<Decimal>(m_value); }
    std::uint8_t asByte() const { return std::get<std::uint8_t>(m_value); }

    // The value as a decimal the way the calculations convert it: empty is 0, a 64-bit float goes
    // through 15 significant digits and a 32-bit float through 7, a text is parsed as a number
    // (blanks, sign, thousands commas, point, exponent).  nullopt for null, a non-numeric text or
    // a value that does not fit.
    std::optional<Decimal> toDecimal() const;
    // The value as a 64-bit float; nullopt where toDecimal would be nullopt.
    std::optional<double> toDouble() const;
    // The value as display text ("" for empty and null).
    QString toText() const;

    // Same kind and same value.
    friend bool operator==(const Tagged& a, const Tagged& b) { return a.m_value == b.m_value; }

private:
    struct NullTag {
        friend bool operator==(NullTag, NullTag) { return true; }
    };
    struct BoolTag {
        bool value;
        friend bool operator==(BoolTag, BoolTag) = default;
    };
    struct CurrencyTag {
        std::int64_t raw;
        friend bool operator==(CurrencyTag, CurrencyTag) = default;
    };
    struct DateTag {
        double days;
        friend bool operator==(DateTag, DateTag) = default;
    };
    explicit Tagged(NullTag v) : m_value(v) {}
    explicit Tagged(BoolTag v) : m_value(v) {}
    explicit Tagged(CurrencyTag v) : m_value(v) {}
    explicit Tagged(DateTag v) : m_value(v) {}
    explicit Tagged(std::uint8_t v) : m_value(v) {}

    std::variant<std::monostate, NullTag, std::int16_t, std::int32_t, float, double, CurrencyTag, DateTag,
                 QString, BoolTag, Decimal, std::uint8_t>
        m_value;
};

} // namespace nv
