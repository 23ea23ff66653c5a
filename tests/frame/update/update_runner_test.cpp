/*
 * Runs the whole update path with real files: an updater script fills a download folder, the
 * installer found there is checked against its Ed25519 signature, and a private copy of it is
 * started. The fixture prepares the server folder, the updater and the key, and each test changes
 * one of them and checks the outcome. Unless a test asks for the real start, a callback records
 * what would have been started.
 */
#include "frame/update/update_runner.h"
#include "frame/update/update_signature.h"
#include "support/fifo_watchdog.h"
#include "support/gui_app.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <openssl/evp.h>

#include <gtest/gtest.h>

#include <memory>

namespace nv {
namespace {

// An Ed25519 key pair made for the test run.
class TestKey {
public:
    // Each object generates its own pair, so two instances never verify each other's signatures.
    // The unique_ptr owns the key and releases it through OpenSSL.
    TestKey() : m_key(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"), EVP_PKEY_free) {}

    // Returns the bare 32 bytes of the public key, without any encoding around them. The size
    // variable tells OpenSSL how much room there is and receives the length written.
    QByteArray publicKey() const {
        QByteArray raw(32, '\0');
        std::size_t size = std::size_t(raw.size());
        EVP_PKEY_get_raw_public_key(m_key.get(), reinterpret_cast<unsigned char*>(raw.data()), &size);
        return raw;
    }

    // Ed25519 takes the message in one call and does its own hashing, so the digest passed to the
    // init call must be null. The result is 64 bytes long.
    QByteArray sign(const QByteArray& data) const {
        QByteArray signature(64, '\0');
        std::size_t size = std::size_t(signature.size());
        std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
        EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, m_key.get());
        EVP_DigestSign(context.get(), reinterpret_cast<unsigned char*>(signature.data()), &size,
                       reinterpret_cast<const unsigned char*>(data.constData()), std::size_t(data.size()));
        return signature;
    }

private:
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> m_key;
};

// The assertion returns from this helper only, so a file that cannot be opened marks the test as
// failed but does not stop the caller.
void WriteFile(const QString& path, const QByteArray& bytes, bool executable = false) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    file.close();
    if (executable)
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
}

// A file that cannot be opened gives an empty array, just like an empty file, which lets the tests
// poll for a file that does not exist yet.
QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(UpdateSignatureTest, OnlyTheSignedBytesUnderTheRightKeyVerify) {
    const TestKey key;
    const TestKey otherKey;
    const QByteArray data = QByteArrayLiteral("#!/bin/sh\necho installer\n");
    const QByteArray signature = key.sign(data);
    EXPECT_TRUE(VerifyUpdateSignature(data, signature, key.publicKey()));

    QByteArray changed = data;
    // Flips a single bit, as does the change to the signature below: the smallest possible
    // difference must already be refused.
    changed[3] = char(changed[3] ^ 1);
    QByteArray badSignature = signature;
    badSignature[10] = char(badSignature[10] ^ 0x40);
    EXPECT_FALSE(VerifyUpdateSignature(changed, signature, key.publicKey()));
    EXPECT_FALSE(VerifyUpdateSignature(data, badSignature, key.publicKey()));
    EXPECT_FALSE(VerifyUpdateSignature(data, signature, otherKey.publicKey()));
    // Lengths are tried on both sides of the valid one: 63 and 65 bytes, then none at all, and a
    // key of 31 bytes instead of 32. Each must be refused as a plain false.
    EXPECT_FALSE(VerifyUpdateSignature(data, signature.left(63), key.publicKey()));
    EXPECT_FALSE(VerifyUpdateSignature(data, signature + '\0', key.publicKey()));
    EXPECT_FALSE(VerifyUpdateSignature(data, QByteArray(), key.publicKey()));
    EXPECT_FALSE(VerifyUpdateSignature(data, signature, key.publicKey().left(31)));
    // The program's own key is not the test's.
    EXPECT_FALSE(VerifyUpdateSignature(data, signature));
    EXPECT_EQ(BuiltInUpdateKey().size(), 32);
}

// A download folder, a fake updater that copies what the test put in its "server" folder into
// the download folder, and an installer that records the path it was started from.
class UpdateRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::guiApp();
        ASSERT_TRUE(m_root.isValid());
        m_server = m_root.filePath(QStringLiteral("server"));
        m_folder = m_root.filePath(QStringLiteral("update"));
        m_marker = m_root.filePath(QStringLiteral("started-from"));
        m_listing = m_root.filePath(QStringLiteral("listing"));
        ASSERT_TRUE(QDir().mkpath(m_server));
        m_updater = m_root.filePath(QStringLiteral("updater.sh"));
        // The script lists the download folder before copying into it, so a test can see what the
        // updater found there. It ends with exit code 3, yet runs with it are expected to succeed:
        // the exit code alone does not decide the outcome.
        WriteFile(m_updater,
                  QStringLiteral("#!/bin/sh\nls -A \"$1\" > '%1'\ncp '%2'/* \"$1\"/ 2>/dev/null\nexit 3\n")
                      .arg(m_listing, m_server)
                      .toUtf8(),
                  true);
        // Writes $0, the path the shell was given, so the marker file tells which copy of the
        // installer really ran.
        m_installer = QStringLiteral("#!/bin/sh\necho \"$0\" > '%1'\n").arg(m_marker).toUtf8();
    }

    // Puts an installer on the "server", signed over `signedBytes`.
    void publish(const QByteArray& installer, const QByteArray* signedBytes) {
        WriteFile(m_server + QStringLiteral("/setup-norvesta.sh"), installer, true);
        // A null pointer publishes no signature at all. Passing bytes other than the installer's
        // gives a well-formed signature that belongs to something else.
        if (signedBytes)
            WriteFile(m_server + QStringLiteral("/setup-norvesta.sh.sig"), m_key.sign(*signedBytes));
    }

    // Builds a run with the fixture's paths and key. The replacement start reads the program's
    // bytes at the moment of the call, so tests can check the content as it was when started, and
    // it reports success without running anything.
    UpdateRun run() {
        UpdateRun r;
        r.updater = m_updater;
        r.folder = m_folder;
        r.publicKey = m_key.publicKey();
        r.startInstaller = [this](const QString& program, const QString&) {
            m_started.push_back(program);
            m_startedBytes.push_back(ReadFile(program));
            return true;
        };
        return r;
    }

    QTemporaryDir m_root;
    TestKey m_key;
    QString m_server, m_folder, m_marker, m_listing, m_updater;
    QByteArray m_installer;
    std::vector<QString> m_started;
    std::vector<QByteArray> m_startedBytes;
};

