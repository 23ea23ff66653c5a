#pragma once

// The result grid of one sub-simulation as the full-automatic result window, its report and the
// row application read it back: the whole grid, fixed rows and columns included, every cell as
// the text it shows.

#include <QString>

#include <cstdint>
#include <vector>

namespace nv {

struct OmakaseResultGrid {
    std::int32_t rows = 0;
    std::int32_t cols = 0;
    std::int32_t fixedRows = 0;
    std::int32_t fixedCols = 0;
    std::vector<std::int32_t> colWidths; // one per column, in twips (0: the window's own)
    std::vector<QString> cells;          // row-major, rows × cols

    void resize(std::int32_t rowCount, std::int32_t colCount);
    QString text(std::int32_t row, std::int32_t col) const;
    void setText(std::int32_t row, std::int32_t col, const QString& value);

    friend bool operator==(const OmakaseResultGrid&, const OmakaseResultGrid&) = default;
};

} // namespace nv
