#pragma once

#include "model/tagged.h"

#include <cstdint>

namespace nv {

// Amounts are stored in thousand yen; the user chooses how they are entered and shown
// (YenMode 0 thousands in and out, 1 yen in and thousands shown, 2 yen in and out).

// A stored amount in the unit shown to the user: with mode 0 or 1 truncated toward zero to whole
// thousands, with mode 2 times 1,000.  Not a number gives 0; a failure is reported and gives an
// empty value.
Tagged AmountToDisplay(const Tagged& value, std::uint8_t yenMode);
// An entered amount in the stored unit: with mode 0 as entered, with 1 or 2 divided by 1,000
// (not rounded).  Not a number gives 0.
Tagged InputToAmount(const Tagged& value, std::uint8_t yenMode);

} // namespace nv
