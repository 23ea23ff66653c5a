#include "settings/settings_store.h"

#include "model/decimal.h"
#include "model/numeric.h"
#include "platform/app_info.h"
#include "platform/file_utils.h"
#include "platform/text_codec.h"

#include "platform/message_service.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QLockFile>
#include <QMutex>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QStringList>
#include <QThread>

#include <cmath>
#include <limits>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace nv {

using namespace Qt::StringLiterals;

namespace {

// The nearest whole number, halves to even; nullopt when it is far outside every field's range.
std::optional<std::int64_t> roundHalfEven(const Decimal& value) {
    try {
        const Decimal whole = value.truncated();
        const Decimal fraction = (value - whole).abs();
        std::int64_t n = whole.toInt64();
        if (n > (std::int64_t{1} << 62) || n < -(std::int64_t{1} << 62))
            return std::nullopt;
        const Decimal half = Decimal::fromParts(5, 1, false);
        if (fraction > half || (fraction == half && n % 2 != 0))
            n += value.isNegative() ? -1 : 1;
        return n;
    } catch (const DecimalError&) {
        return std::nullopt;
    }
}

template <class T> std::optional<T> toInteger(QStringView text) {
    const std::optional<Decimal> number = ParseNumberText(text);
    if (!number)
        return std::nullopt;
    const std::optional<std::int64_t> n = roundHalfEven(*number);
    if (!n || *n < std::numeric_limits<T>::min() || *n > std::numeric_limits<T>::max())
        return std::nullopt;
    return static_cast<T>(*n);
}

// The product's file in the user's configuration folder, and the maker's common file beside the
// products' folder.
QString settingsFolderPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u'/' +
           SettingsOrganization();
}

QString productFilePath(QStringView product) {
    return settingsFolderPath() + u'/' + product.toString() + u".ini"_s;
}

QString commonFilePath() {
    return settingsFolderPath() + u".ini"_s;
}

QString lockFilePath(const QString& file) {
    return file + u".lock"_s;
}

// What stands at a path the store reads or locks, in the words of the program's small-file reads.
using Fault = SmallFileError;

struct Probe {
    bool exists = false;
    Fault fault = Fault::None;
};

// Looks at `path` without opening it.  A settings file may be a link to one kept elsewhere
// (`followLinks`); a lock is made by its owner as a plain file and never is.  A path that cannot be
// looked at counts as missing: the open that follows fails, as for any missing file.
Probe probe(const QString& path, qint64 limit, bool followLinks) {
    if (PathTooLong(path))
        return {};
    const QByteArray name = QFile::encodeName(path);
    struct stat status {};
    if ((followLinks ? ::stat(name.constData(), &status) : ::lstat(name.constData(), &status)) != 0)
        return {};
    if (!S_ISREG(status.st_mode))
        return {true, Fault::NotRegular};
    if (status.st_size > limit)
        return {true, Fault::TooLarge};
    return {true, Fault::None};
}

// Looks at a settings file as probe() does, and opens a small regular file to see that it can be
// read, so that such a file is told of rather than taken for an empty one.  Only a
// regular file is opened, so a pipe or a device is never touched.
Probe probeSettingsFile(const QString& path, qint64 limit) {
    const Probe found = probe(path, limit, true);
    if (!found.exists || found.fault != Fault::None)
        return found;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return errno == ENOENT ? Probe{} : Probe{true, Fault::Unreadable};
    ::close(fd);
    return found;
}

// Whether the text of a settings file that was read whole is no settings text at all (random bytes,
// another kind of file put in its place): a NUL or another control character than a tab or a line
// end, or bytes that are neither UTF-8 (what the program writes) nor the Japanese code page (what
// an old hand edit may have left).  The store writes a NUL in a value as an escape, never as a byte.
bool NotSettingsText(const QByteArray& bytes) {
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r') || byte == 0x7f)
            return true;
    }
    const DecodedText decoded = DecodeUtf8OrCp932(bytes);
    if (decoded.encoding == TextEncoding::Utf8)
        return false;
    // Bytes the code page cannot decode come back as characters of a private range.
    for (const QChar c : decoded.text)
        if (c.unicode() >= kCp932RawByteFirst && c.unicode() <= kCp932RawByteLast)
            return true;
    return false;
}

