#pragma once

// The byte encoding shared by the company data files and the simulation file.  Every record of
// the data model lists its members in file order in `walk`; RecordReader and RecordWriter are the
// two walkers, so a record is read and written by the same member list and the two directions
// cannot drift apart.
//
// The files carry no markers, lengths or checksums: a field is laid down at its natural width,
// little-endian, right after the previous one.  Texts are a 16-bit byte count followed by the
// code-page-932 bytes; tagged values a 16-bit type code followed by the value; fixed arrays their
// elements with the first index varying fastest; a dynamic array a dimension header (count of
// dimensions, then per dimension the element count and the lower bound) and its elements.
//
// Reading is bounded: every field checks the bytes left, a stored count is checked against the
// bytes left and a sane maximum before anything is sized from it, and a failure stops the walk
// (every later field is left alone) instead of throwing.

#include "model/grid.h"
#include "model/tagged.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>
#include <concepts>
#include <cstdint>
#include <optional>
#include <type_traits>

namespace nv {

// Why a read or a write stopped.
enum class RecordFailure {
    None,
    PastEnd,     // the bytes ended inside a field
    BadTypeCode, // a tagged value with a type code that the files never hold
    BadValue,    // a value that cannot be represented (a decimal out of range)
    BadCount,    // a stored count that is negative, too large or larger than the bytes left
    BadShape,    // a dynamic array whose dimensions do not fit the record
    TextTooLong, // writing: a text of more than 65,535 bytes
};

template <class R, class W>
concept WalkableWith = requires(R& record, W& walker) {
    record.walk(walker);
};

// Upper bound of the elements of one dynamic array (the roster pages of one period).
inline constexpr std::int64_t MaxDynamicElements = 1'000'000;

class RecordReader {
public:
    explicit RecordReader(QByteArrayView bytes) : m_bytes(bytes) {}
    // The reader only looks at the bytes: they must outlive it.
    explicit RecordReader(const QByteArray&&) = delete;

    bool ok() const { return m_failure == RecordFailure::None; }
    RecordFailure failure() const { return m_failure; }
    // Where the failing field started; the position otherwise.
    qsizetype failedAt() const { return ok() ? m_pos : m_failedAt; }
    qsizetype position() const { return m_pos; }
    qsizetype remaining() const { return m_bytes.size() - m_pos; }
    bool atEnd() const { return m_pos == m_bytes.size(); }
    // Stops the walk; the first failure is the one kept.
    void fail(RecordFailure why);

    void operator()(std::uint8_t& value);
    void operator()(std::int16_t& value);
    void operator()(std::int32_t& value);
    void operator()(float& value);
    void operator()(double& value);
    void operator()(QString& value);
    void operator()(Tagged& value);

    template <class T, std::size_t N> void operator()(std::array<T, N>& values) {
        if constexpr (std::is_same_v<T, std::uint8_t>) {
            readBytes(values.data(), static_cast<qsizetype>(N));
        } else {
            for (T& value : values) {
                if (!ok())
                    return;
                (*this)(value);
            }
        }
    }
    template <class T, std::size_t N1, std::size_t N2> void operator()(Grid2<T, N1, N2>& grid) {
        (*this)(grid.cells);
    }
    template <class T> void operator()(DynGrid2<T>& grid);
    template <class R>
    requires WalkableWith<R, RecordReader>
    void operator()(R& record) {
        if (ok())
            record.walk(*this);
    }

    // A stored count of a list, read and checked before anything is sized from it: it must lie
    // in minimum..maximum, and `entries` (the count, or whatever the layout makes of it) entries
    // of at least `bytesPerEntry` bytes each must fit in the bytes left.  nullopt (and the read
    // failed) otherwise.
    std::optional<std::int32_t> count32(std::int32_t minimum, std::int32_t maximum, qsizetype bytesPerEntry,
                                        std::int32_t extraEntries = 0);
    std::optional<std::int16_t> count16(std::int16_t minimum, std::int16_t maximum, qsizetype bytesPerEntry,
                                        std::int32_t extraEntries = 0);
    // Whether `entries` entries of `bytesPerEntry` bytes can still follow; fails the read if not.
    bool canHold(std::int64_t entries, qsizetype bytesPerEntry);

private:
    template <class T>
    std::optional<T> count(T minimum, T maximum, qsizetype bytesPerEntry, std::int32_t extraEntries);
    bool take(void* out, qsizetype size);
    void readBytes(std::uint8_t* out, qsizetype size) { take(out, size); }

