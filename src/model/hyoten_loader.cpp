#include "model/hyoten_loader.h"

#include "model/bundled_tables.h"
#include "model/byte_reader.h"

#include "platform/app_info.h"
#include "platform/error_reporter.h"
#include "platform/file_utils.h"
#include "platform/message_service.h"
#include "platform/text_codec.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <memory>

namespace nv {

using namespace Qt::StringLiterals;

QString HyotenFileName(int useTables2006) {
    return useTables2006 != 0 ? u"Sinhyo2006.dat"_s : u"Sinhyo.dat"_s;
}

namespace {

// Sequential little-endian reads that stop at the end of the bytes instead of running past it.
void readRow(ByteReader& r, X1TableRow& row) {
    row.Mark = r.u8();
    row.Bound = r.i32();
    row.FixedScore = r.i16();
    row.CoefA = r.i32();
    row.CoefB = r.i32();
    row.CoefC = r.i32();
}

void readRow(ByteReader& r, ScoreTableRow& row) {
    row.Mark = r.u8();
    row.Bound = r.i32();
    row.Score = r.i16();
}

template <std::size_t N>
void readRow(ByteReader& r, std::uint8_t& mark, std::int32_t& bound, std::array<float, N>& v) {
    mark = r.u8();
    bound = r.i32();
    for (float& f : v)
        f = r.f32();
}

void readRow(ByteReader& r, WSaigaiRow& row) {
    readRow(r, row.Mark, row.Bound, row.Value);
}
void readRow(ByteReader& r, WKeiriRow& row) {
    readRow(r, row.Mark, row.Bound, row.Value);
}

void readRow(ByteReader& r, ShikakuRow& row) {
    row.Mark = r.u8();
    row.Code = r.text();
    row.Name = r.text();
    for (float& f : row.Points)
        f = r.f32();
}

template <class Row, std::size_t N> void readRows(ByteReader& r, std::array<Row, N>& rows, int count) {
    for (int i = 0; i < count && r.ok(); ++i)
        readRow(r, rows[static_cast<std::size_t>(i)]);
}

// The largest file that can matter: every table at its widest, texts at their longest.  Anything
// after it is ignored, so it is never read.
constexpr qint64 MaxUsefulBytes =
    ShikakuTableOffset(1) + qint64{ShikakuTableRowsMax} * (ShikakuRowFixedBytes + 2 * 65535);

// Whether the bytes after the last qualification row may be ignored.  A tail as long as the rows
// (an older, longer table file written over in place leaves one) still leaves a table file; rows
// that fill less than half of the file mean its counts do not describe it.
constexpr bool TailFits(qint64 fileBytes, qint64 usedBytes) {
    return fileBytes - usedBytes <= usedBytes;
}

QString withSlash(const QString& folder) {
    return folder.isEmpty() || folder.endsWith(u'/') ? folder : folder + u'/';
}

} // namespace

bool ParseHyotenTables(QByteArrayView bytes, ScoringTables& tables, qsizetype* used) {
    auto fresh = std::make_unique<ScoringTables>(tables);
    ScoringTables& t = *fresh;
    ByteReader r(bytes);
    const int edition = t.UseTables2006;
    readRows(r, t.X1Table, X1TableRows);
    readRows(r, t.X2Table, X2TableRows);
    readRows(r, t.X2JikoTable, X2JikoTableRows);
    readRows(r, t.X2SyokuinTable, X2SyokuinTableRows);
    readRows(r, t.WTable, WTableRows(edition));
    readRows(r, t.WEigyoTable, WEigyoTableRows);
    readRows(r, t.WSaigaiTable, WSaigaiTableRows);
    readRows(r, t.WKeiriTable, WKeiriTableRows);
    for (float& f : t.WFukushiTable.cells)
        f = r.f32();
    readRows(r, t.ZTable, ZTableRows);
    readRows(r, t.ShikakuTable, ShikakuTableRows(edition));
    if (!r.ok())
        return false;
    if (used != nullptr)
        *used = bytes.size() - r.left();
    PrepareScoringTables(t);
    tables = std::move(t);
    return true;
}

bool LoadHyotenTables(ScoringTables& tables) {
    return LoadHyotenTables(tables, GetAppPath());
}

bool LoadHyotenTables(ScoringTables& tables, const QString& folder, HyotenReadError* error) {
    const QString path = withSlash(folder) + HyotenFileName(tables.UseTables2006);
    const QString name = GetFileName(path);
    if (error)
        *error = HyotenReadError::None;
    // Every failure is told with the splash window gone: it stays in front of every other window
    // and would hide the message, leaving a program that seems to start and never does.
    const auto fail = [&](HyotenReadError kind, int number, const QString& text) {
        UnloadSplash();
        if (error)
            *error = kind;
        if (kind == HyotenReadError::Missing)
            ShowMessage(text, MessageIcon::Critical);
        else
            ErrTrap(AppError(number, text, ProjectName()));
        return false;
    };
    const QString broken = u"ファイルが壊れている可能性があります。"_s;

    if (!PathExists(path))
        return fail(HyotenReadError::Missing, 0,
                    u"システムが動作するのに必要なファイル"_s + name + u"が見つかりません。"_s);

    QFile file;
    if (!OpenRegularFile(file, path))
        return fail(HyotenReadError::Unreadable, 75,
                    u"評点テーブルファイル "_s + name + u" を開けません。"_s);
    const auto sizeMismatch = [&] {
        return fail(HyotenReadError::SizeMismatch, 62,
                    u"評点テーブルファイル "_s + name + u" の大きさが表の内容と合いません。"_s + broken);
    };
    // A file that even the widest tables could not fill half of is refused before it is read.
    if (!TailFits(file.size(), MaxUsefulBytes))
        return sizeMismatch();
    // Asked for no more than the file holds: read(n) makes room for n bytes first.
    const QByteArray bytes = file.read(std::min(MaxUsefulBytes, file.size()));
    if (file.error() != QFileDevice::NoError)
        return fail(HyotenReadError::Unreadable, 75,
                    u"評点テーブルファイル "_s + name + u" を読み込めません。"_s);
    // Parsed into a copy: a file refused for its size leaves the tables as they were.
    auto parsed = std::make_unique<ScoringTables>(tables);
    qsizetype used = 0;
    if (!ParseHyotenTables(bytes, *parsed, &used))
        return fail(HyotenReadError::TooShort, 62,
                    u"評点テーブルファイル "_s + name + u" が途中で終わっています。"_s + broken);
    if (!TailFits(file.size(), used))
        return sizeMismatch();
    // Known by the bytes the tables were read from: bytes after the last row change no score, so
    // they neither hide nor fake the line that says the scores are provisional.
    parsed->Provisional = IsBundledTableFile(QByteArrayView(bytes).first(used), parsed->UseTables2006);
    tables = std::move(*parsed);
    return true;
}

} // namespace nv
