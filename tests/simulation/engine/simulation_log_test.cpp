#include "simulation/engine/simulation_log.h"

#include "platform/app_info.h"
#include "support/fifo_watchdog.h"
#include "support/recording_message_service.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace nv;
using namespace Qt::Literals::StringLiterals;

namespace {

class SimulationLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSimLogFailureReport();
        QFile::remove(SimLogPath(SimLogFile::Main));
        QFile::remove(SimLogPath(SimLogFile::Reverse));
    }
    void TearDown() override {
        QDir(SimLogPath(SimLogFile::Main)).removeRecursively();
        QFile::remove(SimLogPath(SimLogFile::Main));
        QFile::remove(SimLogPath(SimLogFile::Reverse));
        ResetSimLogFailureReport();
    }
    static QByteArray read(SimLogFile file) {
        QFile f(SimLogPath(file));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
};

TEST_F(SimulationLogTest, TheLogsLiveInTheWorkFolder) {
    EXPECT_EQ(SimLogPath(SimLogFile::Main), GetWorkPath() + u"simset.dat"_s);
    EXPECT_EQ(SimLogPath(SimLogFile::Reverse), GetWorkPath() + u"simset_g.dat"_s);
    EXPECT_EQ(SimLogFor(true), SimLogFile::Reverse);
    EXPECT_EQ(SimLogFor(false), SimLogFile::Main);
}

TEST_F(SimulationLogTest, AnEntryIsFramedInShiftJisWithCrLf) {
    const QByteArray frame(60, '=');
    // "債務免除" and "項目名：" in code page 932.
    const QByteArray title("\x8d\xc2\x96\xb1\x96\xc6\x8f\x9c");
    const QByteArray label("\x8d\x80\x96\xda\x96\xbc\x81\x46");
    EXPECT_EQ(BuildLogEntry(SimLogTitle(10), {u"項目名：A"_s}),
              "\r\n" + frame + "\r\n" + title + "\r\n" + frame + "\r\n" + label + "A\r\n\r\n");
    EXPECT_EQ(BuildLogEntry(SimLogTitle(2), {}).count("\r\n"), 5);
}

TEST_F(SimulationLogTest, EntriesAreAppendedOneAfterTheOther) {
    ASSERT_TRUE(AppendLogEntry(SimLogFile::Reverse, u"T1"_s, {u"a"_s}));
    ASSERT_TRUE(AppendLogEntry(SimLogFile::Reverse, u"T2"_s, {u"b"_s, u"c"_s}));
    EXPECT_EQ(read(SimLogFile::Reverse),
              BuildLogEntry(u"T1"_s, {u"a"_s}) + BuildLogEntry(u"T2"_s, {u"b"_s, u"c"_s}));
    EXPECT_EQ(read(SimLogFile::Main), "<missing>");
}

TEST_F(SimulationLogTest, AFailedAppendIsReportedOncePerSession) {
    // A folder where the log file should be: the file cannot be opened.
    ASSERT_TRUE(QDir().mkpath(SimLogPath(SimLogFile::Main)));
    RecordingMessageService messages;
    ScopedMessageService scope(&messages);
    EXPECT_FALSE(AppendLogEntry(SimLogFile::Main, u"T"_s, {u"x"_s}));
    EXPECT_FALSE(AppendLogEntry(SimLogFile::Main, u"T"_s, {u"y"_s}));
    ASSERT_EQ(messages.requests().size(), 1u);
    EXPECT_EQ(messages.requests()[0].text, SimLogFailureMessage());
    EXPECT_EQ(messages.requests()[0].icon, MessageIcon::Warning);
}

TEST_F(SimulationLogTest, FieldsAndAmounts) {
    EXPECT_EQ(JoinLogFields({u"項目名：X"_s, u"増減額：1"_s}), u"項目名：X    増減額：1"_s);
    const struct {
        const char* amount;
        const char* text;
    } cases[] = {
        {"0", "0"},          {"999", "999"},           {"1000", "1,000"},
        {"-3000", "-3,000"}, {"1234567", "1,234,567"}, {"12.5", "13"},
        {"-0.4", "0"},       {"-12.5", "-13"},         {"999999999999", "999,999,999,999"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatLogAmount(*Decimal::parse(QString::fromLatin1(c.amount))),
                  QString::fromLatin1(c.text))
            << c.amount;
}

// A kill in the middle of an append leaves the log ending inside a line (here inside a two-byte
// character).  The next append starts on a line of its own, the cut line gone; a reader of a log
// still cut off sees only its whole lines.
TEST_F(SimulationLogTest, ALineCutOffByAKillIsNeitherContinuedNorRead) {
    const QByteArray first = BuildLogEntry(u"T1"_s, {u"完成工事高"_s});
    // Without its last line end, its empty line and the second byte of "益".
    const QByteArray second = BuildLogEntry(u"T2"_s, {u"利益"_s});
    const QByteArray cut = second.left(second.size() - 5);
    {
        QFile log(SimLogPath(SimLogFile::Main));
        ASSERT_TRUE(log.open(QIODevice::WriteOnly));
        log.write(first + cut);
    }
    ASSERT_FALSE(cut.endsWith('\n'));
    const QByteArray cutWhole = WholeLogLines(cut);
    EXPECT_EQ(WholeLogLines(first + cut), first + cutWhole);
    EXPECT_TRUE(WholeLogLines(first + cut).endsWith("\r\n"));

    ASSERT_TRUE(AppendLogEntry(SimLogFile::Main, u"T3"_s, {u"c"_s}));
    EXPECT_EQ(read(SimLogFile::Main), first + cutWhole + BuildLogEntry(u"T3"_s, {u"c"_s}));

    struct Case {
        QByteArray log;
        QByteArray whole;
    };
    for (const Case& c : {Case{"", ""}, Case{"a", ""}, Case{"a\r", ""}, Case{"a\r\n", "a\r\n"},
                          Case{"a\r\nb", "a\r\n"}, Case{"a\r\n\x8d", "a\r\n"}})
        EXPECT_EQ(WholeLogLines(c.log), c.whole) << c.log.toStdString();
}

// The log is written only into a regular file: a pipe in its place is refused at once instead of
// waited on, and reported like any other failure.
TEST_F(SimulationLogTest, APipeInPlaceOfTheLogIsRefusedAtOnce) {
    test::FifoWatchdog pipe(SimLogPath(SimLogFile::Reverse));
    ASSERT_TRUE(pipe.made());
    RecordingMessageService messages;
    ScopedMessageService scope(&messages);
    EXPECT_FALSE(AppendLogEntry(SimLogFile::Reverse, u"T"_s, {u"x"_s}));
    pipe.stop();
    EXPECT_FALSE(pipe.fired());
    EXPECT_EQ(messages.requests().size(), 1u);
}

} // namespace
