/*
 * Checks how the settings records are read from and written to INI files, one file for each
 * program's key. The cases write INI text or a filled record, run the loaders or savers, then
 * compare the records or the raw stored texts. The fixture starts each of its cases without
 * settings or a data folder, so a value found later comes from that case or from a default.
 * Loading takes two calls, one for the margins and paper and one for the rest, while saving takes
 * four. Several cases fill fields before loading, because a load can leave a field as it was.
 */
#include "platform/app_info.h"
#include "settings/app_settings.h"
#include "settings/settings_store.h"
#include "settings_files.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>

namespace nv {
namespace {

using namespace Qt::StringLiterals;

// TearDown clears only the settings. A data folder made under Documents stays until the next SetUp
// removes it.
class AppSettingsTest : public ::testing::Test {
protected:
    // The data folder has to go as well as the settings, because some cases check whether a load
    // created it.
    void SetUp() override {
        test::removeAllSettings();
        QDir(documentsDataFolder()).removeRecursively();
    }
    void TearDown() override { test::removeAllSettings(); }

    static QString documents() { return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation); }
    static QString documentsDataFolder() { return documents() + u"/Talisoデータ"_s; }
    static QString app() { return AppTitle(); }

    // Writes the program's own key as INI text.
    static void writeAppKey(const QString& iniText) { test::writeSettingsFile(app(), iniText); }

    // Loads everything into a fresh record set.
    static AppSettings loadFresh() {
        AppSettings settings;
        // LoadSettings leaves the margins and paper size to LoadMargins, so a full record needs
        // both calls.
        LoadSettings(settings);
        LoadMargins(settings);
        return settings;
    }

    // An ASSERT leaves only this function, which is why it returns void. The calling test carries
    // on after a failed save, though it is already marked as failed.
    static void saveAll(const AppSettings& settings) {
        ASSERT_TRUE(SaveTaxRates(settings));
        ASSERT_TRUE(SaveMargins(settings));
        ASSERT_TRUE(SaveOptions(settings));
        ASSERT_TRUE(SavePasswordInfo(settings));
    }
};

// Gives an empty list when the file cannot be opened; the caller's check of the list's size turns
// that into a failure. Blank lines and lines starting with # are not values.
QStringList referenceLines() {
    QFile file(test::sourceDir() + u"/tests/settings/fresh_user_settings.txt"_s);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        if (!line.isEmpty() && !line.startsWith(u'#'))
            lines << line;
    }
    return lines;
}

// A fresh user's first start: the load fills every default and the savers write exactly the
// values of the reference list, each as text.
TEST_F(AppSettingsTest, FreshUserLoadThenSaveWritesExactlyTheReferenceValues) {
    AppSettings settings;
    LoadSettings(settings);
    LoadMargins(settings);
    saveAll(settings);

    const QString dataPath = documentsDataFolder() + u'/';
    // SetUp removed this folder, so its presence shows that the settings calls above created it.
    EXPECT_TRUE(QFileInfo(documentsDataFolder()).isDir());
    EXPECT_EQ(settings.AppOptions.DataPath, dataPath);

    QStringList expected = referenceLines();
    // Stops here if the reference list is missing or has gained or lost a line, before the long
    // comparison below.
    ASSERT_EQ(expected.size(), 165);
    // The data path depends on the user's Documents folder, so the list holds a placeholder for
    // it.
    for (QString& line : expected)
        line.replace(u"{DataPath}"_s, dataPath);
    QStringList written;
    // This reads the INI files of all the programs, so a surplus value under any key fails the
    // comparison too.
    const auto values = test::readAllSettings();
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        written << it.key() + u'=' + it.value();
    // Both lists are sorted as whole lines because the map's order by key differs: the key SimRow1
    // comes before SimRow10, but the line "SimRow10=" sorts before "SimRow1=", as 0 comes before
    // the equals sign.
    expected.sort();
    written.sort();
    EXPECT_EQ(written, expected);
}

