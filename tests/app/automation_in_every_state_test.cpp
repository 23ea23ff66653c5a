// Every automation member and property called on the composed program, over a bus of the test's
// own, in every state a user can put the program in: no file, a file open with changes, a modal
// dialog, a message box, each preview standing in for the main window, a print under way from a
// preview, a full-automatic run under way, a simulation's result window open and the reverse
// wizard.  Each call is answered as the README's table says; afterwards the same main window is up
// with the user's changed data, and closing it still asks whether to save them.

#include "app/automation_program.h"
#include "app/dialog_driving.h"
#include "automatic/windows/gyakusan_wizard.h"
#include "automatic/windows/omakase_start_dialog.h"
#include "automatic/windows/omakase_windows.h"
#include "automatic/windows/slow_omakase_code.h"
#include "frame/automation/private_bus.h"
#include "frame/main/main_window.h"
#include "frame/print/preview_window.h"
#include "frame/print/print_status_window.h"
#include "frame/progress/simulation_progress_dialog.h"
#include "frame/session/session_messages.h"
#include "model/working_data.h"
#include "reports/samples/preview_openers.h"
#include "simulation/core/simulation_records.h"
#include "simulation/models/definition_files.h"
#include "simulation_windows/sim_input_window.h"
#include "simulation_windows/sim_result_window.h"
#include "simulation_windows/simulation_windows.h"
#include "simulation_windows/trade/syokuin_limit_panel.h"
#include "support/pdf_print_dialog.h"
#include "support/this_test_again.h"

#include <QDBusVariant>
#include <QLineEdit>
#include <QMdiArea>
#include <QMessageBox>
#include <QPointer>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

// Whether `window` is still there and shown.
bool EveryStateWindowShown(const QWidget* window) {
    return window != nullptr && window->isVisible();
}

// What a state's calls are answered: "" for a reply, else the error's name.
struct EveryStateExpectation {
    QString showForm;
    QString omakase;
    QString load;
    QString fileName; // what KvoFName reads
    // Where KvoOmakaseSim is refused at once, without the start dialog: words its text says why with.
    QString omakaseWhy = {};
};

class EveryStateCalls {
public:
    EveryStateCalls(test::AutomationProgram& program, RecordingMessageService& messages, QString sample)
        : m_program(program), m_messages(messages), m_sample(std::move(sample)) {}

    // Calls every member and property in the state the program is in now and checks the answers.
    // A client's KvoOmakaseSim that opens the start dialog finds it closed by `closeStartDialog`.
    void check(const QString& state, const EveryStateExpectation& expected) {
        SCOPED_TRACE(state.toStdString());
        ++m_checked;
        const QString interface = automation::InterfaceName.toString();
        const QString properties = u"org.freedesktop.DBus.Properties"_s;
        const auto property = [&](const QString& name) {
            const QDBusMessage reply =
                test::CallAutomation(m_program.client(), properties, u"Get"_s, {interface, name}, 10000);
            EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << name.toStdString();
            return reply.arguments().value(0).value<QDBusVariant>().variant();
        };
        EXPECT_TRUE(property(u"KvoSimReady"_s).toBool()) << "the program is up";
        EXPECT_FALSE(property(u"KvoEnd"_s).toBool());
        EXPECT_EQ(property(u"KvoFName"_s).toString(), expected.fileName);
        const QDBusMessage all =
            test::CallAutomation(m_program.client(), properties, u"GetAll"_s, {interface}, 10000);
        EXPECT_EQ(all.type(), QDBusMessage::ReplyMessage);
        const QDBusMessage written =
            test::CallAutomation(m_program.client(), properties, u"Set"_s,
                                 {interface, u"KvoEnd"_s, QVariant::fromValue(QDBusVariant(false))}, 10000);
        EXPECT_EQ(written.type(), QDBusMessage::ReplyMessage) << written.errorMessage().toStdString();

        MainWindow* before = m_program.host().mainWindow();
        const auto expectAnswer = [](const char* member, const QDBusMessage& reply, const QString& error) {
            EXPECT_NE(reply.type(), QDBusMessage::InvalidMessage) << member << " got no answer";
            if (error.isEmpty())
                EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage)
                    << member << ": " << reply.errorName().toStdString() << " "
                    << reply.errorMessage().toStdString();
            else
                EXPECT_EQ(reply.errorName().toStdString(), error.toStdString())
                    << member << ": " << reply.errorMessage().toStdString();
        };
        expectAnswer("KvoShowForm", m_program.call(u"KvoShowForm"_s), expected.showForm);
        EXPECT_EQ(m_program.host().mainWindow(), before) << "KvoShowForm built the main window anew";
        {
            // A start dialog the call opens is closed as the user closes it, without a run; a
            // dialog of the user's that is up already is left alone.
            std::optional<test::WhenShown<OmakaseStartDialog>> close;
            if (QApplication::activeModalWidget() == nullptr)
                close.emplace([](OmakaseStartDialog& dialog) { dialog.reject(); });
            const QDBusMessage omakase =
                m_program.call(u"KvoOmakaseSim"_s, {QVariant::fromValue(qint16(12))});
            expectAnswer("KvoOmakaseSim", omakase, expected.omakase);
            if (!expected.omakaseWhy.isEmpty()) {
                EXPECT_TRUE(omakase.errorMessage().contains(expected.omakaseWhy))
                    << "KvoOmakaseSim: " << omakase.errorMessage().toStdString();
                EXPECT_FALSE(close && close->seen()) << "KvoOmakaseSim opened the start dialog";
            }
        }
        // The question whether to end the simulation is answered キャンセル: the open data stay.
        m_messages.queueAnswer(Answer::Cancel);
        expectAnswer("KvoLoadFile", m_program.call(u"KvoLoadFile"_s, {m_sample}), expected.load);
        m_messages.clear();
        EXPECT_EQ(m_program.host().mainWindow(), before);
        // Only a load that was answered with success opened its file.
        EXPECT_EQ(property(u"KvoFName"_s).toString(), expected.load.isEmpty() ? m_sample : expected.fileName);
    }

    int checked() const { return m_checked; }

