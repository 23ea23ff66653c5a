/*
 * Checks what becomes of the hidden temporary files that interrupted saves leave in a folder. One
 * test pins down the name pattern; the others each run in a new temporary folder, where the
 * fixture plants files and sets some of them an hour back. They then save through
 * WriteFileAtomically, or call RemoveStaleSaveLeftovers directly, and compare the sorted listing
 * of the whole folder with the names expected to remain. The full listing shows a wrong removal as
 * well as a temporary file left behind by the save under test.
 */
#include "platform/file_utils.h"
#include "platform/save_leftovers.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace nv {
namespace {

using namespace Qt::StringLiterals;

TEST(SaveLeftovers, TemporaryNamesOfASaveAreMarked) {
    EXPECT_EQ(SaveTemporaryName(u"会社.tsf", u"Ab3dEf"), u".会社.tsf.norvesta-save-Ab3dEf"_s);
    struct Case {
        const char16_t* name;
        bool temporary;
    };
    // The ending must be exactly six letters or digits: five, seven, or a hyphen among them are
    // refused.
    const Case cases[] = {
        {u".会社.tsf.norvesta-save-Ab3dEf", true},
        {u".x.norvesta-save-aaaaaa", true},
        {u".norvesta-save-aaaaaa", false},         // no target name
        {u"会社.tsf.norvesta-save-Ab3dEf", false}, // not hidden
        {u".会社.tsf.norvesta-save-Ab3dE", false},
        {u".会社.tsf.norvesta-save-Ab3dEfG", false},
        {u".会社.tsf.norvesta-save-Ab-dEf", false},
        {u".会社.tsf.norvesta-saveXAb3dEf", false},
        // What QSaveFile and people name such files: never taken for ours.
        {u"会社.tsf.AbCdEf", false},
        {u"会社.tsf.backup", false},
        {u".会社.tsf.swp", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsSaveTemporaryName(QString::fromUtf16(c.name)), c.temporary)
            << QString::fromUtf16(c.name).toStdString();
}

// A folder where saves were cut off, beside files that only look like their leftovers.
class SaveLeftoversFolder : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(root.isValid()); }

    QString path(const QString& name) const { return root.path() + u'/' + name; }
    // A failed ASSERT in these helpers returns from the helper only; the test that called it goes
    // on.
    void file(const QString& name, bool stale) {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("half a save");
        // Closing flushes the buffered text, which would otherwise reach the file after age() and
        // make it fresh again.
        f.close();
        if (stale)
            age(name);
    }
    // Last changed well before the age from which a leftover counts as stale.
    void age(const QString& name) {
        const QByteArray native = QFile::encodeName(path(name));
        // The access time is left as it is; the modification time goes back 3600 seconds.
        const timespec times[2] = {{0, UTIME_OMIT}, {QDateTime::currentSecsSinceEpoch() - 3600, 0}};
        // Without AT_SYMLINK_NOFOLLOW, ageing a link would change the file it points to and leave
        // the link itself fresh.
        ASSERT_EQ(::utimensat(AT_FDCWD, native.constData(), times, AT_SYMLINK_NOFOLLOW), 0);
    }
    QStringList names() const {
        QStringList list =
            QDir(root.path())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        // Plain code-unit order, so dot names come first and "AbCdEf" stands before "backup".
        list.sort();
        return list;
    }

    QTemporaryDir root;
};

