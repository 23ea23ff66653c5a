#pragma once

// The seams through which the frame shows the program's own file dialogs and the folder chooser.
// The program installs nothing: the widget dialogs are used.  Tests install their own answers so
// that no test waits in a modal loop.

#include <QString>

class QWidget;

namespace nv {

struct AppSettings;

// What the open and save dialogs report.  Canceled: the command ends.  An empty SelectFile with
// Canceled false (open dialog only): the user asked for the common open dialog instead.
struct FileChoice {
    QString SelectFile;
    bool Canceled = true;
};

class FileDialogService {
public:
    virtual ~FileDialogService() = default;
    // The open dialog; it may change settings.AppOptions.DataPath and OpenDlg.
    virtual FileChoice chooseOpenFile(QWidget* owner, AppSettings& settings) = 0;
    // The save dialog of a simulation file, proposing a name from `dataFileName` (the open
    // file); it may change settings.AppOptions.DataPath.
    virtual FileChoice chooseSaveFile(QWidget* owner, AppSettings& settings, const QString& dataFileName) = 0;
    // The log of the reverse calculation.
    virtual void showReverseHistory(QWidget* owner) = 0;
};

// Chooses a folder; "" when the user cancels.
class FolderBrowser {
public:
    virtual ~FolderBrowser() = default;
    virtual QString browse(QWidget* owner, const QString& title, const QString& startFolder) = 0;
};

FileChoice ShowOpenFileDialog(QWidget* owner, AppSettings& settings);
FileChoice ShowSaveFileDialog(QWidget* owner, AppSettings& settings, const QString& dataFileName);
void ShowReverseHistory(QWidget* owner);
QString BrowseForFolder(QWidget* owner, const QString& title, const QString& startFolder);

// Installs a service or browser for the lifetime of the object (not owned), putting back the
// previous one after.
class ScopedFileDialogService {
public:
    explicit ScopedFileDialogService(FileDialogService* service);
    ~ScopedFileDialogService();
    ScopedFileDialogService(const ScopedFileDialogService&) = delete;
    ScopedFileDialogService& operator=(const ScopedFileDialogService&) = delete;

private:
    FileDialogService* m_previous;
};

class ScopedFolderBrowser {
public:
    explicit ScopedFolderBrowser(FolderBrowser* browser);
    ~ScopedFolderBrowser();
    ScopedFolderBrowser(const ScopedFolderBrowser&) = delete;
    ScopedFolderBrowser& operator=(const ScopedFolderBrowser&) = delete;

private:
    FolderBrowser* m_previous;
};

} // namespace nv
