/*
 * Sets up a company whose figures are fully known, so that profit-and-loss tests can state exact
 * counts and amounts. The constructor works in a fixed order: statement items first, then the
 * scores, then the tax sheet, and last the limits, which are copied from the finished working
 * summary. A test widens single items with range() and hands everything to a run through base().
 * Limits do not follow a statement item that a test changes afterwards.
 */
#pragma once

// The mid-size company of the score tests with a tax sheet that yields every tax, ready for
// profit-and-loss runs.

#include "model/score_engine.h"
#include "model/tax_calc.h"
#include "simulation/financial/profit_loss/profit_loss_simulation.h"

#include "model/score_fixtures.h"

#include <memory>

namespace nv::test {

struct SonekiCompany {
    Company company;
    ZeigakuSheetData sheet;
    TaxRates rates;
    std::unique_ptr<SimulationState> state = std::make_unique<SimulationState>();

    SonekiCompany() {
        MakeMidSizeCompany(company);
        Company& c = company;
        c.item(siGenkinYokin, 40000);
        c.item(siRyudoShisan, 200000);
        c.item(siShisanGokei, 460000);
        c.item(siRyudoFusai, 150000);
        c.item(siFusaiGokei, 210000);
        c.item(siMibaraiHojinZei, 3000);
        c.item(siSonotaRyudoShisan, 5000);
        c.item(siKeihiRomu, 120000);
        c.item(siKojiGenka, 520000);
        c.item(siUriageGenka, 540000);
        c.item(siUriageSoRieki, 60000);
        c.item(siHankanhi, 48000);
        c.item(siSonotaEigyogaiSyueki, 1500);
        c.item(siEigyogaiSyueki, 2000);
        c.item(siSonotaEigyogaiHiyo, 3000);
        c.item(siEigyogaiHiyo, 5000);
        c.item(siTokubetsuRieki, 8000);
        c.item(siTokubetsuSonshitsu, 2000);
        c.item(siZeibikimaeRieki, 15000);
        c.item(siHojinZeito, 5000);
        c.item(siTokiJunRieki, 10000);
        c.item(siSonekiMisyobun, 10000);
        c.item(siRiekiMisyobun, 10000);
        c.item(siJikiKurikoshi, 9000);
        c.item(siTaisyakuMisyobun, 10000);
        c.item(siRiekiJoyo, 60000);
        c.item(siShihonGokei, 250000);
        CalcAllScores(c.context(), c.scores);

        sheet.RyuhoKazei = 0;
        sheet.JigyoMode = JigyoOrdinary;
        // An edited sheet: the income table does not follow the statements.
        sheet.NetProfit = {Tagged(Decimal(12'345'000)), Tagged(Decimal(12'345'000)), Tagged(Decimal())};
        sheet.TaxAddition = {Tagged(Decimal(2'500'000)), Tagged(Decimal(2'500'000)), Tagged(Decimal())};
        sheet.TaxDeduction = {Tagged(Decimal(300'000)), Tagged(Decimal(300'000)), Tagged(Decimal())};
        // Net profit plus additions less deductions: 12,345,000 + 2,500,000 - 300,000 = 14,545,000
        // yen. The sheet is in yen while the statement items are in thousand yen.
        sheet.TaxableIncome = {Tagged(Decimal(14'545'000)), Tagged(Decimal(14'545'000)), Tagged(Decimal())};
        CalcZeigaku(sheet, rates, *c.work);

        SonekiSimSetData& set = state->SonekiSimSet;
        // With all three values equal each item has a single step, so an untouched fixture yields
        // exactly one combination.
        for (std::size_t i = 0; i < SonekiItems; ++i) {
            const Decimal v = c.work->WorkSummary[SonekiRowItems[i]].truncated();
            set.Current[i] = set.Lower[i] = set.Upper[i] = Tagged(v);
        }
        // The step between two values of an item: a range of 5,000 down and 5,000 up gives 11
        // values.
        set.Tani = Tagged(Decimal(1000));
    }

    // Takes distances from the current value, not limits. The current value must be a number,
    // which the constructor ensures; a second call for an item replaces its first range.
    void range(std::size_t item, std::int64_t down, std::int64_t up) {
        SonekiSimSetData& set = state->SonekiSimSet;
        const Decimal cur = *set.Current[item].toDecimal();
        set.Lower[item] = Tagged(cur - Decimal(down));
        set.Upper[item] = Tagged(cur + Decimal(up));
    }

    ScoreBase base() const {
        return ScoreBase{*company.data, *company.tables, rates, company.options, *company.work, sheet};
    }
};

} // namespace nv::test
