/*
 * Checks how a message travels from ShowMessage, which fills in a request, to the service
 * installed at that moment, and how the answer comes back. Most of the tests install a recorder
 * through a scope object, which stores the requests and answers from a script instead of opening a
 * window. The installed service is state shared between tests, so each scope has to put back what
 * it found. With nothing installed, a fallback writes to stderr.
 */
#include "platform/app_info.h"
#include "platform/message_service.h"
#include "support/recording_message_service.h"

#include <gtest/gtest.h>

#include <string>

namespace nv {
namespace {

using namespace Qt::StringLiterals;

struct DefaultButtonCase {
    MessageButtons buttons;
    std::optional<Answer> requested;
    Answer expected;
};

TEST(MessageServiceTest, EffectiveDefaultButtonIsTheRequestedOneWhenOfferedElseTheFirst) {
    // A requested button counts only if the set offers it: Cancel is kept for OKCancel, but with
    // YesNo it falls back to Yes, the first button.
    const DefaultButtonCase cases[] = {
        {MessageButtons::OK, std::nullopt, Answer::OK},
        {MessageButtons::OK, Answer::Cancel, Answer::OK},
        {MessageButtons::OKCancel, std::nullopt, Answer::OK},
        {MessageButtons::OKCancel, Answer::Cancel, Answer::Cancel},
        {MessageButtons::OKCancel, Answer::No, Answer::OK},
        {MessageButtons::YesNo, std::nullopt, Answer::Yes},
        {MessageButtons::YesNo, Answer::No, Answer::No},
        {MessageButtons::YesNo, Answer::Cancel, Answer::Yes},
        {MessageButtons::YesNoCancel, std::nullopt, Answer::Yes},
        {MessageButtons::YesNoCancel, Answer::Cancel, Answer::Cancel},
        {MessageButtons::YesNoCancel, Answer::OK, Answer::Yes},
    };
    for (const DefaultButtonCase& c : cases) {
        MessageRequest request;
        request.buttons = c.buttons;
        request.defaultButton = c.requested;
        // In the failure text, -1 stands for a case that requests no button.
        EXPECT_EQ(EffectiveDefaultButton(request), c.expected)
            << "buttons " << static_cast<int>(c.buttons) << " requested "
            << (c.requested ? static_cast<int>(*c.requested) : -1);
    }
}

TEST(MessageServiceTest, MessageWithoutTitleCarriesTheProgramTitle) {
    RecordingMessageService recorder;
    // Declared after the recorder so that it is destroyed first; the recorder is then no longer
    // installed when it goes away.
    ScopedMessageService scope(&recorder);

    ShowMessage(u"保存しました。"_s, MessageIcon::Information);
    ShowMessage(u"削除しますか？"_s, MessageIcon::Question, MessageButtons::YesNo, Answer::No, u"確認"_s);

    ASSERT_EQ(recorder.count(), 2u);
    EXPECT_EQ(recorder.requests()[0].title, ProgramTitle());
    EXPECT_EQ(recorder.requests()[0].text, u"保存しました。"_s);
    EXPECT_EQ(recorder.requests()[0].icon, MessageIcon::Information);
    EXPECT_EQ(recorder.requests()[0].buttons, MessageButtons::OK);
    EXPECT_EQ(recorder.requests()[1].title, u"確認"_s);
    EXPECT_EQ(recorder.requests()[1].icon, MessageIcon::Question);
    EXPECT_EQ(recorder.requests()[1].buttons, MessageButtons::YesNo);
    EXPECT_EQ(recorder.requests()[1].defaultButton, Answer::No);
}

TEST(MessageServiceTest, RecorderAnswersScriptedAnswersInOrderThenTheDefaultButton) {
    RecordingMessageService recorder;
    ScopedMessageService scope(&recorder);
    // Queued answers are used up first in, first out, one per message.
    recorder.queueAnswers({Answer::No, Answer::Cancel});

    EXPECT_EQ(ShowMessage(u"1"_s, MessageIcon::Warning, MessageButtons::YesNoCancel), Answer::No);
    EXPECT_EQ(ShowMessage(u"2"_s, MessageIcon::Warning, MessageButtons::YesNoCancel), Answer::Cancel);
    EXPECT_EQ(recorder.pendingAnswers(), 0u);
    // Queue empty: the request's default button, as Enter would.
    EXPECT_EQ(ShowMessage(u"3"_s, MessageIcon::Warning, MessageButtons::OKCancel, Answer::Cancel),
              Answer::Cancel);
    EXPECT_EQ(ShowMessage(u"4"_s, MessageIcon::Warning, MessageButtons::YesNo), Answer::Yes);

    // Replaces the request's own default once the queue is empty: message 5 gets No although its
    // first button is Yes. A queued answer still comes first, as message 6 shows.
    recorder.setDefaultAnswer(Answer::No);
    EXPECT_EQ(ShowMessage(u"5"_s, MessageIcon::Warning, MessageButtons::YesNo), Answer::No);
    recorder.queueAnswer(Answer::Yes);
    EXPECT_EQ(ShowMessage(u"6"_s, MessageIcon::Warning, MessageButtons::YesNo), Answer::Yes);

    ASSERT_EQ(recorder.count(), 6u);
    EXPECT_EQ(recorder.last().text, u"6"_s);
    recorder.clear();
    EXPECT_EQ(recorder.count(), 0u);
}

TEST(MessageServiceTest, ScopedServicesNestAndRestoreTheFallback) {
    RecordingMessageService outer;
    RecordingMessageService inner;
    {
        ScopedMessageService outerScope(&outer);
        EXPECT_EQ(&CurrentMessageService(), &outer);
        {
            ScopedMessageService innerScope(&inner);
            EXPECT_EQ(&CurrentMessageService(), &inner);
            ShowMessage(u"inner"_s);
        }
        // Leaving the inner scope brings back the outer service, not the fallback. Each message
        // reaches only the innermost service, hence one in each recorder at the end.
        EXPECT_EQ(&CurrentMessageService(), &outer);
        ShowMessage(u"outer"_s);
    }
    EXPECT_NE(&CurrentMessageService(), &outer);
    EXPECT_NE(&CurrentMessageService(), &inner);
    ASSERT_EQ(inner.count(), 1u);
    ASSERT_EQ(outer.count(), 1u);
    EXPECT_EQ(inner.last().text, u"inner"_s);
    EXPECT_EQ(outer.last().text, u"outer"_s);
}

TEST(MessageServiceTest, FallbackWritesToStderrAndAnswersTheDefaultButton) {
    // SetMessageService returns the service it replaces, so a null result proves that no earlier
    // test left one behind. Passing null also makes the fallback the one that answers below.
    ASSERT_EQ(SetMessageService(nullptr), nullptr) << "a test left its service installed";

    testing::internal::CaptureStderr();
    // The lone carriage return must come out as a newline, or a terminal would write the second
    // line over the first. The answer is the requested No, not the first button, Yes.
    const Answer answer = ShowMessage(u"上書きしますか？\r古いファイルは失われます。"_s,
                                      MessageIcon::Question, MessageButtons::YesNoCancel, Answer::No);
    const std::string written = testing::internal::GetCapturedStderr();

    EXPECT_EQ(answer, Answer::No);
    const QString text = QString::fromStdString(written);
    EXPECT_TRUE(text.contains(ProgramTitle())) << written;
    EXPECT_TRUE(text.contains(u"上書きしますか？\n古いファイルは失われます。"_s)) << written;
}

} // namespace
} // namespace nv
