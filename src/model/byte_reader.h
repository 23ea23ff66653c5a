#pragma once

#include <QByteArrayView>
#include <QString>

#include <cstdint>

namespace nv {

// A bounded little-endian reader of the program's small binary files (scoring tables, rank
// tables).  A read past the end yields zero and leaves the reader failed for good, so a caller
// reads a whole record and checks ok() once.
class ByteReader {
public:
    explicit ByteReader(QByteArrayView bytes) : m_bytes(bytes) {}
    // Borrowing the bytes of a temporary would leave the reader pointing at freed memory.
    explicit ByteReader(QByteArray&&) = delete;

    bool ok() const { return m_ok; }
    qsizetype left() const { return m_bytes.size() - m_pos; }
    void invalidate() { m_ok = false; }

    std::uint8_t u8();
    std::int16_t i16();
    std::uint16_t u16();
    std::int32_t i32();
    float f32();
    // A 16-bit byte count and that many code-page-932 bytes.
    QString text();

private:
    void take(void* out, qsizetype n);

    QByteArrayView m_bytes;
    qsizetype m_pos = 0;
    bool m_ok = true;
};

} // namespace nv
