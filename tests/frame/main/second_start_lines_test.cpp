// What a start by hand says while it waits for the running program, on the session bus and on the
// local socket: within a second of its start a line that is true of the program's state, a new
// line when that state changes, and a program that says nothing (stopped) reported as such within
// a bound, after which the file is not opened there when the program comes back.

#include "frame/automation/private_bus.h"
#include "frame/main/main_window.h"
#include "frame/main/single_instance.h"
#include "frame/main/startup.h"
#include "frame/session/session.h"
#include "platform/message_service.h"
#include "support/child_role.h"
#include "support/gui_app.h"
#include "support/sample_company.h"
#include "support/test_environment.h"
#include "support/this_test_again.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QPointer>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <functional>
#include <optional>
#include <utility>

#include <signal.h>

namespace nv {
namespace {

using namespace Qt::StringLiterals;

constexpr char ChannelVariable[] = "NV_TEST_LINES_CHANNEL";
constexpr char ProgramRole[] = "a-program-to-stop";
constexpr char ProgramRuntimeVariable[] = "NV_TEST_PROGRAM_RUNTIME";
constexpr char ProgramFileVariable[] = "NV_TEST_PROGRAM_FILE";

// The lines as the user reads them.
QString AskingLine(const QString& file) {
    return u"経審ノルヴェスタは既に起動しています。起動中の経審ノルヴェスタが %1 を開くかどうかをユーザーに確認しています。"_s
        .arg(file);
}
QString DialogLine(const QString& file) {
    return u"経審ノルヴェスタは既に起動しています。起動中の経審ノルヴェスタで表示中のダイアログなどが閉じられると %1 を開きます。"_s
        .arg(file);
}
QString NoAnswerYetLine(const QString& file) {
    return u"経審ノルヴェスタは既に起動しています。起動中の経審ノルヴェスタに %1 を渡し、応答を待っています。"_s
        .arg(file);
}
QString NotAnsweringLine(const QString& file) {
    return u"%1 を開けませんでした。起動中の経審ノルヴェスタが応答しません。"_s.arg(file);
}
QString KeptLinePrefix(const QString& file) {
    return u"%1 は開きませんでした。"_s.arg(file);
}
QString OpenedLine(const QString& file) {
    return u"経審ノルヴェスタは既に起動しています。%1 を起動中の経審ノルヴェスタで開きます。"_s.arg(file);
}

// The first line is due within a second of the start; the not-answering line within the
// program's bound of eight seconds of silence, with room for a machine busy with other tests.
constexpr qint64 FirstLineMs = 1000;
constexpr qint64 NotAnsweringMs = 8000 + 4000;

// A start by hand with `file`, its lines as they come and when each came, from its start.
class SecondStart {
public:
    explicit SecondStart(const QString& file) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        m_process.setProcessEnvironment(environment);
        m_started.start();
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

