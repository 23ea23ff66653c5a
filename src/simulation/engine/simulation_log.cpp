/*
 * Formats log entries as CP932 bytes and appends them to one of two files in the work folder.
 * AppendLogEntry and AppendLogLines both end in AppendLogBytes, which has appendWhole open, check,
 * repair and write the file. Both logs share g_failureReported, so a reported failure on one also
 * silences the other until ResetSimLogFailureReport runs.
 */
#include "simulation/engine/simulation_log.h"

#include "model/best_effort.h"
#include "model/numeric.h"
#include "model/string_table.h"
#include "platform/app_info.h"
#include "platform/message_service.h"
#include "platform/text_codec.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>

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
    // The cast comes before the negation because the lowest 64-bit value has no positive
    // counterpart.
    QString digits =
        QString::number(v < 0 ? -static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v));
    // For 1234567 the commas go in at 4, then 1; stopping at 0 keeps 123 free of a leading comma.
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, u',');
    return v < 0 ? u'-' + digits : digits;
}

QByteArray BuildLogEntry(const QString& title, const QStringList& lines) {
    const QString frame = LoadResString(FrameLineString);
    QStringList all;
    // The extra five are two empty lines, two frames and the title.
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

// Cuts the log back to its last line end when an earlier append was cut off in the middle of a
// line, so that the next entry starts on a line of its own.
bool dropTornLine(int fd) {
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        return false;
    off_t end = status.st_size;
    if (end == 0)
        return true;
    char last = 0;
    if (::pread(fd, &last, 1, end - 1) != 1)
        return false;
    if (last == '\n')
        return true;
    // Back to the last line end, a block at a time.
    char block[4096];
    while (end > 0) {
        const off_t from = std::max<off_t>(0, end - static_cast<off_t>(sizeof block));
        const auto size = static_cast<std::size_t>(end - from);
        if (::pread(fd, block, size, from) != static_cast<ssize_t>(size))
            return false;
        // A CP932 trail byte is never a line feed, so a byte search finds only real line ends. In
        // a 10000-byte file the first block starts at 5904; a line feed at byte 9989 gives i =
        // 4086 and a new length of 9990, which keeps the line feed.
        for (std::size_t i = size; i > 0; --i)
            if (block[i - 1] == '\n')
                return ::ftruncate(fd, from + static_cast<off_t>(i)) == 0;
        end = from;
    }
    // Without any line feed the whole content is one torn line.
    return ::ftruncate(fd, 0) == 0;
}

bool appendWhole(const QString& path, const QByteArray& bytes) {
    // Never waits on a pipe put in the log's place, and writes only into a regular file.  Opened
    // for reading too, to find a line an earlier append left cut off.
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_RDWR | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd < 0)
        return false;
    struct stat status {};
    // The regular-file test must stand before dropTornLine, which may truncate.
    bool ok = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && dropTornLine(fd);
    qsizetype done = 0;
    while (ok && done < bytes.size()) {
        // A write may take only part of the bytes, so the loop goes on from done; an interrupted
        // call is repeated.
        const ssize_t n =
            ::write(fd, bytes.constData() + done, static_cast<std::size_t>(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        ok = n > 0;
        if (ok)
            done += n;
    }
    // Closing comes first in the expression so that the descriptor is released after a failed
    // write too.
    return ::close(fd) == 0 && ok;
}

bool AppendLogBytes(SimLogFile file, const QByteArray& bytes) {
    const bool written = appendWhole(SimLogPath(file), bytes);
    // The exchange sets the flag and reads the old value in one step, so only one of several
    // failing threads shows the message.
    if (!written && !g_failureReported.exchange(true)) {
        ShowMessage(SimLogFailureMessage(), MessageIcon::Warning);
    }
    return written;
}

} // namespace

QByteArray WholeLogLines(const QByteArray& log) {
    // With no line feed lastIndexOf gives -1, so the result is empty.
    return log.left(log.lastIndexOf('\n') + 1);
}

bool AppendLogEntry(SimLogFile file, const QString& title, const QStringList& lines) {
    return AppendLogBytes(file, BuildLogEntry(title, lines));
}

// An empty list still opens the file, creating it if needed and removing a torn line.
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
