// The reverse calculation on the sample company: it stops at the first sub-simulation that
// reaches the target, each kept case is the start of the next, a discarded result puts back
// everything (tax sheet and flags included) and a kept one hands its log to the simulation log.
#include "automatic/core/gyakusan_run.h"
#include "automatic/core/omakase_result_file.h"
#include "automatic/core/sub_simulation_catalogue.h"

#include "frame/session/session.h"
#include "model/string_table.h"
#include "platform/text_codec.h"
#include "simulation/engine/simulation_log.h"
#include "support/sample_session.h"
#include "support/test_environment.h"

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>

#include <gtest/gtest.h>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The head of a log entry of a simulation kind: the frame line followed by the kind's title.
QByteArray EntryHead(std::int32_t kind) {
    return EncodeCp932(LoadResString(46000)) + "\r\n" + EncodeCp932(SimLogTitle(kind)) + "\r\n";
}

int Position(const QString& code) {
    for (int i = 0; i < GyakusanCatalogueSize; ++i)
        if (GyakusanCode(i) == code)
            return i;
    return -1;
}

class GyakusanRunTest : public ::testing::Test, protected test::SampleSession {
protected:
    void SetUp() override {
        ResetSimLogFailureReport();
        QFile::remove(SimLogPath(SimLogFile::Main));
        QFile::remove(SimLogPath(SimLogFile::Reverse));
        // The options as a fresh installation has them (steps of the automatic limits).
        ASSERT_NO_FATAL_FAILURE(openSample({.settings = true}));
        for (int slot = 0; slot < 28; ++slot)
            if (session.data().ShinsaRecord[0].Base.AppliedTrade[static_cast<std::size_t>(slot)] != 0) {
                trade = slot;
                break;
            }
        ASSERT_GE(trade, 0);
        nowP = session.scores().PScore[static_cast<std::size_t>(trade)];
    }
    void TearDown() override {
        QFile::remove(SimLogPath(SimLogFile::Main));
        QFile::remove(SimLogPath(SimLogFile::Reverse));
    }

    GyakusanRequest request(int target, std::initializer_list<const char16_t*> codes) const {
        GyakusanRequest r;
        r.tradeSlot = trade;
        r.targetP = target;
        r.nowP = nowP;
        for (const char16_t* code : codes)
            r.order.push_back(Position(QString::fromUtf16(code)));
        return r;
    }

    int trade = -1;
    int nowP = 0;
};

} // namespace

TEST(GyakusanCatalogueTest, ThePositionsNameTheFullCatalogueInItsOrder) {
    const std::vector<QString> all = OmakaseCodes(OmakaseTargetAll);
    ASSERT_EQ(static_cast<int>(all.size()), GyakusanCatalogueSize);
    for (int i = 0; i < GyakusanCatalogueSize; ++i)
        EXPECT_EQ(GyakusanCode(i), all[static_cast<std::size_t>(i)]) << i;
    // The code after the list is never offered.
    EXPECT_TRUE(GyakusanCode(GyakusanCatalogueSize).isEmpty());
    EXPECT_TRUE(GyakusanCode(-1).isEmpty());
}

TEST_F(GyakusanRunTest, TheFirstEntryThatReachesTheTargetEndsTheRun) {
    const int target = nowP + 3;
    GyakusanRun run(session, request(target, {u"k0001", u"t0001", u"s0001", u"d0001"}));
    const WorkingData before = session.work();
    const GyakusanOutcome& outcome = run.run();
    EXPECT_TRUE(outcome.reached);
    ASSERT_EQ(outcome.applied, std::vector<QString>{u"k0001"_s});
    // Raising P, the lowest P at or above the target.
    EXPECT_GE(outcome.findP, target);
    EXPECT_EQ(session.scores().PScore[static_cast<std::size_t>(trade)], outcome.findP);
    EXPECT_FALSE(session.work().KojidakaAmount[static_cast<std::size_t>(trade)] ==
                 before.KojidakaAmount[static_cast<std::size_t>(trade)]);
    // The figures as they were when the run started.
    EXPECT_EQ(run.TmpSK(), before.WorkSummary);
    // One entry in the reverse log, none in the simulation log.
    const QByteArray log = ReadAll(SimLogPath(SimLogFile::Reverse));
    EXPECT_EQ(log.count(EntryHead(0)), 1);
    EXPECT_FALSE(QFile::exists(SimLogPath(SimLogFile::Main)));
}

