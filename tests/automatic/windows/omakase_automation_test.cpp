// A client over a private bus drives the program in this process: KvoShowForm, KvoLoadFile of the
// sample company, then KvoOmakaseSim, whose start dialog the user confirms; the full-automatic
// simulation runs and its result window opens.
#include "app/automation_program.h"
#include "automatic/windows/omakase_result_window.h"
#include "automatic/windows/omakase_start_dialog.h"
#include "frame/automation/automation_names.h"
#include "frame/automation/bus_call.h"
#include "frame/main/main_window.h"
#include "frame/options/dialog_runner.h"
#include "frame/session/session.h"
#include "simulation_windows/trade/gyosyu_sel_dialog.h"
#include "simulation_windows/trade/trade_lists.h"
#include "support/gui_app.h"
#include "support/recording_message_service.h"
#include "support/sample_company.h"
#include "support/test_environment.h"

#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

TEST(OmakaseAutomationTest, KvoOmakaseSimRunsTheSimulationAndOpensItsResultWindow) {
    test::guiApp();
    RecordingMessageService messages;
    ScopedMessageService scope(&messages);
    messages.setDefaultAnswer(Answer::OK);
    test::AutomationProgram program(u"omakase"_s);
    if (!program.busStarted())
        GTEST_SKIP() << "no session bus could be started";
    ASSERT_TRUE(program.registered());
    QTemporaryDir folder;
    MainWindow* main = program.showSample(folder);
    ASSERT_NE(main, nullptr);

    // The user confirms the start dialog with every code ticked, and then the trade chooser with
    // the first applied trade.
    int chosen = 0;
    ScopedDialogRunner chooser([&chosen](QDialog& dialog) {
        auto* trades = qobject_cast<GyosyuSelDialog*>(&dialog);
        if (trades == nullptr || trades->tradeLists()->appliedList()->count() == 0)
            return int(QDialog::Rejected);
        trades->tradeLists()->chooseSelected();
        chosen = static_cast<int>(trades->tradeLists()->choice().chosen().size());
        return trades->confirm() ? int(QDialog::Accepted) : int(QDialog::Rejected);
    });
    int listed = 0;
    QTimer confirm;
    QObject::connect(&confirm, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<OmakaseStartDialog*>(QApplication::activeModalWidget())) {
            confirm.stop();
            listed = dialog->list()->count();
            dialog->runChecked();
        }
    });
    confirm.start(20);
    const QDBusMessage omakase = program.call(u"KvoOmakaseSim"_s, {QVariant::fromValue(qint16(12))});
    confirm.stop();
    EXPECT_EQ(omakase.type(), QDBusMessage::ReplyMessage) << omakase.errorMessage().toStdString();
    EXPECT_EQ(listed, 28);
    EXPECT_EQ(chosen, 1);

    auto* result = qobject_cast<OmakaseResultWindow*>(main->childOfKind(u"Omakase"_s));
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->codeList()->count(), 28);
    EXPECT_GT(result->shownGrid().rows, result->shownGrid().fixedRows);
    result->closeWindow();
    QApplication::processEvents();
    messages.setDefaultAnswer(Answer::No);
}

} // namespace
