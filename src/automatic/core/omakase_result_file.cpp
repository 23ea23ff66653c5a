#include "automatic/core/omakase_result_file.h"

#include "automatic/core/sub_simulation_catalogue.h"
#include "platform/app_info.h"
#include "platform/file_utils.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QtEndian>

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

} // namespace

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

OmakaseResultRead DecodeOmakaseResultGrid(const QByteArray& bytes) {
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
    if (rows > static_cast<std::uint32_t>(OmakaseResultMaxRows) ||
        cols > static_cast<std::uint32_t>(OmakaseResultMaxCols) || fixedRows > rows || fixedCols > cols)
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
        QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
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
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return {std::nullopt, QStringLiteral("結果ファイルが見つかりません。")};
    // The largest sane file bounds the read, so a huge foreign file is not taken into memory.
    constexpr qint64 maxBytes = qint64{64} * 1024 * 1024;
    if (file.size() > maxBytes)
        return refused();
    return DecodeOmakaseResultGrid(file.readAll());
}

void RemoveOmakaseResultFiles(const QString& folder) {
    static const QRegularExpression name(QStringLiteral("^[ktsgd][0-9]{4}\\.omd$"));
    QDir dir(folderOrWork(folder));
    const QStringList files = dir.entryList({QStringLiteral("*.omd")}, QDir::Files);
    for (const QString& f : files)
        if (name.match(f).hasMatch())
            dir.remove(f);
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
