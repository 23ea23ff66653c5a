// F1 in every kind of window and dialog of the program, modal ones included, as the user presses
// it where the keys are: the manual at the window's section where the manual has one, else the
// manual's search with its field ready.  The rank editor, the reverse calculation's wizard, the
// full-automatic start, the input-data check and the statements' check once did nothing at all.

#include "automatic/windows/gyakusan_result_dialog.h"
#include "automatic/windows/gyakusan_wizard.h"
#include "automatic/windows/omakase_start_dialog.h"
#include "frame/dialogs/file_open_dialog.h"
#include "frame/dialogs/file_save_dialog.h"
#include "frame/dialogs/history_viewer.h"
#include "frame/help/help_topics.h"
#include "frame/help/help_window.h"
#include "frame/main/score_view.h"
#include "frame/password/password_windows.h"
#include "frame/print/page_setup_dialog.h"
#include "frame/print/preview_window.h"
#include "frame/print/print_commands.h"
#include "frame/print/print_options_dialog.h"
#include "frame/rank/rank_editor_window.h"
#include "frame/rank/rank_file_dialogs.h"
#include "frame/session/session.h"
#include "frame/update/update_interval_dialog.h"
#include "notice/dialogs/completeness_check_window.h"
#include "notice/dialogs/formula_window.h"
#include "notice/dialogs/input_check_box.h"
#include "notice/dialogs/statement_check_window.h"
#include "notice/pages/input_checks.h"
#include "notice/windows/result_notice_service.h"
#include "notice/windows/result_window.h"
#include "reports/samples/preview_openers.h"
#include "settings/app_settings.h"
#include "simulation_windows/every_child_window.h"
#include "simulation_windows/trade/gyosyu_sel_dialog.h"
#include "support/test_environment.h"
#include "support/window_keys.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace nv::help_key {
namespace {

using namespace Qt::StringLiterals;

// The manual of the sources stands beside the program from before the main window is built.
struct ManualBeside {
    // Setting the folder in a constructor and clearing it in the destructor ties it to the
    // fixture's lifetime, so a test that stops at an ASSERT still puts it back.
    ManualBeside() { SetHelpFolder(test::sourceDir()); }
    ~ManualBeside() { SetHelpFolder({}); }
};

// Base classes are built in the order written and torn down in reverse, so ManualBeside has to
// come first: the help folder is set before EveryChildWindow is constructed and is cleared after
// that base has been destroyed.
class HelpKey : private ManualBeside, public test::EveryChildWindow {
public:
    // How EveryChildWindowCase opens each kind of child window.
    QWidget* menu() {
        main->showSimulationMenu();
        return main->simulationMenu();
    }
    QWidget* scores() {
        // The score view is not opened here but taken as the main window has it. Where there is
        // none, the null goes back to the test, whose ASSERT_NE reports it.
        ScoreView* view = main->scoreView();
        if (view == nullptr)
            return nullptr;
        // Its frame is activated by hand, because the test waits until the window asked for is the
        // active child.
        if (auto* frame = qobject_cast<QMdiSubWindow*>(view->parentWidget()))
            main->workspace()->setActiveSubWindow(frame);
        return view;
    }
    QWidget* input(std::int32_t kind) { return openInput(kind); }
    QWidget* result(std::int32_t kind) { return singleResult(kind); }
    // The base class is named in the call on purpose: an unqualified staffInput() here would call
    // this same method without end. The same holds for the two methods below.
    QWidget* staffInput() { return EveryChildWindow::staffInput(); }
    QWidget* staffResult() { return EveryChildWindow::staffResult(); }
    QWidget* fullAutomaticResult() { return EveryChildWindow::fullAutomaticResult(); }
    // Sends the command first and then looks up the child of that kind. A command that opened
    // nothing gives null, since qobject_cast passes null on.
    QWidget* byCommand(const QString& id, const QString& kind) {
        main->router().dispatch(id);
        return qobject_cast<QWidget*>(main->childOfKind(kind));
    }
};

// What F1 showed.
struct Seen {
    // Stays false in the default value that PressF1In returns when no help window came in time.
    bool shown = false;
    QString heading;        // the heading at the top of the view
    bool searching = false; // the search field has the keys
};

// A help window that was closed may still be among the top-level widgets, so the visible one is
// sought, not just one that exists.
HelpWindow* ShownHelp() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* help = qobject_cast<HelpWindow*>(widget); help != nullptr && help->isVisible())
            return help;
    return nullptr;
}

