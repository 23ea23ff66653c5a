// Fuzz target of the scoring-table reader (ParseHyotenTables), under both editions, whose tables
// have different row counts.

#include "model/hyoten_loader.h"
#include "model/scoring_tables.h"

#include <QByteArrayView>

#include <cstddef>
#include <cstdint>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView bytes(data, static_cast<qsizetype>(size));
    for (const int edition : {nv::Tables2006, nv::Tables2003}) {
        auto tables = std::make_unique<nv::ScoringTables>();
        tables->UseTables2006 = edition;
        static_cast<void>(nv::ParseHyotenTables(bytes, *tables));
    }
    return 0;
}
