// The run-start table: one run path after another, each started the way it names by a key or a
// click through the display, with a stray key or click given 0 to 300 ms after the command.  The
// stray input never acts in the window after the run: the question 「…表示しますか？」 opens on OK
// with the keys on it, the result window on the case it opens on without stray input, and no run
// vanishes.  Input the display gave once that window was before the user is the user's answer to
// it, and is not judged.

#include "desktop/input_through_the_display.h"

#include "simulation/core/simulation_records.h"
#include "simulation_windows/trade/gijyutu_result_window.h"
#include "simulation_windows/trade/gijyutu_sim_window.h"
#include "simulation_windows/trade/gijyutu_windows.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <iostream>
#include <memory>

namespace nv::test {

namespace {

QAction* CommandTool(QWidget* input, RunCommand command) {
    const bool result = command == RunCommand::ClickResult || command == RunCommand::AltR;
    return input->findChild<QToolBar*>()->findChild<QAction*>(result ? u"simkekka"_s : u"auto"_s);
}

bool ByClick(RunCommand command) {
    return command == RunCommand::ClickResult || command == RunCommand::ClickAutomatic;
}

Step CommandStep(RunCommand command, QPoint at) {
    switch (command) {
    case RunCommand::ClickResult:
    case RunCommand::ClickAutomatic:
        return Step::click(at);
    case RunCommand::AltR:
        return Step::press(Qt::Key_R, Qt::AltModifier);
    case RunCommand::AltA:
        break;
    }
    return Step::press(Qt::Key_A, Qt::AltModifier);
}

// The frame of a simulation's result window (the technical staff's has one of its own).
bool IsResultFrame(const QMdiSubWindow& window) {
    return window.findChild<SimResultWindow*>() != nullptr ||
           window.findChild<GijyutuResultWindow*>() != nullptr;
}

} // namespace

QWidget* InputThroughTheDisplay::openPrepared(const RunPath& path) {
    QWidget* input = nullptr;
    if (path.kind == SimKinds::Gijyutu) {
        main->router().dispatch(QStringLiteral("IDM_SIMULATION%1").arg(path.kind + 1));
        input = main->findChild<GijyutuWindows*>()->inputWindow();
        if (input != nullptr)
            (void)QTest::qWaitFor(
                [&] {
                    return main->activeChild() == input && input->isAncestorOf(QApplication::focusWidget());
                },
                WaitMs);
    } else {
        input = open(path.kind);
    }
    if (input == nullptr)
        return nullptr;
    if (path.prepare)
        path.prepare(qobject_cast<SimInputWindow*>(input));
    return input;
}

QWidget* InputThroughTheDisplay::resultOf(std::int32_t kind) const {
    if (kind == SimKinds::Gijyutu)
        return main->findChild<GijyutuWindows*>()->resultWindow();
    return simulations()->resultWindow();
}

QString InputThroughTheDisplay::openedOn(QWidget* result) const {
    if (auto* listed = qobject_cast<SimResultWindow*>(result)) {
        if (!gridHasTheKeys(listed->grid()))
            return {};
        return u"case "_s + QString::number(listed->grid()->currentIndex().row());
    }
    // The technical staff's result puts the keys on no grid of its own.
    if (!gridHasTheKeys(result))
        return {};
    QString on = u"keys on "_s + QApplication::focusWidget()->objectName();
    for (const GridView* grid : result->findChildren<GridView*>())
        on += u", "_s + grid->objectName() + u" on "_s + QString::number(grid->currentIndex().row()) +
              u","_s + QString::number(grid->currentIndex().column());
    return on;
}

void InputThroughTheDisplay::runStartTable(const std::vector<RunPath>& paths) {
    if (!notes)
        notes.emplace();
    for (const RunPath& path : paths) {
        SCOPED_TRACE(path.name);
        // The run as it goes without stray input, then each stray at each moment.
        std::vector<std::pair<const Stray*, int>> table{{&Nothing, 0}};
        for (const Stray& stray : Strays)
            for (const int delay : Delays)
                table.emplace_back(&stray, delay);
        QString firstCase; // where the result opens without stray input
        QString question0; // the question without stray input: what the run found
        for (const auto& [strayOf, delay] : table) {
            const Stray& stray = *strayOf;
            const bool reference = strayOf == &Nothing;
            SCOPED_TRACE(std::string(stray.name) + " " + std::to_string(delay) + " ms after");
            // Each case from a freshly opened input: closing the result closes its input too.
            QWidget* input = openPrepared(path);
            ASSERT_NE(input, nullptr) << "the input window did not open";
            if (HasFatalFailure())
                return;
            ++cases;
            QAction* command = CommandTool(input, path.command);
            ASSERT_NE(command, nullptr);
            ASSERT_TRUE(command->isEnabled()) << "the command is greyed";
            QWidget* button = input->findChild<QToolBar*>()->widgetForAction(command);
            ASSERT_NE(button, nullptr);
            const QPoint at = ByClick(path.command) ? button->mapToGlobal(button->rect().center())
                                                    : input->mapToGlobal(input->rect().center());
            notes->clear();

            DisplayInput display;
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
                const auto settledSince = std::make_shared<std::optional<std::uint32_t>>();
                QObject::connect(settle, &QTimer::timeout, box, [&, box, settle, settledSince] {
                    if (!strayAt || static_cast<std::int32_t>(InputStampNow() - *strayAt) < 200)
                        return;
                    // Where the keys are is read once the question has them: the window manager
                    // hands them over in its own time.  A question that never gets them fails
                    // below as "the question opened with the keys on" whatever kept them.
                    constexpr std::int32_t KeysComeWithinMs = 3000;
                    if (!*settledSince)
                        *settledSince = InputStampNow();
                    if (QApplication::activeWindow() != box &&
                        static_cast<std::int32_t>(InputStampNow() - **settledSince) < KeysComeWithinMs)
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
                                     if (!resultAt && window != nullptr && IsResultFrame(*window))
                                         resultAt = InputStampNow();
                                 });
            watchPlayer(display);
            const Step given = stray.key == Qt::Key_unknown ? Step::click(at, delay)
                                                            : Step::press(stray.key, Qt::NoModifier, delay);
            if (reference)
                display.play({CommandStep(path.command, at)});
            else
                display.play({CommandStep(path.command, at), given});

            // No run vanishes: its result comes, the question answered OK.
            QWidget* result = nullptr;
            const bool came = QTest::qWaitFor(
                [&] {
                    result = resultOf(path.kind);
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
            } else {
                if (path.asks) {
                    ASSERT_TRUE(question.reached) << "the question never came";
                    EXPECT_TRUE(question.text.startsWith(u"シミュレーション件数は"_s))
                        << question.text.toStdString();
                    if (reference) {
                        question0 = question.text;
                        if (!path.question.isEmpty()) {
                            EXPECT_EQ(question.text.toStdString(), path.question.toStdString())
                                << "the run found other cases than its settings give";
                        }
                    } else
                        EXPECT_EQ(question.text.toStdString(), question0.toStdString())
                            << "the run found other cases than without stray input";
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
                    firstCase = openedOn(result);
                    ASSERT_FALSE(firstCase.isEmpty()) << "the result's grid never took the keys";
                    if (auto* listed = qobject_cast<SimResultWindow*>(result)) {
                        ASSERT_GE(listed->grid()->currentIndex().row(),
                                  listed->gridModel()->headingRowCount())
                            << "no case is current";
                    }
                    --cases;
                } else if (question.judged) {
                    ++judged;
                    EXPECT_TRUE(question.onOk)
                        << "the question opened with the keys on "
                        << (QApplication::focusWidget() != nullptr
                                ? QApplication::focusWidget()->metaObject()->className()
                                : "nothing");
                    // The result as it opens: the case it opens on without stray input.
                    ASSERT_NE(result, nullptr);
                    const QString opened = openedOn(result);
                    ASSERT_FALSE(opened.isEmpty())
                        << "the result's grid never took the keys: " << WhereTheKeysAre();
                    EXPECT_EQ(opened.toStdString(), firstCase.toStdString())
                        << "the result window opened on another case";
                }
            }
            if (result != nullptr) {
                // (The technical staff's result closes without a question.)
                if (path.kind != SimKinds::Gijyutu)
                    watcher->queueAnswer(QMessageBox::No);
                frameOf(result)->close();
                ASSERT_TRUE(QTest::qWaitFor([&] { return resultOf(path.kind) == nullptr; }, WaitMs));
            }
            if (path.kind == SimKinds::Gijyutu) {
                auto* staff = main->findChild<GijyutuWindows*>();
                staff->closeAll();
                ASSERT_TRUE(QTest::qWaitFor([&] { return staff->inputWindow() == nullptr; }, WaitMs));
            }
            closeAll();
            if (HasFatalFailure())
                return;
        }
    }
}

void InputThroughTheDisplay::fullAutomaticCases(RunCommand command, const std::vector<Stray>& strays,
                                                const std::vector<int>& delays) {
    if (!notes)
        notes.emplace();
    auto* automatic = main->findChild<OmakaseWindows*>();
    ASSERT_NE(automatic, nullptr);
    std::vector<std::pair<const Stray*, int>> table{{&Nothing, 0}};
    for (const Stray& stray : strays)
        for (const int delay : delays)
            table.emplace_back(&stray, delay);
    int firstCase = -1;
    for (const auto& entry : table) {
        // Named apart, not bound: the handler below captures them.
        const Stray* const strayOf = entry.first;
        const int delay = entry.second;
        const Stray& stray = *strayOf;
        const bool reference = strayOf == &Nothing;
        SCOPED_TRACE(std::string(stray.name) + " " + std::to_string(delay) + " ms after");
        watcher->clear();
        DisplayInput display;
        ASSERT_EQ(display.failure(), QString());
        bool started = false;
        const KeyAheadOfClick keyAhead(ByClick(command) ? stray.key : Qt::Key_unknown);
        watcher->setHandler([&](QWidget* dialog) {
            if (qobject_cast<OmakaseStartDialog*>(dialog) == nullptr || started)
                return false;
            started = true;
            auto* run = dialog->findChild<QAbstractButton*>(u"cmdOK"_s);
            if (run == nullptr)
                return false;
            // A stray click where the command was given: on おまかせ, or amid the dialog for its key.
            const QPoint at = ByClick(command) ? run->mapToGlobal(run->rect().center())
                                               : dialog->mapToGlobal(dialog->rect().center());
            notes->clear();
            watchPlayer(display);
            std::vector<Step> steps{ByClick(command) ? Step::click(at)
                                                     : Step::press(Qt::Key_A, Qt::AltModifier)};
            if (!reference)
                steps.push_back(stray.key == Qt::Key_unknown ? Step::click(at, delay)
                                                             : Step::press(stray.key, Qt::NoModifier, delay));
            display.play(steps);
            return true;
        });
        // The moment the result came before the user: its window made the active one.
        std::optional<std::uint32_t> resultAt;
        const QMetaObject::Connection activated = QObject::connect(
            main->findChild<QMdiArea*>(), &QMdiArea::subWindowActivated, main.get(),
            [&](QMdiSubWindow* window) {
                if (!resultAt && window != nullptr && window->findChild<OmakaseResultWindow*>() != nullptr)
                    resultAt = InputStampNow();
            });
        press(QKeySequence(Qt::ALT | Qt::Key_S));
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, WaitMs));
        press(QKeySequence(Qt::Key_A));
        press(QKeySequence(Qt::Key_7));
        // Up to a moment after the stray input had surely come: what it did by then it did.
        OmakaseResultWindow* result = nullptr;
        (void)QTest::qWaitFor(
            [&] {
                return resultAt && strayAt && notes->at(main.get()) &&
                       static_cast<std::int32_t>(InputStampNow() - *strayAt) > 200;
            },
            WaitMs);
        display.waitUntilFinished();
        QObject::disconnect(activated);
        watcher->setHandler({});
        result = automatic->resultWindow();
        ASSERT_TRUE(started) << "the start dialog never came";
        // A key the program took ahead of the click is the user's before the command.
        if (keyAhead.ahead()) {
            std::cout << stray.name << " " << delay << " ms after the click came ahead of it" << std::endl;
            if (result != nullptr) {
                frameOf(result)->close();
                ASSERT_TRUE(QTest::qWaitFor([&] { return automatic->resultWindow() == nullptr; }, WaitMs));
            }
            continue;
        }
        EXPECT_TRUE(resultAt.has_value()) << "the run vanished: no result window";
        // Judged when given before any window came before the user after the command: the
        // calculation window, the result, the main window given back the keys.
        const std::optional<std::uint32_t> firstAt = notes->first();
        const bool givenBefore = !reference && strayAt && firstAt && takenBefore(*strayAt, *firstAt);
        if (!reference)
            ++cases;
        if (reference || givenBefore) {
            if (givenBefore)
                ++judged;
            for (const auto& seen : watcher->seen())
                EXPECT_NE(seen.className, u"QMessageBox"_s)
                    << "a message came up: 「" << seen.title.toStdString() << "」 "
                    << seen.text.toStdString();
            EXPECT_NE(result, nullptr) << "the stray input closed the result window";
            EXPECT_EQ(main->activeChild(), result) << "the result window is not the active one";
            if (result != nullptr) {
                auto* grid = result->findChild<GridView*>(u"faData"_s);
                ASSERT_NE(grid, nullptr);
                ASSERT_TRUE(gridHasTheKeys(grid))
                    << "the result's grid never took the keys: " << WhereTheKeysAre();
                if (reference)
                    firstCase = grid->currentIndex().row();
                EXPECT_EQ(grid->currentIndex().row(), firstCase)
                    << "the result window opened on another case";
            }
        }
        if (result != nullptr) {
            frameOf(result)->close();
            ASSERT_TRUE(QTest::qWaitFor([&] { return automatic->resultWindow() == nullptr; }, WaitMs));
        }
        if (HasFatalFailure())
            return;
    }
}

void InputThroughTheDisplay::reportJudged() {
    std::cout << judged << " of " << cases << " cases came before the window after the run" << std::endl;
    // The table judges what it set out to: the strays given with the command (a quarter of the
    // table) came before the window after the run, and so do later ones on a busy machine.  A
    // fifth leaves room for a case or two the toolkit hands over out of order, which is set
    // aside; fewer would mean the strays reached the program too late to tell anything.
    EXPECT_GE(judged * 5, cases) << "the runs came up too fast to judge the stray input";
}

} // namespace nv::test
