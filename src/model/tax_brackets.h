#pragma once

#include <array>

namespace nv {

// The split of a tax base over three brackets bounded at u and v: the first part as it stands up
// to u, every later part cut to whole thousand yen.  The exact decimal tax and the whole-number
// form prepared for the simulations split the same way, so the two can only differ in arithmetic.
template <class Amount, class CutThousand>
std::array<Amount, 3> BracketParts(const Amount& base, const Amount& u, const Amount& v,
                                   CutThousand cut1000) {
    if (base <= u)
        return {cut1000(base), Amount{}, Amount{}};
    if (base <= v)
        return {u, cut1000(base - u), Amount{}};
    return {u, cut1000(v - u), cut1000(base - v)};
}

} // namespace nv
