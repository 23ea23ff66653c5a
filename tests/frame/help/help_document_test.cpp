// A manual that is there but cannot be read (a pipe, a device, far too large) is told of by name
// with the reason, and the help shows no empty window for it.
#include "frame/help/help_window.h"
#include "platform/message_service.h"
#include "support/broken_file.h"
#include "support/gui_app.h"
#include "support/recording_message_service.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace nv {
namespace {

using namespace Qt::StringLiterals;

TEST(HelpDocument, AManualThatCannotBeReadIsToldOfByNameAndShowsNothing) {
    test::guiApp();
    RecordingMessageService messages;
    ScopedMessageService scope(&messages);
    const QString notRegular = u"ヘルプの文書 manual.md は通常のファイルではないため読み込めません。"_s;
    struct Case {
        test::BrokenFile kind;
        QString message;
    };
    using enum test::BrokenFile;
    for (const Case& c : {Case{Pipe, notRegular}, Case{ZeroDevice, notRegular},
                          Case{Zeros, u"ヘルプの文書 manual.md は大きすぎるため読み込めません。"_s}}) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString path = dir.filePath(u"manual.md"_s);
        // Zeros: far more than a manual holds.
        const std::unique_ptr<test::FifoWatchdog> watchdog =
            test::MakeBrokenFile(c.kind, path, qint64{64} << 20);
        ASSERT_FALSE(HasFailure());
        messages.clear();
        HelpWindow window(path);
        if (watchdog) {
            watchdog->stop();
            EXPECT_FALSE(watchdog->fired()) << "the manual was opened for reading";
        }
        EXPECT_FALSE(window.loaded());
        ASSERT_EQ(messages.count(), 1u);
        EXPECT_EQ(messages.last().text, c.message);
        EXPECT_EQ(messages.last().icon, MessageIcon::Warning);
        EXPECT_TRUE(window.browser()->document()->isEmpty());
    }

    // A manual that reads is shown, with nothing to tell.
    QTemporaryDir dir;
    const QString path = dir.filePath(u"manual.md"_s);
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("# Help\n\nText.\n");
    }
    messages.clear();
    HelpWindow window(path);
    EXPECT_TRUE(window.loaded());
    EXPECT_EQ(messages.count(), 0u);
    EXPECT_TRUE(window.browser()->document()->toPlainText().contains(u"Text."_s));
}

// Whatever stands beside the program under the manual's name turns the help on, so that the help
// key says what is wrong with it (a folder, a pipe, a link that leads nowhere) instead of doing
// nothing at all; only where nothing stands do the help commands stay off.
TEST(HelpDocument, AnythingUnderTheManualsNameIsOfferedAndToldOfWhenItCannotBeRead) {
    test::guiApp();
    RecordingMessageService messages;
    ScopedMessageService scope(&messages);
    const QString notRegular = u"ヘルプの文書 manual.md は通常のファイルではないため読み込めません。"_s;
    struct Case {
        const char* what;
        std::function<std::unique_ptr<test::FifoWatchdog>(const QString& path)> make;
        bool offered;
        QString message; // "" when the manual reads
    };
    using enum test::BrokenFile;
    const auto broken = [](test::BrokenFile kind) {
        return [kind](const QString& path) { return test::MakeBrokenFile(kind, path); };
    };
    const Case cases[] = {
        {"nothing", broken(Missing), false, {}},
        {"a folder", broken(Folder), true, notRegular},
        {"a pipe", broken(Pipe), true, notRegular},
        {"a link to nothing",
         [](const QString& path) {
             EXPECT_TRUE(QFile::link(path + u".gone"_s, path));
             return std::unique_ptr<test::FifoWatchdog>();
         },
         true, u"ヘルプの文書 manual.md が見つかりません。"_s},
        {"a manual",
         [](const QString& path) {
             QFile file(path);
             EXPECT_TRUE(file.open(QIODevice::WriteOnly));
             file.write("# Help\n");
             return std::unique_ptr<test::FifoWatchdog>();
         },
         true,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString folder = dir.path() + u'/';
        ASSERT_TRUE(QDir(folder).mkdir(u"help"_s));
        const std::unique_ptr<test::FifoWatchdog> watchdog = c.make(folder + u"help/manual.md"_s);
        const QString path = HelpDocumentPathIn(folder);
        EXPECT_EQ(path.isEmpty(), !c.offered);
        if (path.isEmpty())
            continue;
        EXPECT_EQ(path, folder + u"help/manual.md"_s);
        messages.clear();
        HelpWindow window(path);
        if (watchdog) {
            watchdog->stop();
            EXPECT_FALSE(watchdog->fired()) << "the manual was opened for reading";
        }
        EXPECT_EQ(window.loaded(), c.message.isEmpty());
        if (c.message.isEmpty()) {
            EXPECT_EQ(messages.count(), 0u);
            continue;
        }
        ASSERT_EQ(messages.count(), 1u);
        EXPECT_EQ(messages.last().text, c.message);
    }
}

} // namespace
} // namespace nv
