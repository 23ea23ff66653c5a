#pragma once

class QApplication;
class QColor;
class QPalette;

namespace nv {

// The colour of the frame a focused button shows: the palette's selection colour, darkened until
// it stands out from the button's face as clearly as text does.
QColor FocusMarkColour(const QPalette& palette);

// Every button, check box and option button of the program shows a clear frame while it has the
// keyboard: a frame two pixels wide in FocusMarkColour, drawn whenever the control has the focus,
// a pixel clear of its caption; so does the current cell of a grid or list that has the keys.
// The desktop style's own mark is a faint line, shown only after a key moved the focus, and a
// keyboard user could not tell where the keys went.  Installed once on the application.
void InstallClearFocusMarks(QApplication& app);

} // namespace nv
