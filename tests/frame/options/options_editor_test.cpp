/*
 * Checks the rules behind the options dialog without opening it. OptionsEditor turns the settings
 * and review data into a form with load(), and commit() writes an edited form back and saves it,
 * while cancel() restores what was edited early. The free functions tested at the end put typed
 * rows, digits and limits right and write dates with Japanese eras. Tests that save read the store
 * again, so memory and saved values are both covered.
 */
#include "frame/options/limit_values.h"
#include "frame/options/options_editor.h"
#include "platform/app_info.h"
#include "settings/settings_store.h"
#include "support/recording_message_service.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace nv {
namespace {

using namespace Qt::StringLiterals;

// The settings live in one file per product, so the three files are removed to get back to
// defaults.
void removeSettings() {
    for (const QString& product :
         {AppTitle(), SettingsProduct::Sibling.toString(), SettingsProduct::Contact.toString()})
        QFile::remove(SettingsKey(product).fileName());
}

// Clears the saved settings on both sides of a test: before, so that loading gives defaults, and
// after, so that nothing is left for tests elsewhere. The data folder must exist, or load() would
// replace it and show a message.
class OptionsEditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        removeSettings();
        ASSERT_TRUE(folder.isValid());
        LoadSettings(settings);
        settings.AppOptions.DataPath = folder.path() + u'/';
    }
    void TearDown() override { removeSettings(); }

    QTemporaryDir folder;
    AppSettings settings;
    ShinsaData review;
    RecordingMessageService messages;
    ScopedMessageService scope{&messages};
};

TEST_F(OptionsEditorTest, OkWritesEveryPageAndSavesThem) {
    OptionsEditor editor(settings, review);
    OptionsForm form = editor.load();
    // The temporary folder exists, so loading the form has nothing to report.
    EXPECT_EQ(messages.count(), 0u);
    EXPECT_EQ(form.methods, (std::array<int, 3>{0, 0, 0}));
    // No report is current yet, which matters for the first switchReport() below.
    EXPECT_EQ(form.currentReport, -1);

    form.OpenDlg = false;
    form.SaveDlg = false;
    form.RankView = true;
    form.StartUpDlg = false;
    form.checks.fill(false);
    // Index 6 of the checks is RiChk. It is the one box left on, so a shifted mapping between the
    // array and the named options would show.
    form.checks[6] = true; // the hidden 当期利益 box
    form.ChkText = false;
    form.DataPrt = {false, true, false, true, false, true};
    // switchReport() takes the new report first, then the orientation and rows of the one being
    // left. From -1 there is nothing to store. The second call gives report 0 orientation 1 and 45
    // rows, and the third gives report 3 orientation 0 and "350", which is limited to 200.
    form.switchReport(0, 0, {});
    form.switchReport(3, 1, u"45"_s); // kind 0 edited, now kind 3
    form.switchReport(3, 0, u"350"_s);
    form.Tani = 4;
    // No option is chosen for the second fraction (-1), and the saved value is 2.
    form.fraction = {0, -1};
    form.KankoCalc = 1;
    form.SaleFlg = 1;
    form.author.Namae = u"山田"_s;
    form.author.TelNo = {u"03"_s, u"1234"_s, u"5678"_s};
    const OptionsCommit commit = editor.commit(form);
    EXPECT_TRUE(commit.saved);
    // The three calculation methods were left as loaded, so no change is reported although many
    // other options differ.
    EXPECT_FALSE(commit.methodsChanged);

    AppSettings loaded;
    LoadSettings(loaded);
    const AppOptionsData& o = loaded.AppOptions;
    EXPECT_FALSE(o.OpenDlg);
    EXPECT_FALSE(o.SaveDlg);
    EXPECT_TRUE(o.RankView);
    EXPECT_FALSE(o.StartUpDlg);
    EXPECT_EQ(o.DataPath, folder.path() + u'/');
    EXPECT_TRUE(o.RiChk);
    EXPECT_FALSE(o.MiChk || o.SiChk || o.GenChk || o.KenChk || o.KojidakaChk || o.JikoChk || o.KoteiChk ||
                 o.FusaiChk || o.HikiChk);
    EXPECT_FALSE(o.ChkText);
    for (int i = 0; i < PrintItemCount; ++i)
        EXPECT_EQ(o.PrintItem[std::size_t(i)].DataPrt, i % 2 == 1) << i;
    EXPECT_EQ(o.SimPrint[0].SimOrient, 1);
    EXPECT_EQ(o.SimPrint[0].SimRow, 45);
    EXPECT_EQ(o.SimPrint[3].SimOrient, 0);
    EXPECT_EQ(o.SimPrint[3].SimRow, 200);
    // A report that was not visited keeps its settings.
    EXPECT_EQ(o.SimPrint[11], settings.AppOptions.SimPrint[11]);
    EXPECT_EQ(o.Tani, 4);
    EXPECT_EQ(o.Fraction, (std::array<std::int32_t, 2>{0, 2}));
    EXPECT_EQ(o.KankoCalc, 1);
    EXPECT_EQ(o.SaleFlg, 1);
    EXPECT_EQ(loaded.AuthorInfo.Namae, u"山田"_s);
    EXPECT_EQ(loaded.AuthorInfo.TelNo[1], u"1234"_s);
}

