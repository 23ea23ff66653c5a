#include "support/test_environment.h"

#include <QFile>
#include <QRegularExpression>
#include <QString>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace nv {
namespace {

// The one-program object's end runs on the user-interface thread, where it waits (up to a second)
// for a later start to read the outcome of the file it handed over.  It waits on that read, woken
// by it, and never by sleeping in a loop that looks again every few milliseconds.  Read from the
// source: the two ways wait alike as far as a start can tell.
TEST(SingleInstanceExit, WaitsOnTheStartsReadNotInASleepLoop) {
    QFile file(test::sourceDir() + u"/src/frame/main/single_instance.cpp"_s);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    const QString source = QString::fromUtf8(file.readAll());
    const qsizetype start = source.indexOf(u"SingleInstance::~SingleInstance()"_s);
    ASSERT_GE(start, 0) << "no end of the one-program object";
    const qsizetype end = source.indexOf(u"\n}\n"_s, start);
    ASSERT_GT(end, start);
    const QString body = source.mid(start, end - start);
    ASSERT_TRUE(body.contains(u"1000"_s)) << "the bound of the wait is not in the end any more";
    const QRegularExpressionMatch sleep =
        QRegularExpression(u"sleep|processEvents|while\\s*\\("_s).match(body);
    EXPECT_FALSE(sleep.hasMatch()) << "the end waits by " << sleep.captured().toStdString() << ":\n"
                                   << body.toStdString();
}

} // namespace
} // namespace nv