TEST_F(SaveLeftoversFolder, TheNextSaveRemovesOnlyStaleLeftoversOfSaves) {
    file(u"target.tsf"_s, false);
    file(u".target.tsf.norvesta-save-AbCdEf"_s, true);  // a save killed an hour ago
    file(u".other.rkd.norvesta-save-Qw3rTy"_s, true);   // another file's, as stale
    file(u".target.tsf.norvesta-save-NoWnOw"_s, false); // a save that may still be running
    file(u"target.tsf.backup"_s, true);                 // the user's own copy
    file(u"target.tsf.AbCdEf"_s, true);
    ASSERT_TRUE(QDir().mkdir(path(u".target.tsf.norvesta-save-FoLdEr"_s)));
    // Aged like the files, so that its being a folder is what spares it.
    age(u".target.tsf.norvesta-save-FoLdEr"_s);
    // A link of the name is never followed or removed, nor what it points to.
    file(u"elsewhere.dat"_s, true);
    ASSERT_TRUE(QFile::link(path(u"elsewhere.dat"_s), path(u".target.tsf.norvesta-save-LiNkEd"_s)));
    age(u".target.tsf.norvesta-save-LiNkEd"_s);

    // The save of this moment holds its file.
    QFile running(path(u".target.tsf.norvesta-save-NoWnOw"_s));
    ASSERT_TRUE(running.open(QIODevice::ReadOnly));
    // A flock belongs to one opening of the file, so it also holds against another opening in this
    // same process. It lasts until `running` is destroyed.
    ASSERT_EQ(::flock(running.handle(), LOCK_EX), 0);

    ASSERT_TRUE(WriteFileAtomically(path(u"target.tsf"_s), "whole"));
    // Just the two stale regular files of the pattern are gone, including the one of another
    // target.
    EXPECT_EQ(names(),
              QStringList({u".target.tsf.norvesta-save-FoLdEr"_s, u".target.tsf.norvesta-save-LiNkEd"_s,
                           u".target.tsf.norvesta-save-NoWnOw"_s, u"elsewhere.dat"_s, u"target.tsf"_s,
                           u"target.tsf.AbCdEf"_s, u"target.tsf.backup"_s}));
    QFile target(path(u"target.tsf"_s));
    ASSERT_TRUE(target.open(QIODevice::ReadOnly));
    EXPECT_EQ(target.readAll(), "whole");
}

TEST_F(SaveLeftoversFolder, AnotherUsersLeftoverIsLeftAlone) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only an administrator can give a file to another user";
    file(u".target.tsf.norvesta-save-ThEiRs"_s, true);
    // Changing the owner leaves the modification time alone, so the file still counts as stale.
    ASSERT_EQ(
        ::chown(QFile::encodeName(path(u".target.tsf.norvesta-save-ThEiRs"_s)).constData(), 65534, 65534), 0);
    file(u".target.tsf.norvesta-save-OuRsXx"_s, true);
    // The result counts the files removed: ours, not theirs.
    EXPECT_EQ(RemoveStaleSaveLeftovers(root.path()), 1);
    EXPECT_EQ(names(), QStringList{u".target.tsf.norvesta-save-ThEiRs"_s});
}

TEST_F(SaveLeftoversFolder, AFailedSaveRemovesNothingAndLeavesNothing) {
    file(u".x.tsf.norvesta-save-AbCdEf"_s, true);
    ASSERT_TRUE(QDir().mkdir(path(u"target.tsf"_s))); // a folder where the file should go
    EXPECT_FALSE(WriteFileAtomically(path(u"target.tsf"_s), "whole"));
    // The stale leftover stays although its name and age qualify, because the save did not
    // succeed.
    EXPECT_EQ(names(), QStringList({u".x.tsf.norvesta-save-AbCdEf"_s, u"target.tsf"_s}));
}

TEST_F(SaveLeftoversFolder, ASaveKeepsPermissionsAndWritesThroughALink) {
    file(u"real.tsf"_s, false);
    ASSERT_TRUE(QFile::setPermissions(path(u"real.tsf"_s), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                               QFileDevice::ReadGroup));
    ASSERT_TRUE(QFile::link(path(u"real.tsf"_s), path(u"link.tsf"_s)));
    ASSERT_TRUE(WriteFileAtomically(path(u"link.tsf"_s), "new"));
    // Replacing the link itself would leave a plain file here and the old text in real.tsf.
    EXPECT_TRUE(QFileInfo(path(u"link.tsf"_s)).isSymLink());
    QFile real(path(u"real.tsf"_s));
    ASSERT_TRUE(real.open(QIODevice::ReadOnly));
    EXPECT_EQ(real.readAll(), "new");
    // The "User" flags describe whoever runs the test, so they are masked out before the
    // comparison.
    EXPECT_EQ(real.permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
    EXPECT_EQ(names(), QStringList({u"link.tsf"_s, u"real.tsf"_s}));
}

} // namespace
} // namespace nv
