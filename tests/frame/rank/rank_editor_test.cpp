#include "frame/rank/rank_editor.h"
#include "frame/rank/rank_files.h"
#include "platform/app_info.h"
#include "rank_file_bytes.h"
#include "settings/settings_store.h"
#include "support/recording_message_service.h"
#include "support/unwritable_settings.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace nv {
namespace {

using namespace Qt::StringLiterals;

class RankEditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        QDir(RankFolderPath()).removeRecursively();
        QFile::remove(SettingsKey(AppTitle()).fileName());
        tables.RankTable[0] = {{u"A"_s, 0, 800}, {u"B"_s, 799, 0}};
        tables.RankCount[0] = 2;
        tables.RankTable[5] = {{u"S"_s, 0, 1000}, {u"T"_s, 999, 500}, {u"U"_s, 499, 0}};
        tables.RankCount[5] = 3;
    }
    static QString rnkFile() { return GetRegString(AppTitle(), SettingsSection::Options, u"RnkFile"); }

    RankTables tables;
    AppOptionsData options;
    RecordingMessageService messages;
    ScopedMessageService scope{&messages};
};

TEST_F(RankEditorTest, ListsTheTwentyEightTradesWithoutTheirCodes) {
    const QStringList names = RankEditor::tradeNames();
    ASSERT_EQ(names.size(), 28);
    EXPECT_TRUE(names.front().startsWith(u"土"_s)) << names.front().toStdString();
    EXPECT_TRUE(names.back().startsWith(u"清"_s)) << names.back().toStdString();
    for (const QString& name : names)
        EXPECT_FALSE(name.front().isDigit()) << name.toStdString();
}

TEST_F(RankEditorTest, LoadShowsTradeZeroAndTheLastFileWhileItExists) {
    SetRegString(AppTitle(), SettingsSection::Options, u"RnkFile", u"gone.rkd"_s);
    options.RankView = true;
    RankEditor editor(tables, options);
    editor.load();
    EXPECT_EQ(editor.currentTrade(), 0);
    EXPECT_EQ(editor.grid().rowCount(), 2);
    EXPECT_EQ(editor.grid().cell(1, 1), u"A"_s);
    EXPECT_TRUE(editor.rankView);
    EXPECT_EQ(editor.LoadFileTitle(), u""_s);
    EXPECT_EQ(editor.caption(), u"官公庁別格付入力画面"_s);

    ASSERT_TRUE(test::writeRankFile(RankFolderPath() + u"here.rkd"_s, {}));
    SetRegString(AppTitle(), SettingsSection::Options, u"RnkFile", u"here.rkd"_s);
    RankEditor second(tables, options);
    second.load();
    EXPECT_EQ(second.caption(), u"官公庁別格付入力画面 － here.rkd"_s);
}

TEST_F(RankEditorTest, AnInvalidTradeIsNotLeft) {
    RankEditor editor(tables, options);
    editor.load();
    editor.grid().edit(2, RankGrid::ColumnSymbol, u"A"_s);
    EXPECT_FALSE(editor.selectTrade(5));
    EXPECT_EQ(editor.currentTrade(), 0);
    ASSERT_EQ(messages.count(), 1u);
    EXPECT_EQ(messages.last().text, u"\n2行目のランク記号は重複しています。"_s);
    EXPECT_EQ(messages.last().icon, MessageIcon::Warning);

    editor.grid().edit(2, RankGrid::ColumnSymbol, u"C"_s);
    EXPECT_TRUE(editor.selectTrade(5));
    EXPECT_EQ(tables.RankTable[0][1].RankSymbol, u"C"_s) << "the trade left is stored";
    EXPECT_EQ(editor.grid().cell(3, 4), u"499"_s);
}

TEST_F(RankEditorTest, OkStoresAndCancelRestoresEverything) {
    const RankTables before = tables;
    {
        RankEditor editor(tables, options);
        editor.load();
        editor.grid().addRows(std::nullopt);
        editor.grid().edit(2, RankGrid::ColumnLower, u"600"_s);
        editor.grid().edit(3, RankGrid::ColumnSymbol, u"C"_s);
        editor.rankView = true;
        ASSERT_TRUE(editor.ok());
        EXPECT_EQ(tables.RankCount[0], 3);
        const std::vector<RankRow> expected{{u"A"_s, 0, 800}, {u"B"_s, 799, 600}, {u"C"_s, 599, 0}};
        EXPECT_EQ(tables.RankTable[0], expected);
        EXPECT_TRUE(options.RankView);
    }
    tables = before;
    options.RankView = false;
    {
        RankEditor editor(tables, options);
        editor.load();
        editor.grid().edit(1, RankGrid::ColumnSymbol, u"Z"_s);
        ASSERT_TRUE(editor.selectTrade(5));
        ASSERT_TRUE(test::writeRankFile(RankFolderPath() + u"other.rkd"_s, {{{u"Q"_s, 0, 1}, {}}}));
        ASSERT_TRUE(
            editor.loadFromFile([](const QString&) { return std::optional<QString>(u"other.rkd"_s); }));
        EXPECT_EQ(tables.RankTable[0][0].RankSymbol, u"Q"_s);
        editor.rankView = true;
        editor.cancel();
        EXPECT_EQ(tables, before) << "including the file loaded meanwhile";
        EXPECT_FALSE(options.RankView);
        EXPECT_EQ(rnkFile(), u"other.rkd"_s) << "the name of the file last loaded is remembered";
    }
}

