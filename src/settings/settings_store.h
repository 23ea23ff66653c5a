#pragma once

// The one place that touches the settings files.  Each key of the settings is an INI file in the
// user's configuration folder ("<config>/Corvane Corporation/<product>.ini"), its sections are
// the groups of that file, and every value is text.  The rest of the program reads and writes
// settings through the typed routines of app_settings.h or through GetRegString/SetRegString.

#include "settings/ini_text.h"

#include <QMap>
#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

namespace nv {

// The organisation under which the maker's programs keep their settings.
QString SettingsOrganization();

// The products (keys) that the program uses besides its own (AppTitle()).
namespace SettingsProduct {
// The maker's statement-preparation program: shared calculation options and its data folder.
inline constexpr QStringView Sibling = u"セラヴィット";
// The maker's document program: the author's contact data, section "Formsmith".
inline constexpr QStringView Contact = u"Taliso";
} // namespace SettingsProduct

// The sections of the program's own key, and the contact section of the document program.
namespace SettingsSection {
inline constexpr QStringView Options = u"Options";
inline constexpr QStringView Tax = u"Tax";
inline constexpr QStringView Password = u"Password";
inline constexpr QStringView PrinterSet = u"PrinterSet";
inline constexpr QStringView Update = u"Update";
inline constexpr QStringView ColWidth = u"ColWidth";
inline constexpr QStringView Recentfile = u"Recentfile";
inline constexpr QStringView Formsmith = u"Formsmith";
} // namespace SettingsSection

// A stored text longer than this (in bytes of the Japanese ANSI code page) reads as missing.
inline constexpr int MaxSettingBytes = 1023;

// The largest settings files that are read.  The program's own file holds a few hundred values
// of at most MaxSettingBytes each, a few kB in practice; its limit leaves room for a thousand
// values of the longest text.  The files of the maker's other programs and their common file may
// also hold values that this program does not know, and get four times as much.  A file beyond its
// limit is never read: reading and parsing a file of a GB would take the start-up most of a minute
// and gigabytes of memory.
inline constexpr qint64 OwnSettingsFileLimit = qint64{1024} * (MaxSettingBytes + 1);
inline constexpr qint64 SharedSettingsFileLimit = 4 * OwnSettingsFileLimit;

// The largest lock file beside a settings file that a write goes on with.  Its owner writes its
// process id, program and host name there: a few hundred bytes.
inline constexpr qint64 SettingsLockFileLimit = 4096;

// One key of the settings (one file).  Reads see the file together with this object's own
// pending writes; writes are kept until commit(), which replaces the file in one step, so a
// failed save never leaves a half-written file behind.  Writes that are never committed are
// dropped.  A commit changes only the lines of the values written (ini_text.h): the file keeps
// its encoding (a Shift-JIS file of an old hand edit stays Shift-JIS), its comments and every
// line the program does not know.
//
// A key reads the product's file and, for values that file lacks, the maker's common file
// beside the products' folder.  When the product's file is a pipe, a device, a folder or anything
// else but a regular file, is larger than its limit or may not be read, the key never reads it: it
// reads every value as its default, and its commit fails.  A common file of that kind is left
// out: the key reads and writes the product's file without its values.  A commit takes the lock file
// "<file>.lock" beside the product's file first.  When that lock is not a small regular file (a pipe, a
// device, a link, a folder, a file beyond SettingsLockFileLimit or one that cannot be opened), the key still
// reads the file as it stands but its commit fails without touching the lock.  A lock that nobody holds is
// stale and is removed (a lock the system has just seen made is given a second to be taken); a
// lock held by a running writer is waited for a short while, and the commit fails when it is
// still held then.  Each such file is reported once, through the message service, when a key
// first finds it; a file that is found sound again is reported again when it goes bad again.
class SettingsKey {
public:
    explicit SettingsKey(QStringView product);
    ~SettingsKey();
    SettingsKey(const SettingsKey&) = delete;
    SettingsKey& operator=(const SettingsKey&) = delete;

    // The value's text, or `defaultValue` when the file or the value is missing, cannot be read,
    // is not text, is longer than MaxSettingBytes or is empty.  The text ends at its first NUL.
    QString read(QStringView section, QStringView name, const QString& defaultValue = {}) const;
    void write(QStringView section, QStringView name, const QString& data);
    // Writes the pending values to the file.  True when the file now holds them.
    bool commit();

    // The path of the file behind this key.
    QString fileName() const;

private:
    QString m_file;
    qint64 m_limit = 0;
    std::optional<IniText> m_settings; // none when a file of the key cannot be read
    std::optional<IniText> m_common;   // the maker's common file, read only; none when left out
    QMap<std::pair<QString, QString>, QString> m_pending; // by section and name
};

// A value of any key: its text or `defaultValue` (see SettingsKey::read).  Never fails.
QString GetRegString(QStringView product, QStringView section, QStringView name,
                     const QString& defaultValue = {});
// Stores one value at once, creating the file and the section when missing.  True when the file
// now holds it; a caller that stores what the user asked for reports false with
// SettingsNotSavedMessage, the others go on.
bool SetRegString(QStringView product, QStringView section, QStringView name, const QString& data);

// The folder of the settings files.
QString SettingsFolder();
// The message shown when settings the user asked to store could not be written: it names what
// is known to be wrong (a settings file or lock that cannot be used), else the folder, whose
// being unwritable is the most common cause; then `kept` (what stays as it was) when that is not
// empty.
QString SettingsNotSavedMessage(QStringView kept = {});

// Conversions of stored texts to the fields' types.  A Boolean is "True" or "False" (in any
// letter case) or a number (anything but 0 is true); a number may have blanks around it, a sign,
// thousands commas, a decimal point and an exponent.  Integers take the nearest whole number,
// halves to even.  nullopt when the text is not of the type or does not fit, so that the caller
// keeps the field as it was.
std::optional<bool> SettingToBool(QStringView text);
std::optional<std::int16_t> SettingToInt16(QStringView text);
std::optional<std::int32_t> SettingToInt32(QStringView text);
std::optional<float> SettingToFloat(QStringView text);

// The texts that the settings hold: "True"/"False", decimal integers with a leading "-" when
// negative, and 32-bit floats as the shortest text of at most seven significant digits with "."
// as the point ("30", "12.3", "0.48").
QString SettingText(bool value);
QString SettingText(std::int32_t value);
QString SettingFloatText(float value);

} // namespace nv
