#include "platform/save_leftovers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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

QString SaveTemporaryName(QStringView targetName, QStringView unique) {
    return u'.' + targetName.toString() + Marker.toString() + unique.toString();
}

bool IsSaveTemporaryName(QStringView name) {
    // "." + at least one character of the target's name + marker + unique part.
    if (name.size() < 2 + Marker.size() + UniqueLength || name[0] != u'.')
        return false;
    const QStringView rest = name.first(name.size() - UniqueLength);
    return rest.endsWith(Marker) && isUniquePart(name.last(UniqueLength));
}

int RemoveStaleSaveLeftovers(const QString& folder, const QDateTime& now) {
    const QDir dir(folder);
    const QDateTime oldest = now.addSecs(-std::chrono::seconds(StaleSaveAge).count());
    int removed = 0;
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        if (!IsSaveTemporaryName(name))
            continue;
        const QFileInfo info(dir.filePath(name));
        if (info.isSymLink() || !info.isFile() || info.ownerId() != ::geteuid())
            continue;
        // A save of this moment (another instance on a shared home folder) is younger; a file
        // from the future (a clock set back) is left alone as well.
        const QDateTime changed = info.lastModified().toUTC();
        if (!changed.isValid() || changed > oldest)
            continue;
        if (QFile::remove(info.filePath()))
            ++removed;
    }
    return removed;
}

} // namespace nv
