/*
 * Tests the program's password lock from the key derivation up to the question at startup. A
 * password is kept only as a salted, iterated hash, and an entry is checked by deriving from it
 * again, in any letter case. ApplyPasswordChange decides whether a change is allowed, and
 * SubmitPasswordChange also saves it and leaves the settings alone if either step fails. Tests
 * that save remove the settings file first and then read it back, as a new start of the program
 * would.
 */
#include "frame/password/password_hash.h"
#include "frame/password/password_lock.h"
#include "platform/app_info.h"
#include "settings/settings_store.h"
#include "support/unwritable_settings.h"

#include <QFile>

#include <gtest/gtest.h>

namespace nv {
namespace {

using namespace Qt::StringLiterals;

// The messages are UTF-16 constants; as QString they can be compared with a result's message.
QString text(const char16_t* message) {
    return QString::fromUtf16(message);
}

// Reference values computed independently (Python's hashlib.pbkdf2_hmac).
TEST(Pbkdf2HmacSha256, GivesTheReferenceKeys) {
    struct Case {
        QByteArray password, salt;
        int iterations, length;
        const char* hex;
    };
    // The length is in bytes. SHA-256 yields 32 per block, so 64 bytes need a second block and
    // test the block counter. One iteration checks the first step alone, and 4096 checks the
    // chaining of the rounds.
    const Case cases[] = {
        {"password", "salt", 1, 32, "1205e6fc161dddfb14f8287977a37bcd63783cab6d92f937beb974ae29ac28af"},
        {"password", "salt", 4096, 32, "c5e99f135ad1f1ab1a7a8b1647f2e6c444cbc2788dc83cdd2b05aa5405d79f43"},
        // Two blocks of output.
        {"passwd", "salt", 1, 64,
         "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc49ca9cccf179b645991664b39d77ef317c7"
         "1b845b1e30bd509112041d3a19783"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Pbkdf2HmacSha256(c.password, c.salt, c.iterations, c.length).toHex(), QByteArray(c.hex))
            << c.password.constData() << " " << c.iterations;
}

// A stored value has four parts separated by dollar signs: the scheme, the iteration count, the
// salt in hexadecimal and the derived key. The count and salt have to be stored, since checking an
// entry repeats the derivation with them.
TEST(PasswordHash, StoresParametersAndSaltButNeverThePassword) {
    const QString first = MakePasswordHash(u"Secret7"_s);
    const QString second = MakePasswordHash(u"Secret7"_s);
    EXPECT_NE(first, second) << "a fresh salt each time";
    const QStringList parts = first.split(u'$');
    ASSERT_EQ(parts.size(), 4);
    EXPECT_EQ(parts[0], u"pbkdf2-sha256"_s);
    EXPECT_GE(parts[1].toInt(), 100000);
    // The salt is measured after decoding: 16 bytes are 32 hexadecimal digits in the text.
    EXPECT_EQ(QByteArray::fromHex(parts[2].toLatin1()).size(), 16);
    // Two different stored values for the same password must both accept it, which works only if
    // the salt is read from the value itself.
    for (const QString& stored : {first, second}) {
        EXPECT_FALSE(stored.contains(u"secret7"_s, Qt::CaseInsensitive));
        EXPECT_TRUE(PasswordHashMatches(stored, u"Secret7"_s));
    }
}

// Letter case is ignored for full-width letters as well as ASCII ones. Nothing else is forgiven: a
// trailing space or a missing last character makes the entry wrong.
TEST(PasswordHash, MatchesInAnyLetterCaseAndNothingElse) {
    const QByteArray salt = QByteArray::fromHex("00112233445566778899aabbccddeeff");
    // The fixed salt makes the value repeatable, and the smallest allowed iteration count keeps
    // the cases quick.
    const QString stored = MakePasswordHash(u"abcＸｙ9"_s, salt, PasswordHashMinIterations);
    struct Case {
        QString entry;
        bool matches;
    };
    const Case cases[] = {{u"abcＸｙ9"_s, true},  {u"ABCＸＹ9"_s, true}, {u"abcｘｙ9"_s, true},
                          {u"abcＸｙ8"_s, false}, {u"abcＸｙ"_s, false}, {u""_s, false},
                          {u"abcＸｙ9 "_s, false}};
    for (const Case& c : cases)
        EXPECT_EQ(PasswordHashMatches(stored, c.entry), c.matches) << c.entry.toStdString();
}

// A value that does not have the expected form must match nothing, even when the entry is the
// right password.
TEST(PasswordHash, RefusesStoredValuesThatAreNotOfItsForm) {
    const QByteArray salt(16, 'x');
    const QString good = MakePasswordHash(u"pw"_s, salt, PasswordHashMinIterations);
    QStringList weak = good.split(u'$');
    weak[1] = u"1"_s; // a forged value with a cheap iteration count
    // In turn: the bare password, empty salt and key, an iteration count below the minimum, a key
    // two characters short, and another scheme name. The first would match if stored text were
    // ever compared directly.
    const QString bad[] = {u"pw"_s, u"pbkdf2-sha256$100000$$"_s, weak.join(u'$'), good.left(good.size() - 2),
                           u"md5$100000$00$00"_s};
    for (const QString& stored : bad)
        EXPECT_FALSE(PasswordHashMatches(stored, u"pw"_s)) << stored.toStdString();
}

// With no hash stored there is nothing to derive from, so the result depends on the lock and on
// the entry being empty.
TEST(PasswordEntry, EmptyStoredValueOpensOnlyAnUnlockedProgram) {
    EXPECT_TRUE(PasswordEntryMatches({false, {}}, {}));
    EXPECT_FALSE(PasswordEntryMatches({false, {}}, u"x"_s));
    EXPECT_FALSE(PasswordEntryMatches({true, {}}, {})) << "a lock without a password opens for nobody";
}

// Shares one stored hash among the tests of a password change.
class PasswordChangeTest : public ::testing::Test {
protected:
    // One stored password for every case; hashing is slow by design.
    static const QString& storedLower() {
        // A static local is computed at the first call and reused afterwards, so the slow
        // derivation for this password runs once.
        static const QString stored = MakePasswordHash(u"kagi"_s);
        return stored;
    }
};

// Runs the rules for a change as a table. A PasswordChange holds the wanted lock state, the
// current password, the new one and its repetition. The current password is required when the lock
// is on, when it is being turned on over a stored password, or when a stored password is replaced.
TEST_F(PasswordChangeTest, RulesOfTheOkButton) {
    enum class Expect { Accepted, CurrentWrong, ConfirmWrong, NeedPassword };
    struct Case {
        const char* name;
        PasswordInfoData stored;
        PasswordChange change;
        Expect expect;
        bool usePassAfter;
    };
    const PasswordInfoData none{false, {}};
    const PasswordInfoData offWithPassword{false, storedLower()};
    const PasswordInfoData onWithPassword{true, storedLower()};
    // Two neighbouring rules are easy to confuse: with a password stored and the lock off, leaving
    // everything blank is accepted, but turning the lock on asks for the current password. With
    // nothing stored, turning it on needs a new password instead.
    const Case cases[] = {
        {"first password, lock on", none, {true, {}, u"Neu"_s, u"neu"_s}, Expect::Accepted, true},
        {"first password, lock stays off", none, {false, {}, u"neu"_s, u"neu"_s}, Expect::Accepted, false},
        {"lock on with nothing ever set", none, {true, {}, {}, {}}, Expect::NeedPassword, false},
        {"wrong current password",
         onWithPassword,
         {true, u"falsch"_s, u"neu"_s, u"neu"_s},
         Expect::CurrentWrong,
         true},
        {"current entered in upper case",
         onWithPassword,
         {true, u"KAGI"_s, u"neu"_s, u"NEU"_s},
         Expect::Accepted,
         true},
        {"confirmation differs",
         offWithPassword,
         {false, u"kagi"_s, u"neu"_s, u"nee"_s},
         Expect::ConfirmWrong,
         false},
        {"lock on, checked with the password",
         offWithPassword,
         {true, u"Kagi"_s, {}, {}},
         Expect::Accepted,
         true},
        {"lock on, wrong password", offWithPassword, {true, u"x"_s, {}, {}}, Expect::CurrentWrong, false},
        {"lock off without the password", onWithPassword, {false, {}, {}, {}}, Expect::CurrentWrong, true},
        {"lock off with the password", onWithPassword, {false, u"kagi"_s, {}, {}}, Expect::Accepted, false},
        {"lock stays off, nothing typed", offWithPassword, {false, {}, {}, {}}, Expect::Accepted, false},
    };
    for (const Case& c : cases) {
        const PasswordChangeResult result = ApplyPasswordChange(c.stored, c.change);
        switch (c.expect) {
        case Expect::Accepted:
            EXPECT_TRUE(result.accepted) << c.name;
            EXPECT_TRUE(result.message.isEmpty()) << c.name;
            EXPECT_EQ(result.info.UsePass, c.usePassAfter) << c.name;
            // A blank new password means keep the old one, so the hash must be the same text. A
            // new hash has a fresh salt and cannot be predicted, so it is checked by matching the
            // password.
            if (c.change.newPassword.isEmpty())
                EXPECT_EQ(result.info.PasswordHash, c.stored.PasswordHash) << c.name;
            else
                EXPECT_TRUE(PasswordHashMatches(result.info.PasswordHash, c.change.newPassword)) << c.name;
            break;
        case Expect::CurrentWrong:
            EXPECT_FALSE(result.accepted) << c.name;
            EXPECT_EQ(result.message, text(PasswordText::CurrentWrong)) << c.name;
            break;
        case Expect::ConfirmWrong:
            EXPECT_FALSE(result.accepted) << c.name;
            EXPECT_EQ(result.message, text(PasswordText::ConfirmWrong)) << c.name;
            break;
        case Expect::NeedPassword:
            EXPECT_FALSE(result.accepted) << c.name;
            EXPECT_EQ(result.message, text(PasswordText::NeedPassword)) << c.name;
            break;
        }
    }
}

// Replaces a stored password and looks at the raw file, since loading the settings would not show
// other text left in it.
TEST_F(PasswordChangeTest, SavedSettingsHoldNeitherPasswordAndOpenInAnyCase) {
    QFile::remove(SettingsKey(AppTitle()).fileName());
    AppSettings settings;
    settings.PasswordInfo = {true, storedLower()};
    // The new password and its repetition differ in letter case, which counts as the same password
    // here too.
    ASSERT_TRUE(SubmitPasswordChange(settings, {true, u"kagi"_s, u"NeuesWort"_s, u"neueswort"_s}).accepted);

    QFile file(SettingsKey(AppTitle()).fileName());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString saved = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(saved.contains(u"UsePass=True"_s)) << saved.toStdString();
    // The search ignores letter case, so a password written after case folding would be found as
    // well.
    EXPECT_FALSE(saved.contains(u"kagi"_s, Qt::CaseInsensitive));
    EXPECT_FALSE(saved.contains(u"neueswort"_s, Qt::CaseInsensitive));

    AppSettings loaded;
    LoadSettings(loaded);
    EXPECT_EQ(loaded.PasswordInfo, settings.PasswordInfo);
    // The new password opens in yet another letter case, and the old one no longer does.
    EXPECT_TRUE(PasswordEntryMatches(loaded.PasswordInfo, u"NEUESWORT"_s));
    EXPECT_FALSE(PasswordEntryMatches(loaded.PasswordInfo, u"kagi"_s));
}

// The current password is wrong and the lock is on, so even switching it off is refused.
TEST_F(PasswordChangeTest, RefusedChangeWritesNothing) {
    QFile::remove(SettingsKey(AppTitle()).fileName());
    AppSettings settings;
    settings.PasswordInfo = {true, storedLower()};
    const AppSettings before = settings;
    EXPECT_FALSE(SubmitPasswordChange(settings, {false, u"wrong"_s, u"a"_s, u"a"_s}).accepted);
    EXPECT_EQ(settings, before);
    // The file was removed at the start, so its absence shows that the refusal came before any
    // writing.
    EXPECT_FALSE(QFile::exists(SettingsKey(AppTitle()).fileName()));
}

// A lock that cannot be stored would be off at the next start: the change is refused with a
// message and nothing of the lock changes, in memory or on disk.
TEST_F(PasswordChangeTest, ChangeThatCannotBeSavedIsRefusedAndChangesNothing) {
    QFile::remove(SettingsKey(AppTitle()).fileName());
    AppSettings settings;
    settings.PasswordInfo = {false, storedLower()};
    // This first save puts a known state on disk, lock off with a password, which the failed
    // changes must leave in place.
    ASSERT_TRUE(SavePasswordInfo(settings));
    const AppSettings before = settings;
    // All three changes carry the right current password, so the failed save is the only reason
    // for refusing them.
    const PasswordChange changes[] = {
        {true, u"kagi"_s, u"Neu"_s, u"neu"_s}, // the lock on with a new password
        {true, u"kagi"_s, {}, {}},             // the lock on with the password set
        {false, u"kagi"_s, u"Neu"_s, u"neu"_s},
    };
    for (const PasswordChange& change : changes) {
        // Declared outside the block so that the result can be checked after the folder is
        // writable again.
        PasswordChangeResult result;
        {
            test::ScopedUnwritableSettings unwritable;
            ASSERT_TRUE(unwritable.blocked());
            result = SubmitPasswordChange(settings, change);
            // The message names the folder, which is asked of the guard while it still exists.
            EXPECT_TRUE(result.message.contains(unwritable.folder())) << result.message.toStdString();
        }
        EXPECT_FALSE(result.accepted);
        EXPECT_EQ(result.message, SettingsNotSavedMessage(PasswordText::NotSaved));
        EXPECT_TRUE(result.message.startsWith(u"設定を保存できませんでした。"_s));
        EXPECT_EQ(settings, before);
        // Loading into new settings stands for the next start: the state on disk is compared apart
        // from the one in memory.
        AppSettings restarted;
        LoadSettings(restarted);
        EXPECT_EQ(restarted.PasswordInfo, before.PasswordInfo);
    }
    // Once the folder can be written again, the same change goes through.
    EXPECT_TRUE(SubmitPasswordChange(settings, changes[0]).accepted);
    AppSettings restarted;
    LoadSettings(restarted);
    EXPECT_TRUE(restarted.PasswordInfo.UsePass);
    EXPECT_TRUE(PasswordEntryMatches(restarted.PasswordInfo, u"neu"_s));
}

// The question itself is passed in as a callback, so the test can answer it and count how often it
// is asked.
TEST(StartupPassword, AsksOnlyWhileTheLockIsOn) {
    int asked = 0;
    // Builds a callback with a fixed answer. The counter is captured by reference, so callbacks
    // from separate calls add to the same count.
    auto answer = [&asked](bool entered) {
        return [&asked, entered] {
            ++asked;
            return entered;
        };
    };
    EXPECT_EQ(CheckStartupPassword({false, {}}, answer(false)), StartupLogin::Pass);
    EXPECT_EQ(asked, 0);
    // The stored text is no real hash and need not be one: the result follows the callback's
    // answer alone.
    EXPECT_EQ(CheckStartupPassword({true, u"x"_s}, answer(true)), StartupLogin::Pass);
    EXPECT_EQ(CheckStartupPassword({true, u"x"_s}, answer(false)), StartupLogin::Cancel);
    // The count is 2 because the two locked calls asked once each and the unlocked one did not
    // ask.
    EXPECT_EQ(asked, 2);
}

} // namespace
} // namespace nv
