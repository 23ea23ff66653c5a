// The settings files and the lock beside them as the user's system may leave them: a lock that is
// a pipe, a device or a folder, a stale lock, a lock a running writer holds, files far beyond what
// a settings file holds.  The program reads on, tells the user once, and never waits for long.

#include "platform/app_info.h"
#include "platform/message_service.h"
#include "settings/settings_store.h"
#include "settings_files.h"
#include "support/fifo_watchdog.h"
#include "support/ordinary_user.h"
#include "support/recording_message_service.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace nv {
namespace {

using namespace Qt::StringLiterals;

constexpr qint64 GB = qint64{1} << 30;

QString lockOf(const QString& file) {
    return file + u".lock"_s;
}

// A file of `size` bytes that begins with `text`; the rest is a hole, so a GB costs no disk.
bool makeFile(const QString& path, const QByteArray& text, qint64 size) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size() &&
           file.resize(size);
}

// The INI text of one value, padded with a comment to exactly `size` bytes.
QByteArray iniOfSize(const QByteArray& section, const QByteArray& name, const QByteArray& value,
                     qint64 size) {
    QByteArray text = '[' + section + "]\n" + name + '=' + value + "\n;";
    text += QByteArray(size - text.size() - 1, 'x');
    text += '\n';
    return text;
}

void setAge(const QString& path, std::chrono::seconds age) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-age.count()),
                                 QFileDevice::FileModificationTime));
}

// The id of a process that has ended.
qint64 endedProcess() {
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

// Removes whatever stands at `path` once `timeoutMs` have passed, and records that it had to:
// a write that waits on a lock fails the test instead of waiting half a minute or for ever.
class LockRescue {
public:
    explicit LockRescue(const QString& path, int timeoutMs = 10000) {
        m_thread = std::thread([this, path, timeoutMs] {
            std::unique_lock lock(m_mutex);
            if (m_wake.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return m_done; }))
                return;
            m_fired = true;
            while (!m_done) {
                const QFileInfo info(path);
                if (info.isDir() && !info.isSymLink())
                    QDir(path).removeRecursively();
                else
                    QFile::remove(path);
                m_wake.wait_for(lock, std::chrono::milliseconds(20));
            }
        });
    }
    ~LockRescue() { stop(); }
    void stop() {
        {
            const std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_wake.notify_all();
        if (m_thread.joinable())
            m_thread.join();
    }
    bool fired() const { return m_fired.load(); }

private:
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_done = false;
    std::atomic<bool> m_fired{false};
    std::thread m_thread;
};

// Another writer that holds the lock beside a settings file, as QSettings takes it while it
// writes: from its construction until release() (or its end).
class HeldLock {
public:
    explicit HeldLock(const QString& path) {
        m_thread = std::thread([this, path] {
            QLockFile lock(path);
            const bool taken = lock.tryLock(0);
            std::unique_lock guard(m_mutex);
            m_state = taken ? State::Taken : State::Failed;
            m_wake.notify_all();
            m_wake.wait(guard, [this] { return m_state == State::Released; });
            if (taken)
                lock.unlock();
        });
        std::unique_lock guard(m_mutex);
        m_wake.wait(guard, [this] { return m_state != State::Starting; });
        m_taken = m_state == State::Taken;
    }
    ~HeldLock() { release(); }
    bool taken() const { return m_taken; }
    void release() {
        {
            const std::lock_guard guard(m_mutex);
            m_state = State::Released;
        }
        m_wake.notify_all();
        if (m_thread.joinable())
            m_thread.join();
    }

private:
    enum class State { Starting, Taken, Failed, Released };
    std::mutex m_mutex;
    std::condition_variable m_wake;
    State m_state = State::Starting;
    bool m_taken = false;
    std::thread m_thread;
};

class SettingsGuardTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::removeAllSettings();
        ASSERT_TRUE(QDir().mkpath(test::settingsFolder()));
    }
    void TearDown() override { test::removeAllSettings(); }

    RecordingMessageService messages;
    ScopedMessageService scope{&messages};
};

