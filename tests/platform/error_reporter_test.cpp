/*
 * Checks how errors become message boxes. ErrTrap takes an AppError or a standard exception, picks
 * the text by its number, shows it through the current message service and restores the cursor.
 * ErrTrapMessage gives the text alone, and ErrTrapCurrentException does the reporting from inside
 * a catch-all handler. The fixture replaces the message service with a recorder and hooks the
 * cursor restoration, so the tests can read both what was shown and in which order.
 */
#include "platform/app_info.h"
#include "platform/error_reporter.h"
#include "support/recording_message_service.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

namespace nv {
namespace {

using namespace Qt::StringLiterals;

// Every test reports through a recorder and counts the cursor restorations.
class ErrTrapTest : public testing::Test {
protected:
    void SetUp() override {
        // The hook notes how many messages exist at the moment of each restoration, which is what
        // lets a test tell whether the cursor came back before or after the box.
        SetRestoreCursorHook([this] {
            ++cursorRestores;
            messagesBeforeLastRestore = recorder.count();
        });
    }
    // The hook captures this, so it must be removed before the fixture is destroyed; a later
    // report would otherwise write into a dead object.
    void TearDown() override { SetRestoreCursorHook(nullptr); }

    RecordingMessageService recorder;
    // Declared after the recorder because members are destroyed in reverse order: the scope ends
    // while the recorder it points to still exists.
    ScopedMessageService scope{&recorder};
    int cursorRestores = 0;
    // Overwritten by each restoration. After a report that showed one message, 0 means that the
    // last restoration came before the message.
    std::size_t messagesBeforeLastRestore = 0;
};

struct MessageCase {
    int number;
    QString text;
};

TEST_F(ErrTrapTest, KnownNumbersShowTheirFixedTextWithWarningIconTitledWithTheSource) {
    // Numbers 52 and 64 share one text, so a text does not identify its number.
    const MessageCase cases[] = {
        {6, u"入力データが不正です。計算は正しく行われませんでした。"_s},
        {7, u"メモリが不足しています。\r他のウインドウを閉じてもう一度実行してください。"_s},
        {52, u"ファイル名が正しくありません。"_s},
        {53, u"ファイルが見つかりません。"_s},
        {54, u"このアクセス モードではファイルを開けません。"_s},
        {55, u"ファイルは既に開いています。"_s},
        {57, u"ディスクがいっぱいです。"_s},
        {64, u"ファイル名が正しくありません。"_s},
        {68, u"デバイスが準備されていません。"_s},
        {71, u"ディスクが準備されていません。"_s},
        {76, u"指定されたパスが存在しません。"_s},
    };
    for (const MessageCase& c : cases) {
        // Emptied for each case, so a count of 1 means this error's own message and not a running
        // total.
        recorder.clear();
        // The description must not leak into a fixed text.
        ErrTrap(AppError(c.number, u"Runtime description"_s));
        ASSERT_EQ(recorder.count(), 1u) << "error " << c.number;
        const MessageRequest& shown = recorder.last();
        EXPECT_EQ(shown.text, c.text) << "error " << c.number;
        EXPECT_EQ(shown.title, ProgramTitle()) << "error " << c.number;
        EXPECT_EQ(shown.icon, MessageIcon::Warning) << "error " << c.number;
        EXPECT_EQ(shown.buttons, MessageButtons::OK) << "error " << c.number;
        // The text function must agree with what the box showed, again ignoring the description.
        EXPECT_EQ(ErrTrapMessage(c.number, u"Runtime description"_s), c.text) << "error " << c.number;
    }
}

TEST_F(ErrTrapTest, LineBreaksAreASingleCarriageReturn) {
    const QString outOfMemory = *ErrTrapMessage(ErrorNumber::OutOfMemory, QString());
    EXPECT_EQ(outOfMemory.count(u'\r'), 1);
    EXPECT_FALSE(outOfMemory.contains(u'\n'));

    // Here the description is kept as the first line and the fixed advice follows after the
    // carriage return, unlike the numbers whose text replaces it.
    const QString dialog = *ErrTrapMessage(ErrorNumber::DialogInvalidFileName, u"ファイル名が無効です。"_s);
    EXPECT_EQ(dialog, u"ファイル名が無効です。\rファイル名、ディレクトリが正しいか確認して下さい。"_s);
    EXPECT_FALSE(dialog.contains(u'\n'));
}

TEST_F(ErrTrapTest, NoErrorAndCancelledDialogShowNothingButRestoreTheCursor) {
    for (const int number : {ErrorNumber::None, ErrorNumber::DialogCancelled}) {
        // Reset for each number, so a restoration made for the first cannot satisfy the check for
        // the second.
        cursorRestores = 0;
        // An empty optional means that nothing is to be shown, which differs from an empty text;
        // the description given here must not bring a box up.
        EXPECT_FALSE(ErrTrapMessage(number, u"anything"_s).has_value()) << number;
        ErrTrap(AppError(number, u"anything"_s));
        EXPECT_EQ(recorder.count(), 0u) << number;
        EXPECT_GE(cursorRestores, 1) << number;
    }
}

TEST_F(ErrTrapTest, UnknownNumberShowsTheErrorsOwnDescription) {
    // 1004 has no fixed text, so the description is shown as it is. The source given here must not
    // reach the title.
    ErrTrap(AppError(1004, u"範囲外の値です。"_s, u"Simulation"_s));
    ASSERT_EQ(recorder.count(), 1u);
    EXPECT_EQ(recorder.last().text, u"範囲外の値です。"_s);
    EXPECT_EQ(recorder.last().title, ProgramTitle());
    EXPECT_EQ(recorder.last().icon, MessageIcon::Warning);
}

TEST_F(ErrTrapTest, UnknownNumberWithoutDescriptionStillSaysSomething) {
    const std::optional<QString> text = ErrTrapMessage(1004, QString());
    ASSERT_TRUE(text.has_value());
    EXPECT_FALSE(text->isEmpty());
    // With neither a fixed text nor a description, the number is what the user can still report.
    EXPECT_TRUE(text->contains(u"1004"_s)) << text->toStdString();
}

TEST_F(ErrTrapTest, CursorIsNormalBeforeTheMessageAppearsAndAfterTheReport) {
    ErrTrap(AppError(ErrorNumber::FileNotFound));
    ASSERT_EQ(recorder.count(), 1u);
    EXPECT_GE(cursorRestores, 1);
    // A busy cursor must not hang over the message box.
    EXPECT_EQ(messagesBeforeLastRestore, 0u);
}

TEST_F(ErrTrapTest, HelpFileAndContextGoWithTheMessage) {
    ErrTrap(AppError(ErrorNumber::FileNotFound, QString(), QString(), u"Qk52.hlp"_s, 1200));
    ASSERT_EQ(recorder.count(), 1u);
    EXPECT_EQ(recorder.last().helpFile, u"Qk52.hlp"_s);
    EXPECT_EQ(recorder.last().helpContext, 1200);
}

// The program's own errors keep their source for the logs, but the user sees the program's title
// on every error box, never the internal name "qk52".
TEST_F(ErrTrapTest, EveryErrorBoxIsTitledWithTheProgramTitleWhateverItsSource) {
    EXPECT_EQ(AppError().source, u"qk52"_s);
    EXPECT_EQ(AppError(53).source, u"qk52"_s);
    EXPECT_TRUE(QString::fromUtf8(AppError(53).what()).startsWith(u"qk52"_s));

    AppError noSource(53);
    // An emptied source is tried beside the default one, since a title taken from the source would
    // be blank here.
    noSource.source.clear();
    for (const AppError& error :
         {AppError(53), AppError(75, u"格付ファイル a.rkd を開けません。"_s), noSource}) {
        recorder.clear();
        ErrTrap(error);
        ASSERT_EQ(recorder.count(), 1u);
        EXPECT_EQ(recorder.last().title, ProgramTitle()) << error.what();
        EXPECT_NE(recorder.last().title, u"qk52"_s);
    }
}

TEST_F(ErrTrapTest, StandardExceptionsBecomeTheirErrors) {
    EXPECT_EQ(ToAppError(std::bad_alloc()).number, ErrorNumber::OutOfMemory);
    EXPECT_EQ(ToAppError(std::overflow_error("x")).number, ErrorNumber::Overflow);
    // An AppError passes through with its number, description and source intact instead of being
    // wrapped as an unexpected error.
    const AppError own = ToAppError(AppError(55, u"d"_s, u"src"_s));
    EXPECT_EQ(own.number, 55);
    EXPECT_EQ(own.description, u"d"_s);
    EXPECT_EQ(own.source, u"src"_s);

    // A standard exception without a number of its own gets the general sentence, a carriage
    // return and then its what() text.
    ErrTrap(std::runtime_error("vector index out of range"));
    ASSERT_EQ(recorder.count(), 1u);
    EXPECT_TRUE(recorder.last().text.startsWith(u"予期しないエラーが発生しました。\r"_s))
        << recorder.last().text.toStdString();
    EXPECT_TRUE(recorder.last().text.contains(u"vector index out of range"_s));
}

TEST_F(ErrTrapTest, CatchAllHandlerReportsWhateverWasThrown) {
    try {
        throw AppError(ErrorNumber::PathNotFound);
    } catch (...) {
        ErrTrapCurrentException();
    }
    try {
        // An int carries no what() text, so the box shows the general sentence alone, without a
        // second line.
        throw 42;
    } catch (...) {
        ErrTrapCurrentException();
    }
    ErrTrapCurrentException(); // outside a handler: nothing to report
    // Two throws give two messages; the call outside a handler must add none.
    ASSERT_EQ(recorder.count(), 2u);
    EXPECT_EQ(recorder.requests()[0].text, u"指定されたパスが存在しません。"_s);
    EXPECT_EQ(recorder.requests()[1].text, u"予期しないエラーが発生しました。"_s);
}

TEST_F(ErrTrapTest, AFailingMessageServiceDoesNotEscapeTheReporter) {
    class ThrowingService final : public MessageService {
    public:
        // Stands for a message box that cannot be shown. The exception has to stop inside ErrTrap,
        // because callers report from their own catch blocks.
        Answer show(const MessageRequest&) override { throw std::runtime_error("no display"); }
    } throwing;
    // Takes the place of the fixture's recorder until the end of this test, and ends before the
    // service it points to.
    ScopedMessageService inner(&throwing);
    EXPECT_NO_THROW(ErrTrap(AppError(ErrorNumber::FileNotFound)));
}

TEST(AppErrorTest, WhatNamesSourceNumberAndDescription) {
    // No source is passed, so the name expected in what() is the constructor's default.
    const AppError error(53, u"ファイルが見つかりません。"_s);
    const QString what = QString::fromUtf8(error.what());
    EXPECT_TRUE(what.contains(u"qk52"_s));
    EXPECT_TRUE(what.contains(u"53"_s));
    EXPECT_TRUE(what.contains(u"ファイルが見つかりません。"_s));
}

} // namespace
} // namespace nv
