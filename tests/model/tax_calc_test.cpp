#include "model/tax_calc.h"
#include "model/tax_sheet.h"
#include "model/working_data.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace nv;

namespace nv {
inline void PrintTo(const Decimal& d, std::ostream* os) {
    *os << d.toString().toStdString();
}
} // namespace nv

namespace {

Decimal dec(const char* text) {
    return *Decimal::parse(QString::fromLatin1(text));
}

Tagged yen(std::int64_t v) {
    return Tagged(Decimal(v));
}

std::optional<Decimal> value(const Tagged& t) {
    return t.toDecimal();
}

Decimal cutTo100(const Decimal& x) {
    return (x / Decimal(100)).truncated() * Decimal(100);
}

// A company with the default rates of the settings (30, 22, 30; 5; 12.3; 5, 7.3, 9.6, 9.6, 3.8,
// 5.5, 7.2, 0.48, 0.2, 7.2) and a capital of 50,000 thousand yen; the taxes below are worked out by
// hand from the tax forms.
class TaxCompany : public ::testing::Test {
protected:
    std::unique_ptr<WorkingData> work = std::make_unique<WorkingData>();
    ZeigakuSheetData sheet;
    TaxRates rates;

    void SetUp() override {
        work->WorkSummary[siShihonkin] = Decimal(50000);
        sheet.RyuhoKazei = 0;
        sheet.JigyoMode = JigyoOrdinary;
    }
    void calc() { CalcZeigaku(sheet, rates, *work); }
};

// Lists the kinds of the members a record walks, in order.
struct Signature {
    std::string text;
    void operator()(const Tagged&) { text += "T "; }
    void operator()(std::int16_t) { text += "h "; }
    void operator()(std::int32_t) { text += "i "; }
    template <std::size_t N> void operator()(const std::array<Tagged, N>&) {
        text += "T" + std::to_string(N) + " ";
    }
};

struct Payable {
    std::int64_t hojinCalc;
    std::int64_t hojin;
    std::int64_t kenmin;
    std::int64_t simin;
    std::int64_t jigyo;
    const char* total;
};

void expectPayable(const ZeigakuSheetData& sheet, const Payable& p, const std::string& name) {
    EXPECT_EQ(value(sheet.HojinZeiCalc[0]), Decimal(p.hojinCalc)) << name;
    EXPECT_EQ(value(sheet.HojinZeiDue), Decimal(p.hojin)) << name;
    EXPECT_EQ(value(sheet.KenminZeiDue), Decimal(p.kenmin)) << name;
    EXPECT_EQ(value(sheet.SiminZeiDue), Decimal(p.simin)) << name;
    EXPECT_EQ(value(sheet.JigyoZeiDue), Decimal(p.jigyo)) << name;
    EXPECT_EQ(value(sheet.TaxTotal), dec(p.total)) << name;
}

} // namespace