// A settings file as it was read: its text, or why it cannot be used.
struct SettingsRead {
    std::optional<IniText> text; // nullopt when missing, unreadable or damaged
    Fault fault = Fault::None;   // why it could not be read (Missing when there is none)
    bool damaged = false;        // read, but it holds no settings text
};

// Reads a settings file whole (a small regular file) and parses it.
SettingsRead readSettingsFile(const QString& path, qint64 limit) {
    const SmallFileRead read = ReadSmallFile(path, limit);
    if (!read.bytes)
        return {std::nullopt, read.error, false};
    if (NotSettingsText(*read.bytes))
        return {std::nullopt, Fault::None, true};
    IniText text = IniText::parse(*read.bytes);
    if (text.formatError())
        return {std::nullopt, Fault::None, true};
    return {std::move(text), Fault::None, false};
}

QString faultReason(Fault fault) {
    switch (fault) {
    case Fault::NotRegular:
        return u"通常のファイルではない"_s;
    case Fault::TooLarge:
        return u"大きすぎる"_s;
    case Fault::None:
    case Fault::Missing:
    case Fault::Unreadable:
        break;
    }
    return u"開けない"_s;
}

QString settingsFileFault(const QString& file, Fault fault) {
    return SmallFileRead{std::nullopt, fault}.messageAbout(u"設定ファイル "_s + ElidePath(file));
}

QString lockFileFault(const QString& lock, Fault fault) {
    return u"設定のロックファイル "_s + ElidePath(lock) + u" は"_s + faultReason(fault) +
           u"ため、設定を保存できません。"_s;
}

// The files found unusable, each with the sentence that says why, from the key that first found
// it until a key finds the file sound again.  The user is told of each once, not at every one
// of the many reads and writes of the settings.
class KnownFaults {
public:
    // `stopsSaving`: the fault keeps settings from being saved, and SettingsNotSavedMessage names it.
    void report(const QString& path, const QString& sentence, const QString& outcome, bool stopsSaving) {
        {
            const QMutexLocker lock(&m_mutex);
            if (m_faults.value(path).sentence == sentence)
                return;
            m_faults.insert(path, {sentence, stopsSaving});
        }
        // Shown outside the lock: the message box may run events that read the settings.
        ShowMessage(sentence + u'\n' + outcome, MessageIcon::Warning);
    }
    void clear(const QString& path) {
        const QMutexLocker lock(&m_mutex);
        m_faults.remove(path);
    }
    // The sentences of the files under `folder` that keep settings from being saved.
    QStringList savingFaults(const QString& folder) const {
        const QMutexLocker lock(&m_mutex);
        QStringList found;
        for (auto it = m_faults.cbegin(); it != m_faults.cend(); ++it) {
            if (it.value().stopsSaving && it.key().startsWith(folder))
                found << it.value().sentence;
        }
        return found;
    }

private:
    struct Known {
        QString sentence;
        bool stopsSaving = false;
    };
    mutable QMutex m_mutex;
    QMap<QString, Known> m_faults;
};

KnownFaults& knownFaults() {
    static KnownFaults faults;
    return faults;
}

