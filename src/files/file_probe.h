#pragma once

// The probe that runs before a company data file (".tdf") or a simulation file (".tsf") is read
// and whenever the file dialogs list files: extension, existence, the family word of the header
// and the header's version, turned into the format code that selects the reader.  A probe reads
// only the header and never touches the data model.

#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <optional>

namespace nv {

// The header record of every company data file and simulation file.
struct FileVersionData {
    QString FileKind; // family word; its first 6 characters are "Taliso", letter case ignored
    std::int16_t MajorVersion = 0;
    std::int16_t MinorVersion = 0;

    template <class W> void walk(W& w) { w(FileKind), w(MajorVersion), w(MinorVersion); }
    friend bool operator==(const FileVersionData&, const FileVersionData&) = default;
};

// Format codes of company data files (CheckTdfFile).  0 refuses the file.
namespace TdfFormat {
inline constexpr int Refused = 0;
inline constexpr int Old0To1 = 1; // majors 0 and 1: only through the converter
inline constexpr int Old2 = 2;
inline constexpr int Old5 = 3;
inline constexpr int Old6 = 4;
inline constexpr int V70 = 5;
inline constexpr int V71 = 6;
inline constexpr int V80 = 7; // 7 to 11: 8.0 to 8.4 (V80 + minor)
inline constexpr int V84 = 11;
inline constexpr int V85 = 12;
inline constexpr int V86 = 13;
inline constexpr int V90 = 14; // 14 to 17: 9.0 to 9.3 (V90 + minor)
inline constexpr int V93 = 17;
} // namespace TdfFormat

// The one simulation-file format that is opened (CheckTsfFile); 1 to 6 are older ones.
inline constexpr int TsfFormatCurrent = 7;

// The outcome of a probe: the format code, and the message to show when the file is refused
// (empty only for a file that was accepted).
struct ProbeResult {
    int code = TdfFormat::Refused;
    QString message;
};

// The family word of the simulation files this program writes ("TalisoQk").  A header with this
// word is a simulation file's, whatever the extension says.
QString TsfFamilyWord();

// The version tables alone.
ProbeResult TdfFormatOf(int major, int minor);
ProbeResult TsfFormatOf(int major, int minor);

// The simulation probe's answer for a header already read from the file at `path`: family word,
// kind and version.
ProbeResult TsfHeaderResult(const FileVersionData& header, const QString& path);

// The probes without any message box: the caller decides whether to show the message.
ProbeResult ProbeTdfFile(const QString& path);
ProbeResult ProbeTsfFile(const QString& path);

// The probes as the program calls them: when not quiet, a refused file's message is shown (one
// box at most, warning icon, under the program's title).  Return the format code; 0 refuses.
int CheckTdfFile(const QString& path, bool quiet);
int CheckTsfFile(const QString& path, bool quiet);

// The header at the start of `bytes`; nullopt when the bytes cannot hold one.
std::optional<FileVersionData> ReadFileVersion(QByteArrayView bytes);

// Messages of the probes and readers.
namespace FileMessages {
QString NotCompanyFile(const QString& path); // "'…' は" "セラヴィット" "ファイルではありません。"
QString NotSimulationFile(const QString& path); // "'…' はシミュレーション結果ファイルではありません。"
QString NotTalisoFile(const QString& path); // "…はTalisoデータファイルではありません。"
QString NotFound(const QString& path);      // "…が見つかりません。"
QString CannotOpen(const QString& path);    // "…を開けません。"
// "'…' は、フォルダーやパイプなどの通常のファイルでないため開けません。"
QString NotRegularFile(const QString& path);
QString UnknownVersion();
QString NewerSystem();
QString OldSimulationFile(); // simulation files older than the current format
QString OldFormatNoConverter();
QString ConversionFailed();
// "'…' は、データが壊れているか途中で切れているため読み込めません。", and the file too large; "この
// ファイルは、…" while the file is not known yet.
QString Damaged(const QString& path = {});
QString TooLarge(const QString& path = {});
} // namespace FileMessages

} // namespace nv
