#pragma once

// The number formats of the result notice's cells.  Decimals are rounded half away from zero to
// the places a format shows, as the notice always did.

#include "model/decimal.h"

#include <QString>

#include <cstdint>

namespace nv {

// "#,##0": thousands separators, no decimals; 0 shows "0".
QString FormatGrouped(const Decimal& value);
QString FormatGrouped(std::int64_t value);
// "#,###": as above, but 0 shows nothing.
QString FormatGroupedOrEmpty(const Decimal& value);
// "0.0", "0.00", "0.000": exactly `places` decimals.
QString FormatFixed(const Decimal& value, int places);
QString FormatFixed(double value, int places);
// "0.0##": at least `minPlaces`, at most `maxPlaces` decimals.
QString FormatPlaces(const Decimal& value, int minPlaces, int maxPlaces);
// The plain text of a 32-bit float as the notice writes it (seven significant digits at most).
QString FloatText(float value);

} // namespace nv
