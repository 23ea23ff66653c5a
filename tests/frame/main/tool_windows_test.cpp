#include "frame/main/child_capabilities.h"
#include "frame/main/command_router.h"
#include "frame/main/main_window.h"
#include "frame/main/tool_registry.h"
#include "frame/main/tool_table.h"
#include "frame/main/tool_windows.h"
#include "frame/options/dialog_runner.h"
#include "frame/options/options_dialog.h"
#include "frame/password/password_windows.h"
#include "frame/rank/rank_editor_window.h"
#include "frame/session/session.h"
#include "frame/splash/splash_window.h"
#include "support/sample_company.h"
#include "support/sample_main_window.h"
#include "support/test_environment.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace nv {
namespace {

using namespace Qt::StringLiterals;

// The main window on a session with the scoring tables; a test that needs data opens a copy of
// the sample company.
class ToolWindowsTest : public ::testing::Test, protected test::SampleMainWindow {
protected:
    // Runs the menu command `id` with `answer` standing in for the user of the dialog it shows;
    // false when no dialog was shown.
    bool runCommand(const QString& id, const std::function<int(QDialog&)>& answer) {
        bool shown = false;
        ScopedDialogRunner runner([&](QDialog& dialog) {
            shown = true;
            return answer(dialog);
        });
        window->tools().action(id)->trigger();
        return shown;
    }
    int x1Average() const { return session.data().ShinsaRecord[session.data().CurPeriod].X1Average; }

    // The window under test.
    std::unique_ptr<MainWindow>& window = main;
};

TEST_F(ToolWindowsTest, TheToolAndHelpCommandsAreAliveWithTheirWindows) {
    for (const QString& id : {u"IDM_OPTION"_s, u"IDM_SETRANK"_s, u"IDM_PASSWORD"_s, u"IDM_APPVERSION"_s,
                              u"IDM_UPDATE"_s, u"IDM_UPDATESETTING"_s})
        EXPECT_TRUE(window->router().isAvailable(id)) << id.toStdString();
    // With nothing open the tool state allows the options, the rank tables and the version.
    for (const QString& id : {u"IDM_OPTION"_s, u"IDM_SETRANK"_s, u"IDM_APPVERSION"_s})
        EXPECT_TRUE(window->tools().action(id)->isEnabled()) << id.toStdString();
}

// OK with a changed calculation method marks the data as changed and recalculates; OK without a
// change and Cancel after a change leave the data as it was.
TEST_F(ToolWindowsTest, OptionsReachTheDataThroughTheSession) {
    ASSERT_TRUE(openSampleInMain());
    struct Case {
        const char* name;
        bool changeMethod;
        bool ok;
        bool dirty;
    };
    for (const Case& c :
         {Case{"method changed, OK", true, true, true}, Case{"nothing changed, OK", false, true, false},
          Case{"method changed, Cancel", true, false, false}}) {
        // Reopened for each case; changed data of the case before is not saved.
        if (session.isDirty())
            messages.queueAnswers({Answer::OK, Answer::No});
        ASSERT_TRUE(window->mnuFileOpen_Click(test::SampleCompanyPath())) << c.name;
        ASSERT_FALSE(session.isDirty()) << c.name;
        const int before = x1Average();
        int scoresChanged = 0;
        const QMetaObject::Connection counting =
            QObject::connect(&session, &Session::scoresChanged, [&scoresChanged] { ++scoresChanged; });
        EXPECT_TRUE(runCommand(u"IDM_OPTION"_s, [&](QDialog& dialog) {
            auto& options = dynamic_cast<OptionsDialog&>(dialog);
            if (c.changeMethod) {
                const int other = options.methodOption(0, 0)->isChecked() ? 1 : 0;
                options.methodOption(0, other)->setChecked(true);
            }
            if (c.ok)
                options.confirm();
            else
                options.reject();
            return options.result();
        })) << c.name;
        QObject::disconnect(counting);
        EXPECT_EQ(session.isDirty(), c.dirty) << c.name;
        EXPECT_EQ(x1Average() != before, c.dirty) << c.name;
        EXPECT_GE(scoresChanged, 1) << c.name << ": the settings reach the calculation";
    }
}

TEST_F(ToolWindowsTest, TheRankEditorTakesTheEditCommandsWhileOpen) {
    RankTables tables = session.model().ranks;
    tables.RankTable[0] = {{u"A"_s, 0, 800}, {u"B"_s, 799, 0}};
    tables.RankCount[0] = 2;
    session.setRankTables(tables);

    struct Case {
        const char* name;
        bool ok;
        QString firstRank;
        int firstLower;
    };
    for (const Case& c : {Case{"Cancel", false, u"A"_s, 800}, Case{"OK", true, u"S"_s, 900}}) {
        bool targetWhileOpen = false;
        EXPECT_TRUE(runCommand(u"IDM_SETRANK"_s, [&](QDialog& dialog) {
            auto& editor = dynamic_cast<RankEditorWindow&>(dialog);
            QApplication::clipboard()->setText(u"S\t900\n"_s);
            editor.gridView()->setCurrentIndex(editor.gridView()->model()->index(0, 0));
            // The main window's paste command, as from its pop-up menu.
            window->router().dispatch(u"IDM_PPASTE"_s);
            targetWhileOpen = editor.gridView()->model()->index(0, 0).data().toString() == u"S"_s;
            if (c.ok)
                editor.confirm();
            else
                editor.reject();
            return editor.result();
        })) << c.name;
        EXPECT_TRUE(targetWhileOpen) << c.name << ": the paste reached the editor";
        const RankRow& first = session.model().ranks.RankTable[0][0];
        EXPECT_EQ(first.RankSymbol, c.firstRank) << c.name;
        EXPECT_EQ(first.LowerP, c.firstLower) << c.name;
    }
    // Closed, the editor takes no command any more: a paste goes nowhere and breaks nothing.
    window->router().dispatch(u"IDM_PPASTE"_s);
    EXPECT_EQ(session.model().ranks.RankTable[0][0].RankSymbol, u"S"_s);
}

// Closing a tool window puts back the tool state of the window under it: the simulation menu's
// (its menu on), or that of a result notice in front.  The editor runs modally for real here,
// with its pop-up menu asked for, as a user would.
TEST_F(ToolWindowsTest, ClosingTheRankEditorPutsBackTheStateOfTheWindowUnder) {
    ASSERT_TRUE(openSampleInMain());
    // The result notice's command, which the program's composition root provides.
    window->router().registerService(Service::ResultNotice, [](int) {});
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    const auto closeEditor = [this](bool ok) {
        QTimer::singleShot(0, [this, ok] {
            auto* editor = qobject_cast<RankEditorWindow*>(QApplication::activeModalWidget());
            ASSERT_NE(editor, nullptr);
            emit editor->gridView()->customContextMenuRequested(QPoint(5, 5));
            if (QMenu* popup = window->tools().menu(u"IDM_POPUP1"_s))
                popup->close();
            if (ok)
                editor->confirm();
            else
                editor->reject();
        });
        window->tools().action(u"IDM_SETRANK"_s)->trigger();
    };
    for (const bool ok : {true, false}) {
        window->showSimulationMenu();
        ASSERT_EQ(window->tools().states().state(), ToolState::SimMenu);
        closeEditor(ok);
        QApplication::processEvents();
        EXPECT_EQ(window->tools().states().state(), ToolState::SimMenu) << ok;
        for (const QString& id : {u"IDM_SIMULATION"_s, u"IDM_SIMMENU"_s, u"IDM_VIEWKEKKA"_s})
            EXPECT_TRUE(window->tools().action(id)->isEnabled()) << id.toStdString() << " " << ok;
        EXPECT_FALSE(window->tools().action(u"IDM_POPUP1"_s)->isEnabled()) << ok;
    }

    // A result notice in front: its state comes back after the password window.
    auto* notice = new QWidget;
    QMdiSubWindow* frame = window->addChild(notice, ChildKind::ResultNotice, 0);
    frame->show();
    window->workspace()->setActiveSubWindow(frame);
    ASSERT_EQ(window->tools().states().state(), ToolState::ResultNotice);
    bool shown = false;
    QTimer::singleShot(0, [&shown] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            shown = true;
            modal->close();
        }
    });
    window->tools().action(u"IDM_PASSWORD"_s)->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(shown);
    EXPECT_EQ(window->tools().states().state(), ToolState::ResultNotice);
}

