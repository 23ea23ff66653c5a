// The full-automatic driver on the sample company: every code of "all" runs on the engines with
// the open data left exactly as it was, several codes at a time give the same grids as one at a
// time, the result files are written, and every row of every code, applied to the unchanged
// data, keeps the balance sheet balanced.
#include "automatic/core/omakase_driver.h"
#include "automatic/core/omakase_result_file.h"
#include "automatic/core/omakase_row_apply.h"
#include "automatic/core/sub_simulation_catalogue.h"

#include "frame/session/session.h"
#include "settings/app_settings.h"
#include "simulation/trade/kojidaka/kojidaka_settings.h"
#include "support/broken_file.h"
#include "support/sample_session.h"
#include "support/test_environment.h"

#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

// Calls `check` with every case row of every run's grid and the case the row stands for.
void ForEachCaseRow(
    const std::vector<OmakaseCodeRun>& runs,
    const std::function<void(const OmakaseCodeRun&, std::int32_t row, std::int32_t c)>& check) {
    for (const OmakaseCodeRun& run : runs) {
        SCOPED_TRACE(run.code.toStdString());
        ASSERT_TRUE(run.grid);
        for (std::int32_t row = run.grid->fixedRows; row < run.grid->rows; ++row) {
            const std::optional<std::int32_t> c = OmakaseCaseOfRow(*run.grid, row);
            ASSERT_TRUE(c.has_value()) << row;
            check(run, row, *c);
        }
    }
}

class OmakaseDriverTest : public ::testing::Test, protected test::SampleSession {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(openSample());
        AppSettings settings;
        LoadSettings(settings);
        options = settings.AppOptions;
        const std::vector<std::int16_t> applied = AppliedTradeCodes(*session.model().data);
        trades.assign(applied.begin(), applied.begin() + std::min<std::ptrdiff_t>(applied.size(), 2));
    }

    OmakaseDriverSettings driverSettings(int parallel, const QString& folder) const {
        OmakaseDriverSettings s;
        s.parallelCodes = parallel;
        s.kojidakaTrades = trades;
        s.folder = folder;
        return s;
    }

    AppOptionsData options;
    std::vector<std::int16_t> trades;
};

TEST_F(OmakaseDriverTest, AllCodesRunOnSeveralCoresAsOnOneAndLeaveTheDataAsItWas) {
    ASSERT_FALSE(trades.empty());
    const ReviewModel& model = session.model();
    const WorkingData work = model.work;
    const ZeigakuSheetData sheet = model.ZeigakuSheet;
    const SimulationState state = session.simulation();
    const std::vector<QString> codes = OmakaseCodes(OmakaseTargetAll);

    QTemporaryDir one;
    QTemporaryDir many;
    const std::vector<OmakaseCodeRun> serial =
        RunOmakaseCodes(model, state, codes, options, driverSettings(1, one.path()));
    const std::vector<OmakaseCodeRun> parallel =
        RunOmakaseCodes(model, state, codes, options, driverSettings(4, many.path()));

    EXPECT_TRUE(model.work == work);
    EXPECT_TRUE(model.ZeigakuSheet == sheet);
    EXPECT_TRUE(session.simulation() == state);
    ASSERT_EQ(serial.size(), codes.size());
    ASSERT_EQ(parallel.size(), codes.size());
    for (std::size_t i = 0; i < codes.size(); ++i) {
        SCOPED_TRACE(codes[i].toStdString());
        EXPECT_EQ(serial[i].code, codes[i]);
        ASSERT_TRUE(serial[i].ran);
        EXPECT_EQ(serial[i].rank, parallel[i].rank);
        EXPECT_EQ(serial[i].grid, parallel[i].grid);
        EXPECT_EQ(LoadOmakaseResultFile(codes[i], many.path()).grid, parallel[i].grid);
        // Every financial grid carries P for the first applied trade in every case row.
        if (!codes[i].startsWith(u'k')) {
            for (int r = 1; r < serial[i].grid->rows; ++r)
                EXPECT_FALSE(serial[i].grid->text(r, 2).isEmpty()) << r;
        }
    }
    // The completed-amount grid: three fixed rows, a group of three columns per chosen trade.
    const OmakaseResultGrid& k = *serial.front().grid;
    EXPECT_EQ(k.fixedRows, 3);
    EXPECT_EQ(k.text(2, 0), u"総合順位"_s);
    EXPECT_EQ(k.cols, 1 + 3 * static_cast<int>(trades.size()));
    EXPECT_GT(k.rows, 3);
}

TEST_F(OmakaseDriverTest, EveryRowOfEveryCodeKeepsTheBalanceSheetBalanced) {
    const std::vector<OmakaseCodeRun> runs =
        RunOmakaseCodes(session.model(), session.simulation(), OmakaseCodes(OmakaseTargetAll), options,
                        driverSettings(0, dir.path()));
    const ReviewModel& base = session.model();
    const auto& b = base.work.WorkSummary;
    ForEachCaseRow(runs, [&](const OmakaseCodeRun& run, std::int32_t row, std::int32_t c) {
        ReviewModel model;
        *model.data = *base.data;
        model.work = base.work;
        model.ZeigakuSheet = base.ZeigakuSheet;
        model.taxRates = base.taxRates;
        model.tables = base.tables;
        ASSERT_TRUE(ApplyOmakaseRow(model, run, c, false));
        const auto& w = model.work.WorkSummary;
        EXPECT_EQ(w[11] - b[11], w[34] - b[34]) << row;
        EXPECT_EQ(w[11] - b[11], (w[0] - b[0]) + (w[7] - b[7]) + (w[9] - b[9])) << row;
        EXPECT_EQ(w[34] - b[34], (w[24] - b[24]) + (w[33] - b[33])) << row;
    });
}

