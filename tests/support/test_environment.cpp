#include "support/test_environment.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace nv::test {

namespace {

// The folder of the whole run; removed when the program ends.
const QString& runRoot() {
    static QTemporaryDir root;
    if (!root.isValid())
        std::abort();
    static const QString path = root.path();
    return path;
}

// The user's folders (HOME, the XDG configuration, data and cache folders) lie under one link,
// "user", that points at a folder of the current test.  The variables never change, so whatever
// keeps a path it found once (QSettings keeps its folder for the life of the process) follows the
// link to the current test's folder; a fresh test points the link at a fresh folder.
QString userLink() {
    return runRoot() + QStringLiteral("/user");
}

bool pointUserLinkAt(const QString& folder) {
    for (const char* sub : {"home", "config", "data", "cache"}) {
        if (!QDir().mkpath(folder + u'/' + QLatin1StringView(sub)))
            return false;
    }
    // Made beside the old link and renamed over it, so the link is never missing.
    const QString fresh = userLink() + QStringLiteral(".new");
    QFile::remove(fresh);
    return QFile::link(folder, fresh) &&
           ::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(userLink()).constData()) == 0;
}

// Gives every test a user of its own: whatever an earlier test of the same process saved (print
// settings, recent files, work files) is not there, whichever order the tests run in.
class FreshUserPerTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        if (!pointUserLinkAt(runRoot() + QStringLiteral("/test-") + QString::number(++m_tests)))
            std::abort();
    }
    int m_tests = 0;
};

} // namespace

void installIsolatedEnvironment() {
    const QString base = runRoot();
    if (!pointUserLinkAt(base + QStringLiteral("/test-0")))
        std::abort();
    const QString user = userLink();
    qputenv("HOME", QFile::encodeName(user + QStringLiteral("/home")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(user + QStringLiteral("/config")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(user + QStringLiteral("/data")));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(user + QStringLiteral("/cache")));
    // The runtime folder must be a real folder that only this user can enter.
    const QString runtime = base + QStringLiteral("/runtime");
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

void installFreshUserPerTest() {
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshUserPerTest);
}

QString sourceDir() {
    const QString fromEnv = qEnvironmentVariable("NV_SOURCE_DIR");
    return fromEnv.isEmpty() ? QStringLiteral(NV_SOURCE_DIR_DEFAULT) : fromEnv;
}

} // namespace nv::test

namespace nv::test {

QString GeneratedTablesFolder() {
    const QString fromEnv = qEnvironmentVariable("NV_BINARY_DIR");
    return (fromEnv.isEmpty() ? QStringLiteral(NV_BINARY_DIR_DEFAULT) : fromEnv) + QStringLiteral("/bin");
}

} // namespace nv::test
