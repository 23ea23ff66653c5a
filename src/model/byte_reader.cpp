/*
 * Decodes little-endian values from borrowed bytes, moving one position forward; the first short
 * read stops all later ones.
 */
#include "model/byte_reader.h"

#include "platform/text_codec.h"

#include <QtEndian>

#include <cstring>

namespace nv {

void ByteReader::take(void* out, qsizetype n) {
    if (!m_ok || left() < n) {
        // Nothing is copied and the position stays, so the callers' zeroed buffers become the
        // value returned.
        m_ok = false;
        return;
    }
    std::memcpy(out, m_bytes.data() + m_pos, static_cast<std::size_t>(n));
    m_pos += n;
}

std::uint8_t ByteReader::u8() {
    std::uint8_t v = 0;
    take(&v, 1);
    return v;
}

std::int16_t ByteReader::i16() {
    unsigned char b[2] = {};
    take(b, 2);
    return qFromLittleEndian<qint16>(b);
}

std::uint16_t ByteReader::u16() {
    unsigned char b[2] = {};
    take(b, 2);
    return qFromLittleEndian<quint16>(b);
}

std::int32_t ByteReader::i32() {
    unsigned char b[4] = {};
    take(b, 4);
    return qFromLittleEndian<qint32>(b);
}

float ByteReader::f32() {
    // The bits are copied, not converted: 0x3F800000 gives 1.0.
    const auto bits = static_cast<std::uint32_t>(i32());
    float v = 0;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

QString ByteReader::text() {
    const std::uint16_t count = u16();
    // The count is in bytes, not characters: two kanji take 4.
    if (!m_ok || left() < count) {
        m_ok = false;
        return {};
    }
    const QString t = DecodeCp932(m_bytes.sliced(m_pos, count));
    m_pos += count;
    return t;
}

} // namespace nv
