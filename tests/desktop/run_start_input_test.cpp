// What the user gives as a run starts, through the display as a keyboard and a mouse give it (the
// X server's XTest extension, the server's own time stamps and order, a window manager that hands
// the keys to a new window a moment after the program shows it), never acts in the window that
// comes up after the run: the question 「…表示しますか？」 opens on OK with the keys on it, the
// result window on its first case, and no run vanishes.  Input given once that window was before
// the user is the user's answer to it, and is not judged here.

#include "desktop/display_input.h"
#include "desktop/sim_input_keys.h"

#include "automatic/windows/omakase_result_window.h"
#include "automatic/windows/omakase_start_dialog.h"
#include "automatic/windows/omakase_windows.h"
#include "frame/progress/input_hold.h"
#include "simulation_windows/sim_result_window.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QTimer>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

using Step = test::DisplayStep;

// The stray input of a case: a key, or a click on the point the command was given at.
struct Stray {
    const char* name;
    Qt::Key key; // Qt::Key_unknown: a click
};
// The run as it goes without stray input, to tell where its result opens.
constexpr Stray Nothing = {"nothing", Qt::Key_unknown};
constexpr Stray Strays[] = {
    {"Tab", Qt::Key_Tab},   {"Esc", Qt::Key_Escape}, {"Enter", Qt::Key_Return},
    {"Down", Qt::Key_Down}, {"5", Qt::Key_5},        {"click", Qt::Key_unknown},
};
constexpr int Delays[] = {0, 50, 150, 300};

// The moment each new window came before the user (the window manager gave it the keys), on the
// clock of the display's stamps.
class ActivationNotes : public QObject {
public:
    ActivationNotes() { qApp->installEventFilter(this); }
    ~ActivationNotes() override { qApp->removeEventFilter(this); }
    std::optional<std::uint32_t> at(const QWidget* window) const {
        const auto it = m_at.constFind(window);
        return it == m_at.constEnd() ? std::nullopt : std::optional(*it);
    }
    void clear() { m_at.clear(); }
    // Called as each message box opens, before anything can answer it.
    std::function<void(QMessageBox*)> onBox;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && onBox)
            if (auto* box = qobject_cast<QMessageBox*>(watched))
                onBox(box);
        if (event->type() == QEvent::WindowActivate && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow() && !m_at.contains(static_cast<QWidget*>(watched)))
            m_at.insert(static_cast<QWidget*>(watched), InputStampNow());
        return false;
    }

private:
    QHash<const QWidget*, std::uint32_t> m_at;
};

class InputThroughTheDisplay : public test::SimInputKeysTest {
protected:
    // The moment the stray input had surely reached the server: the player said so by then.
    void watchPlayer(test::DisplayInput& display) {
        strayAt.reset();
        auto* poll = new QTimer(main.get());
        poll->setInterval(5);
        QObject::connect(poll, &QTimer::timeout, poll, [this, poll, &display] {
            if (!display.finished())
                return;
            strayAt = InputStampNow();
            poll->stop();
            poll->deleteLater();
        });
        poll->start();
    }
    // Whether the stray input was given before `window` came before the user (as far as the test
    // can tell from here); null when it cannot tell yet.
    bool strayCameBefore(const QWidget* window) const {
        const std::optional<std::uint32_t> seen = notes->at(window);
        return strayAt && seen && static_cast<std::int32_t>(*seen - *strayAt) > 0;
    }

