#pragma once

#include <cstddef>

namespace nv {

// The notice's tables are indexed by trade and row numbers held as int (as the data files keep
// them); the standard containers want size_t.
constexpr std::size_t idx(int i) {
    return static_cast<std::size_t>(i);
}

} // namespace nv
