// A start by hand with a file beside the running program, in every state a hand-over can meet,
// on the session bus and on the local socket: each phase of the start (before the window, the
// password prompt answered and cancelled, the tables missing), a message box, the closing
// question and the save question answered each way, the moment of ending, the options dialog,
// each kind of preview, a print and a full-automatic run; then a hundred hand-overs in a row
// through one program, across its dialogs and previews, and a run through one program that starts
// with nothing open and goes into and out of the options dialog and the previews by each of their
// ways out, with files handed over as they close.  Each row says where the file ended up (opened by the
// running program, or by the second start, which became the program) and what the second start printed and
// returned.  The running program is this process's own; every second start is the program itself.

#include "app/composition_root.h"
#include "app/dialog_driving.h"
#include "automatic/windows/omakase_start_dialog.h"
#include "automatic/windows/omakase_windows.h"
#include "automatic/windows/slow_omakase_code.h"
#include "frame/automation/private_bus.h"
#include "frame/dialogs/file_dialogs.h"
#include "frame/main/main_window.h"
#include "frame/main/single_instance.h"
#include "frame/main/startup.h"
#include "frame/print/preview_window.h"
#include "frame/print/print_dialog.h"
#include "frame/print/print_status_window.h"
#include "frame/progress/simulation_progress_dialog.h"
#include "frame/session/session.h"
#include "frame/session/session_messages.h"
#include "platform/message_service.h"
#include "reports/samples/preview_openers.h"
#include "simulation/models/definition_files.h"
#include "support/gui_app.h"
#include "support/pdf_print_dialog.h"
#include "support/sample_company.h"
#include "support/test_environment.h"
#include "support/this_test_again.h"

#include <QAction>
#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QMdiArea>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

constexpr char ChannelVariable[] = "NV_TEST_HAND_OVER_CHANNEL";

// The program's questions, answered as the row's user answers them; a question may first let the
// row do something while it is up (as a real box runs its own event loop).
class RowMessages final : public MessageService {
public:
    Answer show(const MessageRequest& request) override {
        texts << request.text;
        if (whileUp && whileUpAt-- == 0) {
            auto during = std::exchange(whileUp, {});
            // Up as a box is: modal, in front of the program's windows.
            QDialog box;
            box.setModal(true);
            box.show();
            during(request);
        }
        if (!answers.empty()) {
            const Answer answer = answers.front();
            answers.erase(answers.begin());
            return answer;
        }
        // Unscripted, the user goes on (OK) and keeps the files as they are on disk.
        return request.text.contains(u"変更を保存しますか？"_s) ? Answer::No : Answer::OK;
    }
    QStringList texts;
    std::vector<Answer> answers;
    // Called while the question `whileUpAt` (0 the first from now) is up.
    std::function<void(const MessageRequest&)> whileUp;
    int whileUpAt = 0;
};

// The program's own file dialogs answered as the user answers them: a save goes beside the data
// as "saved.tdf"; nothing else is chosen.
class RowFileDialogs final : public FileDialogService {
public:
    FileChoice chooseOpenFile(QWidget*, AppSettings&) override { return {}; }
    FileChoice chooseSaveFile(QWidget*, AppSettings&, const QString& dataFileName) override {
        return {QFileInfo(dataFileName).absolutePath() + u"/saved.tdf"_s, false};
    }
    void showReverseHistory(QWidget*) override {}
};

// Whether a program holds the one-program name, on the bus or on the socket.
bool NameHeld() {
    const QString name = SingleInstance::DefaultName();
    if (const QDBusConnection bus = QDBusConnection::sessionBus();
        bus.isConnected() && bus.interface()->isServiceRegistered(SingleInstance::BusName(name)))
        return true;
    const QString folder = SingleInstance::SocketFolder();
    if (folder.isEmpty())
        return false;
    QLocalSocket socket;
    socket.connectToServer(folder + u'/' + name);
    const bool answered = socket.waitForConnected(1000);
    socket.abort();
    return answered;
}

