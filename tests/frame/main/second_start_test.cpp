// The program itself, started twice by the same user without a session bus: the second start
// hands its file to the first over the socket in the user's runtime folder and says so.
#include "frame/main/single_instance.h"
#include "frame/main/startup.h"
#include "support/gui_app.h"
#include "support/sample_company.h"
#include "support/test_environment.h"

#include <QDeadlineTimer>
#include <QFileInfo>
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

    const QString sample = test::SampleCompanyPath();
    QProcess second;
    second.setProcessEnvironment(environment);
    second.start(program, {sample});
    const bool finished = second.waitForFinished(20000);
    if (!finished)
        second.kill();
    first.terminate();
    if (!first.waitForFinished(5000))
        first.kill();
    ASSERT_TRUE(finished) << "the second start did not end";
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    const QStringList lines = QString::fromUtf8(second.readAllStandardError()).split(u'\n');
    EXPECT_TRUE(lines.contains(HandOverNotice(sample))) << lines.join(u'\n').toStdString();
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
