#pragma once

#include "frame/grid/grid_text.h"

#include <QCursor>
#include <QMargins>
#include <QRect>

class QApplication;
class QScrollArea;
class QWidget;

namespace nv {

// Where a window's frame goes: centred on `owner` (the owner's frame; centred on `available` when
// the owner is empty or `centre` is false, in which case `frame`'s own position is kept), then
// moved and, where it must, shrunk so that it lies wholly within `available`.
QRect PlacedFrame(const QRect& frame, const QRect& owner, const QRect& available, bool centre);

// Where a window's frame of `frame` size goes by the rule of the page setup: centred across
// `available` and a third of the free height down from its top; shrunk to `available` where it
// must.
QRect UpperThirdFrame(const QSize& frame, const QRect& available);

// Centres a window on its owner (or on the screen when it has none) when it is shown, keeps it
// wholly on the available screen, shrinking it where it must, and raises it over its owner.  The
// window is placed before it is mapped, by the frame the window manager says it will draw, so that
// it stands in its place from the moment it appears.  A
// position the opener sets after this call is kept, only brought onto the screen.
void CenterForm(QWidget* window);
// Places a window on its owner's screen by the rule of UpperThirdFrame when it is shown, and
// raises it over its owner.
void PlaceInUpperThird(QWidget* window);
// Places a shown or showing window now by the rule of CenterForm (`centre` false: keeps its
// position and only brings it onto the screen) and raises it.
void PlaceForm(QWidget* window, bool centre);
// How many windows were placed once more after the window manager had framed them, because it
// did not say their frame before they were mapped and the frame they were placed by was a guess
// (each such window moved once after it appeared).  A window manager that says the frame when
// asked never needs it.
int WindowsPlacedAfterFraming();
// The widest client area `window` may have and still stand wholly on the screen it is placed on:
// the screen's available width less the frame the window manager draws around it (as far as it is
// known yet).
int MostClientWidth(QWidget* window);
// Every dialog of the program, the standard ones included, is brought wholly onto the screen and
// raised over its owner when it is shown, also without a window manager.
void InstallDialogPlacement(QApplication& app);
// `page` in a frameless scroll area that asks for the page's whole size, so that a window keeps its
// natural size where the screen has room and scrolls where it has not.
QScrollArea* ScrollingPage(QWidget* page);
// Keeps the control that takes the focus inside `area` in view: however the focus comes (Tab,
// Shift+Tab, an Alt key, a dialog closing), the area scrolls to show it, as much of it as fits.
void KeepFocusInView(QScrollArea* area);
// Every entry box of a dialog, the standard dialogs' included, offers its whole text when it is
// entered, by Tab, Shift+Tab, an Alt key, a click or the dialog taking the keys, so that a typed
// figure replaces the one shown instead of adding to it.  A cell's editor keeps its grid's rule.
// Installed once on the application.
void InstallWholeTextOnEntry(QApplication& app);
// The widget that owns a new pop-up or message now: the modal dialog in front, else the active
// window, else the main window.
QWidget* CurrentOwnerWindow();

// Key filter of amount fields: digits, "-" and Backspace (8) pass; any other key becomes 0 with a
// beep.  Returns whether the key passed (the last answer is also kept in NumKeyAccepted()).
bool NumKeyFilter(int& key);
bool NumKeyAccepted();
// Raises or lowers the flag (an entry field's key handling: a taken key raises it, a released
// key lowers it).
void SetNumKeyAccepted(bool accepted);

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
