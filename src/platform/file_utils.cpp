#include "platform/file_utils.h"

#include "platform/app_info.h"
#include "platform/save_leftovers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryFile>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>

namespace nv {

using namespace Qt::StringLiterals;

bool PathExists(const QString& path) {
    if (path.trimmed().isEmpty() || PathTooLong(path))
        return false;
    return QFileInfo::exists(path);
}

bool FileExists(const QString& path) {
    if (path.isEmpty() || PathTooLong(path))
        return false;
    const QFileInfo info(path);
    return info.exists() && !info.isDir();
}

QString AddBackslash(const QString& path) {
    return path.endsWith(u'/') ? path : path + u'/';
}

QString GetParentPath(const QString& path) {
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash < 0 ? path : path.left(slash);
}

QString GetFileName(const QString& path) {
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash < 0 ? path : path.mid(slash + 1);
}

std::optional<QString> GetLongPath(const QString& path) {
    if (path.isEmpty())
        return QString();
    const QString canonical = QFileInfo(path).canonicalFilePath();
    if (canonical.isEmpty())
        return std::nullopt;
    return canonical;
}

bool PathTooLong(const QString& path) {
    // Counted in characters first, so that a huge text is never encoded only to be refused.
    if (path.size() >= PATH_MAX)
        return true;
    return QFile::encodeName(path).size() >= PATH_MAX;
}

qsizetype LongestFileName(const QString& folder) {
    constexpr qsizetype common = 255;
    if (folder.isEmpty() || PathTooLong(folder))
        return common;
    const long longest = ::pathconf(QFile::encodeName(folder).constData(), _PC_NAME_MAX);
    return longest > 0 ? qsizetype{longest} : common;
}

bool FileNameTooLong(const QString& folder, const QString& name) {
    // A name has at least as many bytes as characters: a huge text is judged without encoding it.
    const qsizetype longest = LongestFileName(folder);
    return name.size() > longest || QFile::encodeName(name).size() > longest;
}

QString FileNameTooLongMessage(const QString& folder, const QString& name) {
    // A full-width character takes three bytes in the file system's UTF-8.  A pasted text of any
    // length is cut for the box only beyond what any file system takes, with "…" where it is cut.
    const qsizetype longest = LongestFileName(folder);
    return u"'"_s + ElidePath(name, 2 * longest) + u"' は、ファイル名が長すぎるため保存できません。\n"_s +
           u"ファイル名は全角文字で %1 文字、半角文字で %2 文字までです。"_s.arg(longest / 3).arg(longest);
}

bool IsRegularFile(const QString& path) {
    if (path.isEmpty() || PathTooLong(path))
        return false;
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 && S_ISREG(status.st_mode);
}

bool OpenRegularFile(QFile& file, const QString& path) {
    if (file.isOpen())
        file.close();
    if (path.isEmpty() || PathTooLong(path))
        return false;
    // Without O_NONBLOCK, opening a pipe waits until somebody writes to it.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return false;
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return false;
    }
    // Reads of a regular file never wait anyway; the flag goes so that reads behave as usual.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return false;
    }
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

bool RemoveUnlessFolder(const QString& path) {
    if (path.isEmpty() || PathTooLong(path))
        return false;
    const QByteArray name = QFile::encodeName(path);
    struct stat status {};
    if (::lstat(name.constData(), &status) != 0)
        return errno == ENOENT;
    if (S_ISDIR(status.st_mode))
        return true;
    return ::unlink(name.constData()) == 0 || errno == ENOENT;
}

namespace {

// How many names MoveAside tries: far more files than anyone leaves set aside in one folder.
constexpr int MoveAsideNames = 1000;

// Renames `from` to `to` unless something is at `to` already: -1 with errno EEXIST then.
int renameWithoutReplacing(const QByteArray& from, const QByteArray& to) {
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return -1;
    // A file system that cannot refuse in the rename: a second link fails on a taken name.
    if (::link(from.constData(), to.constData()) != 0)
        return -1;
    if (::unlink(from.constData()) == 0)
        return 0;
    const int error = errno;
    ::unlink(to.constData());
    errno = error;
    return -1;
}

} // namespace

std::optional<QString> MoveAside(const QString& path, const QString& mark) {
    if (path.isEmpty() || mark.isEmpty())
        return std::nullopt;
    const QByteArray from = QFile::encodeName(path);
    for (int n = 1; n <= MoveAsideNames; ++n) {
        const QString aside = path + mark + (n == 1 ? QString() : QString::number(n));
        if (PathTooLong(aside))
            return std::nullopt;
        if (renameWithoutReplacing(from, QFile::encodeName(aside)) == 0)
            return aside;
        if (errno != EEXIST)
            return std::nullopt;
    }
    return std::nullopt;
}

QString SmallFileRead::message() const {
    switch (error) {
    case SmallFileError::None:
        return {};
    case SmallFileError::Missing:
        return u"ファイルが見つかりません。"_s;
    case SmallFileError::NotRegular:
        return u"通常のファイルではないため読み込めません。"_s;
    case SmallFileError::TooLarge:
        return u"ファイルが大きすぎるため読み込めません。"_s;
    case SmallFileError::Unreadable:
        break;
    }
    return u"ファイルを読み込めません。"_s;
}

