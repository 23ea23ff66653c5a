// What the user gives as a run starts, through the display as a keyboard and a mouse give it (the
// X server's XTest extension, the server's own time stamps and order, a window manager that hands
// the keys to a new window a moment after the program shows it), never acts in the window that
// comes up after the run: the question 「…表示しますか？」 opens on OK with the keys on it, the
// result window on its first case, and no run vanishes.  Input given once that window was before
// the user is the user's answer to it, and is not judged here.

#include "desktop/input_through_the_display.h"

#include "automatic/windows/omakase_result_window.h"
#include "automatic/windows/omakase_start_dialog.h"
#include "automatic/windows/omakase_windows.h"
#include "frame/progress/input_hold.h"
#include "simulation_windows/sim_result_window.h"

#include <QAbstractButton>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QTimer>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace nv;
using namespace Qt::StringLiterals;

using nv::test::InputThroughTheDisplay;

namespace {

using Step = test::DisplayStep;
using test::Delays;
using test::Nothing;
using test::Stray;
using test::Strays;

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
        // Its run goes without a calculation window and serves no event until its result is up.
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
                // The moment the result came before the user: its window made the active one.
                std::optional<std::uint32_t> resultAt;
                const QMetaObject::Connection activated =
                    QObject::connect(main->findChild<QMdiArea*>(), &QMdiArea::subWindowActivated, main.get(),
                                     [&](QMdiSubWindow* window) {
                                         if (!resultAt && window != nullptr &&
                                             window->findChild<SimResultWindow*>() != nullptr)
                                             resultAt = InputStampNow();
                                     });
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
                const bool came = QTest::qWaitFor(
                    [&] {
                        result = simulations()->resultWindow();
                        if (question.answeredByTheStray && strayAt && main->activeChild() == input &&
                            QApplication::activeModalWidget() == nullptr)
                            return true;
                        return result != nullptr && main->activeChild() == result && strayAt.has_value();
                    },
                    WaitMs);
                display.waitUntilFinished();
                QObject::disconnect(activated);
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
                    // Read once the grid has the keys: its first entry moves the cursor off the
                    // current data, later on a busy machine than any fixed pause.
                    ASSERT_TRUE(gridHasTheKeys(result->grid())) << "the result's grid never took the keys";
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
                    ASSERT_TRUE(gridHasTheKeys(result->grid())) << "the result's grid never took the keys";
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
