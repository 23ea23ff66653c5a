#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace nv {

// The one conversion between Shift-JIS as Windows writes it (code page 932, with its NEC and IBM
// extensions) and Unicode, for every text in the data files and the files handed to other
// programs.  Neither direction ever fails:
// - decoding maps each byte that does not start a valid character (an unassigned code, a lead
//   byte without its trail byte) to the private-use character U+F700 + byte;
// - encoding maps those characters back to their byte, so a text read and written again keeps
//   its bytes; a character that code page 932 cannot hold becomes "?".
// Pure ASCII takes a fast path.  Safe to call from any thread.
QString DecodeCp932(QByteArrayView bytes);
QByteArray EncodeCp932(QStringView text);

// The first and last private-use characters that stand for undecodable bytes (0x80 to 0xFF; the
// bytes below 0x80 always decode).
inline constexpr char16_t kCp932RawByteFirst = 0xF780;
inline constexpr char16_t kCp932RawByteLast = 0xF7FF;

// The one reading of a text file that the user or another program may have written by hand (a
// settings file, a sub-simulation definition, its explanation): UTF-8 when the bytes are valid
// UTF-8, else code page 932, the Japanese Windows editors' default.  A leading UTF-8 byte-order
// mark is not part of the text; it is told, so that a writer that keeps the file as it was can put
// it back.
enum class TextEncoding { Utf8, Cp932 };
struct DecodedText {
    QString text;
    TextEncoding encoding = TextEncoding::Utf8;
    bool byteOrderMark = false;
};
DecodedText DecodeUtf8OrCp932(QByteArrayView bytes);

} // namespace nv
