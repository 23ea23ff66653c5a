// One sub-simulation run unattended on the sample company: every code of the balance-sheet,
// profit-and-loss, depreciation and debt-forgiveness families gives the grid the full-automatic
// window reads, its file comes back exactly, and the open data stays exactly as it was.
#include "automatic/core/omakase_result_file.h"
#include "automatic/core/omakase_row_apply.h"
#include "automatic/core/sub_simulation_catalogue.h"
#include "automatic/core/sub_simulation_run.h"

#include "frame/session/session.h"
#include "model/tax_calc.h"
#include "settings/app_settings.h"
#include "simulation/financial/family_common.h"
#include "simulation/models/case_list.h"
#include "support/sample_session.h"
#include "support/test_environment.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

class SubSimulationRunTest : public ::testing::Test, protected test::SampleSession {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(openSample());
        // The options as a fresh installation has them (steps, shares of the automatic limits).
        AppSettings settings;
        LoadSettings(settings);
        options = settings.AppOptions;
        state = session.simulation();
    }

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

TEST_F(SubSimulationRunTest, TheGridsAreHeadedAsTheSingleSimulationsAndTheirFirstRowHoldsTheFigures) {
    const ReviewModel& model = session.model();
    const auto& w = model.work.WorkSummary;
    const QString tax = TaxColumnHeading(IsRyuhoKazei(model.ZeigakuSheet) != 0);
    struct Case {
        QString code;
        bool rankView;
        std::int32_t book; // where the forgiven debt is booked
        // The headings and the unchanged data's figures after P (and the bidding rank).
        QStringList headings;
        QStringList current;
    };
    const QString taxNow = PlainAmountText(w[siHojinZeito]);
    const std::vector<Case> cases{
        {u"t0016"_s, false, 0, {u"現金預金"_s, u"受取手形"_s, u"受取手形割引高"_s}, {}},
        {u"s0001"_s, true, 0, {u"兼業事業売上高"_s, u"営業外収益（その他）"_s}, {}},
        {u"s1001"_s, false, 0, {tax}, {taxNow}},
        {u"g0001"_s, false, 0, {tax}, {taxNow}},
        {u"d0001"_s, false, 0, {tax, u"特別利益"_s}, {taxNow, PlainAmountText(w[siTokubetsuRieki])}},
        {u"d0001"_s, true, 1, {tax, u"営業外収益"_s}, {taxNow, PlainAmountText(w[siEigyogaiSyueki])}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code.toStdString() + (c.rankView ? " graded" : "") + " book " +
                     std::to_string(c.book));
        options.RankView = c.rankView;
        state.SaimuBookNonOperating = c.book;
        const SubSimRunResult result = RunSubSimulation(model, state, c.code, options);
        ASSERT_TRUE(result.ran);
        const OmakaseResultGrid& g = *result.grid;
        EXPECT_EQ(g.text(0, 1), u"評点"_s);
        EXPECT_EQ(g.text(0, 2), u"P点"_s);
        EXPECT_EQ(g.text(0, 3), c.rankView ? u"格付"_s : c.headings.front());
        EXPECT_EQ(g.text(1, 0), u"現在値"_s);
        const int first = SubSimItemColumn(c.rankView);
        for (int k = 0; k < c.headings.size(); ++k)
            EXPECT_EQ(g.text(0, first + k), c.headings[k]) << k;
        for (int k = 0; k < c.current.size(); ++k)
            EXPECT_EQ(g.text(1, first + k), c.current[k]) << k;
        // The forgiven amount of every case stands in the gain column.
        if (c.code.startsWith(u'd')) {
            for (int r = 2; r < g.rows; ++r) {
                Decimal debts;
                for (int k = 0; k < 5; ++k)
                    debts += GridCellAmount(g, r, first + 2 + k);
                EXPECT_EQ(GridCellAmount(g, r, first + 1), -debts) << r;
            }
        }
    }
}

TEST_F(SubSimulationRunTest, BillDiscountingRunsWhereTheDiscountedNotesExceedTheCash) {
    // Discounted notes of 100 steps of 100 against cash of 300: the automatic limits walk the
    // discounted notes down to 0, more than the cash can take.  An input window refuses such
    // limits at its start; an unattended run has no start checks and keeps the discounts the cash
    // can take: 0, -100, -200 and -300.
    session.applyUnmarked([this](ReviewModel& model, SimulationState&) {
        auto& s = model.work.WorkSummary;
        s[siGenkinYokin] = Decimal(300);
        s[siTegataWaribiki] = Decimal(100 * options.Tani);
    });
    const SubSimRunResult result = RunSubSimulation(session.model(), state, u"t0016"_s, options);
    ASSERT_TRUE(result.ran);
    EXPECT_EQ(state.SimComboCount, options.Tani + 1);
    const OmakaseResultGrid& g = *result.grid;
    ASSERT_EQ(g.rows, 2 + 4);
    const int first = SubSimItemColumn(options.RankView);
    std::vector<Decimal> discounts;
    for (int r = 2; r < g.rows; ++r) {
        // Cash, notes, discounted notes: the discount moves from the notes to the cash.
        EXPECT_EQ(GridCellAmount(g, r, first), GridCellAmount(g, r, first + 2)) << r;
        EXPECT_EQ(GridCellAmount(g, r, first + 1), -GridCellAmount(g, r, first + 2)) << r;
        discounts.push_back(GridCellAmount(g, r, first + 2));
    }
    std::sort(discounts.begin(), discounts.end());
    EXPECT_EQ(discounts, (std::vector<Decimal>{Decimal(-300), Decimal(-200), Decimal(-100), Decimal()}));
    EXPECT_GT(result.curRank, 0);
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
