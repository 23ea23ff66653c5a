#include "frame/automation/deferred_messages.h"

#include "support/recording_message_service.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <thread>

using namespace Qt::StringLiterals;

namespace nv {
namespace {

// A client's command holds back the notices of the thread that runs it; a worker thread that
// shows a message meanwhile (a calculation running beside the command) is not held with them and
// reaches the program's service at once, as it would without the command.
TEST(DeferredMessagesTest, HoldsTheCommandsThreadOnlyAndReleasesInOrder) {
    RecordingMessageService program;
    const ScopedMessageService installed(&program);
    {
        DeferredMessages held;
        ShowMessage(u"一つ目"_s, MessageIcon::Warning);
        std::thread worker([] { ShowMessage(u"計算中の通知"_s, MessageIcon::Information); });
        worker.join();
        ShowMessage(u"二つ目"_s, MessageIcon::Warning);
        // A question goes to the user at once.
        ShowMessage(u"よろしいですか？"_s, MessageIcon::Question, MessageButtons::YesNo);

        EXPECT_EQ(held.texts(), (QStringList{u"一つ目"_s, u"二つ目"_s}));
        ASSERT_EQ(program.count(), 2u);
        EXPECT_EQ(program.requests()[0].text, u"計算中の通知"_s);
        EXPECT_EQ(program.requests()[1].text, u"よろしいですか？"_s);

        held.release();
        ASSERT_EQ(program.count(), 4u);
        EXPECT_EQ(program.requests()[2].text, u"一つ目"_s);
        EXPECT_EQ(program.requests()[3].text, u"二つ目"_s);
    }
    // Released: the thread's messages go straight to the program's service again.
    ShowMessage(u"後の通知"_s);
    ASSERT_EQ(program.count(), 5u);
    EXPECT_EQ(program.last().text, u"後の通知"_s);
}

} // namespace
} // namespace nv
