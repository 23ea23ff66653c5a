#pragma once

// The simulation log: every change applied to the working data (a simulation's apply, an edit in
// the data review) is appended as one entry to a Shift-JIS text file with CRLF line ends in the
// work folder.  An entry is an empty line, the frame line, the title, the frame line, the
// writer's lines and an empty line.  A log that cannot be written does not stop the change; the
// user is told once per session that the history is incomplete.

#include "model/decimal.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace nv {

enum class SimLogFile {
    Main,    // "simset.dat"
    Reverse, // "simset_g.dat", the reverse calculation's own log
};

QString SimLogFileName(SimLogFile file);
// The file in the work folder.
QString SimLogPath(SimLogFile file);
// The log a simulation's apply writes to: the reverse calculation's while it runs.
inline SimLogFile SimLogFor(bool gyakusanRunning) {
    return gyakusanRunning ? SimLogFile::Reverse : SimLogFile::Main;
}

// The title of a simulation kind's entries (string 46006 + kind).
QString SimLogTitle(std::int32_t simKind);
// One field of a line: its label followed at once by its value.
inline QString LogField(const QString& label, const QString& value) {
    return label + value;
}
// The fields of one line with the spacing of four columns between them (four blanks).
QString JoinLogFields(const QStringList& fields);
// An amount in the format "#,##0": thousands commas, rounded half away from zero to a whole
// number, a leading minus sign when negative.
QString FormatLogAmount(const Decimal& amount);

// The bytes of one whole entry (Shift-JIS, CRLF), title and lines as given.
QByteArray BuildLogEntry(const QString& title, const QStringList& lines);
// The bytes of a log up to and including its last line end.  A last line without its end was cut
// off by an append that did not finish (the program killed while it wrote) and is left out, so
// that no reader shows half a line or half a character.
QByteArray WholeLogLines(const QByteArray& log);
// Appends one entry; false when the file could not be opened or written.  The log must be a
// regular file; a line an earlier append left cut off is removed first, and the entry goes in one
// write, so that the log only ever ends in the middle of a line when the program was killed in
// that write.  The first failure of
// the session is reported through the message service; later ones are silent.
bool AppendLogEntry(SimLogFile file, const QString& title, const QStringList& lines);
// Appends lines without a title (the further lines of a writer that wrote its title once), with
// the same failure report.
bool AppendLogLines(SimLogFile file, const QStringList& lines);
// The text of that report.
QString SimLogFailureMessage();
// Forgets that a failure was reported (a new session; tests).
void ResetSimLogFailureReport();

} // namespace nv