// A product's file that holds no settings: kept under a new name beside it, so that what it holds
// is not lost, and the key goes on with a fresh file.  False when it could not be renamed.
bool keepDamagedAside(const QString& file) {
    const QString subject = u"設定ファイル "_s + ElidePath(file);
    const std::optional<QString> kept = MoveAside(file, QString::fromUtf16(DamagedFileMark));
    if (!kept) {
        // Another key of this program may have kept it aside a moment ago.
        if (!PathExists(file))
            return true;
        knownFaults().report(file, subject + u" が壊れているため読み込めません。"_s,
                             u"このファイルの名前を変えられなかったため、設定は既定の値で続け、"
                             u"このファイルには書き込みません。"_s,
                             true);
        return false;
    }
    // Told at once, each time: once renamed, the file is not there to be found again.
    knownFaults().clear(file);
    ShowMessage(subject + u" が壊れているため読み込めません。\n"_s + u"このファイルは "_s + ElidePath(*kept) +
                    u" に名前を変えて残しました。設定は既定の値で続け、新しい設定ファイルに保存します。"_s,
                MessageIcon::Warning);
    return true;
}

void reportSettingsFile(const QString& file, Fault fault) {
    knownFaults().report(file, settingsFileFault(file, fault),
                         u"設定は既定の値で続けます。このファイルには書き込みません。"_s, true);
}

// The common file only adds values that a product's file lacks; the product's file is read and
// written without them.
void reportCommonFile(const QString& file, Fault fault) {
    knownFaults().report(file, settingsFileFault(file, fault), u"このファイルの設定は使わずに続けます。"_s,
                         false);
}

void reportLockFile(const QString& lock, Fault fault) {
    knownFaults().report(
        lock, lockFileFault(lock, fault),
        u"設定は読み込んだ値で続けます。このファイルを削除すると、設定を保存できるようになります。"_s, true);
}

// Tells of a lock that cannot be used, or forgets that it could not.
void noteLock(const QString& lock, Fault fault) {
    if (fault != Fault::None)
        reportLockFile(lock, fault);
    else
        knownFaults().clear(lock);
}

// A lock nobody holds and older than this is stale.  Its owner makes the file and takes the lock of
// the system on it in one go; a younger file may be one whose owner is between the two.
constexpr qint64 StaleLockAgeMs = 1000;
// How long a write waits for a lock that a running writer holds (such a writer needs
// milliseconds).
constexpr qint64 LockWaitMs = 2000;

enum class LockState { Free, Held, Unusable };

struct LockLook {
    LockState state = LockState::Free;
    Fault fault = Fault::None; // why an unusable lock cannot be used
};

// One look at the lock beside a settings file before a write: Free when it is not there or was
// stale and has been removed, Held while it may have a live owner.  QLockFile takes an unreadable
// lock for a fresh one and waits half a minute for it to age, and waits for ever on a lock it
// cannot remove or that never ends when read (a pipe, a link to a device, a folder); so the store
// settles the lock first, and its QLockFile finds the way free.
LockLook settleLockOnce(const QString& lock) {
    const Probe found = probe(lock, SettingsLockFileLimit, false);
    if (!found.exists)
        return {};
    if (found.fault != Fault::None)
        return {LockState::Unusable, found.fault};
    const QByteArray name = QFile::encodeName(lock);
    // Without O_NONBLOCK, a pipe put there since the look above would wait for a writer.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW);
    if (fd < 0)
        return errno == ENOENT ? LockLook{} : LockLook{LockState::Unusable, Fault::Unreadable};
    const auto closer = qScopeGuard([fd] { ::close(fd); });
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode))
        return {LockState::Unusable, Fault::NotRegular};
    // Its owner holds the lock of the system on the file for as long as it writes.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
        return {LockState::Held};
    const qint64 modified = qint64{opened.st_mtim.tv_sec} * 1000 + opened.st_mtim.tv_nsec / 1'000'000;
    if (qAbs(QDateTime::currentMSecsSinceEpoch() - modified) < StaleLockAgeMs)
        return {LockState::Held};
    // Removed while this process holds it, and only when the name still means the file looked at.
    struct stat named {};
    if (::lstat(name.constData(), &named) != 0)
        return {};
    if (named.st_dev != opened.st_dev || named.st_ino != opened.st_ino || ::unlink(name.constData()) != 0)
        return {LockState::Held};
    return {};
}

