// Every help command of the program opens the user's manual at its own section, the section's
// heading at the top of the view: the Help menu and F1, the options' ヘルプ for each tab, the
// result notice's ヘルプ for each page and its 計算科目確認, and the tax dialogs' ヘルプ; F1 in a
// window that offers ヘルプ (the options, the tax dialogs, each page of the notice) does what its
// button does.  トピックの検索 (and F1 in the main window) opens with the search field ready for
// the words looked for.

#include "app/composed_program_test.h"

#include "frame/help/help_topics.h"
#include "frame/help/help_window.h"
#include "frame/main/main_window.h"
#include "frame/options/options_dialog.h"
#include "notice/windows/result_notice_service.h"
#include "notice/windows/result_window.h"
#include "review/windows/data_review_service.h"
#include "review/windows/data_review_window.h"
#include "review/windows/tax_dialog.h"
#include "review/windows/tax_sub_dialogs.h"
#include "simulation_windows/every_child_window.h"
#include "simulation_windows/sim_input_window.h"
#include "simulation_windows/sim_result_window.h"
#include "support/test_environment.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace nv {
namespace {

using namespace Qt::StringLiterals;

// The manual of the sources stands beside the program from before the main window is built (the
// window offers its help commands by what lies beside it).
struct ManualBesideTheProgram {
    ManualBesideTheProgram() { SetHelpFolder(test::sourceDir()); }
    ~ManualBesideTheProgram() { SetHelpFolder({}); }
};

class HelpCommandsTest : private ManualBesideTheProgram, public test::ComposedProgramTest {};

// What a help command showed.
struct Seen {
    bool shown = false;
    QString heading;        // the heading at the top of the view
    bool searching = false; // the search field has the focus
};

HelpWindow* ShownHelp() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* help = qobject_cast<HelpWindow*>(widget); help != nullptr && help->isVisible())
            return help;
    return nullptr;
}

// Looks at the help window the command opened, once its view stands at a heading, and closes it.
Seen LookAtHelp() {
    // The help may open a moment after its command (a dialog's F1 goes through the event queue):
    // wait for it rather than look once.
    static_cast<void>(QTest::qWaitFor([] { return ShownHelp() != nullptr; }, 5000));
    HelpWindow* help = ShownHelp();
    if (help == nullptr)
        return {};
    // A view left away from every heading is seen as it stands, and fails below.
    static_cast<void>(QTest::qWaitFor([help] { return !help->headingInView().isEmpty(); }, 2000));
    const Seen seen{true, help->headingInView(), help->focusWidget() == help->searchField()};
    help->close();
    QApplication::processEvents();
    return seen;
}

// Runs `start`, which opens a modal dialog, and `act` on that dialog once it is in front; the
// dialog is then cancelled.
Seen InModal(const std::function<void()>& start, const std::function<Seen(QDialog&)>& act) {
    Seen seen;
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr)
            return;
        timer.stop();
        seen = act(*dialog);
        dialog->reject();
    });
    timer.start();
    start();
    timer.stop();
    return seen;
}

QPushButton* ButtonOf(QWidget& window, const QString& text) {
    for (QPushButton* button : window.findChildren<QPushButton*>())
        if (button->text() == text)
            return button;
    ADD_FAILURE() << "no button " << text.toStdString();
    return nullptr;
}

Seen Click(QAbstractButton* button) {
    if (button == nullptr)
        return {};
    button->click();
    return LookAtHelp();
}

// F1 on `window` once it is the active window.
Seen PressF1(QWidget& window) {
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    // The key goes where the keyboard is: wait until it is inside the window, as a user's key would.
    const auto inside = [&window] {
        const QWidget* focus = QApplication::focusWidget();
        return focus != nullptr && (focus == &window || window.isAncestorOf(focus));
    };
    EXPECT_TRUE(QTest::qWaitFor(inside, 5000)) << "the keyboard never came into the window";
    QTest::keyClick(inside() ? QApplication::focusWidget() : &window, Qt::Key_F1);
    return LookAtHelp();
}

