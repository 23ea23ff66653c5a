#pragma once

// Test-side access to the settings files, written and read as plain INI text without the store,
// so that the store is never only checked against itself.

#include <QMap>
#include <QString>
#include <QStringView>

namespace nv::test {

// The folder that holds the maker's settings files in this test run's configuration folder.
QString settingsFolder();
// The file of one product's key.
QString settingsFile(QStringView product);
// Removes every settings file: the state of a fresh user.
void removeAllSettings();
// Writes `iniText` as the whole file of `product`'s key, with a modification time that differs
// from every earlier write so that no cached copy of the old file is taken for it.
void writeSettingsFile(QStringView product, const QString& iniText);
// Every value of every settings file as "product/section/name" -> text, unquoting what the
// INI format quotes.
QMap<QString, QString> readAllSettings();

} // namespace nv::test
