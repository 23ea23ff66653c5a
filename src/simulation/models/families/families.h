#pragma once

// The simulation families the generic windows offer, one function per family.  Each returns the
// family's description; the composition root registers them under their simulation index (the
// SimKind of the family).

#include "simulation/models/sim_family.h"

namespace nv {

SimFamily ProfitLossFamily();   // 損益計算書 (kind 2)
SimFamily BalanceSheetFamily(); // 貸借対照表 (kind 1)

} // namespace nv