TEST_F(AppSettingsTest, FreshUserRecordsHoldTheDefaults) {
    const AppSettings settings = loadFresh();
    const AppOptionsData& o = settings.AppOptions;
    EXPECT_TRUE(o.OpenDlg);
    EXPECT_FALSE(o.RankView);
    EXPECT_TRUE(o.FusaiChk);
    EXPECT_EQ(o.GColor[3], -2147483631);
    EXPECT_EQ(o.GColor[17], 0);
    EXPECT_EQ(o.SimPrint[0].SimName, u"完成工事高シミュレーション"_s);
    EXPECT_EQ(o.SimPrint[11].SimName, u"貸倒引当金シミュレーション"_s);
    EXPECT_EQ(o.Tani, 10);
    EXPECT_EQ(o.SonMin[3], 3);
    EXPECT_EQ(o.SonMin[4], 7);
    EXPECT_EQ(o.Fraction[0], 1);
    EXPECT_EQ(settings.TaxRates[TaxRateIndex::SiminZei], u"12.3"_s);
    // The JigyoZei rates lie at consecutive indices, so the first index plus 7 reaches the eighth.
    EXPECT_EQ(settings.TaxRates[TaxRateIndex::JigyoZei0 + 7], u"0.48"_s);
    EXPECT_EQ(settings.PrintMargins, PrintMarginsData{});
    EXPECT_EQ(settings.PaperSize, 9); // A4, not the tabloid (3) of the kinds' stored paper codes
    EXPECT_EQ(settings.AuthorInfo.OtherName[2], u"その他3"_s);
    EXPECT_EQ(settings.PasswordInfo, PasswordInfoData{});
}

// Sets every field to a value other than its default, each one different, including texts that
// the INI format has to quote or escape.
AppSettings everyFieldChanged() {
    AppSettings s;
    AppOptionsData& o = s.AppOptions;
    o.OpenDlg = false;
    o.SaveDlg = false;
    o.DataPath = u"/srv/データ;共有, \"A\"/"_s;
    o.RankView = true;
    o.SiChk = o.MiChk = o.KenChk = o.JikoChk = o.KoteiChk = false;
    o.RiChk = o.GenChk = o.KojidakaChk = o.HikiChk = o.FusaiChk = false;
    o.MiChk = true; // one on among the checks that are off, to catch swapped names
    // Gives -1000, -1007, -1014 and so on: no two are alike, so a colour stored under another's
    // index shows up.
    for (int i = 0; i < GColorCount; ++i)
        o.GColor[std::size_t(i)] = -1000 - i * 7;
    o.ChkText = false;
    for (int i = 0; i < PrintItemCount; ++i) {
        // The text holds a comma, semicolon, equals sign and final backslash, which break the
        // stored line if they are not escaped. The number runs 3, 2, 1, 0 and repeats.
        o.PrintItem[std::size_t(i)] = {i % 2 == 0, u"@項目 %1, ;=\\"_s.arg(i), std::int16_t(3 - i % 4)};
    }
    // The spaces at both ends of the name survive only if the stored value is quoted.
    for (int i = 0; i < SimPrintCount; ++i)
        o.SimPrint[std::size_t(i)] = {u"  題名 %1 "_s.arg(i), 100 + i, i % 2 == 0 ? 1 : 0, 20 + i};
    o.Tani = -7;
    for (int i = 0; i < TaiMaxCount; ++i)
        o.TaiMax[std::size_t(i)] = std::int16_t(9 - i);
    for (int i = 0; i < SonMinCount; ++i)
        o.SonMin[std::size_t(i)] = std::int16_t(i + 1);
    o.Fraction = {2, 0};
    o.KankoCalc = 1;
    o.SaleFlg = 1;
    o.StartUpDlg = false;
    // The rates are 1.25, 2.25 and so on. A quarter is exact in a float and the text has no
    // trailing zero, so saving gives back the same text and the round trip can compare texts.
    for (std::size_t i = 0; i < TaxRateCount; ++i)
        s.TaxRates[i] = QString::number(i + 1) + u".25"_s;
    // Includes a negative margin and 2147483647, the largest signed 32-bit number, to cover the
    // sign and the upper limit.
    s.PrintMargins = {1000, -20, 3, 2147483647};
    s.PaperSize = 12;
    AuthorInfoData& a = s.AuthorInfo;
    a.YubinNo = {u"100"_s, u"0001"_s};
    a.Address = u"東京都千代田区1-1"_s;
    a.KaisyaName = u"事務所"_s;
    a.SyokuName = u"総務"_s;
    a.Namae = u"山田 太郎"_s;
    a.TelNo = {u"03"_s, u"1234"_s, u"5678"_s};
    a.FaxNo = {u"03"_s, u"1234"_s, u"9999"_s};
    a.Mail = u"a@example.jp"_s;
    a.OtherName = {u"携帯"_s, u"URL"_s, u"備考"_s};
    a.Other = {u"090"_s, u"https://example.jp/?a=1&b=2"_s, u"x"_s};
    s.PasswordInfo = {true, u"salt$hash"_s};
    return s;
}

