#pragma once

class QWidget;

namespace nv {

// Shows `window` (a top-level window: every print preview opens this way) maximised, standing in
// for the main window `mainWindow`: whenever `window` becomes the active window the main window is
// hidden, and when `window` goes (closed, or hidden) the main window comes back, active with the
// focus.  Only a main window hidden this way is shown again.  Closing `window` never ends the
// program, though it is for a moment the only window on the screen.
void ShowInPlaceOfMainWindow(QWidget* window, QWidget* mainWindow);

// The window shown in place of `mainWindow` now (a print preview), or null when none is.
QWidget* WindowStandingInFor(const QWidget* mainWindow);

} // namespace nv