// F1 where the keys are, inside `window`; what the help window that came showed (it is closed).
Seen PressF1In(QWidget* window) {
    // isAncestorOf is false for the widget itself, so focus on the window's own frame is asked
    // about separately. These are EXPECTs, as an ASSERT cannot stand in a function that returns a
    // value.
    const QWidget* focus = QApplication::focusWidget();
    EXPECT_TRUE(focus != nullptr && (focus == window || window->isAncestorOf(focus)))
        << "the keys are not in the window";
    // The key goes to the widget with the focus, so that F1 climbs from there through its parents
    // as a real key press does. With no focus at all the window gets it, and the failed
    // expectation above is already recorded.
    QTest::keyClick(QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : window,
                    Qt::Key_F1);
    // The outcome of the wait is dropped because the lookup that follows decides: after five
    // seconds without a help window the function returns an empty Seen.
    static_cast<void>(QTest::qWaitFor([] { return ShownHelp() != nullptr; }, 5000));
    HelpWindow* help = ShownHelp();
    if (help == nullptr)
        return {};
    // The window can be visible before its text has a heading in view. When two seconds pass
    // without one, the heading is read as it is, empty, and the comparison in ExpectHelp judges
    // it.
    static_cast<void>(QTest::qWaitFor([help] { return !help->headingInView().isEmpty(); }, 2000));
    // Read before the close. The help window's own focusWidget() is asked instead of the
    // application's, so the answer holds even if the window system has not made the help window
    // active.
    const Seen seen{true, help->headingInView(), help->focusWidget() == help->searchField()};
    help->close();
    // Lets the close take effect, so that the next press does not find this window and take it for
    // its own result.
    QApplication::processEvents();
    return seen;
}

// The section a window's F1 opens, or the search (nullopt).
using Section = std::optional<int>;

// The ASSERT leaves this function and not the test, so one window without help does not keep the
// later ones from being tried.
void ExpectHelp(const Seen& seen, Section section) {
    ASSERT_TRUE(seen.shown) << "F1 showed no help";
    if (section) {
        // The expected heading comes from the same topic table by its number, so the test holds no
        // heading texts of its own.
        EXPECT_EQ(seen.heading.toStdString(), HelpTopicHeading(*section).toStdString());
        EXPECT_FALSE(seen.searching) << "the search, not the section";
    } else {
        // For a window without a section two things must hold together: the manual stands at the
        // heading of its contents, and the search field has the focus.
        EXPECT_EQ(seen.heading.toStdString(), HelpTopicHeading(HelpContext::Contents).toStdString());
        EXPECT_TRUE(seen.searching) << "the search field has not the keys";
    }
}