TEST_F(AppSettingsTest, ARoundTripKeepsEveryValue) {
    const AppSettings saved = everyFieldChanged();
    saveAll(saved);
    const AppSettings loaded = loadFresh();
    // The groups are compared one by one so that a failure names the group that changed.
    EXPECT_EQ(loaded.AppOptions, saved.AppOptions);
    EXPECT_EQ(loaded.TaxRates, saved.TaxRates);
    EXPECT_EQ(loaded.PrintMargins, saved.PrintMargins);
    EXPECT_EQ(loaded.PaperSize, saved.PaperSize);
    EXPECT_EQ(loaded.AuthorInfo, saved.AuthorInfo);
    EXPECT_EQ(loaded.PasswordInfo, saved.PasswordInfo);
    // And once more through the defaults of a fresh user.
    test::removeAllSettings();
    // With the files gone this record holds only defaults. Saving and reloading it must change
    // nothing, so each default has to survive being turned into text.
    const AppSettings fresh = loadFresh();
    saveAll(fresh);
    EXPECT_EQ(loadFresh(), fresh);
}

// The shared options live in the statement-preparation program's key and the contact data in the
// document program's key, not in the program's own.
TEST_F(AppSettingsTest, SharedValuesAreReadFromTheOtherProgramsKeys) {
    test::writeSettingsFile(u"セラヴィット",
                            u"[Options]\nFraction0=2\nFraction1=0\nKankoCalc=1\nSaleFlg=1\n"_s);
    test::writeSettingsFile(u"Taliso", u"[Formsmith]\nYubinTNo=100\nTelLNo=5678\nOtherName1=携帯\n"_s);
    // The program's own key contradicts the shared one with 0 for Fraction0 and KankoCalc. The
    // expected 2 and 1 show that these entries are ignored.
    writeAppKey(u"[Options]\nFraction0=0\nKankoCalc=0\n"_s);
    const AppSettings s = loadFresh();
    EXPECT_EQ(s.AppOptions.Fraction, (std::array<std::int32_t, 2>{2, 0}));
    EXPECT_EQ(s.AppOptions.KankoCalc, 1);
    EXPECT_EQ(s.AppOptions.SaleFlg, 1);
    EXPECT_EQ(s.AuthorInfo.YubinNo[0], u"100"_s);
    EXPECT_EQ(s.AuthorInfo.TelNo[2], u"5678"_s);
    // Only OtherName1 is stored, and it lands at index 1. Its neighbours take their own defaults,
    // so a partly filled group is completed entry by entry.
    EXPECT_EQ(s.AuthorInfo.OtherName, (std::array<QString, 3>{u"その他1"_s, u"携帯"_s, u"その他3"_s}));
}

