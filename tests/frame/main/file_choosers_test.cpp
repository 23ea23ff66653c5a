/*
 * Checks that ProgramFileDialogs passes on the answers of the installed FileDialogService and that
 * a folder changed by the open dialog stays in the session's settings. The fake service returns
 * preset choices and records the name it is given, so no dialog is shown.
 */
#include "frame/dialogs/file_dialogs.h"
#include "frame/main/file_choosers.h"
#include "frame/session/session.h"
#include "settings/app_settings.h"
#include "support/gui_app.h"
#include "support/test_environment.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

// The program's own dialogs, answered from fixed choices; the open dialog moves the data folder.
class FakeDialogs : public FileDialogService {
public:
    // Moves the folder whatever the choice is, as the settings are passed by reference.
    FileChoice chooseOpenFile(QWidget*, AppSettings& settings) override {
        settings.AppOptions.DataPath = newFolder;
        return open;
    }
    FileChoice chooseSaveFile(QWidget*, AppSettings&, const QString& dataFileName) override {
        proposedFrom = dataFileName;
        return save;
    }
    void showReverseHistory(QWidget*) override {}
    FileChoice open, save;
    QString newFolder, proposedFrom;
};

} // namespace

TEST(ProgramFileDialogs, TheOwnDialogsAnswerAndTheChosenFolderIsKept) {
    test::guiApp();
    Session session(nullptr, SessionPaths{test::GeneratedTablesFolder()});
    session.loadSettings();
    FakeDialogs fake;
    // Installed before the first dialog call, so the fake answers all of them.
    ScopedFileDialogService scope(&fake);
    ProgramFileDialogs dialogs(nullptr, session);

    fake.newFolder = session.settings().AppOptions.DataPath + u"sub/"_s;
    fake.open = FileChoice{u"/data/a.tdf"_s, false};
    EXPECT_EQ(dialogs.chooseOpenFile(true, {}), u"/data/a.tdf"_s);
    // Pending events run first, so the check also covers what they may do to the settings.
    QCoreApplication::processEvents();
    EXPECT_EQ(session.settings().AppOptions.DataPath, fake.newFolder);

    // With the second member true the path is dropped and the caller gets an empty string.
    fake.open = FileChoice{u"/data/b.tdf"_s, true};
    EXPECT_EQ(dialogs.chooseOpenFile(true, {}), QString());

    fake.save = FileChoice{u"/data/plan.tsf"_s, false};
    EXPECT_EQ(dialogs.chooseSaveFile(u"/data/a.tdf"_s), u"/data/plan.tsf"_s);
    EXPECT_EQ(fake.proposedFrom, u"/data/a.tdf"_s);
    fake.save = FileChoice{u"/data/plan.tsf"_s, true};
    EXPECT_EQ(dialogs.chooseSaveFile(u"/data/a.tdf"_s), QString());
}
