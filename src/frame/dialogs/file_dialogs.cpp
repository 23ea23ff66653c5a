/*
 * Routes each request for a file dialog or a folder to an installed replacement, or else to the
 * widget versions kept here as static objects. The choice is made afresh at every call. File
 * dialogs and folder chooser have separate pointers, so replacing one leaves the other as it was.
 */
#include "frame/dialogs/file_dialogs.h"

#include "frame/dialogs/common_file_dialog.h"
#include "frame/dialogs/file_open_dialog.h"
#include "frame/dialogs/file_save_dialog.h"
#include "frame/dialogs/history_viewer.h"

namespace nv {

namespace {

// The widget dialogs, shown modally.
class WidgetFileDialogs final : public FileDialogService {
public:
    FileChoice chooseOpenFile(QWidget* owner, AppSettings& settings) override {
        FileOpenDialog dialog(settings, owner);
        dialog.exec();
        // The result of exec() is not needed: the choice starts as canceled, and opening or
        // browsing clears that before the dialog closes.
        return dialog.choice();
    }
    FileChoice chooseSaveFile(QWidget* owner, AppSettings& settings, const QString& dataFileName) override {
        FileSaveDialog dialog(settings, dataFileName, owner);
        dialog.exec();
        return dialog.choice();
    }
    void showReverseHistory(QWidget* owner) override {
        HistoryViewer viewer(owner);
        viewer.exec();
    }
};

class WidgetFolderBrowser final : public FolderBrowser {
public:
    QString browse(QWidget* owner, const QString& title, const QString& startFolder) override {
        return ChooseFolder(owner, title, startFolder);
    }
};

WidgetFileDialogs widgetDialogs;
WidgetFolderBrowser widgetBrowser;
FileDialogService* installedService = nullptr;
FolderBrowser* installedBrowser = nullptr;

FileDialogService& service() {
    return installedService != nullptr ? *installedService : widgetDialogs;
}

} // namespace

FileChoice ShowOpenFileDialog(QWidget* owner, AppSettings& settings) {
    return service().chooseOpenFile(owner, settings);
}

FileChoice ShowSaveFileDialog(QWidget* owner, AppSettings& settings, const QString& dataFileName) {
    return service().chooseSaveFile(owner, settings, dataFileName);
}

void ShowReverseHistory(QWidget* owner) {
    service().showReverseHistory(owner);
}

QString BrowseForFolder(QWidget* owner, const QString& title, const QString& startFolder) {
    return (installedBrowser != nullptr ? *installedBrowser : widgetBrowser)
        .browse(owner, title, startFolder);
}

// The old pointer is saved before the body overwrites it. Scopes must end in reverse order: with A
// and then B installed over null, B's end brings back A, and A's end the widget dialogs.
ScopedFileDialogService::ScopedFileDialogService(FileDialogService* service) : m_previous(installedService) {
    installedService = service;
}

ScopedFileDialogService::~ScopedFileDialogService() {
    installedService = m_previous;
}

// A null browser brings the widget one back for this object's lifetime.
ScopedFolderBrowser::ScopedFolderBrowser(FolderBrowser* browser) : m_previous(installedBrowser) {
    installedBrowser = browser;
}

ScopedFolderBrowser::~ScopedFolderBrowser() {
    installedBrowser = m_previous;
}

} // namespace nv