// A start by hand with `file`, run beside the test's program; the test's events go on meanwhile.
class SecondStart {
public:
    explicit SecondStart(const QString& file) : m_file(file) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        m_process.setProcessEnvironment(environment);
        m_process.start(QStringLiteral(NV_PROGRAM_PATH), {file});
    }
    ~SecondStart() {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    SecondStart(const SecondStart&) = delete;
    SecondStart& operator=(const SecondStart&) = delete;

    QString said() {
        m_said += QString::fromUtf8(m_process.readAllStandardError());
        return m_said;
    }
    bool ended() const { return m_process.state() == QProcess::NotRunning; }
    // Waits until the start says that it waits for the program (its file is there, not opened).
    bool saysItWaits() {
        return QTest::qWaitFor([&] { return said().contains(HandOverWaitingNotice(m_file)) || ended(); },
                               60000) &&
               !ended();
    }
    bool waitForEnd() {
        return QTest::qWaitFor([&] { return ended(); }, 60000);
    }
    int exitCode() const { return m_process.exitCode(); }
    // Whether this start became the program: it holds the one-program name.  Looked at without
    // claiming the name: a claim by the test, made while this start claims it, could take the
    // socket's name from under it (a name nobody answers on is taken over), and this start would
    // then run on where nobody reaches it.
    bool becameTheProgram() {
        return QTest::qWaitFor([&] { return !ended() && NameHeld(); }, 60000);
    }

private:
    QString m_file;
    QProcess m_process;
    QString m_said;
};

// Where a row's file ends up.
enum class EndsIn {
    TheRunningProgram, // opened there; the second start says so and ends with 0
    TheSecondStart,    // given back: the second start became the program
    Nowhere,           // not opened; the second start says why and ends with another status
};

struct RowResult {
    QString openInFirst; // the file open in the test's program when it was last seen
    bool firstEnded = false;
};

// The test's program run as a start by hand with `first`, its user driven by `drive` once the
// main window is up (`drive` ends by leaving the program up or ending it).
class RunningProgram {
public:
    RunningProgram() = default;
    StartupHooks hooks;
    SessionPaths paths{test::GeneratedTablesFolder()};
    RowMessages messages;
    QPointer<MainWindow> window;
    std::function<void(MainWindow&)> drive;
    // Called when the program has let go of everything and its event loop ends.
    std::function<void()> atQuit;
    // The file open in the program when the second start had ended, or the program's end.
    QString openAtTheEnd;

    // The second start has ended (false: not within the bound); notes the file open then.
    bool secondStartEnded(SecondStart& second) {
        const bool ended = QTest::qWaitFor([&] { return second.ended(); }, 60000);
        MainWindow* shown = window.data();
        openAtTheEnd = shown != nullptr ? shown->session().document().DataFileName : QString();
        return ended;
    }

    void closeWindow() {
        if (MainWindow* shown = window.data())
            shown->close();
    }

    int run(const QString& first) {
        hooks.passwordLock =
            hooks.passwordLock ? hooks.passwordLock : [](const AppSettings&) { return true; };
        hooks.updateCheck = [] { return false; };
        hooks.wait = [](int) {};
        hooks.composeWindows = [this](MainWindow& built) {
            ComposeWindows(built);
            window = &built;
        };
        hooks.messages = &messages;
        // The user takes over once the main window is up and its load has finished; a look that
        // comes while the start-up still runs (in its own event loops) finds it not up and waits.
        // Gone with this run: a start that ended early leaves nothing for the next run.
        QTimer up;
        up.setInterval(20);
        QObject::connect(&up, &QTimer::timeout, [this, &up] {
            MainWindow* shown = window.data();
            if (shown == nullptr || !shown->isReady() || !shown->isVisible())
                return;
            up.stop();
            if (drive)
                drive(*shown);
        });
        up.start();
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, &up, [this] {
            if (atQuit)
                std::exchange(atQuit, {})();
        });
        RowFileDialogs dialogs;
        const ScopedFileDialogService useDialogs(&dialogs);
        // Without a file the start shows the open dialog, which the user cancels: nothing is open.
        QStringList arguments{u"norvesta"_s};
        if (!first.isEmpty())
            arguments << first;
        return RunProgram(*qApp, hooks, paths, arguments);
    }
};

