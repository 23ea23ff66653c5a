#pragma once

#include <QString>

#include <cstdint>

namespace nv {

// Trade slots index every per-trade figure: 0..27 the 28 construction trades in the order of
// their official codes, 28..30 the sub-trades 011, 051 and 111, 31 other work, 32 the total.
inline constexpr int TradeCount = 28;
inline constexpr int SlotCount = 33;
inline constexpr int SlotPrestressed = 28; // 011, under slot 0
inline constexpr int SlotSlope = 29;       // 051, under slot 4
inline constexpr int SlotSteelBridge = 30; // 111, under slot 10
inline constexpr int SlotOther = 31;
inline constexpr int SlotTotal = 32;

// The slot of an official trade code; 0 for a code the table does not hold (and for 10 itself).
std::int16_t GyosyuIndexFromCode(std::int16_t code);
// The official code of slots 0..30; 0 for any other slot.
std::int16_t GyosyuCodeFromIndex(std::int16_t slot);
// The code as printed: three digits with leading zeros ("010", "051", "111").
QString GyosyuCodeText(std::int16_t code);
// The display name of a slot.
QString GyosyuName(int slot);
// The parent trade slot of a sub-trade slot (28 -> 0, 29 -> 4, 30 -> 10); -1 for other slots.
int GyosyuParentSlot(int slot);

} // namespace nv