private:
    test::AutomationProgram& m_program;
    RecordingMessageService& m_messages;
    QString m_sample;
    int m_checked = 0;
};

// Set in the process that runs the test again with a bus of the test's own as its session bus.
constexpr char OwnSessionBus[] = "NV_TEST_OWN_SESSION_BUS";

// The test runs again in a process of its own whose session bus is a bus the test started: the
// program meets its client there, and nothing it does on its session bus reaches the user's.  A bus
// that cannot be started fails the test; it is never skipped.
TEST(AutomationInEveryState, EveryCallIsAnsweredAndNothingIsLost) {
    QApplication& app = test::guiApp();
    (void)app;
    if (!qEnvironmentVariableIsSet(OwnSessionBus)) {
        test::PrivateBus bus;
        ASSERT_FALSE(bus.address().isEmpty())
            << "no session bus could be started (dbus-daemon, which scripts/setup installs)";
        QProcessEnvironment session;
        session.insert(u"DBUS_SESSION_BUS_ADDRESS"_s, bus.address());
        session.insert(QString::fromLatin1(OwnSessionBus), u"1"_s);
        const test::RunAgain run = test::RunThisTestAgain(session);
        EXPECT_TRUE(run.passed) << run.output.toStdString();
        return;
    }
    SetSimFileFolder(test::GeneratedTablesFolder() + u"/SimFile/"_s);
    const auto simFiles = qScopeGuard([] { SetSimFileFolder({}); });
    RecordingMessageService messages;
    ScopedMessageService scope(&messages);
    // Questions not scripted below are answered キャンセル: nothing of the user's goes.
    messages.setDefaultAnswer(Answer::Cancel);
    test::AutomationProgram program(u"every-state"_s, qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS"));
    ASSERT_TRUE(program.busStarted());
    ASSERT_TRUE(program.registered());
    QTemporaryDir folder;
    const QString sample = folder.filePath(u"sample-company.tdf"_s);
    ASSERT_TRUE(QFile::copy(test::SampleCompanyPath(), sample));
    EveryStateCalls calls(program, messages, sample);

    const QString busy = automation::ErrorBusy.toString();
    const QString refused = automation::ErrorRefused.toString();
    const QString declined = automation::ErrorDeclined.toString();

    // No file: the client's own start, then every call; the load opens the sample.
    ASSERT_EQ(program.call(u"KvoShowForm"_s).type(), QDBusMessage::ReplyMessage);
    const QPointer<MainWindow> main = program.host().mainWindow();
    ASSERT_FALSE(main.isNull());
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.data(), 3000));
    calls.check(u"no file"_s, {{}, refused, {}, {}, u"データファイルが開かれていない"_s});
    Session& session = *program.host().session();
    ASSERT_TRUE(session.isOpen());

    // A file open with changes: from here on every state must leave them as they are.
    session.applyCase([](ReviewModel& model, SimulationState&) {
        model.work.WorkSummary[siHankanhi] = model.work.WorkSummary[siHankanhi] + Decimal(1000);
    });
    ASSERT_TRUE(session.isDirty());
    WorkingData changed = session.work();
    const EveryStateExpectation idle{{}, refused, declined, sample};
    const EveryStateExpectation userBusy{{}, busy, busy, sample};
    calls.check(u"a file open with changes"_s, idle);

    // A modal dialog the user opened: the full-automatic start dialog.
    {
        test::WhenShown<OmakaseStartDialog> during([&](OmakaseStartDialog& dialog) {
            calls.check(u"a modal dialog"_s, userBusy);
            dialog.reject();
        });
        main->router().dispatch(u"IDM_OMAKASE_ALL"_s);
        EXPECT_TRUE(during.seen());
    }

    // A message box in front.
    {
        QMessageBox box(QMessageBox::Information, u"経審ノルヴェスタ"_s, u"確認"_s, QMessageBox::Ok,
                        main.data());
        QTimer::singleShot(0, &box, [&] {
            calls.check(u"a message box"_s, userBusy);
            box.accept();
        });
        box.exec();
    }

    // The reverse wizard.
    {
        bool seen = false;
        QTimer drive;
        drive.setInterval(10);
        QObject::connect(&drive, &QTimer::timeout, [&] {
            auto* wizard = qobject_cast<GyakusanWizard*>(QApplication::activeModalWidget());
            if (wizard == nullptr || !wizard->isVisible())
                return;
            drive.stop();
            seen = true;
            calls.check(u"the reverse wizard"_s, userBusy);
            messages.queueAnswer(Answer::OK); // 中止
            wizard->cancelClicked();
        });
        drive.start();
        main->router().dispatch(u"IDM_SIMULATIONREVERSE"_s);
        EXPECT_TRUE(seen);
    }

    // A simulation's result window, as the user gets it: the employee-count simulation run from
    // its input window around the sample's 48 construction employees.  It refuses a full-automatic
    // run, and a load asks first.
    {
        auto* simulations = main->findChild<SimulationWindows*>();
        ASSERT_NE(simulations, nullptr);
        main->router().dispatch(u"IDM_SIMULATION%1"_s.arg(SimKinds::Syokuin + 1));
        SimInputWindow* input = simulations->inputWindow();
        ASSERT_NE(input, nullptr) << "the employee-count input did not open";
        auto* limits = input->findChild<SyokuinLimitPanel*>();
        ASSERT_NE(limits, nullptr);
        limits->limitBox(0)->setText(u"45"_s);
        limits->limitBox(1)->setText(u"50"_s);
        ASSERT_TRUE(input->StartSimulation());
        const QPointer<SimResultWindow> result = simulations->resultWindow();
        ASSERT_FALSE(result.isNull()) << "the run opened no result window";
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                MainWindow* shown = main.data();
                return shown != nullptr && result.data() != nullptr && shown->activeChild() == result.data();
            },
            5000))
            << "the result window is not the active one";
        // Refused at once while the result is open, where the idle program opens the start dialog.
        calls.check(u"a result window"_s, {{}, refused, declined, sample, u"シミュレーション結果を閉じて"_s});
        // Closed without applying a case: the user's data stay as they were.
        ASSERT_FALSE(result.isNull()) << "the result window went during the calls";
        messages.setDefaultAnswer(Answer::No);
        simulations->closeAll();
        messages.setDefaultAnswer(Answer::Cancel);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !EveryStateWindowShown(result.data()); }, 5000));
        QApplication::processEvents();
        EXPECT_TRUE(session.work() == changed) << "the result window left its preview in the data";
    }

    // Each preview in place of the main window, and a print under way from the first of them
    // (printed first: a print under way is where a start-up run again did its worst).
    std::vector<std::shared_ptr<test::SampleSimReport>> kept;
    // Each kind of preview: the notice, the table of changes, the first simulation report (the
    // others differ only in their pages) and the full-automatic report.
    std::vector<test::PreviewOpener> openers;
    bool aReport = false;
    for (test::PreviewOpener& opener : test::EveryPreviewOpener(*main, session, kept)) {
        const bool report = opener.name.startsWith(u"report of kind"_s);
        if (!report || !std::exchange(aReport, true))
            openers.push_back(std::move(opener));
    }
    const EveryStateExpectation previewUp{{}, busy, busy, sample};
    bool printed = false;
    for (const test::PreviewOpener& opener : openers) {
        SCOPED_TRACE(opener.name.toStdString());
        opener.open();
        PreviewWindow* shown = test::PreviewOnScreen();
        ASSERT_NE(shown, nullptr);
        const QPointer<PreviewWindow> preview(shown);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return main.data() != nullptr && !EveryStateWindowShown(main.data()); }, 3000))
            << "the preview stands in for the main window";
        if (!printed) {
            printed = true;
            test::OnePagePdfPrintDialog dialog;
            dialog.outputFile = folder.filePath(u"printed.pdf"_s);
            ScopedPrintDialogRunner runner(&dialog);
            bool during = false;
            SetPrintStatusHook([&](PrintStatusWindow&) {
                if (std::exchange(during, true))
                    return;
                calls.check(u"a print under way"_s, userBusy);
            });
            preview->printDocument();
            SetPrintStatusHook({});
            EXPECT_TRUE(during) << "the print ran";
            ASSERT_FALSE(preview.isNull());
        }
        calls.check(u"preview: "_s + opener.name, previewUp);
        ASSERT_FALSE(preview.isNull()) << "the preview is still up";
        EXPECT_TRUE(preview->isVisible());
        EXPECT_FALSE(main->isVisible()) << "the preview is still in front";

        preview->close();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !EveryStateWindowShown(preview.data()); }, 3000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return EveryStateWindowShown(main.data()); }, 3000));
    }

    // A full-automatic run under way: the calls while its calculation window is up, then キャンセル.
    // The user's change is one that keeps a code running for seconds.
    {
        // The windows the previews were opened from go first: a run starts only over the data.
        messages.setDefaultAnswer(Answer::OK);
        main->workspace()->closeAllSubWindows();
        QApplication::processEvents();
        test::MakeTheDepreciationCodeSlow(session);
        changed = session.work();
        bool during = false;
        test::WhenShown<OmakaseStartDialog> start([&](OmakaseStartDialog& dialog) {
            test::TickOmakaseCodes(dialog, {u"g0001"_s});
            auto* watch = new QTimer(&dialog);
            QObject::connect(watch, &QTimer::timeout, [&, watch, shown = &dialog] {
                SimulationProgressDialog* window = shown->calculationWindow();
                if (window == nullptr || shown->codeOnShow() != 0)
                    return;
                watch->stop();
                during = true;
                calls.check(u"a full-automatic run under way"_s, userBusy);
                window->requestCancel();
            });
            watch->start(5);
            dialog.runChecked();
        });
        // The run's own questions are answered as the user who started it answers them.
        main->router().dispatch(u"IDM_OMAKASE_ALL"_s);
        messages.setDefaultAnswer(Answer::Cancel);
        EXPECT_TRUE(start.seen());
        EXPECT_TRUE(during) << (messages.count() > 0 ? messages.last().text.toStdString() : std::string());
        if (auto* windows = main->findChild<OmakaseWindows*>(); windows != nullptr && windows->resultWindow())
            windows->resultWindow()->closeWindow();
        QApplication::processEvents();
    }

    // Nothing was lost: the same main window holds the changed data, and closing it still asks
    // whether to save them (キャンセル keeps it open).
    ASSERT_FALSE(main.isNull());
    EXPECT_EQ(program.host().mainWindow(), main.data());
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(session.document().DataFileName, sample);
    EXPECT_TRUE(session.isDirty());
    EXPECT_TRUE(session.work() == changed);
    messages.clear();
    messages.queueAnswers({Answer::OK, Answer::Cancel});
    EXPECT_FALSE(main->close());
    ASSERT_EQ(messages.count(), 2u);
    EXPECT_EQ(messages.last().text, SessionMessages::SaveChanges(u"sample-company.tdf"_s));
    EXPECT_FALSE(main.isNull());
    // Every state was reached: six, each preview, the print and the run.
    EXPECT_EQ(calls.checked(), 6 + int(openers.size()) + 2);

    messages.setDefaultAnswer(Answer::No);
    if (!main.isNull())
        main->close();
    QApplication::processEvents();
}

} // namespace
