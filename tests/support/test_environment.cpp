#include "support/test_environment.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

namespace nv::test {

void installIsolatedEnvironment() {
    // Lives for the whole run; removed when the program ends.
    static QTemporaryDir root;
    if (!root.isValid())
        std::abort();
    const QString base = root.path();
    const auto set = [&](const char* name, const QString& sub) {
        const QString path = base + u'/' + sub;
        QDir().mkpath(path);
        qputenv(name, path.toLocal8Bit());
    };
    set("HOME", QStringLiteral("home"));
    set("XDG_CONFIG_HOME", QStringLiteral("config"));
    set("XDG_DATA_HOME", QStringLiteral("data"));
    set("XDG_CACHE_HOME", QStringLiteral("cache"));
    set("XDG_RUNTIME_DIR", QStringLiteral("runtime"));
    QFile::setPermissions(base + QStringLiteral("/runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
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