// A Boolean that is neither "True" nor "False": a number counts by its value, anything else
// leaves the field as it was (False on a fresh start) rather than taking the default.
TEST_F(AppSettingsTest, BooleansOtherThanTrueAndFalse) {
    // Where the two results differ, as for "abc", the field was kept. The empty text gives True
    // for both, which is the default, and "0.5" counts as True because it is not zero, so it is
    // not cut to a whole number first.
    const struct {
        const char16_t* text;
        bool fromFalse; // field False before the load
        bool fromTrue;  // field True before the load
    } cases[] = {
        {u"True", true, true}, {u"False", false, false}, {u"true", true, true}, {u"FALSE", false, false},
        {u"1", true, true},    {u"0", false, false},     {u"-1", true, true},   {u"abc", false, true},
        {u"Yes", false, true}, {u" ", false, true},      {u"", true, true},     {u"0.5", true, true},
    };
    for (const auto& c : cases) {
        // The quotes keep the single space apart from the empty text; the two have different
        // results in the table.
        writeAppKey(u"[Options]\nOpenDlg=\""_s + QStringView(c.text).toString() + u"\"\n"_s);
        // One starting value is not enough: from True, both "abc" and "1" end as True, and only
        // the start from False tells a kept field from a set one.
        for (const bool before : {false, true}) {
            AppSettings s;
            s.AppOptions.OpenDlg = before;
            LoadSettings(s);
            EXPECT_EQ(s.AppOptions.OpenDlg, before ? c.fromTrue : c.fromFalse)
                << QStringView(c.text).toString().toStdString() << " before=" << before;
        }
    }
}

TEST_F(AppSettingsTest, NumbersAndTaxRatesThatDoNotConvertKeepTheField) {
    writeAppKey(u"[Options]\n"
                u"Tani=12.5\n"
                u"TaiMax0=40000\n"
                u"TaiMax1=abc\n"
                u"TaiMax2=\n"
                u"GColor0=1.5\n"
                u"GColor1=2147483648\n"
                u"SimRow0=1,000\n"
                u"[Tax]\n"
                u"HojinZei0=30.0\n"
                u"HojinZei1=abc\n"
                u"KenminZei=12.30\n"
                u"SiminZei=1e1\n"_s);
    AppSettings s;
    // These starting values stand out, so a field that was kept can be told from one that was
    // reset.
    s.AppOptions.TaiMax[1] = 4;
    s.AppOptions.GColor[1] = 77;
    s.TaxRates[TaxRateIndex::HojinZei1] = u"18"_s;
    LoadSettings(s);
    // Halves go to the even neighbour: 12.5 becomes 12 and 1.5 in GColor0 becomes 2. Cutting off
    // the fraction would give 1 for the latter, and rounding halves up would give 13 for the
    // former.
    EXPECT_EQ(s.AppOptions.Tani, 12);
    EXPECT_EQ(s.AppOptions.TaiMax[0], 0); // does not fit 16 bits: start-up value
    EXPECT_EQ(s.AppOptions.TaiMax[1], 4); // not a number: as it was
    EXPECT_EQ(s.AppOptions.TaiMax[2], 5); // empty: default
    EXPECT_EQ(s.AppOptions.GColor[0], 2);
    // 2147483648 is one more than a signed 32-bit field can hold, so the 77 stays.
    EXPECT_EQ(s.AppOptions.GColor[1], 77);
    // The comma in "1,000" is read as a thousands separator, not as the end of the number.
    EXPECT_EQ(s.AppOptions.SimPrint[0].SimRow, 1000);
    // Rates are brought to their short form on loading already: "30.0" becomes "30", "12.30"
    // becomes "12.3" and "1e1" becomes "10".
    EXPECT_EQ(s.TaxRates[TaxRateIndex::HojinZei0], u"30"_s);
    EXPECT_EQ(s.TaxRates[TaxRateIndex::HojinZei1], u"18"_s);
    EXPECT_EQ(s.TaxRates[TaxRateIndex::KenminZei], u"12.3"_s);
    EXPECT_EQ(s.TaxRates[TaxRateIndex::SiminZei], u"10"_s);
}

