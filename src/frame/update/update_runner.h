#pragma once

#include "frame/update/update_signature.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace nv {

// One run of the updater.  The updater is a program named in the settings (the maker's own does
// not exist here); it gets the folder as its one argument and may leave an installer there,
// together with the installer's detached Ed25519 signature in "<installer>.sig" (64 raw bytes).
struct UpdateRun {
    QString updater;
    // The folder of the downloads, in the per-user work folder.
    QString folder;
    QByteArray publicKey = BuiltInUpdateKey();
    // Closes the main window (its close questions apply); true when it closed.  Unset when there
    // is no main window (the start-up).
    std::function<bool()> closeMainWindow;
    // Starts the installer without a shell; unset: QProcess::startDetached.
    std::function<bool(const QString& program, const QString& folder)> startInstaller;
};

enum class UpdateOutcome {
    NoUpdater,      // no updater is set
    FolderFailed,   // the download folder could not be made
    UpdaterFailed,  // the updater is missing or could not be started
    NoInstaller,    // the updater left nothing
    NotVerified,    // the installer's signature is missing or wrong: it is not started
    MainWindowKept, // the user kept the main window open: the installer is not started
    StartFailed,    // the verified installer could not be started
    Started,        // the installer runs; the program must end
};

// Clears the folder, runs the updater and waits for it, then verifies the first installer it
// left and starts it.  The installer is first copied into a private folder of its own; the
// signature is checked on that copy and the same copy is started, so nothing can swap the file
// between the check and the start.
UpdateOutcome RunUpdate(const UpdateRun& run);

} // namespace nv