    // Reads what has come; the lines so far.
    const QStringList& lines() {
        m_pending += QString::fromUtf8(m_process.readAllStandardError());
        qsizetype end = 0;
        while ((end = m_pending.indexOf(u'\n')) >= 0) {
            // The program's own lines; whatever else a library writes is not what is checked.
            if (const QString line = m_pending.left(end); line.contains(u"経審ノルヴェスタ"_s)) {
                m_lines << line;
                m_at << m_started.elapsed();
            }
            m_pending.remove(0, end + 1);
        }
        return m_lines;
    }
    // Waits, the test's events going on, until `line` has come or the start has ended.
    bool waitForLine(const QString& line, int ms = 30000) {
        return QTest::qWaitFor([&] { return lines().contains(line) || ended(); }, ms) &&
               lines().contains(line);
    }
    bool waitForLines(qsizetype count, int ms = 30000) {
        return QTest::qWaitFor([&] { return lines().size() >= count || ended(); }, ms) &&
               lines().size() >= count;
    }
    // When `line` came, from the start; -1 when it did not.
    qint64 cameAt(const QString& line) {
        const qsizetype index = lines().indexOf(line);
        return index < 0 ? -1 : m_at[index];
    }
    // How long ago it was started.
    qint64 elapsed() const { return m_started.elapsed(); }
    bool ended() const { return m_process.state() == QProcess::NotRunning; }
    bool waitForEnd() {
        const bool done = QTest::qWaitFor([&] { return ended(); }, 60000);
        lines();
        return done;
    }
    int exitCode() const { return m_process.exitCode(); }
    std::string said() { return lines().join(u'\n').toStdString(); }

private:
    QProcess m_process;
    QElapsedTimer m_started;
    QString m_pending;
    QStringList m_lines;
    QList<qint64> m_at;
};

// The running program's user: the questions about a file handed over are answered by `answer`,
// which may first look at the second start while the question is up.
class ProgramUser final : public MessageService {
public:
    Answer show(const MessageRequest& request) override {
        asked << request.text;
        if (whileAsked) {
            // Up as a box is: modal, in front of the program's windows.
            QDialog box;
            box.setModal(true);
            box.show();
            return std::exchange(whileAsked, {})(request);
        }
        return request.text.contains(u"変更を保存しますか？"_s) ? Answer::No : Answer::OK;
    }
    QStringList asked;
    std::function<Answer(const MessageRequest&)> whileAsked;
};

struct Files {
    QTemporaryDir folder;
    QString copy(const QString& name) const {
        const QString path = folder.filePath(name);
        QFile::remove(path);
        return QFile::copy(test::SampleCompanyPath(), path) ? path : QString();
    }
};

// The whole program of this test run in a process of its own on `ProgramFileVariable`, with the
// runtime folder of the test that started it; it says "up" once its main window is, and the file
// it has open whenever that changes.
int RunAProgramToStop() {
    qputenv("XDG_RUNTIME_DIR", qgetenv(ProgramRuntimeVariable));
    QApplication& app = test::guiApp();
    ProgramUser user;
    QPointer<MainWindow> window;
    StartupHooks hooks;
    hooks.passwordLock = [](const AppSettings&) { return true; };
    hooks.updateCheck = [] { return false; };
    hooks.wait = [](int) {};
    hooks.composeWindows = [&](MainWindow& built) { window = &built; };
    hooks.messages = &user;
    QString shown;
    bool up = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, &app, [&] {
        MainWindow* built = window.data();
        if (built == nullptr || !built->isReady() || !built->isVisible())
            return;
        if (!std::exchange(up, true))
            std::printf("up\n");
        if (const QString open = built->session().document().DataFileName; open != shown) {
            shown = open;
            std::printf("open %s\n", open.toUtf8().constData());
        }
        std::fflush(stdout);
    });
    watch.start(20);
    return RunProgram(app, hooks, SessionPaths{test::GeneratedTablesFolder()},
                      {u"norvesta"_s, qEnvironmentVariable(ProgramFileVariable)});
}

const bool registered = test::RegisterChildRole(ProgramRole, RunAProgramToStop);

// A program stopped (as by `kill -STOP`) with its file open: the second start says at once that it
// waits for the program's answer, then, within the bound, that the program does not answer, and
// ends with failure.  The program, let go on, does not open that file: the next start's file opens
// there, and only it.
void AStoppedProgram(const QString& channel, const Files& files) {
    SCOPED_TRACE((channel + u": a stopped program"_s).toStdString());
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(test::ChildRoleVariable), QString::fromLatin1(ProgramRole));
    environment.insert(QString::fromLatin1(ProgramRuntimeVariable), qEnvironmentVariable("XDG_RUNTIME_DIR"));
    environment.insert(QString::fromLatin1(ProgramFileVariable), files.copy(u"stopped-first.tdf"_s));
    program.setProcessEnvironment(environment);
    program.start(QCoreApplication::applicationFilePath(), {});
    QString out;
    const auto said = [&] {
        out += QString::fromUtf8(program.readAllStandardOutput());
        return out;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return said().contains(u"up\n"_s); }, 60000))
        << "the program did not come up: " << said().toStdString();
    const auto ended = qScopeGuard([&] {
        ::kill(pid_t(program.processId()), SIGCONT);
        program.kill();
        program.waitForFinished(10000);
    });
    ASSERT_EQ(::kill(pid_t(program.processId()), SIGSTOP), 0);

    const QString file = files.copy(u"stopped.tdf"_s);
    {
        SecondStart second(file);
        ASSERT_TRUE(second.waitForLines(1)) << "the second start said nothing: " << second.said();
        EXPECT_EQ(second.lines().first(), NoAnswerYetLine(file));
        EXPECT_LE(second.cameAt(second.lines().first()), FirstLineMs) << "the first line came late";
        ASSERT_TRUE(second.waitForEnd()) << "the second start waited without end";
        EXPECT_EQ(second.lines(), (QStringList{NoAnswerYetLine(file), NotAnsweringLine(file)}));
        EXPECT_LE(second.cameAt(NotAnsweringLine(file)), NotAnsweringMs) << "the wait was not bounded";
        EXPECT_EQ(second.exitCode(), HandOverFailedExitCode);
    }

    // Let go on, the program takes the next start's file; the one given up is never opened.
    ASSERT_EQ(::kill(pid_t(program.processId()), SIGCONT), 0);
    const QString next = files.copy(u"after-stop.tdf"_s);
    SecondStart after(next);
    ASSERT_TRUE(after.waitForEnd());
    EXPECT_TRUE(after.lines().contains(OpenedLine(next))) << after.said();
    EXPECT_TRUE(QTest::qWaitFor([&] { return said().contains(u"open "_s + next); }, 30000))
        << "the program did not open the next file: " << said().toStdString();
    EXPECT_FALSE(said().contains(u"open "_s + file)) << "the file given up was opened";
}

