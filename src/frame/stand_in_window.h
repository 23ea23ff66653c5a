#pragma once

class QWidget;

namespace nv {

// Makes `window` (a top-level window such as a print preview) stand in for the main window
// `mainWindow`: whenever `window` becomes the active window the main window is hidden, and when
// `window` goes (closed, or hidden) the main window comes back, active with the focus.  Only a
// main window hidden this way is shown again.  Closing `window` never ends the program, though it
// is for a moment the only window on the screen.  The caller shows `window` (maximised or not).
void StandInForMainWindow(QWidget* window, QWidget* mainWindow);

} // namespace nv
