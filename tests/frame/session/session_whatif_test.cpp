// The Session's seams for what-if windows: a snapshot restores everything exactly, a preview shows
// a case without making it the user's, and an unmarked change leaves the changed mark alone.
#include "files/simulation_file.h"
#include "frame/session/session.h"
#include "platform/app_info.h"
#include "simulation/engine/simulation_log.h"
#include "support/sample_session.h"
#include "support/test_environment.h"

#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

// Everything a what-if may touch, compared field by field.
void ExpectSameData(const Session& a, const SessionSnapshot& b) {
    // These are EXPECT checks, so one run reports each field that differs instead of stopping at
    // the first. The log files and SonekiSimCases are not compared here; the restore test checks
    // them by itself.
    EXPECT_TRUE(a.data() == b.data);
    EXPECT_TRUE(a.work() == b.work);
    EXPECT_TRUE(a.model().ZeigakuSheet == b.ZeigakuSheet);
    EXPECT_TRUE(a.model().taxRates == b.taxRates);
    EXPECT_TRUE(a.scores() == b.scores);
    EXPECT_TRUE(a.simulation().settings() == b.simulation);
}

// The session, its temporary folder and the recorded messages come from SampleSession. The two
// logs are files on disk outside the session object, so they are removed both before and after
// each test; otherwise entries from one test would change the sizes seen by the next.
class SessionWhatIfTest : public ::testing::Test, protected test::SampleSession {
protected:
    void SetUp() override {
        ResetSimLogFailureReport();
        QFile::remove(SimLogPath(SimLogFile::Main));
        QFile::remove(SimLogPath(SimLogFile::Reverse));
        // A fatal assertion inside openSample returns only from that function. The wrapper passes
        // the failure on to SetUp, and gtest then skips the test body instead of running it on a
        // session without data.
        ASSERT_NO_FATAL_FAILURE(openSample());
    }
    void TearDown() override {
        QFile::remove(SimLogPath(SimLogFile::Main));
        QFile::remove(SimLogPath(SimLogFile::Reverse));
    }

    // A case that moves the completed amount and the tax sheet.
    static void RaiseSales(ReviewModel& model) {
        // Adds to the present amount instead of setting it, so applying the case twice to the same
        // data would show as +1,000,000. The preview tests rely on this to notice a case stacked
        // on an earlier one.
        model.work.WorkSummary[siKojidaka] = model.work.WorkSummary[siKojidaka] + Decimal(500000);
        model.ZeigakuSheet.FukaValue[0] = Tagged(Decimal(12345));
    }
};

} // namespace

TEST_F(SessionWhatIfTest, RestoringASnapshotPutsBackDataFlagsAndLogs) {
    // Before the snapshot the main log has one entry and the reverse log does not exist, so the
    // restore has to shorten one file and delete the other.
    ASSERT_TRUE(AppendLogEntry(SimLogFile::Main, u"before"_s, {u"kept"_s}));
    const qint64 logBefore = QFileInfo(SimLogPath(SimLogFile::Main)).size();
    const auto snapshot = session.takeSnapshot();

    // Goes through the marked path, and reaches the work figures, the tax sheet, a period date and
    // the simulation state, so the restore has something to undo in several parts at once.
    session.applyCase([](ReviewModel& model, SimulationState& state) {
        RaiseSales(model);
        model.data->PeriodDates.StartDate[0] = u"R7/04/01"_s;
        state.SimRunDone = true;
        state.SimHistoryExists = true;
        state.SonekiSimSet.Count = 7;
        state.SonekiSimCases.resize(7);
    });
    ASSERT_TRUE(AppendLogEntry(SimLogFile::Main, u"case"_s, {u"applied"_s}));
    ASSERT_TRUE(AppendLogEntry(SimLogFile::Reverse, u"reverse"_s, {u"applied"_s}));
    // Without these two checks the comparisons below could pass even if the case had changed
    // nothing.
    ASSERT_TRUE(session.isDirty());
    ASSERT_FALSE(session.scores() == snapshot->scores);

    // The spies start after the case is applied, so they count only what the restore emits: one
    // signal of each kind, however many parts it puts back.
    QSignalSpy changed(&session, &Session::dataChanged);
    QSignalSpy scores(&session, &Session::scoresChanged);
    session.restoreSnapshot(*snapshot);

    ExpectSameData(session, *snapshot);
    EXPECT_FALSE(session.isDirty());
    // The cases are the last run's: the snapshot holds none to put back.
    EXPECT_EQ(session.simulation().SonekiSimCases.size(), 7u);
    // Equal size means the "case" entry is gone and "kept" is still there. The reverse log must be
    // absent, not merely empty, as it was when the snapshot was taken.
    EXPECT_EQ(QFileInfo(SimLogPath(SimLogFile::Main)).size(), logBefore);
    EXPECT_FALSE(QFileInfo::exists(SimLogPath(SimLogFile::Reverse)));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(scores.count(), 1);
}