struct Files {
    QTemporaryDir folder;
    QString copy(const QString& name) const {
        const QString path = folder.filePath(name);
        QFile::remove(path);
        return QFile::copy(test::SampleCompanyPath(), path) ? path : QString();
    }
};

void ExpectSecondStart(SecondStart& second, const QString& file, EndsIn where) {
    switch (where) {
    case EndsIn::TheRunningProgram:
        ASSERT_TRUE(second.waitForEnd()) << "the second start did not end";
        EXPECT_EQ(second.exitCode(), 0);
        EXPECT_TRUE(second.said().contains(HandOverNotice(file))) << second.said().toStdString();
        break;
    case EndsIn::TheSecondStart:
        EXPECT_TRUE(second.becameTheProgram())
            << "the second start did not become the program: " << second.said().toStdString();
        EXPECT_FALSE(second.said().contains(HandOverNotice(file)));
        break;
    case EndsIn::Nowhere:
        ASSERT_TRUE(second.waitForEnd()) << "the second start did not end";
        EXPECT_NE(second.exitCode(), 0);
        EXPECT_FALSE(second.said().contains(HandOverNotice(file))) << second.said().toStdString();
        break;
    }
}

// Every row: how it is brought about, and where its file ends up.
struct Row {
    const char* name;
    EndsIn where;
    std::function<void(RunningProgram&, const QString& file, std::unique_ptr<SecondStart>& second)> setUp;
};

// Starts the second start and waits until it waits for the program.
void HandOverAndWait(std::unique_ptr<SecondStart>& second, const QString& file) {
    second = std::make_unique<SecondStart>(file);
    EXPECT_TRUE(second->saysItWaits()) << "the second start did not wait: " << second->said().toStdString();
}

// While the modal window that `open` opens is up: hands over, then closes it with `close`.
void DuringModal(const std::function<void()>& open, const std::function<void()>& handOver,
                 const std::function<void(QWidget&)>& close) {
    bool seen = false;
    QTimer watch;
    watch.setInterval(20);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible())
            return;
        watch.stop();
        seen = true;
        handOver();
        close(*modal);
    });
    watch.start();
    open();
    EXPECT_TRUE(seen) << "no dialog opened";
}

void ChangeTheData(MainWindow& window) {
    window.session().applyCase([](ReviewModel&, SimulationState&) {});
}

