#pragma once

#include "frame/main/main_window.h"
#include "support/gui_app.h"
#include "support/sample_session.h"

#include <memory>

namespace nv::test {

// The main window over a SampleSession as the program starts it: the user's settings and the
// scoring tables loaded, nothing open, no window subsystem yet (a fixture installs the ones it
// tests before it opens the sample).  The session has no file choosers unless a test gives it
// some.  What is still asked when the window goes is answered No: no save question outlives a
// test.  Header only, as SampleSession.
struct SampleMainWindow : SampleSession {
    SampleMainWindow() {
        guiApp();
        session.loadSettings();
        tablesLoaded = session.loadTables();
        main = std::make_unique<MainWindow>(session);
    }
    ~SampleMainWindow() { closeMain(); }
    SampleMainWindow(const SampleMainWindow&) = delete;
    SampleMainWindow& operator=(const SampleMainWindow&) = delete;

    // Opens a copy of the sample company through the window's open command, as the user does.
    bool openSampleInMain() { return tablesLoaded && main->mnuFileOpen_Click(copySample()); }
    // Ends the window; a fixture whose own parts must outlive it calls this first.
    void closeMain() {
        messages.setDefaultAnswer(Answer::No);
        main.reset();
    }

    // The names the window tests use for the recorded messages and the temporary folder.
    RecordingMessageService& recorder = messages;
    QTemporaryDir& work = dir;
    bool tablesLoaded = false;
    std::unique_ptr<MainWindow> main;
};

} // namespace nv::test
