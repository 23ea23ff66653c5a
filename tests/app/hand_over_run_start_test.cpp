// A file handed over meets a run that is just starting: the file waits for the run from its first
// moment (before the run's progress window shows) and for the run's own question after its walk;
// and a run's key typed in the moment the file's question stands up, before the keyboard has gone
// to the question, starts nothing under it.  (The file's 「現在のシミュレーションを終了しますか？」
// once stood up together with a starting run, and the run's count question came after it: OK
// there would have opened the file under a running simulation.)

#include "simulation_windows/sample_simulation_windows.h"

#include "frame/main/hand_over_queue.h"
#include "frame/main/main_window.h"
#include "frame/progress/simulation_progress_dialog.h"
#include "frame/session/session_messages.h"
#include "platform/message_service.h"

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace nv {
namespace {

using namespace Qt::StringLiterals;

// Whether a run is under way: its progress window is made for the run as it starts, and goes with
// it (it shows only once the run has lasted a moment).
bool RunUnderWay() {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (qobject_cast<SimulationProgressDialog*>(window) != nullptr)
            return true;
    return false;
}

bool IsCountQuestion(const QString& text) {
    return text.startsWith(u"シミュレーション件数は"_s) && text.contains(u"表示しますか？"_s);
}

// The user: each question recorded with whether a run was under way when it came up; the file's
// question kept (キャンセル: the data stays open), the run's count question answered `countAnswer`.
class User final : public MessageService {
public:
    struct Asked {
        QString text;
        bool duringRun = false;
        bool duringFileQuestion = false;
    };
    Answer show(const MessageRequest& request) override {
        asked.push_back({request.text, RunUnderWay(), m_inFileQuestion});
        if (request.text == SessionMessages::EndSimulation()) {
            const bool outer = !std::exchange(m_inFileQuestion, true);
            if (whileFileQuestion)
                std::exchange(whileFileQuestion, {})();
            if (outer)
                m_inFileQuestion = false;
            return Answer::Cancel;
        }
        if (IsCountQuestion(request.text))
            return countAnswer;
        return Answer::OK;
    }
    int indexOf(const std::function<bool(const QString&)>& which) const {
        for (int i = 0; i < int(asked.size()); ++i)
            if (which(asked[std::size_t(i)].text))
                return i;
        return -1;
    }
    std::vector<Asked> asked;
    Answer countAnswer = Answer::Cancel;
    // Runs while the file's question is up (as a box is: modal, not yet with the keyboard).
    std::function<void()> whileFileQuestion;

private:
    bool m_inFileQuestion = false;
};

class HandOverAtARunsStart : public test::SampleSimulationWindows {
protected:
    HandOverAtARunsStart() {
        // The run on its worker with its progress window, as the user has it.
        windows->setShowProgress(true);
    }
    User user;
    ScopedMessageService useUser{&user};
};

// The file comes in the run's first moment, before its progress window shows: it waits for the
// run, and for the run's count question, and only then is its own question asked.
TEST_F(HandOverAtARunsStart, AFileHandedOverInARunsFirstMomentWaitsForTheRunAndItsQuestion) {
    SimInputWindow* input = prepare(SimKinds::Soneki);
    ASSERT_NE(input, nullptr);
    QAction* result = tool(input, "simkekka");
    ASSERT_NE(result, nullptr);
    ASSERT_TRUE(result->isEnabled());
    HandOverQueue queue(*main);
    const QString file = copySample();
    std::optional<OpenOutcome> outcome;
    bool inFirstMoment = false;
    // Queued before the run: the first thing the run's own event loop does, as a file handed over
    // in that moment is.
    QTimer::singleShot(0, main.get(), [&] {
        bool shown = false;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (qobject_cast<SimulationProgressDialog*>(window) != nullptr && window->isVisible())
                shown = true;
        inFirstMoment = RunUnderWay() && !shown;
        queue.request(file, [&](OpenOutcome done) { outcome = done; });
    });
    user.countAnswer = Answer::Cancel;
    result->trigger();
    ASSERT_TRUE(inFirstMoment) << "the file did not come in the run's first moment";
    ASSERT_TRUE(QTest::qWaitFor([&] { return outcome.has_value(); }, 30000)) << "the file was never opened";
    EXPECT_EQ(*outcome, OpenOutcome::Cancelled);

    const int count = user.indexOf(IsCountQuestion);
    const int fileQuestion =
        user.indexOf([](const QString& text) { return text == SessionMessages::EndSimulation(); });
    ASSERT_GE(count, 0) << "the run asked no count question";
    ASSERT_GE(fileQuestion, 0) << "the file's question was never asked";
    EXPECT_LT(count, fileQuestion) << "the file's question came before the run's";
    EXPECT_FALSE(user.asked[std::size_t(fileQuestion)].duringRun)
        << "the file's question stood up during the run";
}

// The file's question stands up; in that moment, before the keyboard has gone to it, the user
// types the run's key (Alt+R, 結果) in the input window under it: no run starts under the question.
TEST_F(HandOverAtARunsStart, ARunsKeyTypedAsTheFilesQuestionStandsUpStartsNoRunUnderIt) {
    SimInputWindow* input = prepare(SimKinds::Soneki);
    ASSERT_NE(input, nullptr);
    QAction* result = tool(input, "simkekka");
    ASSERT_NE(result, nullptr);
    ASSERT_TRUE(result->isEnabled());
    main->show();
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    input->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] {
        const QWidget* focus = QApplication::focusWidget();
        return focus != nullptr && (focus == input || input->isAncestorOf(focus));
    })) << "the input window never had the keyboard";

    bool typed = false;
    user.whileFileQuestion = [&] {
        QDialog box(main.get());
        box.setModal(true);
        box.show();
        // The keyboard is still in the input window: the window manager has not handed it over.
        QWidget* focus = QApplication::focusWidget();
        ASSERT_EQ(QApplication::activeModalWidget(), &box);
        ASSERT_TRUE(focus != nullptr && (focus == input || input->isAncestorOf(focus)))
            << "the keyboard had left the input window before the key";
        typed = true;
        QTest::keyClick(focus, Qt::Key_R, Qt::AltModifier);
    };
    HandOverQueue queue(*main);
    std::optional<OpenOutcome> outcome;
    queue.request(copySample(), [&](OpenOutcome done) { outcome = done; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return outcome.has_value(); }, 30000)) << "the file was never opened";
    ASSERT_TRUE(typed) << "the file's question never stood up";
    EXPECT_EQ(*outcome, OpenOutcome::Cancelled);
    for (const User::Asked& asked : user.asked) {
        EXPECT_FALSE(asked.duringFileQuestion && IsCountQuestion(asked.text))
            << "a run started under the file's question";
        EXPECT_FALSE(asked.duringRun && asked.text == SessionMessages::EndSimulation())
            << "the file's question stood up together with a run";
    }
    EXPECT_LT(user.indexOf(IsCountQuestion), 0) << "the key typed under the question started a run";
}

} // namespace
} // namespace nv
