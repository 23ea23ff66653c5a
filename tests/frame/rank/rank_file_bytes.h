#pragma once

// Rank files for the tests, written from the documented layout (not by the program's writer):
// 29 tables, each a row count, the array description (1 dimension, element count, lower bound 0)
// and the rows (symbol as a 16-bit byte count and its bytes, upper bound, lower bound).

#include "model/rank_tables.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtEndian>

#include <vector>

namespace nv::test {

// Symbols are ASCII here, where Shift-JIS and Latin-1 agree.
inline QByteArray rankFileBytes(const std::vector<std::vector<RankRow>>& tables) {
    QByteArray out;
    auto i32 = [&out](qint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        out.append(b, 4);
    };
    auto i16 = [&out](qint16 v) {
        char b[2];
        qToLittleEndian(v, b);
        out.append(b, 2);
    };
    for (int t = 0; t < RankTableCount; ++t) {
        const std::vector<RankRow> rows =
            std::size_t(t) < tables.size() ? tables[std::size_t(t)] : std::vector<RankRow>{};
        i32(qint32(rows.size()));
        i16(1);
        i32(qint32(rows.size()));
        i32(0);
        for (const RankRow& row : rows) {
            const QByteArray symbol = row.RankSymbol.toLatin1();
            i16(qint16(symbol.size()));
            out += symbol;
            i32(row.UpperP);
            i32(row.LowerP);
        }
    }
    return out;
}

inline bool writeRankFile(const QString& path, const std::vector<std::vector<RankRow>>& tables) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(rankFileBytes(tables)) >= 0;
}

} // namespace nv::test