std::vector<Row> EveryRow() {
    const auto endsAfter = [](const std::function<void(MainWindow&, const std::function<void()>&)>& state) {
        return [state](RunningProgram& program, const QString& file, std::unique_ptr<SecondStart>& second) {
            program.drive = [&program, state, file, &second](MainWindow& window) {
                state(window, [&] { HandOverAndWait(second, file); });
                // The user goes on and ends the program once the file is open.
                if (program.secondStartEnded(*second))
                    program.closeWindow();
            };
        };
    };
    const auto closingQuestion = [](bool changed, std::vector<Answer> answers) {
        return [changed, answers](RunningProgram& program, const QString& file,
                                  std::unique_ptr<SecondStart>& second) {
            program.drive = [&program, changed, answers, file, &second](MainWindow& window) {
                if (changed)
                    ChangeTheData(window);
                program.messages.answers = answers;
                // The hand-over meets the closing question, or with changed data the save question.
                program.messages.whileUpAt = changed ? 1 : 0;
                program.messages.whileUp = [&second, file](const MessageRequest&) {
                    HandOverAndWait(second, file);
                };
                const bool closed = window.close();
                if (!closed) {
                    // Kept open: the file opens (its own questions answered: end, do not save); the
                    // user then ends the program.
                    program.messages.answers = {Answer::OK, Answer::No, Answer::OK};
                    EXPECT_TRUE(program.secondStartEnded(*second));
                    program.closeWindow();
                }
            };
        };
    };
    return {
        {"before the window (the splash)", EndsIn::TheRunningProgram,
         [](RunningProgram& program, const QString& file, std::unique_ptr<SecondStart>& second) {
             program.hooks.showSplash = [&second, file] { HandOverAndWait(second, file); };
             program.drive = [&program, &second](MainWindow& window) {
                 EXPECT_TRUE(program.secondStartEnded(*second));
                 window.close();
             };
         }},
        {"the password prompt, answered", EndsIn::TheRunningProgram,
         [](RunningProgram& program, const QString& file, std::unique_ptr<SecondStart>& second) {
             program.hooks.passwordLock = [&second, file](const AppSettings&) {
                 HandOverAndWait(second, file);
                 return true;
             };
             program.drive = [&program, &second](MainWindow& window) {
                 EXPECT_TRUE(program.secondStartEnded(*second));
                 window.close();
             };
         }},
        {"the password prompt, cancelled", EndsIn::TheSecondStart,
         [](RunningProgram& program, const QString& file, std::unique_ptr<SecondStart>& second) {
             program.hooks.passwordLock = [&second, file](const AppSettings&) {
                 HandOverAndWait(second, file);
                 return false;
             };
         }},
        {"the tables missing", EndsIn::TheSecondStart,
         [](RunningProgram& program, const QString& file, std::unique_ptr<SecondStart>& second) {
             program.paths = SessionPaths{QDir::tempPath() + u"/no-tables-here"_s};
             program.hooks.showSplash = [&second, file] { HandOverAndWait(second, file); };
         }},
        {"a message box", EndsIn::TheRunningProgram,
         endsAfter([](MainWindow& window, const std::function<void()>& handOver) {
             QMessageBox box(QMessageBox::Information, u"経審ノルヴェスタ"_s, u"確認"_s, QMessageBox::Ok,
                             &window);
             DuringModal([&] { box.exec(); }, handOver,
                         [](QWidget& modal) { static_cast<QDialog&>(modal).accept(); });
         })},
        {"the options dialog", EndsIn::TheRunningProgram,
         endsAfter([](MainWindow& window, const std::function<void()>& handOver) {
             DuringModal([&] { window.router().dispatch(u"IDM_OPTION"_s); }, handOver,
                         [](QWidget& modal) { modal.close(); });
         })},
        {"the closing question, OK", EndsIn::TheSecondStart, closingQuestion(false, {Answer::OK})},
        {"the moment of ending", EndsIn::TheSecondStart,
         [](RunningProgram& program, const QString& file, std::unique_ptr<SecondStart>& second) {
             program.drive = [](MainWindow& window) { window.close(); };
             program.atQuit = [&second, file] { second = std::make_unique<SecondStart>(file); };
         }},
        {"the closing question, キャンセル", EndsIn::TheRunningProgram,
         closingQuestion(false, {Answer::Cancel})},
        {"the save question, はい", EndsIn::TheSecondStart, closingQuestion(true, {Answer::OK, Answer::Yes})},
        {"the save question, いいえ", EndsIn::TheSecondStart,
         closingQuestion(true, {Answer::OK, Answer::No})},
        {"the save question, キャンセル", EndsIn::TheRunningProgram,
         closingQuestion(true, {Answer::OK, Answer::Cancel})},
    };
}

// Each preview in place of the main window: the file waits until it has closed.
void PreviewRows(const QString& channel, Files& files) {
    RunningProgram program;
    std::vector<QString> names;
    program.drive = [&](MainWindow& window) {
        std::vector<std::shared_ptr<test::SampleSimReport>> kept;
        bool aReport = false;
        for (const test::PreviewOpener& opener : test::EveryPreviewOpener(window, window.session(), kept)) {
            const bool report = opener.name.startsWith(u"report of kind"_s);
            if (report && std::exchange(aReport, true))
                continue;
            SCOPED_TRACE((channel + u": preview: "_s + opener.name).toStdString());
            const QString file = files.copy(u"preview-%1.tdf"_s.arg(names.size()));
            names.push_back(file);
            opener.open();
            const QPointer<PreviewWindow> preview(test::PreviewOnScreen());
            ASSERT_FALSE(preview.isNull()) << "the preview did not open";
            std::unique_ptr<SecondStart> second;
            HandOverAndWait(second, file);
            EXPECT_NE(window.session().document().DataFileName, file) << "opened under the preview";
            preview->close();
            ExpectSecondStart(*second, file, EndsIn::TheRunningProgram);
            EXPECT_EQ(window.session().document().DataFileName, file);
        }
        window.close();
    };
    EXPECT_EQ(program.run(files.copy(u"first.tdf"_s)), 0);
    EXPECT_GE(names.size(), 3u) << "every kind of preview was met";
}

