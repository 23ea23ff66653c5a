// The main window's page setup (IDM_PAGESETTING): margins and orientation become the program's
// settings for every report kind and outlive the program.

#include "app/composition_root.h"
#include "frame/main/command_router.h"
#include "frame/main/main_window.h"
#include "frame/print/page_setup_dialog.h"
#include "frame/print/printer_settings.h"
#include "frame/session/session.h"
#include "support/gui_app.h"
#include "support/recording_message_service.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

using namespace nv;

// Runs the real command twice, cancelled and then accepted, and afterwards reads the settings back
// through a second Session.
TEST(PageSettingCommandTest, MarginsAndOrientationReachEveryKindAndOutliveTheProgram) {
    test::guiApp();
    RecordingMessageService recorder;
    ScopedMessageService scope(&recorder);
    Session session;
    session.loadSettings();
    MainWindow main(session);
    ComposeWindows(main);
    ASSERT_TRUE(main.router().isAvailable(QStringLiteral("IDM_PAGESETTING")));
    // The cancelled round has to come first: once an accepted round has stored 2500, the check
    // that a cancel leaves the margin alone could no longer hold.
    for (const bool ok : {false, true}) {
        QTimer answer;
        answer.setInterval(10);
        // The dispatch below does not return while the modal dialog is open, so the answer comes
        // from this timer, which ticks inside the dialog's own event loop and polls until the
        // dialog is the active modal widget.
        QObject::connect(&answer, &QTimer::timeout, [&answer, ok] {
            auto* dialog = qobject_cast<PageSetupDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr) {
                return;
            }
            // Stopped before answering, so that no later tick fills in the dialog again.
            answer.stop();
            dialog->marginBox(3)->setText(QStringLiteral("25"));
            dialog->landscapeOption()->setChecked(true);
            ok ? dialog->accept() : dialog->reject();
        });
        answer.start();
        main.router().dispatch(QStringLiteral("IDM_PAGESETTING"));
        answer.stop();
        // 25 typed in millimetres is kept as 2500 hundredths; comparing with `ok` expects that
        // value after the accept and any other after the cancel.
        EXPECT_EQ(session.settings().PrintMargins.MarginRight == 2500, ok);
    }
    for (const SimPrintSetting& kind : session.settings().AppOptions.SimPrint) {
        EXPECT_EQ(kind.SimOrient, 1);
    }
    // The first session is still alive here, so the values must have been stored by the command
    // itself, not by a session closing.
    Session restarted;
    restarted.loadSettings();
    EXPECT_EQ(restarted.settings().PrintMargins.MarginRight, 2500);
    EXPECT_EQ(restarted.settings().AppOptions.SimPrint[0].SimOrient, 1);
    EXPECT_EQ(restarted.settings().AppOptions.SimPrint[7].SimOrient, 1);
}

// The paper chosen with the command is the program's from then on, also after a restart; a user
// who never chose one has A4.
TEST(PageSettingCommandTest, ThePaperChosenOutlivesTheProgram) {
    test::guiApp();
    RecordingMessageService recorder;
    ScopedMessageService scope(&recorder);
    Session session;
    session.loadSettings();
    EXPECT_EQ(session.settings().PaperSize, PaperCode::A4);
    MainWindow main(session);
    ComposeWindows(main);
    QTimer answer;
    answer.setInterval(10);
    int offered = 0;
    QObject::connect(&answer, &QTimer::timeout, [&answer, &offered] {
        auto* dialog = qobject_cast<PageSetupDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) {
            return;
        }
        answer.stop();
        // Read before the next line moves the selection, as currentData() would then give A3.
        offered = dialog->paperList()->currentData().toInt();
        // Looked up by paper code, so the order of the list does not matter.
        dialog->paperList()->setCurrentIndex(dialog->paperList()->findData(PaperCode::A3));
        dialog->accept();
    });
    answer.start();
    main.router().dispatch(QStringLiteral("IDM_PAGESETTING"));
    answer.stop();
    EXPECT_EQ(offered, PaperCode::A4);
    EXPECT_EQ(session.settings().PaperSize, PaperCode::A3);
    Session restarted;
    restarted.loadSettings();
    EXPECT_EQ(restarted.settings().PaperSize, PaperCode::A3);
}
