#pragma once

// Every print preview the program opens, each opened as the program opens it: the result notice,
// the table of data changes, each simulation report of the sample company and the full-automatic
// report.  The window tests and the desktop tests walk the same list, so a preview added to the
// program is added to both at once.

#include "reports/samples/sample_sim_reports.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace nv {
class MainWindow;
class PreviewWindow;
class Session;
} // namespace nv

namespace nv::test {

struct PreviewOpener {
    QString name;
    std::function<void()> open; // opens the preview as the program does
    // The child window the preview was opened from, which is in front again once it has closed;
    // none for a report opened without its result window.
    std::function<QObject*()> openedFrom;
};

// The openers over `main` and the data of `session`; the simulation reports keep what they read in
// `kept`, which must outlive the previews.
std::vector<PreviewOpener> EveryPreviewOpener(MainWindow& main, const Session& session,
                                              std::vector<std::shared_ptr<SampleSimReport>>& kept);

// The preview on the screen, or nullptr.
PreviewWindow* PreviewOnScreen();

} // namespace nv::test
