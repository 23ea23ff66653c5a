#include "frame/session/recent_files.h"

#include "platform/app_info.h"
#include "settings/settings_store.h"

#include <QDir>
#include <QFileInfo>

namespace nv {

QString RecentFiles::path(int index) const {
    if (index < 0 || index >= Count)
        return {};
    return m_paths[static_cast<std::size_t>(index)];
}

QString RecentFiles::caption(int index) const {
    QString shown = path(index);
    shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return QStringLiteral("&%1 %2").arg(index + 1).arg(shown);
}

void RecentFiles::add(const QString& given) {
    // One file, one entry, however it was named (a bare name from the command line, a full path
    // from the dialog): the entry is the full path, which opens it from any folder.
    const QString path = given.isEmpty() ? given : QDir::cleanPath(QFileInfo(given).absoluteFilePath());
    // The entry that makes room: the one holding the same path, else the last.
    int room = Count - 1;
    for (int i = 0; i < Count; ++i) {
        if (m_paths[static_cast<std::size_t>(i)].compare(path, Qt::CaseInsensitive) == 0) {
            room = i;
            break;
        }
    }
    for (int i = room; i > 0; --i)
        m_paths[static_cast<std::size_t>(i)] = m_paths[static_cast<std::size_t>(i - 1)];
    m_paths[0] = path;
}

bool RecentFiles::load() {
    for (int i = 0; i < Count; ++i) {
        QString value = GetRegString(AppTitle(), SettingsSection::Recentfile, QString::number(i + 1));
        // Entries stored with their menu prefix ("(1) path") lose it.
        if (value.startsWith(u'('))
            value = value.mid(3);
        m_paths[static_cast<std::size_t>(i)] = value.trimmed();
    }
    return true;
}

bool RecentFiles::save() const {
    SettingsKey key(AppTitle());
    for (int i = 0; i < Count; ++i)
        key.write(SettingsSection::Recentfile, QString::number(i + 1), m_paths[static_cast<std::size_t>(i)]);
    return key.commit();
}

} // namespace nv
