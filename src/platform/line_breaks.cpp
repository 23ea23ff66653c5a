#include "platform/line_breaks.h"

#include <unicode/brkiter.h>
#include <unicode/uchar.h>
#include <unicode/utext.h>

#include <algorithm>
#include <array>
#include <memory>

namespace nv {

namespace {

bool IsKanji(QChar c) {
    return c.script() == QChar::Script_Han;
}

bool IsHiragana(QChar c) {
    return c.script() == QChar::Script_Hiragana;
}

// Kanji, katakana, Latin letters and digits: what a word of one kanji after it is a suffix of.
bool IsWordCharacter(QChar c) {
    return c.isLetterOrNumber() && !IsHiragana(c);
}

bool IsLatinLetter(QChar c) {
    return c.isLetter() && c.script() == QChar::Script_Latin;
}

// A comma, a full stop, a middle dot, a colon or a blank: a clause or a listed word ends there, so
// kana after it start a phrase of their own.
bool EndsClause(QChar c) {
    return c.isSpace() || c.category() == QChar::Punctuation_Other || c.category() == QChar::Punctuation_Dash;
}

bool OpensBracket(QChar c) {
    return c.category() == QChar::Punctuation_Open || c.category() == QChar::Punctuation_InitialQuote;
}

bool ClosesBracket(QChar c) {
    return c.category() == QChar::Punctuation_Close || c.category() == QChar::Punctuation_FinalQuote;
}

// What may not start a line (closing brackets, 、。, ・, ！, small kana, ー, 々, ％) and what may
// not end one (opening brackets), by their Unicode line-breaking class.
bool MayNotStartLine(QChar c) {
    switch (u_getIntPropertyValue(c.unicode(), UCHAR_LINE_BREAK)) {
    case U_LB_CLOSE_PUNCTUATION:
    case U_LB_CLOSE_PARENTHESIS:
    case U_LB_NONSTARTER:
    case U_LB_CONDITIONAL_JAPANESE_STARTER:
    case U_LB_EXCLAMATION:
    case U_LB_INFIX_NUMERIC:
    case U_LB_POSTFIX_NUMERIC:
        return true;
    default:
        return c.isLowSurrogate() || ClosesBracket(c);
    }
}

bool MayNotEndLine(QChar c) {
    return u_getIntPropertyValue(c.unicode(), UCHAR_LINE_BREAK) == U_LB_OPEN_PUNCTUATION || OpensBracket(c) ||
           c.isHighSurrogate();
}

// A kanji that, standing alone, is a prefix of the word after it (未処分, 対売上高, 第1位), not a
// suffix of the word before it as a lone kanji usually is (受入金, 売上高).
bool IsPrefixKanji(QChar c) {
    static const QString prefixes = QStringLiteral("未非不無総対新旧各全約再第副超");
    return prefixes.contains(c);
}

// The boundaries (0 < at < size) that `iterator`, made on first use, finds in `text`; none when
// ICU's data cannot be had.
template <class Make> std::vector<bool> IcuBoundaries(QStringView text, Make make) {
    std::vector<bool> found(static_cast<std::size_t>(text.size()) + 1, false);
    // Made once a thread: ICU loads its rules and dictionaries when an iterator is made.
    thread_local std::unique_ptr<icu::BreakIterator> iterator;
    UErrorCode status = U_ZERO_ERROR;
    if (!iterator) {
        iterator.reset(make(status));
        if (U_FAILURE(status))
            iterator.reset();
        if (!iterator)
            return found;
        status = U_ZERO_ERROR;
    }
    UText utext = UTEXT_INITIALIZER;
    utext_openUChars(&utext, reinterpret_cast<const UChar*>(text.utf16()), text.size(), &status);
    // The iterator keeps a shallow copy of the UText, which reads `text` in place: it is walked
    // here, while `text` lives, and set to the next text before it is walked again.
    iterator->setText(&utext, status);
    if (U_SUCCESS(status)) {
        for (int32_t at = iterator->first(); at != icu::BreakIterator::DONE; at = iterator->next())
            if (at > 0 && at < text.size())
                found[static_cast<std::size_t>(at)] = true;
    }
    utext_close(&utext);
    return found;
}

std::vector<bool> WordBoundaries(QStringView text, const QStringList& keptWords) {
    std::vector<bool> words = IcuBoundaries(text, [](UErrorCode& status) {
        return icu::BreakIterator::createWordInstance(icu::Locale::getJapanese(), status);
    });
    for (const QString& whole : keptWords) {
        const QStringView word(whole);
        if (word.isEmpty())
            continue;
        for (qsizetype from = text.indexOf(word); from >= 0; from = text.indexOf(word, from + 1)) {
            words[static_cast<std::size_t>(from)] = from > 0;
            for (qsizetype at = from + 1; at < from + word.size(); ++at)
                words[static_cast<std::size_t>(at)] = false;
            words[static_cast<std::size_t>(from + word.size())] = from + word.size() < text.size();
        }
    }
    return words;
}

std::vector<bool> LineOpportunities(QStringView text) {
    // Strict: no line starts with small kana or the prolonged-sound mark either.
    return IcuBoundaries(text, [](UErrorCode& status) {
        return icu::BreakIterator::createLineInstance(icu::Locale("ja", nullptr, nullptr, "lb=strict"),
                                                      status);
    });
}

// Two words of one script, kanji or katakana, make a compound (未成|工事, ランク|アップ).
bool InsideCompound(QChar last, QChar next) {
    return (IsKanji(last) && IsKanji(next)) ||
           (last.script() == QChar::Script_Katakana && next.script() == QChar::Script_Katakana);
}

// Whether the place `at`, between the words text[before, at) and text[at, after), lies inside a
// phrase.
bool InsidePhrase(QStringView text, qsizetype before, qsizetype at, qsizetype after) {
    const QStringView left = text.sliced(before, at - before);
    const QStringView right = text.sliced(at, after - at);
    const QChar last = text[at - 1];
    const QChar next = text[at];
    // Kana endings and particles stay with the word before them (読み込めません, 現在の,
    // （その他）の), unless a clause or a listed word ended there.
    if (std::all_of(right.begin(), right.end(), IsHiragana) && !EndsClause(last))
        return true;
    // A lone kanji is a suffix of the word before it (受入金, 売上高, 10点, P点) ...
    if (right.size() == 1 && IsKanji(next) && !IsPrefixKanji(next) && IsWordCharacter(last))
        return true;
    // ... or, where it starts a word or is a prefix, belongs to the kanji after it (対売上高).
    if (left.size() == 1 && IsKanji(last) && IsKanji(next) &&
        (IsPrefixKanji(last) || before == 0 || !IsWordCharacter(text[before - 1])))
        return true;
    // A particle (現在の, 業種を) and the attributive な of an adjective (必要な, 大幅な) end
    // their phrase: the word after them starts the next one.
    static const QString particles = QStringLiteral("のをにがはとでもへやかな");
    // A verb's stem with one kana compounds into the kanji after it (読み込む, 見込み額).
    if (left.size() >= 2 && IsHiragana(last) && !particles.contains(last) && IsKanji(left.front()) &&
        !IsHiragana(left[left.size() - 2]) && IsKanji(next))
        return true;
    // The kana ending of a verb's stem after a kanji compounds into the kanji after it as well
    // (貼り付け, 起動し直す).
    if (left.size() == 1 && IsHiragana(last) && !particles.contains(last) && before > 0 &&
        IsKanji(text[before - 1]) && IsKanji(next))
        return true;
    // A number stays with the kanji or letter beside it (平成18年, 21億件, 第1位).
    const auto numberNeighbour = [](QChar c) { return IsKanji(c) || IsLatinLetter(c); };
    return (last.isDigit() && numberNeighbour(next)) || (numberNeighbour(last) && next.isDigit());
}

} // namespace

namespace {

// The places of a text without blanks between Japanese characters.
std::vector<LineBreak> UnspacedLineBreaks(QStringView text, const QStringList& keptWords) {
    std::vector<LineBreak> breaks(static_cast<std::size_t>(text.size()) + 1, LineBreak::None);
    if (text.size() < 2)
        return breaks;
    const std::vector<bool> words = WordBoundaries(text, keptWords);
    const std::vector<bool> lines = LineOpportunities(text);
    qsizetype before = 0;
    for (qsizetype at = 1; at < text.size(); ++at) {
        const auto i = static_cast<std::size_t>(at);
        if (!words[i])
            continue;
        qsizetype after = at + 1;
        while (after < text.size() && !words[static_cast<std::size_t>(after)])
            ++after;
        // ICU's line breaking keeps 。 off a line's start; the brackets are checked here as well,
        // for the quotation marks it lets a line start or end with.
        if (lines[i] && !MayNotStartLine(text[at]) && !MayNotEndLine(text[at - 1])) {
            if (!InsidePhrase(text, before, at, after))
                breaks[i] = InsideCompound(text[at - 1], text[at]) ? LineBreak::Compound : LineBreak::Phrase;
            else
                breaks[i] =
                    IsHiragana(text[at - 1]) && IsHiragana(text[at]) ? LineBreak::Kana : LineBreak::Word;
        }
        before = at;
    }
    return breaks;
}

bool IsJapanese(QChar c) {
    const QChar::Script script = c.script();
    return script == QChar::Script_Han || script == QChar::Script_Hiragana ||
           script == QChar::Script_Katakana;
}

} // namespace

std::vector<LineBreak> LineBreaks(QStringView text, const QStringList& keptWords) {
    // Japanese separates no words by blanks: blanks between two Japanese characters space a
    // heading out ("未 成 工 事 受 入 金", "営　　業　　年　　数"), and the words are those of
    // the text without them.  A line may end after such blanks where it may end between the two
    // characters.
    QString unspaced;
    std::vector<qsizetype> kept; // each character's position in `unspaced`; -1 for a blank left out
    kept.reserve(static_cast<std::size_t>(text.size()));
    bool spaced = false;
    for (qsizetype at = 0; at < text.size();) {
        if (text[at].isSpace() && at > 0 && IsJapanese(text[at - 1])) {
            qsizetype end = at;
            while (end < text.size() && text[end].isSpace())
                ++end;
            if (end < text.size() && IsJapanese(text[end])) {
                spaced = true;
                kept.insert(kept.end(), static_cast<std::size_t>(end - at), qsizetype(-1));
                at = end;
                continue;
            }
        }
        kept.push_back(unspaced.size());
        unspaced += text[at];
        ++at;
    }
    if (!spaced)
        return UnspacedLineBreaks(text, keptWords);
    const std::vector<LineBreak> inner = UnspacedLineBreaks(unspaced, keptWords);
    std::vector<LineBreak> breaks(static_cast<std::size_t>(text.size()) + 1, LineBreak::None);
    for (qsizetype at = 1; at < text.size(); ++at) {
        // Before the blanks and between them a line may not end: it ends after them.
        const qsizetype here = kept[static_cast<std::size_t>(at)];
        if (here >= 0)
            breaks[static_cast<std::size_t>(at)] = inner[static_cast<std::size_t>(here)];
    }
    return breaks;
}

namespace {

// How many kinds of LineBreak there are, None included.
constexpr std::size_t Kinds = static_cast<std::size_t>(LineBreak::Phrase) + 1;

// The end of text[from, to) without the blanks it ends with.
qsizetype WithoutTrailingBlanks(QStringView text, qsizetype from, qsizetype to) {
    while (to > from && text[to - 1].isSpace())
        --to;
    return to;
}

} // namespace

QStringList BreakLines(QStringView text, qreal width, const TextWidth& measure,
                       const QStringList& keptWords) {
    QStringList lines;
    const std::vector<LineBreak> breaks = LineBreaks(text, keptWords);
    const auto fits = [&](qsizetype from, qsizetype to) {
        return measure(text.sliced(from, to - from)) <= width;
    };
    qsizetype start = 0;
    while (start < text.size()) {
        if (fits(start, WithoutTrailingBlanks(text, start, text.size()))) {
            lines << text.sliced(start).toString();
            break;
        }
        // The last place that fits where a line may end, of each kind or better; and the last
        // between phrases outside brackets.
        std::array<qsizetype, Kinds> lastOfKind{};
        qsizetype phraseOutside = 0;
        int depth = 0;
        for (qsizetype at = start + 1; at < text.size(); ++at) {
            const QChar c = text[at - 1];
            if (OpensBracket(c))
                ++depth;
            else if (ClosesBracket(c) && depth > 0)
                --depth;
            const LineBreak kind = breaks[static_cast<std::size_t>(at)];
            if (kind == LineBreak::None)
                continue;
            const qsizetype end = WithoutTrailingBlanks(text, start, at);
            if (end == start)
                continue;
            if (!fits(start, end))
                break;
            for (std::size_t k = 1; k <= static_cast<std::size_t>(kind); ++k)
                lastOfKind[k] = at;
            if (kind == LineBreak::Phrase && depth == 0)
                phraseOutside = at;
        }
        qsizetype cut = phraseOutside;
        for (std::size_t k = Kinds - 1; k > 0 && cut == 0; --k)
            cut = lastOfKind[k];
        if (cut == 0) {
            // One word too wide for the line: cut where it is full, keeping what may not start
            // a line with the character before it ("(0.1X" / "2)", not "(0.1X2" / ")") and an
            // opening bracket with what it opens; where the whole line is such a chain, it is cut
            // where it is full after all.
            qsizetype full = start + 1;
            while (full < text.size() && fits(start, full + 1))
                ++full;
            const auto forbidden = [&](qsizetype at) {
                return at < text.size() && (MayNotStartLine(text[at]) || MayNotEndLine(text[at - 1]));
            };
            cut = full;
            while (cut > start + 1 && forbidden(cut))
                --cut;
            if (forbidden(cut))
                cut = full;
            // Never between the halves of a character beyond the 16-bit range: back before it, or,
            // where it stands alone on the line, after it.
            if (cut < text.size() && text[cut].isLowSurrogate())
                cut = cut > start + 1 ? cut - 1 : cut + 1;
        }
        lines << text.sliced(start, WithoutTrailingBlanks(text, start, cut) - start).toString();
        start = cut;
        while (start < text.size() && text[start].isSpace())
            ++start;
    }
    return lines;
}

qreal MinimumLineWidth(QStringView text, const TextWidth& measure, const QStringList& keptWords) {
    const std::vector<LineBreak> breaks = LineBreaks(text, keptWords);
    qreal widest = 0;
    qsizetype start = 0;
    for (qsizetype at = 1; at <= text.size(); ++at) {
        if (at < text.size() && breaks[static_cast<std::size_t>(at)] < LineBreak::Compound)
            continue;
        qsizetype from = start;
        while (from < at && text[from].isSpace())
            ++from;
        const qsizetype end = WithoutTrailingBlanks(text, from, at);
        if (end > from)
            widest = std::max(widest, measure(text.sliced(from, end - from)));
        start = at;
    }
    return widest;
}

} // namespace nv