TEST(TaxRatesTest, DefaultsAndSettingsTexts) {
    const TaxRates rates;
    const char* defaults[] = {"30",  "22",  "30",  "5",   "12.3", "5",   "7.3", "9.6",
                              "9.6", "3.8", "5.5", "7.2", "0.48", "0.2", "7.2"};
    for (int i = 0; i < TaxRateCount; ++i) {
        EXPECT_EQ(rates.at(i), dec(defaults[i])) << i;
    }
    EXPECT_EQ(TaxRateName(0), QStringLiteral("HojinZei0"));
    EXPECT_EQ(TaxRateName(3), QStringLiteral("KenminZei"));
    EXPECT_EQ(TaxRateName(4), QStringLiteral("SiminZei"));
    EXPECT_EQ(TaxRateName(14), QStringLiteral("JigyoZei9"));
    EXPECT_EQ(TaxRateDefaultText(12), QStringLiteral("0.48"));
    EXPECT_EQ(&rates.at(11), &rates.JigyoZei[6]);
    EXPECT_THROW((void)rates.at(15), std::out_of_range);

    struct Case {
        const char* text;
        const char* expected; // nullptr: not a number
    };
    const Case cases[] = {
        {"7.2", "7.2"},
        {"30", "30"},
        {" 12.3 ", "12.3"},
        {"7.19999980926514", "7.2"}, // a 32-bit float written in full
        {"0.479999989271164", "0.48"},
        {"1234567", "1234567"},
        {"abc", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        const std::optional<Decimal> rate = ParseTaxRate(QString::fromLatin1(c.text));
        if (c.expected == nullptr) {
            EXPECT_FALSE(rate.has_value()) << c.text;
        } else {
            EXPECT_EQ(rate, dec(c.expected)) << c.text;
        }
    }
}

TEST(TaxSheet, DefaultsAndReset) {
    ZeigakuSheetData sheet;
    EXPECT_EQ(sheet.Months, 12);
    EXPECT_EQ(sheet.JigyoMode, -1);
    EXPECT_EQ(sheet.Dozoku, -1);
    EXPECT_EQ(sheet.RyuhoKazei, -1);
    EXPECT_EQ(value(sheet.RyuhoTable[18]), Decimal(15000000));
    EXPECT_EQ(value(sheet.RyuhoTable[17]), Decimal(0));
    EXPECT_EQ(value(sheet.ReducedBracket), Decimal(8000000));
    EXPECT_EQ(value(sheet.JigyoBracket[0]), Decimal(4000000));
    EXPECT_EQ(value(sheet.GaikeiBracket[1]), Decimal(8000000));
    EXPECT_EQ(value(sheet.RyuhoBracket[0]), Decimal(30000000));
    EXPECT_EQ(value(sheet.RyuhoBracket[1]), Decimal(100000000));
    EXPECT_TRUE(sheet.CapitalAdjust.isEmpty());
    EXPECT_TRUE(sheet.carried25.isEmpty());
    EXPECT_TRUE(sheet.FukaValue[3].isEmpty());
    EXPECT_EQ(IsRyuhoKazei(sheet), -1);

    ZeigakuSheetData dirty = sheet;
    dirty.Months = 5;
    dirty.RyuhoKazei = 0;
    dirty.NetProfit[1] = yen(5);
    dirty.RyuhoTable[18] = yen(1);
    dirty.KenminZeiCalc[5] = yen(7);
    dirty.FukaValue[0] = yen(1);
    dirty.TaxTotal = yen(9);
    InitZeigakuSheet(dirty);
    EXPECT_EQ(dirty, sheet);
    EXPECT_EQ(IsRyuhoKazei(dirty), -1);
}

TEST(TaxSheet, MembersAreWalkedInStoredOrder) {
    // The simulation file stores: tagged, int16, 8 bytes (int32, int16, int16), five tagged
    // [0..2], tagged [0..21], records of 4, 6, 5 and 4 tagged, tagged, three tagged [0..1], seven
    // tagged, tagged [0..3].
    ZeigakuSheetData sheet;
    Signature sig;
    sheet.walk(sig);
    EXPECT_EQ(sig.text, "T h i h h T3 T3 T3 T3 T3 T22 T4 T6 T5 T4 T T2 T2 T2 T T T T T T T T4 ");
}

TEST_F(TaxCompany, OrdinaryCorporationAcrossTheBrackets) {
    struct Case {
        std::string name;
        std::int64_t income;
        std::int64_t capital; // thousand yen
        Payable expected;
    };
    const Case cases[] = {
        // p1 = 8,000,000, p2 = 1,999,000: T = 1,760,000 + 599,700.  Inhabitant taxes on 2,359
        // thousand: 117,950 -> 117,900 and 290,157 -> 290,100.  Enterprise tax 200,000 + 292,000 +
        // 191,904 -> 191,900.
        {"reduced rate, three enterprise brackets",
         9999999,
         50000,
         {2359700, 2359700, 117900, 290100, 683900, "3451.6"}},
        {"capital of exactly 100,000 takes the reduced rate",
         9999999,
         100000,
         {2359700, 2359700, 117900, 290100, 683900, "3451.6"}},
        // 30 x 10 x 9,999 = 2,999,700; inhabitant taxes on 2,999 thousand: 149,950 -> 149,900 and
        // 368,877 -> 368,800.
        {"capital over 100,000 takes the single rate",
         9999999,
         100001,
         {2999700, 2999700, 149900, 368800, 683900, "4202.3"}},
        // Below the reduced bracket: 3,456,000 x 22 % = 760,320; inhabitant taxes on 760 thousand:
        // 38,000 and 93,480 -> 93,400; enterprise tax 4,000,000 is not passed: 3,456,000 x 5 % =
        // 172,800.
        {"income within the first brackets",
         3456789,
         50000,
         {760320, 760300, 38000, 93400, 172800, "1064.5"}},
        // Between 4,000,000 and 8,000,000: q1 = 1,000,000 (7.3 %) on top of 200,000.
        {"income in the middle enterprise bracket",
         5000000,
         50000,
         {1100000, 1100000, 55000, 135300, 273000, "1563.3"}},
    };
    for (const Case& c : cases) {
        sheet.TaxableIncome[0] = yen(c.income);
        work->WorkSummary[siShihonkin] = Decimal(c.capital);
        calc();
        expectPayable(sheet, c.expected, c.name);
    }
}

TEST_F(TaxCompany, CreditsLeviesAndInterimPayments) {
    sheet.TaxableIncome[0] = yen(9999999);
    sheet.HojinZeiCalc[1] = yen(1000);   // credit
    sheet.HojinZeiCalc[2] = yen(55);     // added
    sheet.HojinZeiCalc[3] = yen(100000); // interim
    sheet.KenminZeiCalc[1] = yen(10000); // adjustment of the base
    sheet.KenminZeiCalc[2] = yen(950);
    sheet.KenminZeiCalc[3] = yen(40);
    sheet.KenminZeiCalc[4] = yen(20000);
    sheet.KenminZeiCalc[5] = yen(10000);
    sheet.SiminZeiCalc[1] = yen(-359700);
    sheet.SiminZeiCalc[2] = yen(1);
    sheet.SiminZeiCalc[3] = yen(50000);
    sheet.SiminZeiCalc[4] = yen(5000);
    sheet.JigyoZeiCalc[1] = yen(1); // base 10,000,000: q2 = 2,000,000
    sheet.JigyoZeiCalc[2] = yen(1050);
    sheet.JigyoZeiCalc[3] = yen(200000);
    calc();
    // cut100(2,359,700 - 1,000 + 55) - 100,000 = 2,358,700 - 100,000
    EXPECT_EQ(value(sheet.HojinZeiDue), Decimal(2258700));
    // 50 x Fix(2,369,700 / 1,000) = 118,450; cut100(118,450 - 950 + 40) + 20,000 - 10,000
    EXPECT_EQ(value(sheet.KenminZeiCalc[0]), Decimal(118450));
    EXPECT_EQ(value(sheet.KenminZeiDue), Decimal(127500));
    // 123 x 2,000 = 246,000; cut100(245,999) + 50,000 - 5,000
    EXPECT_EQ(value(sheet.SiminZeiCalc[0]), Decimal(246000));
    EXPECT_EQ(value(sheet.SiminZeiDue), Decimal(290900));
    // 200,000 + 292,000 + 192,000 = 684,000; cut100(682,950) - 200,000
    EXPECT_EQ(value(sheet.JigyoZeiCalc[0]), Decimal(684000));
    EXPECT_EQ(value(sheet.JigyoZeiDue), Decimal(482900));
    EXPECT_EQ(value(sheet.TaxTotal), dec("3160"));
}

TEST_F(TaxCompany, EnterpriseTaxByClass) {
    sheet.TaxableIncome[0] = yen(9999999);
    sheet.NetProfit[0] = yen(9000000);
    sheet.TaxAddition[0] = yen(999999);
    sheet.CapitalAdjust = yen(10000000);
    // Added-value part: V = 9,999,999 -> 4.8 x 9,999 = 47,995.2 -> 47,900.  Capital part: C =
    // 60,000,000 -> 2 x 60,000 = 120,000.
    struct Case {
        std::int32_t mode;
        std::int64_t tax;
    };
    const Case cases[] = {
        {0, 683900},
        // 96 x 9,999 = 959,904 -> 959,900
        {1, 959900},
        // 152,000 + 220,000 + 143,928 -> 143,900 = 515,900, plus both parts
        {2, 683800},
        // 72 x 9,999 = 719,928 -> 719,900, plus both parts
        {3, 887800},
        {-1, 887800},
        {99, 887800},
    };
    for (const Case& c : cases) {
        sheet.JigyoMode = c.mode;
        calc();
        EXPECT_EQ(value(sheet.JigyoZeiCalc[0]), Decimal(c.tax)) << "mode " << c.mode;
        EXPECT_EQ(value(sheet.JigyoZeiDue), Decimal(c.tax)) << "mode " << c.mode;
    }

    // The capital part is prorated to the months of the business year: 30,000,000 -> 60,000.
    sheet.JigyoMode = JigyoGaikeiFlat;
    sheet.Months = 6;
    calc();
    EXPECT_EQ(value(sheet.JigyoZeiCalc[0]), Decimal(719900 + 47900 + 60000));

    // Parts that cannot be formed count 0; the income part stays.
    sheet.FukaValue[1] = Tagged(QStringLiteral("abc"));
    sheet.CapitalAdjust = Tagged(QStringLiteral("abc"));
    calc();
    EXPECT_EQ(value(sheet.JigyoZeiCalc[0]), Decimal(719900));
}

TEST_F(TaxCompany, RateOfSevenPointTwoIsExact) {
    sheet.JigyoMode = JigyoGaikeiFlat;
    sheet.TaxableIncome[0] = yen(1000000);
    work->WorkSummary[siShihonkin] = Decimal(0);
    calc();
    EXPECT_EQ(value(sheet.JigyoZeiCalc[0]), Decimal(72000));
}

TEST_F(TaxCompany, LossYear) {
    sheet.TaxableIncome[0] = yen(-5000000);
    sheet.NetProfit[0] = yen(-5500000);
    sheet.TaxAddition[0] = yen(500000);
    sheet.KenminZeiCalc[4] = yen(20000);
    sheet.SiminZeiCalc[3] = yen(50000);

    // Ordinary corporation: no income tax, the per-capita levies remain.
    calc();
    expectPayable(sheet, {0, 0, 20000, 50000, 0, "70"}, "ordinary");

    // Size-based taxation still charges the added value (wages 30,000,000 - 5,000,000 loss) and
    // the capital: 4.8 x 25,000 = 120,000 and 2 x 50,000 = 100,000.
    sheet.JigyoMode = -1;
    sheet.FukaValue[0] = yen(30000000);
    calc();
    expectPayable(sheet, {0, 0, 20000, 50000, 220000, "290"}, "size-based");

    // A negative added value counts 0.
    sheet.FukaValue[0] = yen(1000000);
    calc();
    EXPECT_EQ(value(sheet.JigyoZeiCalc[0]), Decimal(100000));
    // The sheet's income table is not changed by the calculation.
    EXPECT_EQ(value(sheet.TaxableIncome[0]), Decimal(-5000000));
}

TEST_F(TaxCompany, AllRatesZero) {
    for (int i = 0; i < TaxRateCount; ++i) {
        rates.at(i) = Decimal();
    }
    sheet.TaxableIncome[0] = yen(123456789);
    sheet.KenminZeiCalc[4] = yen(20000);
    sheet.SiminZeiCalc[3] = yen(50000);
    sheet.RyuhoKazei = -1;
    sheet.TaxableIncome[1] = yen(123456789);
    for (std::int32_t mode : {0, 1, 2, 3}) {
        sheet.JigyoMode = mode;
        sheet.FukaValue[0] = yen(1000000000);
        calc();
        // The retained-earnings tax does not hang on the settings rates.
        const Decimal retained = *value(sheet.RyuhoTable[21]);
        EXPECT_GT(retained, Decimal(0));
        const std::string name = "mode " + std::to_string(mode);
        EXPECT_EQ(value(sheet.HojinZeiCalc[0]), Decimal(0)) << name;
        EXPECT_EQ(value(sheet.HojinZeiDue), cutTo100(retained)) << name;
        EXPECT_EQ(value(sheet.KenminZeiCalc[0]), Decimal(0)) << name;
        EXPECT_EQ(value(sheet.SiminZeiCalc[0]), Decimal(0)) << name;
        EXPECT_EQ(value(sheet.KenminZeiDue), Decimal(20000)) << name;
        EXPECT_EQ(value(sheet.SiminZeiDue), Decimal(50000)) << name;
        EXPECT_EQ(value(sheet.JigyoZeiDue), Decimal(0)) << name;
    }
}

TEST_F(TaxCompany, ProratedBracketsAndTheRoundedUpReducedBracket) {
    sheet.Months = 7;
    sheet.TaxableIncome[0] = yen(5000500);
    CalcZeigakuInput(sheet, rates, *work);
    // Fix(base x 7 / 12)
    EXPECT_EQ(value(sheet.ReducedBracket), Decimal(4666666));
    EXPECT_EQ(value(sheet.JigyoBracket[0]), Decimal(2333333));
    EXPECT_EQ(value(sheet.JigyoBracket[1]), Decimal(4666666));
    EXPECT_EQ(value(sheet.GaikeiBracket[0]), Decimal(2333333));
    EXPECT_EQ(value(sheet.GaikeiBracket[1]), Decimal(4666666));
    EXPECT_EQ(value(sheet.RyuhoBracket[0]), Decimal(17500000));
    EXPECT_EQ(value(sheet.RyuhoBracket[1]), Decimal(58333333));
    EXPECT_EQ(value(sheet.RyuhoTable[18]), Decimal(8750000));

    // The income's remainder 500 is below the bound's 666: the bracket rounds up to 4,667,000.
    // T = 4,667,000 x 22 % + 333,000 x 30 % = 1,026,740 + 99,900.  Enterprise tax: 2,333,333 x
    // 5 % = 116,666.65 -> 116,600; 2,333,000 x 7.3 % = 170,309 -> 170,300; 333,000 x 9.6 % =
    // 31,968 -> 31,900.
    expectPayable(sheet, {1126640, 1126600, 56300, 138400, 318800, "1640.1"}, "remainder 500");

    // A remainder of 800 keeps the bracket at 4,666,000: 1,026,520 + 334,000 x 30 %.
    sheet.TaxableIncome[0] = yen(5000800);
    calc();
    EXPECT_EQ(value(sheet.HojinZeiCalc[0]), Decimal(1126720));

    // Back to twelve months: the brackets return to their bases.
    sheet.Months = 12;
    CalcZeigakuInput(sheet, rates, *work);
    const ZeigakuSheetData defaults;
    EXPECT_EQ(value(sheet.ReducedBracket), value(defaults.ReducedBracket));
    EXPECT_EQ(value(sheet.RyuhoBracket[1]), value(defaults.RyuhoBracket[1]));
    EXPECT_EQ(value(sheet.RyuhoTable[18]), value(defaults.RyuhoTable[18]));
}

TEST_F(TaxCompany, IncomeChangesCountForTheCalculationOnly) {
    sheet.TaxableIncome[0] = yen(4000000);
    CalcZeigaku(sheet, rates, *work, Decimal(3000000), Decimal(2999999), Decimal());
    EXPECT_EQ(value(sheet.HojinZeiCalc[0]), Decimal(2359700));
    EXPECT_EQ(value(sheet.TaxableIncome[0]), Decimal(4000000));
    // Tagged amounts: a text that is no number counts as 0.
    CalcZeigaku(sheet, rates, *work, yen(5999999), Tagged(QStringLiteral("x")), Tagged());
    EXPECT_EQ(value(sheet.HojinZeiCalc[0]), Decimal(2359700));
    // A change that takes the income below 0 gives 0.
    CalcZeigaku(sheet, rates, *work, Decimal(-9000000), Decimal(), Decimal());
    EXPECT_EQ(value(sheet.HojinZeiCalc[0]), Decimal(0));
    EXPECT_EQ(value(sheet.TaxTotal), Decimal(0));
}

TEST_F(TaxCompany, TaxableIncomeFromTheIncomeTable) {
    sheet.NetProfit = {yen(9000000), yen(8000000), yen(1000000)};
    sheet.TaxAddition = {yen(1500000), yen(1400000), yen(100000)};
    sheet.TaxDeduction = {yen(300000), yen(300000), yen(0)};
    sheet.TaxDeduction2 = {yen(200001), yen(0), Tagged()};
    CalcZeigakuAll(sheet, rates, *work);
    EXPECT_EQ(value(sheet.TaxableIncome[0]), Decimal(9999999));
    EXPECT_EQ(value(sheet.TaxableIncome[1]), Decimal(9100000));
    EXPECT_EQ(value(sheet.TaxableIncome[2]), Decimal(1100000));
    expectPayable(sheet, {2359700, 2359700, 117900, 290100, 683900, "3451.6"}, "from the table");

    // A column that cannot be formed keeps its value.
    sheet.TaxDeduction[2] = Tagged(QStringLiteral("abc"));
    sheet.TaxableIncome[2] = yen(5);
    CalcZeigakuAll(sheet, rates, *work);
    EXPECT_EQ(value(sheet.TaxableIncome[2]), Decimal(5));
}

TEST_F(TaxCompany, AFailingStepKeepsItsMembersAndTheRestGoesOn) {
    sheet.TaxableIncome[0] = yen(9999999);
    sheet.HojinZeiDue = yen(1);
    sheet.HojinZeiCalc[1] = Tagged(QStringLiteral("abc"));
    calc();
    EXPECT_EQ(value(sheet.HojinZeiDue), Decimal(1));
    EXPECT_EQ(value(sheet.HojinZeiCalc[0]), Decimal(2359700));
    EXPECT_EQ(value(sheet.KenminZeiDue), Decimal(117900));
    EXPECT_EQ(value(sheet.JigyoZeiDue), Decimal(683900));
    EXPECT_EQ(value(sheet.TaxTotal), dec("1091.901"));

    // A taxable income that is no number counts as 0.
    sheet.HojinZeiCalc[1] = yen(0);
    sheet.TaxableIncome[0] = Tagged(QStringLiteral("abc"));
    calc();
    EXPECT_EQ(value(sheet.HojinZeiCalc[0]), Decimal(0));
    EXPECT_EQ(value(sheet.TaxTotal), Decimal(0));
}

// The retained-earnings tax of a family company, worked out by hand: capital 10,000 thousand yen,
// taxable income 80,000,000, retained 60,000,000.
TEST_F(TaxCompany, RetainedEarningsTax) {
    work->WorkSummary[siShihonkin] = Decimal(10000);
    sheet.RyuhoKazei = -1;
    sheet.TaxableIncome[0] = yen(80000000);
    sheet.TaxableIncome[1] = yen(60000000);
    auto& t = sheet.RyuhoTable;
    t[0] = yen(1000000);
    t[8] = yen(500000);
    calc();

    struct Cell {
        std::size_t index;
        std::int64_t expected;
    };
    const Cell cells[] = {
        {3, 23360000},  // T = 8,000,000 x 22 % + 72,000,000 x 30 %
        {4, 4835520},   // Fix(0.207 x T)
        {5, 32804480},  // 60,000,000 + 1,000,000 - T - t4
        {6, 10000000},  // capital in yen
        {7, 2500000},   // a quarter of it
        {12, 500000},   // reserves
        {13, 2000000},  // t7 - t12
        {16, 80000000}, // income
        {17, 28000000}, // 35 % of it
        {19, 28000000}, // the largest deduction
        {20, 4804000},  // cut to 1,000 of 4,804,480
        {21, 480400},   // 10 % of the first bracket
    };
    for (const Cell& c : cells) {
        EXPECT_EQ(value(t[c.index]), Decimal(c.expected)) << "cell " << c.index;
    }
    // The retained tax joins the corporate tax and the inhabitant taxes' base: 23,840 thousand.
    expectPayable(sheet, {23360000, 23840400, 1192000, 2932300, 7404000, "35368.7"}, "retained");
    EXPECT_EQ(IsRyuhoKazei(sheet), -1);

    // Without the retained-earnings tax the table is not recomputed and adds nothing.
    sheet.RyuhoKazei = 0;
    t[21] = yen(999);
    t[20] = yen(998);
    calc();
    EXPECT_EQ(value(t[21]), Decimal(999));
    EXPECT_EQ(value(t[20]), Decimal(998));
    EXPECT_EQ(value(sheet.HojinZeiDue), Decimal(23360000));
    EXPECT_EQ(IsRyuhoKazei(sheet), 0);
}

TEST_F(TaxCompany, RetainedEarningsTaxFollowsTheChangesOfTheCase) {
    work->WorkSummary[siShihonkin] = Decimal(10000);
    sheet.RyuhoKazei = -1;
    sheet.TaxableIncome[0] = yen(80000000);
    sheet.TaxableIncome[1] = yen(60000000);
    sheet.RyuhoTable[0] = yen(1000000);
    sheet.RyuhoTable[8] = yen(500000);
    // Income + 10,000,000 (in two parts), retained + 10,000,000: T = 1,760,000 + 82,000,000 x
    // 30 % = 26,360,000; t4 = 5,456,520; t5 = 70,000,000 + 1,000,000 - T - t4 = 39,183,480;
    // t17 = 0.35 x 90,000,000 = 31,500,000; t20 = 7,683,000; tax 768,300.
    CalcZeigaku(sheet, rates, *work, Decimal(4000000), Decimal(6000000), Decimal(10000000));
    EXPECT_EQ(value(sheet.RyuhoTable[5]), Decimal(39183480));
    EXPECT_EQ(value(sheet.RyuhoTable[17]), Decimal(31500000));
    EXPECT_EQ(value(sheet.RyuhoTable[21]), Decimal(768300));
    EXPECT_EQ(value(sheet.HojinZeiDue), Decimal(26360000 + 768300));
    EXPECT_EQ(value(sheet.TaxableIncome[1]), Decimal(60000000));
}

TEST(RetainedEarningsTax, BracketsOfTheTaxedAmount) {
    // With no corporate tax, no capital and no income, the deduction is the fixed 15,000,000 and
    // the retained amount t5 is the entered t0; the difference is what the brackets see.
    struct Case {
        std::string name;
        std::int64_t excess; // t5 - t19
        std::int64_t lowBound;
        std::int64_t taxed; // t20
        std::int64_t tax;   // t21
    };
    const Case cases[] = {
        {"within the first bracket", 4804480, 30000000, 4804000, 480400},
        {"exactly the first bound", 30000999, 30000000, 30000000, 3000000},
        // 3,000,000 + 15 % of 70,000,000 + 20 % of 50,000,000
        {"all three brackets", 150000000, 30000000, 150000000, 23500000},
        // A bound of 20,000,500 leaves 500 in the middle bracket; 700 was cut off the total, more
        // than that, so the middle part rounds up to 5,000,000.
        {"middle bracket rounded up", 25000700, 20000500, 25000000, 2000050 + 750000},
        {"middle bracket not rounded up", 25000300, 20000500, 25000000, 2000050 + 749850},
        {"below the deduction", -1500, 30000000, 0, 0},
        {"less than a thousand below", -500, 30000000, 0, 0},
    };
    for (const Case& c : cases) {
        auto work = std::make_unique<WorkingData>();
        ZeigakuSheetData sheet;
        sheet.RyuhoTable[0] = yen(15000000 + c.excess);
        sheet.RyuhoBracket[0] = yen(c.lowBound);
        CalcRyuhoZei(sheet, *work, Decimal(), Decimal());
        EXPECT_EQ(value(sheet.RyuhoTable[19]), Decimal(15000000)) << c.name;
        EXPECT_EQ(value(sheet.RyuhoTable[20]), Decimal(c.taxed)) << c.name;
        EXPECT_EQ(value(sheet.RyuhoTable[21]), Decimal(c.tax)) << c.name;
    }
}

TEST(RetainedEarningsTax, LargestDeductionAndNegativeParts) {
    auto work = std::make_unique<WorkingData>();
    ZeigakuSheetData sheet;
    auto& t = sheet.RyuhoTable;
    work->WorkSummary[siShihonkin] = Decimal(200000); // 200,000,000 yen: a quarter is 50,000,000
    sheet.HojinZeiCalc[0] = yen(1000000);
    sheet.TaxableIncome[0] = yen(-1);
    sheet.TaxableIncome[1] = yen(-1);
    t[0] = yen(60000000);
    t[1] = yen(100);
    t[2] = yen(2000000); // t3 = 100 + 1,000,000 - 2,000,000 < 0 -> 0
    t[9] = yen(1000000);
    t[11] = yen(400000);
    t[14] = yen(5000000);
    t[15] = yen(6000000); // t16 = 0 + 5,000,000 - 6,000,000 < 0: t17 = 0
    CalcRyuhoZei(sheet, *work, Decimal(), Decimal());
    EXPECT_EQ(value(t[3]), Decimal(0));
    EXPECT_EQ(value(t[4]), Decimal(0));
    EXPECT_EQ(value(t[5]), Decimal(59000000));
    EXPECT_EQ(value(t[12]), Decimal(600000));
    EXPECT_EQ(value(t[13]), Decimal(49400000));
    EXPECT_EQ(value(t[16]), Decimal(-1000000));
    EXPECT_EQ(value(t[17]), Decimal(0));
    EXPECT_EQ(value(t[19]), Decimal(49400000));
    EXPECT_EQ(value(t[20]), Decimal(9600000));
    EXPECT_EQ(value(t[21]), Decimal(960000));
}
