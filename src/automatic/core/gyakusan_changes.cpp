/*
 * Compares the figures saved before a reverse calculation with the working data now and turns each
 * difference into a row of display text. The raw values decide whether a row appears; rounding
 * touches only what is shown.
 */
#include "automatic/core/gyakusan_changes.h"

#include "model/best_effort.h"
#include "model/numeric.h"
#include "model/string_table.h"
#include "simulation/financial/family_common.h"

#include <QLocale>

namespace nv {

namespace {

// Rounded half away from zero to tens; a value that cannot be rounded shows as it is.
Decimal tens(const Decimal& value) {
    Decimal rounded = value;
    bestEffort([&] { rounded = RoundHalf(value, 0); });
    return rounded;
}

QString grouped(const Decimal& value) {
    // The English locale groups with commas whatever locale the program runs in. The fraction is
    // cut here because a value that could not be rounded may still carry one.
    return QLocale(QLocale::English).toString(static_cast<qlonglong>(value.truncated().toInt64()));
}

GyakusanChangeRow rowOf(const QString& label, const Decimal& before, const Decimal& after) {
    const Decimal b = tens(before);
    const Decimal a = tens(after);
    // Subtracting the rounded figures makes the three columns of a row agree with each other as
    // shown.
    return {label, grouped(b), grouped(a), grouped(a - b)};
}

} // namespace

std::vector<GyakusanChangeRow> GyakusanChangeRows(const std::array<Decimal, SummaryItemCount>& savedSummary,
                                                  const std::array<Decimal, KojidakaSlots>& savedAmounts,
                                                  const WorkingData& now, int tradeSlot) {
    std::vector<GyakusanChangeRow> rows;
    // A slot out of range leaves out only the trade's row; the summary rows below still follow.
    if (tradeSlot >= 0 && tradeSlot < KojidakaSlots) {
        const auto slot = static_cast<std::size_t>(tradeSlot);
        // The saved amounts went through RecordAmount too, so an untouched amount compares equal.
        const Decimal current = RecordAmount(now.KojidakaAmount[slot]);
        if (savedAmounts[slot] != current)
            rows.push_back(rowOf(QStringLiteral("完成工事高(") + LoadResString(551 + tradeSlot) + u')',
                                 savedAmounts[slot], current));
    }
    for (int i = 0; i < SummaryItemCount; ++i) {
        const auto item = static_cast<std::size_t>(i);
        if (savedSummary[item] != now.WorkSummary[item])
            rows.push_back(rowOf(SummaryItemLabel(i), savedSummary[item], now.WorkSummary[item]));
    }
    return rows;
}

} // namespace nv
