/*
 * Reads an INI settings file into a list of lines and changes single values in it while the other
 * lines keep their text. Parsing splits the decoded text, and classify records on each line its
 * section, its name and the span the written value takes up. Lookups decode that span on demand,
 * and setValue replaces only that span or inserts a new line, so line.text and the two offsets
 * must always change together. Encoding, byte order mark and line endings are remembered from the
 * input and used again by bytes(). Escaping and unescaping are counterparts: a change to one needs
 * the matching change to the other.
 */
#include "settings/ini_text.h"

#include "platform/text_codec.h"

#include <algorithm>
#include <utility>

namespace nv {

using namespace Qt::StringLiterals;

namespace {

bool isBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

// Gives 0 to 15, or -1 for any other character; callers test the sign before using the result.
int hexDigit(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

// A name as the file writes it: letters, digits, "_", "-" and "." as they are, "/" as "\", any
// other character as "%XX" or "%UXXXX".
QString escapedName(QStringView name) {
    QString result;
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        if (u == u'/') {
            result += u'\\';
        } else if ((u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') ||
                   u == u'_' || u == u'-' || u == u'.') {
            result += c;
        } else if (u <= 0xFF) {
            // Two digits are padded because the reader takes exactly two after "%": a tab becomes
            // "%09" and a "%" itself "%25".
            result += u'%' + QString::number(u, 16).toUpper().rightJustified(2, u'0');
        } else {
            result += u"%U"_s + QString::number(u, 16).toUpper().rightJustified(4, u'0');
        }
    }
    return result;
}

// Reverses escapedName. A "%" that is not followed by enough hex digits is kept as a plain
// character and reading goes on right behind it, so "%4" comes back as "%4".
QString unescapedName(QStringView name) {
    QString result;
    for (qsizetype i = 0; i < name.size();) {
        const QChar c = name[i];
        if (c == u'\\') {
            result += u'/';
            ++i;
            continue;
        }
        if (c != u'%' || i + 1 >= name.size()) {
            result += c;
            ++i;
            continue;
        }
        qsizetype first = i + 1;
        qsizetype digits = 2;
        // "U" is not a hex digit, so the four-digit form cannot be mistaken for the two-digit one.
        if (name[first] == u'U') {
            ++first;
            digits = 4;
        }
        bool ok = first + digits <= name.size();
        char16_t code = 0;
        for (qsizetype k = first; ok && k < first + digits; ++k) {
            const int d = hexDigit(name[k]);
            ok = d >= 0;
            code = static_cast<char16_t>(code * 16 + std::max(d, 0));
        }
        if (!ok) {
            result += u'%';
            ++i;
            continue;
        }
        result += QChar(code);
        i = first + digits;
    }
    return result;
}

// Cuts blanks from the end but leaves the first `limit` characters alone, which protects blanks
// that were written as escapes.
void chopTrailingBlanks(QString& text, qsizetype limit) {
    qsizetype end = text.size();
    while (end > limit && isBlank(text.at(end - 1)))
        --end;
    text.truncate(end);
}

// The items of a written value: quotes, backslash escapes ("\n", "\x41", "\101"), commas between
// items outside quotes, blanks around an unquoted item dropped.
QStringList unescapedItems(QStringView raw) {
    QStringList items;
    bool isList = false;
    bool inQuotes = false;
    bool quoted = false;
    QString current;
    // Length of `current` up to which characters are protected from trimming. With "a\t  " the
    // escaped tab moves it to 2, so the two plain blanks go and the tab stays.
    qsizetype chopLimit = 0;
    qsizetype i = 0;
    const auto skipBlanks = [&] {
        while (i < raw.size() && isBlank(raw[i]))
            ++i;
        chopLimit = current.size();
    };
    skipBlanks();
    while (i < raw.size()) {
        const QChar c = raw[i];
        if (c == u'\\') {
            ++i;
            // A lone backslash at the end is dropped; the item collected so far is still added
            // after the loop.
            if (i >= raw.size())
                break;
            const QChar e = raw[i++];
            static constexpr std::pair<char16_t, char16_t> escapes[] = {
                {u'a', u'\a'}, {u'b', u'\b'}, {u'f', u'\f'}, {u'n', u'\n'},  {u'r', u'\r'}, {u't', u'\t'},
                {u'v', u'\v'}, {u'"', u'"'},  {u'?', u'?'},  {u'\'', u'\''}, {u'\\', u'\\'}};
            const auto known = std::find_if(std::begin(escapes), std::end(escapes),
                                            [e](const auto& pair) { return pair.first == e.unicode(); });
            if (known != std::end(escapes)) {
                current += QChar(known->second);
            } else if (e == u'x' && i < raw.size() && hexDigit(raw[i]) >= 0) {
                char16_t code = 0;
                // Takes as many hex digits as follow, not a fixed number, and keeps the low 16
                // bits. This is why escapedValue must also escape a hex digit that comes right
                // after such an escape.
                while (i < raw.size() && hexDigit(raw[i]) >= 0)
                    code = static_cast<char16_t>(code * 16 + hexDigit(raw[i++]));
                current += QChar(code);
            } else if (e >= u'0' && e <= u'7') {
                auto code = static_cast<char16_t>(e.unicode() - u'0');
                // Octal digits are also read to the last one: "\101" gives 1, then 8, then 65, the
                // letter A.
                while (i < raw.size() && raw[i] >= u'0' && raw[i] <= u'7')
                    code = static_cast<char16_t>(code * 8 + (raw[i++].unicode() - u'0'));
                current += QChar(code);
            }
            // Any other escaped character is dropped.
            chopLimit = current.size();
        } else if (c == u'"') {
            ++i;
            // Stays set until the next comma, unlike inQuotes, so that an item with a quoted part
            // keeps its trailing blanks. Blanks directly after a closing quote are skipped
            // separately.
            quoted = true;
            inQuotes = !inQuotes;
            if (!inQuotes)
                skipBlanks();
        } else if (c == u',' && !inQuotes) {
            if (!quoted)
                chopTrailingBlanks(current, chopLimit);
            isList = true;
            items << current;
            current.clear();
            quoted = false;
            ++i;
            skipBlanks();
        } else {
            current += c;
            ++i;
        }
    }
    if (!quoted)
        chopTrailingBlanks(current, chopLimit);
    // The last item has no comma behind it and is added here; an empty value therefore yields one
    // empty item, not an empty list.
    items << current;
    Q_UNUSED(isList);
    return items;
}

// The text of one item: "@@…" is a text beginning with "@"; "@Rect(…)" and the like name stored
// objects, which have no text.
QString itemText(const QString& item) {
    if (!item.startsWith(u'@'))
        return item;
    if (item.startsWith(u"@@"))
        return item.mid(1);
    static const QStringList objects = {u"@ByteArray("_s, u"@String("_s, u"@Variant("_s, u"@DateTime("_s,
                                        u"@Rect("_s,      u"@Size("_s,   u"@Point("_s};
    if (item == u"@Invalid()"_s)
        return {};
    // Both the prefix and the closing bracket must match, so ordinary text such as "@home" falls
    // through and is returned whole.
    for (const QString& prefix : objects)
        if (item.startsWith(prefix) && item.endsWith(u')'))
            return {};
    return item;
}

bool cp932Holds(QChar c) {
    if (c.unicode() < 0x80)
        return true;
    // Characters are tested one UTF-16 unit at a time, and half of a surrogate pair cannot be
    // encoded alone. Both halves end up as separate "\x" escapes, which the reader puts side by
    // side again.
    if (c.isSurrogate())
        return false;
    // Only a character that comes back as itself: a best fit (a yen sign written as the byte of
    // a backslash) would read back as another character, or as an escape.
    const QByteArray bytes = EncodeCp932(QStringView(&c, 1));
    return !bytes.isEmpty() && DecodeCp932(bytes) == QStringView(&c, 1);
}

} // namespace

// Splits at "\n", "\r" or the pair "\r\n" and stores each ending with its line, so mixed endings
// survive. Only the last line can have an empty ending. Text that ends in a line break does not
// produce an extra empty line.
IniText IniText::parse(const QByteArray& bytes) {
    IniText ini;
    DecodedText decoded = DecodeUtf8OrCp932(bytes);
    ini.m_encoding = decoded.encoding;
    ini.m_byteOrderMark = decoded.byteOrderMark;
    const QString text = std::move(decoded.text);
    QString section;
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = start;
        while (end < text.size() && text[end] != u'\n' && text[end] != u'\r')
            ++end;
        Line line;
        line.text = text.mid(start, end - start);
        if (end < text.size()) {
            const bool pair = text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n';
            line.ending = text.mid(end, pair ? 2 : 1);
        }
        start = end + line.ending.size();
        // The line is classified under the section of the lines before it; only a complete heading
        // changes the section for those that follow.
        ini.classify(line, section);
        if (line.isSection)
            section = line.section;
        ini.m_lines.push_back(std::move(line));
    }
    return ini;
}

// Fills in what a line means without altering its text. Blank lines, comments and lines without
// "=" get no flags and are merely carried along. A heading without "]" sets the format error, and
// the values below it remain in the previous section.
void IniText::classify(Line& line, const QString& section) {
    const QString& t = line.text;
    qsizetype i = 0;
    while (i < t.size() && isBlank(t[i]))
        ++i;
    if (i == t.size() || t[i] == u';')
        return;
    if (t[i] == u'[') {
        const qsizetype close = t.indexOf(u']', i + 1);
        if (close < 0) {
            m_formatError = true;
            return;
        }
        line.isSection = true;
        const QString written = t.mid(i + 1, close - i - 1).trimmed();
        // Values outside every section stand under "General"; a section of that name is "%General".
        line.section = written == u"General"_s    ? QString()
                       : written == u"%General"_s ? u"General"_s
                                                  : unescapedName(written);
        return;
    }
    const qsizetype equals = t.indexOf(u'=', i);
    if (equals < 0)
        return;
    line.isValue = true;
    line.section = section;
    line.name = unescapedName(QStringView(t).mid(i, equals - i).trimmed());
    qsizetype v = equals + 1;
    while (v < t.size() && isBlank(t[v]))
        ++v;
    // The span leaves out blanks around the value and a trailing comment. In "a = 1 ; note" it
    // runs from 4 to 5.
    line.valueStart = v;
    bool inQuotes = false;
    qsizetype end = v;
    for (; end < t.size(); ++end) {
        const QChar c = t[end];
        if (c == u'\\') {
            // Skips the escaped character, so that "\"" does not toggle the quotes. After a
            // backslash at the very end this runs past the text, hence the std::min below.
            ++end;
        } else if (c == u'"') {
            inQuotes = !inQuotes;
        } else if (c == u';' && !inQuotes) {
            break;
        }
    }
    end = std::min(end, t.size());
    while (end > v && isBlank(t[end - 1]))
        --end;
    line.valueEnd = end;
}

// Searches backwards, so the last of several equal names counts, both for reading and for
// replacing. Section and name are compared exactly, in unescaped form, with an empty section for
// "General".
const IniText::Line* IniText::find(QStringView section, QStringView name) const {
    for (auto it = m_lines.crbegin(); it != m_lines.crend(); ++it)
        if (it->isValue && it->section == section && it->name == name)
            return &*it;
    return nullptr;
}

// A missing value gives nullopt, one written without text gives an empty string. List items are
// joined with a bare comma: a, b reads as "a,b", while the quoted "a, b" keeps its blank.
std::optional<QString> IniText::value(QStringView section, QStringView name) const {
    const Line* line = find(section, name);
    if (line == nullptr)
        return std::nullopt;
    QStringList items =
        unescapedItems(QStringView(line->text).mid(line->valueStart, line->valueEnd - line->valueStart));
    for (QString& item : items)
        item = itemText(item);
    return items.join(u',');
}

// Follows the first line that has an ending, so added lines match the file; a file without any
// line break gets "\n".
QString IniText::newLineEnding() const {
    for (const Line& line : m_lines)
        if (!line.ending.isEmpty())
            return line.ending;
    return u"\n"_s;
}

QString IniText::escapedValue(const QString& text) const {
    // Doubles a leading "@", which itemText takes off again; otherwise text such as "@Invalid()"
    // would read back as empty.
    const QString value = text.startsWith(u'@') ? u'@' + text : text;
    QString result;
    bool quotes = false;
    bool escapeNextIfHex = false;
    const auto hexEscape = [&result](char16_t code) { result += u"\\x"_s + QString::number(code, 16); };
    for (const QChar c : value) {
        const char16_t u = c.unicode();
        // Unquoted, a semicolon would start a comment and a comma would split the value into
        // items.
        if (u == u';' || u == u',' || u == u'=')
            quotes = true;
        // A hex digit after a numeric escape would be read as part of it. The character 1 followed
        // by "b" is written "\x1\x62", since "\x1b" would be one character. The flag stays set
        // here because this digit is now an escape too.
        if (escapeNextIfHex && hexDigit(c) >= 0) {
            hexEscape(u);
            continue;
        }
        escapeNextIfHex = false;
        switch (u) {
        case u'\0':
            result += u"\\0"_s;
            escapeNextIfHex = true;
            break;
        case u'\a':
            result += u"\\a"_s;
            break;
        case u'\b':
            result += u"\\b"_s;
            break;
        case u'\f':
            result += u"\\f"_s;
            break;
        case u'\n':
            result += u"\\n"_s;
            break;
        case u'\r':
            result += u"\\r"_s;
            break;
        case u'\t':
            result += u"\\t"_s;
            break;
        case u'\v':
            result += u"\\v"_s;
            break;
        case u'"':
        case u'\\':
            result += u'\\';
            result += c;
            break;
        default:
            if (u <= 0x1F || (m_encoding == TextEncoding::Cp932 && !cp932Holds(c))) {
                hexEscape(u);
                escapeNextIfHex = true;
            } else {
                result += c;
            }
        }
    }
    // The reader trims plain blanks at the ends of an unquoted item. Tabs need no test, as they
    // have already become "\t".
    if (quotes || result.startsWith(u' ') || result.endsWith(u' '))
        result = u'"' + result + u'"';
    return result;
}

// Replaces the value in place or adds a line for it. An empty text for a missing name still adds a
// line, because nullopt differs from an empty string.
void IniText::setValue(QStringView section, QStringView name, const QString& text) {
    // A value that reads as the text already stays as it was written (quotes, blanks and all).
    if (value(section, name) == text)
        return;
    const QString written = escapedValue(text);
    if (const Line* found = find(section, name)) {
        Line& line = m_lines[static_cast<std::size_t>(found - m_lines.data())];
        // Whatever surrounds the span is kept: setting 25 in "a = 1 ; note" gives "a = 25 ; note",
        // and valueEnd moves from 5 to 6 so that the next lookup reads the right span.
        line.text = line.text.left(line.valueStart) + written + line.text.mid(line.valueEnd);
        line.valueEnd = line.valueStart + written.size();
        return;
    }
    const QString ending = newLineEnding();
    Line added;
    added.isValue = true;
    added.section = section.toString();
    added.name = name.toString();
    added.text = escapedName(name) + u'=';
    added.valueStart = added.text.size();
    added.text += written;
    added.valueEnd = added.text.size();
    added.ending = ending;
    // After the last value of the section's last heading, or right under that heading.
    std::optional<std::size_t> after;
    bool inSection = section.isEmpty(); // values before every heading stand under "General"
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        const Line& line = m_lines[i];
        if (line.isSection) {
            inSection = line.section == section;
            // Each further heading of the same section overrides the earlier position. Comments
            // and blank lines do not move it, so those after the last value stay below the new
            // line.
            if (inSection)
                after = i;
        } else if (inSection && line.isValue) {
            after = i;
        }
    }
    if (!after && !section.isEmpty()) {
        // A new section at the end, a blank line apart from what stands before it.
        if (!m_lines.empty()) {
            // Without an ending here, the heading would be glued to the last line's text.
            if (m_lines.back().ending.isEmpty())
                m_lines.back().ending = ending;
            if (!m_lines.back().text.trimmed().isEmpty()) {
                Line blank;
                blank.ending = ending;
                m_lines.push_back(std::move(blank));
            }
        }
        Line heading;
        heading.isSection = true;
        heading.section = section.toString();
        // "%General" is written directly, since escapedName would turn its "%" into "%25" and
        // classify would not recognise it.
        heading.text = u'[' + (section == u"General" ? u"%General"_s : escapedName(section)) + u']';
        heading.ending = ending;
        m_lines.push_back(std::move(heading));
        m_lines.push_back(std::move(added));
        return;
    }
    // With no position found, only the empty section gets here; index 0 lies before every heading,
    // where values belong to it.
    const std::size_t at = after ? *after + 1 : 0;
    if (at > 0 && m_lines[at - 1].ending.isEmpty())
        m_lines[at - 1].ending = ending;
    m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(at), std::move(added));
}

// Removes whole lines that are blank or start with ";"; a comment behind a value on the same line
// stays.
void IniText::dropComments() {
    std::erase_if(m_lines, [](const Line& line) {
        const QString trimmed = line.text.trimmed();
        return trimmed.isEmpty() || trimmed.startsWith(u';');
    });
}

// Joins the lines with their own endings and encodes them as the input was. Characters in values
// set here that CP932 cannot hold were already escaped by escapedValue.
QByteArray IniText::bytes() const {
    QString text;
    if (m_byteOrderMark)
        text += QChar(0xFEFF);
    for (const Line& line : m_lines)
        text += line.text + line.ending;
    return m_encoding == TextEncoding::Cp932 ? EncodeCp932(text) : text.toUtf8();
}

} // namespace nv
