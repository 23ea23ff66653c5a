#pragma once

// The settings of a fresh start while a test runs: pages are drawn with the program's defaults
// (rows per page, grades), whatever other tests of the same run have saved.

#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace nv::test {

class FreshSettings {
protected:
    FreshSettings() { QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_folder.path()); }
    ~FreshSettings() {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                           QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    }

private:
    QTemporaryDir m_folder;
};

} // namespace nv::test
