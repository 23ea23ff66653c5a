#pragma once

// The small pictures of the sub-simulation families in the lists of the automatic simulations
// ("koji", "taisyaku", "soneki", "syokyaku", "saimu"), and the pictures of the reverse
// calculation's wizard and result.

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace nv {

// A family's picture: a coloured tile with the family's first character; null for another key.
QIcon SubSimFamilyIcon(const QString& iconKey);
// The tall picture beside the first and last page of the wizard (and the result's corner).
QPixmap GyakusanPicture(int width, int height);

} // namespace nv