TEST_F(ToolWindowsTest, APasswordSetThroughItsWindowIsInTheSettingsTheSessionSaves) {
    EXPECT_TRUE(runCommand(u"IDM_PASSWORD"_s, [](QDialog& dialog) {
        auto& password = dynamic_cast<SetPasswordWindow&>(dialog);
        password.usePassBox()->setChecked(true);
        password.newField()->setText(u"Secret1"_s);
        password.confirmationField()->setText(u"Secret1"_s);
        password.confirm();
        return password.result();
    }));
    const PasswordInfoData& info = session.settings().PasswordInfo;
    EXPECT_TRUE(info.UsePass);
    EXPECT_FALSE(info.PasswordHash.isEmpty());
    EXPECT_FALSE(info.PasswordHash.contains(u"Secret1"_s, Qt::CaseInsensitive));
    EXPECT_TRUE(PasswordEntryMatches(info, u"secret1"_s));
}

TEST_F(ToolWindowsTest, TheVersionCommandShowsTheProgramsVersion) {
    const QString before = QCoreApplication::applicationVersion();
    QCoreApplication::setApplicationVersion(u"2.5"_s);
    QString shown;
    bool versionMode = false;
    EXPECT_TRUE(runCommand(u"IDM_APPVERSION"_s, [&](QDialog& dialog) {
        auto& splash = dynamic_cast<SplashWindow&>(dialog);
        versionMode = splash.VersionInfoMode();
        shown = splash.versionLabel()->text();
        return int(QDialog::Accepted);
    }));
    QCoreApplication::setApplicationVersion(before);
    EXPECT_TRUE(versionMode);
    EXPECT_EQ(shown, SplashVersionText(u"2.5"_s));
}

} // namespace
} // namespace nv
