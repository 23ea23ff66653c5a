// The per-trade simulations through the Session: a previewed case leaves the user's data exactly
// as it was when the window closes without applying, and a kept case changes the data, keeps the
// balance sheet balanced and logs its entry.
#include "frame/session/session.h"
#include "simulation/engine/auto_limits.h"
#include "simulation/engine/simulation_log.h"
#include "simulation/trade/kojidaka/kojidaka_settings.h"
#include "simulation/trade/kojidaka/kojidaka_simulation.h"
#include "simulation/trade/kojisel/kojisel_simulation.h"
#include "simulation/trade/syokuin/syokuin_simulation.h"
#include "support/sample_session.h"
#include "support/test_environment.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

// Compares a live session with an earlier snapshot in four parts: data, work figures, tax sheet
// and scores. Each part has its own non-fatal check, so one run names every part that differs
// instead of stopping at the first.
void ExpectSameData(const Session& a, const SessionSnapshot& b) {
    EXPECT_TRUE(a.data() == b.data);
    EXPECT_TRUE(a.work() == b.work);
    EXPECT_TRUE(a.model().ZeigakuSheet == b.ZeigakuSheet);
    EXPECT_TRUE(a.scores() == b.scores);
}

// Gives total assets minus total liabilities and capital. Callers compare the value before and
// after a case rather than with zero, so a sample that starts with a difference can still be used.
Decimal Imbalance(const Session& s) {
    return s.work().WorkSummary[siShisanGokei] - s.work().WorkSummary[siFusaiShihonGokei];
}

// Gives each test a newly opened sample session and no main simulation log, so log content found
// later was written while that test ran.
class TradeWhatIfTest : public ::testing::Test, protected test::SampleSession {
protected:
    void SetUp() override {
        ResetSimLogFailureReport();
        QFile::remove(SimLogPath(SimLogFile::Main));
        // A fatal assertion inside openSample() would only return from openSample(). The wrapper
        // stops SetUp as well, so no test body runs on a session that failed to open.
        ASSERT_NO_FATAL_FAILURE(openSample());
    }
    void TearDown() override { QFile::remove(SimLogPath(SimLogFile::Main)); }

    // Returns the raw log bytes as hex, which keeps any byte value intact in a string. A missing
    // log and an empty one both give an empty string.
    QString log() const {
        QFile f(SimLogPath(SimLogFile::Main));
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll().toHex()) : QString();
    }

    // Previews every listed case in turn, closes without applying, then keeps `kept`.
    void PreviewThenKeep(const std::function<void(ReviewModel&, std::int64_t)>& preview, std::int64_t count,
                         const std::function<void(ReviewModel&, SimulationState&)>& keep) {
        // Both reference values are taken before the first preview, because they serve the closing
        // check as well as the check after keeping.
        const auto before = session.takeSnapshot();
        const Decimal imbalance = Imbalance(session);
        // The cases follow one another with no endPreview() between them, as when a user steps
        // through a list. A count of zero would preview nothing and fail the isPreviewing() check
        // below.
        for (std::int64_t c = 0; c < count; ++c)
            session.previewCase([&](ReviewModel& model) { preview(model, c); });
        EXPECT_TRUE(session.isPreviewing());
        // The tests fill the simulation state through editSimulation() before coming here, so this
        // also requires that setting up a simulation does not mark the session as changed.
        EXPECT_FALSE(session.isDirty());
        session.endPreview();
        ExpectSameData(session, *before);
        EXPECT_FALSE(session.isDirty());

        // Keeping starts from the restored data, after the preview has ended. The callback
        // receives the simulation state too, since the Keep functions need it besides the model.
        session.applyCase(keep);
        EXPECT_TRUE(session.isDirty());
        // An exact comparison with no tolerance: whatever a kept case adds to one side must appear
        // on the other.
        EXPECT_EQ(Imbalance(session), imbalance);
        EXPECT_FALSE(log().isEmpty());
    }
};

} // namespace

