// Builds a scoring-table data file ("Sinhyo2006.dat" or "Sinhyo.dat") from the reviewed text tables
// of one edition of the scoring rules.
//
//   norvesta-tables <folder of the text tables> <2006|2003> <output file>
//
// The folder holds one file per table (x1.tsv, x2.tsv, x2_jiko.tsv, x2_syokuin.tsv, w.tsv,
// w_eigyo.tsv, w_saigai.tsv, w_keiri.tsv, w_fukushi.tsv, z.tsv, shikaku.tsv).  Each is UTF-8 text:
// lines starting with "#" and blank lines are ignored, the first other line names the columns, and
// every further line is one row, in file order, with its fields separated by tabs.  The last column,
// "source", says where the row comes from ("official: ..." or "provisional ...") and is not written
// to the data file.  The program reads the file as it is laid down here: no header, tables back to
// back, little-endian, texts as a 16-bit byte count followed by Shift-JIS bytes.
//
// The tool checks the row counts of the edition, the ranges of the numbers and the order of the
// bounds, and writes nothing when any table is wrong.

#include "platform/text_codec.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <QtEndian>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <set>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Thrown by fail() from any depth of the table code and caught in main, which prints the message
// and returns 1.
struct Failure {
    QString message;
};

[[noreturn]] void fail(const QString& message) {
    throw Failure{message};
}

// The vectors rows and lines run in parallel: lines[i] belongs to rows[i], so the two must grow
// together.
struct Table {
    QString path;
    std::vector<QStringList> rows; // fields without the source column
    std::vector<int> lines;        // line number of each row, for messages
};

// Gives the "path:line: " prefix of a message. The row is an index into the table, counted from 0
// without comments, blanks or the column line.
QString where(const Table& t, std::size_t row) {
    return t.path + u':' + QString::number(t.lines[row]) + u": "_s;
}

// Reads one table and fails unless its column line equals header, names and order alike, and
// exactly rowCount rows follow. Callers can therefore index every column of header except the last
// without checking again.
Table readTable(const QString& folder, const QString& name, const QStringList& header, int rowCount) {
    Table t;
    t.path = folder + u'/' + name;
    QFile file(t.path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        fail(t.path + u": cannot be read"_s);
    const QString text = QString::fromUtf8(file.readAll());
    const QStringList lines = text.split(u'\n');
    bool haveHeader = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        // A carriage return left here would stick to the last field, and the column line would no
        // longer match.
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.trimmed().isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList fields = line.split(u'\t');
        // Counted from 1 over every line of the file, skipped ones included, so that it matches
        // what an editor shows.
        const int lineNo = static_cast<int>(i + 1);
        if (!haveHeader) {
            if (fields != header)
                fail(t.path + u':' + QString::number(lineNo) + u": the columns must be: "_s +
                     header.join(u' '));
            haveHeader = true;
            continue;
        }
        if (fields.size() != header.size())
            fail(t.path + u':' + QString::number(lineNo) + u": expected "_s + QString::number(header.size()) +
                 u" fields, found "_s + QString::number(fields.size()));
        if (fields.last().trimmed().isEmpty())
            fail(t.path + u':' + QString::number(lineNo) + u": the source column is empty"_s);
        // Dropping the last field keeps the source out of the data; the other columns keep their
        // indexes.
        t.rows.push_back(fields.mid(0, fields.size() - 1));
        t.lines.push_back(lineNo);
    }
    if (!haveHeader)
        fail(t.path + u": no column line"_s);
    if (static_cast<int>(t.rows.size()) != rowCount)
        fail(t.path + u": expected "_s + QString::number(rowCount) + u" rows, found "_s +
             QString::number(t.rows.size()));
    return t;
}

