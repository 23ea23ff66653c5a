// The question a file handed over puts to the running program's user stands until the user
// answers it, however busy the machine: the program runs on a virtual desktop with a window
// manager, busy loops share its cores, and a key the user holds down in the main window as the
// question comes (the keyboard repeats it into whatever has the keys) is no answer.  The answer is
// the user's key or click given through the display once the question is up, and the second start
// learns it.  Fifty questions on a fresh program, on the session bus and on the local socket.

#include "desktop/display_input.h"
#include "desktop/input_through_the_display.h"

#include "frame/automation/private_bus.h"
#include "frame/main/main_window.h"
#include "frame/main/single_instance.h"
#include "frame/main/startup.h"
#include "frame/message_box_service.h"
#include "frame/session/session.h"
#include "platform/message_service.h"
#include "support/gui_app.h"
#include "support/sample_company.h"
#include "support/test_environment.h"
#include "support/this_test_again.h"
#include "support/virtual_desktop.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <sched.h>

namespace nv {
namespace {

using namespace Qt::StringLiterals;
using Step = test::DisplayStep;

constexpr char ChannelVariable[] = "NV_TEST_QUESTION_CHANNEL";
constexpr int Questions = 50;
constexpr int LoopCount = 4;
// How long the busy loops may run at most, whatever becomes of the test.
constexpr auto BusyBound = std::chrono::seconds(150);
// A key held as the question comes is let go this long after the question has the keys: the
// keyboard has repeated it into the question many times by then.
constexpr int HeldAfterQuestionMs = 300;
// How long the question must stand, unanswered, after that.
constexpr int StandsMs = 500;

// Busy loops on the cores the program runs on, for as long as they live (and never longer than
// the bound).  The program's own threads are kept to those cores as well.
class BusyLoops {
public:
    BusyLoops() {
        cpu_set_t all;
        CPU_ZERO(&all);
        ::sched_getaffinity(0, sizeof all, &all);
        CPU_ZERO(&m_cores);
        for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < 2; ++cpu)
            if (CPU_ISSET(cpu, &all)) {
                CPU_SET(cpu, &m_cores);
                ++taken;
            }
        // The program's thread first: whatever it starts from now on shares its cores.
        ::sched_setaffinity(0, sizeof m_cores, &m_cores);
        const auto until = std::chrono::steady_clock::now() + BusyBound;
        for (int i = 0; i < LoopCount; ++i)
            m_loops.emplace_back([this, until] {
                ::sched_setaffinity(0, sizeof m_cores, &m_cores);
                std::uint64_t spins = 0;
                while (!m_stop.load(std::memory_order_relaxed)) {
                    if (++spins % (1U << 20) == 0 && std::chrono::steady_clock::now() > until)
                        break;
                }
            });
    }
    ~BusyLoops() {
        m_stop = true;
        for (std::thread& loop : m_loops)
            loop.join();
    }
    BusyLoops(const BusyLoops&) = delete;
    BusyLoops& operator=(const BusyLoops&) = delete;

private:
    cpu_set_t m_cores{};
    std::atomic<bool> m_stop{false};
    std::vector<std::thread> m_loops;
};

// A start by hand with a file, beside the program, on a thread of its own: it waits for the outcome
// as the program's second start does.
class SecondStart {
public:
    explicit SecondStart(const QString& path) {
        m_thread = std::thread([this, path] {
            SingleInstance start;
            m_outcome = int(start.offer(path));
            m_done = true;
        });
    }
    ~SecondStart() { m_thread.join(); }
    SecondStart(const SecondStart&) = delete;
    SecondStart& operator=(const SecondStart&) = delete;
    bool done() const { return m_done.load(); }
    SingleInstance::HandOver outcome() const { return SingleInstance::HandOver(m_outcome.load()); }

private:
    std::thread m_thread;
    std::atomic<bool> m_done{false};
    std::atomic<int> m_outcome{-1};
};

std::string OutcomeName(SingleInstance::HandOver outcome) {
    switch (outcome) {
    case SingleInstance::HandOver::Opened:
        return "opened (OK)";
    case SingleInstance::HandOver::Declined:
        return "declined (キャンセル)";
    default:
        return "outcome " + std::to_string(int(outcome));
    }
}

QMessageBox* QuestionUp() {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(window);
            box != nullptr && box->isVisible() && box->text().contains(u"シミュレーションを終了しますか"_s))
            return box;
    return nullptr;
}

// How the user answers the question `i`: each key and each button in turn.
struct UserAnswer {
    bool opens;   // OK, else キャンセル
    bool byClick; // a click on the button, else its key (Enter, Esc)
};
UserAnswer AnswerOf(int i) {
    return {i % 2 == 0, (i / 2) % 2 == 1};
}

// The program's own message boxes; the user's part while a question is up runs from that
// question's own event loop, as a user acts while the box waits.
class ScreenUser final : public MessageService {
public:
    Answer show(const MessageRequest& request) override {
        if (whileUp)
            QTimer::singleShot(0, qApp, [during = std::exchange(whileUp, {})] { during(); });
        return m_boxes.show(request);
    }
    std::function<void()> whileUp;

private:
    MessageBoxService m_boxes;
};

