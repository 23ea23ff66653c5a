#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

class QFile;

namespace nv {

// Small path helpers used everywhere.  Paths use "/" between folders; none of these functions
// shows anything to the user.

// True when `path`, with leading and trailing blanks removed, is not empty and a file or folder
// exists at `path`.
bool PathExists(const QString& path);
// True when `path` is not empty and names an existing entry that is not a folder.
bool FileExists(const QString& path);
// `path` with "/" appended unless it already ends in one (so "" gives "/").  The name is kept
// from the folder helpers of old.
QString AddBackslash(const QString& path);
// The text before the last "/" (without it); the whole path when it has none.
QString GetParentPath(const QString& path);
// The text after the last "/"; the whole path when it has none.
QString GetFileName(const QString& path);
// The canonical absolute form of an existing path (links resolved, "." and ".." removed):
// "" for "", and nothing (std::nullopt) when nothing exists at the path, which the caller
// reports as error 53 (file not found) when it has to.
std::optional<QString> GetLongPath(const QString& path);
// The text before its first NUL character; the whole text when it has none.
QString TrimAtNul(const QString& text);
// Creates a new empty file with a fresh name in the temporary folder, ending in `extension`
// (given with its dot, e.g. ".tdf"), and returns its path; the caller owns the file and removes
// it.  Falls back to the work folder when the temporary folder cannot take it; "" when no file
// could be created at all.
QString GetTempFilePath(const QString& extension);
// Replaces the file at `path` with `bytes` under a temporary name beside it, so that the old file
// stays whole until the new one is complete on disk.  False (the old file untouched) for an empty
// path, a folder, or any failure to write.  A link is saved through (the file it names is
// replaced), and a replaced file keeps its permissions.  After a successful write the stale
// temporary files of earlier saves that were cut off are removed from the folder
// (save_leftovers.h); the leftovers of this file itself go before the write, so that a save cut off
// earlier leaves nothing once a later save of the file has been tried.  On failure `systemError`
// (when given) receives the system's cause, an errno value (ENOSPC for a full disk).
bool WriteFileAtomically(const QString& path, const QByteArray& bytes, int* systemError = nullptr);
// The system's cause of a failed write (an errno value) as a sentence for the user:
// "ディスクの空き容量が足りません。" for a full disk, "書き込む権限がありません。" for a file or folder
// the user may not write; "" for 0.
QString WriteFailureCause(int systemError);
// True when WriteFileAtomically could write `path` now: its folder (the folder of the file a link
// there names) exists and takes new files, and a file already there may be written by this user.
// Lets a writer that produces its bytes over a long job refuse an unwritable path before it starts.
bool CanWriteFileAtomically(const QString& path);
// Removes whatever stands at `path` unless it is a folder: a file, a link (never what it names), a
// pipe, a socket or a device node.  True when nothing but a folder is left there.
bool RemoveUnlessFolder(const QString& path);
// Gives the file (or link) at `path` a new name beside it, so that what it holds is kept when
// something new is written at `path`: `path` followed by `mark`, and when that name is taken by
// an earlier one, by `mark` and 2, 3 ...  A name already there is never written over.  The new
// path, or nothing when the file could not be renamed (nothing there, a folder that takes no
// changes, no free name).
std::optional<QString> MoveAside(const QString& path, const QString& mark);
// The mark of a file of the user's that the program could not use and kept aside under a new name
// rather than write over it (a working rank table, a settings file).
inline constexpr const char16_t* DamagedFileMark = u".破損";
// Creates every missing folder of `path`, outermost first.  True when the whole path exists as a
// folder afterwards; false for an empty path or when a level cannot be created.
bool CreateFolderPath(const QString& path);

// True when `path` is longer than the system takes for a path (PATH_MAX bytes once encoded).
// Such a path names nothing that can exist, and every look-up of it is wasted work, so it is
// refused before anything is asked of the file system.
bool PathTooLong(const QString& path);
// The longest name in bytes that the file system of `folder` takes for an entry in it (255 on the
// common ones); 255 when the folder cannot be asked (it does not exist yet).
qsizetype LongestFileName(const QString& folder);
// True when `name` (a file name without its folder) has more bytes than `folder` takes.  A save
// dialog refuses such a name with FileNameTooLongMessage before anything is written.
bool FileNameTooLong(const QString& folder, const QString& name);
// "'<name>' は、ファイル名が長すぎるため保存できません。…": the name as it was tried, and how long a
// name the folder takes, in full-width and half-width characters.
QString FileNameTooLongMessage(const QString& folder, const QString& name);

// True when `path` names a regular file (links followed): not a folder, a pipe, a socket or a
// device, whose opening or reading could wait forever.
bool IsRegularFile(const QString& path);
// Opens the regular file at `path` for reading into `file`.  The opening itself never waits (a
// pipe that appears between a check and the opening is refused, not waited on), and what was
// opened is checked to be a regular file.  False, with `file` closed, for anything else.
bool OpenRegularFile(QFile& file, const QString& path);
// Why a small file of the program's own could not be read.
enum class SmallFileError {
    None,
    Missing,    // nothing at the path (or the path is empty or too long)
    NotRegular, // a folder, a pipe, a socket or a device: never opened for reading, never waited on
    TooLarge,   // more than the stated limit (also a file that grows past it while it is read)
    Unreadable, // no permission, or a failure while reading
};
struct SmallFileRead {
    std::optional<QByteArray> bytes; // the whole file; nullopt when refused
    SmallFileError error = SmallFileError::None;
    // The reason in a sentence for the user ("" when the file was read).
    QString message() const;
    // The reason as a sentence about `subject`, the file as the user knows it ("説明ファイル
    // a.html"): "<subject> は通常のファイルではないため読み込めません。" and the like.
    QString messageAbout(const QString& subject) const;
};
// The one way the program reads a small file of its own by path (result files, definitions,
// explanations, logs, help pages): a regular file only (links followed), opened without waiting,
// read whole when it holds at most `maxBytes` bytes and refused otherwise.  Nothing beyond
// `maxBytes` + 1 bytes is ever read, so a file that never ends cannot exhaust the memory.
SmallFileRead ReadSmallFile(const QString& path, qint64 maxBytes);

// `path` shortened for a message: a path of more than `maxLength` characters keeps its start and
// its end with "…" between them, so that a message box stays readable whatever a caller passed.
QString ElidePath(const QString& path, qsizetype maxLength = 160);

// Folder ids of the special-folder lookup (the numbers of the old folder ids).
namespace SpecialFolder {
inline constexpr int MyDocuments = 5;
inline constexpr int WindowsFolder = 36;
inline constexpr int SystemFolder = 37;
inline constexpr int ProgramFiles = 38;
} // namespace SpecialFolder

// The path of a special folder, without a trailing "/"; "" when there is none.
//   5  the user's documents folder;
//   38 the folder the program is installed in: the parent of the program folder (e.g. "/usr"
//      for a program in "/usr/bin", "/opt/norvesta" for one in "/opt/norvesta/bin");
//   36, 37 (the system's own folders) and every other id: "", as this platform has no such
//      folder; callers fall back to the program folder.
QString GetSpecialFolder(int id);

} // namespace nv
