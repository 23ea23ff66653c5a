#pragma once

#include "frame/session/session.h"
#include "support/no_session_dialogs.h"
#include "support/recording_message_service.h"
#include "support/sample_company.h"
#include "support/test_environment.h"

#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace nv::test {

// How openSample() opens the sample company: the steps that set one test's start apart.
struct SampleOpen {
    // The user's settings read first, as the program does at its start (print and simulation
    // options); else the session keeps the defaults it was made with.
    bool settings = false;
    // Every trade's scores worked out after the open, as the result window does; a test of what
    // the open alone prepares leaves it out.
    bool recalculate = true;
};

// A Session of its own on the scoring tables, with the bundled sample company copied into a
// temporary folder: a test changes and saves the copy, never the bundled file.  Questions are
// recorded and answered OK; the file choosers are cancelled.  Kept free of the test framework's
// fixture so that a fixture can inherit it or a suite share it.  Header only: the frame library
// is linked by the suites that use it, not by the support library.
struct SampleSession {
    QTemporaryDir dir;
    RecordingMessageService messages;
    ScopedMessageService scope{&messages};
    NoSessionDialogs cancelledChoosers;
    Session session{nullptr, SessionPaths{GeneratedTablesFolder()}};

    // Copies the bundled sample company into the folder as `name`; the copy's path.
    QString copySample(const QString& name = QStringLiteral("sample.tdf")) {
        const QString path = dir.filePath(name);
        QFile::remove(path);
        EXPECT_TRUE(QFile::copy(SampleCompanyPath(), path)) << path.toStdString();
        return path;
    }

    // Opens a copy of the sample company (and works out its scores unless `how` says otherwise).
    // Call it through ASSERT_NO_FATAL_FAILURE: it stops at the first step that fails.
    void openSample(SampleOpen how = {}) {
        session.setDialogs(&cancelledChoosers);
        if (how.settings)
            session.loadSettings();
        ASSERT_TRUE(session.loadTables());
        messages.setDefaultAnswer(Answer::OK);
        const QString path = copySample();
        ASSERT_EQ(session.openFile(path), OpenOutcome::Opened);
        if (how.recalculate)
            session.recalculate();
    }
};

} // namespace nv::test