TEST_F(TradeWhatIfTest, CompletedAmountCasesPreviewAndKeep) {
    const std::vector<std::int16_t> applied = AppliedTradeCodes(session.data());
    ASSERT_FALSE(applied.empty());
    AppOptionsData options;
    options.Tani = 10;
    // Takes at most two trades: five applied codes give two, a single one gives one. The assertion
    // above rules out an empty list.
    const std::vector<std::int16_t> codes(applied.begin(),
                                          applied.begin() + std::min<std::size_t>(applied.size(), 2));
    session.editSimulation([&](SimulationState& state) {
        SetKojidakaAutomatic(state, codes, session.work(), options);
        SetKojidakaCostRatio(state.KojidakaSimSet, session.work());
        ASSERT_TRUE(StartKojidakaSimulation(state.KojidakaSimSet).ok);
        RunSettings settings;
        settings.automaticMode = true;
        ASSERT_EQ(RunKojidakaSimulation(session.model(), state, settings), RunVerdict::Shown);
    });
    // A fatal assertion inside the lambda leaves only the lambda, so the test has to look for the
    // failure itself before it uses the results.
    ASSERT_FALSE(HasFatalFailure());
    const SimulationState& state = session.simulation();
    ASSERT_GT(state.KojidakaSimSet.Count, 0);
    // Caps the previews at five; a run with 3 cases shows all 3, one with 40 shows the first 5.
    const std::int64_t shown = std::min<std::int64_t>(state.KojidakaSimSet.Count, 5);
    PreviewThenKeep(
        [&](ReviewModel& model, std::int64_t c) {
            ApplyKojidakaCase(model, state.KojidakaSimSet,
                              state.KojidakaSimCases[static_cast<std::size_t>(c)]);
        },
        shown,
        [&](ReviewModel& model, SimulationState& s) { KeepKojidakaCase(model, s, s.KojidakaSimCases[0]); });
}

TEST_F(TradeWhatIfTest, WorksChoiceCasesPreviewAndKeep) {
    const std::vector<std::int16_t> applied = AppliedTradeCodes(session.data());
    ASSERT_FALSE(applied.empty());
    session.editSimulation([&](SimulationState& state) {
        KojiSelSimSetData& set = state.KojiSelSimSet;
        set.Current = KojiSelCurrentValues(session.work());
        TakeKojiSelPriority(set, applied);
        // One trade with two amounts, in positions 0 and 3, must come out as the two cases
        // asserted below; the positions between them are left unfilled.
        EditKojiSelTrade(set, 0, applied[0]);
        EditKojiSelAmount(set, 0, 0, u"30000"_s);
        EditKojiSelAmount(set, 0, 3, u"20000"_s);
        ASSERT_TRUE(StartKojiSelSimulation(set).ok);
        RunSettings settings;
        settings.automaticMode = true;
        ASSERT_EQ(RunKojiSelSimulation(session.model(), state, settings), RunVerdict::Shown);
    });
    ASSERT_FALSE(HasFatalFailure());
    const SimulationState& state = session.simulation();
    const KojiSelSimSetData& set = state.KojiSelSimSet;
    ASSERT_EQ(set.Count, 2);
    PreviewThenKeep(
        [&](ReviewModel& model, std::int64_t c) {
            ApplyKojiSelCase(model, set, state.KojiSelSimCases[static_cast<std::size_t>(c)]);
        },
        2, [&](ReviewModel& model, SimulationState& s) { KeepKojiSelCase(model, s, s.KojiSelSimCases[0]); });
}

TEST_F(TradeWhatIfTest, EmployeeCountCasesPreviewAndKeep) {
    session.editSimulation(
        [this](SimulationState& state) { ASSERT_TRUE(StartSyokuinAutomatic(session.model(), state).ok); });
    ASSERT_FALSE(HasFatalFailure());
    const SimulationState& state = session.simulation();
    // Copied as a plain number before anything is previewed, because keeping a case changes the
    // session's own count.
    const std::int32_t before = session.work().SyokuinCount[0];
    PreviewThenKeep(
        [&](ReviewModel& model, std::int64_t c) {
            ApplySyokuinCase(model, state.SyokuinSimCases[static_cast<std::size_t>(c)]);
        },
        state.SyokuinSimSet.Count,
        [&](ReviewModel& model, SimulationState& s) { KeepSyokuinCase(model, s, s.SyokuinSimCases[0]); });
    // The change must be counted exactly once. With 5 employees and a Delta of 2 the result is 7;
    // a preview that left its change behind would show up here as a different number.
    EXPECT_EQ(session.work().SyokuinCount[0], before + state.SyokuinSimCases[0].Delta);
}