    // The full-automatic 実行: おまかせ of its start dialog by its key (Alt+A), whose click comes a
    // moment after the key.  Esc given in that moment is given after the command: the
    // run still goes, and its result opens on its first case without a word between.
    void fullAutomaticCases() {
        auto* automatic = main->findChild<OmakaseWindows*>();
        ASSERT_NE(automatic, nullptr);
        const Stray strays[] = {Nothing, {"Esc", Qt::Key_Escape}};
        int firstCase = -1;
        for (const Stray& stray : strays) {
            for (const int delay : {0, 50}) {
                const bool reference = stray.key == Qt::Key_unknown;
                if (reference && delay > 0)
                    continue;
                SCOPED_TRACE(std::string(stray.name) + " " + std::to_string(delay) + " ms after");
                watcher->clear();
                test::DisplayInput display;
                ASSERT_EQ(display.failure(), QString());
                bool started = false;
                watcher->setHandler([&](QWidget* dialog) {
                    if (qobject_cast<OmakaseStartDialog*>(dialog) == nullptr || started)
                        return false;
                    started = true;
                    watchPlayer(display);
                    std::vector<Step> steps{Step::press(Qt::Key_A, Qt::AltModifier)};
                    if (!reference)
                        steps.push_back(Step::press(stray.key, Qt::NoModifier, delay));
                    display.play(steps);
                    return true;
                });
                press(QKeySequence(Qt::ALT | Qt::Key_S));
                ASSERT_TRUE(
                    QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, WaitMs));
                press(QKeySequence(Qt::Key_A));
                press(QKeySequence(Qt::Key_7));
                OmakaseResultWindow* result = nullptr;
                const bool came = QTest::qWaitFor(
                    [&] {
                        result = automatic->resultWindow();
                        return result != nullptr && main->activeChild() == result && strayAt.has_value();
                    },
                    WaitMs);
                display.waitUntilFinished();
                watcher->setHandler({});
                ASSERT_TRUE(started) << "the start dialog never came";
                EXPECT_TRUE(came) << "the run vanished: no result window";
                int messages = 0;
                for (const auto& seen : watcher->seen())
                    messages += seen.className == u"QMessageBox"_s ? 1 : 0;
                EXPECT_EQ(messages, 0) << "a message came up";
                if (result != nullptr) {
                    QTest::qWait(150);
                    auto* grid = result->findChild<GridView*>(u"faData"_s);
                    ASSERT_NE(grid, nullptr);
                    if (reference)
                        firstCase = grid->currentIndex().row();
                    EXPECT_EQ(grid->currentIndex().row(), firstCase)
                        << "the result window opened on another case";
                    frameOf(result)->close();
                    ASSERT_TRUE(
                        QTest::qWaitFor([&] { return automatic->resultWindow() == nullptr; }, WaitMs));
                }
                if (HasFatalFailure())
                    return;
            }
        }
    }

    // Made once the fixture has made the application.
    std::optional<ActivationNotes> notes;
    std::optional<std::uint32_t> strayAt;
    int judged = 0;
    int cases = 0;
};

// How a simulation input's run is started: its おまかせ clicked, or Alt+A.
struct RunPath {
    const char* name;
    std::int32_t kind;
    int downs; // Down presses on the list before the run (a sub-simulation with automatic limits)
    bool byClick;
    bool asks; // the question 「…表示しますか？」 comes before the result
};

