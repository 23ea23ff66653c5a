#pragma once

#include <QByteArray>

#include <cstdint>
#include <tuple>
#include <vector>

namespace nv::test {

// A rank file laid down as documented: per table the row count, the array description (one
// dimension, its element count and lower bound 0) and the rows (symbol as a 16-bit byte count and
// Shift-JIS bytes, upper P, lower P), little-endian.
class RankBytes {
public:
    void i16(int v) {
        bytes.append(static_cast<char>(v & 0xff));
        bytes.append(static_cast<char>((v >> 8) & 0xff));
    }
    void i32(std::int64_t v) {
        for (int i = 0; i < 4; ++i)
            bytes.append(static_cast<char>((v >> (8 * i)) & 0xff));
    }
    void table(const std::vector<std::tuple<QByteArray, int, int>>& rows) {
        i32(static_cast<std::int64_t>(rows.size()));
        i16(1);
        i32(static_cast<std::int64_t>(rows.size()));
        i32(0);
        for (const auto& [symbol, upper, lower] : rows) {
            i16(static_cast<int>(symbol.size()));
            bytes.append(symbol);
            i32(upper);
            i32(lower);
        }
    }
    QByteArray bytes;
};

} // namespace nv::test
