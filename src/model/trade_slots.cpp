/*
 * Converts between trade codes and their slots, the positions in one fixed table, and gives a
 * slot's name and parent slot. Reordering the table would shift the names and parents, which go by
 * slot number.
 */
#include "model/trade_slots.h"

#include "model/string_table.h"

#include <array>

namespace nv {

namespace {

// The last three codes, in slots 28 to 30, break the ascending order, so the lookup scans instead
// of bisecting.
constexpr std::array<std::int16_t, 31> codes = {10,  20,  30,  40,  50,  60,  70,  80,  90,  100, 110,
                                                120, 130, 140, 150, 160, 170, 180, 190, 200, 210, 220,
                                                230, 240, 250, 260, 270, 280, 11,  51,  111};

} // namespace

std::int16_t GyosyuIndexFromCode(std::int16_t code) {
    for (std::size_t slot = 0; slot < codes.size(); ++slot) {
        if (codes[slot] == code)
            return static_cast<std::int16_t>(slot);
    }
    // An unknown code gives the same slot as code 10.
    return 0;
}

std::int16_t GyosyuCodeFromIndex(std::int16_t slot) {
    if (slot < 0 || slot >= static_cast<std::int16_t>(codes.size()))
        return 0;
    return codes[static_cast<std::size_t>(slot)];
}

QString GyosyuCodeText(std::int16_t code) {
    // Pads to three digits: 11 becomes "011".
    return QStringLiteral("%1").arg(code, 3, 10, QLatin1Char('0'));
}

QString GyosyuName(int slot) {
    if (slot < 0 || slot >= SlotCount)
        return {};
    return LoadResString(551 + slot);
}

int GyosyuParentSlot(int slot) {
    switch (slot) {
    case SlotPrestressed:
        return 0;
    case SlotSlope:
        return 4;
    case SlotSteelBridge:
        return 10;
    default:
        return -1;
    }
}

} // namespace nv