TEST_F(UpdateRunnerTest, ACorrectlySignedInstallerIsStartedFromItsVerifiedCopy) {
    publish(m_installer, &m_installer);
    UpdateRun r = run();
    r.startInstaller = {}; // the real start, without a shell
    EXPECT_EQ(RunUpdate(r), UpdateOutcome::Started);
    // The installer runs on its own after RunUpdate() has returned, so its marker has to be waited
    // for.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(m_marker); }, 10000));
    // The shell creates the marker when it opens the redirection, before echo writes to it.
    // Waiting for the final newline avoids reading an empty or partial path.
    EXPECT_TRUE(QTest::qWaitFor([&] { return ReadFile(m_marker).endsWith('\n'); }, 2000));
    const QString startedFrom = QString::fromUtf8(ReadFile(m_marker)).trimmed();
    const QFileInfo copy(startedFrom);
    EXPECT_EQ(copy.fileName(), QStringLiteral("setup-norvesta.sh"));
    EXPECT_NE(copy.absoluteFilePath(),
              QFileInfo(m_folder + QStringLiteral("/setup-norvesta.sh")).absoluteFilePath());
    // The copy must lie in a subfolder of the download folder whose name begins with "verified-",
    // apart from the file the updater delivered.
    EXPECT_TRUE(copy.absolutePath().startsWith(QDir(m_folder).absolutePath() + QStringLiteral("/verified-")));
    // The private folder is the user's alone.
    EXPECT_EQ(QFileInfo(copy.absolutePath()).permissions() &
                  (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                   QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther),
              QFileDevice::Permissions());
    EXPECT_EQ(ReadFile(startedFrom), m_installer);
}