// Four passes: the child windows, the dialogs built here, the dialogs that a command opens, and a
// print preview. Each gets its window in front, presses with PressF1In and judges with ExpectHelp.
// A failed ASSERT in this body ends the remaining passes too.
TEST_F(HelpKey, F1InEveryWindowAndDialogOpensItsSectionElseTheSearch) {
    // Every kind of child window, its section by its caption (the others have none).
    const std::vector<std::pair<std::string, int>> childSections{
        {"損益計算書", HelpContext::SimulationBase + SimKinds::Soneki},
        {"貸借対照表", HelpContext::SimulationBase + SimKinds::Taisyaku},
        {"利益処分", HelpContext::SimulationBase + SimKinds::Rieki},
        {"固定資産売却", HelpContext::SimulationBase + SimKinds::Kotei},
        {"売却固定資産選択", HelpContext::SimulationBase + SimKinds::KoteiSel},
        {"減価償却実施額", HelpContext::SimulationBase + SimKinds::Syokyaku},
        {"完成工事高", HelpContext::SimulationBase + SimKinds::Kojidaka},
        {"未成・完成工事", HelpContext::SimulationBase + SimKinds::KojiSel},
        {"その他の技術職員", HelpContext::SimulationBase + SimKinds::Gijyutu},
        {"職員数", HelpContext::SimulationBase + SimKinds::Syokuin},
        {"債務免除", HelpContext::SimulationBase + SimKinds::Saimu},
        {"おまかせ", HelpContext::Omakase},
        {"データの確認・訂正", HelpContext::DataReview},
        {"結果通知書", HelpContext::NoticePageBase + 1},
    };
    for (const auto& c : test::EveryChildWindowCase<HelpKey>()) {
        SCOPED_TRACE(c.window);
        const std::string caption(c.window);
        Section section;
        // A caption matches when it is the prefix itself or the prefix followed by a space, so
        // 「おまかせ 1」 would match おまかせ but 「おまかせ結果」 would not. No prefix in the table contains a
        // space, so at most one can match and the missing break does no harm. Without a match the
        // section stays nullopt, which means the search.
        for (const auto& [prefix, context] : childSections)
            if (caption.rfind(prefix + " ", 0) == 0 || caption == prefix)
                section = context;
        // The main window active again once the help window is gone, as a window manager makes it.
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
        QWidget* window = c.open(*this);
        ASSERT_NE(window, nullptr);
        // In front with the keys inside it (a window without an input of its own has them on its
        // frame).
        QWidget* frame = window->parentWidget();
        ASSERT_NE(frame, nullptr);
        // The wait needs the three conditions together: the main window enabled, this child the
        // active one, and the focus on its frame or inside it. Pressing earlier could send F1 to
        // the window that was in front before.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                const QWidget* focus = QApplication::focusWidget();
                return main->isEnabled() && main->activeChild() == window && focus != nullptr &&
                       (focus == frame || frame->isAncestorOf(focus));
            },
            5000))
            << "the window never came in front with the keys";
        // The frame is passed, not the window, because the focus may rest on the frame itself,
        // which lies outside the window.
        ExpectHelp(PressF1In(frame), section);
        closeAll();
    }

    // Every kind of dialog, shown modal over the main window as the program shows it.
    AppSettings settings = session.settings();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // QTemporaryDir::path() ends without a slash, so one is added. The settings are a local copy,
    // and the session keeps its own data folder.
    settings.AppOptions.DataPath = folder.path() + u'/';
    RankTables tables;
    AppOptionsData rankOptions;
    PrintDialogState printer;
    PrintMarginsData margins;
    // Makes a step that drives an open wizard to the given page. The number is captured by value,
    // since the outer call has returned by the time the step runs.
    const auto wizardAt = [](int page) {
        return [page](QDialog& dialog) {
            auto& wizard = static_cast<GyakusanWizard&>(dialog);
            wizard.next();
            wizard.targetEdit()->setText(QString::number(wizard.nowP() + 3));
            // At most five more steps, so a wizard that refuses to go on ends the loop instead of
            // hanging the test. For page 3 the loop stops as soon as page() gives 3.
            for (int step = 0; step < 5 && wizard.page() < page; ++step)
                wizard.next();
            // This ASSERT leaves the lambda alone; F1 is still pressed afterwards on whatever page
            // the wizard reached.
            ASSERT_EQ(wizard.page(), page);
        };
    };
    struct DialogCase {
        const char* name;
        // A factory and not a finished dialog, so that a dialog exists just during its own turn.
        // The lambdas refer to the locals above, which outlive the loop.
        std::function<std::unique_ptr<QDialog>()> make;
        // Runs after the dialog is shown; an empty function means that nothing needs preparing.
        std::function<void(QDialog&)> prepare;
        Section section;
    };
    const DialogCase dialogs[] = {
        {"官公庁別格付入力画面",
         [&] { return std::make_unique<RankEditorWindow>(tables, rankOptions, main.get()); },
         {},
         HelpContext::RankSettings},
        {"登録している格付データを開く",
         [&] { return std::make_unique<RankFileOpenDialog>(folder.path(), QString(), main.get()); },
         {},
         HelpContext::RankSettings},
        {"格付データの登録",
         [&] { return std::make_unique<RankFileSaveDialog>(folder.path(), QString(), tables, main.get()); },
         {},
         HelpContext::RankSettings},
        {"逆算 1 ページ",
         [&] { return std::make_unique<GyakusanWizard>(session, main.get()); },
         {},
         HelpContext::Gyakusan},
        {"逆算 3 ページ", [&] { return std::make_unique<GyakusanWizard>(session, main.get()); }, wizardAt(3),
         HelpContext::Gyakusan},
        {"逆算シミュレーション結果",
         [&] { return std::make_unique<GyakusanResultDialog>(main.get()); },
         {},
         HelpContext::Gyakusan},
        {"逆算シミュレーションの履歴確認",
         [&] { return std::make_unique<HistoryViewer>(main.get()); },
         {},
         HelpContext::Gyakusan},
        {"すべて (おまかせ)",
         [&] {
             // The trade chooser passed here answers nullopt at once and opens no window of its
             // own.
             return std::make_unique<OmakaseStartDialog>(
                 session, 12, [](QWidget*) { return std::optional<std::vector<std::int16_t>>(); },
                 main.get());
         },
         {},
         HelpContext::Omakase},
        {"入力データのチェック",
         [&] { return std::make_unique<InputCheckBox>(u"入力データを確認してください。"_s, main.get()); },
         {},
         std::nullopt},
        {"財務諸表(法人）の確認画面",
         [&] {
             return std::make_unique<StatementCheckWindow>(
                 BuildStatementCheck(session.data(), session.work(), false), main.get());
         },
         {},
         std::nullopt},
        {"財務諸表の確認（法人）",
         [&] {
             return std::make_unique<CompletenessCheckWindow>(BuildCompletenessCheck(session.data()),
                                                              main.get());
         },
         {},
         std::nullopt},
        {"ファイルを開く",
         [&] { return std::make_unique<FileOpenDialog>(settings, main.get()); },
         {},
         std::nullopt},
        {"名前を付けて保存",
         [&] {
             return std::make_unique<FileSaveDialog>(settings, session.document().DataFileName, main.get());
         },
         {},
         std::nullopt},
        {"業種の選択",
         [&] { return std::make_unique<GyosyuSelDialog>(session, main.get()); },
         {},
         std::nullopt},
        {"ページ設定",
         [&] { return std::make_unique<PageSetupDialog>(printer, margins, main.get()); },
         {},
         std::nullopt},
        {"印刷オプション",
         [&] { return std::make_unique<PrintOptionsDialog>(settings, 0, false, main.get()); },
         {},
         std::nullopt},
        {"印刷方法の選択",
         [&] { return std::make_unique<SelectPrintMethodDialog>(true, main.get()); },
         {},
         std::nullopt},
        {"パスワード",
         [&] { return std::make_unique<SetPasswordWindow>(settings, main.get()); },
         {},
         std::nullopt},
        {"アップデートの確認",
         [&] { return std::make_unique<UpdateIntervalDialog>(main.get()); },
         {},
         std::nullopt},
        {"経営状況分析指標計算式",
         [&] { return std::make_unique<FormulaWindow>(main.get()); },
         {},
         std::nullopt},
    };
    for (const DialogCase& c : dialogs) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<QDialog> dialog = c.make();
        // Set before show(), because Qt does not apply a changed modality to a window that is
        // already visible. show() returns at once where exec() would hold the test inside the
        // dialog.
        dialog->setWindowModality(Qt::ApplicationModal);
        dialog->show();
        ASSERT_TRUE(test::TakesTheKeys(dialog.get()));
        if (c.prepare)
            c.prepare(*dialog);
        ExpectHelp(PressF1In(dialog.get()), c.section);
        dialog->done(QDialog::Rejected);
        QApplication::processEvents();
    }
    // The dialogs that their commands open and wire (the options' tab, the tax dialog's help), as
    // the user opens them.
    const std::pair<const char*, std::pair<QString, int>> commands[] = {
        {"オプション", {u"IDM_OPTION"_s, HelpContext::OptionsFirstTab}},
        {"税額の計算", {u"IDM_SETZEI"_s, HelpContext::Tax}},
    };
    for (const auto& [name, command] : commands) {
        SCOPED_TRACE(name);
        Seen seen;
        bool pressed = false;
        // A dialog run modally keeps dispatch() from returning, so the key is pressed from a timer
        // that fires inside the dialog's own event loop.
        QTimer timer;
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr || pressed)
                return;
            // Both are done before the press: PressF1In waits by running events, and a timer still
            // ticking would enter this function again in the middle of it.
            pressed = true;
            timer.stop();
            // If the dialog does not take the keys, `seen` keeps its default and ExpectHelp
            // reports that F1 showed no help.
            if (test::TakesTheKeys(dialog))
                seen = PressF1In(dialog);
            // Rejected whether or not the press succeeded, as dispatch() would otherwise stay
            // inside the dialog.
            dialog->reject();
        });
        timer.start();
        main->router().dispatch(command.first);
        // Stops the timer for the case that no dialog came, before `seen` and `pressed`, which it
        // refers to, go out of scope.
        timer.stop();
        ASSERT_TRUE(pressed) << "no dialog came";
        ExpectHelp(seen, command.second);
    }

    // A print preview, a window of its own over the main window: the search.
    {
        SCOPED_TRACE("結果印刷プレビュー");
        ResultWindow* notice = main->findChild<ResultNoticeService*>()->show();
        ASSERT_NE(notice, nullptr);
        notice->preview();
        PreviewWindow* preview = test::PreviewOnScreen();
        ASSERT_NE(preview, nullptr);
        ASSERT_TRUE(test::TakesTheKeys(preview));
        ExpectHelp(PressF1In(preview), std::nullopt);
        preview->close();
        closeAll();
    }
    // PressF1In closes what it finds, so a help window still visible here came late or came twice.
    EXPECT_EQ(ShownHelp(), nullptr);
}

} // namespace
} // namespace nv::help_key
