// The score apply's two tax passes worked on the prepared whole-number form against the same
// passes run by CalcZeigaku on a copy of the sheet: every figure of the case must be the same.

#include "simulation/financial/profit_loss/profit_loss_simulation.h"

#include "simulation/financial/profit_loss/profit_loss_fixture.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

using namespace nv;

namespace {

std::string exact(const Tagged& t) {
    const std::optional<Decimal> d = t.toDecimal();
    return d ? d->toString().toStdString() + " (scale " + std::to_string(d->scale()) + ")" : "not a number";
}

struct SheetVariant {
    const char* what;
    bool formUsable;
    void (*edit)(test::SonekiCompany&);
};

// The fixture's edited sheet, a family company under the size-based tax with the retained-earnings
// tax and a large capital, an ordinary company without reduced rates, a saved tax total with a
// fraction of a yen (the second pass's income table is then not in whole yen and the passes go to
// CalcZeigaku) and a sheet the form cannot hold (a text among the entries).
const SheetVariant Variants[] = {
    {"edited sheet, ordinary company", true, [](test::SonekiCompany&) {}},
    {"family company, size-based tax, large capital", true,
     [](test::SonekiCompany& co) {
         co.company.work->WorkSummary[siShihonkin] = Decimal(150000);
         co.sheet.RyuhoKazei = -1;
         co.sheet.Dozoku = -1;
         co.sheet.JigyoMode = JigyoGaikei;
         co.sheet.FukaValue = {Tagged(Decimal(90'000'000)), Tagged(Decimal(2'000'000)),
                               Tagged(Decimal(3'000'000)), Tagged(Decimal(500'000))};
         co.sheet.RyuhoBracket[0] = Tagged(Decimal(12'345'678));
         CalcZeigaku(co.sheet, co.rates, *co.company.work);
     }},
    {"ordinary company without reduced rates, interim payments", true,
     [](test::SonekiCompany& co) {
         co.sheet.JigyoMode = JigyoOrdinaryFlat;
         co.sheet.HojinZeiCalc[3] = Tagged(Decimal::fromParts(80000000, 2, false));
         co.sheet.KenminZeiCalc[4] = Tagged(Decimal(20000));
         CalcZeigaku(co.sheet, co.rates, *co.company.work);
     }},
    {"a saved tax total with a fraction of a yen", true,
     [](test::SonekiCompany& co) { co.sheet.TaxTotal = Tagged(Decimal::fromParts(12345678, 4, false)); }},
    {"a text among the entries", false,
     [](test::SonekiCompany& co) { co.sheet.SiminZeiCalc[3] = Tagged(QStringLiteral("abc")); }},
};

TEST(SonekiTaxesTest, TheWholeNumberPassesGiveTheFiguresOfCalcZeigakuOnRandomCases) {
    std::mt19937_64 random(1214);
    const auto between = [&](std::int64_t low, std::int64_t high) {
        return std::uniform_int_distribution<std::int64_t>(low, high)(random);
    };
    for (const SheetVariant& variant : Variants) {
        test::SonekiCompany co;
        variant.edit(co);
        const ScoreBase base = co.base();
        ScoreWorkspace fast(base);
        ScoreWorkspace reference(base);
        fast.memoTaxes = false;
        reference.memoTaxes = false;
        reference.wholeNumberTaxes = false;
        EXPECT_EQ(fast.taxForm().usable(), variant.formUsable) << variant.what;
        int taxChanged = 0;
        for (int k = 0; k < 400; ++k) {
            SonekiSimCaseData c;
            c.Delta.fill(Tagged(Decimal()));
            // Changes in thousand yen, from small ones to losses that wipe out the income.
            const std::int64_t reach = std::int64_t{1} << between(4, 17);
            for (std::size_t i : {0u, 3u, 4u, 9u, 10u})
                c.Delta[i] = Tagged(Decimal(between(-reach, reach)));
            SonekiSimCaseData expected = c;
            const double score = SonekiScoreCase(fast, c, 1);
            ASSERT_EQ(score, SonekiScoreCase(reference, expected, 1)) << variant.what << " case " << k;
            ASSERT_EQ(exact(c.TaxDelta), exact(expected.TaxDelta)) << variant.what << " case " << k;
            ASSERT_EQ(c.ProfitChanged, expected.ProfitChanged) << variant.what << " case " << k;
            ASSERT_EQ(fast.work.WorkSummary, reference.work.WorkSummary) << variant.what << " case " << k;
            taxChanged += c.TaxDelta.toDecimal()->isZero() ? 0 : 1;
        }
        EXPECT_GT(taxChanged, 300) << variant.what;
    }
}

} // namespace
