#include "platform/app_info.h"

#include "platform/error_reporter.h"
#include "platform/file_utils.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QStandardPaths>

namespace nv {

using namespace Qt::StringLiterals;

QString AppTitle() {
    return u"経審ノルヴェスタ"_s;
}

QString ProgramTitle() {
    return u"Taliso2006経審ﾉﾙｳﾞｪｽﾀ"_s;
}

QString ProjectName() {
    return u"qk52"_s;
}

namespace {

QPointer<QObject>& mainForm() {
    static QPointer<QObject> form;
    return form;
}

std::function<void()>& splashUnloader() {
    static std::function<void()> unloader;
    return unloader;
}

QString executableFolder() {
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    // Before the application object exists (and in tests without one) the kernel still knows
    // which file is running.
    const QFileInfo self(u"/proc/self/exe"_s);
    const QString target = self.canonicalFilePath();
    return target.isEmpty() ? QString() : QFileInfo(target).absolutePath();
}

} // namespace

QString GetAppPath() {
    const QString dir = executableFolder();
    if (dir.isEmpty()) {
        ErrTrap(AppError(ErrorNumber::PathNotFound, u"指定されたパスが存在しません。"_s));
        return QString();
    }
    return AddBackslash(dir);
}

QString GetWorkPath() {
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty())
        base = QDir::homePath() + u"/.local/share"_s;
    const QString path = AddBackslash(base) + u"norvesta/"_s;
    // A failure surfaces at the first write into the folder, with that write's own message.
    QDir().mkpath(path);
    return path;
}

QObject* GetMainForm() {
    return mainForm().data();
}

void SetMainForm(QObject* window) {
    mainForm() = window;
}

void SetSplashUnloader(std::function<void()> unloader) {
    splashUnloader() = std::move(unloader);
}

void UnloadSplash() {
    // Taken out first, so that an unloader that reaches UnloadSplash again finds nothing held.
    std::function<void()> unloader = std::move(splashUnloader());
    splashUnloader() = nullptr;
    if (unloader)
        unloader();
}

} // namespace nv
