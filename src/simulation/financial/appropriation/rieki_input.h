#pragma once

// The profit-appropriation input grid's rows: fourteen rows with heading rows among the ten
// items.

#include "simulation/core/simulation_records.h"

#include <QString>

namespace nv {

inline constexpr int RiekiGridRows = 14; // row 0 the headings
inline constexpr int RiekiGridColumns = 4;

// Row captions (row 0 the column headings of `column`).
// The item of a grid row, -1 for the heading rows 0, 7, 9 and 12; the row of an item.
int RiekiRowItem(int row);
int RiekiItemRow(int item);

QString RiekiInputCaption();

} // namespace nv