// A lock that is not a small regular file is never opened, read, waited on or removed: the
// settings read as they stand, every write fails at once, and the user is told once, naming the
// lock.  Once the lock is gone, writes work again.
TEST_F(SettingsGuardTest, ALockThatIsNotASmallRegularFileStopsWritesButNotReads) {
    const QString own = test::settingsFile(AppTitle());
    const QString lock = lockOf(own);
    enum class Kind { Pipe, DeviceLink, Folder, Huge, DanglingLink, LinkToAFile };
    const struct {
        const char* what;
        Kind kind;
    } cases[] = {
        {"a pipe", Kind::Pipe},
        {"a folder", Kind::Folder},
        {"a file of a GB", Kind::Huge},
        {"a link to nothing", Kind::DanglingLink},
        {"a link to a small file", Kind::LinkToAFile},
        // Last: a writer that reads the lock through this link reads for ever, and no watchdog can
        // let it go.
        {"a link to /dev/zero", Kind::DeviceLink},
    };
    const QString aside = test::settingsFolder() + u"/aside"_s;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        messages.clear();
        ASSERT_TRUE(SetRegString(AppTitle(), u"Options", u"DataPath", u"/data/old/"_s));
        std::optional<test::FifoWatchdog> watchdog;
        switch (c.kind) {
        case Kind::Pipe:
            watchdog.emplace(lock);
            ASSERT_TRUE(watchdog->made());
            break;
        case Kind::DeviceLink:
            ASSERT_TRUE(QFile::link(u"/dev/zero"_s, lock));
            break;
        case Kind::Folder:
            ASSERT_TRUE(QDir().mkpath(lock + u"/inside"_s));
            break;
        case Kind::Huge:
            ASSERT_TRUE(makeFile(lock, "123\nnorvesta\nhost\n", GB));
            break;
        case Kind::DanglingLink:
            ASSERT_TRUE(QFile::link(aside, lock));
            break;
        case Kind::LinkToAFile:
            ASSERT_TRUE(makeFile(aside, QByteArray(), 0));
            ASSERT_TRUE(QFile::link(aside, lock));
            break;
        }
        // A write that waits on a pipe is let go by the watchdog; one that waits on anything else
        // there, by removing it.
        std::optional<LockRescue> rescue;
        if (!watchdog)
            rescue.emplace(lock);
        // Read as they stand, while every write fails.
        EXPECT_EQ(GetRegString(AppTitle(), u"Options", u"DataPath"), u"/data/old/"_s);
        {
            SettingsKey key(AppTitle());
            key.write(u"Options", u"DataPath", u"/data/new/"_s);
            EXPECT_EQ(key.read(u"Options", u"DataPath"), u"/data/new/"_s);
            EXPECT_FALSE(key.commit());
        }
        EXPECT_FALSE(SetRegString(AppTitle(), u"Options", u"DataPath", u"/data/new/"_s));
        EXPECT_EQ(GetRegString(AppTitle(), u"Options", u"DataPath"), u"/data/old/"_s);
        EXPECT_EQ(test::readAllSettings().value(AppTitle() + u"/Options/DataPath"_s), u"/data/old/"_s);
        if (watchdog) {
            watchdog->stop();
            EXPECT_FALSE(watchdog->fired());
        }
        if (rescue) {
            rescue->stop();
            EXPECT_FALSE(rescue->fired()) << "the write waited on the lock";
        }

        // One message, however often the settings were read and written meanwhile.
        ASSERT_EQ(messages.count(), 1u);
        EXPECT_EQ(messages.last().icon, MessageIcon::Warning);
        EXPECT_TRUE(messages.last().text.contains(lock)) << messages.last().text.toStdString();
        EXPECT_TRUE(messages.last().text.contains(u"設定を保存できません"_s));
        // A save the user asked for says what stands in the way.
        EXPECT_TRUE(SettingsNotSavedMessage().contains(lock));

        // The lock stands as it was.
        const QFileInfo after(lock);
        switch (c.kind) {
        case Kind::Pipe:
            EXPECT_TRUE(after.exists() && !after.isFile() && !after.isDir() && !after.isSymLink());
            break;
        case Kind::Folder:
            EXPECT_TRUE(QFileInfo::exists(lock + u"/inside"_s));
            break;
        case Kind::Huge:
            EXPECT_EQ(after.size(), GB);
            break;
        case Kind::DeviceLink:
        case Kind::DanglingLink:
        case Kind::LinkToAFile:
            EXPECT_TRUE(after.isSymLink());
            break;
        }

        // Gone, the lock stops nothing, and the next bad lock is told of again.
        if (c.kind == Kind::Folder)
            ASSERT_TRUE(QDir(lock).removeRecursively());
        else
            ASSERT_TRUE(QFile::remove(lock));
        QFile::remove(aside);
        EXPECT_TRUE(SetRegString(AppTitle(), u"Options", u"DataPath", u"/data/new/"_s));
        EXPECT_EQ(GetRegString(AppTitle(), u"Options", u"DataPath"), u"/data/new/"_s);
        EXPECT_FALSE(QFileInfo::exists(lock));
        EXPECT_EQ(messages.count(), 1u);
        EXPECT_FALSE(SettingsNotSavedMessage().contains(lock));
    }
}

