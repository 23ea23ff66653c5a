#pragma once

// The entries that the data review window writes to the simulation log ("simset.dat"): the
// header "データの確認・訂正" before the first entry of each opening of the window, then one entry
// per committed change.

#include <QString>
#include <QStringList>

#include <cstdint>

namespace nv {

// The captions of the three unit options, 0 to 2 (the log names the chosen one).
QString UnitOptionCaption(int yenMode);

class ReviewChangeLog {
public:
    // Appends one entry's lines; the first of this log object comes with the header.  False when
    // the log could not be written (the change is made all the same).
    bool append(const QStringList& lines);
    bool headerPending() const { return m_headerPending; }

private:
    bool m_headerPending = true;
};

// The lines of a statement entry: unit mode and auto-calculation, then page, row, caption and the
// amount as entered.
QStringList StatementLogLines(int yenMode, bool autoCalc, int page, int loggedRow, const QString& caption,
                              const QString& enteredAmount);
// The line of an entry of the other review items or of the roster.
QStringList ValueLogLines(int page, int row, const QString& caption, const QString& value);

} // namespace nv
