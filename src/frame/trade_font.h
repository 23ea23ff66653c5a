#pragma once

// The one Japanese font of the trade texts ("010 土木一式"), wherever a trade stands: the trade
// lists and drop-downs of the simulation inputs, the grids that head their columns or rows with a
// trade, in every window that shows one.

#include <QFont>

namespace nv {

// The trade texts' font at the size of `base`.  The texts mix Latin digits with kana and kanji,
// which the default font lacks: each run of one script falls back on its own, so the digits before
// kanji ("010 土木一式") stayed in the default font and those before kana ("130 ほ装") came from
// the Japanese one, narrower and smaller.
QFont TradeFont(const QFont& base);

} // namespace nv