TEST_F(SessionWhatIfTest, APreviewShowsTheCaseAndEndsBackOnTheUsersData) {
    const auto before = session.takeSnapshot();
    QSignalSpy scores(&session, &Session::scoresChanged);

    session.previewCase(RaiseSales);
    EXPECT_TRUE(session.isPreviewing());
    EXPECT_FALSE(session.isDirty());
    EXPECT_EQ(session.work().WorkSummary[siKojidaka], before->work.WorkSummary[siKojidaka] + Decimal(500000));
    EXPECT_FALSE(session.scores() == before->scores);
    EXPECT_EQ(scores.count(), 1);

    // A second preview starts from the user's data again, not from the first case.
    session.previewCase(RaiseSales);
    // Stacked previews would give +1,000,000 here; the expected +500,000 shows that the first case
    // was dropped before the second was applied.
    EXPECT_EQ(session.work().WorkSummary[siKojidaka], before->work.WorkSummary[siKojidaka] + Decimal(500000));
    // A snapshot taken meanwhile is of the user's data.
    const auto during = session.takeSnapshot();
    EXPECT_TRUE(during->work == before->work);
    EXPECT_TRUE(during->scores == before->scores);

    session.endPreview();
    EXPECT_FALSE(session.isPreviewing());
    ExpectSameData(session, *before);
    // One signal for each of the two previews and one for ending. Replacing the first preview with
    // the second counts once, not once for going back and again for the new case.
    EXPECT_EQ(scores.count(), 3);
}

TEST_F(SessionWhatIfTest, KeepingAPreviewMakesTheCaseTheUsersData) {
    const auto before = session.takeSnapshot();
    QSignalSpy document(&session, &Session::documentChanged);
    session.previewCase(RaiseSales);
    session.keepPreview();
    EXPECT_FALSE(session.isPreviewing());
    EXPECT_TRUE(session.isDirty());
    EXPECT_EQ(session.work().WorkSummary[siKojidaka], before->work.WorkSummary[siKojidaka] + Decimal(500000));
    // Only a lower bound: the test requires that documentChanged is emitted, not how often.
    EXPECT_GE(document.count(), 1);
}

TEST_F(SessionWhatIfTest, AChangeDuringAPreviewIsMadeToTheUsersData) {
    const auto before = session.takeSnapshot();
    session.previewCase(RaiseSales);
    // The change sets a different field from the one RaiseSales raises, so the two effects can be
    // told apart: the previewed amount must fall back while the new 7 stays.
    session.applyCase(
        [](ReviewModel& model, SimulationState&) { model.work.WorkSummary[siKengyoUriage] = Decimal(7); });
    EXPECT_FALSE(session.isPreviewing());
    EXPECT_EQ(session.work().WorkSummary[siKojidaka], before->work.WorkSummary[siKojidaka]);
    EXPECT_EQ(session.work().WorkSummary[siKengyoUriage], Decimal(7));
}

