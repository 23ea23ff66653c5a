#include "platform/text_codec.h"
#include "support/test_environment.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

#include <random>
#include <thread>
#include <vector>

namespace nv {
namespace {

using namespace Qt::StringLiterals;

QByteArray bytes(std::initializer_list<int> values) {
    QByteArray out;
    for (const int v : values)
        out.append(static_cast<char>(v));
    return out;
}

QString units(std::initializer_list<char16_t> values) {
    QString out;
    for (const char16_t v : values)
        out.append(QChar(v));
    return out;
}

std::string hex(const QByteArray& data) {
    return data.toHex(' ').toStdString();
}
std::string hex(const QString& text) {
    std::string out;
    for (const QChar c : text)
        out += QString::number(c.unicode(), 16).toStdString() + ' ';
    return out;
}

struct CodecCase {
    const char* what;
    QByteArray encoded;
    QString decoded;
};

// Characters that go both ways unchanged.
TEST(TextCodecTest, ConvertsBothWays) {
    const CodecCase cases[] = {
        {"empty", QByteArray(), QString()},
        {"ascii", "Taliso 2006 (a~b\\c)", u"Taliso 2006 (a~b\\c)"_s},
        {"hiragana", bytes({0x82, 0xA0, 0x82, 0xA2, 0x82, 0xA4}), u"あいう"_s},
        {"katakana", bytes({0x83, 0x4A, 0x83, 0x5E, 0x83, 0x4A, 0x83, 0x69}), u"カタカナ"_s},
        {"kanji", bytes({0x8C, 0x6F, 0x90, 0x52, 0x8A, 0xBF, 0x8E, 0x9A}), u"経審漢字"_s},
        {"wave dash of code page 932", bytes({0x81, 0x60}), units({0xFF5E})},
        {"full-width minus of code page 932", bytes({0x81, 0x7C}), units({0xFF0D})},
        {"circled digit (NEC row 13)", bytes({0x87, 0x40}), u"①"_s},
        {"half-width katakana", bytes({0xC9, 0xD9, 0xB3, 0xDE, 0xAA, 0xBD, 0xC0}), u"ﾉﾙｳﾞｪｽﾀ"_s},
        {"half-width range ends", bytes({0xA1, 0xDF}), units({0xFF61, 0xFF9F})},
        {"program title", bytes({'T',  'a',  'l',  'i',  's',  'o',  '2',  '0',  '0',  '6', 0x8C,
                                 0x6F, 0x90, 0x52, 0xC9, 0xD9, 0xB3, 0xDE, 0xAA, 0xBD, 0xC0}),
         u"Taliso2006経審ﾉﾙｳﾞｪｽﾀ"_s},
        {"user-defined area", bytes({0xF0, 0x40, 0xF9, 0xFC}), units({0xE000, 0xE757})},
        {"ideographic space and control characters", bytes({0x81, 0x40, '\t', '\r', '\n', 0x00}),
         units({0x3000, u'\t', u'\r', u'\n', 0x0000})},
    };
    for (const CodecCase& c : cases) {
        EXPECT_EQ(DecodeCp932(c.encoded), c.decoded) << c.what << ": " << hex(DecodeCp932(c.encoded));
        EXPECT_EQ(EncodeCp932(c.decoded), c.encoded) << c.what << ": " << hex(EncodeCp932(c.decoded));
    }
}

// Bytes that start no valid character come through as U+F700 + byte and go back unchanged.
TEST(TextCodecTest, BadBytesSurviveTheRoundTrip) {
    const CodecCase cases[] = {
        {"undefined single bytes", bytes({0x80, 0xA0, 0xFD, 0xFE, 0xFF}),
         units({0xF780, 0xF7A0, 0xF7FD, 0xF7FE, 0xF7FF})},
        {"unassigned lead byte", bytes({0x85, 0x40}), units({0xF785, u'@'})},
        {"lead byte before a byte that is no trail byte", bytes({0x81, 0x20, 0x82, 0xA0}),
         units({0xF781, u' ', 0x3042})},
        {"lead byte before DEL", bytes({0x81, 0x7F}), units({0xF781, 0x7F})},
        {"unassigned code in an assigned row", bytes({0x88, 0x9E}), units({0xF788, 0xF79E})},
        // The trail byte of a bad pair may start the next character.
        {"trail byte that starts a pair", bytes({0x88, 0x9E, 0x88, 0x9F}), units({0xF788, 0x68AD, 0xF79F})},
        {"lead byte cut off at the end", bytes({'A', 0x82}), units({u'A', 0xF782})},
        {"only a lead byte", bytes({0x82}), units({0xF782})},
        {"two lead bytes cut off", bytes({0x82, 0xA0, 0x81}), units({0x3042, 0xF781})},
        {"lead byte before a lead byte pair", bytes({0x85, 0x81, 0x40}), units({0xF785, 0x3000})},
    };
    for (const CodecCase& c : cases) {
        const QString decoded = DecodeCp932(c.encoded);
        EXPECT_EQ(decoded, c.decoded) << c.what << ": " << hex(decoded);
        EXPECT_EQ(EncodeCp932(decoded), c.encoded) << c.what << ": " << hex(EncodeCp932(decoded));
    }
}

TEST(TextCodecTest, CharactersWithoutACodeBecomeQuestionMarks) {
    const struct {
        const char* what;
        QString text;
        QByteArray encoded;
    } cases[] = {
        {"latin letter", u"café"_s, "caf?"},
        {"character outside the basic plane", u"a😀b"_s, "a?b"},
        {"lone high surrogate", units({u'a', 0xD83D, u'b'}), "a?b"},
        {"lone high surrogate at the end", units({0x3042, 0xD83D}), bytes({0x82, 0xA0, '?'})},
        {"lone low surrogate", units({0xDE00, 0x3042}), bytes({'?', 0x82, 0xA0})},
        {"private use below the raw-byte range", units({0xF741}), "?"},
        {"mixed", u"経審 → ✓"_s, bytes({0x8C, 0x6F, 0x90, 0x52, ' ', 0x81, 0xA8, ' ', '?'})},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EncodeCp932(c.text), c.encoded) << c.what << ": " << hex(EncodeCp932(c.text));
}

// Other spellings of the same characters get code page 932's code, as Windows gives them.
TEST(TextCodecTest, EquivalentCharactersTakeTheWindowsCode) {
    EXPECT_EQ(EncodeCp932(units({0x301C})), bytes({0x81, 0x60})); // WAVE DASH
    EXPECT_EQ(EncodeCp932(units({0x2212})), bytes({0x81, 0x7C})); // MINUS SIGN
    // The NEC-selected IBM row decodes to the same kanji as the IBM row, which is what encodes.
    EXPECT_EQ(DecodeCp932(bytes({0xED, 0x40})), units({0x7E8A}));
    EXPECT_EQ(EncodeCp932(units({0x7E8A})), bytes({0xFA, 0x5C}));
}

// Every double-byte code of the JIS rows (symbols, kana, Greek and Cyrillic, both kanji levels)
// decodes to one character that encodes back to the same two bytes.
TEST(TextCodecTest, EveryCodeOfTheMainRowsRoundTrips) {
    std::vector<int> leads;
    for (int lead = 0x81; lead <= 0x84; ++lead)
        leads.push_back(lead);
    for (int lead = 0x88; lead <= 0x9F; ++lead)
        leads.push_back(lead);
    for (int lead = 0xE0; lead <= 0xEA; ++lead)
        leads.push_back(lead);

    int assigned = 0;
    for (const int lead : leads) {
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            if (trail == 0x7F)
                continue;
            const QByteArray code = bytes({lead, trail});
            const QString decoded = DecodeCp932(code);
            ASSERT_FALSE(decoded.isEmpty());
            if (decoded.size() == 1) {
                ++assigned;
                EXPECT_FALSE(decoded[0].unicode() >= kCp932RawByteFirst &&
                             decoded[0].unicode() <= kCp932RawByteLast);
            } else {
                // Unassigned: the lead byte kept raw, the trail byte read on its own.
                EXPECT_EQ(decoded[0].unicode(), 0xF700 + lead) << hex(code);
            }
            EXPECT_EQ(EncodeCp932(decoded), code) << hex(code) << " -> " << hex(decoded);
        }
    }
    // JIS X 0208 has 6,879 characters.
    EXPECT_EQ(assigned, 6879);
}

// Any byte string whose characters have one code only comes back byte for byte, whatever bad
// bytes, cut-off pairs and raw bytes meet in it.  (The NEC and IBM extension rows hold duplicate
// codes, which encode to one of them, as on Windows.)
TEST(TextCodecTest, ArbitraryBytesRoundTrip) {
    std::mt19937 random(932);
    std::uniform_int_distribution<int> byteDist(0, 255);
    std::uniform_int_distribution<int> lengthDist(0, 24);
    const auto duplicateRow = [](int b) {
        return b == 0x87 || b == 0xED || b == 0xEE || (b >= 0xFA && b <= 0xFC);
    };
    for (int round = 0; round < 20000; ++round) {
        QByteArray data;
        const int length = lengthDist(random);
        while (data.size() < length) {
            int b = byteDist(random);
            if (duplicateRow(b))
                continue;
            data.append(static_cast<char>(b));
        }
        const QString decoded = DecodeCp932(data);
        ASSERT_EQ(EncodeCp932(decoded), data) << hex(data) << " -> " << hex(decoded);
    }
}

TEST(TextCodecTest, LongTextsConvertWhole) {
    QString text;
    QByteArray expected;
    for (int i = 0; i < 10000; ++i) {
        text += u"経審ﾉﾙｳﾞｪｽﾀ"_s + QChar(kCp932RawByteFirst + 0x05) + u'x';
        expected += bytes({0x8C, 0x6F, 0x90, 0x52, 0xC9, 0xD9, 0xB3, 0xDE, 0xAA, 0xBD, 0xC0, 0x85, 'x'});
    }
    EXPECT_EQ(EncodeCp932(text), expected);
    EXPECT_EQ(DecodeCp932(expected), text);
}

TEST(TextCodecTest, ThreadsConvertIndependently) {
    const QByteArray japanese = bytes({0x8C, 0x6F, 0x90, 0x52, 0x81, 0x60, 0xB1, 0x85});
    const QString expected = u"経審～ｱ"_s + QChar(0xF785);
    std::vector<std::thread> threads;
    std::vector<int> failures(4, 0);
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 2000; ++i) {
                if (DecodeCp932(japanese) != expected || EncodeCp932(expected) != japanese)
                    ++failures[t];
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    for (int t = 0; t < 4; ++t)
        EXPECT_EQ(failures[t], 0) << "thread " << t;
}

// A text file written by hand is UTF-8 when its bytes are, else the Japanese code page, with one
// leading UTF-8 byte-order mark told apart from the text (a second one is text).
TEST(TextCodecTest, AHandWrittenFileIsUtf8ElseTheJapaneseCodePage) {
    const struct {
        const char* what;
        QByteArray bytes;
        TextEncoding encoding;
        bool mark;
        QString text;
    } cases[] = {
        {"empty", {}, TextEncoding::Utf8, false, {}},
        {"ASCII", "a=1\r\n", TextEncoding::Utf8, false, u"a=1\r\n"_s},
        {"UTF-8", bytes({0xE7, 0xB5, 0x8C, 0xE5, 0xAF, 0xA9}), TextEncoding::Utf8, false, u"経審"_s},
        {"UTF-8 with its mark", bytes({0xEF, 0xBB, 0xBF, 0xE7, 0xB5, 0x8C, 0x0A}), TextEncoding::Utf8, true,
         u"経\n"_s},
        {"the mark alone", bytes({0xEF, 0xBB, 0xBF}), TextEncoding::Utf8, true, {}},
        {"two marks", bytes({0xEF, 0xBB, 0xBF, 0xEF, 0xBB, 0xBF, 0x41}), TextEncoding::Utf8, true,
         QString(QChar(0xFEFF)) + u"A"_s},
        {"the code page", bytes({0x8C, 0x6F, 0x90, 0x52}), TextEncoding::Cp932, false, u"経審"_s},
        {"the code page after the bytes of a mark", bytes({0xEF, 0xBB, 0xBF, 0x8C, 0x6F}),
         TextEncoding::Cp932, false, DecodeCp932(bytes({0xEF, 0xBB, 0xBF, 0x8C, 0x6F}))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const DecodedText decoded = DecodeUtf8OrCp932(c.bytes);
        EXPECT_EQ(decoded.encoding, c.encoding);
        EXPECT_EQ(decoded.byteOrderMark, c.mark);
        EXPECT_EQ(hex(decoded.text), hex(c.text));
    }
}

// The rule "UTF-8, else the Japanese code page" stands in the codec alone: no other source both
// tests bytes for UTF-8 and decodes the code page, so that the settings, the definitions and their
// explanations can never read one file two ways.
TEST(TextCodecTest, OnlyTheCodecChoosesBetweenUtf8AndTheJapaneseCodePage) {
    const QRegularExpression testsUtf8(u"isValidUtf8|QStringDecoder::Utf8|QStringConverter::Utf8"_s);
    QStringList found;
    QDirIterator files(test::sourceDir() + u"/src"_s, {u"*.cpp"_s, u"*.h"_s}, QDir::Files,
                       QDirIterator::Subdirectories);
    int read = 0;
    while (files.hasNext()) {
        const QString path = files.next();
        if (path.endsWith(u"/platform/text_codec.cpp"_s))
            continue;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        const QString source = QString::fromUtf8(file.readAll());
        ++read;
        if (source.contains(u"DecodeCp932("_s) && testsUtf8.match(source).hasMatch())
            found << path.mid(test::sourceDir().size());
    }
    ASSERT_GT(read, 100) << "the sources were not found";
    EXPECT_TRUE(found.isEmpty()) << found.join(u'\n').toStdString();
}

} // namespace
} // namespace nv
