/*
 * Moves values between a byte buffer and the members of a record. The reader's overloads draw on
 * take, which checks the bytes left, copies and advances m_pos; the writer's rest on put, which
 * appends. Both keep their first failure, but the reader then stops consuming while the writer
 * goes on appending, so ok() must be checked before the written bytes are used. The two sets of
 * overloads must stay mirror images: a width changed on one side shifts every later field.
 */
#include "files/record_io.h"

#include "platform/text_codec.h"

#include <bit>
#include <cstring>
#include <limits>

namespace nv {

// Values are copied byte for byte without swapping, so a big-endian build would misread every
// multi-byte field.
static_assert(std::endian::native == std::endian::little, "the files are little-endian");

namespace {

// Type codes of tagged values as the files store them.
enum : std::uint16_t {
    // These numbers are stored in the files, so changing one makes existing files unreadable.
    // Unlisted numbers, such as 9, end in the reader's default case.
    CodeEmpty = 0,
    CodeNull = 1,
    CodeInt16 = 2,
    CodeInt32 = 3,
    CodeFloat = 4,
    CodeDouble = 5,
    CodeCurrency = 6,
    CodeDate = 7,
    CodeText = 8,
    CodeBool = 11,
    CodeDecimal = 14,
    CodeByte = 17,
};

// A decimal is stored after its type code as the rest of the 16-byte decimal of the platform it
// comes from: scale, sign (0x80 negative), the high 32 bits and the low 64 bits of the mantissa.
constexpr std::uint8_t DecimalNegative = 0x80;

} // namespace

// ---------------------------------------------------------------------------------------------
// Reading

void RecordReader::fail(RecordFailure why) {
    if (!ok())
        return;
    // The failure position is taken from m_pos, so a caller that wants the start of a field
    // reported must move m_pos back before calling.
    m_failure = why;
    m_failedAt = m_pos;
}

bool RecordReader::take(void* out, qsizetype size) {
    if (!ok())
        return false;
    // A field is read whole or not at all: with 3 bytes left, a 4-byte read fails and changes
    // neither the output nor m_pos.
    if (size > remaining()) {
        fail(RecordFailure::PastEnd);
        return false;
    }
    // An empty view may have a null data pointer, which memcpy must not be given even for zero
    // bytes.
    if (size > 0)
        std::memcpy(out, m_bytes.data() + m_pos, static_cast<std::size_t>(size));
    m_pos += size;
    return true;
}

void RecordReader::operator()(std::uint8_t& value) {
    take(&value, 1);
}

void RecordReader::operator()(std::int16_t& value) {
    take(&value, 2);
}

void RecordReader::operator()(std::int32_t& value) {
    take(&value, 4);
}

void RecordReader::operator()(float& value) {
    take(&value, 4);
}

void RecordReader::operator()(double& value) {
    take(&value, 8);
}

void RecordReader::operator()(QString& value) {
    std::uint16_t size = 0;
    if (!take(&size, 2))
        return;
    if (size > remaining()) {
        // Steps back over the count so that failedAt() names the start of the text, not its first
        // character.
        m_pos -= 2;
        fail(RecordFailure::PastEnd);
        return;
    }
    value = DecodeCp932(m_bytes.sliced(m_pos, size));
    m_pos += size;
}

// The value is assigned only once its payload has been read, so a failed read leaves the old one
// in place.
void RecordReader::operator()(Tagged& value) {
    const qsizetype start = m_pos;
    std::uint16_t code = 0;
    if (!take(&code, 2))
        return;
    switch (code) {
    case CodeEmpty:
        value = Tagged();
        return;
    case CodeNull:
        value = Tagged::null();
        return;
    case CodeInt16: {
        std::int16_t v = 0;
        if (take(&v, 2))
            value = Tagged(v);
        return;
    }
    case CodeInt32: {
        std::int32_t v = 0;
        if (take(&v, 4))
            value = Tagged(v);
        return;
    }
    case CodeFloat: {
        float v = 0;
        if (take(&v, 4))
            value = Tagged(v);
        return;
    }
    case CodeDouble: {
        double v = 0;
        if (take(&v, 8))
            value = Tagged(v);
        return;
    }
    case CodeCurrency: {
        std::int64_t v = 0;
        if (take(&v, 8))
            value = Tagged::currency(v);
        return;
    }
    case CodeDate: {
        double v = 0;
        if (take(&v, 8))
            value = Tagged::date(v);
        return;
    }
    case CodeText: {
        // The text overload returns nothing, so ok() is what tells whether the text arrived.
        QString text;
        (*this)(text);
        if (ok())
            value = Tagged(std::move(text));
        return;
    }
    case CodeBool: {
        std::int16_t v = 0;
        // Any nonzero number counts as true, while the writer stores -1; a stored 1 therefore
        // comes back out as -1.
        if (take(&v, 2))
            value = Tagged::boolean(v != 0);
        return;
    }
    case CodeByte: {
        std::uint8_t v = 0;
        if (take(&v, 1))
            value = Tagged::byte(v);
        return;
    }
    case CodeDecimal: {
        std::uint8_t scale = 0, sign = 0;
        std::uint32_t high = 0;
        std::uint64_t low = 0;
        if (!take(&scale, 1) || !take(&sign, 1) || !take(&high, 4) || !take(&low, 8))
            return;
        // Checked before the decimal is built, since the comparison below would take a sign byte
        // such as 0x01 as positive.
        if (scale > Decimal::MaxScale || (sign != 0 && sign != DecimalNegative)) {
            m_pos = start;
            fail(RecordFailure::BadValue);
            return;
        }
        try {
            // The high part is widened before the shift, so high 1 with low 0 gives 2 to the power
            // 64.
            const UInt128 mantissa = (UInt128{high} << 64) | UInt128{low};
            value = Tagged(Decimal::fromParts(mantissa, scale, sign == DecimalNegative));
        } catch (const DecimalError&) {
            m_pos = start;
            fail(RecordFailure::BadValue);
        }
        return;
    }
    default:
        // The payload length of an unknown code is unknown too, so the walk cannot skip it and has
        // to stop.
        m_pos = start;
        fail(RecordFailure::BadTypeCode);
        return;
    }
}

bool RecordReader::canHold(std::int64_t entries, qsizetype bytesPerEntry) {
    if (!ok())
        return false;
    // Dividing avoids the overflow that multiplying a huge count could cause. With 43 bytes left
    // and 4 per entry, 10 entries pass and 11 fail. An entry size of 0 leaves only the negative
    // check.
    if (entries < 0 || (bytesPerEntry > 0 && entries > remaining() / bytesPerEntry)) {
        fail(RecordFailure::BadCount);
        return false;
    }
    return true;
}

// The template body is visible only here, so other files go through count32 and count16.
template <class T>
std::optional<T> RecordReader::count(T minimum, T maximum, qsizetype bytesPerEntry,
                                     std::int32_t extraEntries) {
    const qsizetype start = m_pos;
    T value = 0;
    (*this)(value);
    if (!ok())
        return std::nullopt;
    if (value < minimum || value > maximum) {
        m_pos = start;
        fail(RecordFailure::BadCount);
        return std::nullopt;
    }
    // The sum is made in 64 bits, so a count near its type's limit cannot wrap when the extra
    // entries are added.
    if (!canHold(std::int64_t{value} + extraEntries, bytesPerEntry)) {
        // canHold noted the position after the count; this points the report back at the count
        // itself.
        m_failedAt = start;
        return std::nullopt;
    }
    return value;
}

std::optional<std::int32_t> RecordReader::count32(std::int32_t minimum, std::int32_t maximum,
                                                  qsizetype bytesPerEntry, std::int32_t extraEntries) {
    return count(minimum, maximum, bytesPerEntry, extraEntries);
}

std::optional<std::int16_t> RecordReader::count16(std::int16_t minimum, std::int16_t maximum,
                                                  qsizetype bytesPerEntry, std::int32_t extraEntries) {
    return count(minimum, maximum, bytesPerEntry, extraEntries);
}

// ---------------------------------------------------------------------------------------------
// Writing

void RecordWriter::fail(RecordFailure why) {
    if (ok())
        m_failure = why;
}

void RecordWriter::put(const void* data, qsizetype size) {
    m_bytes.append(static_cast<const char*>(data), size);
}

void RecordWriter::operator()(const std::uint8_t& value) {
    put(&value, 1);
}

void RecordWriter::operator()(const std::int16_t& value) {
    put(&value, 2);
}

void RecordWriter::operator()(const std::int32_t& value) {
    put(&value, 4);
}

void RecordWriter::operator()(const float& value) {
    put(&value, 4);
}

void RecordWriter::operator()(const double& value) {
    put(&value, 8);
}

void RecordWriter::operator()(const QString& value) {
    const QByteArray bytes = EncodeCp932(value);
    // The limit applies to encoded bytes, not characters: 40,000 two-byte characters need 80,000
    // bytes and are refused.
    if (bytes.size() > std::numeric_limits<std::uint16_t>::max()) {
        // The count cannot say it; an empty text keeps the rest of the file in step.
        fail(RecordFailure::TextTooLong);
        (*this)(std::int16_t{0});
        return;
    }
    const auto size = static_cast<std::uint16_t>(bytes.size());
    put(&size, 2);
    put(bytes.constData(), bytes.size());
}

void RecordWriter::operator()(const Tagged& value) {
    // Relies on Tagged::Type having the same numbers as the codes the reader switches on;
    // renumbering it would change the file format.
    const auto code = static_cast<std::uint16_t>(value.type());
    put(&code, 2);
    switch (value.type()) {
    case Tagged::Type::Empty:
    case Tagged::Type::Null:
        return;
    case Tagged::Type::Int16:
        (*this)(value.asInt16());
        return;
    case Tagged::Type::Int32:
        (*this)(value.asInt32());
        return;
    case Tagged::Type::Float:
        (*this)(value.asFloat());
        return;
    case Tagged::Type::Double:
        (*this)(value.asDouble());
        return;
    case Tagged::Type::Currency: {
        // The raw 64-bit number is stored unscaled, just as the reader hands it to
        // Tagged::currency.
        const std::int64_t raw = value.asCurrency();
        put(&raw, 8);
        return;
    }
    case Tagged::Type::Date:
        (*this)(value.asDate());
        return;
    case Tagged::Type::Text:
        (*this)(value.asText());
        return;
    case Tagged::Type::Bool: {
        const std::int16_t truth = value.asBool() ? -1 : 0;
        (*this)(truth);
        return;
    }
    case Tagged::Type::Byte:
        (*this)(value.asByte());
        return;
    case Tagged::Type::Decimal: {
        const Decimal& d = value.asDecimal();
        const auto scale = static_cast<std::uint8_t>(d.scale());
        const std::uint8_t sign = d.isNegative() ? DecimalNegative : 0;
        // The mantissa is split into its upper 32 and lower 64 bits, which the reader joins again;
        // the four puts must keep the order in which it takes them.
        const auto high = static_cast<std::uint32_t>(d.mantissa() >> 64);
        const auto low = static_cast<std::uint64_t>(d.mantissa());
        put(&scale, 1);
        put(&sign, 1);
        put(&high, 4);
        put(&low, 8);
        return;
    }
    }
}

} // namespace nv
