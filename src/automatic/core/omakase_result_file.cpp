#include "automatic/core/omakase_result_file.h"

#include "automatic/core/sub_simulation_catalogue.h"
#include "platform/app_info.h"
#include "platform/file_utils.h"
#include "simulation/core/simulation_records.h"
#include "simulation/engine/family_module.h"
#include "simulation/trade/kojidaka/kojidaka_simulation.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QtEndian>

#include <algorithm>

namespace nv {

namespace {

constexpr char Magic[] = "NVOMD\r\n\x1a";
constexpr qsizetype MagicSize = 8;

void putU16(QByteArray& out, std::uint16_t v) {
    char b[2];
    qToBigEndian(v, b);
    out.append(b, 2);
}

void putU32(QByteArray& out, std::uint32_t v) {
    char b[4];
    qToBigEndian(v, b);
    out.append(b, 4);
}

// Reads forward through the bytes; every read says whether the bytes were there.
class Reader {
public:
    explicit Reader(const QByteArray& bytes) : bytes_(bytes) {}
    qsizetype left() const { return bytes_.size() - pos_; }
    bool u16(std::uint16_t& v) {
        if (left() < 2)
            return false;
        v = qFromBigEndian<std::uint16_t>(bytes_.constData() + pos_);
        pos_ += 2;
        return true;
    }
    bool u32(std::uint32_t& v) {
        if (left() < 4)
            return false;
        v = qFromBigEndian<std::uint32_t>(bytes_.constData() + pos_);
        pos_ += 4;
        return true;
    }
    bool raw(qsizetype n, QByteArrayView& v) {
        if (n < 0 || left() < n)
            return false;
        v = QByteArrayView(bytes_.constData() + pos_, n);
        pos_ += n;
        return true;
    }

private:
    const QByteArray& bytes_;
    qsizetype pos_ = 0;
};

OmakaseResultRead refused() {
    return {std::nullopt, QStringLiteral("結果ファイルを読み込めません。ファイルが壊れているか、"
                                         "この形式のファイルではありません。")};
}

QString folderOrWork(const QString& folder) {
    return AddBackslash(folder.isEmpty() ? GetWorkPath() : folder);
}

QString codePath(const QString& code, const QString& folder, const char* extension) {
    if (!ParseSubSimCode(code))
        return {};
    return folderOrWork(folder) + code + QLatin1String(extension);
}

// Rank, score change, P and the bidding rank stand before the items of a financial grid.
constexpr std::int32_t FinancialFixedCols = 4;

constexpr std::int32_t financialRows(std::int64_t cap) {
    return 2 + static_cast<std::int32_t>(cap);
}

constexpr std::int32_t financialCols(std::size_t items) {
    return FinancialFixedCols + static_cast<std::int32_t>(items);
}

} // namespace

OmakaseGridBounds OmakaseGridBoundsOf(const QString& code) {
    // Completed amounts: three fixed rows, the rank column, four columns per trade.
    constexpr OmakaseGridBounds kojidaka{3 + static_cast<std::int32_t>(KojidakaCaseCap),
                                         1 + 4 * static_cast<std::int32_t>(KojidakaTrades), 3, 1};
    // The other families: two fixed rows, and before the items the tax change (profit and loss
    // with its variant 1, depreciation, debt forgiveness) and the forgiven debt's gain.
    constexpr OmakaseGridBounds taisyaku{financialRows(FinancialCaseCap), financialCols(TaisyakuItems), 2, 1};
    constexpr OmakaseGridBounds soneki{financialRows(FinancialCaseCap), financialCols(1 + SonekiItems), 2, 1};
    constexpr OmakaseGridBounds syokyaku{financialRows(FinancialCaseCap), financialCols(1 + SyokyakuItems), 2,
                                         1};
    constexpr OmakaseGridBounds saimu{financialRows(SaimuCaseCap), financialCols(2 + SaimuItems), 2, 1};
    const std::optional<SubSimCode> parsed = ParseSubSimCode(code);
    if (!parsed) {
        OmakaseGridBounds all;
        for (const OmakaseGridBounds& b : {kojidaka, taisyaku, soneki, syokyaku, saimu}) {
            all.maxRows = std::max(all.maxRows, b.maxRows);
            all.maxCols = std::max(all.maxCols, b.maxCols);
            all.maxFixedRows = std::max(all.maxFixedRows, b.maxFixedRows);
            all.maxFixedCols = std::max(all.maxFixedCols, b.maxFixedCols);
        }
        return all;
    }
    switch (parsed->family) {
    case SubSimFamily::Kojidaka:
        return kojidaka;
    case SubSimFamily::Taisyaku:
        return taisyaku;
    case SubSimFamily::Soneki:
        return soneki;
    case SubSimFamily::Syokyaku:
        return syokyaku;
    case SubSimFamily::Saimu:
        break;
    }
    return saimu;
}

qint64 OmakaseResultMaxFileBytes(const OmakaseGridBounds& bounds) {
    // Case rows hold numbers of a few dozen characters and only the fixed rows hold headings, so
    // 64 bytes a cell on average is far more than any run writes; a fixed row may still have
    // every cell at its longest.
    constexpr qint64 averageCellBytes = 64;
    const qint64 header = MagicSize + 2 + 4 * 4;
    return header + qint64{4} * bounds.maxCols +
           qint64{bounds.maxFixedRows} * bounds.maxCols * (4 + qint64{OmakaseResultMaxCellBytes}) +
           qint64{bounds.maxRows} * bounds.maxCols * (4 + averageCellBytes);
}

QByteArray EncodeOmakaseResultGrid(const OmakaseResultGrid& grid) {
    QByteArray out(Magic, MagicSize);
    putU16(out, OmakaseResultFileVersion);
    putU32(out, static_cast<std::uint32_t>(grid.rows));
    putU32(out, static_cast<std::uint32_t>(grid.cols));
    putU32(out, static_cast<std::uint32_t>(grid.fixedRows));
    putU32(out, static_cast<std::uint32_t>(grid.fixedCols));
    for (std::int32_t c = 0; c < grid.cols; ++c) {
        const auto i = static_cast<std::size_t>(c);
        putU32(out, static_cast<std::uint32_t>(i < grid.colWidths.size() ? grid.colWidths[i] : 0));
    }
    for (std::int32_t r = 0; r < grid.rows; ++r)
        for (std::int32_t c = 0; c < grid.cols; ++c) {
            const QByteArray utf8 = grid.text(r, c).toUtf8();
            putU32(out, static_cast<std::uint32_t>(utf8.size()));
            out.append(utf8);
        }
    return out;
}

OmakaseResultRead DecodeOmakaseResultGrid(const QByteArray& bytes, const QString& code) {
    Reader in(bytes);
    QByteArrayView magic;
    if (!in.raw(MagicSize, magic) || magic != QByteArrayView(Magic, MagicSize))
        return refused();
    std::uint16_t version = 0;
    if (!in.u16(version) || version != OmakaseResultFileVersion)
        return refused();
    std::uint32_t rows = 0, cols = 0, fixedRows = 0, fixedCols = 0;
    if (!in.u32(rows) || !in.u32(cols) || !in.u32(fixedRows) || !in.u32(fixedCols))
        return refused();
    // A grid has rows and columns both or neither: rows of no column would each still be laid
    // out, as a report page or a line of the window.
    const OmakaseGridBounds bounds = OmakaseGridBoundsOf(code);
    if (rows > static_cast<std::uint32_t>(bounds.maxRows) ||
        cols > static_cast<std::uint32_t>(bounds.maxCols) ||
        fixedRows > static_cast<std::uint32_t>(bounds.maxFixedRows) ||
        fixedCols > static_cast<std::uint32_t>(bounds.maxFixedCols) || fixedRows > rows || fixedCols > cols ||
        (rows == 0) != (cols == 0))
        return refused();
    // Each width and each cell's length take four bytes: the file must hold at least that much
    // before the grid is allocated.
    const std::uint64_t cellCount = std::uint64_t{rows} * cols;
    if (static_cast<std::uint64_t>(in.left()) < 4 * (std::uint64_t{cols} + cellCount))
        return refused();
    OmakaseResultGrid grid;
    grid.resize(static_cast<std::int32_t>(rows), static_cast<std::int32_t>(cols));
    grid.fixedRows = static_cast<std::int32_t>(fixedRows);
    grid.fixedCols = static_cast<std::int32_t>(fixedCols);
    for (std::uint32_t c = 0; c < cols; ++c) {
        std::uint32_t width = 0;
        if (!in.u32(width))
            return refused();
        grid.colWidths[c] = static_cast<std::int32_t>(width);
    }
    for (std::uint64_t i = 0; i < cellCount; ++i) {
        std::uint32_t length = 0;
        QByteArrayView utf8;
        if (!in.u32(length) || length > static_cast<std::uint32_t>(OmakaseResultMaxCellBytes) ||
            !in.raw(static_cast<qsizetype>(length), utf8))
            return refused();
        QStringDecoder decode(QStringDecoder::Utf8,
                              QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
        QString text = decode(utf8);
        if (decode.hasError())
            return refused();
        grid.cells[i] = std::move(text);
    }
    if (in.left() != 0)
        return refused();
    return {std::move(grid), QString()};
}

QString OmakaseResultPath(const QString& code, const QString& folder) {
    return codePath(code, folder, ".omd");
}

bool SaveOmakaseResultFile(const QString& code, const OmakaseResultGrid& grid, const QString& folder) {
    const QString path = OmakaseResultPath(code, folder);
    return !path.isEmpty() && WriteFileAtomically(path, EncodeOmakaseResultGrid(grid));
}

OmakaseResultRead LoadOmakaseResultFile(const QString& code, const QString& folder) {
    const QString path = OmakaseResultPath(code, folder);
    // The largest file a run of the code can write bounds the read.
    const SmallFileRead read = ReadSmallFile(path, OmakaseResultMaxFileBytes(OmakaseGridBoundsOf(code)));
    if (read.error == SmallFileError::Missing)
        return {std::nullopt, QStringLiteral("結果ファイルが見つかりません。")};
    if (!read.bytes)
        return {std::nullopt, QStringLiteral("結果ファイルを読み込めません。") + read.message()};
    return DecodeOmakaseResultGrid(*read.bytes, code);
}

void RemoveOmakaseResultFiles(const QString& folder) {
    static const QRegularExpression name(QStringLiteral("^[ktsgd][0-9]{4}\\.omd$"));
    QDir dir(folderOrWork(folder));
    // Pipes, devices and links under a result's name go too (a link itself, not what it names).
    const QStringList files =
        dir.entryList({QStringLiteral("*.omd")}, QDir::Files | QDir::System | QDir::Hidden);
    for (const QString& f : files)
        if (name.match(f).hasMatch())
            RemoveUnlessFolder(dir.filePath(f));
}

QString SkipMarkerPath(const QString& code, const QString& folder) {
    return codePath(code, folder, ".omg");
}

bool HasSkipMarker(const QString& code, const QString& folder) {
    return FileExists(SkipMarkerPath(code, folder));
}

bool SetSkipMarker(const QString& code, bool skip, const QString& folder) {
    const QString path = SkipMarkerPath(code, folder);
    if (path.isEmpty())
        return false;
    if (!skip)
        return !QFile::exists(path) || QFile::remove(path);
    return FileExists(path) || WriteFileAtomically(path, QByteArray());
}

} // namespace nv
