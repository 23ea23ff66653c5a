#pragma once

// The picture of the reverse calculation: bars rising to a dashed target line, beside the first
// and last page of its wizard, in the header of the other pages and in the result's corner.

#include <QPixmap>

namespace nv {

QPixmap GyakusanPicture(int width, int height);

} // namespace nv
