// One sub-simulation run unattended on the sample company: every code of the balance-sheet,
// profit-and-loss, depreciation and debt-forgiveness families gives the grid the full-automatic
// window reads, its file comes back exactly, and the open data stays exactly as it was.
#include "automatic/core/omakase_result_file.h"
#include "automatic/core/sub_simulation_catalogue.h"
#include "automatic/core/sub_simulation_run.h"

#include "frame/session/session.h"
#include "settings/app_settings.h"
#include "support/no_session_dialogs.h"
#include "support/recording_message_service.h"
#include "support/test_environment.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

class SubSimulationRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        session.setDialogs(&dialogs);
        ASSERT_TRUE(session.loadTables());
        messages.setDefaultAnswer(Answer::OK);
        const QString path = dir.filePath(u"sample.tdf"_s);
        ASSERT_TRUE(QFile::copy(test::sourceDir() + u"/data/sample/sample-company.tdf"_s, path));
        ASSERT_EQ(session.openFile(path), OpenOutcome::Opened);
        session.recalculate();
        // The options as a fresh installation has them (steps, shares of the automatic limits).
        AppSettings settings;
        LoadSettings(settings);
        options = settings.AppOptions;
        state = session.simulation();
    }

    QTemporaryDir dir;
    RecordingMessageService messages;
    ScopedMessageService scope{&messages};
    test::NoSessionDialogs dialogs;
    Session session{nullptr, SessionPaths{test::GeneratedTablesFolder()}};
    AppOptionsData options;
    SimulationState state;
};

int Shown(const std::vector<bool>& mask) {
    return static_cast<int>(std::count(mask.begin(), mask.end(), true));
}

TEST_F(SubSimulationRunTest, EveryFinancialCodeGivesItsGridAndLeavesTheDataAsItWas) {
    const ReviewModel& model = session.model();
    const CompanyData data = *model.data;
    const WorkingData work = model.work;
    const ZeigakuSheetData sheet = model.ZeigakuSheet;
    int ran = 0;
    int financial = 0;
    for (const QString& code : OmakaseCodes(OmakaseTargetAll)) {
        const SubSimFamily family = ParseSubSimCode(code)->family;
        if (family == SubSimFamily::Kojidaka)
            continue;
        ++financial;
        SCOPED_TRACE(code.toStdString());
        const SubSimRunResult result = RunSubSimulation(model, state, code, options);
        EXPECT_TRUE(model.work == work);
        EXPECT_TRUE(model.ZeigakuSheet == sheet);
        EXPECT_TRUE(*model.data == data);
        EXPECT_FALSE(state.OmakaseRunning);
        if (!result.ran)
            continue;
        ++ran;
        const OmakaseResultGrid& g = *result.grid;
        EXPECT_EQ(g.fixedRows, 2);
        EXPECT_EQ(g.fixedCols, 1);
        EXPECT_EQ(g.text(1, 0), u"現在値"_s);
        EXPECT_GE(g.rows, 3);
        int itemCols = 0;
        switch (family) {
        case SubSimFamily::Taisyaku:
            itemCols = Shown(SubSimRowMask(code));
            EXPECT_EQ(g.rows, 2 + state.TaisyakuSimSet.Count);
            break;
        case SubSimFamily::Soneki:
            itemCols = Shown(SubSimRowMask(code)) + SubSimVariant(code);
            EXPECT_EQ(g.rows, 2 + state.SonekiSimSet.Count);
            break;
        case SubSimFamily::Syokyaku:
            itemCols = 6;
            break;
        case SubSimFamily::Saimu:
            itemCols = 7;
            break;
        case SubSimFamily::Kojidaka:
            break;
        }
        EXPECT_EQ(g.cols, 3 + itemCols);
        for (int r = 2; r < g.rows; ++r) {
            QString rank = g.text(r, 0);
            if (rank.startsWith(u'*'))
                rank.remove(0, 1);
            EXPECT_EQ(rank, QString::number(r - 1));
            EXPECT_FALSE(g.text(r, 1).isEmpty());
        }
        // The unchanged data's rank names a row whose item changes are all zero.
        if (result.curRank > 0) {
            const int row = result.curRank + 1;
            const int firstItem = g.cols - (family == SubSimFamily::Syokyaku ? 5
                                            : family == SubSimFamily::Saimu  ? 5
                                                                             : Shown(SubSimRowMask(code)));
            for (int c = firstItem; c < g.cols; ++c)
                EXPECT_EQ(g.text(row, c), u"0"_s) << c;
        }
        // The saved file gives the same grid back.
        ASSERT_TRUE(SaveOmakaseResultFile(code, g, dir.path()));
        EXPECT_EQ(LoadOmakaseResultFile(code, dir.path()).grid, g);
    }
    // With the options of a fresh installation every code of the sample company has cases.
    EXPECT_EQ(ran, financial);
}

