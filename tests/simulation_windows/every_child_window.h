#pragma once

// The composed program on the sample company in a main window of the small laptop screen, with
// every kind of child window a step away: a single simulation's result, the technical staff's
// input and result, the full-automatic result.  closeAll() ends each case on the sample as it is.

#include "automatic/windows/omakase_result_window.h"
#include "automatic/windows/omakase_start_dialog.h"
#include "automatic/windows/omakase_windows.h"
#include "frame/main/child_capabilities.h"
#include "frame/main/main_window.h"
#include "frame/main/score_view.h"
#include "frame/main/simulation_menu.h"
#include "platform/message_service.h"
#include "simulation/core/simulation_records.h"
#include "simulation_windows/sample_simulation_windows.h"
#include "simulation_windows/sim_result_window.h"
#include "simulation_windows/trade/gijyutu_result_window.h"
#include "simulation_windows/trade/gijyutu_sim_window.h"
#include "simulation_windows/trade/gijyutu_windows.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <vector>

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

// A program of a test's own over every kind of child window, each opened as the user opens it.
class ChildWindowProgram final : public EveryChildWindow {
public:
    void TestBody() override {}

    using EveryChildWindow::fullAutomaticResult;
    using EveryChildWindow::staffInput;
    using EveryChildWindow::staffResult;
    QWidget* input(std::int32_t kind) { return openInput(kind); }
    QWidget* result(std::int32_t kind) { return singleResult(kind); }
    QWidget* byCommand(const QString& id, const QString& kind) {
        main->router().dispatch(id);
        return qobject_cast<QWidget*>(main->childOfKind(kind));
    }
    QWidget* menu() {
        main->showSimulationMenu();
        return main->simulationMenu();
    }
    // The scores stand beside the menu once a file is open; brought in front as a click on them
    // brings them.
    QWidget* scores() {
        ScoreView* view = main->scoreView();
        if (view == nullptr)
            return nullptr;
        if (auto* frame = qobject_cast<QMdiSubWindow*>(view->parentWidget()))
            main->workspace()->setActiveSubWindow(frame);
        return view;
    }
    MainWindow& mainWindow() { return *main; }
    void answerEveryQuestion(Answer answer) { recorder.setDefaultAnswer(answer); }
};

// A kind of child window by its caption, and how a test's program opens it.
template <class Program> struct ChildWindowCase {
    const char* window;
    std::function<QWidget*(Program&)> open;
};

// Every kind of child window: the two of the start, every single simulation's input and result,
// the technical staff's, the full-automatic result, the data review and the notice.  `Program`
// opens each by menu(), scores(), input(kind), result(kind), staffInput(), staffResult(),
// fullAutomaticResult() and byCommand(id, kind).
template <class Program> std::vector<ChildWindowCase<Program>> EveryChildWindowCase() {
    const auto input = [](std::int32_t kind) {
        return [kind](Program& p) -> QWidget* { return p.input(kind); };
    };
    const auto result = [](std::int32_t kind) {
        return [kind](Program& p) -> QWidget* { return p.result(kind); };
    };
    return {
        {"シミュレーションメニュー", [](Program& p) -> QWidget* { return p.menu(); }},
        {"申請業種別の評点", [](Program& p) -> QWidget* { return p.scores(); }},
        {"損益計算書 入力", input(SimKinds::Soneki)},
        {"貸借対照表 入力", input(SimKinds::Taisyaku)},
        {"利益処分 入力", input(SimKinds::Rieki)},
        {"固定資産売却 入力", input(SimKinds::Kotei)},
        {"売却固定資産選択 入力", input(SimKinds::KoteiSel)},
        {"減価償却実施額 入力", input(SimKinds::Syokyaku)},
        {"完成工事高 入力", input(SimKinds::Kojidaka)},
        {"未成・完成工事 入力", input(SimKinds::KojiSel)},
        {"その他の技術職員 入力", [](Program& p) -> QWidget* { return p.staffInput(); }},
        {"職員数 入力", input(SimKinds::Syokuin)},
        {"債務免除 入力", input(SimKinds::Saimu)},
        {"損益計算書 結果", result(SimKinds::Soneki)},
        {"貸借対照表 結果", result(SimKinds::Taisyaku)},
        {"利益処分 結果", result(SimKinds::Rieki)},
        {"固定資産売却 結果", result(SimKinds::Kotei)},
        {"売却固定資産選択 結果", result(SimKinds::KoteiSel)},
        {"減価償却実施額 結果", result(SimKinds::Syokyaku)},
        {"完成工事高 結果", result(SimKinds::Kojidaka)},
        {"未成・完成工事 結果", result(SimKinds::KojiSel)},
        {"その他の技術職員 結果", [](Program& p) -> QWidget* { return p.staffResult(); }},
        {"職員数 結果", result(SimKinds::Syokuin)},
        {"債務免除 結果", result(SimKinds::Saimu)},
        {"おまかせ 結果", [](Program& p) -> QWidget* { return p.fullAutomaticResult(); }},
        {"データの確認・訂正",
         [](Program& p) -> QWidget* {
             return p.byCommand(QStringLiteral("IDM_VIEWDATAKAKUNIN"), ChildKind::DataReview);
         }},
        {"結果通知書",
         [](Program& p) -> QWidget* {
             return p.byCommand(QStringLiteral("IDM_VIEWKEKKA"), ChildKind::ResultNotice);
         }},
    };
}

} // namespace nv::test