void AskAgainAndAgain(MainWindow& window, ScreenUser& user, const QTemporaryDir& folder,
                      const QString& channel) {
    test::DisplayInput input;
    ASSERT_EQ(input.failure(), QString());
    QElapsedTimer took;
    took.start();
    QString open = window.session().document().DataFileName;
    for (int i = 0; i < Questions; ++i) {
        SCOPED_TRACE((channel + u": question %1"_s.arg(i + 1)).toStdString());
        const UserAnswer answer = AnswerOf(i);
        ASSERT_TRUE(QTest::qWaitFor([&] { return window.isActiveWindow(); }, 10000))
            << "the main window did not have the keys before the hand-over";
        const QString file = folder.filePath(u"handed-%1.tdf"_s.arg(i));
        ASSERT_TRUE(QFile::copy(test::SampleCompanyPath(), file));
        // The key that would give the other answer, held in the main window as the question comes.
        const Qt::Key held = answer.opens ? Qt::Key_Escape : Qt::Key_Return;
        input.send({Step::hold(held)});
        std::optional<SecondStart> second;
        QString fault;
        bool answered = false;
        user.whileUp = [&] {
            QPointer<QMessageBox> box;
            const bool up = QTest::qWaitFor(
                [&] {
                    box = QuestionUp();
                    return (box != nullptr && box->isActiveWindow()) || second->done();
                },
                20000);
            QTest::qWait(HeldAfterQuestionMs);
            input.send({Step::letGo(held)});
            if (!up || box == nullptr) {
                fault = u"the question did not come up with the keys"_s;
                return;
            }
            // Let go, the key's repeats and its release all delivered: the question stands.
            QTest::qWait(StandsMs);
            QMessageBox* const standing = box.data();
            if (standing == nullptr || !standing->isVisible() || second->done()) {
                fault = u"the question went by itself"_s;
                return;
            }
            // The user answers it through the display.
            QAbstractButton* button = standing->button(answer.opens ? QMessageBox::Ok : QMessageBox::Cancel);
            if (answer.byClick)
                input.send({Step::click(button->mapToGlobal(button->rect().center()))});
            else
                input.send({Step::press(answer.opens ? Qt::Key_Return : Qt::Key_Escape)});
            answered = true;
        };
        second.emplace(file);
        const bool learnt = QTest::qWaitFor([&] { return second->done(); }, 30000);
        input.send({Step::letGo(held)});
        user.whileUp = {};
        ASSERT_TRUE(learnt) << "the start learnt nothing";
        ASSERT_TRUE(fault.isEmpty()) << fault.toStdString() << "; the start learnt "
                                     << OutcomeName(second->outcome());
        ASSERT_TRUE(answered) << "the program did not ask; the start learnt "
                              << OutcomeName(second->outcome());
        EXPECT_EQ(second->outcome(),
                  answer.opens ? SingleInstance::HandOver::Opened : SingleInstance::HandOver::Declined);
        if (answer.opens)
            open = file;
        EXPECT_TRUE(QTest::qWaitFor([&] { return window.session().document().DataFileName == open; }, 10000))
            << "open: " << window.session().document().DataFileName.toStdString();
        second.reset();
        if (testing::Test::HasFailure())
            return;
    }
    std::printf("%d questions on the %s in %lld ms\n", Questions, qPrintable(channel), took.elapsed());
}

// The user who ends the program at the end: yes to ending it, no to saving.
class LeavingUser final : public MessageService {
public:
    Answer show(const MessageRequest& request) override {
        return request.buttons == MessageButtons::OKCancel ? Answer::OK : Answer::No;
    }
};

void RunTheProgram(const QString& channel) {
    // The keyboard repeats a held key soon and fast, as many users set it: a key held for a
    // moment repeats many times.
    ASSERT_EQ(test::SetKeyRepeat(100, 20), QString());
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString first = folder.filePath(u"first.tdf"_s);
    ASSERT_TRUE(QFile::copy(test::SampleCompanyPath(), first));
    const BusyLoops busy;
    QPointer<MainWindow> window;
    StartupHooks hooks;
    hooks.passwordLock = [](const AppSettings&) { return true; };
    hooks.updateCheck = [] { return false; };
    hooks.wait = [](int) {};
    hooks.composeWindows = [&](MainWindow& built) { window = &built; };
    ScreenUser user;
    hooks.messages = &user;
    bool drove = false;
    QTimer up;
    QObject::connect(&up, &QTimer::timeout, [&] {
        MainWindow* shown = window.data();
        if (shown == nullptr || !shown->isReady() || !shown->isVisible())
            return;
        up.stop();
        drove = true;
        AskAgainAndAgain(*shown, user, folder, channel);
        // The program ends without asking: the user leaves the data as it is.
        LeavingUser leaving;
        const ScopedMessageService answers(&leaving);
        shown->close();
    });
    up.start(20);
    EXPECT_EQ(RunProgram(*qApp, hooks, SessionPaths{test::GeneratedTablesFolder()}, {u"norvesta"_s, first}),
              0);
    EXPECT_TRUE(drove) << "the program never came up";
}

} // namespace

// In the suite of the tests that give input through the display, whose fixture leaves the composed
// program out for this test: it starts programs of its own.
using test::InputThroughTheDisplay;

TEST_F(InputThroughTheDisplay, AHandOverQuestionStandsUntilTheUserAnswersUnderLoad) {
    if (const QString why = test::StartVirtualDesktop(); !why.isEmpty())
        GTEST_SKIP() << "no virtual desktop: " << why.toStdString();
    test::guiApp();
    const QString channel = qEnvironmentVariable(ChannelVariable);
    if (channel.isEmpty()) {
        // On a bus of the test's own, and with no bus (the socket in the user's runtime folder):
        // each in a process of its own, with a virtual desktop of its own.
        test::RunThisTestOnBothChannels(ChannelVariable, 240000);
        return;
    }
    RunTheProgram(channel);
}

} // namespace nv
