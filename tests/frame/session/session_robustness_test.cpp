// Files full of arbitrary values, as the byte builders fill them, open and score without a crash.
#include "frame/session/session.h"
#include "support/fifo_watchdog.h"
#include "support/sample_session.h"
#include "support/tdf_builder.h"
#include "support/test_environment.h"
#include "support/tsf_builder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace nv;
using namespace Qt::StringLiterals;

// A Session on the scoring tables with a temporary folder for the files a test makes.
class SessionRobustness : public testing::Test, protected test::SampleSession {};

TEST_F(SessionRobustness, FilesOfArbitraryValuesOpenAndScoreWithoutACrash) {
    messages.setDefaultAnswer(Answer::No);
    ASSERT_TRUE(session.loadTables());
    const std::pair<int, int> versions[] = {{7, 0}, {7, 1}, {8, 0}, {8, 3}, {8, 4},
                                            {8, 5}, {8, 6}, {9, 0}, {9, 2}, {9, 3}};
    int opened = 0;
    for (std::uint32_t seed = 1; seed <= 6; ++seed) {
        for (const auto& [major, minor] : versions) {
            SCOPED_TRACE(testing::Message() << major << '.' << minor << " seed " << seed);
            test::tdf::Builder b(test::tdf::Builder::Fill::Pattern, seed);
            test::tdf::FileShape shape;
            shape.major = major;
            shape.minor = minor;
            const QString path = dir.filePath(u"f.tdf"_s);
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(test::tdf::BuildCompanyFile(b, shape));
            file.close();
            if (session.openFile(path) == OpenOutcome::Opened) {
                ++opened;
                session.recalculate();
            }
        }
        test::tdf::Builder b(test::tdf::Builder::Fill::Pattern, seed);
        b.set(u"CurPeriod"_s, test::tdf::Value::u8(0));
        const QString path = dir.filePath(u"f.tsf"_s);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(test::tsf::BuildSimulationFile(b, test::tsf::TsfShape{}));
        file.close();
        if (session.openFile(path) == OpenOutcome::Opened) {
            ++opened;
            session.recalculate();
        }
    }
    EXPECT_GT(opened, 0);
}

// What a user, a command line, a recent-file entry, a later start or a client may name: a pipe
// under a data file's name, a folder, a device, a path longer than the system takes.  Each is
// refused with the program's message, at once, and what was open stays open.
TEST_F(SessionRobustness, NamesThatAreNoDataFileAreRefusedAtOnceAndKeepWhatIsOpen) {
    ASSERT_NO_FATAL_FAILURE(openSample({.recalculate = false}));
    const QString sample = session.document().DataFileName;
    messages.clear();

    for (const QString& name : {u"pipe.tdf"_s, u"pipe.tsf"_s}) {
        SCOPED_TRACE(name.toStdString());
        const QString pipe = dir.filePath(name);
        test::FifoWatchdog watchdog(pipe);
        ASSERT_TRUE(watchdog.made());
        EXPECT_EQ(session.openFile(pipe), OpenOutcome::Refused);
        watchdog.stop();
        EXPECT_FALSE(watchdog.fired()) << "the open waited on the pipe";
        ASSERT_EQ(messages.count(), 1U);
        EXPECT_EQ(messages.last().text,
                  u"'"_s + pipe + u"' は、フォルダーやパイプなどの通常のファイルでないため開けません。"_s);
        messages.clear();
    }
    // A folder of such a name says why too.
    for (const QString& name : {u"folder.tdf"_s, u"folder.tsf"_s}) {
        SCOPED_TRACE(name.toStdString());
        const QString folder = dir.filePath(name);
        ASSERT_TRUE(QDir().mkdir(folder));
        EXPECT_EQ(session.openFile(folder), OpenOutcome::Refused);
        ASSERT_EQ(messages.count(), 1U);
        EXPECT_EQ(messages.last().text,
                  u"'"_s + folder + u"' は、フォルダーやパイプなどの通常のファイルでないため開けません。"_s);
        messages.clear();
    }

    const QString longPath = u"/"_s + QString(1 << 20, u'x') + u".tdf"_s;
    EXPECT_EQ(session.openFile(longPath), OpenOutcome::Refused);
    ASSERT_EQ(messages.count(), 1U);
    EXPECT_TRUE(messages.last().text.endsWith(u"が見つかりません。"_s));
    EXPECT_LT(messages.last().text.size(), 200);

    EXPECT_EQ(session.document().DataFileName, sample);
}
