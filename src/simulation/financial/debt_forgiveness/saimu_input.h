#pragma once

// The texts of the debt-forgiveness input window beyond its limit grid: the headings of the grid
// and the choice of where the forgiven amount is booked.

#include <QString>

namespace nv {

// "項目", "下限金額", "現在値", "最大債務免除額".
QString SaimuInputHeading(int column);

// The two booking options: "特別利益(&T)" (0) and "営業外収益(&E)" (1).
QString SaimuBookingOption(int option);
// The note beside them.
QString SaimuBookingNote();

} // namespace nv