QString SmallFileRead::messageAbout(const QString& subject) const {
    switch (error) {
    case SmallFileError::None:
        return {};
    case SmallFileError::Missing:
        return subject + u" が見つかりません。"_s;
    case SmallFileError::NotRegular:
        return subject + u" は通常のファイルではないため読み込めません。"_s;
    case SmallFileError::TooLarge:
        return subject + u" は大きすぎるため読み込めません。"_s;
    case SmallFileError::Unreadable:
        break;
    }
    return subject + u" を読み込めません。"_s;
}

SmallFileRead ReadSmallFile(const QString& path, qint64 maxBytes) {
    const auto refuse = [](SmallFileError error) { return SmallFileRead{std::nullopt, error}; };
    if (path.isEmpty() || PathTooLong(path))
        return refuse(SmallFileError::Missing);
    // Without O_NONBLOCK, opening a pipe waits until somebody writes to it.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return refuse(errno == ENOENT || errno == ENOTDIR ? SmallFileError::Missing
                                                          : SmallFileError::Unreadable);
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        return refuse(SmallFileError::Unreadable);
    if (!S_ISREG(status.st_mode))
        return refuse(SmallFileError::NotRegular);
    if (maxBytes < 0 || status.st_size > maxBytes)
        return refuse(SmallFileError::TooLarge);
    // One byte more than the limit is asked for, so that a file that grew since fstat shows.
    QByteArray bytes(static_cast<qsizetype>(status.st_size) + 1, Qt::Uninitialized);
    qsizetype got = 0;
    for (;;) {
        if (got == bytes.size()) {
            if (got > maxBytes)
                return refuse(SmallFileError::TooLarge);
            bytes.resize(static_cast<qsizetype>(std::min<qint64>(maxBytes + 1, qint64{got} * 2 + 4096)));
        }
        const ssize_t n = ::read(fd, bytes.data() + got, static_cast<std::size_t>(bytes.size() - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return refuse(SmallFileError::Unreadable);
        if (n == 0)
            break;
        got += n;
    }
    if (got > maxBytes)
        return refuse(SmallFileError::TooLarge);
    bytes.truncate(got);
    return {std::move(bytes), SmallFileError::None};
}

QString ElidePath(const QString& path, qsizetype maxLength) {
    if (maxLength < 3 || path.size() <= maxLength)
        return path;
    qsizetype tail = (maxLength - 1) / 2;
    qsizetype head = maxLength - 1 - tail;
    // A character outside the basic plane is kept whole or left out, never cut in two.
    if (path.at(head - 1).isHighSurrogate())
        --head;
    if (path.at(path.size() - tail).isLowSurrogate())
        --tail;
    return path.left(head) + u'…' + path.right(tail);
}

QString TrimAtNul(const QString& text) {
    const qsizetype nul = text.indexOf(QChar(u'\0'));
    return nul < 0 ? text : text.left(nul);
}

namespace {

QString createTempFileIn(const QString& folder, const QString& extension) {
    if (folder.isEmpty())
        return QString();
    QTemporaryFile file(AddBackslash(folder) + u"nv"_s + u"XXXXXX"_s + extension);
    file.setAutoRemove(false);
    if (!file.open())
        return QString();
    const QString name = file.fileName();
    file.close();
    return name;
}

} // namespace

QString GetTempFilePath(const QString& extension) {
    // A name is only reserved once the file exists; handing out a bare name would let another
    // process take it first.
    QString path = createTempFileIn(QDir::tempPath(), extension);
    if (path.isEmpty())
        path = createTempFileIn(GetWorkPath(), extension);
    return path;
}

bool CreateFolderPath(const QString& path) {
    if (path.isEmpty())
        return false;
    const bool absolute = path.startsWith(u'/');
    const QStringList parts = path.split(u'/', Qt::SkipEmptyParts);
    QString prefix = absolute ? u"/"_s : QString();
    for (const QString& part : parts) {
        prefix += part;
        const QFileInfo level(prefix);
        if (!level.isDir()) {
            // A folder that appears between the test and the creation is as good as ours.
            if (!QDir().mkdir(prefix) && !QFileInfo(prefix).isDir())
                return false;
        }
        prefix += u'/';
    }
    return QFileInfo(path).isDir();
}

QString GetSpecialFolder(int id) {
    switch (id) {
    case SpecialFolder::MyDocuments:
        return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    case SpecialFolder::ProgramFiles: {
        const QString appPath = GetAppPath();
        if (appPath.isEmpty() || appPath == u"/"_s)
            return QString();
        const QString parent = GetParentPath(GetParentPath(appPath));
        return parent.isEmpty() ? u"/"_s : parent;
    }
    default:
        return QString();
    }
}

namespace {

// The file an atomic save of `path` replaces: `path` itself, or the file a link there names (the
// link is saved through and stays a link); nullopt for an empty path or a folder.
std::optional<QString> atomicSaveTarget(const QString& path) {
    if (path.isEmpty() || QFileInfo(path).isDir())
        return std::nullopt;
    QString target = path;
    if (const QFileInfo link(path); link.isSymLink()) {
        target = link.canonicalFilePath();
        if (target.isEmpty())
            target = link.symLinkTarget(); // a dangling link: the file it names is created
        if (target.isEmpty() || QFileInfo(target).isDir())
            return std::nullopt;
    }
    return target;
}

} // namespace

bool CanWriteFileAtomically(const QString& path) {
    const std::optional<QString> target = atomicSaveTarget(path);
    if (!target)
        return false;
    const QByteArray name = QFile::encodeName(*target);
    const QByteArray folder = QFile::encodeName(QFileInfo(*target).absolutePath());
    struct stat folderInfo {};
    if (::stat(folder.constData(), &folderInfo) != 0 || !S_ISDIR(folderInfo.st_mode) ||
        ::access(folder.constData(), W_OK | X_OK) != 0)
        return false;
    // A file the user may not write stays as it is, although its folder would take a new one.
    return ::access(name.constData(), F_OK) != 0 || ::access(name.constData(), W_OK) == 0;
}

bool WriteFileAtomically(const QString& path, const QByteArray& bytes, int* systemError) {
    int ignored = 0;
    int& error = systemError != nullptr ? *systemError : ignored;
    error = 0;
    const std::optional<QString> saveTarget = atomicSaveTarget(path);
    if (!saveTarget) {
        error = path.isEmpty() ? ENOENT : EISDIR;
        return false;
    }
    const QString& target = *saveTarget;
    const QFileInfo targetInfo(target);
    const QString folder = targetInfo.absolutePath();
    // What an earlier save of this file left when it was cut off goes first: on a full disk its
    // room may be what this save needs, and a save that fails too must not leave it for ever.
    RemoveSaveLeftoversOf(target);

    // The temporary file is created anew (never an existing name), with the permissions a new
    // file gets; a replaced file passes its own on below.
    QString temporary;
    // A name of the folder's longest leaves no room for the marks of a temporary name: the
    // temporary name then holds only as much of it as fits.
    const int nameMaxBytes = NameMaxBytes(folder);
    int fd = -1;
    for (int attempt = 0; attempt < 32 && fd < 0; ++attempt) {
        QString unique;
        for (int i = 0; i < 6; ++i) {
            static constexpr char16_t letters[] =
                u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
            unique += QChar(letters[QRandomGenerator::global()->bounded(62)]);
        }
        temporary = folder + u'/' + SaveTemporaryName(targetInfo.fileName(), unique, nameMaxBytes);
        fd = ::open(QFile::encodeName(temporary).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) {
            error = errno;
            return false;
        }
    }
    if (fd < 0) {
        error = EEXIST;
        return false;
    }
    // Held until the file has its final name: a save still running is no leftover to remove.
    ::flock(fd, LOCK_EX);
    const QByteArray temporaryName = QFile::encodeName(temporary);
    // The first step that fails gives its cause.
    const auto step = [&error](bool done) {
        if (!done && error == 0)
            error = errno != 0 ? errno : EIO;
        return done;
    };
    bool ok = true;
    for (qsizetype done = 0; ok && done < bytes.size();) {
        errno = 0;
        const ssize_t n =
            ::write(fd, bytes.constData() + done, static_cast<std::size_t>(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        // A write that takes nothing without a cause is a full disk's.
        if (n == 0 && errno == 0)
            errno = ENOSPC;
        ok = step(n > 0);
        done += ok ? n : 0;
    }
    struct stat existing {};
    if (ok && ::stat(QFile::encodeName(target).constData(), &existing) == 0)
        ok = step(::fchmod(fd, existing.st_mode & 07777) == 0);
    ok = ok && step(::fsync(fd) == 0);
    ok = ok && step(::rename(temporaryName.constData(), QFile::encodeName(target).constData()) == 0);
    // (Closed after the rename: the lock lasts as long as the temporary name.)
    if (!ok) {
        ::unlink(temporaryName.constData());
        ::close(fd);
        return false;
    }
    ::close(fd);
    RemoveStaleSaveLeftovers(folder);
    return true;
}

QString WriteFailureCause(int systemError) {
    switch (systemError) {
    case 0:
        return {};
    case ENOSPC:
        return u"ディスクの空き容量が足りません。"_s;
    case EDQUOT:
        return u"ディスクの使用量が割り当ての上限に達しています。"_s;
    case EACCES:
    case EPERM:
        return u"書き込む権限がありません。"_s;
    case EROFS:
        return u"読み取り専用の場所のため書き込めません。"_s;
    case EFBIG:
        return u"ファイルの大きさが上限を超えます。"_s;
    case ENOENT:
    case ENOTDIR:
        return u"保存先のフォルダがありません。"_s;
    case EISDIR:
        return u"同じ名前のフォルダがあります。"_s;
    case ENAMETOOLONG:
        return u"ファイルの名前が長すぎます。"_s;
    case EIO:
        return u"ディスクの読み書きでエラーが発生しました。"_s;
    default:
        break;
    }
    return u"システムのエラーが発生しました（エラー番号 %1）。"_s.arg(systemError);
}

} // namespace nv
