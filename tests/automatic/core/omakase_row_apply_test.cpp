// The applications of a full-automatic result row on a small balanced fixture: the worked examples
// of each family, the column shift of the bidding rank and of the tax column, and the balance of
// assets against liabilities and equity after every one.
#include "automatic/core/omakase_row_apply.h"
#include "automatic/core/sub_simulation_catalogue.h"
#include "model/tax_calc.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

// A balance sheet that balances: assets 0 + 7 + 9 = 11, liabilities 12 + 20 = 24, equity 33,
// 24 + 33 = 34 = 11.
ReviewModel Fixture() {
    ReviewModel model;
    auto& s = model.work.WorkSummary;
    s[1] = Decimal(500);  // cash
    s[2] = Decimal(2000); // notes and receivables
    s[5] = Decimal(100);
    s[0] = Decimal(2600);
    s[7] = Decimal(3000);
    s[11] = Decimal(5600);
    s[14] = Decimal(700);
    s[15] = Decimal(800);
    s[16] = Decimal(200); // unpaid taxes
    s[19] = Decimal(300);
    s[12] = Decimal(2000);
    s[21] = Decimal(1000);
    s[20] = Decimal(1000);
    s[24] = Decimal(3000);
    s[33] = Decimal(2600);
    s[34] = Decimal(5600);
    for (std::size_t i : {42, 46, 53, 56})
        s[i] = Decimal(400);
    // The taxes of these figures, so that a row that leaves the profit as it is changes no tax.
    CalcZeigaku(model.ZeigakuSheet, model.taxRates, model.work);
    return model;
}

void ExpectBalanced(const ReviewModel& model) {
    const auto& w = model.work.WorkSummary;
    EXPECT_EQ(w[11], w[34]);
    EXPECT_EQ(w[34], w[24] + w[33]);
}

Decimal Change(const ReviewModel& after, const ReviewModel& before, std::size_t item) {
    return after.work.WorkSummary[item] - before.work.WorkSummary[item];
}

OmakaseResultGrid Grid(const QStringList& cells) {
    OmakaseResultGrid grid;
    grid.resize(3, static_cast<std::int32_t>(cells.size()));
    grid.fixedRows = 2;
    grid.fixedCols = 1;
    for (qsizetype c = 0; c < cells.size(); ++c)
        grid.setText(2, static_cast<std::int32_t>(c), cells[c]);
    return grid;
}

TEST(OmakaseRowApplyTest, BillDiscountingReadsItsColumnsThroughTheMaskWithOrWithoutTheRankColumn) {
    const ReviewModel base = Fixture();
    struct Case {
        bool rankView;
        QStringList cells;
    };
    for (const Case& c : {Case{false, {u"1"_s, u"+2"_s, u"300"_s, u"+500"_s, u"-500"_s, u"+500"_s}},
                          Case{true, {u"1"_s, u"+2"_s, u"300"_s, u"C"_s, u"+500"_s, u"-500"_s, u"+500"_s}}}) {
        SCOPED_TRACE(c.rankView);
        ReviewModel model = Fixture();
        ApplyTaisyakuRow(model, Grid(c.cells), 0, SubSimRowMask(u"t0016"_s), c.rankView);
        EXPECT_EQ(Change(model, base, 35), Decimal(500));
        EXPECT_EQ(Change(model, base, 1), Decimal(500));
        EXPECT_EQ(Change(model, base, 2), Decimal(-500));
        EXPECT_EQ(Change(model, base, 0), Decimal(0));
        ExpectBalanced(model);
    }
}

TEST(OmakaseRowApplyTest, AProfitAndLossRowOfVariantOneReadsItsItemsAfterTheTaxColumn) {
    const ReviewModel base = Fixture();
    // s1001 varies rows 2, 3, 4; variant 0 would read the tax column "0" as row 2.  A row whose
    // changes cancel out leaves the pre-tax profit, the taxes and the balance sheet as they were.
    ReviewModel model = Fixture();
    ApplySonekiRow(model, Grid({u"*1"_s, u"0"_s, u"300"_s, u"0"_s, u"+100"_s, u"-60"_s, u"-40"_s}), 0, 1,
                   SubSimRowMask(u"s1001"_s), false);
    EXPECT_EQ(Change(model, base, 58), Decimal(0));
    EXPECT_EQ(Change(model, base, 41), Decimal(100));
    EXPECT_EQ(Change(model, base, 42), Decimal(-60));
    EXPECT_EQ(Change(model, base, 46), Decimal(-40));
    EXPECT_EQ(Change(model, base, 57), Decimal(0));
    EXPECT_EQ(Change(model, base, 1), Decimal(0));
    ExpectBalanced(model);
}

