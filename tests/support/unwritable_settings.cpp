/*
 * Puts a regular file where the settings folder stood on construction, and undoes this on
 * destruction.
 */
#include "support/unwritable_settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace nv::test {

using namespace Qt::StringLiterals;

ScopedUnwritableSettings::ScopedUnwritableSettings()
    : m_folder(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
               u"/Corvane Corporation"_s),
      m_aside(m_folder + u".aside"_s) {
    QDir(m_aside).removeRecursively();
    m_hadFolder = QFileInfo(m_folder).isDir();
    if (m_hadFolder && !QDir().rename(m_folder, m_aside))
        return;
    QFile blocker(m_folder);
    // Opening for writing creates the empty file that takes the folder's name.
    m_blocked = blocker.open(QIODevice::WriteOnly) && QFileInfo(m_folder).isFile();
}

ScopedUnwritableSettings::~ScopedUnwritableSettings() {
    // The blocking file goes first, because QDir::rename does not replace an existing entry.
    if (QFileInfo(m_folder).isFile())
        QFile::remove(m_folder);
    if (m_hadFolder)
        QDir().rename(m_aside, m_folder);
}

} // namespace nv::test