// The methods are kept in the review data and not in the settings. Option n is stored as n + 1,
// but only if it differs from the option in force, so an unusual stored value is not rewritten,
// nor reported as a change, by pressing OK alone.
TEST_F(OptionsEditorTest, CalculationMethodsTravelWithTheDataAndReportAChange) {
    struct Case {
        std::array<std::uint8_t, 3> stored; // X1Average, StaffAverage, EquityAverage
        std::array<int, 3> chosen;
        std::array<std::uint8_t, 3> after;
        bool changed;
    };
    // In {7, 0, 2} with {1, -1, -1}, the 7 is shown as option 0, so choosing option 1 is a real
    // change and stores 2. The other two fields have no choice and stay at 0 and 2.
    const Case cases[] = {
        {{1, 1, 1}, {0, 0, 0}, {1, 1, 1}, false},
        {{1, 1, 1}, {1, 0, 0}, {2, 1, 1}, true},
        {{2, 2, 2}, {1, 1, 0}, {2, 2, 1}, true},
        {{7, 0, 2}, {-1, -1, 1}, {7, 0, 2}, false}, // neither option: the field stays
        // A stray average is the two-year one in force: chosen again, it keeps its value.
        {{7, 0, 2}, {0, -1, -1}, {7, 0, 2}, false},
        {{0, 1, 1}, {0, 0, 0}, {0, 1, 1}, false},
        {{7, 0, 2}, {1, -1, -1}, {2, 0, 2}, true},
        {{0, 1, 1}, {1, 0, 0}, {2, 1, 1}, true},
        // A stray staff average is the two-period one in force, likewise.
        {{1, 0, 1}, {0, 1, 0}, {1, 0, 1}, false},
        {{1, 0, 1}, {0, 0, 0}, {1, 1, 1}, true},
        // A stray equity average is the review date's equity in force, likewise.
        {{1, 1, 0}, {0, 0, 0}, {1, 1, 0}, false},
        {{1, 1, 3}, {0, 0, 1}, {1, 1, 2}, true},
    };
    for (const Case& c : cases) {
        // The same review object serves every case, so all three fields are set again before the
        // editor is made.
        review.X1Average = c.stored[0];
        review.Base.StaffAverage = c.stored[1];
        review.Base.EquityAverage = c.stored[2];
        OptionsEditor editor(settings, review);
        OptionsForm form = editor.load();
        // The averages show the option in force: three years only for 2, the review date's staff
        // count only for 1.
        EXPECT_EQ(form.methods[0], c.stored[0] == 2 ? 1 : 0);
        EXPECT_EQ(form.methods[1], c.stored[1] == 1 ? 0 : 1);
        EXPECT_EQ(form.methods[2], c.stored[2] == 2 ? 1 : 0);
        form.methods = c.chosen;
        EXPECT_EQ(editor.commit(form).methodsChanged, c.changed);
        EXPECT_EQ(review.X1Average, c.after[0]);
        EXPECT_EQ(review.Base.StaffAverage, c.after[1]);
        EXPECT_EQ(review.Base.EquityAverage, c.after[2]);
    }
}