TEST_F(AppSettingsTest, MissingOrEmptyValuesTakeTheDefaults) {
    writeAppKey(
        u"[Options]\nOpenDlg=\nSimName3=\nGColor3=\nTani=\nStartUpDlg=False\n[Password]\nUsePass=\n"_s);
    AppSettings s = loadFresh();
    EXPECT_TRUE(s.AppOptions.OpenDlg);
    EXPECT_EQ(s.AppOptions.SimPrint[3].SimName, u"利益処分シミュレーション"_s);
    EXPECT_EQ(s.AppOptions.GColor[3], -2147483631);
    EXPECT_EQ(s.AppOptions.Tani, 10);
    EXPECT_FALSE(s.AppOptions.StartUpDlg);
    EXPECT_FALSE(s.PasswordInfo.UsePass);
    // Saving writes the default back as an explicit number where the file had an empty GColor3.
    ASSERT_TRUE(SaveOptions(s));
    EXPECT_EQ(test::readAllSettings().value(app() + u"/Options/GColor3"_s), u"-2147483631"_s);
}

TEST_F(AppSettingsTest, DataPathFallsBackToTheSiblingsFolderUnchangedThenToDocuments) {
    test::writeSettingsFile(u"セラヴィット", u"[Options]\nDataPath=/srv/statements\n"_s);
    // The sibling's path is taken as it stands, without the final slash that the default path has,
    // and the Documents subfolder is not created.
    EXPECT_EQ(loadFresh().AppOptions.DataPath, u"/srv/statements"_s);
    EXPECT_FALSE(QFileInfo::exists(documentsDataFolder()));

    // The sibling's file is still there, so this shows that the program's own path wins over it.
    writeAppKey(u"[Options]\nDataPath=/srv/own\n"_s);
    EXPECT_EQ(loadFresh().AppOptions.DataPath, u"/srv/own"_s);

    test::removeAllSettings();
    EXPECT_EQ(loadFresh().AppOptions.DataPath, documentsDataFolder() + u'/');
    EXPECT_EQ(DefaultDataPath(), documentsDataFolder() + u'/');
}

TEST_F(AppSettingsTest, DataPathIsTheDocumentsFolderWhenItsSubfolderCannotBeMade) {
    // Opening a file does not create its parent folders, so Documents must exist before the
    // blocker can be made.
    QDir().mkpath(documents());
    QFile blocker(documentsDataFolder());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the folder would go
    blocker.close();
    EXPECT_EQ(DefaultDataPath(), documents() + u'/');
    // SetUp removes a folder, not a plain file of that name. Left here, the blocker would make
    // later cases fall back to Documents too.
    QFile::remove(documentsDataFolder());
}

TEST_F(AppSettingsTest, TaxRatesAreSavedAsTheShortestTextOfTheirFloat) {
    AppSettings s = loadFresh();
    s.TaxRates[TaxRateIndex::HojinZei0] = u"30.0"_s;
    s.TaxRates[TaxRateIndex::SiminZei] = u"12.30"_s;
    s.TaxRates[TaxRateIndex::JigyoZei0] = u"5.123456789"_s;
    s.TaxRates[TaxRateIndex::JigyoZei0 + 1] = QString(); // a rate never loaded is 0
    ASSERT_TRUE(SaveTaxRates(s));
    const auto values = test::readAllSettings();
    EXPECT_EQ(values.value(app() + u"/Tax/HojinZei0"_s), u"30"_s);
    EXPECT_EQ(values.value(app() + u"/Tax/SiminZei"_s), u"12.3"_s);
    // The text has seven significant digits: 5.123456789 is stored as 5.123457, so digits beyond a
    // float's precision are lost.
    EXPECT_EQ(values.value(app() + u"/Tax/JigyoZei0"_s), u"5.123457"_s);
    EXPECT_EQ(values.value(app() + u"/Tax/JigyoZei1"_s), u"0"_s);
    // SaveTaxRates is the only saver called here, so it stores the data path along with the rates.
    EXPECT_EQ(values.value(app() + u"/Options/DataPath"_s), s.AppOptions.DataPath);
    const AppSettings loaded = loadFresh();
    EXPECT_EQ(loaded.TaxRates[TaxRateIndex::HojinZei0], u"30"_s);
    EXPECT_EQ(loaded.TaxRates[TaxRateIndex::SiminZei], u"12.3"_s);
    EXPECT_EQ(TaxRateText(u"7.2"), u"7.2"_s);
    // An empty QString equals a null one, so this accepts either for a text that is no number.
    EXPECT_EQ(TaxRateText(u"abc"), QString());

    // The calculation takes the texts as exact decimals; an unreadable text is a rate of 0.
    TaxRateTexts texts = loaded.TaxRates;
    texts[TaxRateIndex::KenminZei] = u"abc"_s;
    const TaxRates rates = TaxRatesFromTexts(texts);
    EXPECT_EQ(rates.HojinZei[0], Decimal(30));
    // The expected rate is parsed from text because 12.3 has no exact binary value.
    EXPECT_EQ(rates.SiminZei, *Decimal::parse(u"12.3"));
    EXPECT_EQ(rates.KenminZei, Decimal());
}

