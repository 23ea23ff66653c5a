#pragma once

// The builder's values as the program's data model holds them, for comparing what a reader
// produced with what the builder wrote.

#include "support/tdf_builder.h"

#include "model/tagged.h"

#include <QString>

namespace nv::test::tdf {

// A text value decoded as the program decodes file texts.
QString ToQString(const Value& value);
// A tagged value (or a plain number) as the data model's tagged value.
nv::Tagged ToTagged(const Value& value);

// Shorthands on a builder.
inline QString TextAt(const Builder& b, const QString& path) {
    return ToQString(b.valueAt(path, Kind::Text));
}
inline nv::Tagged TaggedAt(const Builder& b, const QString& path) {
    return ToTagged(b.valueAt(path, Kind::Tagged));
}
inline std::int64_t IntAt(const Builder& b, const QString& path, Kind kind) {
    return b.valueAt(path, kind).integer;
}
inline double RealAt(const Builder& b, const QString& path, Kind kind) {
    return b.valueAt(path, kind).real;
}

} // namespace nv::test::tdf
