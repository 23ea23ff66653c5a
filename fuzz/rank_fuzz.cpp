// Fuzz target of the rank file reader (ParseRankBytes).  Tables that read must survive a save: the
// bytes WriteRankBytes makes of them read back to the same tables.  A symbol is compared only when
// the text codec keeps it through one encoding and decoding: a damaged symbol (an undecodable lead
// byte just before a character that code page 932 holds twice) can change on its way through the
// codec, which is the codec's business and not the rank file's.

#include "model/rank_tables.h"
#include "platform/text_codec.h"

#include <QByteArrayView>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "rank file: %s\n", what);
    std::abort();
}

bool codecKeeps(const QString& text) {
    return nv::DecodeCp932(nv::EncodeCp932(text)) == text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView bytes(data, static_cast<qsizetype>(size));
    nv::RankTables tables;
    if (!nv::ParseRankBytes(bytes, tables))
        return 0;

    nv::RankTables again;
    if (!nv::ParseRankBytes(nv::WriteRankBytes(tables), again))
        fail("saved tables do not read back");
    for (std::size_t t = 0; t < tables.RankTable.size(); ++t) {
        const auto& rows = tables.RankTable[t];
        const auto& rowsAgain = again.RankTable[t];
        if (tables.RankCount[t] != static_cast<std::int32_t>(rows.size()))
            fail("a table's count differs from its rows");
        if (again.RankCount[t] != tables.RankCount[t] || rowsAgain.size() != rows.size())
            fail("a saved table reads back with another length");
        for (std::size_t r = 0; r < rows.size(); ++r) {
            if (rowsAgain[r].UpperP != rows[r].UpperP || rowsAgain[r].LowerP != rows[r].LowerP)
                fail("a saved row reads back with other bounds");
            if (rowsAgain[r].RankSymbol != rows[r].RankSymbol && codecKeeps(rows[r].RankSymbol))
                fail("a saved symbol reads back as another");
        }
    }
    return 0;
}
