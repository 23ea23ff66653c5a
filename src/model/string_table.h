#pragma once

#include <QString>

namespace nv {

// The program's string table: labels, headings, captions and messages by number.  A number the
// table does not hold yields an empty text.
QString LoadResString(int number);

} // namespace nv