TEST_F(SubSimulationRunTest, TheBalanceSheetCodeWithoutARuleHasTheUnchangedDataAsItsOneCase) {
    const SubSimRunResult result = RunSubSimulation(session.model(), state, u"t0007"_s, options);
    ASSERT_TRUE(result.ran);
    EXPECT_EQ(state.SimComboCount, 1);
    const OmakaseResultGrid& g = *result.grid;
    ASSERT_EQ(g.rows, 3);
    EXPECT_EQ(g.text(2, 0), u"1"_s);
    EXPECT_EQ(g.text(2, 1), u"0"_s);
    EXPECT_EQ(result.curRank, 1);
    EXPECT_EQ(state.TaisyakuSimSet.CurRank, 1);
    for (int c = 3; c < g.cols; ++c)
        EXPECT_EQ(g.text(2, c), u"0"_s);
}

TEST_F(SubSimulationRunTest, RunAndSaveWritesTheCodesFileInTheGivenFolder) {
    ASSERT_TRUE(RunAndSaveSubSimulation(session.model(), state, u"d0001"_s, options, {}, dir.path()));
    const OmakaseResultRead read = LoadOmakaseResultFile(u"d0001"_s, dir.path());
    ASSERT_TRUE(read.grid.has_value());
    EXPECT_EQ(read.grid->text(1, 0), u"現在値"_s);
    // A completed-amount code without chosen trades has nothing to run: no file.
    EXPECT_FALSE(RunAndSaveSubSimulation(session.model(), state, u"k0001"_s, options, {}, dir.path()));
    EXPECT_FALSE(QFile::exists(dir.filePath(u"k0001.omd"_s)));
}

TEST(SubSimulationCountTest, DebtForgivenessCountsEachDebtFromItsLowerLimitToItsCurrentValue) {
    SimulationState state;
    SaimuSimSetData& set = state.SaimuSimSet;
    const int current[] = {100, 50, 0, 0, 0};
    for (std::size_t i = 0; i < SaimuItems; ++i) {
        set.Current[i] = Tagged(Decimal(current[i]));
        set.Upper[i] = Tagged(Decimal(5 * current[i]));
        set.Lower[i] = Tagged(Decimal(0));
    }
    set.Tani = Tagged(Decimal(10));
    EXPECT_EQ(CountSubSimCombinations(state, u"d0001"_s), 66);

    // A step of 0 walks the unchanged data only, its limits back at the current values.
    set.Tani = Tagged(Decimal(0));
    EXPECT_EQ(CountSubSimCombinations(state, u"d0001"_s), 1);
    EXPECT_TRUE(set.Lower == set.Current);
}

TEST(SubSimulationCountTest, DepreciationCountsTheFourCostRowsOnly) {
    SimulationState state;
    SyokyakuSimSetData& set = state.SyokyakuSimSet;
    for (std::size_t i = 0; i < SyokyakuItems; ++i) {
        set.Current[i] = Tagged(Decimal(20));
        set.Upper[i] = Tagged(Decimal(20));
        set.Lower[i] = Tagged(Decimal(0));
        set.ItemTotal[i] = Tagged(Decimal(100));
    }
    set.Lower[4] = Tagged(Decimal(-1000)); // the total row takes no part
    set.Tani = Tagged(Decimal(10));
    EXPECT_EQ(CountSubSimCombinations(state, u"g0001"_s), 81);
}

TEST(SubSimulationCountTest, CompletedAmountCountsTheChosenTradesWithAPositiveStep) {
    SimulationState state;
    KojidakaSimSetData& set = state.KojidakaSimSet;
    // No trade with a positive step: the unchanged data only.
    EXPECT_EQ(CountSubSimCombinations(state, u"k0001"_s), 1);
    set.GyosyuCount = 2;
    set.Gyosyu = {10, 20, 0, 0, 0};
    for (std::size_t t = 0; t < 2; ++t) {
        set.Current[t] = Tagged(Decimal(1000));
        set.Lower[t] = Tagged(Decimal(800));
        set.Upper[t] = Tagged(Decimal(1200));
    }
    set.Tani[0] = Tagged(Decimal(100));
    set.Tani[1] = Tagged(Decimal(0)); // left out of the count
    EXPECT_EQ(CountSubSimCombinations(state, u"k0001"_s), 5);
}

TEST(SubSimulationCountTest, AnythingButACatalogueCodeIsNotCounted) {
    SimulationState state;
    for (const QString& code : {u""_s, u"z0001"_s, u"k01"_s})
        EXPECT_FALSE(CountSubSimCombinations(state, code).has_value()) << code.toStdString();
}

} // namespace