// Parses one field, spaces around it allowed, and fails outside min to max, both inclusive. The
// Writer narrows without checking, so these limits are what keeps a value from being cut. Columns
// count from 0 here but from 1 in the message: index 4 is reported as column 5.
std::int64_t integer(const Table& t, std::size_t row, int column, std::int64_t min, std::int64_t max) {
    bool ok = false;
    const qlonglong v = t.rows[row][column].trimmed().toLongLong(&ok);
    if (!ok || v < min || v > max)
        fail(where(t, row) + u"column "_s + QString::number(column + 1) + u" must be a whole number from "_s +
             QString::number(min) + u" to "_s + QString::number(max));
    return v;
}

float real(const Table& t, std::size_t row, int column) {
    const QByteArray text = t.rows[row][column].trimmed().toLatin1();
    char* end = nullptr;
    // strtof sets errno when a number is out of range but does not clear it on success, so an old
    // value would reject a good field.
    errno = 0;
    const float v = std::strtof(text.constData(), &end);
    // The end test refuses trailing characters, as in "1.5x". An empty field needs its own test,
    // since strtof stops at its start, which is also its end.
    if (text.isEmpty() || end != text.constData() + text.size() || errno != 0)
        fail(where(t, row) + u"column "_s + QString::number(column + 1) + u" must be a number"_s);
    return v;
}

// Appends values to one growing buffer, low byte first whatever the host's byte order. Nothing is
// padded or aligned, so the order of the calls is the file layout.
class Writer {
public:
    void u8(std::int64_t v) { bytes.append(static_cast<char>(static_cast<std::uint8_t>(v))); }
    void i16(std::int64_t v) {
        char b[2];
        qToLittleEndian<qint16>(static_cast<qint16>(v), b);
        bytes.append(b, 2);
    }
    void i32(std::int64_t v) {
        char b[4];
        qToLittleEndian<qint32>(static_cast<qint32>(v), b);
        bytes.append(b, 4);
    }
    // Copies the bit pattern rather than converting the value, so 1.0 goes out as the bytes 00 00
    // 80 3F.
    void f32(float v) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        i32(static_cast<std::int32_t>(bits));
    }
    void text(const Table& t, std::size_t row, const QString& s) {
        const QByteArray encoded = nv::EncodeCp932(s);
        // Decoding again and comparing catches characters that the encoding cannot hold, which
        // would otherwise be changed in the data unnoticed.
        if (nv::DecodeCp932(encoded) != s)
            fail(where(t, row) + u"the text \""_s + s + u"\" cannot be written in Shift-JIS"_s);
        if (encoded.size() > 65535)
            fail(where(t, row) + u"the text is too long"_s);
        // The count is of encoded bytes, not characters, low byte first: 300 bytes give 2C 01.
        bytes.append(char(encoded.size() & 0xff));
        bytes.append(char((encoded.size() >> 8) & 0xff));
        bytes.append(encoded);
    }
    QByteArray bytes;
};

constexpr std::int64_t I16Min = std::numeric_limits<std::int16_t>::min();
constexpr std::int64_t I16Max = std::numeric_limits<std::int16_t>::max();
constexpr std::int64_t I32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t I32Max = std::numeric_limits<std::int32_t>::max();

// Compares just the first rows bounds, each strictly below the one before, so equal neighbours
// fail too. With 0 or 1 nothing is compared; rows must not exceed the size of bounds.
void requireDescending(const Table& t, const std::vector<std::int64_t>& bounds, std::size_t rows) {
    for (std::size_t i = 1; i < rows; ++i)
        if (bounds[i] >= bounds[i - 1])
            fail(where(t, i) + u"the bound must be below that of the row above"_s);
}

