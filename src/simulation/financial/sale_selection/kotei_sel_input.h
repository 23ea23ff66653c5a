#pragma once

// The sale selection's priority list without its window: the order in which the proceeds repay
// the loans and go to cash, moved one place up or down.

#include "simulation/core/simulation_records.h"

#include <QString>
#include <QStringList>

namespace nv {

// The names of the list in priority order ("現金預金", "短期借入金", "長期借入金・社債等").
QStringList KoteiSelPriorityNames(const KoteiSimSetData& set);
// Moves entry `index` one place up (direction < 0) or down; nothing at either end or for no
// entry.  Returns the entry's new index (the selection follows it).
int MoveKoteiSelPriority(KoteiSimSetData& set, int index, int direction);

} // namespace nv
