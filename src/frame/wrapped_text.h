#pragma once

// The one rule for every wrapped text of the program's windows: a text keeps its own lines, and a
// line too wide for its room is broken between words (BreakLines), the accounts' words kept whole,
// never after whichever character last fits as Qt's own word wrap breaks Japanese.

#include "platform/line_breaks.h"

#include <QString>
#include <QStringList>

class QFontMetrics;

namespace nv {

// The lines of `text` as shown in `width` pixels of the font of `metrics`: its own lines (parted by
// line feeds or QChar::LineSeparator), each that does not fit broken between words.  The blanks
// around a broken line go; a line that fits stays as it is.
QStringList WrappedLines(const QString& text, const QFontMetrics& metrics, int width);

// The narrowest room in which WrappedLines breaks no word of `text`: the width of its widest word.
int UnbrokenWidth(const QString& text, const QFontMetrics& metrics);

// The width of a piece of text in the font of `metrics`.
TextWidth AdvanceOf(const QFontMetrics& metrics);

} // namespace nv