TEST_F(InputThroughTheDisplay, NothingGivenAsARunStartsActsAfterIt) {
    const RunPath paths[] = {
        {"profit and loss by a click on おまかせ", SimKinds::Soneki, 0, true, true},
        {"balance sheet by Alt+A", SimKinds::Taisyaku, 1, false, true},
        {"employee count by a click on おまかせ", SimKinds::Syokuin, 0, true, false},
    };
    notes.emplace();
    for (const RunPath& path : paths) {
        int firstCase = -1;
        std::vector<std::pair<const Stray*, int>> table{{&Nothing, 0}};
        for (const Stray& stray : Strays)
            for (const int delay : Delays)
                table.emplace_back(&stray, delay);
        for (const auto& [strayOf, delay] : table) {
            {
                const Stray& stray = *strayOf;
                const bool reference = strayOf == &Nothing;
                SCOPED_TRACE(std::string(path.name) + ", " + stray.name + " " + std::to_string(delay) +
                             " ms after");
                ++cases;
                SimInputWindow* input = open(path.kind);
                ASSERT_NE(input, nullptr) << "the input window did not open";
                for (int down = 0; down < path.downs; ++down)
                    press(QKeySequence(Qt::Key_Down));
                ASSERT_TRUE(input->automaticEnabled());
                QWidget* button = input->findChild<QToolBar*>()->widgetForAction(tool(input, "auto"));
                ASSERT_NE(button, nullptr);
                const QPoint at = path.byClick ? button->mapToGlobal(button->rect().center())
                                               : input->mapToGlobal(input->rect().center());
                notes->clear();

                test::DisplayInput display;
                ASSERT_EQ(display.failure(), QString());
                struct {
                    bool reached = false;
                    bool judged = false;
                    bool onOk = false;
                    bool answeredByTheStray = false; // closed before the test answered it
                    QString text;
                } question;
                watcher->setHandler([&](QWidget* dialog) {
                    auto* box = qobject_cast<QMessageBox*>(dialog);
                    if (box == nullptr)
                        return false;
                    // The question as the user finds it once the stray input has come and gone.
                    auto* settle = new QTimer(box);
                    settle->setInterval(20);
                    QObject::connect(settle, &QTimer::timeout, box, [&, box, settle] {
                        if (!strayAt || static_cast<std::int32_t>(InputStampNow() - *strayAt) < 200)
                            return;
                        settle->stop();
                        question.reached = true;
                        question.text = box->text();
                        question.judged = strayCameBefore(box);
                        QAbstractButton* ok = box->button(QMessageBox::Ok);
                        question.onOk = ok != nullptr && QApplication::focusWidget() == ok;
                        if (ok != nullptr)
                            ok->click();
                        else
                            box->reject();
                    });
                    settle->start();
                    return true;
                });
                notes->onBox = [&](QMessageBox* box) {
                    QObject::connect(
                        box, &QDialog::finished, box,
                        [&, box] {
                            if (question.reached)
                                return;
                            question.reached = question.answeredByTheStray = true;
                            question.text = box->text();
                            question.judged = strayCameBefore(box);
                        },
                        Qt::SingleShotConnection);
                };
                watchPlayer(display);
                const Step command = path.byClick ? Step::click(at) : Step::press(Qt::Key_A, Qt::AltModifier);
                const Step given = stray.key == Qt::Key_unknown
                                       ? Step::click(at, delay)
                                       : Step::press(stray.key, Qt::NoModifier, delay);
                if (reference)
                    display.play({command});
                else
                    display.play({command, given});

                // No run vanishes: its result comes, the question answered OK.
                SimResultWindow* result = nullptr;
                std::optional<std::uint32_t> resultAt;
                const bool came = QTest::qWaitFor(
                    [&] {
                        result = simulations()->resultWindow();
                        if (!resultAt && result != nullptr && main->activeChild() == result)
                            resultAt = InputStampNow();
                        if (question.answeredByTheStray && strayAt && main->activeChild() == input &&
                            QApplication::activeModalWidget() == nullptr)
                            return true;
                        return result != nullptr && main->activeChild() == result && strayAt.has_value();
                    },
                    WaitMs);
                display.waitUntilFinished();
                watcher->setHandler({});
                notes->onBox = {};
                if (question.answeredByTheStray) {
                    // Input given once the question was before the user answers it: not judged.
                    EXPECT_FALSE(question.judged) << "the stray input answered the question";
                    if (result != nullptr) {
                        watcher->queueAnswer(QMessageBox::No);
                        frameOf(result)->close();
                        ASSERT_TRUE(QTest::qWaitFor([&] { return simulations()->resultWindow() == nullptr; },
                                                    WaitMs));
                    }
                    closeAll();
                    continue;
                }
                if (path.asks) {
                    ASSERT_TRUE(question.reached) << "the question never came";
                    EXPECT_TRUE(question.text.startsWith(u"シミュレーション件数は"_s))
                        << question.text.toStdString();
                } else {
                    EXPECT_FALSE(question.reached) << question.text.toStdString();
                    // Judged when given before the result window came before the user.
                    question.judged =
                        strayAt && resultAt && static_cast<std::int32_t>(*resultAt - *strayAt) > 0;
                    question.onOk = true;
                }
                EXPECT_TRUE(came) << "the run vanished: no result window";
                if (reference) {
                    ASSERT_NE(result, nullptr);
                    QTest::qWait(150);
                    firstCase = result->grid()->currentIndex().row();
                    ASSERT_GE(firstCase, result->gridModel()->headingRowCount()) << "no case is current";
                    --cases;
                } else if (question.judged) {
                    ++judged;
                    EXPECT_TRUE(question.onOk)
                        << "the question opened with the keys on "
                        << (QApplication::focusWidget() != nullptr
                                ? QApplication::focusWidget()->metaObject()->className()
                                : "nothing");
                    // The result as it opens: its first case current.
                    ASSERT_NE(result, nullptr);
                    QTest::qWait(150);
                    EXPECT_EQ(result->grid()->currentIndex().row(), firstCase)
                        << "the result window opened on another case";
                }
                if (result != nullptr) {
                    watcher->queueAnswer(QMessageBox::No);
                    frameOf(result)->close();
                    ASSERT_TRUE(
                        QTest::qWaitFor([&] { return simulations()->resultWindow() == nullptr; }, WaitMs));
                }
                closeAll();
                if (HasFatalFailure())
                    return;
            }
        }
    }
    fullAutomaticCases();
    if (HasFatalFailure())
        return;
    std::cout << judged << " of " << cases << " cases came before the window after the run" << std::endl;
    // The table judges what it set out to: most of its input was given before the question came.
    EXPECT_GE(judged * 4, cases) << "the runs came up too fast to judge the stray input";
}

} // namespace