// Some edits go straight into the settings before OK. cancel() must undo these, yet leave the data
// folder and the limits, which count as decided already.
TEST_F(OptionsEditorTest, CancelTakesBackTheEarlyEditsButKeepsTheLimits) {
    const AppOptionsData before = settings.AppOptions;
    OptionsEditor editor(settings, review);
    OptionsForm form = editor.load();
    // Entry 3 of group 2 is GColor[5 + 3], so index 8 changes.
    editor.setColor(2, 3, 0x123456);
    EXPECT_EQ(settings.AppOptions.GColor[8], 0x123456) << "group 2 starts at colour 5";
    EXPECT_EQ(editor.color(2, 3), 0x123456);
    editor.setNaiyou(4, u"社外秘"_s);
    editor.setNaiyou(0, u"ignored"_s);
    editor.setPrtPosition(5, 3);
    QTemporaryDir other;
    EXPECT_EQ(editor.chooseDataPath(other.path()), other.path() + u'/');
    // The refused answer returns the path chosen just before, not the one the editor started with.
    EXPECT_EQ(editor.chooseDataPath(u"/"_s), other.path() + u'/') << "a one-letter answer is no choice";
    // The limits are changed directly in the settings, past the editor, and must not be
    // overwritten when cancel() restores the rest.
    settings.AppOptions.TaiMax[2] = 9;
    settings.AppOptions.SonMin[6] = 2;
    // This change is made only in the form and is not committed, so it has no effect on the
    // settings.
    form.OpenDlg = !form.OpenDlg;

    editor.cancel();
    // The expected state is the copy from the start plus the three exceptions; comparing the whole
    // struct catches an edit that was not undone.
    AppOptionsData expected = before;
    expected.DataPath = other.path() + u'/'; // chosen with 参照..., it took effect at once
    expected.TaiMax[2] = 9;
    expected.SonMin[6] = 2;
    EXPECT_EQ(settings.AppOptions, expected);
    // cancel() also saves the limits. An entry that was not written reads back as empty text,
    // which shows that the colour stayed out of the saved settings.
    EXPECT_EQ(GetRegString(AppTitle(), SettingsSection::Options, u"TaiMax2"), u"9"_s);
    EXPECT_EQ(GetRegString(AppTitle(), SettingsSection::Options, u"SonMin6"), u"2"_s);
    EXPECT_EQ(GetRegString(AppTitle(), SettingsSection::Options, u"GColor8"), u""_s) << "nothing else saved";
}

TEST_F(OptionsEditorTest, AMissingDataFolderIsReplacedOnce) {
    // The parent folder exists but "gone" does not, so the path is well formed and fails only
    // because the folder is missing.
    settings.AppOptions.DataPath = folder.path() + u"/gone/"_s;
    OptionsEditor editor(settings, review);
    const OptionsForm form = editor.load();
    ASSERT_EQ(messages.count(), 1u);
    EXPECT_EQ(messages.last().text, u"指定された既定のパスが存在しないため、初期のパスに戻します。"_s);
    EXPECT_EQ(form.DataPath, DefaultDataPath());
    EXPECT_TRUE(QDir(form.DataPath).exists());
    // The replaced path must not be undone, since the old one would point to a missing folder
    // again.
    editor.cancel();
    EXPECT_EQ(settings.AppOptions.DataPath, DefaultDataPath()) << "the replacement stays after キャンセル";
}

// Items 0 to 2 take their text from the sources, item 3 from the office name passed in, and item 5
// from its own stored text.
TEST_F(OptionsEditorTest, PrintItemContents) {
    settings.AppOptions.PrintItem[5].Naiyou = u"第2版"_s;
    OptionsEditor editor(settings, review);
    editor.load();
    const PrintItemSources sources{u"株式会社テスト"_s, u"令和6年3月31日"_s, QDate(2026, 12, 14)};
    EXPECT_EQ(editor.printItemContent(0, sources, u"事務所"_s), u"株式会社テスト"_s);
    EXPECT_EQ(editor.printItemContent(1, sources, u"事務所"_s), u"令和6年3月31日"_s);
    // The base date as the data files store it is shown as the notice prints it.
    const std::pair<QString, QString> baseDates[] = {{u"2024/03/31"_s, u"令和6年3月31日"_s},
                                                     {u"H18/6/30"_s, u"平成18年6月30日"_s},
                                                     {u"未定"_s, u"未定"_s},
                                                     {u""_s, u""_s}};
    for (const auto& [stored, shown] : baseDates)
        EXPECT_EQ(editor.printItemContent(1, {{}, stored, {}}, {}), shown) << stored.toStdString();
    EXPECT_EQ(editor.printItemContent(2, sources, u"事務所"_s), u"令和8年12月14日"_s);
    EXPECT_EQ(editor.printItemContent(3, sources, u"事務所"_s), u"事務所"_s);
    EXPECT_EQ(editor.printItemContent(5, sources, u"事務所"_s), u"第2版"_s);
}

