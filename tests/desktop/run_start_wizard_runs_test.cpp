// What the user gives as the runs of the two wizards of the automatic simulations start, through
// the display as a keyboard and a mouse give it, never acts in the window after the run.
//
// The reverse calculation: its wizard walked to the last page by the keys, 開始 given by a click or
// by its key, and a stray key or click 0 to 300 ms after.  Its result dialog opens as it opens
// without stray input: the keys on the same control, the same change current, no history over it,
// no question or message, and the data as they were once it is closed.  The run never vanishes.
// (開始 and then Tab and Enter at once used to open the result with its history already over it.)
//
// The full-automatic 実行 over the same strays and moments, by a click on おまかせ and by its key:
// its result opens on the case it opens on without stray input, without a word between.
//
// A case is judged when its stray was given before any window came before the user after the
// command (a progress window, the result): input given once a window is before the user is the
// user's answer to it.  A key the toolkit hands over ahead of the click it was given after is the
// user's before the command, and is not judged either.

#include "desktop/input_through_the_display.h"

#include "automatic/windows/gyakusan_result_dialog.h"
#include "automatic/windows/gyakusan_wizard.h"
#include "frame/grid/grid_view.h"
#include "frame/session/session.h"
#include "model/scores.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace nv::test {

namespace {

// A control as the test names it: its class and its name.
QString Described(const QWidget* widget) {
    if (widget == nullptr)
        return u"nothing"_s;
    return QString::fromLatin1(widget->metaObject()->className()) + u' ' + widget->objectName();
}

// The windows a reverse run shows on its way; any other is something the stray input brought up.
bool PartOfTheRun(const QString& className) {
    return className == u"nv::GyakusanWizard"_s || className == u"nv::GyakusanResultDialog"_s ||
           className == u"nv::SimulationProgressDialog"_s;
}

// Calls `shown` as each window opens, before anything can act in it.
class ShowNotes : public QObject {
public:
    explicit ShowNotes(std::function<void(QWidget*)> shown) : m_shown(std::move(shown)) {
        qApp->installEventFilter(this);
    }
    ~ShowNotes() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow())
            m_shown(static_cast<QWidget*>(watched));
        return false;
    }

private:
    std::function<void(QWidget*)> m_shown;
};

// 開始, then Tab and Enter at once: the keys to the history button, and the button pressed.
constexpr Stray TabAndEnter = {"Tab and Enter", Qt::Key_Tab};
constexpr const Stray* StraysOfTheWizard[] = {&Strays[0], &Strays[1], &Strays[2],  &Strays[3],
                                              &Strays[4], &Strays[5], &TabAndEnter};

} // namespace