TEST_F(AppSettingsTest, MissingMarginsKeepTheCurrentValues) {
    // Three ways of having no value: the right margin is not a number, the bottom one is empty and
    // the top one is absent. Unlike the options, an empty margin does not take a default.
    writeAppKey(u"[PrinterSet]\nMarginLeft=1500\nMarginRight=abc\nMarginBottom=\n"_s);
    AppSettings s;
    // Four different numbers also show that each margin stays in its own place.
    s.PrintMargins = {1, 2, 3, 4};
    LoadMargins(s);
    EXPECT_EQ(s.PrintMargins, (PrintMarginsData{1500, 2, 3, 4}));
}

// The paper is a paper code; what is no paper code gives the A4 of a user who never chose one,
// whatever the record held before.
TEST_F(AppSettingsTest, ThePaperLoadsAsStoredOrAsA4) {
    struct Case {
        QString stored; // the section's line, empty: none
        std::int32_t paper;
    };
    const Case cases[] = {{u"PaperSize=8"_s, 8},  {u""_s, 9},
                          {u"PaperSize="_s, 9},   {u"PaperSize=0"_s, 9},
                          {u"PaperSize=-3"_s, 9}, {u"PaperSize=A3"_s, 9}};
    for (const Case& c : cases) {
        test::removeAllSettings();
        writeAppKey(u"[PrinterSet]\nMarginLeft=1500\n"_s + c.stored + u'\n');
        AppSettings s;
        // 13 is neither a stored code nor the default, so a paper size that was merely kept, as
        // margins are, would fail.
        s.PaperSize = 13;
        LoadMargins(s);
        EXPECT_EQ(s.PaperSize, c.paper) << c.stored.toStdString();
        // An unusable paper line must not stop the margin beside it from loading.
        EXPECT_EQ(s.PrintMargins.MarginLeft, 1500);
    }
}

// Only the lock's hash is ever written: the section holds what the record holds, nothing more.
TEST_F(AppSettingsTest, PasswordSectionHoldsOnlyTheFlagAndTheStoredHash) {
    AppSettings s;
    s.PasswordInfo = {true, u"0011aabb:ffee"_s};
    ASSERT_TRUE(SavePasswordInfo(s));
    const auto values = test::readAllSettings();
    // The count covers the files of all programs, so this saver may not write anything beyond its
    // own two values.
    EXPECT_EQ(values.size(), 2);
    EXPECT_EQ(values.value(app() + u"/Password/UsePass"_s), u"True"_s);
    EXPECT_EQ(values.value(app() + u"/Password/Password"_s), u"0011aabb:ffee"_s);
    // LoadMargins is not needed, since LoadSettings reads the password section.
    AppSettings loaded;
    LoadSettings(loaded);
    EXPECT_EQ(loaded.PasswordInfo, s.PasswordInfo);
}

