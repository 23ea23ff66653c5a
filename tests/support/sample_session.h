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

// A Session of its own on the scoring tables, with the bundled sample company copied into a
// temporary folder: a test changes and saves the copy, never the bundled file.  Questions are
// recorded and answered OK; the file choosers are cancelled.  Kept free of the test framework's
// fixture so that a fixture can inherit it or a suite share it.  Header only: the frame library
// is linked by the suites that use it, not by the support library.
struct SampleSession {
    QTemporaryDir dir;
    RecordingMessageService messages;
    ScopedMessageService scope{&messages};
    NoSessionDialogs dialogs;
    Session session{nullptr, SessionPaths{GeneratedTablesFolder()}};

    // Copies the bundled sample company into the folder as `name`; the copy's path.
    QString copySample(const QString& name = QStringLiteral("sample.tdf")) {
        const QString path = dir.filePath(name);
        QFile::remove(path);
        EXPECT_TRUE(QFile::copy(SampleCompanyPath(), path)) << path.toStdString();
        return path;
    }

    // Opens a copy of the sample company and works out its scores.  Call it through
    // ASSERT_NO_FATAL_FAILURE: it stops at the first step that fails.
    void openSample() {
        session.setDialogs(&dialogs);
        ASSERT_TRUE(session.loadTables());
        messages.setDefaultAnswer(Answer::OK);
        const QString path = copySample();
        ASSERT_EQ(session.openFile(path), OpenOutcome::Opened);
        session.recalculate();
    }
};

} // namespace nv::test
