#pragma once

#include "frame/grid/grid_text.h"

#include <QCursor>

class QWidget;

namespace nv {

// Moves a window to the centre of the screen it is on.
void CenterForm(QWidget* window);

// Key filter of amount fields: digits, "-" and Backspace (8) pass; any other key becomes 0 with a
// beep.  Returns whether the key passed (the last answer is also kept in NumKeyAccepted()).
bool NumKeyFilter(int& key);
bool NumKeyAccepted();

// Empties the clipboard and returns the grid's selection as clipboard text; the caller puts it
// on the clipboard.
QString GridSelToText(const GridCells& grid);

// Input-method state of an entry field.  1 on, 2 off, 3 half-width alphanumeric, 4 hiragana,
// 5 full-width katakana, 6 half-width katakana, 7 full-width alphanumeric, 8 on with Latin
// letters.  Only on/off and the alphanumeric hints have a portable meaning here; the Japanese
// conversion modes leave the choice to the user's input method.
void SetIMEMode(QWidget* field, int mode);

// Shows the busy cursor for as long as it lives.
class Hourglass {
public:
    Hourglass();
    ~Hourglass();
    Hourglass(const Hourglass&) = delete;
    Hourglass& operator=(const Hourglass&) = delete;
};

} // namespace nv