TEST_F(HelpCommandsTest, EveryHelpCommandOpensTheManualAtItsSection) {
    main->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main.get()));
    const auto options = [this](int tab, bool key) {
        return InModal([this] { main->router().dispatch(u"IDM_OPTION"_s); },
                       [tab, key](QDialog& dialog) {
                           if (qobject_cast<OptionsDialog*>(&dialog) == nullptr)
                               return Seen{};
                           dialog.findChild<QTabWidget*>()->setCurrentIndex(tab);
                           return key ? PressF1(dialog) : Click(ButtonOf(dialog, u"ヘルプ(&H)"_s));
                       });
    };
    const auto tax = [this](bool key) {
        return InModal([this] { main->router().dispatch(u"IDM_SETZEI"_s); },
                       [key](QDialog& dialog) {
                           if (qobject_cast<TaxDialog*>(&dialog) == nullptr)
                               return Seen{};
                           return key ? PressF1(dialog) : Click(dialog.findChild<QPushButton*>(u"cmdHelp"_s));
                       });
    };
    // The details of the retained-earnings tax open from the tax dialog for a family company.
    const auto retainedTax = [this](bool key) {
        return InModal([this] { main->router().dispatch(u"IDM_SETZEI"_s); },
                       [key](QDialog& taxDialog) {
                           for (QRadioButton* family : taxDialog.findChildren<QRadioButton*>())
                               if (family->text() == u"同族会社"_s)
                                   family->click();
                           QPushButton* details = ButtonOf(taxDialog, u"留保課税..."_s);
                           if (details == nullptr)
                               return Seen{};
                           return InModal([details] { details->click(); },
                                          [key](QDialog& dialog) {
                                              if (qobject_cast<RetainedTaxDialog*>(&dialog) == nullptr)
                                                  return Seen{};
                                              return key ? PressF1(dialog)
                                                         : Click(
                                                               dialog.findChild<QPushButton*>(u"cmdHelp"_s));
                                          });
                       });
    };
    // The notice's ヘルプ, or F1 where the focus stands inside the notice (on the page list).
    const auto notice = [this](int page, bool key) {
        ResultWindow* window = main->findChild<ResultNoticeService*>()->show();
        if (window == nullptr)
            return Seen{};
        window->showPage(page);
        if (key) {
            auto* list = window->findChild<QListWidget*>();
            if (list == nullptr)
                return Seen{};
            main->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(main.get()));
            list->setFocus();
            QTest::keyClick(list, Qt::Key_F1);
            return LookAtHelp();
        }
        for (QAction* action : window->toolBar()->actions())
            if (action->text() == u"ヘルプ"_s) {
                // Its key, named in its tip.
                EXPECT_EQ(action->shortcut(), QKeySequence(Qt::Key_F1));
                EXPECT_TRUE(action->toolTip().endsWith(u"(F1)"_s)) << action->toolTip().toStdString();
                action->trigger();
            }
        return LookAtHelp();
    };
    const auto accounts = [this] {
        ResultWindow* window = main->findChild<ResultNoticeService*>()->show();
        if (window == nullptr)
            return Seen{};
        window->showPage(2);
        for (QToolButton* button : window->findChildren<QToolButton*>())
            if (button->toolTip() == u"計算科目確認"_s)
                return Click(button);
        return Seen{};
    };

    struct Command {
        QString what;
        std::function<Seen()> run;
        int context;
        bool searching;
    };
    std::vector<Command> commands{
        {u"ヘルプ → トピックの検索"_s,
         [this] {
             main->router().dispatch(u"IDM_HELPTOPIC"_s);
             return LookAtHelp();
         },
         HelpContext::Contents, true},
        {u"F1 in the main window"_s, [this] { return PressF1(*main); }, HelpContext::Contents, true},
        {u"ヘルプ → 経審対策マニュアル"_s,
         [this] {
             main->router().dispatch(u"IDM_QKMANUAL"_s);
             return LookAtHelp();
         },
         HelpContext::Contents, false},
        {u"税額の計算: ヘルプ"_s, [&] { return tax(false); }, HelpContext::Tax, false},
        {u"税額の計算: F1"_s, [&] { return tax(true); }, HelpContext::Tax, false},
        {u"留保金額の明細: ヘルプ"_s, [&] { return retainedTax(false); }, HelpContext::RetainedTax, false},
        {u"留保金額の明細: F1"_s, [&] { return retainedTax(true); }, HelpContext::RetainedTax, false},
        {u"結果通知書: 計算科目確認"_s, accounts, HelpContext::Accounts, false},
    };
    // Every window with a section of its own, by its button and by F1.
    for (const bool key : {false, true}) {
        const QString how = key ? u"F1"_s : u"ヘルプ"_s;
        for (int tab = 0; tab < HelpContext::OptionsTabs; ++tab)
            commands.push_back({u"オプション, tab %1: %2"_s.arg(tab + 1).arg(how),
                                [&options, tab, key] { return options(tab, key); },
                                HelpContext::OptionsFirstTab + tab, false});
        for (int page = 1; page <= HelpContext::NoticePages; ++page)
            commands.push_back({u"結果通知書, page %1: %2"_s.arg(page).arg(how),
                                [&notice, page, key] { return notice(page, key); },
                                HelpContext::NoticePageBase + page, false});
    }

    for (const Command& command : commands) {
        SCOPED_TRACE(command.what.toStdString());
        const Seen seen = command.run();
        ASSERT_TRUE(seen.shown) << "no help window";
        EXPECT_EQ(seen.heading.toStdString(), HelpTopicHeading(command.context).toStdString());
        EXPECT_EQ(seen.searching, command.searching);
    }
    EXPECT_EQ(ShownHelp(), nullptr);
}

