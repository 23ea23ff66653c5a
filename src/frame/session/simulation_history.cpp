#include "frame/session/simulation_history.h"

#include "files/simulation_file.h"
#include "frame/session/work_files.h"
#include "model/string_table.h"
#include "platform/app_info.h"
#include "platform/file_utils.h"
#include "platform/text_codec.h"

#include <QFile>
#include <QFileInfo>

#include <optional>

namespace nv {

namespace {

constexpr char Crlf[] = "\r\n";

void addLine(QByteArray& out, const QString& text) {
    out += EncodeCp932(text);
    out += Crlf;
}

// The whole file, or nothing when it cannot be read.
std::optional<QByteArray> readAll(const QString& path) {
    // A history grows by a run's lines at a time; this is far more than years of runs.
    return ReadSmallFile(path, 64LL * 1024 * 1024).bytes;
}

// The log's lines, each ended by CR LF whatever ended it in the log.
QByteArray logLines(const QByteArray& log) {
    QByteArray out;
    qsizetype start = 0;
    while (start < log.size()) {
        qsizetype end = start;
        while (end < log.size() && log[end] != '\r' && log[end] != '\n')
            ++end;
        out += log.mid(start, end - start);
        out += Crlf;
        if (end < log.size() && log[end] == '\r')
            ++end;
        if (end < log.size() && log[end] == '\n')
            ++end;
        start = end;
    }
    return out;
}

// A heading of the header indented by `indent` ideographic spaces, however many the string
// table's text brings itself.
QString indented(int number, int indent) {
    QString text = LoadResString(number);
    while (text.startsWith(u'\u3000'))
        text.remove(0, 1);
    return QString(indent, u'\u3000') + text;
}

} // namespace

QByteArray RirekiHeader(bool continuing, const QString& dataPath, const QDateTime& when) {
    QByteArray out;
    if (continuing) {
        addLine(out, LoadResString(46000));
    } else {
        addLine(out, QString::fromLatin1(RirekiFamilyLine));
        addLine(out, QString::fromLatin1(RirekiProductLine));
        addLine(out, LoadResString(46000));
        addLine(out, LoadResString(46001));
    }
    addLine(out, indented(46002, 4));
    // The date and time as a Japanese system prints a date value: short date, then the time.
    addLine(out, indented(46003, 11) + when.toString(QStringLiteral("yyyy/MM/dd H:mm:ss")));
    addLine(out, indented(46004, 9) + dataPath);
    addLine(out, LoadResString(46000));
    return out;
}

bool IsRirekiFile(const QString& path) {
    QFile file;
    if (!OpenRegularFile(file, path))
        return false;
    auto line = [&file] {
        QByteArray text = file.readLine(4096);
        while (text.endsWith('\n') || text.endsWith('\r'))
            text.chop(1);
        return text;
    };
    return line() == RirekiFamilyLine && line() == RirekiProductLine;
}

bool HistoryToSave(const QString& rirekiFile) {
    const QFileInfo log(SimulationLogPath());
    if (log.isFile() && log.size() > 0)
        return true;
    return RirekiFileExists(rirekiFile) && IsRirekiFile(rirekiFile);
}

bool SaveRireki(const QString& historyPath, const QString& dataPath, QString& rirekiFile,
                const QDateTime& when, int* systemError) {
    // An earlier history continues when it is still there and still a history file.
    std::optional<QByteArray> earlier;
    if (RirekiFileExists(rirekiFile) && IsRirekiFile(rirekiFile))
        earlier = readAll(rirekiFile);
    const bool continuing = earlier.has_value();
    const bool sameFile = historyPath == rirekiFile;
    rirekiFile = historyPath;

    const QString logPath = SimulationLogPath();
    const std::optional<QByteArray> log = QFileInfo(logPath).isFile() ? readAll(logPath) : std::nullopt;
    if (!log) {
        // Nothing to append: the history still moves to the chosen file, or starts there anew.
        if (continuing)
            return sameFile || WriteFileAtomically(historyPath, *earlier, systemError);
        if (QFileInfo(historyPath).isFile())
            QFile::remove(historyPath);
        return true;
    }

    QByteArray content = continuing ? *earlier : QByteArray();
    content += RirekiHeader(continuing, dataPath, when);
    content += logLines(*log);
    if (!WriteFileAtomically(historyPath, content, systemError))
        return false;
    QFile::remove(logPath);
    return true;
}

} // namespace nv
