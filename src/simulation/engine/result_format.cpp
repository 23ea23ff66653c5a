#include "simulation/engine/result_format.h"

#include "model/best_effort.h"

#include <cmath>

namespace nv {

namespace {

QString grouped(std::int64_t v) {
    QString digits =
        QString::number(v < 0 ? -static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v));
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, u',');
    return v < 0 ? u'-' + digits : digits;
}

// The whole part of a figure; 0 when it does not fit (a damaged figure shows as none).
std::int64_t whole(const Decimal& value) {
    std::int64_t v = 0;
    bestEffort([&] { v = value.truncated().toInt64(); });
    return v;
}

} // namespace

QString FormatWholeAmount(const Decimal& value) {
    return grouped(whole(value));
}

QString FormatAmountOrBlank(const Decimal& value) {
    const std::int64_t v = whole(value);
    return v == 0 ? QString() : grouped(v);
}

QString FormatSignedAmount(const Decimal& value) {
    const std::int64_t v = whole(value);
    return v > 0 ? u'+' + grouped(v) : grouped(v);
}

QString FormatScoreChange(double change) {
    const double r = std::round(change); // half away from zero
    const auto v = static_cast<long long>(r);
    return v > 0 ? QStringLiteral("+%1").arg(v) : QString::number(v);
}

} // namespace nv
