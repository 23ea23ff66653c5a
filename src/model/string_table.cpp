/*
 * Serves the numbered texts from a tab-separated resource that is parsed once, on the first
 * lookup, and kept for later calls, beside a fixed list of words.
 */
#include "model/string_table.h"

#include <QFile>
#include <QHash>

// A resource compiled into a static library has to be registered by hand.
static void initStringResource() {
    // The macro declares an external function, so it must be used outside any namespace; this is
    // why the function stands before nv opens.
    Q_INIT_RESOURCE(strings);
}

namespace nv {

namespace {

QHash<int, QString> loadTable() {
    QHash<int, QString> table;
    initStringResource();
    QFile file(QStringLiteral(":/nv/strings.tsv"));
    if (!file.open(QIODevice::ReadOnly))
        return table;
    const QString all = QString::fromUtf8(file.readAll());
    for (QStringView line : QStringView(all).split(u'\n')) {
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const qsizetype tab = line.indexOf(u'\t');
        if (tab <= 0)
            continue;
        bool ok = false;
        const int number = line.left(tab).toInt(&ok);
        // When a number occurs twice, the later line replaces the earlier one.
        if (ok)
            table.insert(number, line.mid(tab + 1).toString());
    }
    return table;
}

} // namespace

QString LoadResString(int number) {
    static const QHash<int, QString> table = loadTable();
    return table.value(number);
}

const QStringList& AccountWordsKeptWhole() {
    static const QStringList words = {QStringLiteral("未収入金"), QStringLiteral("取崩")};
    return words;
}

} // namespace nv