// Settles the lock, waiting a short while for a live owner.  True when the write may go on.
bool settleLock(const QString& lock) {
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        const LockLook look = settleLockOnce(lock);
        if (look.state != LockState::Held) {
            noteLock(lock, look.fault);
            return look.state == LockState::Free;
        }
        if (waited.elapsed() >= LockWaitMs)
            return false;
        QThread::msleep(20);
    }
}

// The limit of the file of `product`'s key.
qint64 SettingsFileLimit(QStringView product) {
    return product == AppTitle() ? OwnSettingsFileLimit : SharedSettingsFileLimit;
}

} // namespace

QString SettingsOrganization() {
    return u"Corvane Corporation"_s;
}

SettingsKey::SettingsKey(QStringView product)
    : m_file(productFilePath(product)), m_limit(SettingsFileLimit(product)) {
    // A pipe there would stop the program in its opening until something wrote to it, a device
    // would be taken for a settings file, a huge file would be read whole.  Such a product's file
    // reads as a file that cannot be read (every value its default) and is never written; such a
    // common file is left out, and the product's file is used without it.
    const Probe own = probeSettingsFile(m_file, m_limit);
    if (own.fault != Fault::None) {
        reportSettingsFile(m_file, own.fault);
        return;
    }
    if (own.exists) {
        SettingsRead read = readSettingsFile(m_file, m_limit);
        if (read.damaged) {
            // A file of random bytes would read as a few odd values and be written over at the
            // next save.
            if (!keepDamagedAside(m_file))
                return;
            m_settings.emplace();
        } else if (read.text) {
            m_settings = std::move(read.text);
        } else if (read.fault != Fault::Missing) {
            reportSettingsFile(m_file, read.fault);
            return;
        }
    }
    if (!m_settings)
        m_settings.emplace();
    knownFaults().clear(m_file);
    const QString common = commonFilePath();
    if (const Probe found = probeSettingsFile(common, SharedSettingsFileLimit); found.fault != Fault::None) {
        reportCommonFile(common, found.fault);
    } else if (found.exists) {
        SettingsRead read = readSettingsFile(common, SharedSettingsFileLimit);
        if (read.damaged) {
            // Not this program's file: left as it stands, and out.
            knownFaults().report(
                common, u"設定ファイル "_s + ElidePath(common) + u" が壊れているため読み込めません。"_s,
                u"このファイルの設定は使わずに続けます。"_s, false);
        } else if (read.text) {
            knownFaults().clear(common);
            m_common = std::move(read.text);
        } else if (read.fault != Fault::Missing) {
            reportCommonFile(common, read.fault);
        }
    } else {
        knownFaults().clear(common);
    }
    // A bad lock is told of now, when the settings are read, and not only at the first write; it
    // counts as sound again once a write finds it gone.
    const QString lock = lockFilePath(m_file);
    if (const Fault fault = probe(lock, SettingsLockFileLimit, false).fault; fault != Fault::None)
        reportLockFile(lock, fault);
}

SettingsKey::~SettingsKey() = default;

QString SettingsKey::read(QStringView section, QStringView name, const QString& defaultValue) const {
    QString text;
    if (const auto pending = m_pending.constFind({section.toString(), name.toString()});
        pending != m_pending.cend()) {
        text = *pending;
    } else if (m_settings) {
        std::optional<QString> found = m_settings->value(section, name);
        if (!found && m_common)
            found = m_common->value(section, name);
        text = found.value_or(QString());
    }
    text = TrimAtNul(text);
    if (text.isEmpty() || EncodeCp932(text).size() > MaxSettingBytes)
        return defaultValue;
    return text;
}

void SettingsKey::write(QStringView section, QStringView name, const QString& data) {
    m_pending.insert({section.toString(), name.toString()}, data);
}

