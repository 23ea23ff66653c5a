#pragma once

// What the help window's search looks for: the words as typed, letter case ignored, and a figure
// however it is written: "10000" finds "10,000" and "１０，０００", and "10,000" finds "10000".

#include <QRegularExpression>
#include <QString>

namespace nv {

QRegularExpression HelpSearchPattern(const QString& words);

} // namespace nv
