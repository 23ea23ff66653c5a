#pragma once

// The debt-forgiveness input grid without its window: five debts, each with the lowest amount it
// may fall to (the only cell edited), its current amount and the largest forgiveness; a common
// step; and where the forgiven amount is booked.

#include "model/working_data.h"
#include "simulation/core/simulation_records.h"

#include <QString>

namespace nv {

inline constexpr int SaimuInputColumns = 4; // label, lower limit, current amount, largest forgiveness

// The headings of the input grid: "項目", "下限金額", "現在値", "最大債務免除額".
QString SaimuInputHeading(int column);

// The window's load: current amounts from the working summary, every limit at its current amount.
void LoadSaimuInput(SaimuSimSetData& set, const WorkingData& work);

// Lower limits may be edited only while the step is not 0.
bool SaimuLowerEditable(const SaimuSimSetData& set);

// A lower limit typed into row `row`: put on the step grid of the current amount (12 digits at
// most).  False when the entry is refused (not a number, or the step is 0).
bool TypeSaimuLower(SaimuSimSetData& set, int row, const QString& text);

// "+" / "-" on a lower limit: one step, undone past 999,999,999,999 or below 0.
void StepSaimuLower(SaimuSimSetData& set, int row, int direction);

// Current amount less lower limit.
Decimal SaimuLargestForgiveness(const SaimuSimSetData& set, int row);

// The step box left: when the step changed, every lower limit goes back to its current amount
// (the upper limits stay as they are).  True when it changed.
bool TakeSaimuStep(SaimuSimSetData& set, const QString& text);

// The two booking options: "特別利益(&T)" (0) and "営業外収益(&E)" (1).
QString SaimuBookingOption(int option);
// The note beside them.
QString SaimuBookingNote();

} // namespace nv
