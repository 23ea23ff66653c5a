#pragma once

#include <QString>

#include <optional>

class QPainter;
class QWidget;

namespace nv {

// The message of a shell result code, or nothing for codes without one.
std::optional<QString> ShellErrorText(int code);
// Shows the message of a shell result code (warning icon, title "システム"); nothing for codes
// without a message.
void ShellErrorMessage(int code);

// A result code above 32 means the document was handed to the desktop.
inline constexpr int ShellOpened = 33;
// The code for "no program is associated with the file".
inline constexpr int ShellNoAssociation = 31;

// Opens a file or folder with the desktop's program for it.  0 without any message when nothing
// exists at `file`; ShellOpened when the desktop took it, else ShellNoAssociation (with its
// message when `showErrors`).  `parameters` and `folder` have no meaning for a desktop hand-off
// and are ignored.
int ShellOpen(const QString& file, const QString& parameters, const QString& folder, bool showErrors);

// Starts the program at `path` (as one argument list, never through a shell) in its own folder
// and waits until it has ended, with `form` disabled meanwhile; during the first five seconds
// the user interface keeps working.  False when nothing exists at `path` or the program does not
// start (reported).
bool RunAndWait(const QString& path, QWidget* form);

// The version code of the old Windows versions; this platform is none of them.
inline int GetWindowsVersion() {
    return 0;
}

// Twips (1/1440 inch) to device pixels at `dotsPerInch`, halves to even.
int TwipsToPixels(double twips, int dotsPerInch);
// The pixel height of a font of `pointSize` points at `dotsPerInch` (9 points at 96 dpi: 12).
int FontPixelHeight(double pointSize, int dotsPerInch);

// Draws `text` at (x, y) in twips in the painter's font, turned by `escapement` tenths of a
// degree counter-clockwise (-900: a quarter turn to the right, reading downwards).
void DrawRotatedText(QPainter& painter, const QString& text, int xTwips, int yTwips, int escapement);

} // namespace nv
