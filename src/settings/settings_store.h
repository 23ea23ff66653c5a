#pragma once

// The one place that touches the settings files.  Each key of the settings is an INI file in the
// user's configuration folder ("<config>/Corvane Corporation/<product>.ini"), its sections are
// the groups of that file, and every value is text.  The rest of the program reads and writes
// settings through the typed routines of app_settings.h or through GetRegString/SetRegString.

#include <QMap>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <memory>
#include <optional>

class QSettings;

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

// One key of the settings (one file).  Reads see the file together with this object's own
// pending writes; writes are kept until commit(), which replaces the file in one step, so a
// failed save never leaves a half-written file behind.  Writes that are never committed are
// dropped.  A key whose file is a pipe, a device or anything else but a regular file never opens
// it: it reads as a file that cannot be read, and its commit fails.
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
    std::unique_ptr<QSettings> m_settings; // none when the file is not a regular file
    QString m_unusableFile;                // then the path of that file
    QMap<QString, QString> m_pending;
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
// The message shown when settings the user asked to store could not be written (most often a
// settings folder that cannot be written): it names the folder, then `kept` (what stays as it
// was) when that is not empty.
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
