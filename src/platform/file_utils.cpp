#include "platform/file_utils.h"

#include "platform/app_info.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryFile>

namespace nv {

using namespace Qt::StringLiterals;

bool PathExists(const QString& path) {
    if (path.trimmed().isEmpty())
        return false;
    return QFileInfo::exists(path);
}

bool FileExists(const QString& path) {
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    return info.exists() && !info.isDir();
}

QString AddBackslash(const QString& path) {
    return path.endsWith(u'/') ? path : path + u'/';
}

QString GetParentPath(const QString& path) {
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash < 0 ? path : path.left(slash);
}

QString GetFileName(const QString& path) {
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash < 0 ? path : path.mid(slash + 1);
}

std::optional<QString> GetLongPath(const QString& path) {
    if (path.isEmpty())
        return QString();
    const QString canonical = QFileInfo(path).canonicalFilePath();
    if (canonical.isEmpty())
        return std::nullopt;
    return canonical;
}

QString TrimAtNul(const QString& text) {
    const qsizetype nul = text.indexOf(QChar(u'\0'));
    return nul < 0 ? text : text.left(nul);
}

namespace {

QString createTempFileIn(const QString& folder, const QString& extension) {
    if (folder.isEmpty())
        return QString();
    QTemporaryFile file(AddBackslash(folder) + u"nv"_s + u"XXXXXX"_s + extension);
    file.setAutoRemove(false);
    if (!file.open())
        return QString();
    const QString name = file.fileName();
    file.close();
    return name;
}

} // namespace

QString GetTempFilePath(const QString& extension) {
    // A name is only reserved once the file exists; handing out a bare name would let another
    // process take it first.
    QString path = createTempFileIn(QDir::tempPath(), extension);
    if (path.isEmpty())
        path = createTempFileIn(GetWorkPath(), extension);
    return path;
}

bool CreateFolderPath(const QString& path) {
    if (path.isEmpty())
        return false;
    const bool absolute = path.startsWith(u'/');
    const QStringList parts = path.split(u'/', Qt::SkipEmptyParts);
    QString prefix = absolute ? u"/"_s : QString();
    for (const QString& part : parts) {
        prefix += part;
        const QFileInfo level(prefix);
        if (!level.isDir()) {
            // A folder that appears between the test and the creation is as good as ours.
            if (!QDir().mkdir(prefix) && !QFileInfo(prefix).isDir())
                return false;
        }
        prefix += u'/';
    }
    return QFileInfo(path).isDir();
}

QString GetSpecialFolder(int id) {
    switch (id) {
    case SpecialFolder::MyDocuments:
        return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    case SpecialFolder::ProgramFiles: {
        const QString appPath = GetAppPath();
        if (appPath.isEmpty() || appPath == u"/"_s)
            return QString();
        const QString parent = GetParentPath(GetParentPath(appPath));
        return parent.isEmpty() ? u"/"_s : parent;
    }
    default:
        return QString();
    }
}

bool WriteFileAtomically(const QString& path, const QByteArray& bytes, SaveLeftovers leftovers) {
    if (path.isEmpty() || QFileInfo(path).isDir())
        return false;
    QSaveFile file(path);
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    if (!file.commit())
        return false;
    RemoveStaleSaveLeftovers(path, leftovers);
    return true;
}

} // namespace nv