// A print under way from a preview, and a full-automatic run under way: the file waits until
// they have ended (and the preview has closed).
void PrintAndRunRows(const QString& channel, Files& files) {
    RunningProgram program;
    bool printed = false;
    bool ran = false;
    program.drive = [&](MainWindow& window) {
        {
            SCOPED_TRACE((channel + u": a print"_s).toStdString());
            std::vector<std::shared_ptr<test::SampleSimReport>> kept;
            const std::vector<test::PreviewOpener> openers =
                test::EveryPreviewOpener(window, window.session(), kept);
            openers.front().open();
            const QPointer<PreviewWindow> preview(test::PreviewOnScreen());
            ASSERT_FALSE(preview.isNull()) << "the preview did not open";
            const QString file = files.copy(u"printing.tdf"_s);
            std::unique_ptr<SecondStart> second;
            test::OnePagePdfPrintDialog dialog;
            dialog.outputFile = files.folder.filePath(u"printed.pdf"_s);
            const ScopedPrintDialogRunner runner(&dialog);
            SetPrintStatusHook([&](PrintStatusWindow&) {
                if (std::exchange(printed, true))
                    return;
                HandOverAndWait(second, file);
                EXPECT_NE(window.session().document().DataFileName, file) << "opened during the print";
            });
            preview->printDocument();
            SetPrintStatusHook({});
            EXPECT_TRUE(printed) << "the print ran";
            ASSERT_NE(second, nullptr);
            if (PreviewWindow* shown = preview.data())
                shown->close();
            ExpectSecondStart(*second, file, EndsIn::TheRunningProgram);
            EXPECT_EQ(window.session().document().DataFileName, file);
        }
        {
            SCOPED_TRACE((channel + u": a full-automatic run"_s).toStdString());
            window.workspace()->closeAllSubWindows();
            test::MakeTheDepreciationCodeSlow(window.session());
            const QString file = files.copy(u"running.tdf"_s);
            std::unique_ptr<SecondStart> second;
            test::WhenShown<OmakaseStartDialog> start([&](OmakaseStartDialog& dialog) {
                test::TickOmakaseCodes(dialog, {u"g0001"_s});
                auto* watch = new QTimer(&dialog);
                QObject::connect(watch, &QTimer::timeout, [&, watch, shown = &dialog] {
                    SimulationProgressDialog* progress = shown->calculationWindow();
                    if (progress == nullptr || shown->codeOnShow() != 0)
                        return;
                    watch->stop();
                    ran = true;
                    HandOverAndWait(second, file);
                    EXPECT_NE(window.session().document().DataFileName, file) << "opened during the run";
                    progress->requestCancel();
                });
                watch->start(5);
                dialog.runChecked();
            });
            window.router().dispatch(u"IDM_OMAKASE_ALL"_s);
            EXPECT_TRUE(start.seen());
            EXPECT_TRUE(ran) << "the run did not get under way";
            if (auto* omakase = window.findChild<OmakaseWindows*>();
                omakase != nullptr && omakase->resultWindow())
                omakase->resultWindow()->closeWindow();
            ASSERT_NE(second, nullptr);
            ExpectSecondStart(*second, file, EndsIn::TheRunningProgram);
            EXPECT_EQ(window.session().document().DataFileName, file);
        }
        window.close();
    };
    EXPECT_EQ(program.run(files.copy(u"first.tdf"_s)), 0);
    EXPECT_TRUE(printed && ran) << "every row was met";
}

