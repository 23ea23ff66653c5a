#pragma once

// The depreciation input without its window.  Page 1: how much of each of the four cost items is
// depreciation (never more than the item), their sum against the period's depreciation.  Page 2:
// a lower and an upper limit per cost item on the step grid of its share, and the common step.

#include "model/working_data.h"
#include "simulation/core/simulation_records.h"

#include <QString>

namespace nv {

// The menu's start refuses the simulation while the period's depreciation is above the four cost
// items together; the message, or an empty text when it may open.
QString SyokyakuOpenRefusal(const WorkingData& work);

// The window's load: the whole amounts of the five rows from the working summary; the shares and
// limits stay as the last opening left them.
void LoadSyokyakuInput(SyokyakuSimSetData& set, const WorkingData& work);

// Page 1: a share typed into cost row `row` (0..3); an entry above the item's whole amount becomes
// that amount; the row's limits follow the share and row 4 holds the sum.  False when refused.
bool TypeSyokyakuShare(SyokyakuSimSetData& set, int row, const QString& text);

// "次へ": the shares must add up to the period's depreciation; the message, or an empty text.
QString SyokyakuNextPageRefusal(const SyokyakuSimSetData& set);

// Page 2: limits may be edited on rows 0..3 only, and only while the step is not 0.
bool SyokyakuLimitEditable(const SyokyakuSimSetData& set, int row);
// A lower (`upper` false) or upper limit typed: on the step grid of the share, 12 digits at most.
bool TypeSyokyakuLimit(SyokyakuSimSetData& set, int row, bool upper, const QString& text);
// "+" / "-" on a limit of rows 0..3.
void StepSyokyakuLimit(SyokyakuSimSetData& set, int row, bool upper, int direction);

// The step box left: when the step changed, every row's limits go back to its share.
bool TakeSyokyakuStep(SyokyakuSimSetData& set, const QString& text);

// The window's captions of page 1 and 2, and the headings of its grid columns 0..5 (row 0).
QString SyokyakuPageCaption(int page);
QString SyokyakuInputHeading(int column);

} // namespace nv
