#pragma once

// The simulation families the generic windows offer, one function per family.  Each returns the
// family's description; the composition root registers them under their simulation index (the
// SimKind of the family).

#include "simulation/models/sim_family.h"

namespace nv {

SimFamily ProfitLossFamily();      // 損益計算書 (kind 2)
SimFamily BalanceSheetFamily();    // 貸借対照表 (kind 1)
SimFamily AppropriationFamily();   // 利益処分 (kind 3)
SimFamily DepreciationFamily();    // 減価償却実施額 (kind 4)
SimFamily AssetSaleFamily();       // 固定資産売却 (kind 8)
SimFamily SaleSelectionFamily();   // 売却固定資産選択 (kind 9)
SimFamily DebtForgivenessFamily(); // 債務免除 (kind 10)
SimFamily SyokuinFamily();         // 職員数（建設業従事） (kind 7)

} // namespace nv
