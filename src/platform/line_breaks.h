#pragma once

// Where a Japanese text may be broken into lines, and the lines of a text in a given width: the one
// rule for the grids' headings and the message texts.
//
// Japanese puts no spaces between its words, and a line broken after whichever character last fits
// splits words ("未成工事受入" / "金", "ため読み" / "込めません。").  Here a line ends between
// phrases where one is within reach, else between the words of a compound (未成|工事): the
// words are ICU's dictionary words, and what a reader takes as one unit stays together: the kana
// endings and particles with the word before them (読み込めません, 現在の), a word of one kanji
// with its neighbour (受入金, 対売上高), a verb's stem with the word it compounds into (読み込む)
// and a number with the kanji or letter beside it (21億件, 第1位, P点).  A line never ends after an
// opening bracket, and none starts with a closing bracket, a comma or a full stop, a middle dot,
// small kana or the prolonged-sound mark (ICU's strict Japanese line breaking).
//
// The rule knows no words of its own: a word that ICU's dictionary does not know and would split
// (a name of an account) is kept whole where the caller names it in `keptWords`.

#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <vector>

namespace nv {

// How good a place to end a line is, from worst to best.
enum class LineBreak : unsigned char {
    // Inside a word, or where a line may not end (before 。, after （).
    None,
    // Between the kana endings of one word (ませ|ん|でし|た).
    Kana,
    // Between two words that read as one (受入|金, 読み|込めません, 処理|できません).
    Word,
    // Between the words of a compound of kanji or of katakana (未成|工事|受入金, ランク|アップ).
    Compound,
    // Between phrases: where a line ends when one is within reach.
    Phrase,
};

// The places of `text` where a line may end: element `at` (0 <= at <= size) stands for the place
// before character `at`; the two ends are None.  No line ends inside a word of `keptWords`.
std::vector<LineBreak> LineBreaks(QStringView text, const QStringList& keptWords = {});

// The width of a piece of text as drawn: a font's horizontal advance (a count of characters in
// tests).
using TextWidth = std::function<qreal(QStringView)>;

// The lines of `text` within `width`: each the longest beginning of what is left that ends between
// phrases and fits, outside brackets where there is such a place ("流動資産" / "（その他）");
// else between the words of a compound, else between words, else between kana endings; a word too
// wide for a line of its own
// is cut where the line is full, moved back so that the next line does not start with what may not
// start a line (a line that cannot hold one character holds one).  The blanks where a line is
// broken go.  A text that fits is one line; an empty text none.
QStringList BreakLines(QStringView text, qreal width, const TextWidth& measure,
                       const QStringList& keptWords = {});

// The narrowest width in which BreakLines breaks `text` only between phrases or compounded words,
// never inside what reads as one word: the width of the widest such piece.
qreal MinimumLineWidth(QStringView text, const TextWidth& measure, const QStringList& keptWords = {});

} // namespace nv
