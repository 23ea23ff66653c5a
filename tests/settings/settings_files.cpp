/*
 * Gives the settings tests direct access to the INI files, with a small parser of its own, so that
 * stored texts can be checked apart from the code under test. Writing, reading and removing all
 * work on one folder below the user's configuration location, with one file per product. A file
 * that cannot be opened is passed over silently.
 */
#include "settings_files.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace nv::test {

using namespace Qt::StringLiterals;

namespace {

// Undoes the quoting of a value: "..." around it, backslash escapes inside.
QString unquote(QStringView raw) {
    const QStringView value = raw.trimmed();
    // The size check keeps a lone quote, which both starts and ends with one, as plain text.
    if (value.size() < 2 || !value.startsWith(u'"') || !value.endsWith(u'"'))
        return value.toString();
    QString out;
    const QStringView inner = value.mid(1, value.size() - 2);
    for (qsizetype i = 0; i < inner.size(); ++i) {
        // The character after a backslash is taken as it is, so \" gives a quote and \n gives the
        // letter n.
        if (inner[i] == u'\\' && i + 1 < inner.size())
            ++i;
        out += inner[i];
    }
    return out;
}

} // namespace

QString settingsFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           u"/Corvane Corporation"_s;
}

QString settingsFile(QStringView product) {
    return settingsFolder() + u'/' + product.toString() + u".ini"_s;
}

void removeAllSettings() {
    QDir(settingsFolder()).removeRecursively();
}

void writeSettingsFile(QStringView product, const QString& iniText) {
    static int writes = 0;
    QDir().mkpath(settingsFolder());
    QFile file(settingsFile(product));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    file.write(iniText.toUtf8());
    // Flushed first, since a later write would replace the time set below.
    file.flush();
    // Each write is stamped 10 seconds after the last, so quick rewrites still differ in
    // modification time.
    const QDateTime stamp = QDateTime::fromSecsSinceEpoch(1'600'000'000 + 10 * ++writes);
    file.setFileTime(stamp, QFileDevice::FileModificationTime);
}

QMap<QString, QString> readAllSettings() {
    QMap<QString, QString> values;
    const QDir folder(settingsFolder());
    for (const QFileInfo& info : folder.entryInfoList({u"*.ini"_s}, QDir::Files)) {
        QFile file(info.absoluteFilePath());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString product = info.completeBaseName();
        QString section;
        for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
            const QString trimmed = line.trimmed();
            if (trimmed.isEmpty() || trimmed.startsWith(u';'))
                continue;
            if (trimmed.startsWith(u'[') && trimmed.endsWith(u']')) {
                section = trimmed.mid(1, trimmed.size() - 2);
                continue;
            }
            // Splits at the first equals sign, so a value such as a URL may contain more.
            const qsizetype equals = trimmed.indexOf(u'=');
            if (equals < 0)
                continue;
            // A repeated key keeps its last value.
            values.insert(product + u'/' + section + u'/' + trimmed.left(equals).trimmed(),
                          unquote(QStringView(trimmed).mid(equals + 1)));
        }
    }
    return values;
}

} // namespace nv::test