TEST(OptionsTexts, RowsBoxDigitBoxesAndEraDates) {
    // Row counts are held to 1 to 200. Text without a number becomes 1, so the box does not stay
    // empty.
    const std::pair<QString, QString> rows[] = {
        {u"0"_s, u"1"_s},   {u"350"_s, u"200"_s}, {u""_s, u"1"_s},  {u"abc"_s, u"1"_s},
        {u"45"_s, u"45"_s}, {u"200"_s, u"200"_s}, {u"-3"_s, u"1"_s}};
    for (const auto& [typed, shown] : rows)
        EXPECT_EQ(NormalizeSimRowText(typed), shown) << typed.toStdString();
    EXPECT_EQ(DigitBoxLeaveText(u"12"_s), u"12"_s);
    EXPECT_EQ(DigitBoxLeaveText(u"abc"_s), u""_s);
    // The dates lie on the era borders: Reiwa begins on 1 May 2019, the day before is still Heisei
    // 31, and 7 January 1989 is the last day of Showa 64.
    const std::pair<QDate, QString> dates[] = {{QDate(2019, 5, 1), u"令和1年5月1日"_s},
                                               {QDate(2019, 4, 30), u"平成31年4月30日"_s},
                                               {QDate(1989, 1, 7), u"昭和64年1月7日"_s}};
    for (const auto& [date, text] : dates)
        EXPECT_EQ(JapaneseEraDate(date), text);
}

// The text is put right and the step applied, with the result kept within 1 to 10. Unreadable text
// counts as 1 before the step, so "x" with +1 gives 2.
TEST(LimitValues, NormalizeSteps) {
    struct Case {
        QString text;
        int step;
        int value;
    };
    // "15" comes down to the upper end, 10, but "99999" gives 1, the same as text without a
    // number.
    const Case cases[] = {{u"10"_s, +1, 10},  {u"1"_s, -1, 1}, {u"0"_s, 0, 1},  {u"15"_s, 0, 10},
                          {u""_s, 0, 1},      {u"5"_s, +1, 6}, {u"5"_s, -1, 4}, {u"x"_s, +1, 2},
                          {u"99999"_s, 0, 1}, {u""_s, +1, 2}};
    for (const Case& c : cases)
        EXPECT_EQ(NormalizeLimit(c.text, c.step), c.value) << c.text.toStdString() << " " << c.step;
}

TEST(LimitValues, DialogsEditTheirOwnEntries) {
    // This test has no fixture, so it clears the saved settings itself to be sure of the default
    // limits.
    removeSettings();
    AppSettings settings;
    LoadSettings(settings);
    for (int mode = 0; mode < 4; ++mode)
        EXPECT_EQ(ReadLimits(settings.AppOptions, LimitKind::Tai, mode), std::vector<int>{5}) << mode;
    EXPECT_EQ(ReadLimits(settings.AppOptions, LimitKind::Son, 0), (std::vector<int>{3, 3, 3, 3}));
    EXPECT_EQ(ReadLimits(settings.AppOptions, LimitKind::Son, 1), (std::vector<int>{7, 7, 7, 7}));

    // Each mode of this kind owns four neighbouring entries: mode 1 writes SonMin[4] to SonMin[7]
    // and must leave the first four alone. The other kind has one entry per mode.
    StoreLimits(settings.AppOptions, LimitKind::Son, 1, {1, 2, 9, 10});
    EXPECT_EQ(settings.AppOptions.SonMin, (std::array<std::int16_t, 8>{3, 3, 3, 3, 1, 2, 9, 10}));
    StoreLimits(settings.AppOptions, LimitKind::Tai, 3, {8});
    EXPECT_EQ(settings.AppOptions.TaiMax, (std::array<std::int16_t, 4>{5, 5, 5, 8}));
    EXPECT_EQ(LimitTexts(LimitKind::Tai, 3).unit, u"倍"_s);
    EXPECT_EQ(LimitTexts(LimitKind::Son, 1).caption, u"利益変動型シミュレーション"_s);
}

} // namespace
} // namespace nv