void InputThroughTheDisplay::reverseSearchCases(bool byClick) {
    if (!notes)
        notes.emplace();
    // A question the stray input's own Enter asks once the result is before the user (whether to
    // keep the changed data) is answered Cancel, so that every case closes its result unkept.
    watcher->setDefaultAnswer(QMessageBox::Cancel);
    std::vector<std::pair<const Stray*, int>> table{{&Nothing, 0}};
    for (const Stray* stray : StraysOfTheWizard)
        for (const int delay : Delays)
            table.emplace_back(stray, delay);
    // The result as it opens without stray input.
    QString focus0;
    std::pair<int, int> current0;
    for (const auto& entry : table) {
        // Named apart, not bound: the handler below captures them.
        const auto* const strayOf = entry.first;
        const int delay = entry.second;
        const Stray& stray = *strayOf;
        const bool reference = strayOf == &Nothing;
        SCOPED_TRACE(std::string(stray.name) + " " + std::to_string(delay) + " ms after");
        watcher->clear();
        const auto scoresBefore = session->scores().PScore;
        DisplayInput display;
        ASSERT_EQ(display.failure(), QString());
        struct {
            bool started = false; // the wizard came
            bool onStart = false; // walked to the last page
            bool came = false;    // the result dialog opened
            bool read = false;    // the test read it, once the stray input had come and gone
            bool closedByTheStray = false;
            bool stillUp = false;  // the wizard was still up long after the command
            bool neverRan = false; // and had never run
            QString focus;
            std::pair<int, int> current;
            QString over; // a window over the result
        } run;
        const KeyAheadOfClick keyAhead(byClick ? stray.key : Qt::Key_unknown);
        watcher->setHandler([&](QWidget* dialog) {
            if (auto* wizard = qobject_cast<GyakusanWizard*>(dialog)) {
                if (run.started)
                    return false;
                run.started = true;
                walkToStart(wizard);
                run.onStart = wizard->page() == 5 && !HasFatalFailure();
                if (!run.onStart) {
                    wizard->done(QDialog::Rejected);
                    return true;
                }
                QPushButton* start = wizard->cancelButton();
                // A stray click where the command was given: on 開始, or amid the wizard for its key.
                const QPoint at = byClick ? start->mapToGlobal(start->rect().center())
                                          : wizard->mapToGlobal(wizard->rect().center());
                notes->clear();
                watchPlayer(display);
                std::vector<Step> steps{byClick ? Step::click(at) : Step::press(Qt::Key_S, Qt::AltModifier)};
                if (!reference)
                    steps.push_back(stray.key == Qt::Key_unknown
                                        ? Step::click(at, delay)
                                        : Step::press(stray.key, Qt::NoModifier, delay));
                if (strayOf == &TabAndEnter)
                    steps.push_back(Step::press(Qt::Key_Return));
                display.play(steps);
                // A wizard still up long after the command is ended, so that the test goes on to
                // say so; sooner where a key came ahead of the click and the click found the
                // question it asked.
                const std::uint32_t played = InputStampNow();
                auto* giveUp = new QTimer(wizard);
                giveUp->setInterval(100);
                QObject::connect(giveUp, &QTimer::timeout, wizard, [&, wizard, played] {
                    const auto since = static_cast<std::int32_t>(InputStampNow() - played);
                    const bool idle =
                        wizard->lastRun() == nullptr && QApplication::activeModalWidget() == wizard;
                    if (since < WaitMs && !(keyAhead.ahead() && idle && since > 1000))
                        return;
                    run.stillUp = wizard->isVisible();
                    run.neverRan = wizard->lastRun() == nullptr;
                    if (run.stillUp)
                        wizard->done(QDialog::Rejected);
                });
                giveUp->start();
                return true;
            }
            // The result is read and closed by the test below.
            return qobject_cast<GyakusanResultDialog*>(dialog) != nullptr;
        });
        // The result dialog as it opens, before anything can act in it.
        const ShowNotes shows([&](QWidget* window) {
            auto* result = qobject_cast<GyakusanResultDialog*>(window);
            if (result == nullptr || run.came)
                return;
            run.came = true;
            QObject::connect(
                result, &QDialog::finished, result,
                [&] {
                    if (run.read)
                        return;
                    run.closedByTheStray = true;
                },
                Qt::SingleShotConnection);
            // The result as the user finds it once it is before the user and the stray input has
            // come and gone; closed once nothing stands over it.
            auto* settle = new QTimer(result);
            settle->setInterval(20);
            QObject::connect(settle, &QTimer::timeout, result, [&, result] {
                if (!strayAt || static_cast<std::int32_t>(InputStampNow() - *strayAt) < 200 ||
                    !notes->at(result))
                    return;
                QWidget* modal = QApplication::activeModalWidget();
                if (!run.read) {
                    run.read = true;
                    run.focus = Described(QApplication::focusWidget());
                    const QModelIndex current = result->changeView()->currentIndex();
                    run.current = {current.row(), current.column()};
                    if (modal != result)
                        run.over = Described(modal);
                }
                // What stands over it the watcher answers first.
                if (modal == result)
                    result->closeButton()->click();
            });
            settle->start();
        });

        // Alt+S, G: the wizard, walked by the handler above.
        press(QKeySequence(Qt::ALT | Qt::Key_S));
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, WaitMs));
        press(QKeySequence(Qt::Key_G));
        const bool ended = QTest::qWaitFor(
            [&] {
                return run.started && !session->simulation().GyakusanRunning &&
                       QApplication::activeModalWidget() == nullptr;
            },
            WaitMs);
        display.waitUntilFinished();
        (void)QTest::qWaitFor([&] { return strayAt.has_value(); }, WaitMs);
        watcher->setHandler({});
        if (!ended)
            if (auto* wizard = qobject_cast<GyakusanWizard*>(QApplication::activeModalWidget()))
                wizard->done(QDialog::Rejected);
        ASSERT_TRUE(run.started) << "the wizard never came";
        ASSERT_TRUE(run.onStart) << "the keys never walked the wizard to its last page";
        // A key the program took ahead of the click is the user's before the command (it may
        // have asked whether to stop, and the click then found the question over the wizard).
        if (keyAhead.ahead()) {
            std::cout << stray.name << " " << delay << " ms after the click came ahead of it" << std::endl;
            continue;
        }
        EXPECT_TRUE(ended) << "the wizard never ended";
        EXPECT_FALSE(run.stillUp) << (run.neverRan ? "the command never started the run"
                                                   : "the wizard stayed up after its run");
        EXPECT_TRUE(run.came) << "the run vanished: no result dialog";
        if (reference) {
            ASSERT_TRUE(run.read) << "the result dialog closed before the test read it";
            ASSERT_EQ(run.over, QString()) << "the run ended in a window over its result";
            focus0 = run.focus;
            current0 = run.current;
            std::cout << "The result dialog opens with the keys on " << focus0.toStdString() << std::endl;
        } else if (run.came) {
            ++cases;
            // Given before any window came before the user after the command (a progress window,
            // the result), or the result closed before it ever came.
            const std::optional<std::uint32_t> firstAt = notes->first();
            const bool givenBefore = strayAt && (!firstAt || takenBefore(*strayAt, *firstAt));
            if (givenBefore) {
                ++judged;
                EXPECT_FALSE(run.closedByTheStray) << "the stray input closed the result dialog";
                EXPECT_EQ(run.over.toStdString(), std::string()) << "a window came up over the result";
                for (const auto& seen : watcher->seen())
                    EXPECT_TRUE(PartOfTheRun(seen.className))
                        << "came up: " << seen.className.toStdString() << " 「" << seen.title.toStdString()
                        << "」 " << seen.text.toStdString();
                EXPECT_EQ(run.focus.toStdString(), focus0.toStdString())
                    << "the result dialog opened with the keys elsewhere";
                EXPECT_EQ(run.current, current0) << "the result dialog opened on another change";
                EXPECT_EQ(session->scores().PScore, scoresBefore) << "the result was kept";
            }
        }
        if (HasFatalFailure())
            return;
    }
    watcher->setDefaultAnswer(QMessageBox::NoButton);
}

