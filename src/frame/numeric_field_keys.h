#pragma once

// The keys of a numeric entry field, as every entry window of the program treats them: digits and
// Backspace (Delete counts as Backspace) are taken and raise the shared NumKeyAccepted flag;
// "-" and "." only where the field allows them; any other character is dropped.  Enter is
// swallowed and moves on only while the flag is lowered, so that the Enter that confirms an
// input-method composition never jumps to the next field; the release of any key but Enter
// lowers the flag.  Cursor up and down move back and forth the same way where asked.

#include <QObject>

#include <functional>

class QLineEdit;

namespace nv {

class NumericFieldKeys : public QObject {
    Q_OBJECT

public:
    struct Options {
        bool any = false;          // every character is taken (a date box)
        bool minus = false;        // "-" is taken
        bool point = false;        // "." is taken
        bool arrows = false;       // cursor up and down move back and forth
        bool beep = false;         // a dropped key beeps
        bool deleteLowers = false; // the release of Backspace and Delete lowers the flag too
    };
    // `move` gets +1 for Enter (and cursor down), -1 for cursor up.
    NumericFieldKeys(QLineEdit* field, Options options, std::function<void(int direction)> move);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Options m_options;
    std::function<void(int)> m_move;
};

} // namespace nv
