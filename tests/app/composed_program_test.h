#pragma once

// A test fixture with the program as it starts: the main window with every window subsystem
// composed, the simulation definitions beside it, and a copy of the sample company open.  Message
// boxes are answered OK while the test runs and No while it ends (no save questions left over).

#include "app/composition_root.h"
#include "frame/main/main_window.h"
#include "frame/session/session.h"
#include "simulation/models/definition_files.h"
#include "support/gui_app.h"
#include "support/recording_message_service.h"
#include "support/sample_company.h"
#include "support/test_environment.h"

#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace nv::test {

class ComposedProgramTest : public testing::Test {
protected:
    ComposedProgramTest() : session(nullptr, SessionPaths{GeneratedTablesFolder()}), scope(&recorder) {
        guiApp();
        SetSimFileFolder(GeneratedTablesFolder() + QStringLiteral("/SimFile/"));
        recorder.setDefaultAnswer(Answer::OK);
        session.loadSettings();
        EXPECT_TRUE(session.loadTables());
        main = std::make_unique<MainWindow>(session);
        ComposeWindows(*main);
        const QString path = work.filePath(QStringLiteral("sample.tdf"));
        QFile::copy(SampleCompanyPath(), path);
        EXPECT_TRUE(main->mnuFileOpen_Click(path));
    }
    ~ComposedProgramTest() override {
        recorder.setDefaultAnswer(Answer::No);
        main.reset();
        SetSimFileFolder({});
    }

    QTemporaryDir work;
    Session session;
    RecordingMessageService recorder;
    ScopedMessageService scope;
    std::unique_ptr<MainWindow> main;
};

} // namespace nv::test
