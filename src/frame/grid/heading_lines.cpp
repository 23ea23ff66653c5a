#include "frame/grid/heading_lines.h"

namespace nv {

namespace {

enum class Script { Kanji, Hiragana, Katakana, Latin, Other };

Script ScriptOf(QChar c) {
    const char16_t u = c.unicode();
    if ((u >= 0x3041 && u <= 0x309F))
        return Script::Hiragana;
    // カタカナ with its middle dot and prolonged-sound mark, and the half-width forms.
    if ((u >= 0x30A0 && u <= 0x30FF) || (u >= 0xFF66 && u <= 0xFF9F))
        return Script::Katakana;
    if ((u >= 0x4E00 && u <= 0x9FFF) || (u >= 0x3400 && u <= 0x4DBF) || u == 0x3005)
        return Script::Kanji;
    if (c.isLetterOrNumber() || u == '+' || u == '-' || u == '.' || u == ',' || u == '%' ||
        (u >= 0xFF10 && u <= 0xFF5A))
        return Script::Latin;
    return Script::Other;
}

// What never starts a line: closing brackets, punctuation, the prolonged-sound mark, small kana
// and the iteration marks, each of which belongs to the character before it.
bool ClosesOrTrails(QChar c) {
    static const QString closing =
        QStringLiteral(")]}）］｝」』】〕〉》、。，．,.・ー：；:;！？!?％%"
                       "ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿ"
                       "ｧｨｩｪｫｬｭｮｯｰ々ゝゞヽヾ");
    return closing.contains(c);
}

bool Opens(QChar c) {
    static const QString opening = QStringLiteral("([{（［｛「『【〔〈《");
    return opening.contains(c);
}

// The middle dot parts the words of a compound ("とび・土工・コンクリート") and a comma or full
// stop a sentence's clauses: a line may end after each, whatever follows.
bool PartsWords(QChar c) {
    static const QString parting = QStringLiteral("・･、。，．！？");
    return parting.contains(c);
}

// A bracket opened in `text` is still open at its end.
bool InsideBrackets(QStringView text) {
    static const QString closing = QStringLiteral(")]}）］｝」』】〕〉》");
    int depth = 0;
    for (const QChar c : text) {
        if (Opens(c))
            ++depth;
        else if (closing.contains(c) && depth > 0)
            --depth;
    }
    return depth > 0;
}

// A change of script at `at` where a line may start, かな included: the place to end a line that
// has no break between words.
bool ScriptChangeBefore(QStringView text, qsizetype at) {
    const QChar before = text[at - 1];
    const QChar after = text[at];
    return !Opens(before) && !ClosesOrTrails(after) && ScriptOf(before) != ScriptOf(after) &&
           ScriptOf(after) != Script::Other && ScriptOf(before) != Script::Other;
}

} // namespace

bool HeadingBreakBefore(QStringView text, qsizetype at) {
    if (at <= 0 || at >= text.size())
        return false;
    const QChar before = text[at - 1];
    const QChar after = text[at];
    if (Opens(before) || ClosesOrTrails(after))
        return false;
    if (PartsWords(before))
        return true;
    const Script next = ScriptOf(after);
    if (next == Script::Hiragana)
        return false;
    return ScriptOf(before) != next || Opens(after);
}

QStringList BreakHeading(const QString& text, const std::function<bool(QStringView)>& fits) {
    QStringList lines;
    QStringView rest(text);
    while (!rest.isEmpty()) {
        if (fits(rest)) {
            lines << rest.toString();
            break;
        }
        qsizetype n = 1;
        while (n < rest.size() && fits(rest.first(n + 1)))
            ++n;
        // The last place between words, outside brackets where there is one ("流動資産" /
        // "（その他）", not "流動資産（その" / "他）"); else the last change of script, into かな
        // too ("クリック" / "してください"); else cut where the line is full.
        qsizetype cut = 0;
        for (qsizetype at = n; at > 0 && cut == 0; --at)
            if (HeadingBreakBefore(rest, at) && !InsideBrackets(rest.first(at)))
                cut = at;
        for (qsizetype at = n; at > 0 && cut == 0; --at)
            if (HeadingBreakBefore(rest, at))
                cut = at;
        for (qsizetype at = n; at > 0 && cut == 0; --at)
            if (ScriptChangeBefore(rest, at))
                cut = at;
        if (cut == 0) {
            // What may not start a line goes down with the character before it ("(0.1X" / "2)",
            // not "(0.1X2" / ")"), and an opening bracket with what it opens.
            // Where the whole line is such a chain, it is cut where it is full after all.
            cut = n;
            while (cut > 1 && (ClosesOrTrails(rest[cut]) || Opens(rest[cut - 1])))
                --cut;
            if (ClosesOrTrails(rest[cut]) || Opens(rest[cut - 1]))
                cut = n;
        }
        lines << rest.first(cut).toString();
        rest = rest.sliced(cut);
    }
    return lines;
}

} // namespace nv
