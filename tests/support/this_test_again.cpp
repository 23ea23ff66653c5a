/*
 * Starts the current test program as a child process, filtered to the one running test, and judges
 * the outcome from the exit status together with the text GoogleTest prints. It also finds the
 * script that can serve as a wrapper command for such a run.
 */
#include "support/this_test_again.h"

#include "support/test_environment.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <initializer_list>

namespace nv::test {

RunAgain RunThisTestAgain(const QProcessEnvironment& extra, const QStringList& wrapper, int timeoutMs) {
    RunAgain run;
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Outside a running test there is no name to filter by, so the result stays not passed, with
    // empty output.
    if (info == nullptr)
        return run;
    QStringList command = wrapper;
    command << QCoreApplication::applicationFilePath()
            << QStringLiteral("--gtest_filter=%1.%2")
                   .arg(QString::fromUtf8(info->test_suite_name()), QString::fromUtf8(info->name()));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The program may run as one shard of several: the one test it names runs again whole, and
    // not as a shard of itself, where most often it would not run at all.
    for (const char* shards : {"GTEST_TOTAL_SHARDS", "GTEST_SHARD_INDEX", "GTEST_SHARD_STATUS_FILE"})
        environment.remove(QString::fromLatin1(shards));
    // Comes after the removal above, so a value in `extra` wins over the inherited one.
    environment.insert(extra);
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    // With an empty wrapper the first item is the test program itself; otherwise it is the
    // wrapper, and the test program becomes one of its arguments.
    process.start(command.takeFirst(), command);
    if (!process.waitForStarted(10000)) {
        run.output = process.errorString();
        return run;
    }
    const bool finished = process.waitForFinished(timeoutMs);
    if (!finished) {
        process.kill();
        process.waitForFinished(5000);
    }
    run.output = QString::fromUtf8(process.readAll());
    // An exit code of 0 is not enough: GoogleTest also returns it when the test was skipped or the
    // filter matched nothing.
    run.passed = finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0 &&
                 run.output.contains(QStringLiteral("[  PASSED  ] 1 test")) &&
                 !run.output.contains(QStringLiteral("[  SKIPPED ]"));
    return run;
}

QString PrintQueueTool() {
    const QFileInfo tool(sourceDir() + QStringLiteral("/scripts/with-print-queue"));
    return tool.isFile() ? tool.absoluteFilePath() : QString();
}

} // namespace nv::test
