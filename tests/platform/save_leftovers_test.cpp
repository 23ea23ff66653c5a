#include "platform/file_utils.h"
#include "platform/save_leftovers.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

namespace nv {
namespace {

using namespace Qt::StringLiterals;

TEST(SaveLeftovers, TemporaryNamesOfASave) {
    struct Case {
        const char16_t* name;
        bool sameTarget;
        bool sameKind;
    };
    const Case cases[] = {
        {u"target.tsf.AbCdEf", true, true},
        {u"target.tsf.a1B2c3", true, true},
        {u"other.tsf.QwErTy", false, true},
        {u"OTHER.TSF.QwErTy", false, true},
        {u"target.tsf", false, false},
        {u"target.tsf.AbCdE", false, false},   // five characters
        {u"target.tsf.AbCdEfG", false, false}, // seven
        {u"target.tsf.Ab-dEf", false, false},
        {u"target.tsf.Ab dEf", false, false},
        {u"target.tsfXAbCdEf", false, false},
        {u"target.txt.AbCdEf", false, false},
        {u".tsf.AbCdEf", false, false}, // no name before the suffix
        {u"target.tsf.bak.AbCdEf", false, false},
    };
    for (const Case& c : cases) {
        const QString name = QString::fromUtf16(c.name);
        EXPECT_EQ(IsSaveTemporaryName(name, u"target.tsf", SaveLeftovers::SameTarget), c.sameTarget)
            << name.toStdString();
        EXPECT_EQ(IsSaveTemporaryName(name, u"target.tsf", SaveLeftovers::SameKind), c.sameKind)
            << name.toStdString();
    }
    // A target without a suffix has no kind; its own leftovers are still known by name.
    EXPECT_FALSE(IsSaveTemporaryName(u"other.AbCdEf", u"target", SaveLeftovers::SameKind));
    EXPECT_TRUE(IsSaveTemporaryName(u"target.AbCdEf", u"target", SaveLeftovers::SameTarget));
}

// A folder where saves were cut off, beside files that only look like their leftovers.
class SaveLeftoversFolder : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(root.isValid()); }

    QString path(const QString& name) const { return root.path() + u'/' + name; }
    void file(const QString& name, bool stale) {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("half a save");
        f.close();
        if (stale)
            age(name);
    }
    // Last changed well before the age from which a leftover counts as stale.
    void age(const QString& name) {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(
            f.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-3600), QFileDevice::FileModificationTime));
    }
    QStringList names() const {
        QStringList list =
            QDir(root.path())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        list.sort();
        return list;
    }

    QTemporaryDir root;
};

TEST_F(SaveLeftoversFolder, TheNextSaveRemovesOnlyItsOwnStaleLeftovers) {
    file(u"target.tsf"_s, false);
    file(u"target.tsf.AbCdEf"_s, true);  // a save of this very file, killed an hour ago
    file(u"target.tsf.NoWnOw"_s, false); // a save that may still be running
    file(u"other.tsf.QwErTy"_s, true);   // another simulation file's: left to SameKind
    file(u"target.tsf.AbCdE"_s, true);
    file(u"notes.txt.AbCdEf"_s, true);
    ASSERT_TRUE(QDir().mkdir(path(u"target.tsf.FoLdEr"_s)));
    age(u"target.tsf.FoLdEr"_s);
    // A link of the name is never followed or removed, nor what it points to.
    file(u"elsewhere.dat"_s, true);
    ASSERT_TRUE(QFile::link(path(u"elsewhere.dat"_s), path(u"target.tsf.LiNkEd"_s)));

    ASSERT_TRUE(WriteFileAtomically(path(u"target.tsf"_s), "whole"));
    EXPECT_EQ(names(), QStringList({u"elsewhere.dat"_s, u"notes.txt.AbCdEf"_s, u"other.tsf.QwErTy"_s,
                                    u"target.tsf"_s, u"target.tsf.AbCdE"_s, u"target.tsf.FoLdEr"_s,
                                    u"target.tsf.LiNkEd"_s, u"target.tsf.NoWnOw"_s}));

    // A save of the program's own kind clears every stale leftover of that kind.
    ASSERT_TRUE(WriteFileAtomically(path(u"third.tsf"_s), "whole", SaveLeftovers::SameKind));
    EXPECT_FALSE(QFileInfo::exists(path(u"other.tsf.QwErTy"_s)));
    EXPECT_TRUE(QFileInfo::exists(path(u"target.tsf.NoWnOw"_s)));
    EXPECT_TRUE(QFileInfo::exists(path(u"notes.txt.AbCdEf"_s)));

    QFile target(path(u"target.tsf"_s));
    ASSERT_TRUE(target.open(QIODevice::ReadOnly));
    EXPECT_EQ(target.readAll(), "whole");
}

TEST_F(SaveLeftoversFolder, AnotherUsersFileIsLeftAlone) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only an administrator can give a file to another user";
    file(u"target.tsf.ThEiRs"_s, true);
    ASSERT_EQ(::chown(QFile::encodeName(path(u"target.tsf.ThEiRs"_s)).constData(), 65534, 65534), 0);
    file(u"target.tsf.OuRsXx"_s, true);
    EXPECT_EQ(RemoveStaleSaveLeftovers(path(u"target.tsf"_s), SaveLeftovers::SameTarget), 1);
    EXPECT_TRUE(QFileInfo::exists(path(u"target.tsf.ThEiRs"_s)));
    EXPECT_FALSE(QFileInfo::exists(path(u"target.tsf.OuRsXx"_s)));
}

TEST_F(SaveLeftoversFolder, AFailedSaveRemovesNothing) {
    file(u"target.tsf.AbCdEf"_s, true);
    ASSERT_TRUE(QDir().mkdir(path(u"target.tsf"_s))); // a folder where the file should go
    EXPECT_FALSE(WriteFileAtomically(path(u"target.tsf"_s), "whole"));
    EXPECT_TRUE(QFileInfo::exists(path(u"target.tsf.AbCdEf"_s)));
}

} // namespace
} // namespace nv
