#pragma once

class QApplication;

namespace nv::test {

// The one application object of a test program that shows widgets.  Created on first use and
// deliberately never destroyed: tearing Qt down during static destruction crashes.
QApplication& guiApp();

// Set in the environment, the application is made on a bare X server of its own (Xvfb without a
// window manager) instead of the platform the environment names.
inline constexpr char BareXServerVariable[] = "NV_TEST_BARE_X_SERVER";

} // namespace nv::test