// The wizard's pages as the user walks them by the keys: Enter past the welcome, a target three
// points over the P of the trade shown typed into its box and Alt+N, Enter past the ticked list
// and the order.
void InputThroughTheDisplay::walkToStart(GyakusanWizard* wizard) {
    const auto on = [wizard](int page) {
        return QTest::qWaitFor(
            [&] { return wizard->page() == page && QApplication::activeWindow() == wizard; }, WaitMs);
    };
    ASSERT_TRUE(on(1)) << "the wizard never had the keys";
    press(QKeySequence(Qt::Key_Return));
    ASSERT_TRUE(on(2));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == wizard->targetEdit(); }, WaitMs));
    typeDigits(QString::number(wizard->nowP() + 3));
    // Enter in the target's box is swallowed: Alt+N goes on.
    press(QKeySequence(Qt::ALT | Qt::Key_N));
    ASSERT_TRUE(on(3)) << "Alt+N did not turn to page 3";
    for (const int page : {4, 5}) {
        press(QKeySequence(Qt::Key_Return));
        ASSERT_TRUE(on(page)) << "Enter did not turn to page " << page;
    }
}

TEST_F(InputThroughTheDisplay, NothingGivenAsAReverseSearchStartsActsAfterIt) {
    for (const bool byClick : {true, false}) {
        SCOPED_TRACE(byClick ? "開始 by a click" : "開始 by Alt+S");
        reverseSearchCases(byClick);
        if (HasFatalFailure())
            return;
    }
    reportJudged();
}

TEST_F(InputThroughTheDisplay, NothingGivenAsAFullAutomaticRunStartsActsAfterIt) {
    for (const RunCommand command : {RunCommand::ClickAutomatic, RunCommand::AltA}) {
        SCOPED_TRACE(command == RunCommand::AltA ? "おまかせ by Alt+A" : "おまかせ by a click");
        fullAutomaticCases(command, {std::begin(Strays), std::end(Strays)},
                           {std::begin(Delays), std::end(Delays)});
        if (HasFatalFailure())
            return;
    }
    reportJudged();
}

} // namespace nv::test
