#pragma once

#include <QDate>
#include <QStringView>

namespace nv {

// A date as the company files and the user write it: with a Japanese era ("平成18年03月31日",
// "令和元年5月1日", "H18.3.31") or in the Western calendar ("2006年3月31日", "2006/03/31",
// "2006-3-31").  Full-width digits and blanks around the parts are accepted.  An invalid QDate
// when the text is not a date of the calendar (a 31st of April, an unknown era, a missing part).
QDate ParseJapaneseDate(QStringView text);

} // namespace nv
