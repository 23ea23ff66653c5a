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

bool ClosesOrTrails(QChar c) {
    static const QString closing = QStringLiteral(")]}）」』】〕、。，．・ー：；！？");
    return closing.contains(c);
}

bool Opens(QChar c) {
    static const QString opening = QStringLiteral("([{（「『【〔");
    return opening.contains(c);
}

// A bracket opened in `text` is still open at its end.
bool InsideBrackets(QStringView text) {
    static const QString closing = QStringLiteral(")]}）」』】〕");
    int depth = 0;
    for (const QChar c : text) {
        if (Opens(c))
            ++depth;
        else if (closing.contains(c) && depth > 0)
            --depth;
    }
    return depth > 0;
}

} // namespace

bool HeadingBreakBefore(QStringView text, qsizetype at) {
    if (at <= 0 || at >= text.size())
        return false;
    const QChar before = text[at - 1];
    const QChar after = text[at];
    if (Opens(before) || ClosesOrTrails(after))
        return false;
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
        // "（その他）", not "流動資産（その" / "他）"); else cut where the line is full.
        qsizetype cut = 0;
        for (qsizetype at = n; at > 0 && cut == 0; --at)
            if (HeadingBreakBefore(rest, at) && !InsideBrackets(rest.first(at)))
                cut = at;
        for (qsizetype at = n; at > 0 && cut == 0; --at)
            if (HeadingBreakBefore(rest, at))
                cut = at;
        if (cut == 0)
            cut = n;
        lines << rest.first(cut).toString();
        rest = rest.sliced(cut);
    }
    return lines;
}

} // namespace nv