// A lock that nobody holds is stale whatever it says (nothing, rubbish, a process that has ended,
// another host): the write removes it and goes on, well before the half minute after which such
// a lock would count as stale by its age.  It says nothing to the user.
TEST_F(SettingsGuardTest, AStaleLockIsRemovedAndTheWriteGoesOn) {
    const QString own = test::settingsFile(AppTitle());
    const QString lock = lockOf(own);
    const struct {
        const char* what;
        QByteArray content;
    } cases[] = {
        {"empty", QByteArray()},
        {"rubbish", QByteArray("\x01\xfe not a lock ") + '\0' + '\xff'},
        {"a process that has ended", QByteArray::number(endedProcess()) + "\nnorvesta\n\n"},
        {"a process on another host", "4242\nnorvesta\nsome-other-host.example\n"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(makeFile(lock, c.content, c.content.size()));
        const QString value = QString::number(++n);
        LockRescue rescue(lock);
        EXPECT_TRUE(SetRegString(AppTitle(), u"Recentfile", u"1", value));
        rescue.stop();
        EXPECT_FALSE(rescue.fired()) << "the write waited on the stale lock";
        EXPECT_EQ(GetRegString(AppTitle(), u"Recentfile", u"1"), value);
        EXPECT_FALSE(QFileInfo::exists(lock));
    }
    EXPECT_EQ(messages.count(), 0u);
}

// A lock that a running writer holds is waited for, not taken away: the write goes on once the
// other writer is done, and fails (saying nothing more) when the other writer takes far longer
// than a write does.
TEST_F(SettingsGuardTest, ALockHeldByARunningWriterIsWaitedForAShortWhile) {
    const QString own = test::settingsFile(AppTitle());
    const QString lock = lockOf(own);
    ASSERT_TRUE(SetRegString(AppTitle(), u"Recentfile", u"1", u"before"_s));
    {
        HeldLock other(lock);
        ASSERT_TRUE(other.taken());
        // Old enough to look stale by its age alone.
        setAge(lock, std::chrono::minutes(5));
        LockRescue rescue(lock);
        EXPECT_FALSE(SetRegString(AppTitle(), u"Recentfile", u"1", u"during"_s));
        rescue.stop();
        EXPECT_FALSE(rescue.fired()) << "the write waited on the held lock";
        EXPECT_TRUE(QFileInfo::exists(lock)) << "a held lock was taken away";
        EXPECT_EQ(GetRegString(AppTitle(), u"Recentfile", u"1"), u"before"_s);
    }
    {
        HeldLock other(lock);
        ASSERT_TRUE(other.taken());
        std::thread done([&other] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            other.release();
        });
        EXPECT_TRUE(SetRegString(AppTitle(), u"Recentfile", u"1", u"after"_s));
        done.join();
        EXPECT_EQ(GetRegString(AppTitle(), u"Recentfile", u"1"), u"after"_s);
    }
    EXPECT_EQ(messages.count(), 0u);
}

