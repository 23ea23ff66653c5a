#pragma once

// Compares a record of the data model, value by value, with what the builder wrote for it.  The
// model's values are taken in member order and paired with the builder's values in layout order;
// a mismatch names the builder's path.

#include "support/tdf_builder.h"

#include "model/grid.h"
#include "model/tagged.h"

#include <QString>
#include <QStringList>

#include <array>
#include <concepts>
#include <cstdint>
#include <functional>
#include <vector>

namespace nv::test::tdf {

struct ModelLeaf {
    Kind kind = Kind::U8;
    std::int64_t integer = 0;
    double real = 0;
    QString text;
    nv::Tagged tagged;
};

class LeafCollector {
public:
    std::vector<ModelLeaf> leaves;

    void operator()(const std::uint8_t& v) { leaves.push_back({Kind::U8, v, 0, {}, {}}); }
    void operator()(const std::int16_t& v) { leaves.push_back({Kind::I16, v, 0, {}, {}}); }
    void operator()(const std::int32_t& v) { leaves.push_back({Kind::I32, v, 0, {}, {}}); }
    void operator()(const float& v) { leaves.push_back({Kind::F32, 0, static_cast<double>(v), {}, {}}); }
    void operator()(const double& v) { leaves.push_back({Kind::F64, 0, v, {}, {}}); }
    void operator()(const QString& v) { leaves.push_back({Kind::Text, 0, 0, v, {}}); }
    void operator()(const nv::Tagged& v) { leaves.push_back({Kind::Tagged, 0, 0, {}, v}); }
    template <class T, std::size_t N> void operator()(const std::array<T, N>& values) {
        for (const T& v : values)
            (*this)(v);
    }
    template <class T, std::size_t N1, std::size_t N2> void operator()(const nv::Grid2<T, N1, N2>& grid) {
        (*this)(grid.cells);
    }
    template <class T> void operator()(const nv::DynGrid2<T>& grid) {
        for (const T& v : grid.cells)
            (*this)(v);
    }
    template <class R>
    requires requires(R& r, LeafCollector& c) { r.walk(c); }
    void operator()(const R& record) { const_cast<R&>(record).walk(*this); }
};

// Describes the first mismatches (at most `limit`); empty when the record holds exactly what the
// builder wrote.  Leaves whose builder path `skip` accepts are not compared.
QStringList CompareLeaves(const std::vector<Builder::Leaf>& expected, const std::vector<ModelLeaf>& actual,
                          const std::function<bool(const QString&)>& skip = {}, int limit = 5);

template <class T>
QStringList CompareRecord(const Builder& b, const Layout& layout, const QString& path, const T& record,
                          int pages = 1, const std::function<bool(const QString&)>& skip = {}) {
    LeafCollector collector;
    collector(record);
    return CompareLeaves(b.leaves(layout, path, pages), collector.leaves, skip);
}

} // namespace nv::test::tdf