TEST_F(SessionWhatIfTest, ASaveDuringAPreviewWritesTheUsersData) {
    const auto before = session.takeSnapshot();
    // Gives the user's data an unsaved edit of its own before the preview. The file must contain
    // this 7 but not the previewed +500,000.
    session.applyCase(
        [](ReviewModel& model, SimulationState&) { model.work.WorkSummary[siKengyoUriage] = Decimal(7); });
    const auto saved = session.takeSnapshot();
    session.previewCase(RaiseSales);
    const QString path = dir.filePath(u"saved.tsf"_s);
    ASSERT_TRUE(session.saveAs(path));
    EXPECT_TRUE(session.isPreviewing());
    // The mark describes the user's data, which now matches the file, even though the figures on
    // show still include the case.
    EXPECT_FALSE(session.isDirty());
    EXPECT_EQ(session.work().WorkSummary[siKojidaka], before->work.WorkSummary[siKojidaka] + Decimal(500000));

    // Ending the preview leaves the user's data, saved and unchanged since.
    session.endPreview();
    EXPECT_FALSE(session.isDirty());
    EXPECT_TRUE(session.work() == saved->work);

    // A second session reads the file from disk, so the checks see what was written and not what
    // the first session holds in memory. Its tables are loaded before the file is opened.
    Session reader{nullptr, SessionPaths{test::GeneratedTablesFolder()}};
    ASSERT_TRUE(reader.loadTables());
    ASSERT_EQ(reader.openFile(path), OpenOutcome::Opened);
    EXPECT_EQ(reader.work().WorkSummary[siKojidaka], before->work.WorkSummary[siKojidaka]);
    EXPECT_EQ(reader.work().WorkSummary[siKengyoUriage], Decimal(7));
    EXPECT_TRUE(reader.model().ZeigakuSheet == saved->ZeigakuSheet);
}

TEST_F(SessionWhatIfTest, ClosingDuringAPreviewAsksOnlyAboutTheUsersData) {
    session.previewCase(RaiseSales);
    // Drops whatever was recorded so far, so the count below covers closeData alone.
    messages.clear();
    EXPECT_TRUE(session.closeData());
    // The end-of-simulation question only: the unchanged data is not offered for saving.
    EXPECT_EQ(messages.count(), 1U);
    EXPECT_FALSE(session.isPreviewing());
}

TEST_F(SessionWhatIfTest, ACancelledCloseLeavesTheCaseOnShow) {
    const auto before = session.takeSnapshot();
    session.previewCase(RaiseSales);
    // Queued before the call because closeData asks its question while it runs; the Cancel makes
    // it return false and leave the preview in place.
    messages.queueAnswer(Answer::Cancel);
    EXPECT_FALSE(session.closeData());
    EXPECT_TRUE(session.isPreviewing());
    EXPECT_EQ(session.work().WorkSummary[siKojidaka], before->work.WorkSummary[siKojidaka] + Decimal(500000));
    session.endPreview();
    ExpectSameData(session, *before);
}

TEST_F(SessionWhatIfTest, AnUnmarkedChangeLeavesTheChangedMarkAsItWas) {
    QSignalSpy scores(&session, &Session::scoresChanged);
    session.applyUnmarked([](ReviewModel& model, SimulationState&) {
        model.data->YenMode = 0;
        RaiseSales(model);
    });
    EXPECT_FALSE(session.isDirty());
    EXPECT_EQ(scores.count(), 1);
    // The second half starts from a set mark. An empty marked case is enough to set it, and the
    // unmarked change after it must not clear it, just as the first one did not set it.
    session.applyCase([](ReviewModel&, SimulationState&) {});
    session.applyUnmarked([](ReviewModel&, SimulationState&) {});
    EXPECT_TRUE(session.isDirty());
}
