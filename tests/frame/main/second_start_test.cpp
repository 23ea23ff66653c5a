// The program itself, started twice by the same user without a session bus: the second start
// hands its file to the first over the socket in the user's runtime folder and says so.
#include "frame/main/single_instance.h"
#include "frame/main/startup.h"
#include "support/gui_app.h"
#include "support/sample_company.h"
#include "support/test_environment.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <unistd.h>

namespace nv {
namespace {

using namespace Qt::StringLiterals;

TEST(SecondStart, HandsItsFileToTheFirstOverTheRuntimeFolderAndSaysSo) {
    test::guiApp();
#ifdef NV_PROGRAM_PATH
    const QString program = QStringLiteral(NV_PROGRAM_PATH);
#else
    const QString program;
#endif
    if (!QFileInfo(program).isExecutable())
        GTEST_SKIP() << "the program is not built";
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    ASSERT_TRUE(QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                          QFileDevice::ExeOwner));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"XDG_RUNTIME_DIR"_s, runtime.path());
    environment.insert(u"DBUS_SESSION_BUS_ADDRESS"_s, u"unix:path=%1/no-bus"_s.arg(runtime.path()));
    environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);

    QProcess first;
    first.setProcessEnvironment(environment);
    first.start(program, {});
    ASSERT_TRUE(first.waitForStarted(10000));
    const QString socket = runtime.filePath(SingleInstance::DefaultName());
    const QDeadlineTimer deadline(30000);
    while (!QFileInfo::exists(socket) && !deadline.hasExpired() && first.state() == QProcess::Running)
        QThread::msleep(100);
    EXPECT_TRUE(QFileInfo::exists(socket)) << "no hand-over socket in the runtime folder";

    // The first sits in its start-up's open dialog (started without a file): the second start
    // hands its file over and says, within a moment, that the file waits for that program.
    const QString sample = test::SampleCompanyPath();
    QProcess second;
    second.setProcessEnvironment(environment);
    second.start(program, {sample});
    QString said;
    const QDeadlineTimer bound(20000);
    while (!said.contains(HandOverWaitingNotice(sample)) && !bound.hasExpired() &&
           second.state() != QProcess::NotRunning) {
        second.waitForReadyRead(100);
        said += QString::fromUtf8(second.readAllStandardError());
    }
    EXPECT_TRUE(said.split(u'\n').contains(HandOverWaitingNotice(sample))) << said.toStdString();
    EXPECT_EQ(second.state(), QProcess::Running) << "the second start ended before the file was opened";
    // The first ends without opening it: the second start takes the name and runs as the program.
    first.kill();
    first.waitForFinished(5000);
    const QDeadlineTimer took(30000);
    bool claimed = false;
    while (!claimed && !took.hasExpired() && second.state() == QProcess::Running) {
        QLocalSocket probe;
        probe.connectToServer(socket);
        claimed = probe.waitForConnected(1000);
        if (!claimed)
            QThread::msleep(100);
    }
    EXPECT_TRUE(claimed) << "the second start did not become the program";
    second.kill();
    second.waitForFinished(5000);
}

TEST(SecondStart, TheNoticeIsOneLineOfAReadableLength) {
    EXPECT_EQ(HandOverNotice(u"/data/a.tdf"_s),
              u"経審ノルヴェスタは既に起動しています。/data/a.tdf を起動中の経審ノルヴェスタで開きます。"_s);
    const QString notice = HandOverNotice(u"/data/a\nb\r"_s + QString(100000, u'x') + u".tdf"_s);
    EXPECT_FALSE(notice.contains(u'\n'));
    EXPECT_FALSE(notice.contains(u'\r'));
    EXPECT_LT(notice.size(), 500);
}

} // namespace
} // namespace nv
