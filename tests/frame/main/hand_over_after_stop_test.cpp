// A program stopped (as by `kill -STOP`) while it asks its user about a file handed over: the
// second start gives up on it within its bound and says that the file was not opened.  Let go on
// (`kill -CONT`), the program takes its question back, and its user's OK, given as soon as the
// program answers again, opens nothing: the second start's last word stays true.  On the session
// bus and on the local socket, with the program's own message boxes.

#include "frame/automation/private_bus.h"
#include "frame/main/main_window.h"
#include "frame/main/single_instance.h"
#include "frame/main/startup.h"
#include "frame/session/session.h"
#include "support/child_role.h"
#include "support/gui_app.h"
#include "support/sample_company.h"
#include "support/test_environment.h"
#include "support/this_test_again.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScopeGuard>
#include <QSocketNotifier>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdio>
#include <utility>

#include <signal.h>
#include <unistd.h>

namespace nv {
namespace {

using namespace Qt::StringLiterals;

constexpr char ChannelVariable[] = "NV_TEST_STOP_CHANNEL";
constexpr char ProgramRole[] = "a-program-stopped-while-it-asks";
constexpr char ProgramRuntimeVariable[] = "NV_TEST_PROGRAM_RUNTIME";
constexpr char ProgramFileVariable[] = "NV_TEST_PROGRAM_FILE";

QString AskingLine(const QString& file) {
    return u"経審ノルヴェスタは既に起動しています。起動中の経審ノルヴェスタが %1 を開くかどうかをユーザーに確認しています。"_s
        .arg(file);
}
QString NotAnsweringLine(const QString& file) {
    return u"%1 を開けませんでした。起動中の経審ノルヴェスタが応答しません。"_s.arg(file);
}

// The program's question about a file, as its box shows it.
QMessageBox* QuestionUp() {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(window);
            box != nullptr && box->isVisible() && box->text().contains(u"シミュレーションを終了しますか"_s))
            return box;
    return nullptr;
}

void Say(const QString& line) {
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

// The whole program with its own message boxes, in a process of its own, on `ProgramFileVariable`.
// It says "up" once its main window is, the file it has open whenever that changes, and "asked" and
// "gone" as its question comes and goes.  Its user, told "ok" on standard input, presses OK on the
// question if it still stands ("pressed") or finds none to press ("nothing to press").
int RunAProgramThatAsks() {
    qputenv("XDG_RUNTIME_DIR", qgetenv(ProgramRuntimeVariable));
    QApplication& app = test::guiApp();
    QPointer<MainWindow> window;
    StartupHooks hooks;
    hooks.passwordLock = [](const AppSettings&) { return true; };
    hooks.updateCheck = [] { return false; };
    hooks.wait = [](int) {};
    hooks.composeWindows = [&](MainWindow& built) { window = &built; };
    QString shown;
    bool up = false;
    bool asked = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, &app, [&] {
        MainWindow* built = window.data();
        if (built == nullptr || !built->isReady() || !built->isVisible())
            return;
        if (!std::exchange(up, true))
            Say(u"up"_s);
        if (const QString open = built->session().document().DataFileName; open != shown) {
            shown = open;
            Say(u"open "_s + open);
        }
        if (const bool now = QuestionUp() != nullptr; now != asked) {
            asked = now;
            Say(now ? u"asked"_s : u"gone"_s);
        }
    });
    watch.start(20);
    QSocketNotifier told(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&told, &QSocketNotifier::activated, &app, [&] {
        char line[64] = {};
        if (::read(STDIN_FILENO, line, sizeof line - 1) <= 0) {
            told.setEnabled(false);
            return;
        }
        QMessageBox* box = QuestionUp();
        if (box == nullptr) {
            Say(u"nothing to press"_s);
            return;
        }
        Say(u"pressed"_s);
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    return RunProgram(app, hooks, SessionPaths{test::GeneratedTablesFolder()},
                      {u"norvesta"_s, qEnvironmentVariable(ProgramFileVariable)});
}

const bool registered = test::RegisterChildRole(ProgramRole, RunAProgramThatAsks);

struct Files {
    QTemporaryDir folder;
    QString copy(const QString& name) const {
        const QString path = folder.filePath(name);
        QFile::remove(path);
        return QFile::copy(test::SampleCompanyPath(), path) ? path : QString();
    }
};

void StoppedWhileItAsks(const QString& channel) {
    SCOPED_TRACE(channel.toStdString());
    Files files;
    ASSERT_TRUE(files.folder.isValid());
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(test::ChildRoleVariable), QString::fromLatin1(ProgramRole));
    environment.insert(QString::fromLatin1(ProgramRuntimeVariable), qEnvironmentVariable("XDG_RUNTIME_DIR"));
    environment.insert(QString::fromLatin1(ProgramFileVariable), files.copy(u"first.tdf"_s));
    program.setProcessEnvironment(environment);
    program.start(QCoreApplication::applicationFilePath(), {});
    QString out;
    const auto said = [&] {
        out += QString::fromUtf8(program.readAllStandardOutput());
        return out;
    };
    const auto pid = pid_t(program.processId());
    const auto ended = qScopeGuard([&] {
        ::kill(pid, SIGCONT);
        program.kill();
        program.waitForFinished(10000);
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return said().contains(u"up\n"_s); }, 60000))
        << "the program did not come up: " << said().toStdString();

    // The second start hands its file over; the program asks its user, and the start says so.
    const QString file = files.copy(u"given-up.tdf"_s);
    QProcess second;
    QProcessEnvironment offscreen = QProcessEnvironment::systemEnvironment();
    offscreen.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    second.setProcessEnvironment(offscreen);
    second.start(QStringLiteral(NV_PROGRAM_PATH), {file});
    const auto secondEnded = qScopeGuard([&] {
        if (second.state() != QProcess::NotRunning) {
            second.kill();
            second.waitForFinished(5000);
        }
    });
    QString lines;
    const auto secondSaid = [&] {
        lines += QString::fromUtf8(second.readAllStandardError());
        return lines;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return said().contains(u"asked\n"_s); }, 30000))
        << "the program did not ask about the file: " << said().toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return secondSaid().contains(AskingLine(file)); }, 10000))
        << "the second start did not say that the program asks: " << secondSaid().toStdString();

    // Stopped with its question up: the start gives up within its bound and says so.
    ASSERT_EQ(::kill(pid, SIGSTOP), 0);
    QElapsedTimer stopped;
    stopped.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return second.state() == QProcess::NotRunning; },
                                SingleInstance::NoAnswerMilliseconds + 20000))
        << "the second start waited without end: " << secondSaid().toStdString();
    EXPECT_TRUE(secondSaid().contains(NotAnsweringLine(file))) << secondSaid().toStdString();
    EXPECT_EQ(second.exitCode(), HandOverFailedExitCode);
    EXPECT_GE(stopped.elapsed(), SingleInstance::NoAnswerMilliseconds - 1000)
        << "the start gave up before the program had been silent for its bound";

    // Let go on, the program takes its question back at once; the user's OK, given then, finds
    // nothing to press, and nothing opens.
    ASSERT_EQ(::kill(pid, SIGCONT), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return said().contains(u"gone\n"_s); }, 5000))
        << "the question still stood after the program came back: " << said().toStdString();
    program.write("ok\n");
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return said().contains(u"pressed\n"_s) || said().contains(u"nothing to press\n"_s); }, 10000))
        << said().toStdString();
    // What the program then has open, once what the press started has run.
    QTest::qWait(1000);
    said();
    EXPECT_FALSE(said().contains(u"open "_s + file)) << "the file its start gave up on was opened";
    EXPECT_TRUE(said().contains(u"open "_s + files.folder.filePath(u"first.tdf"_s)));
}

} // namespace

// On a bus of the test's own, and with no bus (the socket in the user's runtime folder): the test
// runs again in a process of its own for each.
TEST(HandOverAfterAStop, AStartThatGaveUpIsNeverOpenedLater) {
    test::guiApp();
    ASSERT_TRUE(registered);
    ASSERT_TRUE(QFileInfo(QStringLiteral(NV_PROGRAM_PATH)).isExecutable()) << "the program is not built";
    const QString channel = qEnvironmentVariable(ChannelVariable);
    if (channel.isEmpty()) {
        test::RunThisTestOnBothChannels(ChannelVariable, 180000);
        return;
    }
    StoppedWhileItAsks(channel);
}

} // namespace nv
