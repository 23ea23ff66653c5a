#include "platform/app_info.h"
#include "platform/message_service.h"
#include "settings/app_settings.h"
#include "settings/settings_store.h"
#include "settings_files.h"
#include "support/fifo_watchdog.h"
#include "support/recording_message_service.h"
#include "support/unwritable_settings.h"

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>

namespace nv {
namespace {

using namespace Qt::StringLiterals;

class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override { test::removeAllSettings(); }
    void TearDown() override { test::removeAllSettings(); }
};

TEST_F(SettingsStoreTest, EachKeyIsOneIniFileInTheUsersConfigurationFolder) {
    const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    ASSERT_FALSE(config.isEmpty());
    for (const QString& product : {AppTitle(), u"セラヴィット"_s, u"Taliso"_s}) {
        const SettingsKey key(product);
        EXPECT_EQ(key.fileName(), config + u"/Corvane Corporation/"_s + product + u".ini"_s);
    }
}

TEST_F(SettingsStoreTest, SetRegStringCreatesTheFileAndSectionAndStoresPlainText) {
    SetRegString(AppTitle(), u"Recentfile", u"1", u"/home/u/会社 A,1.tdf"_s);
    SetRegString(u"Taliso", u"Formsmith", u"Namae", u"山田"_s);
    const auto values = test::readAllSettings();
    EXPECT_EQ(values.value(AppTitle() + u"/Recentfile/1"_s), u"/home/u/会社 A,1.tdf"_s);
    EXPECT_EQ(values.value(u"Taliso/Formsmith/Namae"_s), u"山田"_s);
    EXPECT_EQ(GetRegString(AppTitle(), u"Recentfile", u"1"), u"/home/u/会社 A,1.tdf"_s);
}

// A settings folder that cannot be written (here: a regular file in its place, which stops an
// administrator too) fails every write, and a later look at the settings finds nothing of it.
TEST_F(SettingsStoreTest, WritesToAFolderThatCannotBeWrittenFailAndLeaveNothing) {
    ASSERT_TRUE(SetRegString(AppTitle(), u"Password", u"UsePass", u"False"_s));
    {
        test::ScopedUnwritableSettings unwritable;
        ASSERT_TRUE(unwritable.blocked());
        EXPECT_FALSE(SetRegString(AppTitle(), u"Password", u"UsePass", u"True"_s));
        SettingsKey key(u"Taliso");
        key.write(u"Formsmith", u"Namae", u"山田"_s);
        EXPECT_FALSE(key.commit());
        EXPECT_EQ(SettingsFolder(), unwritable.folder());
        EXPECT_EQ(SettingsNotSavedMessage(u"何も変わっていません。"),
                  u"設定を保存できませんでした。\n設定の保存先 "_s + unwritable.folder() +
                      u" に書き込めるか確認してください。\n何も変わっていません。"_s);
    }
    EXPECT_EQ(GetRegString(AppTitle(), u"Password", u"UsePass"), u"False"_s);
    EXPECT_EQ(GetRegString(u"Taliso", u"Formsmith", u"Namae"), QString());
    EXPECT_EQ(test::readAllSettings().value(AppTitle() + u"/Password/UsePass"_s), u"False"_s);
}

// A pipe or a device in place of a product's settings file is never opened: the key reads every
// value as its default, its commit fails, and what stands there stays as it was (the maker's
// common file: settings_guard_test).  A pipe opened for reading would wait for a writer for ever.
// The user is told once, naming the file.
TEST_F(SettingsStoreTest, APipeOrADeviceInPlaceOfTheFileIsNeverOpened) {
    RecordingMessageService messages;
    const ScopedMessageService scope(&messages);
    const QString own = test::settingsFile(u"Product");
    ASSERT_TRUE(QDir().mkpath(test::settingsFolder()));
    enum class Kind { Pipe, DeviceLink };
    const struct {
        const char* what;
        QString path;
        Kind kind;
    } cases[] = {
        {"pipe as the product's file", own, Kind::Pipe},
        {"link to /dev/zero as the product's file", own, Kind::DeviceLink},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<test::FifoWatchdog> watchdog;
        if (c.kind == Kind::Pipe) {
            watchdog.emplace(c.path);
            ASSERT_TRUE(watchdog->made());
        } else {
            ASSERT_TRUE(QFile::link(u"/dev/zero"_s, c.path));
        }
        EXPECT_EQ(GetRegString(u"Product", u"S", u"a", u"dflt"_s), u"dflt"_s);
        {
            SettingsKey key(u"Product");
            EXPECT_EQ(key.fileName(), own);
            key.write(u"S", u"a", u"new"_s);
            EXPECT_EQ(key.read(u"S", u"a"), u"new"_s);
            EXPECT_FALSE(key.commit());
        }
        EXPECT_FALSE(SetRegString(u"Product", u"S", u"a", u"new"_s));
        if (watchdog) {
            watchdog->stop();
            EXPECT_FALSE(watchdog->fired());
        }
        const QFileInfo after(c.path);
        EXPECT_TRUE(c.kind == Kind::Pipe ? !after.isSymLink() && !after.isFile() && after.exists()
                                         : after.symLinkTarget() == u"/dev/zero"_s);
        ASSERT_EQ(messages.count(), 1u);
        EXPECT_TRUE(messages.last().text.contains(c.path)) << messages.last().text.toStdString();
        EXPECT_TRUE(messages.last().text.contains(u"通常のファイルではない"_s));
        messages.clear();
        ASSERT_TRUE(QFile::remove(c.path));
        // Once the file is a file again, the key works as before.
        EXPECT_TRUE(SetRegString(u"Product", u"S", u"a", u"new"_s));
        EXPECT_EQ(GetRegString(u"Product", u"S", u"a"), u"new"_s);
        EXPECT_EQ(messages.count(), 0u);
        ASSERT_TRUE(QFile::remove(own));
    }
}

// Writes `bytes` as the whole file of `product`'s key, with a modification time of its own.
void WriteSettingsBytes(QStringView product, const QByteArray& bytes, int stamp) {
    ASSERT_TRUE(QDir().mkpath(test::settingsFolder()));
    QFile file(test::settingsFile(product));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
    file.flush();
    file.setFileTime(QDateTime::fromSecsSinceEpoch(1'700'000'000 + 10 * stamp),
                     QFileDevice::FileModificationTime);
}

QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A settings file that holds no settings (random bytes, another kind of file in its place) is told
// once, kept under its name with ".破損", and the settings go on with their defaults into a fresh
// file; before, it was read without a word as a few odd values and written over at the exit.
// Files that are settings texts, in UTF-8 or in the Japanese code page of an old hand edit, stay.
TEST_F(SettingsStoreTest, AFileThatHoldsNoSettingsIsToldOnceAndKeptAside) {
    RecordingMessageService messages;
    const ScopedMessageService scope(&messages);
    // Random bytes of a fixed seed, a picture's head and an INI text cut off inside a section's name.
    QByteArray random;
    std::uint32_t state = 20261217;
    for (int i = 0; i < 1500; ++i) {
        state = state * 1664525u + 1013904223u;
        random += static_cast<char>(state >> 24);
    }
    const QByteArray picture =
        QByteArray::fromHex("89504e470d0a1a0a0000000d4948445200000010000000100806000000");
    const QByteArray cp932 = QByteArray("[S]\r\na=") + QByteArray::fromHex("8e529363") + "\r\n";
    const struct {
        const char* what;
        QByteArray bytes;
        bool damaged;
        QString value; // what S/a reads, where the file is kept
    } cases[] = {
        {"random bytes", random, true, {}},
        {"a picture", picture, true, {}},
        {"a section without its end", QByteArray("[S\na=1\n[T]\nb=2\n"), true, {}},
        {"settings in UTF-8", QByteArray("[S]\na=") + u"山田"_s.toUtf8() + "\n", false, u"山田"_s},
        {"settings in the Japanese code page", cp932, false, {}},
    };
    int stamp = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString own = test::settingsFile(u"Product");
        const QString aside = own + u".破損"_s;
        WriteSettingsBytes(u"Product", c.bytes, ++stamp);
        ASSERT_EQ(ReadBytes(own), c.bytes);
        const QString read = GetRegString(u"Product", u"S", u"a", u"dflt"_s);
        if (!c.damaged) {
            if (!c.value.isEmpty()) {
                EXPECT_EQ(read, c.value);
            }
            EXPECT_EQ(messages.count(), 0u);
            EXPECT_EQ(ReadBytes(own), c.bytes) << "a settings text was changed";
            EXPECT_FALSE(QFile::exists(aside));
            test::removeAllSettings();
            continue;
        }
        EXPECT_EQ(read, u"dflt"_s);
        // Told once, naming the file and where it is kept.
        ASSERT_EQ(messages.count(), 1u);
        EXPECT_TRUE(messages.last().text.contains(own)) << messages.last().text.toStdString();
        EXPECT_TRUE(messages.last().text.contains(aside)) << messages.last().text.toStdString();
        // Kept whole under its new name.
        EXPECT_EQ(ReadBytes(aside), c.bytes);
        // The settings go on into a fresh file, without a further word.
        EXPECT_TRUE(SetRegString(u"Product", u"S", u"a", u"new"_s));
        EXPECT_EQ(GetRegString(u"Product", u"S", u"a"), u"new"_s);
        EXPECT_EQ(test::readAllSettings().value(u"Product/S/a"_s), u"new"_s);
        EXPECT_EQ(messages.count(), 1u);
        EXPECT_EQ(ReadBytes(aside), c.bytes) << "the kept file was written over";
        messages.clear();
        test::removeAllSettings();
    }
}

// A settings file of an old hand edit in the Japanese code page, with Windows line ends: its
// values are read as they were written, and a save of a changed option keeps the file in that
// code page with every line the user wrote, changing only the values it saves.
TEST_F(SettingsStoreTest, AShiftJisFileKeepsEveryValueAndLineItHeld) {
    RecordingMessageService messages;
    const ScopedMessageService scope(&messages);
    // "/home/利用者/表計算データ/": 表 ends in the byte of a backslash.
    const QByteArray dataPath = QByteArray::fromHex("2f686f6d652f979897708ed22f955c8c768e5a8366815b835e2f");
    const QByteArray comment =
        QByteArray::fromHex("3b208ee882c592bc82b582bd90dd92e882c582b7"); // "; 手で直した設定です"
    const QByteArray mystery = QByteArray::fromHex("93e482cc926c");      // 謎の値
    const QByteArray memo = QByteArray::fromHex("83818382");             // メモ
    const QByteArray original = comment +
                                "\r\n"
                                "[Options]\r\n"
                                "DataPath=" +
                                dataPath +
                                "\r\n"
                                "RankView=False\r\n"
                                "a line that is no setting\r\n"
                                "Mystery=" +
                                mystery +
                                "\r\n"
                                "\r\n"
                                "[Hand]\r\n"
                                "Note=" +
                                memo + " ; " + memo + "\r\n";
    ASSERT_FALSE(original.isValidUtf8());
    WriteSettingsBytes(AppTitle(), original, 1);
    const QString own = test::settingsFile(AppTitle());
    ASSERT_EQ(ReadBytes(own), original);

    // A start reads the options; the data folder is the one the user wrote.
    AppSettings settings;
    LoadSettings(settings);
    EXPECT_EQ(settings.AppOptions.DataPath, u"/home/利用者/表計算データ/"_s);
    EXPECT_EQ(GetRegString(AppTitle(), u"Hand", u"Note"), u"メモ"_s);
    EXPECT_EQ(GetRegString(AppTitle(), u"Options", u"Mystery"), u"謎の値"_s);

    // A changed option is saved, the new values with it.
    settings.AppOptions.RankView = true;
    settings.AppOptions.PrintItem[0].Naiyou = u"工事経歴"_s;
    ASSERT_TRUE(SaveOptions(settings));
    EXPECT_EQ(messages.count(), 0u);
    const QByteArray saved = ReadBytes(own);
    EXPECT_FALSE(saved.isValidUtf8()) << "written over in UTF-8";
    // What the user wrote stands as it was, byte for byte, in its order and with its line ends.
    const QList<QByteArray> kept = {comment + "\r\n[Options]\r\nDataPath=" + dataPath + "\r\n",
                                    "RankView=True\r\na line that is no setting\r\nMystery=" + mystery +
                                        "\r\n",
                                    "\r\n\r\n[Hand]\r\nNote=" + memo + " ; " + memo + "\r\n"};
    qsizetype from = 0;
    for (const QByteArray& part : kept) {
        const qsizetype at = saved.indexOf(part, from);
        EXPECT_GE(at, from) << "missing or out of order: " << part.toStdString();
        from = at < 0 ? from : at + part.size();
    }
    // The new values are Shift-JIS too (工事経歴), on lines of their own with the file's line ends.
    EXPECT_TRUE(saved.contains("\r\nNaiyou0=" + QByteArray::fromHex("8d488e968c6f97f0") + "\r\n"));
    EXPECT_FALSE(saved.contains("\n\n")) << "a line end without its carriage return";
    EXPECT_FALSE(saved.contains(QByteArray::fromHex("efbfbd"))) << "a replacement character";

    // Read again, every value is what was written.
    AppSettings again;
    LoadSettings(again);
    EXPECT_EQ(again.AppOptions.DataPath, u"/home/利用者/表計算データ/"_s);
    EXPECT_TRUE(again.AppOptions.RankView);
    EXPECT_EQ(again.AppOptions.PrintItem[0].Naiyou, u"工事経歴"_s);
    EXPECT_EQ(GetRegString(AppTitle(), u"Hand", u"Note"), u"メモ"_s);
    EXPECT_EQ(messages.count(), 0u);
}

// Values stored into a file in the Japanese code page read back whole, also those with characters
// the code page has no code for (written as escapes) or that it only holds by a look-alike (a yen
// sign, whose nearest byte is a backslash), and the file stays in the code page.
TEST_F(SettingsStoreTest, ValuesStoredInAShiftJisFileReadBackWhole) {
    RecordingMessageService messages;
    const ScopedMessageService scope(&messages);
    // "[S]" and a value "日本" in the code page.
    const QByteArray original = "[S]\r\nkept=" + QByteArray::fromHex("93fa967b") + "\r\n";
    WriteSettingsBytes(u"Product", original, 1);
    const QString values[] = {
        u"¥1,000"_s,   u"𠮷野家"_s, u"Café"_s,       u"ｶﾀｶﾅ"_s,           u"C:\\データ\\"_s, u"a;b=c"_s,
        u" blanks "_s, u"@at"_s,    u"\"quoted\""_s, u"tab\tand\nline"_s, u"０１２３ＡＢ"_s, u"表\\ソ"_s,
    };
    int n = 0;
    for (const QString& value : values) {
        const QString name = u"v"_s + QString::number(++n);
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(SetRegString(u"Product", u"S", name, value));
        EXPECT_EQ(GetRegString(u"Product", u"S", name), value);
    }
    const QByteArray saved = ReadBytes(test::settingsFile(u"Product"));
    EXPECT_FALSE(saved.isValidUtf8()) << "written over in UTF-8";
    EXPECT_TRUE(saved.startsWith(original));
    // Characters of the code page are written in it: ｶﾀｶﾅ and ０１２３ＡＢ.
    EXPECT_TRUE(saved.contains(QByteArray::fromHex("b6c0b6c5")));
    EXPECT_TRUE(saved.contains(QByteArray::fromHex("824f82508251825282608261")));
    EXPECT_EQ(GetRegString(u"Product", u"S", u"kept"), u"日本"_s);
    EXPECT_EQ(messages.count(), 0u);
}

// A UTF-8 settings file that a hand edit (a Windows editor) began with a byte-order mark keeps it,
// once, at the head of the file, through every save: a value changed on its line, a value added to
// its section, a value in a new section; the file as it stands after the mark stays as written.
TEST_F(SettingsStoreTest, AUtf8FileKeepsItsByteOrderMark) {
    RecordingMessageService messages;
    const ScopedMessageService scope(&messages);
    const QByteArray mark = QByteArray::fromHex("efbbbf");
    const struct {
        const char* name;
        QByteArray text; // after the mark
    } cases[] = {
        {"a section first", "[S]\r\nkept=\xe6\x97\xa5\xe6\x9c\xac\r\nold=1\r\n"}, // kept=日本
        {"a comment first", "; \xe6\x89\x8b\xe3\x81\xa7\xe7\x9b\xb4\xe3\x81\x97\xe3\x81\x9f\n[S]\nold=1\n"},
        {"ASCII only, no line end at the end", "[S]\nold=1"},
    };
    int stamp = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray original = mark + c.text;
        ASSERT_TRUE(original.isValidUtf8());
        WriteSettingsBytes(u"Product", original, ++stamp);
        const QString file = test::settingsFile(u"Product");
        ASSERT_EQ(ReadBytes(file), original);
        ASSERT_EQ(GetRegString(u"Product", u"S", u"old"), u"1"_s)
            << "the mark read as part of the first line";

        ASSERT_TRUE(SetRegString(u"Product", u"S", u"old", u"2"_s));
        ASSERT_TRUE(SetRegString(u"Product", u"S", u"added", u"会社"_s));
        ASSERT_TRUE(SetRegString(u"Product", u"New", u"value", u"x"_s));
        const QByteArray saved = ReadBytes(file);
        EXPECT_TRUE(saved.startsWith(mark))
            << "lost its byte-order mark: " << saved.left(12).toHex().toStdString();
        EXPECT_LE(saved.count(mark), 1) << "the mark written twice";
        EXPECT_TRUE(saved.mid(mark.size()).startsWith(c.text.left(c.text.indexOf("old="))))
            << "what stood before the values changed";
        EXPECT_TRUE(saved.contains("added=\xe4\xbc\x9a\xe7\xa4\xbe")) << "not in UTF-8";
        EXPECT_EQ(GetRegString(u"Product", u"S", u"old"), u"2"_s);
        EXPECT_EQ(GetRegString(u"Product", u"S", u"added"), u"会社"_s);
        EXPECT_EQ(GetRegString(u"Product", u"New", u"value"), u"x"_s);
    }
    EXPECT_EQ(messages.count(), 0u);
}

