#include "model/hyoten_loader.h"

#include "frame/core/app_info.h"
#include "frame/core/error_reporter.h"
#include "frame/core/file_utils.h"
#include "frame/core/message_service.h"
#include "frame/core/text_codec.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <cstring>
#include <memory>

namespace nv {

using namespace Qt::StringLiterals;

QString HyotenFileName(int useTables2006) {
    return useTables2006 != 0 ? u"Sinhyo2006.dat"_s : u"Sinhyo.dat"_s;
}

namespace {

// Sequential little-endian reads that stop at the end of the bytes instead of running past it.
class Reader {
public:
    explicit Reader(QByteArrayView bytes) : m_bytes(bytes) {}

    bool ok() const { return m_ok; }

    std::uint8_t u8() {
        std::uint8_t v = 0;
        take(&v, 1);
        return v;
    }
    std::int16_t i16() {
        unsigned char b[2] = {};
        take(b, 2);
        return qFromLittleEndian<qint16>(b);
    }
    std::uint16_t u16() {
        unsigned char b[2] = {};
        take(b, 2);
        return qFromLittleEndian<quint16>(b);
    }
    std::int32_t i32() {
        unsigned char b[4] = {};
        take(b, 4);
        return qFromLittleEndian<qint32>(b);
    }
    float f32() {
        const auto bits = static_cast<std::uint32_t>(i32());
        float v = 0;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }
    QString text() {
        const std::uint16_t count = u16();
        if (!m_ok || m_bytes.size() - m_pos < count) {
            m_ok = false;
            return {};
        }
        const QString t = DecodeCp932(m_bytes.sliced(m_pos, count));
        m_pos += count;
        return t;
    }

private:
    void take(void* out, qsizetype n) {
        if (!m_ok || m_bytes.size() - m_pos < n) {
            m_ok = false;
            return;
        }
        std::memcpy(out, m_bytes.data() + m_pos, static_cast<std::size_t>(n));
        m_pos += n;
    }

    QByteArrayView m_bytes;
    qsizetype m_pos = 0;
    bool m_ok = true;
};

void readRow(Reader& r, X1TableRow& row) {
    row.Mark = r.u8();
    row.Bound = r.i32();
    row.FixedScore = r.i16();
    row.CoefA = r.i32();
    row.CoefB = r.i32();
    row.CoefC = r.i32();
}

void readRow(Reader& r, ScoreTableRow& row) {
    row.Mark = r.u8();
    row.Bound = r.i32();
    row.Score = r.i16();
}

template <std::size_t N>
void readRow(Reader& r, std::uint8_t& mark, std::int32_t& bound, std::array<float, N>& v) {
    mark = r.u8();
    bound = r.i32();
    for (float& f : v)
        f = r.f32();
}

void readRow(Reader& r, WSaigaiRow& row) {
    readRow(r, row.Mark, row.Bound, row.Value);
}
void readRow(Reader& r, WKeiriRow& row) {
    readRow(r, row.Mark, row.Bound, row.Value);
}

void readRow(Reader& r, ShikakuRow& row) {
    row.Mark = r.u8();
    row.Code = r.text();
    row.Name = r.text();
    for (float& f : row.Points)
        f = r.f32();
}

template <class Row, std::size_t N> void readRows(Reader& r, std::array<Row, N>& rows, int count) {
    for (int i = 0; i < count && r.ok(); ++i)
        readRow(r, rows[static_cast<std::size_t>(i)]);
}

// The largest file that can matter: every table at its widest, texts at their longest.  Anything
// after it is ignored, so it is never read.
constexpr qint64 MaxUsefulBytes =
    ShikakuTableOffset(1) + qint64{ShikakuTableRowsMax} * (ShikakuRowFixedBytes + 2 * 65535);

QString withSlash(const QString& folder) {
    return folder.isEmpty() || folder.endsWith(u'/') ? folder : folder + u'/';
}

} // namespace

bool ParseHyotenTables(QByteArrayView bytes, ScoringTables& tables) {
    auto fresh = std::make_unique<ScoringTables>(tables);
    ScoringTables& t = *fresh;
    Reader r(bytes);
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
    tables = std::move(t);
    return true;
}

bool LoadHyotenTables(ScoringTables& tables) {
    return LoadHyotenTables(tables, GetAppPath());
}

bool LoadHyotenTables(ScoringTables& tables, const QString& folder, HyotenReadError* error) {
    const QString path = withSlash(folder) + HyotenFileName(tables.UseTables2006);
    const auto fail = [&](HyotenReadError kind) {
        if (error)
            *error = kind;
        return false;
    };
    if (error)
        *error = HyotenReadError::None;

    if (!PathExists(path)) {
        UnloadSplash();
        ShowMessage(u"システムが動作するのに必要なファイル"_s + GetFileName(path) + u"が見つかりません。"_s,
                    MessageIcon::Critical);
        return fail(HyotenReadError::Missing);
    }

    QFile file(path);
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly)) {
        ErrTrap(AppError(75, u"評点テーブルファイル "_s + GetFileName(path) + u" を開けません。"_s,
                         ProjectName()));
        return fail(HyotenReadError::Unreadable);
    }
    const QByteArray bytes = file.read(MaxUsefulBytes);
    if (file.error() != QFileDevice::NoError) {
        ErrTrap(AppError(75, u"評点テーブルファイル "_s + GetFileName(path) + u" を読み込めません。"_s,
                         ProjectName()));
        return fail(HyotenReadError::Unreadable);
    }
    if (!ParseHyotenTables(bytes, tables)) {
        ErrTrap(AppError(62,
                         u"評点テーブルファイル "_s + GetFileName(path) +
                             u" が途中で終わっています。ファイルが壊れている可能性があります。"_s,
                         ProjectName()));
        return fail(HyotenReadError::TooShort);
    }
    return true;
}

} // namespace nv