TEST(OmakaseRowApplyTest, ACostChangeBooksTheTaxChangeItWasListedWith) {
    const ReviewModel base = Fixture();
    // Costs up by 100: the pre-tax profit falls by 100.  The tax change is the case's own, given
    // with its fraction of a thousand yen, or else the one the grid lists; never worked out anew.
    const OmakaseResultGrid grid = Grid({u"1"_s, u"-3"_s, u"300"_s, u"-31"_s, u"+100"_s, u"0"_s, u"0"_s});
    struct Case {
        std::optional<Decimal> given;
        Decimal booked;
    };
    for (const Case& c :
         {Case{Decimal::parse(u"-30.6"), *Decimal::parse(u"-30.6")}, Case{std::nullopt, Decimal(-31)}}) {
        SCOPED_TRACE(c.given.has_value());
        ReviewModel model = Fixture();
        ApplySonekiRow(model, grid, 0, 1, SubSimRowMask(u"s1001"_s), false, c.given);
        EXPECT_EQ(Change(model, base, 57), Decimal(-100));
        EXPECT_EQ(Change(model, base, 58), c.booked);
        EXPECT_EQ(Change(model, base, 60), Decimal(-100) - c.booked);
        EXPECT_EQ(Change(model, base, 16), c.booked);
        EXPECT_TRUE(model.ZeigakuSheet == base.ZeigakuSheet);
        ExpectBalanced(model);
    }
}

TEST(OmakaseRowApplyTest, ACashShortfallBecomesAPayableAndAnOverpaidTaxAnOtherCurrentAsset) {
    const ReviewModel base = Fixture();
    SimulationState state;
    state.KojidakaSimSet.Count = 1;
    KojidakaSimCaseData k;
    k.TotalDelta = Tagged(Decimal(-2000));
    k.CostDelta = {Tagged(Decimal(-1200)), Tagged(Decimal(0)), Tagged(Decimal(0))};
    k.ProfitDelta = Tagged(Decimal(-800));
    k.TaxDelta = Tagged(Decimal(-100));
    state.KojidakaSimCases = {k};
    ReviewModel model = Fixture();
    ApplyKojidakaRow(model, state, 0);
    EXPECT_EQ(model.work.WorkSummary[1], Decimal(0));
    EXPECT_EQ(Change(model, base, 14), Decimal(300));
    EXPECT_EQ(Change(model, base, 0), Decimal(-500));
    EXPECT_EQ(Change(model, base, 11), Decimal(-500));
    EXPECT_EQ(Change(model, base, 12), Decimal(300 - 100));
    EXPECT_EQ(Change(model, base, 24), Decimal(300 - 100));
    ExpectBalanced(model);

    // Depreciation booked in other non-operating costs, with a tax change that overturns the
    // unpaid taxes of 200.
    state.SyokyakuSimSet.Count = 1;
    SyokyakuSimCaseData g;
    g.Delta[2] = Tagged(Decimal(100));
    g.Delta[4] = Tagged(Decimal(100));
    g.TaxDelta = Tagged(Decimal(-300));
    state.SyokyakuSimCases = {g};
    model = Fixture();
    ApplySyokyakuRow(model, state, 0);
    EXPECT_EQ(Change(model, base, 53), Decimal(100));
    EXPECT_EQ(Change(model, base, 51), Decimal(100));
    EXPECT_EQ(Change(model, base, 54), Decimal(-100));
    EXPECT_EQ(Change(model, base, 62), Decimal(100));
    EXPECT_EQ(model.work.WorkSummary[16], Decimal(0));
    EXPECT_EQ(Change(model, base, 5), Decimal(100));
    ExpectBalanced(model);
}

TEST(OmakaseRowApplyTest, DebtForgivenessBookedAsNonOperatingIncomeRaisesOrdinaryProfit) {
    const ReviewModel base = Fixture();
    SimulationState state;
    state.SaimuSimSet.Count = 1;
    SaimuSimCaseData d;
    d.Delta[0] = Tagged(Decimal(-300));
    d.Delta[1] = Tagged(Decimal(-200));
    d.TaxDelta = Tagged(Decimal(150));
    state.SaimuSimCases = {d};
    for (int booking : {0, 1}) {
        SCOPED_TRACE(booking);
        state.SaimuBookNonOperating = booking;
        ReviewModel model = Fixture();
        ApplySaimuRow(model, state, 0);
        EXPECT_EQ(Change(model, base, booking == 1 ? 48 : 55), Decimal(500));
        EXPECT_EQ(Change(model, base, 54), Decimal(booking == 1 ? 500 : 0));
        EXPECT_EQ(Change(model, base, booking == 1 ? 55 : 48), Decimal(0));
        EXPECT_EQ(Change(model, base, 15), Decimal(-300));
        EXPECT_EQ(Change(model, base, 16), Decimal(150));
        ExpectBalanced(model);
    }
}

TEST(OmakaseRowApplyTest, TheCaseOfARowSkipsFixedAndEmptyRowsAndTheStarOfARank) {
    OmakaseResultGrid grid = Grid({u"*12"_s, u"+1"_s});
    EXPECT_EQ(OmakaseCaseOfRow(grid, 2), 11);
    EXPECT_FALSE(OmakaseCaseOfRow(grid, 1).has_value());
    grid.setText(2, 1, QString());
    EXPECT_FALSE(OmakaseCaseOfRow(grid, 2).has_value());
    EXPECT_EQ(GridCellAmount(Grid({u"+1,234"_s}), 2, 0), Decimal(1234));
    EXPECT_EQ(GridCellAmount(Grid({u"abc"_s}), 2, 0), Decimal(0));
}

} // namespace
