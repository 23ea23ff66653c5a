#pragma once

// The page tools "先頭へ", "前へ", "次へ" and "最後へ" of every paged window.

#include <algorithm>
#include <optional>

namespace nv {

// The page that move `move` (0 first, 1 previous, 2 next, 3 last) leads to from `page` in pages 1
// to `last`; nullopt for any other move.
inline std::optional<int> MovedPage(int page, int last, int move) {
    switch (move) {
    case 0:
        return 1;
    case 1:
        return std::max(1, page - 1);
    case 2:
        return std::min(last, page + 1);
    case 3:
        return last;
    default:
        return std::nullopt;
    }
}

} // namespace nv
