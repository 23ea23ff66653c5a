/*
 * Turns the builder's values into the program's own types: text bytes are decoded from CP932, and
 * a tagged value is rebuilt from its tag number and the fields that tag uses.
 */
#include "support/tdf_values.h"

#include "platform/text_codec.h"

namespace nv::test::tdf {

QString ToQString(const Value& value) {
    return DecodeCp932(value.text);
}

nv::Tagged ToTagged(const Value& v) {
    switch (v.tag) {
    case 0:
        return {};
    case 1:
        return nv::Tagged::null();
    case 2:
        return nv::Tagged(static_cast<std::int16_t>(v.integer));
    case 3:
        return nv::Tagged(static_cast<std::int32_t>(v.integer));
    case 4:
        return nv::Tagged(static_cast<float>(v.real));
    case 5:
        return nv::Tagged(v.real);
    case 6:
        return nv::Tagged::currency(v.integer);
    case 7:
        return nv::Tagged::date(v.real);
    case 8:
        return nv::Tagged(ToQString(v));
    case 11:
        return nv::Tagged::boolean(v.integer != 0);
    case 14: {
        // The two halves form one 128-bit mantissa: high 1 and low 0 give 2^64.
        const UInt128 mantissa = (UInt128{v.high} << 64) | UInt128{v.low};
        return nv::Tagged(Decimal::fromParts(mantissa, v.scale, v.negative));
    }
    case 17:
        return nv::Tagged::byte(static_cast<std::uint8_t>(v.integer));
    // An unlisted tag gives the same default value as tag 0.
    default:
        return {};
    }
}

} // namespace nv::test::tdf
