#include "files/file_probe.h"

#include "files/record_io.h"
#include "platform/file_utils.h"
#include "platform/message_service.h"

#include <QFile>
#include <QFileInfo>

namespace nv {

using namespace Qt::StringLiterals;

namespace FileMessages {

QString NotCompanyFile(const QString& path) {
    return u"'"_s + ElidePath(path) + u"' は"_s + u"セラヴィット"_s + u"ファイルではありません。"_s;
}

QString NotSimulationFile(const QString& path) {
    return u"'"_s + ElidePath(path) + u"' はシミュレーション結果ファイルではありません。"_s;
}

QString NotTalisoFile(const QString& path) {
    return ElidePath(path) + u"はTalisoデータファイルではありません。"_s;
}

QString NotFound(const QString& path) {
    return ElidePath(path) + u"が見つかりません。"_s;
}

QString CannotOpen(const QString& path) {
    return ElidePath(path) + u"を開けません。"_s;
}

QString NotRegularFile(const QString& path) {
    return u"'"_s + ElidePath(path) + u"' は、フォルダーやパイプなどの通常のファイルでないため開けません。"_s;
}

QString UnknownVersion() {
    return u"このファイルは、ファイルバージョンが不明なため読み込めません。"_s;
}

QString NewerSystem() {
    return u"このファイルは、現在使用しているシステムより新しいシステムで作成されています。読み込むには最新システムにアップデートする必要があります。"_s;
}

QString OldSimulationFile() {
    return u"このファイルは、古いバージョンのシミュレーション結果ファイルのため読み込めません。"_s;
}

QString OldFormatNoConverter() {
    return u"このファイルは、古いバージョンの形式で作成されているため読み込めません。"_s;
}

QString ConversionFailed() {
    return u"このファイルは、古いバージョンの形式から変換できなかったため読み込めません。"_s;
}

namespace {

// The subject of a message about the contents of a file: the file by its name, as the other
// messages about a file name it, or "this file" where no name is known.
QString fileSubject(const QString& path) {
    return path.isEmpty() ? u"このファイルは、"_s : u"'"_s + ElidePath(path) + u"' は、"_s;
}

} // namespace

QString Damaged(const QString& path) {
    return fileSubject(path) + u"データが壊れているか途中で切れているため読み込めません。"_s;
}

QString TooLarge(const QString& path) {
    return fileSubject(path) + u"データファイルとしては大きすぎるため読み込めません。"_s;
}

} // namespace FileMessages

namespace {

// The header is a text of at most 65,535 bytes and two 16-bit integers.
constexpr qsizetype MaxHeaderBytes = 2 + 65535 + 2 + 2;

bool hasExtension(const QString& path, QLatin1StringView extension) {
    return path.right(4).compare(extension, Qt::CaseInsensitive) == 0;
}

bool isTalisoFamily(const FileVersionData& header) {
    return header.FileKind.left(6).compare(u"Taliso"_s, Qt::CaseInsensitive) == 0;
}

// The simulation files this program writes carry their own family word; the company data files
// of the statement program carry another.  A file renamed to the other extension is told apart by
// it, so the user hears that it is the wrong kind of file rather than one of a newer system.
bool isSimulationWord(const FileVersionData& header) {
    return header.FileKind.compare(TsfFamilyWord(), Qt::CaseInsensitive) == 0;
}

ProbeResult refused(QString message) {
    return ProbeResult{TdfFormat::Refused, std::move(message)};
}

ProbeResult accepted(int code) {
    return ProbeResult{code, {}};
}

// Majors 0 to 7, shared by both probes.
std::optional<ProbeResult> olderFormatOf(int major, int minor) {
    switch (major) {
    case 0:
    case 1:
        return accepted(TdfFormat::Old0To1);
    case 2:
        return accepted(TdfFormat::Old2);
    case 3:
    case 4:
        // Never released as data files.  Refused with a message: a user who picks such a file
        // must learn why nothing opens.
        return refused(FileMessages::UnknownVersion());
    case 5:
        return minor <= 0 ? accepted(TdfFormat::Old5) : refused(FileMessages::UnknownVersion());
    case 6:
        return minor <= 0 ? accepted(TdfFormat::Old6) : refused(FileMessages::UnknownVersion());
    case 7:
        if (minor == 0)
            return accepted(TdfFormat::V70);
        if (minor == 1)
            return accepted(TdfFormat::V71);
        // A negative minor is as unknown as a too large one.
        return refused(FileMessages::UnknownVersion());
    default:
        return std::nullopt;
    }
}

// Reads the header of the file at `path`; an empty message means it was read.
ProbeResult readHeader(const QString& path, FileVersionData& header, const QString& foreignMessage) {
    // A folder, a pipe or a device is not a data file; a pipe would keep the open waiting for a
    // writer and the read for data that never comes.
    QFile file;
    if (!OpenRegularFile(file, path))
        return refused(PathExists(path) && !IsRegularFile(path) ? FileMessages::NotRegularFile(path)
                                                                : FileMessages::CannotOpen(path));
    const QByteArray start = file.read(MaxHeaderBytes);
    if (const auto read = ReadFileVersion(start)) {
        header = *read;
        return accepted(0);
    }
    // Too short to hold a header: not one of our files.
    return refused(foreignMessage);
}

} // namespace

QString TsfFamilyWord() {
    return u"TalisoQk"_s;
}

ProbeResult TdfFormatOf(int major, int minor) {
    if (major < 0)
        return refused(FileMessages::UnknownVersion());
    if (const auto older = olderFormatOf(major, minor))
        return *older;
    // A negative minor says nothing about a newer system; it is simply not a version we know.
    if ((major == 8 || major == 9) && minor < 0)
        return refused(FileMessages::UnknownVersion());
    if (major == 8 && minor <= 6)
        return accepted(TdfFormat::V80 + minor);
    if (major == 9 && minor <= 3)
        return accepted(TdfFormat::V90 + minor);
    return refused(FileMessages::NewerSystem());
}

ProbeResult TsfFormatOf(int major, int minor) {
    if (major < 0)
        return refused(FileMessages::UnknownVersion());
    if (const auto older = olderFormatOf(major, minor))
        return *older;
    if (major == 8 && minor == 6)
        return accepted(TsfFormatCurrent);
    if (major == 8 && minor < 6)
        return refused(FileMessages::UnknownVersion());
    return refused(FileMessages::NewerSystem());
}

std::optional<FileVersionData> ReadFileVersion(QByteArrayView bytes) {
    RecordReader reader(bytes);
    FileVersionData header;
    if (!ReadRecord(reader, header))
        return std::nullopt;
    return header;
}

ProbeResult TsfHeaderResult(const FileVersionData& header, const QString& path) {
    if (!isTalisoFamily(header))
        return refused(FileMessages::NotTalisoFile(path));
    // Only the layouts since 8.x are known to carry the simulation word; older simulation files
    // keep the version table's answer.
    if (header.MajorVersion >= 8 && !isSimulationWord(header))
        return refused(FileMessages::NotSimulationFile(path));
    return TsfFormatOf(header.MajorVersion, header.MinorVersion);
}

ProbeResult ProbeTdfFile(const QString& path) {
    try {
        if (PathTooLong(path))
            return refused(FileMessages::NotFound(path));
        if (!hasExtension(path, ".tdf"_L1))
            return refused(FileMessages::NotCompanyFile(path));
        if (!PathExists(path))
            return refused(FileMessages::NotFound(path));
        FileVersionData header;
        ProbeResult read = readHeader(path, header, FileMessages::NotCompanyFile(path));
        if (!read.message.isEmpty())
            return read;
        if (!isTalisoFamily(header) || isSimulationWord(header))
            return refused(FileMessages::NotCompanyFile(path));
        return TdfFormatOf(header.MajorVersion, header.MinorVersion);
    } catch (...) {
        return refused(FileMessages::CannotOpen(path));
    }
}

ProbeResult ProbeTsfFile(const QString& path) {
    try {
        if (PathTooLong(path))
            return refused(FileMessages::NotFound(path));
        if (!hasExtension(path, ".tsf"_L1))
            return refused(FileMessages::NotSimulationFile(path));
        if (!PathExists(path))
            return refused(FileMessages::NotFound(path));
        FileVersionData header;
        ProbeResult read = readHeader(path, header, FileMessages::NotTalisoFile(path));
        if (!read.message.isEmpty())
            return read;
        return TsfHeaderResult(header, path);
    } catch (...) {
        return refused(FileMessages::CannotOpen(path));
    }
}

namespace {

int check(const ProbeResult& result, bool quiet) {
    if (result.code != TdfFormat::Refused)
        return result.code;
    if (!quiet && !result.message.isEmpty())
        ShowMessage(result.message, MessageIcon::Warning);
    return TdfFormat::Refused;
}

} // namespace

int CheckTdfFile(const QString& path, bool quiet) {
    return check(ProbeTdfFile(path), quiet);
}

int CheckTsfFile(const QString& path, bool quiet) {
    return check(ProbeTsfFile(path), quiet);
}

} // namespace nv
