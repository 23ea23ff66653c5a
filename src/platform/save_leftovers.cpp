#include "platform/save_leftovers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace nv {

using namespace Qt::StringLiterals;

namespace {

constexpr QStringView Marker = u".norvesta-save-";
constexpr qsizetype UniqueLength = 6;

bool isUniquePart(QStringView text) {
    if (text.size() != UniqueLength)
        return false;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (!((u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9')))
            return false;
    }
    return true;
}

} // namespace

bool IsIdleLeftover(const QString& path) {
    // Looked at through a descriptor of its own (never through a link, never waiting on a pipe).
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info {};
    const bool ours = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid();
    const bool idle = ours && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return idle;
}

QString SaveTemporaryPrefix(QStringView targetName, int nameMaxBytes) {
    // Counted in the bytes the file system stores; at least one character of the target stays, so
    // that the name still reads as a save's.
    const qsizetype room = nameMaxBytes - 1 - Marker.size() - UniqueLength;
    qsizetype length = targetName.size();
    while (length > 1 && QFile::encodeName(targetName.first(length).toString()).size() > room) {
        --length;
        // A character outside the basic plane is kept whole or left out, never cut in two.
        if (length > 1 && targetName.at(length - 1).isHighSurrogate())
            --length;
    }
    return u'.' + targetName.first(length).toString() + Marker.toString();
}

QString SaveTemporaryName(QStringView targetName, QStringView unique, int nameMaxBytes) {
    return SaveTemporaryPrefix(targetName, nameMaxBytes) + unique.toString();
}

int NameMaxBytes(const QString& folder) {
    const long found = ::pathconf(QFile::encodeName(folder).constData(), _PC_NAME_MAX);
    return found > 0 && found < DefaultNameMaxBytes * 16 ? static_cast<int>(found) : DefaultNameMaxBytes;
}

bool IsSaveTemporaryName(QStringView name) {
    // "." + at least one character of the target's name + marker + unique part.
    if (name.size() < 2 + Marker.size() + UniqueLength || name[0] != u'.')
        return false;
    const QStringView rest = name.first(name.size() - UniqueLength);
    return rest.endsWith(Marker) && isUniquePart(name.last(UniqueLength));
}

int RemoveStaleSaveLeftovers(const QString& folder, const QDateTime& now) {
    return RemoveIdleLeftovers(folder, now, StaleSaveAge, IsSaveTemporaryName);
}

int RemoveIdleLeftovers(const QString& folder, const QDateTime& now, std::chrono::seconds age,
                        bool (*isLeftoverName)(QStringView)) {
    const QDir dir(folder);
    const QDateTime oldest = now.addSecs(-age.count());
    int removed = 0;
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        if (!isLeftoverName(name))
            continue;
        const QFileInfo info(dir.filePath(name));
        if (info.isSymLink() || !info.isFile() || info.ownerId() != ::geteuid())
            continue;
        // A file of this moment (another instance on a shared folder) is younger; a file from the
        // future (a clock set back) is left alone as well.
        const QDateTime changed = info.lastModified().toUTC();
        if (!changed.isValid() || changed > oldest)
            continue;
        if (IsIdleLeftover(info.filePath()) && QFile::remove(info.filePath()))
            ++removed;
    }
    return removed;
}

int RemoveSaveLeftoversOf(const QString& target) {
    const QFileInfo file(target);
    const QDir dir = file.absoluteDir();
    const QString prefix = SaveTemporaryPrefix(file.fileName(), NameMaxBytes(dir.absolutePath()));
    int removed = 0;
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        if (!name.startsWith(prefix) || name.size() != prefix.size() + UniqueLength ||
            !IsSaveTemporaryName(name))
            continue;
        const QString path = dir.filePath(name);
        if (!QFileInfo(path).isSymLink() && IsIdleLeftover(path) && QFile::remove(path))
            ++removed;
    }
    return removed;
}

} // namespace nv
