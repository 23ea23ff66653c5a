#include "settings/settings_store.h"

#include "model/decimal.h"
#include "model/numeric.h"
#include "platform/app_info.h"
#include "platform/file_utils.h"
#include "platform/text_codec.h"

#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <QVariant>

#include <cmath>
#include <limits>

namespace nv {

using namespace Qt::StringLiterals;

namespace {

QString keyPath(QStringView section, QStringView name) {
    return section.toString() + u'/' + name.toString();
}

// The text of a value as it comes out of the file.  A value that QSettings parsed into a list
// (commas without quotes, as someone may have typed by hand) is the text it was; a number written
// by another part of this process reads as its decimal text; any other kind of value has no text.
QString variantText(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::QString:
        return value.toString();
    case QMetaType::QStringList:
        return value.toStringList().join(u',');
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return value.toString();
    case QMetaType::Bool:
        return SettingText(value.toBool());
    default:
        return QString();
    }
}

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

// The files a key of `product` reads in the user's configuration folder, as QSettings names them:
// the product's own and the maker's common one beside the products' folder.
QStringList userSettingsFiles(QStringView product) {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u'/';
    return {folder + SettingsOrganization() + u'/' + product.toString() + u".ini"_s,
            folder + SettingsOrganization() + u".ini"_s};
}

} // namespace

QString SettingsOrganization() {
    return u"Corvane Corporation"_s;
}

SettingsKey::SettingsKey(QStringView product) {
    // QSettings opens its files as they stand: a pipe there would stop the program in that open
    // until something wrote to it, and a device would be taken for a settings file.  Such a key
    // reads as a file that cannot be read (every value its default) and is never written.
    const QStringList files = userSettingsFiles(product);
    for (const QString& file : files) {
        if (QFileInfo::exists(file) && !IsRegularFile(file)) {
            m_unusableFile = files.front();
            return;
        }
    }
    m_settings = std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                             SettingsOrganization(), product.toString());
}

SettingsKey::~SettingsKey() = default;

QString SettingsKey::read(QStringView section, QStringView name, const QString& defaultValue) const {
    const QString path = keyPath(section, name);
    QString text;
    if (const auto pending = m_pending.constFind(path); pending != m_pending.cend())
        text = *pending;
    else if (m_settings != nullptr && m_settings->status() == QSettings::NoError)
        text = variantText(m_settings->value(path));
    text = TrimAtNul(text);
    if (text.isEmpty() || EncodeCp932(text).size() > MaxSettingBytes)
        return defaultValue;
    return text;
}

void SettingsKey::write(QStringView section, QStringView name, const QString& data) {
    m_pending.insert(keyPath(section, name), data);
}

bool SettingsKey::commit() {
    if (m_pending.isEmpty())
        return true;
    // A file that could not be read is not overwritten: it may hold values of another program.
    if (m_settings == nullptr || m_settings->status() != QSettings::NoError || !m_settings->isWritable())
        return false;
    for (auto it = m_pending.cbegin(); it != m_pending.cend(); ++it)
        m_settings->setValue(it.key(), it.value());
    m_settings->sync();
    if (m_settings->status() != QSettings::NoError)
        return false;
    m_pending.clear();
    return true;
}

QString SettingsKey::fileName() const {
    return m_settings != nullptr ? m_settings->fileName() : m_unusableFile;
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
    return QFileInfo(SettingsKey(AppTitle()).fileName()).absolutePath();
}

QString SettingsNotSavedMessage(QStringView kept) {
    QString text = u"設定を保存できませんでした。\n設定の保存先 "_s + SettingsFolder() +
                   u" に書き込めるか確認してください。"_s;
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