    QByteArrayView m_bytes;
    qsizetype m_pos = 0;
    qsizetype m_failedAt = 0;
    RecordFailure m_failure = RecordFailure::None;
};

class RecordWriter {
public:
    bool ok() const { return m_failure == RecordFailure::None; }
    RecordFailure failure() const { return m_failure; }
    const QByteArray& bytes() const { return m_bytes; }
    QByteArray takeBytes() { return std::move(m_bytes); }
    qsizetype position() const { return m_bytes.size(); }
    void fail(RecordFailure why);

    void operator()(const std::uint8_t& value);
    void operator()(const std::int16_t& value);
    void operator()(const std::int32_t& value);
    void operator()(const float& value);
    void operator()(const double& value);
    void operator()(const QString& value);
    void operator()(const Tagged& value);

    template <class T, std::size_t N> void operator()(const std::array<T, N>& values) {
        if constexpr (std::is_same_v<T, std::uint8_t>) {
            put(values.data(), static_cast<qsizetype>(N));
        } else {
            for (const T& value : values)
                (*this)(value);
        }
    }
    template <class T, std::size_t N1, std::size_t N2> void operator()(const Grid2<T, N1, N2>& grid) {
        (*this)(grid.cells);
    }
    template <class T> void operator()(const DynGrid2<T>& grid);
    // `walk` lists the members of a mutable record; the writer only reads them.
    template <class R>
    requires WalkableWith<R, RecordWriter>
    void operator()(const R& record) { const_cast<R&>(record).walk(*this); }

private:
    void put(const void* data, qsizetype size);

    QByteArray m_bytes;
    RecordFailure m_failure = RecordFailure::None;
};

// Counts the fewest bytes a value can take in a file (every text and tagged value empty, every
// dynamic array without elements); the bound against which stored counts are checked.
class MinSizeCounter {
public:
    qsizetype total = 0;

    void operator()(const std::uint8_t&) { total += 1; }
    void operator()(const std::int16_t&) { total += 2; }
    void operator()(const std::int32_t&) { total += 4; }
    void operator()(const float&) { total += 4; }
    void operator()(const double&) { total += 8; }
    void operator()(const QString&) { total += 2; }
    void operator()(const Tagged&) { total += 2; }
    template <class T, std::size_t N> void operator()(const std::array<T, N>& values) {
        if constexpr (N > 0) {
            MinSizeCounter one;
            one(values[0]);
            total += one.total * static_cast<qsizetype>(N);
        }
    }
    template <class T, std::size_t N1, std::size_t N2> void operator()(const Grid2<T, N1, N2>& grid) {
        (*this)(grid.cells);
    }
    template <class T> void operator()(const DynGrid2<T>&) { total += 2 + 2 * 8; }
    template <class R>
    requires WalkableWith<R, MinSizeCounter>
    void operator()(const R& record) { const_cast<R&>(record).walk(*this); }
};

template <class T> qsizetype MinEncodedSize() {
    static const qsizetype size = [] {
        MinSizeCounter counter;
        const T value{};
        counter(value);
        return counter.total;
    }();
    return size;
}

// Reads or writes one record (or one plain value or fixed array) by its member list.
template <class R> bool ReadRecord(RecordReader& reader, R& record) {
    reader(record);
    return reader.ok();
}
template <class R> bool WriteRecord(RecordWriter& writer, const R& record) {
    writer(record);
    return writer.ok();
}

template <class T> void RecordReader::operator()(DynGrid2<T>& grid) {
    if (!ok())
        return;
    const qsizetype start = m_pos;
    std::int16_t dims = 0;
    (*this)(dims);
    if (!ok())
        return;
    if (dims != 2) {
        m_pos = start;
        fail(RecordFailure::BadShape);
        return;
    }
    std::int32_t count1 = 0, lower1 = 0, count2 = 0, lower2 = 0;
    (*this)(count1), (*this)(lower1), (*this)(count2), (*this)(lower2);
    if (!ok())
        return;
    const std::int64_t elements = std::int64_t{count1} * std::int64_t{count2};
    if (count1 < 0 || count2 < 0 || elements > MaxDynamicElements) {
        m_pos = start;
        fail(RecordFailure::BadCount);
        return;
    }
    if (!canHold(elements, MinEncodedSize<T>()))
        return;
    grid.resize(count1, count2);
    grid.lower1 = lower1;
    grid.lower2 = lower2;
    for (T& cell : grid.cells) {
        if (!ok())
            return;
        (*this)(cell);
    }
}

template <class T> void RecordWriter::operator()(const DynGrid2<T>& grid) {
    (*this)(std::int16_t{2});
    (*this)(grid.count1), (*this)(grid.lower1), (*this)(grid.count2), (*this)(grid.lower2);
    for (const T& cell : grid.cells)
        (*this)(cell);
}

} // namespace nv