// Every settings file is read up to a limit of its kind: the program's own few-kB file up to
// OwnSettingsFileLimit, the files of the maker's other programs and their common file up to
// SharedSettingsFileLimit.  A product's file past it is never read, reads as defaults, is never
// written and is told of once; one at it is read as usual.  (A common file past it: below.)
TEST_F(SettingsGuardTest, ASettingsFileBeyondItsLimitIsNeitherReadNorWritten) {
    const QString common = test::settingsFolder() + u".ini"_s;
    const QString sibling = u"セラヴィット"_s;
    const QString contact = u"Taliso"_s;
    const struct {
        const char* what;
        QString product; // the key read and written
        QString file;    // the file made large
        qint64 size;
        bool read;
    } cases[] = {
        {"own file at its limit", AppTitle(), test::settingsFile(AppTitle()), OwnSettingsFileLimit, true},
        {"own file past its limit", AppTitle(), test::settingsFile(AppTitle()), OwnSettingsFileLimit + 1,
         false},
        {"own file of a GB", AppTitle(), test::settingsFile(AppTitle()), GB, false},
        {"contact file beyond the own limit", contact, test::settingsFile(contact), 2 * OwnSettingsFileLimit,
         true},
        {"contact file past its limit", contact, test::settingsFile(contact), SharedSettingsFileLimit + 1,
         false},
        {"contact file of a GB", contact, test::settingsFile(contact), GB, false},
        {"sibling's file of a GB", sibling, test::settingsFile(sibling), GB, false},
        {"common file at its limit", AppTitle(), common, SharedSettingsFileLimit, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::removeAllSettings();
        ASSERT_TRUE(QDir().mkpath(test::settingsFolder()));
        messages.clear();
        // The value stands in the file read; in the common file, as a value the product lacks.  A
        // file that is read is padded with a comment, one that is not with a hole.
        const QByteArray text = "[S]\na=stored\n";
        ASSERT_TRUE(makeFile(c.file, c.read ? iniOfSize("S", "a", "stored", c.size) : text, c.size));

        EXPECT_EQ(GetRegString(c.product, u"S", u"a", u"dflt"_s), c.read ? u"stored"_s : u"dflt"_s);
        EXPECT_EQ(SetRegString(c.product, u"S", u"b", u"new"_s), c.read);
        EXPECT_EQ(GetRegString(c.product, u"S", u"b", u"dflt"_s), c.read ? u"new"_s : u"dflt"_s);
        if (c.read) {
            EXPECT_EQ(messages.count(), 0u);
            continue;
        }
        EXPECT_EQ(QFileInfo(c.file).size(), c.size) << "the file was written";
        ASSERT_EQ(messages.count(), 1u);
        EXPECT_EQ(messages.last().icon, MessageIcon::Warning);
        EXPECT_TRUE(messages.last().text.contains(c.file)) << messages.last().text.toStdString();
        EXPECT_TRUE(messages.last().text.contains(u"大きすぎる"_s));
        EXPECT_TRUE(SettingsNotSavedMessage().contains(c.file));

        // Made small again, the file is read, and the next time it grows it is told of again.
        ASSERT_TRUE(makeFile(c.file, text, text.size()));
        EXPECT_EQ(GetRegString(c.product, u"S", u"a", u"dflt"_s), u"stored"_s);
        ASSERT_TRUE(makeFile(c.file, text, c.size));
        EXPECT_EQ(GetRegString(c.product, u"S", u"a", u"dflt"_s), u"dflt"_s);
        EXPECT_EQ(messages.count(), 2u);
        QFile::remove(c.file);
        GetRegString(c.product, u"S", u"a");
    }
}

// The maker's common file only adds values that a product's own file lacks.  When it cannot be
// used (far too large, a pipe, a folder, or a file that may not be read), only those values are
// left out: the program's own file is read and written as usual, and the user is told once, of
// the common file alone.  What stands there stays as it was.
TEST_F(SettingsGuardTest, ABrokenCommonFileLeavesOutOnlyItsOwnValues) {
    const QString own = test::settingsFile(AppTitle());
    const QString common = test::settingsFolder() + u".ini"_s;
    const QByteArray commonText = "[Recentfile]\n3=/common/c.tdf\n";
    enum class Kind { Large, Pipe, Folder, Unreadable };
    const struct {
        const char* what;
        Kind kind;
        const char* reason;
    } cases[] = {
        {"common file of a GB", Kind::Large, "大きすぎる"},
        {"pipe as the common file", Kind::Pipe, "通常のファイルではない"},
        {"folder as the common file", Kind::Folder, "通常のファイルではない"},
        {"common file that may not be read", Kind::Unreadable, "を読み込めません"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::removeAllSettings();
        QDir(common).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(test::settingsFolder()));
        messages.clear();
        test::writeSettingsFile(AppTitle(), u"[Recentfile]\n1=/home/u/a.tdf\n"_s);
        std::optional<test::FifoWatchdog> watchdog;
        std::optional<test::ScopedOrdinaryUser> ordinary;
        switch (c.kind) {
        case Kind::Large:
            ASSERT_TRUE(makeFile(common, commonText, GB));
            break;
        case Kind::Pipe:
            watchdog.emplace(common);
            ASSERT_TRUE(watchdog->made());
            break;
        case Kind::Folder:
            ASSERT_TRUE(QDir().mkpath(common));
            break;
        case Kind::Unreadable:
            ASSERT_TRUE(makeFile(common, commonText, commonText.size()));
            ASSERT_TRUE(QFile::setPermissions(common, {}));
            ordinary.emplace();
            ASSERT_TRUE(ordinary->active());
            ASSERT_FALSE(QFile(common).open(QIODevice::ReadOnly)) << "mode 000 can be read";
            break;
        }

        EXPECT_EQ(GetRegString(AppTitle(), u"Recentfile", u"1"), u"/home/u/a.tdf"_s);
        EXPECT_EQ(GetRegString(AppTitle(), u"Recentfile", u"3", u"dflt"_s), u"dflt"_s);
        EXPECT_TRUE(SetRegString(AppTitle(), u"Recentfile", u"2", u"/home/u/b.tdf"_s));
        EXPECT_EQ(GetRegString(AppTitle(), u"Recentfile", u"2"), u"/home/u/b.tdf"_s);
        ASSERT_EQ(messages.count(), 1u);
        EXPECT_EQ(messages.last().icon, MessageIcon::Warning);
        const QString told = messages.last().text;
        EXPECT_TRUE(told.contains(common)) << told.toStdString();
        EXPECT_FALSE(told.contains(own)) << told.toStdString();
        EXPECT_TRUE(told.contains(QString::fromUtf8(c.reason))) << told.toStdString();
        EXPECT_TRUE(told.endsWith(u"\nこのファイルの設定は使わずに続けます。"_s)) << told.toStdString();
        EXPECT_FALSE(SettingsNotSavedMessage().contains(common)) << "it keeps nothing from being saved";

        ordinary.reset();
        if (watchdog) {
            watchdog->stop();
            EXPECT_FALSE(watchdog->fired());
        }
        const QFileInfo after(common);
        switch (c.kind) {
        case Kind::Large:
            EXPECT_EQ(after.size(), GB);
            break;
        case Kind::Pipe:
            EXPECT_TRUE(after.exists() && !after.isFile() && !after.isDir());
            break;
        case Kind::Folder:
            EXPECT_TRUE(after.isDir());
            break;
        case Kind::Unreadable:
            EXPECT_FALSE(after.permissions() & (QFileDevice::ReadOwner | QFileDevice::WriteOwner));
            EXPECT_EQ(after.size(), commonText.size());
            break;
        }
        EXPECT_EQ(test::readAllSettings().value(AppTitle() + u"/Recentfile/2"_s), u"/home/u/b.tdf"_s);
        QDir(common).removeRecursively();
        QFile::remove(common);
        // Found sound again, so that the next case is told of as new.
        GetRegString(AppTitle(), u"Recentfile", u"1");
    }
}

// A settings file that the user may not read (mode 000 for an ordinary user) reads as defaults
// and is never written, like the other settings files that cannot be used, and the user is told
// so once, naming it.  Once it can be read again, it is read as it was.
TEST_F(SettingsGuardTest, ASettingsFileThatMayNotBeReadIsToldOfOnceAndNeverWritten) {
    const QString own = test::settingsFile(AppTitle());
    test::writeSettingsFile(AppTitle(), u"[Recentfile]\n1=/home/u/a.tdf\n"_s);
    const QByteArray before = [&own] {
        QFile file(own);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    ASSERT_FALSE(before.isEmpty());
    ASSERT_TRUE(QFile::setPermissions(own, {}));
    {
        test::ScopedOrdinaryUser ordinary;
        ASSERT_TRUE(ordinary.active());
        ASSERT_FALSE(QFile(own).open(QIODevice::ReadOnly)) << "mode 000 can be read";

        EXPECT_EQ(GetRegString(AppTitle(), u"Recentfile", u"1", u"dflt"_s), u"dflt"_s);
        ASSERT_EQ(messages.count(), 1u);
        EXPECT_EQ(messages.last().icon, MessageIcon::Warning);
        EXPECT_EQ(messages.last().text,
                  u"設定ファイル "_s + own +
                      u" を読み込めません。\n設定は既定の値で続けます。このファイルには書き込みません。"_s);
        EXPECT_FALSE(SetRegString(AppTitle(), u"Recentfile", u"2", u"/home/u/b.tdf"_s));
        EXPECT_EQ(GetRegString(AppTitle(), u"Recentfile", u"1", u"dflt"_s), u"dflt"_s);
        EXPECT_EQ(messages.count(), 1u) << "told once";
        EXPECT_TRUE(SettingsNotSavedMessage().contains(own));
    }
    ASSERT_TRUE(QFile::setPermissions(own, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    QFile after(own);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), before) << "the file was written";
    EXPECT_EQ(GetRegString(AppTitle(), u"Recentfile", u"1"), u"/home/u/a.tdf"_s);
    EXPECT_EQ(messages.count(), 1u);
}

} // namespace
} // namespace nv
