// A client over a private bus drives the program in this process: KvoShowForm, KvoLoadFile of the
// sample company, then KvoOmakaseSim, whose start dialog the user confirms (the full-automatic
// simulation runs and its result window opens) or closes without a run (the call is answered
// with why nothing ran).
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

#include <functional>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

class OmakaseAutomationTest : public test::SampleAutomationTest {};

TEST_F(OmakaseAutomationTest, KvoOmakaseSimRunsTheSimulationAndOpensItsResultWindow) {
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
}

// A start dialog that ends without a run is answered with an error that says why, never as a run:
// closed by the user, and also gone some other way (hidden without a close, deleted).
TEST_F(OmakaseAutomationTest, AStartDialogClosedWithoutARunIsAnsweredWithWhyNothingRan) {
    struct Case {
        const char* what;
        std::function<void(OmakaseStartDialog&)> close;
    };
    const Case cases[] = {
        {"閉じる", [](OmakaseStartDialog& dialog) { dialog.reject(); }},
        {"the close box", [](OmakaseStartDialog& dialog) { dialog.close(); }},
        {"hidden without a close", [](OmakaseStartDialog& dialog) { dialog.hide(); }},
        {"deleted", [](OmakaseStartDialog& dialog) { delete &dialog; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool shown = false;
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&] {
            if (auto* dialog = qobject_cast<OmakaseStartDialog*>(QApplication::activeModalWidget())) {
                closer.stop();
                shown = true;
                c.close(*dialog);
            }
        });
        closer.start(20);
        const QDBusMessage reply = program.call(u"KvoOmakaseSim"_s, {QVariant::fromValue(qint16(3))});
        closer.stop();
        EXPECT_TRUE(shown);
        EXPECT_EQ(reply.type(), QDBusMessage::ErrorMessage);
        EXPECT_EQ(reply.errorName(), automation::ErrorRefused.toString());
        EXPECT_TRUE(reply.errorMessage().contains(u"実行されませんでした"_s))
            << reply.errorMessage().toStdString();
        EXPECT_EQ(main->childOfKind(ChildKind::AutoResult), nullptr);
        EXPECT_FALSE(main->session().simulation().OmakaseRunning);
    }
}

} // namespace
