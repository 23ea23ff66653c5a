/*
 * Times the conversion of short strings to and from CP932, one call per string. The two Japanese
 * benchmarks share one text list: encoding walks it directly, while decoding encodes it before the
 * timed loop, so that only the decoding is measured. The last benchmark decodes a single plain
 * ASCII name.
 */
#include "platform/text_codec.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace Qt::StringLiterals;

// The data files hold thousands of short names and labels; each is converted on its own.
const std::vector<QString>& shortTexts() {
    // Built on the first call and shared by reference afterwards.
    static const std::vector<QString> texts = {
        u"完成工事高"_s, u"株式会社ノルヴェスタ建設"_s,   u"土木一式工事"_s,
        u"ﾄﾞﾎﾞｸ"_s,      u"東京都千代田区丸の内１－１"_s, u"経営状況分析"_s,
        u"X1"_s,         u"代表取締役　山田太郎"_s,
    };
    return texts;
}

void BM_EncodeShortJapanese(benchmark::State& state) {
    const auto& texts = shortTexts();
    for (auto _ : state)
        for (const QString& text : texts)
            benchmark::DoNotOptimize(nv::EncodeCp932(text));
    // One iteration converts all eight texts, so the rate reported is per string.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(texts.size()));
}
BENCHMARK(BM_EncodeShortJapanese);

void BM_DecodeShortJapanese(benchmark::State& state) {
    std::vector<QByteArray> encoded;
    for (const QString& text : shortTexts())
        encoded.push_back(nv::EncodeCp932(text));
    for (auto _ : state)
        for (const QByteArray& bytes : encoded)
            benchmark::DoNotOptimize(nv::DecodeCp932(bytes));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(encoded.size()));
}
BENCHMARK(BM_DecodeShortJapanese);

void BM_DecodeShortAscii(benchmark::State& state) {
    const QByteArray bytes("Sinhyo2006.dat");
    for (auto _ : state)
        benchmark::DoNotOptimize(nv::DecodeCp932(bytes));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DecodeShortAscii);

} // namespace