// A result file found at a code's name when the run starts was not written by this run (the
// simulation removes its files before every run): the code runs all the same, its own grid and
// rank stand, and the file then holds what this run wrote.  A code that does not run leaves no
// file from before behind to be taken for its result.
TEST_F(OmakaseDriverTest, AResultFileFromBeforeIsNeitherTakenForTheRunNorLeftBehind) {
    const ReviewModel& model = session.model();
    OmakaseResultGrid foreign;
    foreign.resize(3, 3);
    foreign.fixedRows = 2;
    foreign.setText(2, 0, u"1"_s);
    foreign.setText(2, 1, u"+9"_s);
    QTemporaryDir other;
    struct Case {
        const char* what;
        std::function<void(const QString& path)> make;
        bool pipe = false;
    };
    const Case cases[] = {
        {"a grid of another run",
         [&](const QString&) { ASSERT_TRUE(SaveOmakaseResultFile(u"d0001"_s, foreign, dir.path())); }},
        {"a link to a grid elsewhere",
         [&](const QString& path) {
             ASSERT_TRUE(SaveOmakaseResultFile(u"d0001"_s, foreign, other.path()));
             ASSERT_TRUE(QFile::link(OmakaseResultPath(u"d0001"_s, other.path()), path));
         }},
        {"broken bytes",
         [](const QString& path) {
             QFile file(path);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             file.write("not a grid");
         }},
        {"a pipe", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = OmakaseResultPath(u"d0001"_s, dir.path());
        std::unique_ptr<test::FifoWatchdog> watchdog;
        if (c.pipe)
            watchdog = test::MakeBrokenFile(test::BrokenFile::Pipe, path);
        else
            ASSERT_NO_FATAL_FAILURE(c.make(path));
        const std::vector<OmakaseCodeRun> runs = RunOmakaseCodes(model, session.simulation(), {u"d0001"_s},
                                                                 options, driverSettings(0, dir.path()));
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_TRUE(runs[0].ran);
        EXPECT_TRUE(runs[0].rank.has_value());
        ASSERT_TRUE(runs[0].grid.has_value());
        EXPECT_NE(*runs[0].grid, foreign);
        EXPECT_EQ(LoadOmakaseResultFile(u"d0001"_s, dir.path()).grid, runs[0].grid);
        if (watchdog) {
            watchdog->stop();
            EXPECT_FALSE(watchdog->fired());
        }
        QFile::remove(path);
    }

    // Cancelled codes: nothing ran, and the files from before are gone rather than standing for them.
    for (const QString& code : {u"t0001"_s, u"g0001"_s})
        ASSERT_TRUE(SaveOmakaseResultFile(code, foreign, dir.path()));
    CancelToken cancel;
    cancel.cancel();
    OmakaseDriverSettings s = driverSettings(0, dir.path());
    s.cancel = &cancel;
    const std::vector<OmakaseCodeRun> cancelled =
        RunOmakaseCodes(model, session.simulation(), {u"t0001"_s, u"g0001"_s}, options, s);
    for (const OmakaseCodeRun& run : cancelled) {
        EXPECT_FALSE(run.ran) << run.code.toStdString();
        EXPECT_FALSE(run.rank.has_value());
        EXPECT_FALSE(run.grid.has_value());
        EXPECT_FALSE(QFile::exists(OmakaseResultPath(run.code, dir.path())));
    }
}

TEST_F(OmakaseDriverTest, ThePColumnOfAnotherTradeIsWorkedOutOnceAndMatchesTheGridsForTheFirst) {
    const ReviewModel& model = session.model();
    const std::vector<OmakaseCodeRun> runs =
        RunOmakaseCodes(model, session.simulation(), {u"s0002"_s}, options, driverSettings(0, dir.path()));
    ASSERT_TRUE(runs[0].ran);
    const std::vector<int> tradeSlots = AppliedTradeSlots(*model.data);
    ASSERT_FALSE(tradeSlots.empty());
    OmakasePCache cache;
    const SubSimPColumn& first = cache.column(model, runs[0], tradeSlots.front());
    EXPECT_EQ(&first, &cache.column(model, runs[0], tradeSlots.front()));
    OmakaseResultGrid rewritten = *runs[0].grid;
    WriteSubSimPColumn(rewritten, first, nullptr);
    EXPECT_EQ(rewritten, *runs[0].grid);
}

TEST_F(OmakaseDriverTest, ACostChangeRowPreviewsWithThePItIsListedWith) {
    // The cost changes book a tax change; the rows' P is worked out with the case's own one, and
    // the result notice, showing a previewed row, must show that P.
    const std::vector<int> tradeSlots = AppliedTradeSlots(session.data());
    ASSERT_FALSE(tradeSlots.empty());
    const auto trade = static_cast<std::size_t>(tradeSlots.front());
    const std::vector<OmakaseCodeRun> runs =
        RunOmakaseCodes(session.model(), session.simulation(), {u"s1001"_s, u"s1002"_s}, options,
                        driverSettings(0, dir.path()));
    int rows = 0;
    ForEachCaseRow(runs, [&](const OmakaseCodeRun& run, std::int32_t row, std::int32_t c) {
        session.previewCase([&](ReviewModel& model) { ApplyOmakaseRow(model, run, c, false); });
        EXPECT_EQ(QString::number(session.scores().PScore[trade]).toStdString(),
                  run.grid->text(row, 2).toStdString())
            << row;
        ++rows;
    });
    session.endPreview();
    EXPECT_GT(rows, 0);
}

} // namespace
