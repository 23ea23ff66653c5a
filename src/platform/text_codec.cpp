#include "platform/text_codec.h"

#include <QStringDecoder>

#include <cerrno>
#include <cstdint>
#include <iconv.h>

namespace nv {

namespace {

constexpr char16_t kRawByteBase = 0xF700;

#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
constexpr const char* kUtf16 = "UTF-16LE";
#else
constexpr const char* kUtf16 = "UTF-16BE";
#endif

// "CP932" is Microsoft's table (0x8160 is U+FF5E, 0x817C is U+FF0D, with the NEC and IBM rows);
// plain "SHIFT_JIS" would turn those characters into different ones.
constexpr const char* kCp932 = "CP932";

const iconv_t kNoConverter = reinterpret_cast<iconv_t>(static_cast<std::intptr_t>(-1));

// Opening a converter costs far more than converting a short text, and the data files hold
// thousands of short texts, so each thread keeps its pair open.
class Converters {
public:
    Converters() : decoder(iconv_open(kUtf16, kCp932)), encoder(iconv_open(kCp932, kUtf16)) {}
    ~Converters() {
        if (decoder != kNoConverter)
            iconv_close(decoder);
        if (encoder != kNoConverter)
            iconv_close(encoder);
    }
    Converters(const Converters&) = delete;
    Converters& operator=(const Converters&) = delete;

    iconv_t decoder;
    iconv_t encoder;
};

Converters& converters() {
    thread_local Converters pair;
    return pair;
}

bool isRawByteChar(char16_t c) {
    return c >= kCp932RawByteFirst && c <= kCp932RawByteLast;
}

bool isAscii(QByteArrayView bytes) {
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

bool isAscii(QStringView text) {
    for (const QChar c : text)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

void resetState(iconv_t cd) {
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
}

} // namespace

QString DecodeCp932(QByteArrayView bytes) {
    const qsizetype size = bytes.size();
    if (size == 0)
        return QString();
    if (isAscii(bytes))
        return QString::fromLatin1(bytes.data(), size);

    // Every byte gives at most one UTF-16 unit: a single byte one, a pair one, a bad byte one.
    QString out(size, Qt::Uninitialized);
    qsizetype written = 0;
    const auto* src = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = src + size;
    const auto emitRaw = [&](unsigned char byte) {
        out[written++] = QChar(static_cast<char16_t>(byte < 0x80 ? byte : kRawByteBase + byte));
    };

    const iconv_t cd = converters().decoder;
    if (cd == kNoConverter) {
        // Without a converter no Japanese can be read, but the bytes still come through intact.
        while (src < end)
            emitRaw(*src++);
        out.truncate(written);
        return out;
    }

    resetState(cd);
    while (src < end) {
        char* in = const_cast<char*>(reinterpret_cast<const char*>(src));
        std::size_t inLeft = static_cast<std::size_t>(end - src);
        char* const outStart = reinterpret_cast<char*>(out.data() + written);
        char* outPtr = outStart;
        std::size_t outLeft = static_cast<std::size_t>(out.size() - written) * sizeof(char16_t);
        const std::size_t result = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        const int error = errno;
        written += (outPtr - outStart) / static_cast<qsizetype>(sizeof(char16_t));
        src = reinterpret_cast<const unsigned char*>(in);
        if (result != static_cast<std::size_t>(-1))
            break;
        if (error == E2BIG) {
            // Not expected (one unit per byte), but never write past the buffer.
            out.resize(out.size() + (end - src) + 16);
            continue;
        }
        // EILSEQ (a byte that starts no valid character) or EINVAL (a lead byte cut off at the
        // end): keep that one byte and go on with the next.
        if (written >= out.size())
            out.resize(out.size() + (end - src) + 16);
        emitRaw(*src++);
        resetState(cd);
    }
    out.truncate(written);
    return out;
}

QByteArray EncodeCp932(QStringView text) {
    const qsizetype size = text.size();
    if (size == 0)
        return QByteArray();
    if (isAscii(text))
        return text.toLatin1();

    // Every UTF-16 unit gives at most two bytes.
    QByteArray out(size * 2, Qt::Uninitialized);
    qsizetype written = 0;
    const auto ensureRoom = [&](qsizetype needed) {
        if (out.size() - written < needed)
            out.resize(written + needed + 16);
    };

    const iconv_t cd = converters().encoder;
    const char16_t* const units = text.utf16();
    qsizetype pos = 0;
    while (pos < size) {
        const char16_t c = units[pos];
        if (c < 0x80) {
            ensureRoom(1);
            out[written++] = static_cast<char>(c);
            ++pos;
            continue;
        }
        if (isRawByteChar(c)) {
            ensureRoom(1);
            out[written++] = static_cast<char>(c - kRawByteBase);
            ++pos;
            continue;
        }
        if (cd == kNoConverter) {
            ensureRoom(1);
            out[written++] = '?';
            ++pos;
            continue;
        }
        // Hand iconv the run up to the next raw-byte character.
        qsizetype runEnd = pos + 1;
        while (runEnd < size && !isRawByteChar(units[runEnd]))
            ++runEnd;
        resetState(cd);
        const char* const runStart = reinterpret_cast<const char*>(units + pos);
        char* in = const_cast<char*>(runStart);
        std::size_t inLeft = static_cast<std::size_t>(runEnd - pos) * sizeof(char16_t);
        while (inLeft > 0) {
            char* const outStart = out.data() + written;
            char* outPtr = outStart;
            std::size_t outLeft = static_cast<std::size_t>(out.size() - written);
            const std::size_t result = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
            const int error = errno;
            written += outPtr - outStart;
            if (result != static_cast<std::size_t>(-1))
                break;
            if (error == E2BIG) {
                out.resize(out.size() + static_cast<qsizetype>(inLeft) + 16);
                continue;
            }
            // A character code page 932 has no code for (a surrogate pair counts as one), or a
            // lone surrogate.
            const qsizetype at = pos + (in - runStart) / static_cast<qsizetype>(sizeof(char16_t));
            qsizetype skip = 1;
            if (QChar::isHighSurrogate(units[at]) && at + 1 < runEnd && QChar::isLowSurrogate(units[at + 1]))
                skip = 2;
            ensureRoom(1);
            out[written++] = '?';
            in += skip * static_cast<qsizetype>(sizeof(char16_t));
            inLeft -= static_cast<std::size_t>(skip) * sizeof(char16_t);
            resetState(cd);
        }
        pos = runEnd;
    }
    out.truncate(written);
    return out;
}

DecodedText DecodeUtf8OrCp932(QByteArrayView bytes) {
    DecodedText decoded;
    if (!bytes.isValidUtf8()) {
        decoded.encoding = TextEncoding::Cp932;
        decoded.text = DecodeCp932(bytes);
        return decoded;
    }
    static constexpr char kMark[] = "\xEF\xBB\xBF";
    decoded.byteOrderMark = bytes.startsWith(QByteArrayView(kMark, 3));
    // The decoder is told to keep a mark, so that only the one taken off here is dropped: Qt's
    // plain conversion drops a leading mark without a word.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    decoded.text = utf8.decode(decoded.byteOrderMark ? bytes.sliced(3) : bytes);
    return decoded;
}

} // namespace nv
