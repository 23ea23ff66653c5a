#include "platform/save_leftovers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace nv {

namespace {

// The six characters that make a temporary name unique.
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

bool IsSaveTemporaryName(QStringView name, QStringView targetName, SaveLeftovers scope) {
    if (targetName.isEmpty() || name.size() <= UniqueLength + 1)
        return false;
    const QStringView saved = name.first(name.size() - UniqueLength - 1);
    if (name[saved.size()] != u'.' || !isUniquePart(name.last(UniqueLength)))
        return false;
    if (scope == SaveLeftovers::SameTarget)
        return saved == targetName;
    const qsizetype dot = targetName.lastIndexOf(u'.');
    if (dot <= 0 || dot + 1 == targetName.size())
        return false;                                  // a target without a suffix has no kind to go by
    const QStringView suffix = targetName.sliced(dot); // with its dot
    return saved.size() > suffix.size() && saved.endsWith(suffix, Qt::CaseInsensitive);
}

int RemoveStaleSaveLeftovers(const QString& target, SaveLeftovers scope, const QDateTime& now) {
    const QFileInfo targetInfo(target);
    const QString targetName = targetInfo.fileName();
    const QDir folder = targetInfo.absoluteDir();
    const QDateTime oldest = now.addSecs(-std::chrono::seconds(StaleSaveAge).count());
    int removed = 0;
    const QStringList names =
        folder.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        if (!IsSaveTemporaryName(name, targetName, scope))
            continue;
        const QFileInfo info(folder.filePath(name));
        if (info.isSymLink() || !info.isFile() || info.ownerId() != ::geteuid())
            continue;
        // A file still being written by a save of this moment is younger; one from the future
        // (a clock set back) is left alone as well.
        const QDateTime changed = info.lastModified().toUTC();
        if (!changed.isValid() || changed > oldest)
            continue;
        if (QFile::remove(info.filePath()))
            ++removed;
    }
    return removed;
}

} // namespace nv
