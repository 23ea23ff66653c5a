#pragma once

// The composition root: the window subsystems that carry commands of their own (the result
// notice, the simulation windows) registered with the main window's router.  The frame knows none
// of them; the program and the window tests compose them here.

namespace nv {

class MainWindow;

void ComposeWindows(MainWindow& main);

} // namespace nv
