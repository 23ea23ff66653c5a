/*
 * Presents the codes in RepayOrder as row labels and reorders them by swapping neighbours in
 * place.
 */
#include "simulation/financial/sale_selection/kotei_sel_input.h"

#include "simulation/financial/asset_sale/asset_sale.h"

#include <utility>

namespace nv {

QStringList KoteiSelPriorityNames(const KoteiSimSetData& set) {
    QStringList names;
    // Codes 0 to 2 name rows 3 to 5; an unknown code yields an empty name, so list positions still
    // match RepayOrder.
    for (std::int16_t code : set.RepayOrder)
        names << (code >= 0 && code <= 2 ? KoteiRowLabel(3 + code) : QString());
    return names;
}

int MoveKoteiSelPriority(KoteiSimSetData& set, int index, int direction) {
    const int size = static_cast<int>(set.RepayOrder.size());
    if (index < 0 || index >= size)
        return index;
    const int to = index + (direction < 0 ? -1 : 1);
    if (to < 0 || to >= size)
        return index;
    std::swap(set.RepayOrder[static_cast<std::size_t>(index)], set.RepayOrder[static_cast<std::size_t>(to)]);
    return to;
}

} // namespace nv