// A hundred hand-overs through one program, one after another, in turn with nothing in front, a
// message box up and the notice preview in front: each opens.
void AHundredInARow(const QString& channel, Files& files) {
    RunningProgram program;
    int opened = 0;
    program.drive = [&](MainWindow& window) {
        std::vector<std::shared_ptr<test::SampleSimReport>> kept;
        const std::vector<test::PreviewOpener> openers =
            test::EveryPreviewOpener(window, window.session(), kept);
        for (int i = 0; i < 100; ++i) {
            SCOPED_TRACE((channel + u": hand-over %1"_s.arg(i)).toStdString());
            const QString file = files.copy(u"row-%1.tdf"_s.arg(i % 2));
            std::unique_ptr<SecondStart> second;
            switch (i % 3) {
            case 0:
                second = std::make_unique<SecondStart>(file);
                break;
            case 1: {
                QMessageBox box(QMessageBox::Information, u"経審ノルヴェスタ"_s, u"確認"_s, QMessageBox::Ok,
                                &window);
                DuringModal([&] { box.exec(); }, [&] { HandOverAndWait(second, file); },
                            [](QWidget& modal) { static_cast<QDialog&>(modal).accept(); });
                break;
            }
            default: {
                openers.front().open();
                const QPointer<PreviewWindow> preview(test::PreviewOnScreen());
                ASSERT_FALSE(preview.isNull());
                HandOverAndWait(second, file);
                preview->close();
                break;
            }
            }
            ASSERT_NE(second, nullptr);
            ExpectSecondStart(*second, file, EndsIn::TheRunningProgram);
            ASSERT_EQ(window.session().document().DataFileName, file) << "the program stopped taking files";
            ++opened;
        }
        window.close();
    };
    EXPECT_EQ(program.run(files.copy(u"first.tdf"_s)), 0);
    EXPECT_EQ(opened, 100);
}

// The button of `dialog` that says `text`.
QPushButton* ButtonSaying(QWidget& dialog, const QString& text) {
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
        if (button->text() == text)
            return button;
    return nullptr;
}

// A key typed into `window` once it is in front.
void TypeInto(QWidget& window, Qt::Key key) {
    EXPECT_TRUE(test::BringToFront(window)) << "the window did not come to the front";
    QTest::keyClick(test::KeyTarget(window), key);
}

// Hands `file` over just as a window closes: the second start is under way while the window goes,
// and the file may be taken before, during or after its close.
void HandOverAsItCloses(std::unique_ptr<SecondStart>& second, const QString& file) {
    second = std::make_unique<SecondStart>(file);
}

// Runs `then` once, when `window` leaves the screen; goes with the window.
class OnHide final : public QObject {
public:
    OnHide(QWidget& window, std::function<void()> then) : QObject(&window), m_then(std::move(then)) {
        window.installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == parent() && event->type() == QEvent::Hide && m_then)
            std::exchange(m_then, {})();
        return false;
    }

private:
    std::function<void()> m_then;
};

// One way of the user into a state and out of it, with a file handed over meanwhile.
struct WayOut {
    const char* name;
    std::function<void(MainWindow&, const test::PreviewOpener& notice, const test::PreviewOpener& omakase,
                       const QString& file, std::unique_ptr<SecondStart>& second)>
        run;
};

// The options dialog opened by the program's own command, a file handed over while it is up (or
// as it closes), then closed by `close`.
WayOut OptionsClosedBy(const char* name, bool asItCloses, std::function<void(QWidget&)> close) {
    return {name, [asItCloses, close = std::move(close)](MainWindow& window, const test::PreviewOpener&,
                                                         const test::PreviewOpener&, const QString& file,
                                                         std::unique_ptr<SecondStart>& second) {
                DuringModal([&] { window.router().dispatch(u"IDM_OPTION"_s); },
                            [&] {
                                if (asItCloses)
                                    HandOverAsItCloses(second, file);
                                else
                                    HandOverAndWait(second, file);
                            },
                            close);
                EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the options dialog stayed up";
            }};
}

