/*
 * Keeps one ordered table of setting names and default texts, from which the default rates are
 * parsed and the name and text lookups answer. A rate's position in that table is also its index
 * in TaxRates::at, which maps the flat index onto the separate rate members. A new sheet takes its
 * defaults from InitZeigakuSheet.
 */
#include "model/tax_sheet.h"

#include "model/tax_calc.h"

#include <stdexcept>

namespace nv {

namespace {

struct RateSetting {
    const char* name;
    const char* defaultText;
};

// The order must match the branches of TaxRates::at: 0 to 2 HojinZei, 3 KenminZei, 4 SiminZei, 5
// to 14 JigyoZei.
constexpr std::array<RateSetting, TaxRateCount> RateSettings{{
    {"HojinZei0", "30.0"},
    {"HojinZei1", "22.0"},
    {"HojinZei2", "30.0"},
    {"KenminZei", "5.0"},
    {"SiminZei", "12.3"},
    {"JigyoZei0", "5.0"},
    {"JigyoZei1", "7.3"},
    {"JigyoZei2", "9.6"},
    {"JigyoZei3", "9.6"},
    {"JigyoZei4", "3.8"},
    {"JigyoZei5", "5.5"},
    {"JigyoZei6", "7.2"},
    {"JigyoZei7", "0.48"},
    {"JigyoZei8", "0.2"},
    {"JigyoZei9", "7.2"},
}};

// Significant digits of a decimal (0 for zero).
int significantDigits(const Decimal& value) {
    // Leading zeros do not count: 0.48 has mantissa 48, so two digits.
    UInt128 m = value.normalized().mantissa();
    int digits = 0;
    while (m != 0) {
        m /= 10;
        ++digits;
    }
    return digits;
}

} // namespace

ZeigakuSheetData::ZeigakuSheetData() {
    InitZeigakuSheet(*this);
}

TaxRates::TaxRates() {
    for (int i = 0; i < TaxRateCount; ++i) {
        // The result is dereferenced unchecked, so every default text must parse.
        at(i) = *ParseTaxRate(QString::fromLatin1(RateSettings[static_cast<std::size_t>(i)].defaultText));
    }
}

Decimal& TaxRates::at(int index) {
    // Only a non-const object reaches this overload, so the const added for the shared lookup may
    // be cast away.
    return const_cast<Decimal&>(static_cast<const TaxRates&>(*this).at(index));
}

const Decimal& TaxRates::at(int index) const {
    if (index >= 0 && index <= 2) {
        return HojinZei[static_cast<std::size_t>(index)];
    }
    if (index == 3) {
        return KenminZei;
    }
    if (index == 4) {
        return SiminZei;
    }
    if (index >= 5 && index < TaxRateCount) {
        return JigyoZei[static_cast<std::size_t>(index - 5)];
    }
    throw std::out_of_range("tax rate index");
}

QString TaxRateName(int index) {
    if (index < 0 || index >= TaxRateCount) {
        return {};
    }
    return QString::fromLatin1(RateSettings[static_cast<std::size_t>(index)].name);
}

QString TaxRateDefaultText(int index) {
    if (index < 0 || index >= TaxRateCount) {
        return {};
    }
    return QString::fromLatin1(RateSettings[static_cast<std::size_t>(index)].defaultText);
}

std::optional<Decimal> ParseTaxRate(QStringView text) {
    std::optional<Decimal> value = Decimal::parse(text.trimmed());
    if (!value) {
        return std::nullopt;
    }
    if (significantDigits(*value) > 7) {
        // A float written in full ("7.19999980926514"): the rate the user set is its seven-digit
        // form.
        const double wide = value->toDouble();
        // Written as a negated range so that NaN is refused too; the bound lies below the largest
        // float, about 3.4e38, so the narrowing cannot overflow.
        if (!(wide >= -3.0e38 && wide <= 3.0e38)) {
            return std::nullopt;
        }
        try {
            return Decimal::fromFloat(static_cast<float>(wide));
        } catch (const DecimalError&) {
            return std::nullopt;
        }
    }
    return value->normalized();
}

} // namespace nv
