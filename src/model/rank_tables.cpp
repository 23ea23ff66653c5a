#include "model/rank_tables.h"

#include "model/byte_reader.h"

#include "platform/app_info.h"
#include "platform/error_reporter.h"
#include "platform/file_utils.h"
#include "platform/text_codec.h"

#include <QDir>
#include <QFileInfo>
#include <QtEndian>

#include <cstring>

namespace nv {

using namespace Qt::StringLiterals;

RankTables::RankTables() {
    InitRankTables(*this);
}

void InitRankTables(RankTables& tables) {
    for (int t = 0; t < RankTableCount; ++t) {
        tables.RankTable[static_cast<std::size_t>(t)].assign(RankRowsInitial, RankRow{});
        tables.RankCount[static_cast<std::size_t>(t)] = RankRowsInitial;
    }
}

QString RankFolderPath() {
    const QString folder = GetWorkPath() + u"RnkDt/"_s;
    QDir().mkpath(folder);
    return folder;
}

QString WorkingRankFilePath() {
    return RankFolderPath() + QString::fromUtf16(WorkingRankFileName);
}

namespace {

void putI16(QByteArray& out, std::int16_t v) {
    char b[2];
    qToLittleEndian<qint16>(v, b);
    out.append(b, 2);
}

void putI32(QByteArray& out, std::int32_t v) {
    char b[4];
    qToLittleEndian<qint32>(v, b);
    out.append(b, 4);
}

// The smallest row: an empty symbol and the two bounds.
constexpr qsizetype MinRowBytes = 2 + 4 + 4;

} // namespace

QString FitRankSymbol(const QString& symbol) {
    if (EncodeCp932(symbol).size() <= RankSymbolMaxBytes)
        return symbol;
    qsizetype bytes = 0;
    qsizetype end = 0;
    while (end < symbol.size()) {
        const bool pair =
            symbol[end].isHighSurrogate() && end + 1 < symbol.size() && symbol[end + 1].isLowSurrogate();
        const qsizetype next = end + (pair ? 2 : 1);
        bytes += EncodeCp932(QStringView(symbol).sliced(end, next - end)).size();
        if (bytes > RankSymbolMaxBytes)
            break;
        end = next;
    }
    return symbol.left(end);
}

QByteArray WriteRankBytes(const RankTables& tables) {
    QByteArray out;
    for (int t = 0; t < RankTableCount; ++t) {
        const std::vector<RankRow>& rows = tables.RankTable[static_cast<std::size_t>(t)];
        const auto count = static_cast<std::int32_t>(rows.size());
        putI32(out, count); // RankCount always equals the rows held
        putI16(out, 1);     // one dimension
        putI32(out, count); // its elements
        putI32(out, 0);     // its lower bound
        for (const RankRow& row : rows) {
            const QByteArray symbol = EncodeCp932(FitRankSymbol(row.RankSymbol));
            out.append(char(symbol.size() & 0xff));
            out.append(char((symbol.size() >> 8) & 0xff));
            out.append(symbol);
            putI32(out, row.UpperP);
            putI32(out, row.LowerP);
        }
    }
    return out;
}

bool ParseRankBytes(QByteArrayView bytes, RankTables& tables) {
    RankTables read;
    ByteReader r(bytes);
    for (int t = 0; t < RankTableCount && r.ok(); ++t) {
        const std::int32_t count = r.i32();
        const std::int16_t dimensions = r.i16();
        const std::int32_t elements = r.i32();
        const std::int32_t lower = r.i32();
        // Checked before anything is allocated: a damaged count must not size the table.
        if (!r.ok() || count < 0 || count > RankRowsMax || dimensions != 1 || elements != count ||
            lower != 0 || r.left() < qsizetype{count} * MinRowBytes) {
            r.invalidate();
            break;
        }
        std::vector<RankRow>& rows = read.RankTable[static_cast<std::size_t>(t)];
        rows.assign(static_cast<std::size_t>(count), RankRow{});
        for (RankRow& row : rows) {
            ByteReader symbol = r;
            if (symbol.u16() > RankSymbolMaxBytes) {
                r.invalidate();
                break;
            }
            row.RankSymbol = r.text();
            row.UpperP = r.i32();
            row.LowerP = r.i32();
        }
        read.RankCount[static_cast<std::size_t>(t)] = count;
    }
    if (!r.ok())
        return false;
    tables = std::move(read);
    return true;
}

RankFileFault ReadRankFile(RankTables& tables, const QString& path) {
    // Nothing beyond what 29 tables can take is read: a larger file is no rank table.
    const SmallFileRead read = ReadSmallFile(path, RankFileMaxBytes);
    switch (read.error) {
    case SmallFileError::None:
        break;
    case SmallFileError::Missing:
        return RankFileFault::Missing;
    case SmallFileError::NotRegular:
        return RankFileFault::NotRegular;
    case SmallFileError::TooLarge:
        return RankFileFault::Damaged;
    case SmallFileError::Unreadable:
        return RankFileFault::Unreadable;
    }
    return ParseRankBytes(*read.bytes, tables) ? RankFileFault::None : RankFileFault::Damaged;
}

namespace {

// The sentence that tells why the rank file at `path` was not read ("" when it was, or when
// nothing is there).
QString rankFileFaultText(const QString& path, RankFileFault fault) {
    const QString subject = u"格付ファイル "_s + GetFileName(path);
    switch (fault) {
    case RankFileFault::None:
    case RankFileFault::Missing:
        return {};
    case RankFileFault::NotRegular:
        return SmallFileRead{std::nullopt, SmallFileError::NotRegular}.messageAbout(subject);
    case RankFileFault::Unreadable:
        return SmallFileRead{std::nullopt, SmallFileError::Unreadable}.messageAbout(subject);
    case RankFileFault::Damaged:
        break;
    }
    return subject + u" が壊れているため読み込めません。格付表は変更されていません。"_s;
}

void reportRankFileFault(const QString& text, RankFileFault fault) {
    ErrTrap(AppError(fault == RankFileFault::Damaged ? 62 : 75, text, ProjectName()));
}

} // namespace

bool LoadRankFile(RankTables& tables, const QString& path) {
    if (path.isEmpty() || !PathExists(path))
        return false;
    const RankFileFault fault = ReadRankFile(tables, path);
    if (fault != RankFileFault::None && fault != RankFileFault::Missing)
        reportRankFileFault(rankFileFaultText(path, fault), fault);
    return fault == RankFileFault::None;
}

WorkingRankLoad LoadWorkingRankFile(RankTables& tables, const QString& path) {
    if (path.isEmpty())
        return WorkingRankLoad::Absent;
    const RankFileFault fault = ReadRankFile(tables, path);
    switch (fault) {
    case RankFileFault::None:
        return WorkingRankLoad::Loaded;
    case RankFileFault::Missing:
        return WorkingRankLoad::Absent;
    case RankFileFault::NotRegular:
        // A folder, a pipe or a device in its place is the user's too: it is set aside like a
        // file that cannot be read, so that the exit's save neither fails on it nor replaces it.
    case RankFileFault::Unreadable:
    case RankFileFault::Damaged:
        break;
    }
    // The working table is written anew at every exit; the tables in this one would be lost.
    const std::optional<QString> kept = MoveAside(path, QString::fromUtf16(RankFileKeptMark));
    const QString outcome =
        kept
            ? u"このファイルは "_s + ElidePath(*kept) + u" に名前を変えて残しました。"_s
            : u"このファイルの名前を変えられなかったため、終了するときも格付表をこのファイルには保存しません。"_s;
    reportRankFileFault(rankFileFaultText(path, fault) + u'\n' + outcome, fault);
    return kept ? WorkingRankLoad::Kept : WorkingRankLoad::InTheWay;
}

bool SaveRankFile(const RankTables& tables, const QString& path) {
    const QFileInfo info(path);
    // A read-only file stays as it is, as the user meant it to.
    constexpr auto anyWrite = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    // Checked by its permissions too: an administrator could write it, but it was marked read-only.
    if (info.exists() && (info.isDir() || !info.isWritable() || !(info.permissions() & anyWrite))) {
        ErrTrap(AppError(
            75, u"格付ファイル "_s + GetFileName(path) + u" は書き込みできないため保存できません。"_s,
            ProjectName()));
        return false;
    }
    const QByteArray bytes = WriteRankBytes(tables);
    int systemError = 0;
    if (!WriteFileAtomically(path, bytes, &systemError)) {
        const QString cause = WriteFailureCause(systemError);
        ErrTrap(AppError(75,
                         u"格付ファイル "_s + GetFileName(path) + u" を保存できません。"_s +
                             (cause.isEmpty() ? QString() : u'\n' + cause),
                         ProjectName()));
        return false;
    }
    return true;
}

QString GetRank(const RankTables& tables, int tradeIndex, int p) {
    if (tradeIndex < 0)
        return QString();
    if (tradeIndex >= RankTableCount) {
        ErrTrap(AppError(9, u"インデックスが有効範囲にありません。"_s, ProjectName()));
        return QString();
    }
    for (const RankRow& row : tables.RankTable[static_cast<std::size_t>(tradeIndex)]) {
        if (row.LowerP <= p && (row.UpperP == 0 || row.UpperP >= p))
            return row.RankSymbol.isEmpty() ? u"－"_s : row.RankSymbol;
    }
    return u"－"_s;
}

} // namespace nv