// A preview in place of the main window, a file handed over while it is up, then closed by
// `close`.  `asItCloses`: the file is handed over from within the preview's close, once it has
// left the screen and before the main window is back.
WayOut PreviewClosedBy(const char* name, bool omakase, bool asItCloses,
                       std::function<void(PreviewWindow&)> close) {
    return {name, [omakase, asItCloses,
                   close = std::move(close)](MainWindow& window, const test::PreviewOpener& notice,
                                             const test::PreviewOpener& omakaseReport, const QString& file,
                                             std::unique_ptr<SecondStart>& second) {
                (omakase ? omakaseReport : notice).open();
                const QPointer<PreviewWindow> preview(test::PreviewOnScreen());
                ASSERT_FALSE(preview.isNull()) << "the preview did not open";
                if (asItCloses) {
                    // The request is taken (and answered, or held) while the close is still on
                    // the stack.
                    new OnHide(*preview, [&second, file] {
                        second = std::make_unique<SecondStart>(file);
                        EXPECT_TRUE(QTest::qWaitFor(
                            [&] {
                                return second->ended() ||
                                       second->said().contains(HandOverWaitingNotice(file));
                            },
                            60000));
                    });
                } else {
                    HandOverAndWait(second, file);
                    EXPECT_NE(window.session().document().DataFileName, file) << "opened under the preview";
                }
                close(*preview);
                EXPECT_TRUE(QTest::qWaitFor([&] {
                    const PreviewWindow* shown = preview.data();
                    return shown == nullptr || !shown->isVisible();
                })) << "the preview stayed up";
            }};
}

// Through one program, first with nothing open, then across every way into and out of the options
// dialog and the previews, and with files handed over as those windows close: after each, a file
// handed over with nothing in front opens at once.
void AcrossEveryWayOut(const QString& channel, Files& files) {
    RunningProgram program;
    int handedOver = 0;
    int opened = 0;
    const auto closeTool = [](PreviewWindow& preview) {
        QAction* door = preview.tool(u"door"_s);
        ASSERT_NE(door, nullptr);
        door->trigger();
    };
    const std::vector<WayOut> ways{
        OptionsClosedBy("the options dialog, OK", false,
                        [](QWidget& dialog) {
                            QPushButton* ok = ButtonSaying(dialog, u"OK"_s);
                            ASSERT_NE(ok, nullptr);
                            ok->click();
                        }),
        OptionsClosedBy("the options dialog, キャンセル", false,
                        [](QWidget& dialog) {
                            QPushButton* cancel = ButtonSaying(dialog, u"キャンセル"_s);
                            ASSERT_NE(cancel, nullptr);
                            cancel->click();
                        }),
        OptionsClosedBy("the options dialog, Esc", false,
                        [](QWidget& dialog) { TypeInto(dialog, Qt::Key_Escape); }),
        OptionsClosedBy("the options dialog, its window closed", false,
                        [](QWidget& dialog) { dialog.close(); }),
        OptionsClosedBy("the options dialog, handed over as it closes", true,
                        [](QWidget& dialog) { dialog.close(); }),
        PreviewClosedBy("the notice preview, 閉じる", false, false, closeTool),
        PreviewClosedBy("the notice preview, Esc", false, false,
                        [](PreviewWindow& preview) { TypeInto(preview, Qt::Key_Escape); }),
        PreviewClosedBy("the notice preview, its window closed", false, false,
                        [](PreviewWindow& preview) { preview.close(); }),
        PreviewClosedBy("the notice preview, handed over as it closes", false, true, closeTool),
        PreviewClosedBy("the full-automatic report, 閉じる", true, false, closeTool),
        PreviewClosedBy("the full-automatic report, Esc", true, false,
                        [](PreviewWindow& preview) { TypeInto(preview, Qt::Key_Escape); }),
        PreviewClosedBy("the full-automatic report, handed over as it closes", true, true,
                        [](PreviewWindow& preview) { preview.close(); }),
    };
    program.drive = [&](MainWindow& window) {
        const auto handOver =
            [&](const char* state,
                const std::function<void(const QString&, std::unique_ptr<SecondStart>&)>& during) {
                SCOPED_TRACE((channel + u": "_s + QString::fromUtf8(state)).toStdString());
                // A name of its own each time: the file shown tells which hand-over it was.
                const QString file = files.copy(u"way-%1.tdf"_s.arg(handedOver++));
                std::unique_ptr<SecondStart> second;
                during(file, second);
                ASSERT_NE(second, nullptr) << "the state was never met";
                ExpectSecondStart(*second, file, EndsIn::TheRunningProgram);
                ASSERT_EQ(window.session().document().DataFileName, file)
                    << "the program stopped taking files";
                ++opened;
            };
        const auto nothingInFront = [](const QString& file, std::unique_ptr<SecondStart>& second) {
            second = std::make_unique<SecondStart>(file);
        };
        ASSERT_FALSE(window.session().isOpen()) << "the program started with data open";
        handOver("nothing open", nothingInFront);
        // A program that stopped taking files takes none of the rest either: each would only wait
        // its bound.
        if (::testing::Test::HasFatalFailure()) {
            window.close();
            return;
        }
        std::vector<std::shared_ptr<test::SampleSimReport>> kept;
        const std::vector<test::PreviewOpener> openers =
            test::EveryPreviewOpener(window, window.session(), kept);
        const auto opener = [&](const QString& name) {
            const auto found =
                std::find_if(openers.begin(), openers.end(),
                             [&](const test::PreviewOpener& each) { return each.name == name; });
            EXPECT_NE(found, openers.end()) << name.toStdString();
            return found != openers.end() ? *found : test::PreviewOpener{};
        };
        const test::PreviewOpener notice = opener(u"result notice"_s);
        const test::PreviewOpener omakase = opener(u"full-automatic report"_s);
        ASSERT_TRUE(notice.open && omakase.open);
        for (const WayOut& way : ways) {
            handOver(way.name, [&](const QString& file, std::unique_ptr<SecondStart>& second) {
                way.run(window, notice, omakase, file, second);
            });
            handOver((QByteArray(way.name) + " (the next, with nothing in front)").constData(),
                     nothingInFront);
            if (::testing::Test::HasFatalFailure())
                break;
        }
        window.close();
    };
    EXPECT_EQ(program.run({}), 0);
    EXPECT_EQ(opened, 1 + 2 * int(ways.size()));
}

