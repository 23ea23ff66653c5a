/*
 * Holds the whole-number PreparedTaxForm to the decimal results of CalcZeigaku. RandomSheets fills
 * a sheet, its rates and the capital, a form is prepared from them, and each trial gives the same
 * incomes and changes to both calculations and compares the totals as text. Counters kept over the
 * run prove that enough sheets were usable and that the important branches ran. The other tests
 * fix how an income table is formed from a profit, and which sheets, rates and amounts the form
 * must turn down.
 */
#include "model/tax_calc.h"
#include "model/tax_form.h"
#include "model/tax_sheet.h"
#include "model/working_data.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>

using namespace nv;

namespace {

// Value and scale: the prepared form must give the very decimal CalcZeigaku writes.
std::string exact(const Decimal& d) {
    // The scale is part of the text, so 12 and 12.00 count as different results.
    return d.toString().toStdString() + " (scale " + std::to_string(d.scale()) + ")";
}

Tagged yen(std::int64_t v) {
    return Tagged(Decimal(v));
}

// Random sheets that run every branch of the calculation: large and small companies, every
// enterprise-tax class (and an unknown one), the retained-earnings tax on and off with incomes
// around its brackets, prorated and typed brackets that are not whole thousands, negative incomes and
// entered credits, interim payments and levies with and without a scale.
class RandomSheets {
public:
    // Every draw comes from this one generator, so adding, removing or reordering a draw changes
    // all later sheets and trials. The standard leaves the algorithm of uniform_int_distribution
    // open, so the same seed may give other sheets with another standard library.
    explicit RandomSheets(std::uint64_t seed) : m_random(seed) {}

    // Both ends are included, and low must not exceed high.
    std::int64_t between(std::int64_t low, std::int64_t high) {
        return std::uniform_int_distribution<std::int64_t>(low, high)(m_random);
    }
    bool oneIn(int n) { return between(1, n) == 1; }
    // Mostly 0, else an amount up to `high` in either sign, sometimes a whole hundred.
    std::int64_t entry(std::int64_t high) {
        if (!oneIn(3))
            return 0;
        // The range leans to the positive side: a high of 1000000 gives -250000 to 1000000.
        const std::int64_t v = between(-high / 4, high);
        // Integer division drops the last two digits towards zero, so -12345 becomes -12300.
        return oneIn(2) ? v / 100 * 100 : v;
    }
    // An amount that is sometimes written with two decimals of zeros (12.00).
    Tagged scaledEntry(std::int64_t high) {
        const std::int64_t v = entry(high);
        // The digits are unsigned and the sign goes in separately, so a negative amount is negated
        // before the cast: -12 becomes 1200 with scale 2 and the negative flag, which is -12.00.
        if (oneIn(4))
            return Tagged(Decimal::fromParts(static_cast<UInt128>(v < 0 ? -v : v) * 100, 2, v < 0));
        return yen(v);
    }