// The test's own program, its user at the state of each row when the second start comes.
void IdleAndDialogRows(const QString& channel, const Files& files) {
    ProgramUser user;
    QPointer<MainWindow> window;
    StartupHooks hooks;
    hooks.passwordLock = [](const AppSettings&) { return true; };
    hooks.updateCheck = [] { return false; };
    hooks.wait = [](int) {};
    hooks.composeWindows = [&](MainWindow& built) { window = &built; };
    hooks.messages = &user;
    bool drove = false;
    QTimer up;
    QObject::connect(&up, &QTimer::timeout, [&] {
        MainWindow* shown = window.data();
        if (shown == nullptr || !shown->isReady() || !shown->isVisible())
            return;
        up.stop();
        drove = true;
        {
            // Idle with data open: the program asks whether to end the simulation for the file,
            // which the user may refuse; the second start says that it is asked about.
            SCOPED_TRACE((channel + u": idle, asking its question"_s).toStdString());
            const QString file = files.copy(u"asked.tdf"_s);
            std::optional<SecondStart> second;
            bool asked = false;
            user.whileAsked = [&](const MessageRequest&) {
                asked = true;
                const qint64 askedAt = second->elapsed();
                EXPECT_TRUE(second->waitForLine(AskingLine(file)))
                    << "no line of the question: " << second->said();
                // Within a second of the start, and within a second of the question when the
                // program came to it later (a busy machine).
                EXPECT_LE(second->cameAt(second->lines().value(0)), FirstLineMs)
                    << "the first line came late";
                EXPECT_LE(second->cameAt(AskingLine(file)) - askedAt, FirstLineMs)
                    << "the line of the question came late: asked at " << askedAt << " ms";
                // Before it, at most the line that the program has the file and is about to
                // answer.
                for (const QString& line : second->lines()) {
                    if (line == AskingLine(file))
                        break;
                    EXPECT_EQ(line, NoAnswerYetLine(file)) << "untrue while the question was up";
                }
                return Answer::Cancel;
            };
            second.emplace(file);
            EXPECT_TRUE(second->waitForEnd()) << "the second start did not end";
            EXPECT_TRUE(asked) << "the program did not ask about the file";
            EXPECT_FALSE(second->lines().contains(DialogLine(file))) << second->said();
            EXPECT_TRUE(!second->lines().isEmpty() && second->lines().last().startsWith(KeptLinePrefix(file)))
                << second->said();
            EXPECT_EQ(second->exitCode(), HandOverFailedExitCode);
        }
        {
            // A dialog up: the file waits for it, and the second start says so; once it has closed,
            // the program asks about the file, and the second start says that.
            SCOPED_TRACE((channel + u": a dialog up"_s).toStdString());
            const QString file = files.copy(u"behind-dialog.tdf"_s);
            std::optional<SecondStart> second;
            QDialog dialog(shown);
            dialog.setModal(true);
            QTimer::singleShot(0, &dialog, [&] {
                second.emplace(file);
                // The first line within a second; before the dialog's line, at most the line that
                // the program has the file and is about to answer.
                EXPECT_TRUE(second->waitForLines(1)) << "the second start said nothing";
                EXPECT_LE(second->cameAt(second->lines().value(0)), FirstLineMs)
                    << "the first line came late";
                EXPECT_TRUE(second->waitForLine(DialogLine(file))) << second->said();
                for (const QString& line : second->lines()) {
                    if (line == DialogLine(file))
                        break;
                    EXPECT_EQ(line, NoAnswerYetLine(file)) << "untrue while the dialog was up";
                }
                dialog.accept();
            });
            bool asked = false;
            user.whileAsked = [&](const MessageRequest&) {
                asked = true;
                EXPECT_TRUE(second->waitForLine(AskingLine(file))) << second->said();
                return Answer::OK;
            };
            dialog.exec();
            EXPECT_TRUE(second.has_value() && second->waitForEnd()) << "the second start did not end";
            EXPECT_TRUE(asked) << "the program did not ask about the file";
            QStringList lines = second->lines();
            lines.removeAll(NoAnswerYetLine(file));
            EXPECT_EQ(lines, (QStringList{DialogLine(file), AskingLine(file), OpenedLine(file)}));
            EXPECT_EQ(second->exitCode(), 0);
            EXPECT_EQ(shown->session().document().DataFileName, file);
        }
        shown->close();
    });
    up.start(20);
    EXPECT_EQ(RunProgram(*qApp, hooks, SessionPaths{test::GeneratedTablesFolder()},
                         {u"norvesta"_s, files.copy(u"first.tdf"_s)}),
              0);
    EXPECT_TRUE(drove) << "the program never came up";
}

} // namespace

// On a bus of the test's own, and with no bus (the socket in the user's runtime folder): the test
// runs again in a process of its own for each.
TEST(SingleInstance, ASecondStartSaysWithinASecondWhatItWaitsForOnBothChannels) {
    test::guiApp();
    ASSERT_TRUE(registered);
    ASSERT_TRUE(QFileInfo(QStringLiteral(NV_PROGRAM_PATH)).isExecutable()) << "the program is not built";
    const QString channel = qEnvironmentVariable(ChannelVariable);
    if (channel.isEmpty()) {
        test::RunThisTestOnBothChannels(ChannelVariable, 300000);
        return;
    }
    Files files;
    ASSERT_TRUE(files.folder.isValid());
    AStoppedProgram(channel, files);
    IdleAndDialogRows(channel, files);
}

} // namespace nv
