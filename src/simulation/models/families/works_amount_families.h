#pragma once

// The two simulations that move completed amounts per trade on the generic windows: the
// completed-amount simulation (kind 0) and the works-choice simulation (kind 5).  Their input is
// a panel of pages of its own; their result grid is laid out by the family, a group of columns
// per trade with its P.

#include "simulation/models/sim_family.h"

namespace nv {

SimFamily KojidakaFamily(); // 完成工事高 (kind 0)
SimFamily KojiSelFamily();  // 完成・未成工事選択 (kind 5)

} // namespace nv
