/*
 * Checks the arithmetic behind the tax entry fields and the texts of the change table. Most tests
 * run a table of inputs with expected results through a function that works on plain values or on
 * a tax sheet. In the income table the three cells of a row are total, retained and outflow, and
 * an entry in one of them adjusts the others. Capital and depreciation come in thousand yen, the
 * tax sheet amounts in yen. The last test covers the before, after and change texts and the scale
 * of the change table.
 */
#include "model/review_model.h"
#include "model/tax_calc.h"
#include "review/pages/tax_entry_rules.h"

#include <gtest/gtest.h>

using namespace nv;

namespace {

// Expects a valid number, since the result of the parse is used without a check.
Decimal D(const char* text) {
    return *Decimal::parse(QString::fromLatin1(text));
}

TEST(TaxEntryRules, ClassFromCapitalFollowsTheCalculationsRule) {
    struct Case {
        int capital;
        std::int32_t stored;
        std::int32_t preselected;
    };
    // Capital is large only above 100,000 thousand yen; exactly that amount is still small. Large
    // capital needs class 2 or 3 and small capital 0 or 1, so a stored class on the wrong side
    // moves by 2: 1 becomes 3, and 3 becomes 1. A stored -1 gives 1 for small capital.
    const std::vector<Case> cases{{99999, 0, 0}, {100000, 0, 0},  {100001, 0, 2}, {100001, 1, 3},
                                  {99999, 3, 1}, {100000, -1, 1}, {200000, 2, 2}};
    for (const Case& c : cases) {
        WorkingData work;
        work.WorkSummary[siShihonkin] = Decimal(c.capital);
        EXPECT_EQ(PreselectedTaxClass(c.stored, work), c.preselected) << c.capital << " " << c.stored;
        // The preselected class must agree with the capital rule of the calculation, whatever
        // class was stored.
        EXPECT_EQ(IsSizeBasedClass(c.preselected), IsLargeCapital(work));
    }
}

TEST(TaxEntryRules, IncomeTableKeepsTotalRetainedAndOutflowInBalance) {
    struct Case {
        int row;
        int column;
        int value;
        std::array<int, 3> before;
        std::array<int, 3> after;
    };
    // In each result the total equals retained plus outflow. A retained part of 150 is cut to the
    // total of 100, but a net profit outflow of 150 is kept and drives the retained part to -50.
    // An additions total of 30 is raised to the outflow of 50. Deductions cap the outflow at the
    // total, and the loss deduction is all outflow.
    const std::vector<Case> cases{
        {irNetProfit, icRetained, 50, {100, 100, 0}, {100, 50, 50}},
        {irNetProfit, icRetained, 150, {100, 100, 0}, {100, 100, 0}},
        {irNetProfit, icOutflow, 150, {100, 100, 0}, {100, -50, 150}},
        {irAdditions, icTotal, 30, {100, 50, 50}, {50, 0, 50}},
        {irAdditions, icTotal, 80, {100, 50, 50}, {80, 30, 50}},
        {irDeductions, icRetained, 120, {100, 50, 50}, {100, 100, 0}},
        {irDeductions, icOutflow, 120, {100, 50, 50}, {100, 0, 100}},
        {irDeductions, icOutflow, 30, {100, 50, 50}, {100, 70, 30}},
        {irLossDeduction, icTotal, 40, {0, 0, 0}, {40, 0, 40}},
        {irLossDeduction, icOutflow, 60, {40, 0, 40}, {60, 0, 60}},
    };
    for (const Case& c : cases) {
        ZeigakuSheetData sheet;
        // Points at the cells of the edited row, so that one loop fills them and another compares
        // them; a row that is none of the first three uses TaxDeduction2.
        std::array<Tagged, 3>* cells = c.row == irNetProfit    ? &sheet.NetProfit
                                       : c.row == irAdditions  ? &sheet.TaxAddition
                                       : c.row == irDeductions ? &sheet.TaxDeduction
                                                               : &sheet.TaxDeduction2;
        for (std::size_t i = 0; i < 3; ++i)
            (*cells)[i] = Tagged(Decimal(c.before[i]));
        ApplyIncomeEntry(sheet, c.row, c.column, Decimal(c.value));
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_EQ((*cells)[i].toDecimal(), Decimal(c.after[i]))
                << c.row << "/" << c.column << " cell " << i;
    }
}

TEST(TaxEntryRules, DepreciationLimitMovesTheExcessInTheAdditions) {
    ZeigakuSheetData sheet;
    sheet.DepreciationYen = Tagged(Decimal(4000000));
    sheet.TaxAddition = {Tagged(Decimal(1500000)), Tagged(Decimal(1500000)), Tagged(Decimal())};
    // Depreciation 5,000 thousand: the excess 1,000,000 goes when the limit rises above it.
    ApplyDepreciationLimit(sheet, Decimal(6000000), Decimal(5000));
    // The excess falls from 1,000,000 to 0, and only that part leaves the additions: 1,500,000 -
    // 1,000,000. The other 500,000 was not due to depreciation and stays.
    EXPECT_EQ(sheet.TaxAddition[0].toDecimal(), Decimal(500000));
    // Works from the limit of the previous call, 6,000,000, under which there was no excess. The
    // new excess of 2,000,000 is therefore added in full to the 500,000.
    ApplyDepreciationLimit(sheet, Decimal(3000000), Decimal(5000));
    EXPECT_EQ(sheet.TaxAddition[0].toDecimal(), Decimal(2500000));
    EXPECT_EQ(sheet.TaxAddition[1].toDecimal(), Decimal(2500000));
}

TEST(TaxEntryRules, AddedValueDeduction) {
    struct Case {
        QString pay, interest, rent;
        Decimal deduction;
    };
    // The deduction is pay less 70 percent of pay, interest and rent together, and never below 0.
    // For the first case 70 percent of 13,000,000 is 9,100,000, which leaves 900,000. Halves go to
    // the even number: 5 gives 1.5 and becomes 2, 15 gives 4.5 and becomes 4. Empty pay or pay
    // that is not a number gives 0.
    const std::vector<Case> cases{
        {u"10,000,000"_qs, u"1,000,000"_qs, u"2,000,000"_qs, Decimal(900000)},
        {u"5000000"_qs, u"3000000"_qs, u"2000000"_qs, Decimal()},
        {QString(), u"1"_qs, u"2"_qs, Decimal()},
        {u"5"_qs, u"0"_qs, u"0"_qs, Decimal(2)},
        {u"15"_qs, u"0"_qs, u"0"_qs, Decimal(4)},
        // Beyond 2,147,483,647 yen the deduction is still computed.
        {u"3,000,000,000"_qs, u"0"_qs, u"0"_qs, Decimal(900000000)},
        {u"3000000000"_qs, u"2500000000"_qs, u"100"_qs, Decimal()},
        {u"10000000000"_qs, u"1000000000"_qs, u"0"_qs, Decimal(std::int64_t{2300000000})},
        {u"abc"_qs, u"0"_qs, u"0"_qs, Decimal()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EmploymentDeduction(c.pay, c.interest, c.rent), c.deduction) << c.pay.toStdString();
}

TEST(TaxEntryRules, RatesMonthsAndTheTextOfABox) {
    struct Case {
        QString stored;
        QString shown;
    };
    // A rate is shown with one decimal at least and a second only when it is not zero. Zero is
    // shown as an empty box, which has to read back as zero.
    for (const Case& c : std::vector<Case>{{u"7.26"_qs, u"7.26"_qs},
                                           {u"30"_qs, u"30.0"_qs},
                                           {u"0"_qs, QString()},
                                           {u"5.25"_qs, u"5.25"_qs},
                                           {u"7.20"_qs, u"7.2"_qs}}) {
        // The temporary byte array lives until the end of the full expression, so the pointer
        // stays valid while D parses it.
        const QString shown = RateText(D(c.stored.toLatin1().constData()));
        EXPECT_EQ(shown, c.shown);
        // Confirming without an edit stores the rate unchanged.
        EXPECT_EQ(RateFromText(shown), D(c.stored.toLatin1().constData()));
    }
    // Rates are held between 0 and 99.9 and months between 0 and 12; text that is not a number
    // counts as a rate of 0.
    EXPECT_EQ(RateFromText(u"150"_qs), D("99.9"));
    EXPECT_EQ(RateFromText(u"-5"_qs), Decimal());
    EXPECT_EQ(RateFromText(u"abc"_qs), Decimal());
    EXPECT_EQ(ClampMonths(u"15"_qs), 12);
    EXPECT_EQ(ClampMonths(QString()), 0);
    EXPECT_EQ(ClampMonths(u"6"_qs), 6);
}

TEST(TaxEntryRules, ASimulationChangeGivenAsTextFailsTheCalculation) {
    ReviewModel model;
    model.ZeigakuSheet.TaxableIncome[0] = Tagged(Decimal(10000000));
    // Calculates once before taking the snapshot, so that the comparison below is with a finished
    // sheet and not with empty results.
    CalcZeigaku(model.ZeigakuSheet, model.taxRates, model.work);
    const ZeigakuSheetData before = model.ZeigakuSheet;
    // The three last arguments are the simulated changes, and an empty Tagged stands for no
    // change. The one bad text makes the whole call leave the sheet as it was.
    CalcZeigaku(model.ZeigakuSheet, model.taxRates, model.work, Tagged(QStringLiteral("abc")), Tagged(),
                Tagged());
    EXPECT_EQ(model.ZeigakuSheet, before);
    // A change that is a number (even as text) is applied.
    CalcZeigaku(model.ZeigakuSheet, model.taxRates, model.work, Tagged(QStringLiteral("-10000000")), Tagged(),
                Tagged());
    EXPECT_NE(model.ZeigakuSheet.HojinZeiCalc[0], before.HojinZeiCalc[0]);
}

} // namespace

#include "review/pages/change_table_values.h"

namespace {

TEST(ChangeTableValues, RowsInYenAndThousands) {
    struct Case {
        const char* before;
        const char* after;
        bool yen;
        ChangeRowTexts texts;
    };
    // Inputs are in thousands. In yen mode 1 and 0.6 become 1,000 and 600 with a change of -400;
    // otherwise the fraction is cut off. A before value of zero is left blank, an unchanged row
    // shows ±0, and a rise carries a plus sign.
    const std::vector<Case> cases{
        {"12345.6", "12345.6", true, {u"12,345,600"_qs, u"12,345,600"_qs, u"±0"_qs}},
        {"1", "0.6", true, {u"1,000"_qs, u"600"_qs, u"-400"_qs}},
        {"0", "250", false, {QString(), u"250"_qs, u"+250"_qs}},
        {"12345.6", "12345.6", false, {u"12,345"_qs, u"12,345"_qs, u"±0"_qs}},
    };
    for (const Case& c : cases) {
        const ChangeRowTexts t = ChangeTableRow(D(c.before), D(c.after), c.yen);
        EXPECT_EQ(t.before, c.texts.before) << c.before;
        EXPECT_EQ(t.after, c.texts.after) << c.after;
        EXPECT_EQ(t.change, c.texts.change) << c.after;
    }
    EXPECT_DOUBLE_EQ(ChangeTableScale(11907, 16839.9, 0, 0, 0, 0), 1.0);
    // The two margins of 8000 add up to 16000, more than the 11907 available, so no usable width
    // is left and the scale stays at 1.
    EXPECT_DOUBLE_EQ(ChangeTableScale(11907, 16839.9, 8000, 0, 8000, 0), 1.0); // margins beyond the page
}

} // namespace
