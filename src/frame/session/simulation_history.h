#pragma once

// The simulation history: the log of the applied simulation cases ("simset.dat" in the work
// folder) appended to a history text file of the user's choice, behind a header block saying
// when and from which data file the cases came.  Shift-JIS text, lines ending in CR LF.

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace nv {

// The first two lines that make a text file a history file.
inline constexpr char RirekiFamilyLine[] = "Taliso2006";
inline constexpr char RirekiProductLine[] = "QK52";

// The header of one history block, each line ended by CR LF: the two identification lines and
// the whole header for a new file, the separator and the header for a block that continues one.
QByteArray RirekiHeader(bool continuing, const QString& dataPath, const QDateTime& when);

// Whether the file at `path` is a history file (first line exactly "Taliso2006", second exactly
// "QK52").
bool IsRirekiFile(const QString& path);

// Whether saving the history would put anything in a file: the simulation log holds lines, or
// `rirekiFile` names an earlier history that the save carries to the chosen file.  After the log
// was dropped (元のデータに戻す, another file opened) with no earlier history, there is nothing.
bool HistoryToSave(const QString& rirekiFile);

// Appends the simulation log to the history file `historyPath` (continuing the history file
// `rirekiFile` names, copied there first when it is another file; a new history replaces
// whatever `historyPath` held), writes `dataPath` behind "ファイル名：" and sets `rirekiFile` to
// `historyPath`.  The history file is replaced in one step, so a failed write leaves it as it
// was; the log is deleted only once its lines are in the history.  False when the history could
// not be written (the log is then kept); `systemError` (when given) then receives the system's
// cause (WriteFileAtomically).
bool SaveRireki(const QString& historyPath, const QString& dataPath, QString& rirekiFile,
                const QDateTime& when = QDateTime::currentDateTime(), int* systemError = nullptr);

} // namespace nv
