#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace nv {

// A fixed two-dimensional array stored with its first index varying fastest, which is also the
// order in which the data files lay it down: element (i, j) sits at i + N1 * j.
template <class T, std::size_t N1, std::size_t N2> struct Grid2 {
    static constexpr std::size_t Rows = N1;
    static constexpr std::size_t Cols = N2;
    std::array<T, N1 * N2> cells{};

    T& operator()(std::size_t i, std::size_t j) { return cells[i + N1 * j]; }
    const T& operator()(std::size_t i, std::size_t j) const { return cells[i + N1 * j]; }
    void fill(const T& value) { cells.fill(value); }
    friend bool operator==(const Grid2&, const Grid2&) = default;
};

// A two-dimensional array whose bounds are stored with it (the technical-staff roster pages).  The
// first index varies fastest, as for Grid2.
template <class T> struct DynGrid2 {
    std::int32_t count1 = 0;
    std::int32_t lower1 = 0;
    std::int32_t count2 = 0;
    std::int32_t lower2 = 0;
    std::vector<T> cells;

    void resize(std::int32_t n1, std::int32_t n2) {
        count1 = n1;
        count2 = n2;
        lower1 = 0;
        lower2 = 0;
        cells.assign(static_cast<std::size_t>(n1) * static_cast<std::size_t>(n2), T{});
    }
    T& operator()(std::size_t i, std::size_t j) { return cells[i + static_cast<std::size_t>(count1) * j]; }
    const T& operator()(std::size_t i, std::size_t j) const {
        return cells[i + static_cast<std::size_t>(count1) * j];
    }
    friend bool operator==(const DynGrid2&, const DynGrid2&) = default;
};

// A carried record of four bytes of plain numbers whose meaning nothing here needs.
using Plain4 = std::array<std::uint8_t, 4>;

} // namespace nv
