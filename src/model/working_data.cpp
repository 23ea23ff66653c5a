/*
 * Turns summary item indexes into captions and starts each default-constructed WorkingData through
 * InitWorkData.
 */
#include "model/working_data.h"

#include "model/string_table.h"
#include "model/summary.h"

namespace nv {

QString SummaryItemLabel(int item) {
    // Without this check, item 81 would load string 41981.
    if (item < 0 || item >= SummaryItemCount) {
        return {};
    }
    if (item == siTokiJunRieki) {
        return QStringLiteral("当期純利益");
    }
    return LoadResString(41900 + item);
}

WorkingData::WorkingData() {
    InitWorkData(*this);
}

} // namespace nv
