/*
 * Supplies the titles, the base folders and the main window pointer, which is the only state kept
 * here.
 */
#include "frame/core/app_info.h"

#include <QCoreApplication>
#include <QDir>
#include <QPointer>
#include <QStandardPaths>

namespace nv {

QString AppTitle() { return QStringLiteral("経審ノルヴェスタ"); }

QString ProgramTitle() { return QStringLiteral("Taliso2006経審ﾉﾙｳﾞｪｽﾀ"); }

namespace {
QString withSlash(QString path) {
    if (!path.endsWith(u'/'))
        path += u'/';
    return path;
}
// QPointer turns null by itself when the window is destroyed.
QPointer<QObject>& mainForm() {
    static QPointer<QObject> form;
    return form;
}
} // namespace

QString GetAppPath() {
    const QString dir = QCoreApplication::applicationDirPath();
    // An empty path must stay empty: withSlash would turn it into "/", the root folder.
    return dir.isEmpty() ? QString() : withSlash(dir);
}

QString GetWorkPath() {
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.local/share");
    // A base of "/a" or "/a/" gives "/a/norvesta/" either way.
    const QString path = withSlash(base) + QStringLiteral("norvesta/");
    QDir().mkpath(path);
    return path;
}

QObject* GetMainForm() { return mainForm().data(); }

void SetMainForm(QObject* window) { mainForm() = window; }

} // namespace nv
