/*
 * Turns a typed or proposed save name into a full path and checks when that is refused. The first
 * three tests call the text helpers directly, with no disk or messages involved. The last two run
 * ConfirmSaveName against a temporary folder, with a recording message service taking the place of
 * real message boxes: it keeps what was shown and hands back queued answers. A confirmed name
 * comes back as a path and a refused one as an empty optional.
 */
#include "frame/dialogs/save_name.h"
#include "platform/app_info.h"
#include "support/recording_message_service.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace nv;
using namespace Qt::StringLiterals;

TEST(SaveName, ProposalFollowsTheOpenFile) {
    const struct {
        const char16_t* open;
        const char16_t* proposed;
    } cases[] = {
        {u"/data/A.TDF", u"A.tsf"},     {u"/data/A.tsf", u"A.tsf"}, {u"/data/A.TSF", u"A.TSF"},
        {u"/data/A.dat", u"A.dat.tsf"}, {u"B.tdf", u"B.tsf"},       {u"", u".tsf"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProposedSaveName(QString::fromUtf16(c.open)), QString::fromUtf16(c.proposed))
            << QString::fromUtf16(c.open).toStdString();
}

// Only the end of the name counts, whatever its case: A.TSF is left alone, while A.tsf.bak gets a
// second .tsf. The separator is added once, whether or not the folder already ends in a slash.
TEST(SaveName, TargetPathGetsTheExtensionOnce) {
    EXPECT_EQ(SaveTargetPath(u"/d"_s, u"A.TSF"_s), u"/d/A.TSF"_s);
    EXPECT_EQ(SaveTargetPath(u"/d/"_s, u"A"_s), u"/d/A.tsf"_s);
    EXPECT_EQ(SaveTargetPath(u"/d"_s, u"A.tsf.bak"_s), u"/d/A.tsf.bak.tsf"_s);
}

// The character reported is the first in the name, not the first in some list of forbidden ones:
// "*x?" gives the asterisk and "x?*" the question mark.
TEST(SaveName, ForbiddenCharactersAreFoundFromTheFirst) {
    const struct {
        const char16_t* name;
        char16_t found; // 0: the name passes
    } cases[] = {
        {u"a:b", u':'}, {u"*x?", u'*'}, {u"x?*", u'?'}, {u"a;b", u';'}, {u"a/b", u'/'},     {u"a\\b", u'\\'},
        {u"a|b", u'|'}, {u"a<b", u'<'}, {u"a>b", u'>'}, {u"a\"b", 0},   {u"会社 A.tsf", 0}, {u"..", 0},
    };
    for (const auto& c : cases) {
        const std::optional<QChar> found = ForbiddenNameChar(QString::fromUtf16(c.name));
        // An empty optional equals no QChar, not even QChar(0), so names that pass need a check of
        // their own.
        if (c.found == 0)
            EXPECT_FALSE(found.has_value()) << QString::fromUtf16(c.name).toStdString();
        else
            EXPECT_EQ(found, QChar(c.found)) << QString::fromUtf16(c.name).toStdString();
    }
}

TEST(SaveName, ConfirmRefusesAndAsksAsTheSaveButtonDoes) {
    QTemporaryDir dir;
    const QString folder = dir.path();
    RecordingMessageService messages;
    // Declared after the recorder it points to, so it is destroyed first and the pointer stays
    // valid throughout.
    ScopedMessageService scope(&messages);

    EXPECT_FALSE(ConfirmSaveName(folder, QString()));
    ASSERT_EQ(messages.count(), 1U);
    EXPECT_EQ(messages.last().text, u"ファイル名を入力してください。"_s);
    EXPECT_EQ(messages.last().title, u"ファイル保存"_s);
    EXPECT_EQ(messages.last().icon, MessageIcon::Warning);

    EXPECT_FALSE(ConfirmSaveName(folder, u"a:b"_s));
    EXPECT_EQ(messages.last().text, u"' : 'はファイル名で使用することはできません。"_s);
    EXPECT_EQ(messages.last().icon, MessageIcon::Critical);
    EXPECT_EQ(messages.last().title, ProgramTitle());

    // The count below must cover the next call alone.
    messages.clear();
    EXPECT_EQ(ConfirmSaveName(folder, u"new"_s), folder + u"/new.tsf"_s);
    EXPECT_EQ(messages.count(), 0U);

    // An existing file, and a folder of the target's name, need a Yes.
    QFile(folder + u"/old.tsf"_s).open(QIODevice::WriteOnly);
    ASSERT_TRUE(QDir(folder).mkdir(u"dir.tsf"_s));
    // "old" reaches the existing file only once .tsf is added; "dir.tsf" already has it and names
    // the folder.
    for (const QString& name : {u"old"_s, u"dir.tsf"_s}) {
        messages.clear();
        // The two calls below use these in order: No gives no path, Yes gives the path.
        messages.queueAnswers({Answer::No, Answer::Yes});
        EXPECT_FALSE(ConfirmSaveName(folder, name));
        ASSERT_EQ(messages.count(), 1U);
        const QString path = SaveTargetPath(folder, name);
        EXPECT_EQ(messages.last().text, path + u" ファイルは既に存在します。\r\n上書きしますか?"_s);
        EXPECT_EQ(messages.last().title, u"シミュレーション結果ファイルを保存"_s);
        EXPECT_EQ(messages.last().buttons, MessageButtons::YesNo);
        EXPECT_EQ(ConfirmSaveName(folder, name), path);
    }
}

// A name whose file name (with ".tsf") has more bytes than the folder takes is refused before
// anything is written, with a message that shows the name as it was tried and how long a name may
// be; a name one byte shorter is taken.  A full-width character is three bytes.
TEST(SaveName, ANameTooLongForTheFolderIsRefusedWithItsCause) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.path();
    RecordingMessageService messages;
    ScopedMessageService scope(&messages);
    // No number of kanji fills 255 bytes exactly: 83 * 3 + 4 = 253 is the longest that fits, and
    // one more makes 256.
    const struct {
        const char* what;
        QString name;
        bool taken;
    } cases[] = {
        {"251 letters and .tsf, 255 bytes", QString(251, u'a'), true},
        {"252 letters and .tsf, 256 bytes", QString(252, u'a'), false},
        {"255 letters with .tsf, 255 bytes", QString(251, u'b') + u".tsf"_s, true},
        {"83 kanji and .tsf, 253 bytes", QString(83, u'経'), true},
        {"84 kanji and .tsf, 256 bytes", QString(84, u'経'), false},
        {"300 letters", QString(300, u'c'), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        messages.clear();
        const std::optional<QString> path = ConfirmSaveName(folder, c.name);
        const QString tried = c.name.endsWith(u".tsf"_s) ? c.name : c.name + u".tsf"_s;
        if (c.taken) {
            // The temporary folder holds no such file, so no overwrite question comes up and the
            // count stays 0.
            EXPECT_EQ(path, folder + u'/' + tried);
            EXPECT_EQ(messages.count(), 0U);
            continue;
        }
        EXPECT_FALSE(path.has_value());
        EXPECT_EQ(messages.count(), 1U) << "refused without a word";
        // The EXPECT above does not stop the test, and last() needs a recorded message, so this
        // case ends here.
        if (messages.count() == 0)
            continue;
        // The message's two limits are the same 255 bytes, at three bytes or one byte a character:
        // 255 / 3 = 85.
        EXPECT_EQ(
            messages.last().text.toStdString(),
            (u"'"_s + tried +
             u"' は、ファイル名が長すぎるため保存できません。\nファイル名は全角文字で 85 文字、半角文字で 255 文字までです。"_s)
                .toStdString());
        EXPECT_EQ(messages.last().icon, MessageIcon::Warning);
        EXPECT_EQ(messages.last().title, u"シミュレーション結果ファイルを保存"_s);
    }
}