// Rows of mark, bound, score.
void scoreTable(Writer& w, const QString& folder, const QString& name, int rows, std::size_t descendingRows,
                bool uniqueKeys) {
    const Table t = readTable(folder, name, {u"mark"_s, u"bound"_s, u"score"_s, u"source"_s}, rows);
    std::vector<std::int64_t> bounds;
    std::set<std::int64_t> keys;
    for (std::size_t i = 0; i < t.rows.size(); ++i) {
        const std::int64_t bound = integer(t, i, 1, I32Min, I32Max);
        // Tables used with uniqueKeys may list their bounds in any order, but a bound may not
        // occur twice.
        if (uniqueKeys && !keys.insert(bound).second)
            fail(where(t, i) + u"the sum "_s + QString::number(bound) + u" appears twice"_s);
        bounds.push_back(bound);
        // Each row takes 7 bytes: 1 for the mark, 4 for the bound and 2 for the score.
        w.u8(integer(t, i, 0, 0, 255));
        w.i32(bound);
        w.i16(integer(t, i, 2, I16Min, I16Max));
    }
    // Checked after the rows are in the buffer, which does no harm: a failure throws out of
    // build() and the buffer is discarded.
    requireDescending(t, bounds, descendingRows);
}

// Writes 45 rows of 19 bytes: mark, bound, fixed score and three 32-bit coefficients.
void x1Table(Writer& w, const QString& folder) {
    const Table t = readTable(
        folder, u"x1.tsv"_s,
        {u"mark"_s, u"bound"_s, u"fixed_score"_s, u"coef_a"_s, u"coef_b"_s, u"coef_c"_s, u"source"_s}, 45);
    std::vector<std::int64_t> bounds;
    for (std::size_t i = 0; i < t.rows.size(); ++i) {
        bounds.push_back(integer(t, i, 1, I32Min, I32Max));
        // The first row is exempt and may have a coef_b of 0.
        if (i > 0 && integer(t, i, 4, I32Min, I32Max) == 0)
            fail(where(t, i) + u"coef_b must not be 0"_s);
        w.u8(integer(t, i, 0, 0, 255));
        w.i32(bounds.back());
        w.i16(integer(t, i, 2, I16Min, I16Max));
        for (int c = 3; c <= 5; ++c)
            w.i32(integer(t, i, c, I32Min, I32Max));
    }
    requireDescending(t, bounds, 45);
}

void valueTable(Writer& w, const QString& folder, const QString& name, int rows, int values,
                std::size_t descendingRows) {
    QStringList header{u"mark"_s, u"bound"_s};
    // The names are generated to match the count: 7 values require v0 to v6, and each row then
    // takes 5 + 7 * 4 = 33 bytes.
    for (int v = 0; v < values; ++v)
        header << u"v"_s + QString::number(v);
    header << u"source"_s;
    const Table t = readTable(folder, name, header, rows);
    std::vector<std::int64_t> bounds;
    for (std::size_t i = 0; i < t.rows.size(); ++i) {
        bounds.push_back(integer(t, i, 1, I32Min, I32Max));
        w.u8(integer(t, i, 0, 0, 255));
        w.i32(bounds.back());
        for (int v = 0; v < values; ++v)
            w.f32(real(t, i, 2 + v));
    }
    requireDescending(t, bounds, descendingRows);
}

// Writes 24 floats, 96 bytes, with no item numbers. A row's position alone identifies its item,
// hence the check that the items run from 0 to 7 in order.
void fukushiTable(Writer& w, const QString& folder) {
    const Table t =
        readTable(folder, u"w_fukushi.tsv"_s, {u"item"_s, u"col0"_s, u"col1"_s, u"col2"_s, u"source"_s}, 8);
    for (std::size_t i = 0; i < t.rows.size(); ++i)
        if (integer(t, i, 0, 0, 7) != static_cast<std::int64_t>(i))
            fail(where(t, i) + u"the items must be 0 to 7 in order"_s);
    // Column by column, as the program reads it.
    for (int c = 0; c < 3; ++c)
        for (std::size_t i = 0; i < t.rows.size(); ++i)
            w.f32(real(t, i, 1 + c));
}

