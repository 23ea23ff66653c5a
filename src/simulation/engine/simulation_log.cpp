#include "simulation/engine/simulation_log.h"

#include "model/best_effort.h"
#include "model/numeric.h"
#include "model/string_table.h"
#include "platform/app_info.h"
#include "platform/message_service.h"
#include "platform/text_codec.h"

#include <QFile>

#include <atomic>

namespace nv {

namespace {

constexpr int FrameLineString = 46000;
constexpr int FirstTitleString = 46006;

std::atomic<bool> g_failureReported{false};

} // namespace

QString SimLogFileName(SimLogFile file) {
    return file == SimLogFile::Reverse ? QStringLiteral("simset_g.dat") : QStringLiteral("simset.dat");
}

QString SimLogPath(SimLogFile file) {
    return GetWorkPath() + SimLogFileName(file);
}

QString SimLogTitle(std::int32_t simKind) {
    return LoadResString(FirstTitleString + simKind);
}

QString JoinLogFields(const QStringList& fields) {
    return fields.join(QStringLiteral("    "));
}

QString FormatLogAmount(const Decimal& amount) {
    Decimal whole;
    if (!bestEffort([&] { whole = RoundHalf(amount, 1); }))
        return QString();
    const std::int64_t v = whole.toInt64();
    QString digits =
        QString::number(v < 0 ? -static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v));
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, u',');
    return v < 0 ? u'-' + digits : digits;
}

QByteArray BuildLogEntry(const QString& title, const QStringList& lines) {
    const QString frame = LoadResString(FrameLineString);
    QStringList all;
    all.reserve(lines.size() + 5);
    all << QString() << frame << title << frame;
    all << lines;
    all << QString();
    QByteArray bytes;
    for (const QString& line : all) {
        bytes += EncodeCp932(line);
        bytes += "\r\n";
    }
    return bytes;
}

namespace {

bool AppendLogBytes(SimLogFile file, const QByteArray& bytes) {
    QFile log(SimLogPath(file));
    const bool written =
        log.open(QIODevice::WriteOnly | QIODevice::Append) && log.write(bytes) == bytes.size() && log.flush();
    log.close();
    if (!written && !g_failureReported.exchange(true)) {
        ShowMessage(SimLogFailureMessage(), MessageIcon::Warning);
    }
    return written;
}

} // namespace

bool AppendLogEntry(SimLogFile file, const QString& title, const QStringList& lines) {
    return AppendLogBytes(file, BuildLogEntry(title, lines));
}

bool AppendLogLines(SimLogFile file, const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += EncodeCp932(line);
        bytes += "\r\n";
    }
    return AppendLogBytes(file, bytes);
}

QString SimLogFailureMessage() {
    return QStringLiteral("シミュレーション履歴を書き込めませんでした。変更は適用されていますが、"
                          "この変更は履歴に残りません。");
}

void ResetSimLogFailureReport() {
    g_failureReported.store(false);
}

} // namespace nv