bool SettingsKey::commit() {
    if (m_pending.isEmpty())
        return true;
    // A file that could not be read is not overwritten: it may hold values of another program.
    if (!m_settings || !CreateFolderPath(settingsFolderPath()))
        return false;
    // A file the user made read-only stays as it is, although its folder would take a new one.
    if (!CanWriteFileAtomically(m_file))
        return false;
    const QString lockPath = lockFilePath(m_file);
    if (!settleLock(lockPath))
        return false;
    // Held while the file is read again and replaced, so that two writers never write over each
    // other's values; a writer that took it since the lock was settled is waited for as there.
    QLockFile lock(lockPath);
    if (!lock.tryLock(static_cast<int>(LockWaitMs)))
        return false;
    // The file as it stands now: values another writer stored since this key read it are kept.
    IniText current;
    if (const Probe found = probeSettingsFile(m_file, m_limit); found.fault != Fault::None) {
        reportSettingsFile(m_file, found.fault);
        return false;
    } else if (found.exists) {
        SettingsRead read = readSettingsFile(m_file, m_limit);
        if (!read.text)
            return false;
        current = std::move(*read.text);
    }
    for (auto it = m_pending.cbegin(); it != m_pending.cend(); ++it)
        current.setValue(it.key().first, it.key().second, it.value());
    QByteArray bytes = current.bytes();
    if (bytes.size() > m_limit) {
        // A file grown to the size the program reads (a megabyte, never reached by settings
        // alone) would no longer be read at all: its comments go rather than every setting.
        current.dropComments();
        bytes = current.bytes();
        if (bytes.size() > m_limit)
            return false;
    }
    if (!WriteFileAtomically(m_file, bytes))
        return false;
    m_settings = std::move(current);
    m_pending.clear();
    return true;
}

QString SettingsKey::fileName() const {
    return m_file;
}

QString GetRegString(QStringView product, QStringView section, QStringView name,
                     const QString& defaultValue) {
    const SettingsKey key(product);
    return key.read(section, name, defaultValue);
}

bool SetRegString(QStringView product, QStringView section, QStringView name, const QString& data) {
    SettingsKey key(product);
    key.write(section, name, data);
    return key.commit();
}

QString SettingsFolder() {
    return settingsFolderPath();
}

QString SettingsNotSavedMessage(QStringView kept) {
    const QStringList faults = knownFaults().savingFaults(SettingsFolder());
    QString text =
        u"設定を保存できませんでした。\n"_s +
        (faults.isEmpty() ? u"設定の保存先 "_s + SettingsFolder() + u" に書き込めるか確認してください。"_s
                          : faults.join(u'\n'));
    if (!kept.isEmpty())
        text += u'\n' + kept.toString();
    return text;
}

std::optional<bool> SettingToBool(QStringView text) {
    const QStringView trimmed = text.trimmed();
    if (trimmed.compare(u"True", Qt::CaseInsensitive) == 0)
        return true;
    if (trimmed.compare(u"False", Qt::CaseInsensitive) == 0)
        return false;
    const std::optional<Decimal> number = ParseNumberText(trimmed);
    if (!number)
        return std::nullopt;
    return !number->isZero();
}

std::optional<std::int16_t> SettingToInt16(QStringView text) {
    return toInteger<std::int16_t>(text);
}

std::optional<std::int32_t> SettingToInt32(QStringView text) {
    return toInteger<std::int32_t>(text);
}

std::optional<float> SettingToFloat(QStringView text) {
    const std::optional<Decimal> number = ParseNumberText(text);
    if (!number)
        return std::nullopt;
    const double value = number->toDouble();
    if (!std::isfinite(value) || std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max()))
        return std::nullopt;
    return static_cast<float>(value);
}

QString SettingText(bool value) {
    return value ? u"True"_s : u"False"_s;
}

QString SettingText(std::int32_t value) {
    return QString::number(value);
}

QString SettingFloatText(float value) {
    try {
        return Decimal::fromFloat(value).toString();
    } catch (const DecimalError&) {
        // Beyond the decimal's range (or not a number): the float's own shortest form.
        return QString::number(static_cast<double>(value), 'g', 7);
    }
}

} // namespace nv