TEST_F(GyakusanRunTest, EachKeptCaseIsTheStartOfTheNextAndDiscardingPutsEverythingBack) {
    // A previous run's log goes when the run starts.
    {
        QFile old(SimLogPath(SimLogFile::Reverse));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old run\r\n");
    }
    const std::unique_ptr<SessionSnapshot> before = session.takeSnapshot();
    ASSERT_FALSE(before->simulation.DataDirty);
    GyakusanRun run(session, request(GyakusanMaxTarget, {u"t0001", u"s0001", u"d0001"}));
    const GyakusanOutcome& outcome = run.run();
    EXPECT_FALSE(outcome.reached);
    EXPECT_EQ(outcome.applied, (std::vector<QString>{u"t0001"_s, u"s0001"_s, u"d0001"_s}));
    EXPECT_EQ(session.scores().PScore[static_cast<std::size_t>(trade)], outcome.findP);
    EXPECT_TRUE(session.simulation().DataDirty);
    EXPECT_TRUE(session.simulation().SimHistoryExists);
    EXPECT_FALSE(session.model().ZeigakuSheet == before->ZeigakuSheet);
    const QByteArray log = ReadAll(SimLogPath(SimLogFile::Reverse));
    EXPECT_FALSE(log.contains("old run"));
    EXPECT_EQ(log.count(EntryHead(1)), 1);
    EXPECT_EQ(log.count(EntryHead(2)), 1);
    EXPECT_EQ(log.count(EntryHead(10)), 1);
    // The balance-sheet and profit-and-loss entries carry the sub-simulation's name.
    EXPECT_TRUE(log.contains(EncodeCp932(SubSimDescription(u"t0001"_s))));
    EXPECT_TRUE(log.contains(EncodeCp932(SubSimDescription(u"s0001"_s))));

    run.discard();
    EXPECT_TRUE(session.data() == before->data);
    EXPECT_TRUE(session.work() == before->work);
    EXPECT_TRUE(session.model().ZeigakuSheet == before->ZeigakuSheet);
    EXPECT_TRUE(session.scores() == before->scores);
    EXPECT_FALSE(session.simulation().DataDirty);
    EXPECT_EQ(session.simulation().SimHistoryExists, before->simulation.SimHistoryExists);
    EXPECT_TRUE(session.simulation().SimRunDone);
    SimulationSettings expected = before->simulation;
    expected.SimRunDone = true;
    EXPECT_TRUE(session.simulation().settings() == expected);
    EXPECT_FALSE(QFile::exists(SimLogPath(SimLogFile::Main)));
}

TEST_F(GyakusanRunTest, KeepingHandsTheRunsLogToTheSimulationLogAndLeavesTheData) {
    {
        QFile main(SimLogPath(SimLogFile::Main));
        ASSERT_TRUE(main.open(QIODevice::WriteOnly));
        main.write("earlier\r\n");
    }
    GyakusanRun run(session, request(GyakusanMaxTarget, {u"s0001", u"t0001"}));
    run.run();
    const WorkingData after = session.work();
    const QByteArray reverse = ReadAll(SimLogPath(SimLogFile::Reverse));
    ASSERT_FALSE(reverse.isEmpty());
    run.keep();
    EXPECT_EQ(ReadAll(SimLogPath(SimLogFile::Main)), QByteArray("earlier\r\n") + reverse);
    EXPECT_TRUE(session.work() == after);
    EXPECT_TRUE(session.simulation().DataDirty);
    EXPECT_TRUE(session.simulation().SimRunDone);
}

TEST_F(GyakusanRunTest, AMarkedCodeIsSkippedAndAMissingReverseLogAppendsNothing) {
    ASSERT_TRUE(SetSkipMarker(u"t0001"_s, true));
    GyakusanRun run(session, request(GyakusanMaxTarget, {u"t0001", u"s0001"}));
    const GyakusanOutcome& outcome = run.run();
    SetSkipMarker(u"t0001"_s, false);
    EXPECT_EQ(outcome.applied, std::vector<QString>{u"s0001"_s});

    QFile::remove(SimLogPath(SimLogFile::Reverse));
    EXPECT_TRUE(AppendGyakusanLog());
    EXPECT_FALSE(QFile::exists(SimLogPath(SimLogFile::Main)));
}

TEST_F(GyakusanRunTest, OnlyMarkedCodesAppliesNothingAndDiscardLeavesTheDataAsItWas) {
    for (const QString& code : {u"t0001"_s, u"d0001"_s})
        ASSERT_TRUE(SetSkipMarker(code, true));
    const std::unique_ptr<SessionSnapshot> before = session.takeSnapshot();
    GyakusanRun run(session, request(700, {u"t0001", u"d0001"}));
    const GyakusanOutcome& outcome = run.run();
    for (const QString& code : {u"t0001"_s, u"d0001"_s})
        SetSkipMarker(code, false);
    EXPECT_FALSE(outcome.reached);
    EXPECT_EQ(outcome.findP, 0);
    EXPECT_TRUE(outcome.applied.empty());
    EXPECT_EQ(run.TmpSK(), session.work().WorkSummary);
    run.discard();
    EXPECT_TRUE(session.work() == before->work);
}

TEST_F(GyakusanRunTest, AnEntryWithoutACaseLeavesTheFoundPOfTheOneBefore) {
    // Selling costs below zero: no completed-amount case keeps the costs at 0 or above.
    session.applyUnmarked(
        [](ReviewModel& model, SimulationState&) { model.work.WorkSummary[siHankanhi] = Decimal(-1); });
    session.recalculate();
    nowP = session.scores().PScore[static_cast<std::size_t>(trade)];
    GyakusanRun run(session, request(GyakusanMaxTarget, {u"t0001", u"k0001"}));
    const GyakusanOutcome& outcome = run.run();
    EXPECT_EQ(outcome.applied, std::vector<QString>{u"t0001"_s});
    EXPECT_FALSE(outcome.reached);
    EXPECT_GT(outcome.findP, 0);
    EXPECT_EQ(outcome.findP, session.scores().PScore[static_cast<std::size_t>(trade)]);
    // The completed-amount calculation said that it found nothing.
    EXPECT_TRUE(std::any_of(messages.requests().begin(), messages.requests().end(),
                            [](const MessageRequest& r) { return r.text.contains(u"組み合わせ"_s); }));
}

