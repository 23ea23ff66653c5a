#pragma once

// The text of one settings file, read and written line by line.  A file is changed only where a
// value is set: every other line (comments, blank lines, sections and values of other programs,
// lines that are no setting at all) stays as the user wrote it, and the file keeps its encoding
// (UTF-8, or the Japanese code page of an old hand edit), its byte-order mark and its line ends.
//
// Values and names are read and written as QSettings' INI format has them, so that files written
// by it, by earlier versions of the program or by the maker's other programs read the same:
// values may be quoted, carry backslash escapes and commas (a list, read back as its text with
// commas), ";" begins a comment outside quotes, a text beginning with "@" is written "@@", names
// outside letters, digits, "_", "-" and "." are written as "%XX" or "%UXXXX".  A name given
// twice in a section reads as its last line, as there.

#include "platform/text_codec.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <vector>

namespace nv {

class IniText {
public:
    // An empty file (written in UTF-8).
    IniText() = default;
    // The text of `bytes`, read as every hand-written text file is (DecodeUtf8OrCp932).
    static IniText parse(const QByteArray& bytes);

    // Whether a section heading has no end ("[Options" without "]"): no settings text.
    bool formatError() const { return m_formatError; }
    TextEncoding encoding() const { return m_encoding; }

    // The text of a value, a list as its items with commas between them; nullopt when the file
    // does not hold it.  A value that names a stored object ("@Rect(…)", "@ByteArray(…)") has no
    // text and reads as "".
    std::optional<QString> value(QStringView section, QStringView name) const;
    // Sets a value: on the line that holds it, else as a new line after the section's last value,
    // else in a new section at the end.
    void setValue(QStringView section, QStringView name, const QString& text);

    // The bytes of the file, in its own encoding.  A character that the Japanese code page cannot
    // hold is written as an escape ("\x" and its code) that reads back as the character.
    QByteArray bytes() const;
    // Leaves out the comments and blank lines, which hold no settings: for a file that would
    // otherwise grow past the size the program reads.
    void dropComments();

private:
    struct Line {
        QString text;   // without its line end
        QString ending; // "\n", "\r\n", "\r" or "" for a last line without one
        // Filled for a section heading or a value line.
        bool isSection = false;
        bool isValue = false;
        QString section;          // a heading's section, or the section a value line stands in
        QString name;             // a value line's name
        qsizetype valueStart = 0; // where its value begins in `text`
        qsizetype valueEnd = 0;   // where it ends (before blanks and a comment that follow it)
    };
    void classify(Line& line, const QString& section);
    const Line* find(QStringView section, QStringView name) const;
    QString escapedValue(const QString& text) const;
    QString newLineEnding() const;

    std::vector<Line> m_lines;
    TextEncoding m_encoding = TextEncoding::Utf8;
    bool m_byteOrderMark = false;
    bool m_formatError = false;
};

} // namespace nv
