// Ctrl+W and Ctrl+F4 close every child window of the work area, whatever its frame: the
// simulation menu, the scores, each simulation's input (those without a control box among them)
// and result, the full-automatic result, the data review and the notice.  Each key is pressed as
// the user presses it, on the widget that has the keyboard in the window in front.

#include "frame/main/child_capabilities.h"
#include "frame/main/main_window.h"
#include "frame/main/score_view.h"
#include "review/windows/data_review_service.h"
#include "simulation_windows/every_child_window.h"
#include "simulation_windows/sim_result_window.h"

#include <QApplication>
#include <QKeySequence>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>

#include <functional>
#include <string>

#include <gtest/gtest.h>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

constexpr int ChildKeysWaitMs = 5000;

class ChildWindowKeysProgram final : public test::EveryChildWindow {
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
    QWidget* scores() {
        // The scores stand beside the menu once a file is open; brought in front as a click on
        // them brings them.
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

} // namespace

TEST(ChildWindowKeys, CtrlWAndCtrlF4CloseEveryChildWindow) {
    using Program = ChildWindowKeysProgram;
    struct Case {
        const char* window;
        std::function<QWidget*(Program&)> open;
    };
    const auto input = [](std::int32_t kind) { return [kind](Program& p) { return p.input(kind); }; };
    const auto result = [](std::int32_t kind) { return [kind](Program& p) { return p.result(kind); }; };
    const Case cases[] = {
        {"シミュレーションメニュー", [](Program& p) { return p.menu(); }},
        {"申請業種別の評点", [](Program& p) { return p.scores(); }},
        // The inputs: all but the debt forgiveness's have no control box.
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
        // The results.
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
        // The data review and the notice.
        {"データの確認・訂正",
         [](Program& p) { return p.byCommand(u"IDM_VIEWDATAKAKUNIN"_s, ChildKind::DataReview); }},
        {"結果通知書", [](Program& p) { return p.byCommand(u"IDM_VIEWKEKKA"_s, ChildKind::ResultNotice); }},
    };
    const QKeySequence keys[] = {QKeySequence(Qt::CTRL | Qt::Key_W), QKeySequence(Qt::CTRL | Qt::Key_F4)};
    for (const Case& c : cases) {
        for (const QKeySequence& key : keys) {
            SCOPED_TRACE(std::string(c.window) + " by " + key.toString().toStdString());
            // A program of its own for each window and key: the scores, once closed, come back
            // only with the next file.
            Program program;
            MainWindow& main = program.mainWindow();
            const QPointer<QWidget> window = c.open(program);
            ASSERT_FALSE(window.isNull()) << "the window did not open";
            const QPointer<QMdiSubWindow> frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
            ASSERT_FALSE(frame.isNull());
            // In front, with the keyboard in it, as the user finds it before pressing the key.
            ASSERT_TRUE(QTest::qWaitFor(
                [&] {
                    // (A window without an input of its own has the keyboard on its frame.)
                    const QWidget* focus = QApplication::focusWidget();
                    const QWidget* shown = window.data();
                    const QMdiSubWindow* holder = frame.data();
                    return shown != nullptr && holder != nullptr && main.isEnabled() &&
                           main.activeChild() == shown && focus != nullptr &&
                           (focus == holder || holder->isAncestorOf(focus));
                },
                ChildKeysWaitMs))
                << "the window is not the active one with the keyboard";
            // A result asks whether to apply its case: no.
            program.answerEveryQuestion(Answer::No);
            QTest::keyClick(QApplication::focusWidget(), key[0].key(), key[0].keyboardModifiers());
            const auto gone = [&] {
                const QMdiSubWindow* shown = frame.data();
                return shown == nullptr || !shown->isVisible();
            };
            EXPECT_TRUE(QTest::qWaitFor(gone, ChildKeysWaitMs)) << "the window is still open";
        }
    }
}