TEST_F(GyakusanRunTest, BillDiscountingRunsWhereTheDiscountedNotesExceedTheCash) {
    // Its automatic limits take the discounted notes (100 steps of 100) down to 0, more than the
    // cash of 300: the run has no start checks, keeps the cases whose cash stays at 0 or above
    // and picks one of them.
    const int fineness = session.settings().AppOptions.Tani;
    session.applyUnmarked([fineness](ReviewModel& model, SimulationState&) {
        auto& s = model.work.WorkSummary;
        s[siGenkinYokin] = Decimal(300);
        s[siTegataWaribiki] = Decimal(100 * fineness);
    });
    session.recalculate();
    nowP = session.scores().PScore[static_cast<std::size_t>(trade)];
    GyakusanRun run(session, request(GyakusanMaxTarget, {u"t0016"}));
    const GyakusanOutcome& outcome = run.run();
    EXPECT_EQ(outcome.applied, std::vector<QString>{u"t0016"_s});
    EXPECT_EQ(outcome.findP, session.scores().PScore[static_cast<std::size_t>(trade)]);
    EXPECT_GE(session.work().WorkSummary[siGenkinYokin], Decimal());
    EXPECT_LE(session.work().WorkSummary[siGenkinYokin], Decimal(300));
    EXPECT_EQ(ReadAll(SimLogPath(SimLogFile::Reverse)).count(EntryHead(1)), 1);
}

// The search works on a copy, off the windows' thread: the Session says nothing and holds the
// data as they were until the search ends; then its outcome arrives at once.
TEST_F(GyakusanRunTest, TheSearchLeavesTheSessionAloneUntilItsOutcomeArrivesAtOnce) {
    const std::unique_ptr<SessionSnapshot> before = session.takeSnapshot();
    int dataSignals = 0;
    int scoreSignals = 0;
    QObject::connect(&session, &Session::dataChanged, [&] { ++dataSignals; });
    QObject::connect(&session, &Session::scoresChanged, [&] { ++scoreSignals; });

    GyakusanRun run(session, request(GyakusanMaxTarget, {u"t0001", u"s0001", u"d0001"}));
    run.begin();
    run.search();
    EXPECT_EQ(run.outcome().applied, (std::vector<QString>{u"t0001"_s, u"s0001"_s, u"d0001"_s}));
    EXPECT_EQ(dataSignals, 0);
    EXPECT_EQ(scoreSignals, 0);
    EXPECT_TRUE(session.work() == before->work);
    EXPECT_TRUE(session.model().ZeigakuSheet == before->ZeigakuSheet);
    EXPECT_FALSE(session.simulation().DataDirty);
    EXPECT_FALSE(session.simulation().GyakusanRunning);
    // The log of the kept cases is written as they are kept.
    EXPECT_EQ(ReadAll(SimLogPath(SimLogFile::Reverse)).count(EntryHead(1)), 1);

    run.finish();
    EXPECT_EQ(dataSignals, 1);
    EXPECT_EQ(scoreSignals, 1);
    EXPECT_EQ(session.scores().PScore[static_cast<std::size_t>(trade)], run.outcome().findP);
    EXPECT_TRUE(session.simulation().DataDirty);
    EXPECT_FALSE(session.simulation().GyakusanRunning);

    run.discard();
    EXPECT_TRUE(session.work() == before->work);
    EXPECT_TRUE(session.model().ZeigakuSheet == before->ZeigakuSheet);
    EXPECT_FALSE(session.simulation().DataDirty);
}

// A calculation the user cancels keeps nothing, and the run goes on with the next entry.
TEST_F(GyakusanRunTest, ACancelledCalculationKeepsNothingAndTheNextEntryRuns) {
    const WorkingData before = session.work();
    CancelToken cancelled;
    cancelled.cancel();
    GyakusanHooks hooks;
    hooks.calculationStarts = [&cancelled](const QString& code, std::int64_t) {
        RunSettings settings;
        if (code == u"t0001"_s)
            settings.cancel = &cancelled;
        return settings;
    };
    GyakusanRun run(session, request(GyakusanMaxTarget, {u"t0001", u"s0001"}));
    const GyakusanOutcome& outcome = run.run(hooks);
    EXPECT_EQ(outcome.cancelled, std::vector<QString>{u"t0001"_s});
    EXPECT_EQ(outcome.applied, std::vector<QString>{u"s0001"_s});
    EXPECT_EQ(ReadAll(SimLogPath(SimLogFile::Reverse)).count(EntryHead(1)), 0);
    run.discard();
    EXPECT_TRUE(session.work() == before);
}
