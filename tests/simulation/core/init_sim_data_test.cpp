/*
 * Dirties a few members of the model and the simulation state, runs InitSimData, and checks that
 * they return to their initial values while the company data reached through model.data is kept.
 */
#include "model/summary.h"
#include "model/tax_calc.h"
#include "simulation/core/init_sim_data.h"

#include <gtest/gtest.h>

#include <memory>

using namespace nv;

TEST(InitSimData, ResetsTheTaxSheetTheSimulationRecordsAndTheWorkingData) {
    ReviewModel model;
    auto simulation = std::make_unique<SimulationState>();

    model.work.WorkSummary[siUriage] = Decimal(123);
    model.work.KojidakaAmount[3] = Tagged(5.0);
    model.work.SyokuinCount[0] = 9;
    model.work.GijyutuListPages = 4;
    model.ZeigakuSheet.NetProfit[0] = Tagged(std::int32_t{1000});
    simulation->SaimuBookNonOperating = 77;
    simulation->SonekiSimSet.Count = 12;
    simulation->KojidakaGyosyuReset = false;
    model.data->KihonInfo.CompanyName[0] = QStringLiteral("残る会社名");

    InitSimData(model, *simulation);

    // Expected values come from running the initializer on a separate object, so the test follows
    // its defaults instead of repeating them.
    WorkingData freshWork;
    InitWorkData(freshWork);
    EXPECT_EQ(model.work.WorkSummary, freshWork.WorkSummary);
    EXPECT_EQ(model.work.KojidakaAmount, freshWork.KojidakaAmount);
    EXPECT_EQ(model.work.SyokuinCount[0], 0);
    // Resets to 1, not 0, so plain zeroing would fail here.
    EXPECT_EQ(model.work.GijyutuListPages, 1);

    ZeigakuSheetData freshSheet;
    InitZeigakuSheet(freshSheet);
    EXPECT_EQ(model.ZeigakuSheet, freshSheet);

    // InitSimSets alone keeps this member; InitSimData has to clear it as well.
    EXPECT_EQ(simulation->SaimuBookNonOperating, 0);
    EXPECT_EQ(simulation->SonekiSimSet.Count, 0);
    EXPECT_TRUE(simulation->KojidakaGyosyuReset);
    // The company data itself is not the simulation state's to reset.
    EXPECT_EQ(model.data->KihonInfo.CompanyName[0], QStringLiteral("残る会社名"));
}
