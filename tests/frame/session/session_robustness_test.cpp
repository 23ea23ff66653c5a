// Files full of arbitrary values, as the byte builders fill them, open and score without a crash.
#include "frame/session/session.h"
#include "support/recording_message_service.h"
#include "support/tdf_builder.h"
#include "support/test_environment.h"
#include "support/tsf_builder.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace nv;
using namespace Qt::StringLiterals;

TEST(SessionRobustness, FilesOfArbitraryValuesOpenAndScoreWithoutACrash) {
    RecordingMessageService messages;
    ScopedMessageService scope{&messages};
    messages.setDefaultAnswer(Answer::No);
    QTemporaryDir dir;
    Session session(nullptr, SessionPaths{test::GeneratedTablesFolder()});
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