// What GetRegString makes of a value as another program or a hand edit may have left it.
TEST_F(SettingsStoreTest, GetRegStringReadsTextOrFallsBackToTheDefault) {
    const QString exactLimit = QString(1023, u'x');
    const QString overLimit = QString(1024, u'x');
    // Two bytes per character in the Japanese code page.
    const QString wideAtLimit = QString(511, u'あ') + u'x';
    const QString wideOverLimit = QString(512, u'あ');
    test::writeSettingsFile(u"Product", u"[S]\n"_s
                                        u"plain=abc\n"
                                        u"empty=\n"
                                        u"spaces=\" \"\n"
                                        u"number=258\n"
                                        u"negative=-2147483631\n"
                                        u"commas=100,200,300\n"
                                        u"quoted=\"a,b\"\n"
                                        u"rect=@Rect(1 2 3 4)\n"
                                        u"atSign=@@x\n"
                                        u"exactLimit="_s +
                                            exactLimit + u"\noverLimit="_s + overLimit + u"\nwideAtLimit="_s +
                                            wideAtLimit + u"\nwideOverLimit="_s + wideOverLimit + u"\n"_s);
    const struct {
        const char16_t* name;
        QString expected;
    } cases[] = {
        {u"plain", u"abc"_s},
        {u"empty", u"dflt"_s},
        {u"spaces", u" "_s},
        {u"number", u"258"_s},
        {u"negative", u"-2147483631"_s},
        {u"commas", u"100,200,300"_s},
        {u"quoted", u"a,b"_s},
        {u"rect", u"dflt"_s},
        {u"atSign", u"@x"_s},
        {u"exactLimit", exactLimit},
        {u"overLimit", u"dflt"_s},
        {u"wideAtLimit", wideAtLimit},
        {u"wideOverLimit", u"dflt"_s},
        {u"missing", u"dflt"_s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetRegString(u"Product", u"S", c.name, u"dflt"_s), c.expected)
            << QStringView(c.name).toString().toStdString();
    EXPECT_EQ(GetRegString(u"Product", u"OtherSection", u"plain", u"dflt"_s), u"dflt"_s);
    EXPECT_EQ(GetRegString(u"NoSuchProduct", u"S", u"plain", u"dflt"_s), u"dflt"_s);
}

// Another program may store numbers rather than texts; they read as their decimal text.
TEST_F(SettingsStoreTest, NumbersStoredByAnotherWriterReadAsTheirText) {
    {
        QSettings other(QSettings::IniFormat, QSettings::UserScope, u"Corvane Corporation"_s, u"Product"_s);
        other.setValue(u"S/number"_s, 258);
        other.setValue(u"S/negative"_s, -5);
        other.setValue(u"S/flag"_s, true);
        other.sync();
        // Read while the other writer's values are still held in this process.
        EXPECT_EQ(GetRegString(u"Product", u"S", u"number"), u"258"_s);
        EXPECT_EQ(GetRegString(u"Product", u"S", u"negative"), u"-5"_s);
        EXPECT_EQ(SettingToBool(GetRegString(u"Product", u"S", u"flag")), true);
    }
    EXPECT_EQ(GetRegString(u"Product", u"S", u"number"), u"258"_s);
}

TEST_F(SettingsStoreTest, TextEndsAtItsFirstNul) {
    SetRegString(u"Product", u"S", u"nul", u"abc"_s + QChar(u'\0') + u"def"_s);
    EXPECT_EQ(GetRegString(u"Product", u"S", u"nul"), u"abc"_s);
    SetRegString(u"Product", u"S", u"leadingNul", QString(QChar(u'\0')) + u"def"_s);
    EXPECT_EQ(GetRegString(u"Product", u"S", u"leadingNul", u"dflt"_s), u"dflt"_s);
}

TEST_F(SettingsStoreTest, UncommittedWritesAreSeenByTheKeyButNeverReachTheFile) {
    {
        SettingsKey key(u"Product");
        key.write(u"S", u"a", u"pending"_s);
        EXPECT_EQ(key.read(u"S", u"a"), u"pending"_s);
    }
    EXPECT_FALSE(QFile::exists(test::settingsFile(u"Product")));
    EXPECT_EQ(GetRegString(u"Product", u"S", u"a", u"dflt"_s), u"dflt"_s);
}

TEST_F(SettingsStoreTest, AKeyThatCannotBeWrittenFailsTheCommitAndReadsDefaults) {
    // A folder where the file should be: neither readable nor writable as a settings file.
    ASSERT_TRUE(QDir().mkpath(test::settingsFile(u"Blocked")));
    SettingsKey key(u"Blocked");
    key.write(u"S", u"a", u"x"_s);
    EXPECT_FALSE(key.commit());
    SetRegString(u"Blocked", u"S", u"a", u"x"_s); // ignored, no crash
    EXPECT_EQ(GetRegString(u"Blocked", u"S", u"a", u"dflt"_s), u"dflt"_s);
}

TEST_F(SettingsStoreTest, ACommitKeepsValuesWrittenMeanwhileByAnotherWriter) {
    SettingsKey mine(u"Shared");
    mine.write(u"S", u"mine", u"1"_s);
    SetRegString(u"Shared", u"S", u"theirs", u"2"_s);
    ASSERT_TRUE(mine.commit());
    EXPECT_EQ(GetRegString(u"Shared", u"S", u"mine"), u"1"_s);
    EXPECT_EQ(GetRegString(u"Shared", u"S", u"theirs"), u"2"_s);
}

TEST(SettingConversions, Booleans) {
    const struct {
        const char16_t* text;
        std::optional<bool> expected;
    } cases[] = {
        {u"True", true}, {u"False", false}, {u"true", true}, {u"FALSE", false}, {u" True ", true},
        {u"1", true},    {u"0", false},     {u"-1", true},   {u"2.5", true},    {u"0.0", false},
        {u"abc", {}},    {u"", {}},         {u"Truex", {}},  {u"Yes", {}},      {u" ", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SettingToBool(c.text), c.expected) << QStringView(c.text).toString().toStdString();
}

TEST(SettingConversions, IntegersRoundHalfToEvenAndRefuseWhatDoesNotFit) {
    const struct {
        const char16_t* text;
        std::optional<std::int16_t> int16;
        std::optional<std::int32_t> int32;
    } cases[] = {
        {u"10", 10, 10},
        {u"-3", -3, -3},
        {u" 7 ", 7, 7},
        {u"12.5", 12, 12},
        {u"13.5", 14, 14},
        {u"-2.5", -2, -2},
        {u"-3.5", -4, -4},
        {u"2.4999", 2, 2},
        {u"2.5001", 3, 3},
        {u"1,000", 1000, 1000},
        {u"1e3", 1000, 1000},
        {u"32767", 32767, 32767},
        {u"32768", {}, 32768},
        {u"-32768", -32768, -32768},
        {u"-32769", {}, -32769},
        {u"-2147483631", {}, -2147483631},
        {u"2147483647", {}, 2147483647},
        {u"2147483648", {}, {}},
        {u"99999999999999999999999", {}, {}},
        {u"abc", {}, {}},
        {u"True", {}, {}},
        {u"", {}, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SettingToInt16(c.text), c.int16) << QStringView(c.text).toString().toStdString();
        EXPECT_EQ(SettingToInt32(c.text), c.int32) << QStringView(c.text).toString().toStdString();
    }
}

TEST(SettingConversions, FloatsAreWrittenWithAtMostSevenSignificantDigits) {
    const struct {
        float value;
        const char16_t* text;
    } cases[] = {
        {30.0f, u"30"},   {12.3f, u"12.3"},         {0.48f, u"0.48"},
        {7.2f, u"7.2"},   {0.2f, u"0.2"},           {0.0f, u"0"},
        {-1.5f, u"-1.5"}, {1234567.0f, u"1234567"}, {1.2345678f, u"1.234568"},
        {100.0f, u"100"}, {0.1f + 0.2f, u"0.3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SettingFloatText(c.value), QStringView(c.text).toString()) << c.value;
    EXPECT_EQ(SettingToFloat(u"12.3"), 12.3f);
    EXPECT_EQ(SettingToFloat(u"30.0"), 30.0f);
    EXPECT_EQ(SettingToFloat(u"abc"), std::nullopt);
    EXPECT_EQ(SettingToFloat(u""), std::nullopt);
}

TEST(SettingConversions, TextsOfBooleansAndIntegers) {
    EXPECT_EQ(SettingText(true), u"True"_s);
    EXPECT_EQ(SettingText(false), u"False"_s);
    EXPECT_EQ(SettingText(std::int32_t{-2147483631}), u"-2147483631"_s);
    EXPECT_EQ(SettingText(std::int32_t{0}), u"0"_s);
}

} // namespace
} // namespace nv