    // The sheet and rates start afresh on each call, but in work only the capital is overwritten;
    // the rest stays as the caller left it.
    void fill(ZeigakuSheetData& sheet, TaxRates& rates, WorkingData& work) {
        sheet = ZeigakuSheetData();
        InitZeigakuSheet(sheet);
        rates = TaxRates();
        if (oneIn(3)) {
            // Rates in hundredths of a percent, as the settings may hold them.
            for (int i = 0; i < TaxRateCount; ++i)
                rates.at(i) = Decimal::fromParts(static_cast<UInt128>(between(0, 4000)), 2, false);
        }
        // 100000 and 100001 stand on either side of the bound by which the test counts large
        // companies. The fractional capitals run from 0.001 to 99999.999 and so stay below it.
        const std::int64_t capitals[] = {10000, 50000, 100000, 100001, 150000, 3000000};
        work.WorkSummary[siShihonkin] =
            oneIn(6) ? Decimal::fromParts(static_cast<UInt128>(between(1, 99999999)), 3, false)
                     : Decimal(capitals[between(0, 5)]);
        sheet.Months = static_cast<std::int16_t>(oneIn(2) ? 12 : between(1, 12));
        const Decimal months(static_cast<int>(sheet.Months));
        // Multiplies before dividing, then cuts the fraction: 8000000 over 7 months gives 4666666,
        // which is not a whole thousand.
        const auto prorated = [&](std::int64_t base) {
            return Tagged((Decimal(base) * months / Decimal(12)).truncated());
        };
        sheet.ReducedBracket = prorated(8000000);
        sheet.JigyoBracket = {prorated(4000000), prorated(8000000)};
        sheet.GaikeiBracket = {prorated(4000000), prorated(8000000)};
        sheet.RyuhoBracket = {prorated(30000000), prorated(100000000)};
        sheet.RyuhoTable[18] = prorated(15000000);
        // Bounds typed in by hand, not whole thousands.
        if (oneIn(3)) {
            // A typed lower bound can pass the prorated upper one: for 1 month GaikeiBracket[1] is
            // 666666, while GaikeiBracket[0] is at least 1000000. Both calculations must agree on
            // such sheets too.
            sheet.ReducedBracket = yen(between(1000000, 9000000));
            sheet.GaikeiBracket[0] = yen(between(1000000, 4000000));
            sheet.RyuhoBracket[0] = yen(between(1000000, 40000000));
        }
        sheet.JigyoMode = static_cast<std::int32_t>(between(-1, 4));
        sheet.RyuhoKazei = oneIn(3) ? 0 : -1;
        sheet.Dozoku = sheet.RyuhoKazei;

        // Incomes around the brackets, up to a few hundred million yen, some negative.
        const std::int64_t scale = std::int64_t{1} << between(10, 29);
        // The scale is a power of two from 1024 to 536870912, so small incomes come up as often as
        // large ones. The lower end, an eighth of the scale below zero, gives the losses.
        const std::int64_t taxable = between(-scale / 8, scale);
        const std::int64_t paidOut = oneIn(2) ? 0 : between(0, scale / 2);
        sheet.NetProfit = {yen(taxable - between(0, scale / 4)), yen(0), yen(between(0, paidOut))};
        sheet.TaxAddition = {yen(entry(scale / 8)), yen(0), yen(entry(scale / 16))};
        sheet.TaxDeduction = {yen(entry(scale / 8)), yen(0), yen(0)};
        sheet.TaxDeduction2 = {yen(entry(scale / 8)), yen(0), yen(0)};
        // The first entry stays the sum of the other two. The paid-out part may exceed the income,
        // which makes the middle entry negative.
        sheet.TaxableIncome = {yen(taxable), yen(taxable - paidOut), yen(paidOut)};
        for (std::size_t k : {0u, 1u, 2u, 8u, 9u, 10u, 11u, 14u, 15u})
            sheet.RyuhoTable[k] = yen(entry(scale / 4));
        for (std::size_t k : {1u, 2u})
            sheet.HojinZeiCalc[k] = yen(entry(1000000));
        sheet.HojinZeiCalc[3] = scaledEntry(5000000);
        for (std::size_t k : {1u, 2u, 3u})
            sheet.KenminZeiCalc[k] = yen(entry(100000));
        sheet.KenminZeiCalc[4] = scaledEntry(800000);
        sheet.KenminZeiCalc[5] = scaledEntry(300000);
        for (std::size_t k : {1u, 2u})
            sheet.SiminZeiCalc[k] = yen(entry(100000));
        sheet.SiminZeiCalc[3] = scaledEntry(3000000);
        sheet.SiminZeiCalc[4] = scaledEntry(300000);
        for (std::size_t k : {1u, 2u})
            sheet.JigyoZeiCalc[k] = yen(entry(1000000));
        sheet.JigyoZeiCalc[3] = scaledEntry(2000000);
        for (Tagged& f : sheet.FukaValue)
            f = yen(between(0, scale * 4));
        sheet.CapitalAdjust = yen(entry(scale));
    }