void EveryRowOn(const QString& channel) {
    SetSimFileFolder(test::GeneratedTablesFolder() + u"/SimFile/"_s);
    const auto simFiles = qScopeGuard([] { SetSimFileFolder({}); });
    Files files;
    ASSERT_TRUE(files.folder.isValid());
    for (const Row& row : EveryRow()) {
        SCOPED_TRACE((channel + u": "_s + QString::fromUtf8(row.name)).toStdString());
        RunningProgram program;
        std::unique_ptr<SecondStart> second;
        const QString file = files.copy(u"handed.tdf"_s);
        row.setUp(program, file, second);
        const int code = program.run(files.copy(u"first.tdf"_s));
        ASSERT_NE(second, nullptr) << "the row never handed over";
        ExpectSecondStart(*second, file, row.where);
        if (row.where == EndsIn::TheRunningProgram) {
            EXPECT_EQ(code, 0);
            EXPECT_EQ(program.openAtTheEnd, file) << "the running program did not open the file";
        } else {
            EXPECT_NE(program.openAtTheEnd, file);
        }
    }
    PreviewRows(channel, files);
    PrintAndRunRows(channel, files);
    AHundredInARow(channel, files);
    AcrossEveryWayOut(channel, files);
}

} // namespace

// On a bus of the test's own, and with no bus (the socket in the user's runtime folder): the test
// runs again in a process of its own for each.
TEST(HandOverInEveryState, EveryFileIsOpenedOrTheSecondStartSaysWhyNot) {
    test::guiApp();
    ASSERT_TRUE(QFileInfo(QStringLiteral(NV_PROGRAM_PATH)).isExecutable()) << "the program is not built";
    const QString channel = qEnvironmentVariable(ChannelVariable);
    if (channel.isEmpty()) {
        test::RunThisTestOnBothChannels(ChannelVariable, 1200000);
        return;
    }
    EveryRowOn(channel);
}
