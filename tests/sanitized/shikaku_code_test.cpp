// The qualification codes of a scoring-table file, read by a lookup compiled with signed-overflow
// checks that trap (see tests/CMakeLists.txt): a code whose reading overflows ends this program
// instead of passing by luck.

#include "model/hyoten_loader.h"
#include "model/scoring_tables.h"
#include "model/shikaku_lookup.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace nv {
namespace {

using namespace Qt::StringLiterals;

TEST(ShikakuCodes, ReadByTheirLeadingNumberWhateverTheyHold) {
    struct Case {
        QString code;
        std::vector<std::int16_t> codes; // what the lookup holds for it
    };
    const Case cases[] = {
        {u"12"_s, {12}},        {u"012"_s, {12}},
        {u"32767"_s, {32767}},  {u"32768"_s, {}}, // beyond the roster's 16-bit codes
        {u"999999999"_s, {}}, // the longest code of the quick path: a number, but too large
        {u"1234567890"_s, {}},  {u"ZZZZZZZZZ"_s, {0}}, // nine letters: no number, so the code 0
        {u"zzzzzzzzz"_s, {0}},  {u"ｚｚｚｚｚｚｚｚｚ"_s, {0}},
        {u"12ZZZZZZZ"_s, {12}}, {u"7Z"_s, {7}},
        {u" 31"_s, {31}},       {u"-5"_s, {-5}},
    };
    for (const Case& c : cases) {
        auto tables = std::make_unique<ScoringTables>();
        const int rows = ShikakuTableRows(tables->UseTables2006);
        // Every row carries the code, so that the lookup holds nothing else.
        for (int r = 0; r < rows; ++r) {
            tables->ShikakuTable[std::size_t(r)].Code = c.code;
            tables->ShikakuTable[std::size_t(r)].Points[3] = 2.0f;
        }
        const ShikakuLookup lookup = BuildShikakuLookup(*tables);
        EXPECT_EQ(lookup.codes, c.codes) << c.code.toStdString();
        for (const std::int16_t code : c.codes) {
            ASSERT_NE(lookup.find(code), nullptr) << c.code.toStdString();
            EXPECT_EQ((*lookup.find(code))[3], 2) << c.code.toStdString();
        }
    }
}

// The fuzzers' regression inputs of the scoring tables load (or are refused) without a fault.
TEST(ShikakuCodes, FuzzRegressionInputsLoad) {
    const QDir folder(test::sourceDir() + u"/fuzz/regressions/hyoten"_s);
    const QStringList names = folder.entryList(QDir::Files);
    ASSERT_FALSE(names.isEmpty()) << folder.path().toStdString();
    for (const QString& name : names) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        const QByteArray bytes = file.readAll();
        for (const int edition : {Tables2006, Tables2003}) {
            auto tables = std::make_unique<ScoringTables>();
            tables->UseTables2006 = edition;
            static_cast<void>(ParseHyotenTables(bytes, *tables));
        }
    }
    // The nine-letter code reads as no number: its row matches the code 0 like the empty ones.
    QFile seed(folder.filePath(u"nine-letter-code.dat"_s));
    ASSERT_TRUE(seed.open(QIODevice::ReadOnly));
    auto tables = std::make_unique<ScoringTables>();
    ASSERT_TRUE(ParseHyotenTables(seed.readAll(), *tables));
    EXPECT_EQ(tables->ShikakuTable[0].Code, u"ZZZZZZZZZ"_s);
    ASSERT_NE(PreparedShikakuLookup(*tables), nullptr);
    EXPECT_EQ(PreparedShikakuLookup(*tables)->codes, std::vector<std::int16_t>{0});
}

} // namespace
} // namespace nv