TEST_F(RankEditorTest, OkThatCannotSaveItsSettingsSaysSoAndStays) {
    RankEditor editor(tables, options);
    editor.load();
    editor.rankView = true;
    {
        test::ScopedUnwritableSettings unwritable;
        ASSERT_TRUE(unwritable.blocked());
        EXPECT_FALSE(editor.ok());
    }
    ASSERT_EQ(messages.count(), 1u);
    EXPECT_EQ(messages.last().text, SettingsNotSavedMessage(u"格付の表示の設定は変更されていません。"));
    EXPECT_FALSE(options.RankView);

    ASSERT_TRUE(editor.ok());
    EXPECT_TRUE(options.RankView);
    EXPECT_EQ(GetRegString(AppTitle(), SettingsSection::Options, u"RankView"), u"True"_s);
}

TEST_F(RankEditorTest, LoadFromFileTakesOnlyTablesItCanShow) {
    RankEditor editor(tables, options);
    editor.load();
    const QString folder = RankFolderPath();
    ASSERT_TRUE(test::writeRankFile(folder + u"long.rkd"_s, {{}, {}, std::vector<RankRow>(51)}));
    ASSERT_TRUE(test::writeRankFile(QString(folder).append(u"KvoQkRank.rkd"_s), {{{u"W"_s, 0, 0}}}));
    const RankTables before = tables;
    auto choose = [](QString name) {
        return [name](const QString&) { return std::optional<QString>(name); };
    };

    EXPECT_FALSE(editor.loadFromFile(choose(u"long.rkd"_s)));
    EXPECT_EQ(messages.last().text, u"long.rkd は、格付の行数が多すぎるため読込めません。"_s);
    EXPECT_FALSE(editor.loadFromFile(choose(u"KvoQkRank.rkd"_s)));
    EXPECT_FALSE(editor.loadFromFile(choose(u"../x.rkd"_s)));
    EXPECT_FALSE(editor.loadFromFile([](const QString&) { return std::optional<QString>(); }));
    EXPECT_EQ(tables, before);
    EXPECT_EQ(editor.LoadFileTitle(), u""_s);

    ASSERT_TRUE(test::writeRankFile(folder + u"ok.rkd"_s, {{{u"X"_s, 0, 900}, {u"Y"_s, 899, 0}}}));
    QString offered = u"unset"_s;
    EXPECT_TRUE(editor.loadFromFile([&offered](const QString& title) {
        offered = title;
        return std::optional<QString>(u"ok.rkd"_s);
    }));
    EXPECT_EQ(offered, u""_s);
    EXPECT_EQ(editor.grid().cell(1, 1), u"X"_s) << "the shown trade is refilled";
    EXPECT_EQ(editor.caption(), u"官公庁別格付入力画面 － ok.rkd"_s);
    EXPECT_EQ(tables.RankCount[5], 0);
}

TEST_F(RankEditorTest, SaveChecksFirstAndHandsTheStoredTablesToTheDialog) {
    RankEditor editor(tables, options);
    editor.load();
    editor.grid().edit(1, RankGrid::ColumnSymbol, u""_s);
    bool asked = false;
    auto save = [&asked](const QString&, const RankTables& t) {
        asked = true;
        return t.RankTable[0][0].RankSymbol == u"N"_s ? std::optional<QString>(u"n.rkd"_s) : std::nullopt;
    };
    EXPECT_FALSE(editor.saveToFile(save));
    EXPECT_FALSE(asked);
    EXPECT_EQ(messages.last().text, u"\n1行目にランク記号を入力してください。"_s);
    editor.grid().edit(1, RankGrid::ColumnSymbol, u"N"_s);
    EXPECT_TRUE(editor.saveToFile(save));
    EXPECT_EQ(editor.LoadFileTitle(), u"n.rkd"_s);
}

} // namespace
} // namespace nv