TEST_F(UpdateRunnerTest, AnInstallerWhoseSignatureDoesNotMatchIsNeverStarted) {
    const TestKey stranger;
    const QByteArray other = QByteArrayLiteral("#!/bin/sh\necho the signed one\n");
    struct Case {
        const char* what;
        std::function<void()> publishIt;
    };
    // Four ways for a signature not to fit: none, one over other bytes, one by another key, and
    // the first 40 of its 64 bytes. All must end in the same outcome.
    const Case cases[] = {
        {"unsigned", [&] { publish(m_installer, nullptr); }},
        {"swapped after signing", [&] { publish(m_installer, &other); }},
        {"signed by someone else",
         [&] {
             publish(m_installer, nullptr);
             WriteFile(m_server + QStringLiteral("/setup-norvesta.sh.sig"), stranger.sign(m_installer));
         }},
        {"signature cut short",
         [&] {
             publish(m_installer, nullptr);
             WriteFile(m_server + QStringLiteral("/setup-norvesta.sh.sig"), m_key.sign(m_installer).left(40));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The server folder is emptied for each case; otherwise a signature published by one case
        // would still be there for the next.
        QDir(m_server).removeRecursively();
        QDir().mkpath(m_server);
        c.publishIt();
        EXPECT_EQ(RunUpdate(run()), UpdateOutcome::NotVerified);
        // The list is not cleared between cases, so it must stay empty through all four.
        EXPECT_TRUE(m_started.empty());
        // The downloaded file stays for the next run to clear; no private copy is left behind.
        EXPECT_TRUE(QFileInfo::exists(m_folder + QStringLiteral("/setup-norvesta.sh")));
        EXPECT_TRUE(QDir(m_folder).entryList({QStringLiteral("verified-*")}, QDir::Dirs).isEmpty());
    }
}

// A pipe in place of the signature file would keep the start-up waiting for ever.
TEST_F(UpdateRunnerTest, APipeInPlaceOfTheSignatureIsRefusedWithoutWaiting) {
    // Published without a signature, so that mkfifo in the script below finds the name free.
    publish(m_installer, nullptr);
    WriteFile(m_updater,
              QStringLiteral("#!/bin/sh\ncp '%1'/* \"$1\"/\nmkfifo \"$1/setup-norvesta.sh.sig\"\nexit 0\n")
                  .arg(m_server)
                  .toUtf8(),
              true);
    // Watches the pipe during the run, so a blocked read ends as a failed check and not as a test
    // that hangs.
    test::FifoWatchdog watchdog(m_folder + QStringLiteral("/setup-norvesta.sh.sig"), 5000, false);
    EXPECT_EQ(RunUpdate(run()), UpdateOutcome::NotVerified);
    watchdog.stop();
    EXPECT_FALSE(watchdog.fired()) << "the update check waited on the pipe";
    EXPECT_TRUE(m_started.empty());
}

TEST_F(UpdateRunnerTest, NothingStartsWhenTheMainWindowStaysOpen) {
    publish(m_installer, &m_installer);
    UpdateRun r = run();
    int asked = 0;
    r.closeMainWindow = [&] {
        ++asked;
        return false;
    };
    EXPECT_EQ(RunUpdate(r), UpdateOutcome::MainWindowKept);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(m_started.empty());

    // The same run is repeated with a main window that agrees to close. Only the answer differs,
    // so the refusal alone held the start back the first time.
    r.closeMainWindow = [&] {
        ++asked;
        return true;
    };
    EXPECT_EQ(RunUpdate(r), UpdateOutcome::Started);
    ASSERT_EQ(m_started.size(), 1u);
    EXPECT_EQ(m_startedBytes[0], m_installer);
}

TEST_F(UpdateRunnerTest, EveryRunStartsFromAnEmptyFolder) {
    // Leaves behind an old private folder and an installer with a valid signature. The signature
    // check alone would accept that installer, so only the clearing of the folder can keep it from
    // starting.
    ASSERT_TRUE(QDir().mkpath(m_folder + QStringLiteral("/verified-old")));
    WriteFile(m_folder + QStringLiteral("/old-setup.sh"), m_installer, true);
    WriteFile(m_folder + QStringLiteral("/old-setup.sh.sig"), m_key.sign(m_installer));
    // The updater leaves nothing this time: the old, signed installer must not be started.
    EXPECT_EQ(RunUpdate(run()), UpdateOutcome::NoInstaller);
    // The listing was made by the updater itself, which shows that the folder was cleared before
    // the updater ran and not just afterwards.
    EXPECT_TRUE(ReadFile(m_listing).trimmed().isEmpty());
    EXPECT_TRUE(m_started.empty());
    EXPECT_TRUE(QDir(m_folder).isEmpty());
}

TEST_F(UpdateRunnerTest, NoUpdaterOrAMissingOneStartsNothing) {
    // A correctly signed installer is on offer, so the updater is the one thing that keeps these
    // runs from starting it.
    publish(m_installer, &m_installer);
    UpdateRun r = run();
    // An empty path means that no updater is set up, and has its own outcome; a path that leads to
    // no file counts as an updater that failed.
    r.updater.clear();
    EXPECT_EQ(RunUpdate(r), UpdateOutcome::NoUpdater);
    r.updater = m_root.filePath(QStringLiteral("no-such-updater"));
    EXPECT_EQ(RunUpdate(r), UpdateOutcome::UpdaterFailed);
    EXPECT_TRUE(m_started.empty());
}

} // namespace
} // namespace nv