// Rows vary in length because of the two texts, so a reader has to walk them one after another.
// The code is written trimmed, the name exactly as it stands in the table.
void shikakuTable(Writer& w, const QString& folder, int rows) {
    const Table t = readTable(folder, u"shikaku.tsv"_s,
                              {u"mark"_s, u"code"_s, u"name"_s, u"points"_s, u"source"_s}, rows);
    for (std::size_t i = 0; i < t.rows.size(); ++i) {
        const QString code = t.rows[i][1].trimmed();
        // Starting from the emptiness test makes an empty code fail as well. The comparison
        // accepts ASCII digits alone, so full-width ones are refused.
        bool digits = !code.isEmpty();
        for (QChar c : code)
            digits = digits && c >= u'0' && c <= u'9';
        if (!digits)
            fail(where(t, i) + u"the code must be digits"_s);
        const QString points = t.rows[i][3].trimmed();
        if (points.size() != 28)
            fail(where(t, i) + u"points must be 28 digits, one per trade slot 0 to 27"_s);
        w.u8(integer(t, i, 0, 0, 255));
        w.text(t, i, code);
        w.text(t, i, t.rows[i][2]);
        for (QChar c : points) {
            if (c != u'0' && c != u'1' && c != u'2' && c != u'5')
                fail(where(t, i) + u"each point must be 0, 1, 2 or 5"_s);
            // Each digit becomes a float of its own, '5' giving 5.0, so the 28 digits take 112
            // bytes.
            w.f32(static_cast<float>(c.unicode() - u'0'));
        }
    }
}

// Joins the tables in the fixed order of the file. With no header or offsets in it, moving a call
// or changing a row count shifts everything behind it.
QByteArray build(const QString& folder, bool edition2006) {
    Writer w;
    x1Table(w, folder);
    scoreTable(w, folder, u"x2.tsv"_s, 91, 0, true);
    // The last of the 61 rows is left out of the order check, so its bound may be anything; the
    // tables given one row less than they hold work alike.
    scoreTable(w, folder, u"x2_jiko.tsv"_s, 61, 60, false);
    scoreTable(w, folder, u"x2_syokuin.tsv"_s, 31, 30, false);
    scoreTable(w, folder, u"w.tsv"_s, edition2006 ? 104 : 101, 0, true);
    scoreTable(w, folder, u"w_eigyo.tsv"_s, 31, 30, false);
    valueTable(w, folder, u"w_saigai.tsv"_s, 9, 7, 7);
    valueTable(w, folder, u"w_keiri.tsv"_s, 7, 6, 5);
    fukushiTable(w, folder);
    scoreTable(w, folder, u"z.tsv"_s, 30, 30, false);
    const qsizetype shikakuAt = w.bytes.size();
    // Everything before this point has a fixed size, so the offset proves the layout. The editions
    // differ by three rows of w.tsv, 3 * 7 = 21 bytes, hence 3887 and 3866.
    if (shikakuAt != (edition2006 ? 3887 : 3866))
        fail(u"internal error: the qualification rows would start at byte "_s + QString::number(shikakuAt));
    shikakuTable(w, folder, edition2006 ? 107 : 106);
    return w.bytes;
}

void usage() {
    std::fprintf(stderr, "usage: norvesta-tables <folder of the text tables> <2006|2003> <output file>\n"
                         "Builds Sinhyo2006.dat (2006) or Sinhyo.dat (2003) from the text tables.\n");
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The program name counts as an argument, so three operands make four.
    if (args.size() != 4 || (args[2] != u"2006"_s && args[2] != u"2003"_s)) {
        usage();
        return 2;
    }
    try {
        // The whole file is built in memory before the output is opened, so a wrong table leaves
        // an existing file untouched.
        const QByteArray bytes = build(args[1], args[2] == u"2006"_s);
        QSaveFile out(args[3]);
        // A short write counts as a failure, and without commit() QSaveFile discards what was
        // written.
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
            fail(args[3] + u": cannot be written: "_s + out.errorString());
    } catch (const Failure& f) {
        std::fprintf(stderr, "norvesta-tables: %s\n", f.message.toUtf8().constData());
        return 1;
    }
    return 0;
}