    // An income table for a trial, near the sheet's own.
    TaxFormIncome income(const TaxFormIncome& own) {
        // The four amounts move independently, so a trial table need not add up as a real sheet
        // would; both calculations just take the figures as given.
        const std::int64_t spread = std::int64_t{1} << between(8, 28);
        return {own.netProfit0 + between(-spread, spread), own.addition0 + between(-spread / 4, spread / 4),
                own.taxableIncome0 + between(-spread, spread), own.taxableIncome1 + between(-spread, spread)};
    }

private:
    std::mt19937_64 m_random;
};

TEST(PreparedTaxFormTest, GivesTheTaxTotalOfCalcZeigakuOnRandomSheetsAndIncomes) {
    RandomSheets random(20261214);
    auto work = std::make_unique<WorkingData>();
    ZeigakuSheetData sheet;
    TaxRates rates;
    int usable = 0;
    int trials = 0;
    int retainedTaxed = 0;
    int largeCompanies = 0;
    for (int s = 0; s < 600; ++s) {
        random.fill(sheet, rates, *work);
        const PreparedTaxForm form(sheet, rates, *work);
        if (!form.usable())
            continue;
        ++usable;
        if (work->WorkSummary[siShihonkin] > Decimal(100000))
            ++largeCompanies;
        // Trials 0 and 1 have no change, trial 2 uses one change for both amounts, and from trial
        // 3 the retained change is drawn on its own.
        for (int k = 0; k < 8; ++k) {
            // The sheet's own table first, then trial tables and changes.
            const TaxFormIncome in = k == 0 ? form.sheetIncome() : random.income(form.sheetIncome());
            const std::int64_t delta = k < 2 ? 0 : random.between(-200000000, 200000000);
            const std::int64_t retainedDelta = k < 3 ? delta : random.between(-200000000, 200000000);
            // CalcZeigaku writes its results into the sheet it is given, so each trial works on a
            // copy and the prepared sheet stays as it was.
            ZeigakuSheetData reference = sheet;
            reference.NetProfit[0] = yen(in.netProfit0);
            reference.TaxAddition[0] = yen(in.addition0);
            reference.TaxableIncome[0] = yen(in.taxableIncome0);
            reference.TaxableIncome[1] = yen(in.taxableIncome1);
            // The change is split over the two income changes, as a simulation may pass it.
            CalcZeigaku(reference, rates, *work, Decimal(delta / 3), Decimal(delta - delta / 3),
                        Decimal(retainedDelta));
            // The form takes the two income changes as one sum. The split loses nothing to
            // rounding: 100 is passed to CalcZeigaku as 33 and 67.
            const std::optional<std::int64_t> payable = form.payableYen(in, delta, retainedDelta);
            ASSERT_TRUE(payable.has_value());
            const Decimal expected = *reference.TaxTotal.toDecimal();
            ASSERT_EQ(exact(form.taxTotal(*payable)), exact(expected))
                << "sheet " << s << " trial " << k << " mode " << sheet.JigyoMode << " retained "
                << sheet.RyuhoKazei;
            // Counted per trial, whereas usable and largeCompanies are counted per sheet.
            if (sheet.RyuhoKazei == -1 && *reference.RyuhoTable[21].toDecimal() > Decimal())
                ++retainedTaxed;
            ++trials;
        }
    }
    // Nearly every sheet is one the form holds, and the branches that matter ran.
    EXPECT_GT(usable, 550);
    EXPECT_GT(retainedTaxed, 200);
    EXPECT_GT(largeCompanies, 100);
    EXPECT_EQ(trials, usable * 8);
}

TEST(PreparedTaxFormTest, TheIncomeTableAfterAProfitIsFormedAsTheSimulationsFormIt) {
    ZeigakuSheetData sheet;
    TaxRates rates;
    auto work = std::make_unique<WorkingData>();
    sheet.TaxAddition = {yen(500000), yen(0), yen(100000)};
    sheet.TaxDeduction = {yen(200000), yen(0), yen(0)};
    sheet.TaxDeduction2 = {yen(50000), yen(0), yen(0)};
    sheet.TaxableIncome[2] = yen(3000000);
    const PreparedTaxForm form(sheet, rates, *work);
    ASSERT_TRUE(form.usable());
    const std::optional<TaxFormIncome> in = form.incomeForProfit(20000000, -1234567);
    ASSERT_TRUE(in.has_value());
    EXPECT_EQ(in->netProfit0, 20000000);
    // Only the first addition entry counts, not the 100000 in the third: 500000 - 1234567 =
    // -734567. Less the deductions of 250000, the taxable income is 19015433, and 16015433 after
    // the 3000000 paid out.
    EXPECT_EQ(in->addition0, 500000 - 1234567);
    EXPECT_EQ(in->taxableIncome0, 20000000 + 500000 - 1234567 - 200000 - 50000);
    EXPECT_EQ(in->taxableIncome1, in->taxableIncome0 - 3000000);
    EXPECT_FALSE(form.incomeForProfit(PreparedTaxForm::Limit + 1, 0).has_value());
}

// What the whole-number form cannot hold exactly is left to CalcZeigaku.
TEST(PreparedTaxFormTest, SheetsAndAmountsItCannotHoldAreLeftToCalcZeigaku) {
    auto work = std::make_unique<WorkingData>();
    work->WorkSummary[siShihonkin] = Decimal(50000);
    const ZeigakuSheetData plain;
    const TaxRates plainRates;
    // The unspoiled sheet must be usable, or the cases below would prove nothing about their one
    // change.
    ASSERT_TRUE(PreparedTaxForm(plain, plainRates, *work).usable());

    struct Case {
        const char* what;
        void (*spoil)(ZeigakuSheetData&, TaxRates&);
    };
    const Case cases[] = {
        {"a text among the entries",
         [](ZeigakuSheetData& s, TaxRates&) { s.KenminZeiCalc[4] = Tagged(QStringLiteral("x")); }},
        {"a fraction of a yen",
         [](ZeigakuSheetData& s, TaxRates&) {
             s.HojinZeiCalc[1] = Tagged(Decimal::fromParts(12345, 1, false));
         }},
        {"an amount beyond the limit",
         [](ZeigakuSheetData& s, TaxRates&) { s.TaxableIncome[0] = yen(PreparedTaxForm::Limit + 1); }},
        {"a rate in thousandths of a percent",
         [](ZeigakuSheetData&, TaxRates& r) { r.SiminZei = Decimal::fromParts(12345, 3, false); }},
        {"a levy with five decimals",
         [](ZeigakuSheetData& s, TaxRates&) {
             // The value is exactly 1, so it is the number of decimals that rules it out, not a
             // fraction.
             s.SiminZeiCalc[3] = Tagged(Decimal::fromParts(100000, 5, false));
         }},
    };
    for (const Case& c : cases) {
        ZeigakuSheetData sheet;
        TaxRates rates;
        c.spoil(sheet, rates);
        EXPECT_FALSE(PreparedTaxForm(sheet, rates, *work).usable()) << c.what;
    }

    // A usable form can still refuse a single call when the change passed to it is beyond the
    // limit.
    const PreparedTaxForm form(plain, plainRates, *work);
    EXPECT_FALSE(form.payableYen(form.sheetIncome(), PreparedTaxForm::Limit + 1, 0).has_value());
    EXPECT_EQ(PreparedTaxForm::wholeYen(Decimal::fromParts(15, 1, false)), std::nullopt);
    // Zeros after the point do no harm: -15.00 is a whole -15, while 1.5 above has no whole value.
    EXPECT_EQ(PreparedTaxForm::wholeYen(Decimal::fromParts(1500, 2, true)), std::optional<std::int64_t>(-15));
}

} // namespace
