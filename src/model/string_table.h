#pragma once

#include <QString>
#include <QStringList>

namespace nv {

// The program's string table: labels, headings, captions and messages by number.  A number the
// table does not hold yields an empty text.
QString LoadResString(int number);

// Words of the accounts that a line of text never breaks inside, though Japanese word division
// splits them (未収|入金 read as 未|収入|金, 取|崩): every line-breaking of the program's texts keeps
// them whole.
const QStringList& AccountWordsKeptWhole();

} // namespace nv
