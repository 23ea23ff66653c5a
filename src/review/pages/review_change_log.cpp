/*
 * Builds the texts of the review window's log entries and appends them to the main simulation log.
 * StatementLogLines and ValueLogLines just format; ReviewChangeLog::append writes, and its flag
 * decides whether the window's header goes first, so one object must serve one opening of the
 * window.
 */
#include "review/pages/review_change_log.h"

#include "model/string_table.h"
#include "simulation/engine/simulation_log.h"

namespace nv {

QString UnitOptionCaption(int yenMode) {
    switch (yenMode) {
    case 1:
        return QStringLiteral("円入力／千円表示(&M)");
    case 2:
        return QStringLiteral("円入力／円表示(&Y)");
    default:
        return QStringLiteral("千円入力／千円表示(&S)");
    }
}

bool ReviewChangeLog::append(const QStringList& lines) {
    if (m_headerPending) {
        // Cleared before the write, so a failed first write does not bring the header back with
        // the next entry.
        m_headerPending = false;
        return AppendLogEntry(SimLogFile::Main, LoadResString(46005), lines);
    }
    // The empty string ends the entry with a blank line, on a copy that leaves the caller's list
    // alone.
    return AppendLogLines(SimLogFile::Main, QStringList(lines) << QString());
}

QStringList StatementLogLines(int yenMode, bool autoCalc, int page, int loggedRow, const QString& caption,
                              const QString& enteredAmount) {
    const QString first =
        JoinLogFields({LogField(LoadResString(46020), UnitOptionCaption(yenMode)),
                       LogField(LoadResString(46021), LoadResString(autoCalc ? 46027 : 46028))});
    const QString second = JoinLogFields({LogField(LoadResString(46022), QString::number(page)),
                                          LogField(LoadResString(46023), QString::number(loggedRow)),
                                          LogField(LoadResString(46024), caption),
                                          LogField(LoadResString(46025), enteredAmount)});
    return {first, second};
}

QStringList ValueLogLines(int page, int row, const QString& caption, const QString& value) {
    return {JoinLogFields({LogField(LoadResString(46022), QString::number(page)),
                           LogField(LoadResString(46023), QString::number(row)),
                           LogField(LoadResString(46024), caption), LogField(LoadResString(46026), value)})};
}

} // namespace nv
