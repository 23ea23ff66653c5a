#pragma once

// The lines of a heading in a cell too narrow for it.  Japanese has no spaces between its words,
// and a line broken after whichever character last fits splits words ("現在の完" / "成工事高");
// a reader takes a change of script as the end of a word (漢字, カタカナ, Latin letters and
// digits; かな stays with the word before it, as a particle does), so the lines end there where
// one is within reach.

#include <QString>
#include <QStringList>

#include <functional>

namespace nv {

// Whether a line may end before position `at` of `text` (0 < at < size): at a change of script
// or after a middle dot; never before かな (small kana included), a closing bracket, a
// prolonged-sound mark, an iteration mark or punctuation, never after an opening bracket, so never
// inside a katakana word.
bool HeadingBreakBefore(QStringView text, qsizetype at);

// The lines of `text`: each the longest beginning of what is left that `fits`, shortened to the
// last word break within it, outside brackets where there is one (a line without one is cut where
// it stops fitting, moved back so that the next line does not start with what may not start a
// line; a line that cannot fit one character holds one).  A text that fits is one line; an empty
// text none.
QStringList BreakHeading(const QString& text, const std::function<bool(QStringView)>& fits);

} // namespace nv
