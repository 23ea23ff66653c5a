#pragma once

// The depreciation input beyond its limit grid: how much of each of the four cost items is
// depreciation (never more than the item), their sum against the period's depreciation.

#include "model/working_data.h"
#include "simulation/core/simulation_records.h"

#include <QString>

namespace nv {

// Page 1: a share typed into cost row `row` (0..3); an entry above the item's whole amount becomes
// that amount; the row's limits follow the share and row 4 holds the sum.  False when refused.
bool TypeSyokyakuShare(SyokyakuSimSetData& set, int row, const QString& text);

// "次へ": the shares must add up to the period's depreciation; the message, or an empty text.
QString SyokyakuNextPageRefusal(const SyokyakuSimSetData& set);

// The window's captions of page 1 and 2, and the headings of its grid columns 0..5 (row 0).
QString SyokyakuPageCaption(int page);
QString SyokyakuInputHeading(int column);

} // namespace nv