class WindowHelpKeys : private ManualBesideTheProgram, public test::EveryChildWindow {};

// F1 with the focus inside the data review or any simulation input or result window opens the
// manual at that window's section (a simulation's input and result share its section), as the
// notice and the options do; before, every one of them opened the contents' search.
TEST_F(WindowHelpKeys, F1InTheDataReviewAndEverySimulationWindowOpensItsSection) {
    struct Opener {
        std::string name;
        std::function<QWidget*()> open;
        int context;
    };
    std::vector<Opener> openers{{"data review",
                                 [this]() -> QWidget* { return ReviewServiceOf(*main)->open(); },
                                 HelpContext::DataReview}};
    for (const std::int32_t kind :
         {SimKinds::Kojidaka, SimKinds::Taisyaku, SimKinds::Soneki, SimKinds::Rieki, SimKinds::Syokyaku,
          SimKinds::KojiSel, SimKinds::Syokuin, SimKinds::Kotei, SimKinds::KoteiSel, SimKinds::Saimu}) {
        openers.push_back({"input of kind " + std::to_string(kind),
                           [this, kind]() -> QWidget* { return openInput(kind); },
                           HelpContext::SimulationBase + kind});
        openers.push_back({"result of kind " + std::to_string(kind),
                           [this, kind]() -> QWidget* { return singleResult(kind); },
                           HelpContext::SimulationBase + kind});
    }
    openers.push_back({"technical-staff input", [this]() -> QWidget* { return staffInput(); },
                       HelpContext::SimulationBase + SimKinds::Gijyutu});
    openers.push_back({"technical-staff result", [this]() -> QWidget* { return staffResult(); },
                       HelpContext::SimulationBase + SimKinds::Gijyutu});
    openers.push_back({"full-automatic result", [this]() -> QWidget* { return fullAutomaticResult(); },
                       HelpContext::Omakase});
    for (const Opener& opener : openers) {
        SCOPED_TRACE(opener.name);
        QWidget* window = opener.open();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                const QWidget* focus = QApplication::focusWidget();
                return main->isEnabled() && focus != nullptr && window->isAncestorOf(focus);
            },
            5000))
            << "the keyboard never came into the window";
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        const Seen seen = LookAtHelp();
        ASSERT_TRUE(seen.shown) << "no help window";
        EXPECT_EQ(seen.heading.toStdString(), HelpTopicHeading(opener.context).toStdString());
        EXPECT_NE(seen.heading, HelpTopicHeading(HelpContext::Contents));
        EXPECT_FALSE(seen.searching);
        closeAll();
    }
}

} // namespace
} // namespace nv