// Saving options without a usable program key reports the failure and leaves the other keys
// untouched; the tax and margin savers report it too.
TEST_F(AppSettingsTest, SaversReportAKeyThatCannotBeWritten) {
    // A folder where the INI file belongs makes it impossible to open that file for writing. The
    // call also creates the settings folder above it.
    ASSERT_TRUE(QDir().mkpath(test::settingsFile(app())));
    const AppSettings s = everyFieldChanged();
    EXPECT_FALSE(SaveOptions(s));
    EXPECT_FALSE(SaveTaxRates(s));
    EXPECT_FALSE(SaveMargins(s));
    EXPECT_FALSE(SavePasswordInfo(s));
    // The reader lists only plain files, so it skips the blocking folder. An empty result means
    // that SaveOptions wrote nothing to the shared keys either once its own key had failed.
    EXPECT_TRUE(test::readAllSettings().isEmpty());

    // The program's own key is fine but the shared key is not: the options are written, the
    // failure is still reported.
    test::removeAllSettings();
    ASSERT_TRUE(QDir().mkpath(test::settingsFile(u"セラヴィット")));
    EXPECT_FALSE(SaveOptions(s));
    // The own key is written before the shared one, and the contact data is not written once the
    // shared key fails.
    EXPECT_EQ(test::readAllSettings().value(app() + u"/Options/Tani"_s), u"-7"_s);
    EXPECT_FALSE(test::readAllSettings().contains(u"Taliso/Formsmith/Namae"_s));
}

TEST_F(AppSettingsTest, SaveOptionsLeavesTheTaxPasswordAndPrinterSectionsAlone) {
    writeAppKey(
        u"[Tax]\nHojinZei0=25\n[Password]\nUsePass=True\n[PrinterSet]\nMarginTOP=9\n[Options]\nInitRowNum=1\n"_s);
    // This record has other rates, margins and a password hash, so a saver that wrote more than
    // its share would change the seeded values or add the missing Password entry.
    AppSettings s = everyFieldChanged();
    ASSERT_TRUE(SaveOptions(s));
    const auto values = test::readAllSettings();
    EXPECT_EQ(values.value(app() + u"/Tax/HojinZei0"_s), u"25"_s);
    EXPECT_EQ(values.value(app() + u"/Password/UsePass"_s), u"True"_s);
    EXPECT_FALSE(values.contains(app() + u"/Password/Password"_s));
    EXPECT_EQ(values.value(app() + u"/PrinterSet/MarginTOP"_s), u"9"_s);
    // No field of the record set above supplies InitRowNum, so its survival shows that saving
    // updates the section's entries instead of replacing the section.
    EXPECT_EQ(values.value(app() + u"/Options/InitRowNum"_s), u"1"_s);
}

// Uses no fixture because these defaults depend only on the kind. Each array is indexed by kind:
// kind 6, for example, has paper 3, orientation 0 and 6 rows.
TEST(SettingsDefaults, PerKindPrintDefaults) {
    const std::array<std::int32_t, SimPrintCount> paper{3, 3, 3, 3, 3, 0, 3, 3, 3, 0, 3, 3};
    const std::array<std::int32_t, SimPrintCount> orient{0, 1, 1, 0, 0, 1, 0, 0, 1, 1, 0, 1};
    const std::array<std::int32_t, SimPrintCount> rows{50, 50, 50, 50, 50, 50, 6, 80, 50, 50, 50, 50};
    for (int kind = 0; kind < SimPrintCount; ++kind) {
        EXPECT_EQ(DefaultSimPaperSize(kind), paper[std::size_t(kind)]) << kind;
        EXPECT_EQ(DefaultSimOrient(kind), orient[std::size_t(kind)]) << kind;
        EXPECT_EQ(DefaultSimRow(kind), rows[std::size_t(kind)]) << kind;
    }
}

} // namespace
} // namespace nv
