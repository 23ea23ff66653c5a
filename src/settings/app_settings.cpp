/*
 * Moves the program's settings between an AppSettings and the settings store, and supplies the
 * defaults. Loading goes through a SectionReader, which passes each default to the store as text
 * and converts the answer back; saving goes through a SectionWriter, and its outcome is known only
 * from the key's commit(). Three keys are involved: the program's own, the sibling program's (four
 * calculation options and a fallback data folder) and one for the contact data. Value names and
 * defaults must agree between a load function and its save counterpart, since nothing else ties
 * them together.
 */
#include "settings/app_settings.h"

#include "model/string_table.h"
#include "platform/app_info.h"
#include "platform/file_utils.h"
#include "settings/settings_store.h"

namespace nv {

using namespace Qt::StringLiterals;

namespace {

// Signed, because one of the colours is a negative number. A list shorter than GColorCount would
// still compile and fill the rest with 0, so extend it together with the count.
constexpr std::array<std::int32_t, GColorCount> GColorDefaults{
    8454143,  255, 8454143, -2147483631, 16776960, 8454143,  16711680, 16711680, 16711680,
    16711680, 255, 255,     16711680,    8454143,  16711680, 8454143,  16776960, 0,
    16711680, 255, 8454143, 16776960,    0,        16711680, 255};

// The ten data checks in the order in which they are read and written.
struct CheckField {
    // A view that owns nothing: it is meant for string literals, which live as long as the
    // program.
    QStringView name;
    // A pointer to member, so that loading and saving can walk the same table and cannot disagree
    // on a name.
    bool AppOptionsData::*field;
};
// The size is fixed at 10: an entry removed without lowering it leaves a null member pointer,
// which the loops would then dereference.
constexpr std::array<CheckField, 10> Checks{{
    {u"SiChk", &AppOptionsData::SiChk},
    {u"RiChk", &AppOptionsData::RiChk},
    {u"MiChk", &AppOptionsData::MiChk},
    {u"GenChk", &AppOptionsData::GenChk},
    {u"KenChk", &AppOptionsData::KenChk},
    {u"KojidakaChk", &AppOptionsData::KojidakaChk},
    {u"JikoChk", &AppOptionsData::JikoChk},
    {u"HikiChk", &AppOptionsData::HikiChk},
    {u"KoteiChk", &AppOptionsData::KoteiChk},
    {u"FusaiChk", &AppOptionsData::FusaiChk},
}};

// The contact values of the parts of the postcode, phone and fax numbers.
constexpr std::array<QStringView, 2> YubinNames{u"YubinTNo", u"YubinDNo"};
// The position in the table is the index into TelNo. Reordering the names would put already stored
// parts into the wrong places.
constexpr std::array<QStringView, 3> TelNames{u"TelFNo", u"TelMNo", u"TelLNo"};
constexpr std::array<QStringView, 3> FaxNames{u"FaxFNo", u"FaxMNo", u"FaxLNo"};

// Appends the index without padding: "GColor" and 3 give "GColor3".
QString indexed(QStringView base, int index) {
    return base.toString() + QString::number(index);
}

// Reads the values of one section into fields; a value of the wrong type leaves its field alone.
class SectionReader {
public:
    // Keeps only a reference to the key and a view of the section name, so both must outlive the
    // reader.
    SectionReader(const SettingsKey& key, QStringView section) : m_key(key), m_section(section) {}

    // Text needs no conversion, so unlike the other readers this one assigns the field in every
    // case.
    void text(QStringView name, const QString& defaultValue, QString& field) const {
        field = m_key.read(m_section, name, defaultValue);
    }
    // The default takes the same way through text as a stored value. When the conversion fails,
    // the field keeps what it held before the call, which need not be `defaultValue`.
    void boolean(QStringView name, bool defaultValue, bool& field) const {
        if (const auto value = SettingToBool(m_key.read(m_section, name, SettingText(defaultValue))))
            field = *value;
    }
    void int16(QStringView name, std::int16_t defaultValue, std::int16_t& field) const {
        if (const auto value = SettingToInt16(m_key.read(m_section, name, SettingText(defaultValue))))
            field = *value;
    }
    void int32(QStringView name, std::int32_t defaultValue, std::int32_t& field) const {
        if (const auto value = SettingToInt32(m_key.read(m_section, name, SettingText(defaultValue))))
            field = *value;
    }
    // The field receives the rate as rewritten by TaxRateText, not the stored characters. An empty
    // result means the text was no number, and the field then keeps its earlier rate.
    void taxRate(QStringView name, QStringView defaultValue, QString& field) const {
        const QString rate = TaxRateText(m_key.read(m_section, name, defaultValue.toString()));
        if (!rate.isEmpty())
            field = rate;
    }

private:
    const SettingsKey& m_key;
    QStringView m_section;
};

// The counterpart of SectionReader. It reports no errors itself: whoever owns the key has to call
// commit() on it after the last write and pass the result on.
class SectionWriter {
public:
    SectionWriter(SettingsKey& key, QStringView section) : m_key(key), m_section(section) {}

