#pragma once

// The composed program on the sample company in a main window of the small laptop screen, with
// every kind of child window a step away: a single simulation's result, the technical staff's
// input and result, the full-automatic result.  closeAll() ends each case on the sample as it is.

#include "automatic/windows/omakase_result_window.h"
#include "automatic/windows/omakase_start_dialog.h"
#include "automatic/windows/omakase_windows.h"
#include "frame/main/main_window.h"
#include "frame/main/simulation_menu.h"
#include "platform/message_service.h"
#include "simulation_windows/sample_simulation_windows.h"
#include "simulation_windows/trade/gijyutu_result_window.h"
#include "simulation_windows/trade/gijyutu_sim_window.h"
#include "simulation_windows/trade/gijyutu_windows.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QListWidget>
#include <QTest>
#include <QTimer>

namespace nv::test {

class EveryChildWindow : public SampleSimulationWindows {
protected:
    EveryChildWindow() {
        staff = main->findChild<GijyutuWindows*>();
        automatic = main->findChild<OmakaseWindows*>();
        main->resize(1366, 768);
        main->show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(main.get()));
    }

    SimResultWindow* singleResult(std::int32_t kind) {
        SimInputWindow* input = prepare(kind);
        if (input == nullptr || !input->StartSimulation())
            return nullptr;
        return windows->resultWindow();
    }
    GijyutuSimWindow* staffInput() {
        main->router().dispatch(QStringLiteral("IDM_SIMULATION7"));
        return staff->inputWindow();
    }
    // The technical staff's input with the sample's second trade chosen, as its result needs.
    GijyutuSimWindow* staffInputWithTrade() {
        GijyutuSimWindow* input = staffInput();
        if (input != nullptr) {
            input->tradeList()->setCurrentRow(1, QItemSelectionModel::ClearAndSelect);
            input->chooseSelected();
        }
        return input;
    }
    GijyutuResultWindow* staffResult() {
        GijyutuSimWindow* input = staffInputWithTrade();
        if (input == nullptr || !input->next() || !input->showResult())
            return nullptr;
        return staff->resultWindow();
    }
    OmakaseResultWindow* fullAutomaticResult() {
        QTimer::singleShot(0, main.get(), [] {
            if (auto* dialog = qobject_cast<OmakaseStartDialog*>(QApplication::activeModalWidget()))
                dialog->runChecked();
        });
        main->router().dispatch(QStringLiteral("IDM_OMAKASE_X3"));
        return automatic->resultWindow();
    }
    // Closes every window a case opened; a result asking whether to apply its case is answered
    // No, so that each case starts on the sample as it is.
    void closeAll() {
        recorder.setDefaultAnswer(Answer::No);
        windows->closeAll();
        staff->closeAll();
        if (OmakaseResultWindow* result = automatic->resultWindow())
            result->closeWindow();
        for (const char* kind : {"Kekka", "Kakunin"})
            if (QObject* child = main->childOfKind(QString::fromLatin1(kind)))
                main->closeChild(child);
        QApplication::processEvents();
        // The windows closed are gone before the next opens.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        recorder.setDefaultAnswer(Answer::OK);
    }

    static constexpr int MenuKeysWaitMs = 10000;
    // A key pressed where the keyboard is (on the main window when nothing has it).
    void pressWhereTheKeyboardIs(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* target = QApplication::focusWidget();
        if (target == nullptr)
            target = main.get();
        if (target != nullptr)
            QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
    }
    // The window an entry of the シミュレーション menu opens, by Alt+S and the entry's letter from
    // the simulation menu, once it is in front with the keyboard in it; null when none came.
    QWidget* openBySimulationMenuKeys(Qt::Key letter) {
        // From the simulation menu, where the keyboard is once a file is open; a menu that a
        // window closed is gone first.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        main->showSimulationMenu();
        QWidget* menu = main->simulationMenu();
        if (!QTest::qWaitFor(
                [&] {
                    return main->isEnabled() && main->activeChild() == menu &&
                           QApplication::focusWidget() != nullptr &&
                           menu->isAncestorOf(QApplication::focusWidget());
                },
                MenuKeysWaitMs))
            return nullptr;
        pressWhereTheKeyboardIs(Qt::Key_S, Qt::AltModifier);
        if (!QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, MenuKeysWaitMs))
            return nullptr;
        QTest::keyClick(QApplication::activePopupWidget(), letter);
        // The offscreen platform leaves the closed menu the active window, where a window
        // manager gives the activation back to the main window.
        (void)QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }, MenuKeysWaitMs);
        main->activateWindow();
        QWidget* opened = nullptr;
        (void)QTest::qWaitFor(
            [&] {
                opened = qobject_cast<QWidget*>(main->activeChild());
                return opened != nullptr && opened != menu && QApplication::focusWidget() != nullptr &&
                       opened->isAncestorOf(QApplication::focusWidget());
            },
            MenuKeysWaitMs);
        return opened != menu ? opened : nullptr;
    }

    GijyutuWindows* staff = nullptr;
    OmakaseWindows* automatic = nullptr;
};

} // namespace nv::test
