#pragma once

class QApplication;

namespace nv::test {

// The one application object of a test program that shows widgets.  Created on first use and
// deliberately never destroyed: tearing Qt down during static destruction crashes.
QApplication& guiApp();

} // namespace nv::test