    void text(QStringView name, const QString& value) { m_key.write(m_section, name, value); }
    void boolean(QStringView name, bool value) { m_key.write(m_section, name, SettingText(value)); }
    // Also serves the 16-bit fields such as Tani and PrtPosition, which widen to 32 bits without
    // loss.
    void number(QStringView name, std::int32_t value) { m_key.write(m_section, name, SettingText(value)); }

private:
    SettingsKey& m_key;
    QStringView m_section;
};

// The text stored under "Password" goes into PasswordHash as it is; no hashing takes place here or
// in SavePasswordInfo.
void loadPassword(const SettingsKey& app, PasswordInfoData& password) {
    const SectionReader section(app, SettingsSection::Password);
    section.boolean(u"UsePass", false, password.UsePass);
    section.text(u"Password", QString(), password.PasswordHash);
}

void loadOptions(const SettingsKey& app, const SettingsKey& sibling, AppOptionsData& options) {
    const SectionReader section(app, SettingsSection::Options);
    section.boolean(u"OpenDlg", true, options.OpenDlg);
    section.boolean(u"SaveDlg", true, options.SaveDlg);

    // The data folder: this program's own, else the statement-preparation program's as it is,
    // else a folder in the user's documents.
    QString dataPath = app.read(SettingsSection::Options, u"DataPath");
    if (dataPath.isEmpty())
        dataPath = sibling.read(SettingsSection::Options, u"DataPath");
    // DefaultDataPath() may create a folder on disk, so it is asked only when neither program has
    // a path.
    if (dataPath.isEmpty())
        dataPath = DefaultDataPath();
    // The path found is not written back here; it reaches this program's own settings with the
    // next SaveOptions or SaveTaxRates.
    options.DataPath = dataPath;

    section.boolean(u"RankView", false, options.RankView);
    section.boolean(u"StartUpDlg", true, options.StartUpDlg);
    // `check.field` binds before `.*`, so this picks the member of `options` that the table entry
    // points to.
    for (const CheckField& check : Checks)
        section.boolean(check.name, true, options.*check.field);

    for (int i = 0; i < GColorCount; ++i)
        section.int32(indexed(u"GColor", i), DefaultGColor(i), options.GColor[std::size_t(i)]);
    section.boolean(u"ChkText", true, options.ChkText);

    for (int i = 0; i < PrintItemCount; ++i) {
        PrintItemSetting& item = options.PrintItem[std::size_t(i)];
        section.boolean(indexed(u"DataPrt", i), true, item.DataPrt);
        section.text(indexed(u"Naiyou", i), QString(), item.Naiyou);
        section.int16(indexed(u"PrtPosition", i), 0, item.PrtPosition);
    }
    for (int i = 0; i < SimPrintCount; ++i) {
        SimPrintSetting& print = options.SimPrint[std::size_t(i)];
        section.text(indexed(u"SimName", i), DefaultSimName(i), print.SimName);
        section.int32(indexed(u"SimPaperSize", i), DefaultSimPaperSize(i), print.SimPaperSize);
        section.int32(indexed(u"SimOrient", i), DefaultSimOrient(i), print.SimOrient);
        section.int32(indexed(u"SimRow", i), DefaultSimRow(i), print.SimRow);
    }

    section.int16(u"Tani", 10, options.Tani);
    // Each step fills one TaiMax and two SonMin values, the second four places on: i = 1 reads
    // SonMin1 (default 3) and SonMin5 (default 7). The offset is a fixed 4, so a TaiMaxCount above
    // 4 would make the two halves overlap.
    for (int i = 0; i < TaiMaxCount; ++i) {
        section.int16(indexed(u"TaiMax", i), 5, options.TaiMax[std::size_t(i)]);
        section.int16(indexed(u"SonMin", i), 3, options.SonMin[std::size_t(i)]);
        section.int16(indexed(u"SonMin", i + 4), 7, options.SonMin[std::size_t(i + 4)]);
    }

    // These four values live in the sibling program's key, and SaveOptions writes them back there.
    // Reading them from `app` would miss what was saved.
    const SectionReader shared(sibling, SettingsSection::Options);
    shared.int32(u"Fraction0", 1, options.Fraction[0]);
    shared.int32(u"Fraction1", 1, options.Fraction[1]);
    shared.int32(u"KankoCalc", 0, options.KankoCalc);
    shared.int32(u"SaleFlg", 0, options.SaleFlg);
}

void loadTaxRates(const SettingsKey& app, TaxRateTexts& rates) {
    const SectionReader section(app, SettingsSection::Tax);
    for (std::size_t i = 0; i < TaxRateCount; ++i)
        section.taxRate(TaxRateName(static_cast<int>(i)), TaxRateDefaultText(static_cast<int>(i)), rates[i]);
}

} // namespace

// Passes the text through a float and back, so that a rate has one spelling whether it was loaded
// or is about to be saved. Text that is not a number gives an empty string, which the callers test
// for.
QString TaxRateText(QStringView text) {
    const std::optional<float> rate = SettingToFloat(text);
    return rate ? SettingFloatText(*rate) : QString();
}

// An index outside the table gives 0 instead of reading past its end.
std::int32_t DefaultGColor(int index) {
    return index >= 0 && index < GColorCount ? GColorDefaults[std::size_t(index)] : 0;
}

// The kinds' names are consecutive string resources from 46006 on, so kind 2 takes resource 46008.
// `kind` is not checked against a range.
QString DefaultSimName(int kind) {
    return LoadResString(46006 + kind) + u"シミュレーション"_s;
}

std::int32_t DefaultSimPaperSize(int kind) {
    return kind == 5 || kind == 9 ? 0 : 3;
}

// Kinds 5 and 9, which DefaultSimPaperSize also treats apart, are among the kinds that get 1 here.
std::int32_t DefaultSimOrient(int kind) {
    switch (kind) {
    case 1:
    case 2:
    case 5:
    case 8:
    case 9:
    case 11:
        return 1;
    default:
        return 0;
    }
}

std::int32_t DefaultSimRow(int kind) {
    if (kind == 6)
        return 6;
    if (kind == 7)
        return 80;
    return 50;
}

// Turns the loaded texts into numbers for calculating. A text that ParseTaxRate rejects becomes a
// zero rate and does not stop the others. LoadSettings fills only the texts, so this is a separate
// step for the caller.
TaxRates TaxRatesFromTexts(const TaxRateTexts& texts) {
    TaxRates rates;
    for (int i = 0; i < TaxRateCount; ++i)
        rates.at(i) = ParseTaxRate(texts[static_cast<std::size_t>(i)]).value_or(Decimal());
    return rates;
}

// Each way out passes through AddBackslash, so callers can append a file name directly.
QString DefaultDataPath() {
    const QString documents = GetSpecialFolder(SpecialFolder::MyDocuments);
    // Without a documents folder the path falls back to two GetParentPath steps up from the
    // application's path.
    if (documents.isEmpty())
        return AddBackslash(GetParentPath(GetParentPath(GetAppPath())));
    const QString folder = AddBackslash(documents) + u"Talisoデータ"_s;
    // The subfolder is returned only once CreateFolderPath has succeeded; otherwise the documents
    // folder itself serves.
    if (CreateFolderPath(folder))
        return AddBackslash(folder);
    return AddBackslash(documents);
}

// Give it an AppSettings that already holds usable values, because a stored value of the wrong
// type leaves its field untouched. Margins and paper size are not included: LoadMargins reads
// those.
void LoadSettings(AppSettings& settings) {
    const SettingsKey app(AppTitle());
    const SettingsKey sibling(SettingsProduct::Sibling);
    loadPassword(app, settings.PasswordInfo);
    loadOptions(app, sibling, settings.AppOptions);
    loadTaxRates(app, settings.TaxRates);
    LoadContactInfo(settings);
}

// Saves in three stages: own options, shared options, contact data. The first failure ends it with
// false, and stages already committed are not taken back, so false can mean partly saved. Tax
// rates, password and margins have save functions of their own.
bool SaveOptions(const AppSettings& settings) {
    const AppOptionsData& options = settings.AppOptions;
    SettingsKey app(AppTitle());
    SectionWriter section(app, SettingsSection::Options);
    section.boolean(u"OpenDlg", options.OpenDlg);
    section.boolean(u"SaveDlg", options.SaveDlg);
    section.text(u"DataPath", options.DataPath);
    section.boolean(u"RankView", options.RankView);
    section.boolean(u"StartUpDlg", options.StartUpDlg);
    for (const CheckField& check : Checks)
        section.boolean(check.name, options.*check.field);
    for (int i = 0; i < GColorCount; ++i)
        section.number(indexed(u"GColor", i), options.GColor[std::size_t(i)]);
    section.boolean(u"ChkText", options.ChkText);
    for (int i = 0; i < PrintItemCount; ++i) {
        const PrintItemSetting& item = options.PrintItem[std::size_t(i)];
        section.boolean(indexed(u"DataPrt", i), item.DataPrt);
        section.text(indexed(u"Naiyou", i), item.Naiyou);
        section.number(indexed(u"PrtPosition", i), item.PrtPosition);
    }
    for (int i = 0; i < SimPrintCount; ++i) {
        const SimPrintSetting& print = options.SimPrint[std::size_t(i)];
        section.text(indexed(u"SimName", i), print.SimName);
        section.number(indexed(u"SimPaperSize", i), print.SimPaperSize);
        section.number(indexed(u"SimOrient", i), print.SimOrient);
        section.number(indexed(u"SimRow", i), print.SimRow);
    }
    section.number(u"Tani", options.Tani);
    // Mirrors the loop in loadOptions, with the same offset of 4 for the second half of SonMin;
    // change both together.
    for (int i = 0; i < TaiMaxCount; ++i) {
        section.number(indexed(u"TaiMax", i), options.TaiMax[std::size_t(i)]);
        section.number(indexed(u"SonMin", i), options.SonMin[std::size_t(i)]);
        section.number(indexed(u"SonMin", i + 4), options.SonMin[std::size_t(i + 4)]);
    }
    // Committed before the sibling's key is opened, so a failure here leaves the shared values and
    // the contact data unwritten.
    if (!app.commit())
        return false;

    SettingsKey sibling(SettingsProduct::Sibling);
    SectionWriter shared(sibling, SettingsSection::Options);
    shared.number(u"Fraction0", options.Fraction[0]);
    shared.number(u"Fraction1", options.Fraction[1]);
    shared.number(u"KankoCalc", options.KankoCalc);
    shared.number(u"SaleFlg", options.SaleFlg);
    if (!sibling.commit())
        return false;

    return SaveContactInfo(settings);
}

// Stores the rates and also the data folder, but none of the other options.
bool SaveTaxRates(const AppSettings& settings) {
    SettingsKey app(AppTitle());
    // The writer is a temporary, but the value goes into `app`, which lives on; the one commit at
    // the end covers both sections.
    SectionWriter(app, SettingsSection::Options).text(u"DataPath", settings.AppOptions.DataPath);
    SectionWriter section(app, SettingsSection::Tax);
    for (std::size_t i = 0; i < TaxRateCount; ++i) {
        // A rate that is not a number (only an empty one can get here) is the float's zero.
        const QString rate = TaxRateText(settings.TaxRates[i]);
        section.text(TaxRateName(static_cast<int>(i)), rate.isEmpty() ? SettingFloatText(0.0f) : rate);
    }
    return app.commit();
}

// Each margin is its own default, so a margin with no stored value stays as the caller set it.
void LoadMargins(AppSettings& settings) {
    PrintMarginsData& margins = settings.PrintMargins;
    const SettingsKey app(AppTitle());
    const SectionReader section(app, SettingsSection::PrinterSet);
    section.int32(u"MarginLeft", margins.MarginLeft, margins.MarginLeft);
    section.int32(u"MarginTOP", margins.MarginTOP, margins.MarginTOP);
    section.int32(u"MarginRight", margins.MarginRight, margins.MarginRight);
    section.int32(u"MarginBottom", margins.MarginBottom, margins.MarginBottom);
    // Set before reading, so that a stored size of the wrong type ends up as the default and not
    // as whatever the caller had.
    settings.PaperSize = DefaultPaperSize;
    section.int32(u"PaperSize", DefaultPaperSize, settings.PaperSize);
    // A number that reads well can still be no paper size: 0 or -1 is replaced too. SaveMargins
    // applies the same rule when writing.
    if (settings.PaperSize <= 0)
        settings.PaperSize = DefaultPaperSize;
}

bool SaveMargins(const AppSettings& settings) {
    const PrintMarginsData& margins = settings.PrintMargins;
    SettingsKey app(AppTitle());
    SectionWriter section(app, SettingsSection::PrinterSet);
    section.number(u"MarginLeft", margins.MarginLeft);
    section.number(u"MarginTOP", margins.MarginTOP);
    section.number(u"MarginRight", margins.MarginRight);
    section.number(u"MarginBottom", margins.MarginBottom);
    section.number(u"PaperSize", settings.PaperSize > 0 ? settings.PaperSize : DefaultPaperSize);
    return app.commit();
}

// Reads from a key of its own. LoadSettings calls it last, and it can also be called alone to
// refresh just the contact data.
void LoadContactInfo(AppSettings& settings) {
    AuthorInfoData& author = settings.AuthorInfo;
    const SettingsKey key(SettingsProduct::Contact);
    const SectionReader section(key, SettingsSection::Formsmith);
    for (std::size_t i = 0; i < YubinNames.size(); ++i)
        section.text(YubinNames[i], QString(), author.YubinNo[i]);
    section.text(u"Address", QString(), author.Address);
    section.text(u"KaisyaName", QString(), author.KaisyaName);
    section.text(u"SyokuName", QString(), author.SyokuName);
    section.text(u"Namae", QString(), author.Namae);
    for (std::size_t i = 0; i < TelNames.size(); ++i)
        section.text(TelNames[i], QString(), author.TelNo[i]);
    for (std::size_t i = 0; i < FaxNames.size(); ++i)
        section.text(FaxNames[i], QString(), author.FaxNo[i]);
    section.text(u"Mail", QString(), author.Mail);
    for (int i = 0; i < 3; ++i) {
        section.text(indexed(u"Other", i), QString(), author.Other[std::size_t(i)]);
        // The value names count from 0 but the default captions from 1: OtherName0 defaults to
        // "その他1".
        section.text(indexed(u"OtherName", i), u"その他"_s + QString::number(i + 1),
                     author.OtherName[std::size_t(i)]);
    }
}

// Also the last stage of SaveOptions, whose result it then decides. The value names must match
// those in LoadContactInfo.
bool SaveContactInfo(const AppSettings& settings) {
    const AuthorInfoData& author = settings.AuthorInfo;
    SettingsKey key(SettingsProduct::Contact);
    SectionWriter section(key, SettingsSection::Formsmith);
    for (std::size_t i = 0; i < YubinNames.size(); ++i)
        section.text(YubinNames[i], author.YubinNo[i]);
    section.text(u"Address", author.Address);
    section.text(u"KaisyaName", author.KaisyaName);
    section.text(u"SyokuName", author.SyokuName);
    section.text(u"Namae", author.Namae);
    for (std::size_t i = 0; i < TelNames.size(); ++i)
        section.text(TelNames[i], author.TelNo[i]);
    for (std::size_t i = 0; i < FaxNames.size(); ++i)
        section.text(FaxNames[i], author.FaxNo[i]);
    section.text(u"Mail", author.Mail);
    for (int i = 0; i < 3; ++i) {
        section.text(indexed(u"Other", i), author.Other[std::size_t(i)]);
        section.text(indexed(u"OtherName", i), author.OtherName[std::size_t(i)]);
    }
    return key.commit();
}

// Expects PasswordHash to be ready for storing, and writes it even when UsePass is false.
bool SavePasswordInfo(const AppSettings& settings) {
    SettingsKey app(AppTitle());
    SectionWriter section(app, SettingsSection::Password);
    section.boolean(u"UsePass", settings.PasswordInfo.UsePass);
    section.text(u"Password", settings.PasswordInfo.PasswordHash);
    return app.commit();
}

} // namespace nv
