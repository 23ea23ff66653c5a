#include "model/score_engine.h"

#include "model/score_fixtures.h"

#include <gtest/gtest.h>

namespace nv {
namespace {

using test::Company;
using test::dec;

TEST(CalcX1Test, ScoresTheAverageByTheBracketOfEachEdition) {
    struct Case {
        int edition;
        std::int64_t average;
        int x1;
    };
    const Case cases[] = {
        // The public bracket 500,000 to 600,000 thousand yen: 25 x X / 100,000 + 777 (2006) and
        // 24 x X / 100,000 + 765 (2003), cut to a whole number.
        {1, 550000, 914},
        {0, 550000, 897},
        {1, 500000, 902}, // a bound falls into its own bracket
        {0, 500000, 885},
        {1, 599999, 926},
        {0, 599999, 908},
        {1, 600000, 927},
        {0, 600000, 909},
        // The top: 2,616 from 200,000,000 thousand yen under the 2006 rules.
        {1, 200000000, 2616},
        {1, 350000000, 2616},
        {0, 200000000, 2500},
        // The bottom: 580 at 0 under the 2006 rules; an amount below every bound takes the fixed
        // score of the last row.
        {1, 0, 580},
        {1, 1000, 586},
        {0, 1000, 566},
        {1, -10, 580},
        {0, -10, 560},
        {1, 5000, 610},
    };
    for (const Case& k : cases) {
        Company c(k.edition);
        c.shinsa().X1Average = 1;
        const QByteArray y1 = QByteArray::number(static_cast<qlonglong>(k.average));
        c.amount(3, k.average, y1.constData());
        c.scores.X1Score[3] = 1;
        EXPECT_EQ(CalcX1(c.context(), c.scores, 3, Decimal()), k.x1) << k.edition << " " << k.average;
        EXPECT_EQ(c.scores.X1Score[3], k.x1);
    }
}

TEST(CalcX1Test, ThreeYearAverageWithAnIncrement) {
    for (const auto& [edition, x1, x1Up] :
         {std::tuple{Tables2006, 914, 927}, std::tuple{Tables2003, 897, 909}}) {
        Company c(edition);
        c.shinsa().X1Average = 2;
        // (550,000 + 2 x (500,000 + 600,000) / 2) / 3 = 550,000.
        c.amount(12, 550000, "500000", "600000");
        EXPECT_EQ(CalcX1(c.context(), c.scores, 12, Decimal()), x1);
        // 150,000 more in the base year: 600,000, the next bracket.
        EXPECT_EQ(CalcX1(c.context(), c.scores, 12, Decimal(150000)), x1Up);
        // 149,999 more: 599,999.67, cut to 599,999.
        EXPECT_EQ(CalcX1(c.context(), c.scores, 12, Decimal(149999)), edition == Tables2006 ? 926 : 908);
    }
}

TEST(CalcX1Test, SlotsOutsideTheScoredOnesAreLeftAlone) {
    Company c;
    EXPECT_EQ(CalcX1(c.context(), c.scores, 31, Decimal()), 0);
    EXPECT_EQ(CalcX1(c.context(), c.scores, -1, Decimal()), 0);
    EXPECT_EQ(c.scores, Scores{});
}

TEST(GetKojidakaAverageTest, AveragesAndRoundings) {
    struct Case {
        const char* what;
        int x1Average;
        std::int32_t fraction0;
        std::int32_t fraction1;
        std::int64_t base;
        const char* year1;
        const char* year2;
        std::int64_t increment;
        const char* expected;
    };
    const Case cases[] = {
        {"two years, up", 1, 1, 0, 1001, "1000", "0", 0, "1001"},
        {"two years, down", 1, 1, 1, 1001, "1000", "0", 0, "1000"},
        {"two years, half", 1, 1, 2, 1001, "1000", "0", 0, "1001"},
        {"negative, up is away from zero", 1, 1, 0, -1001, "-1000", "0", 0, "-1001"},
        {"negative, down is toward zero", 1, 1, 1, -1001, "-1000", "0", 0, "-1000"},
        {"negative, half away from zero", 1, 1, 2, -1001, "-1000", "0", 0, "-1001"},
        {"three years, both down", 2, 1, 1, 100, "101", "100", 0, "100"},
        {"three years, the two years before rounded up", 2, 0, 1, 100, "101", "100", 0, "100"},
        {"three years, then rounded up", 2, 0, 0, 100, "101", "100", 0, "101"},
        {"three years, then rounded half", 2, 1, 2, 100, "101", "100", 0, "100"},
        {"the increment goes to the base year", 1, 1, 1, 500000, "600000", "0", 100000, "600000"},
        {"the increment of three years", 2, 1, 1, 300, "300", "300", 300, "400"},
        {"a text is read by its leading number", 1, 1, 1, 0, "12345円", "0", 0, "6172"},
        {"thousands commas belong to the number", 1, 1, 1, 0, "12,345円", "0", 0, "6172"},
        {"a comma that no digit follows ends it", 1, 1, 1, 0, "12,円", "0", 0, "6"},
        {"a text without a number is 0", 1, 1, 1, 10, "abc", "0", 0, "5"},
        {"an exponent is part of the number", 1, 1, 1, 0, " 1.5e3xyz", "0", 0, "750"},
        {"any other switch than 2 is two years", 0, 1, 1, 10, "20", "1000", 0, "15"},
    };
    for (const Case& k : cases) {
        Company c;
        c.shinsa().X1Average = static_cast<std::uint8_t>(k.x1Average);
        c.options.Fraction = {k.fraction0, k.fraction1};
        c.amount(9, k.base, k.year1, k.year2);
        const std::optional<Decimal> a = GetKojidakaAverage(c.context(), 9, Decimal(k.increment));
        ASSERT_TRUE(a) << k.what;
        EXPECT_EQ(*a, dec(k.expected)) << k.what;
    }

    // A stored number is taken as it is.
    Company c;
    c.work->KojidakaAmount[9] = Tagged(std::int32_t{0});
    c.shinsa().Kojidaka(9, 1) = Tagged(std::int32_t{800});
    EXPECT_EQ(GetKojidakaAverage(c.context(), 9, Decimal()), Decimal(400));
}

TEST(GetKojidakaTotalTest, SumsTheAveragesOfTheAppliedTradesAndOtherWork) {
    Company c;
    c.shinsa().Base.AppliedTrade.fill(0);
    c.shinsa().Base.AppliedTrade[0] = -1;
    c.shinsa().Base.AppliedTrade[5] = -1;
    c.shinsa().Base.AppliedTrade[6] = 1; // only -1 marks an applied trade here
    c.amount(0, 0, "100", "201");
    c.amount(5, 0, "10", "11");
    c.amount(6, 0, "500", "500");
    c.amount(2, 0, "1000", "1000"); // not applied
    c.amount(SlotOther, 0, "50", "51");
    c.amount(SlotPrestressed, 0, "7", "7"); // sub-trades and the total are not added
    c.amount(SlotTotal, 0, "9999", "9999");

    c.options.Fraction = {1, 1};
    EXPECT_EQ(GetKojidakaTotal(c.context()), Decimal(150 + 10 + 50)) << "each term is rounded down first";
    c.options.Fraction = {0, 1};
    EXPECT_EQ(GetKojidakaTotal(c.context()), Decimal(151 + 11 + 51));

    // A text is read as a whole: thousands commas are fine, anything else drops that trade.
    c.options.Fraction = {1, 1};
    c.shinsa().Kojidaka(5, 1) = Tagged(QStringLiteral("1,010"));
    EXPECT_EQ(GetKojidakaTotal(c.context()), Decimal(150 + 510 + 50));
    c.shinsa().Kojidaka(5, 1) = Tagged(QStringLiteral("10千円"));
    EXPECT_EQ(GetKojidakaTotal(c.context()), Decimal(150 + 50));

    // Halves of negative sums, halves left as they are by a mode that rounds nothing, amounts with
    // decimals and amounts too long for 64 bits all add exactly.
    struct Term {
        const char* year1;
        const char* year2;
        std::int32_t mode;
        const char* total; // with other work's 50.5, rounded by the same mode
    };
    const Term terms[] = {
        {"-101", "-100", 0, "-50"}, // -101 + 51
        {"-101", "-100", 1, "-50"}, // -100 + 50
        {"-101", "-100", 2, "-50"}, // -101 + 51
        {"101", "100", 7, "151"},   // 100.5 + 50.5
        {"100.5", "100", 1, "150"}, // 100 + 50
        {"100.5", "100", 2, "151"}, // 100 + 51
        {"123456789012345678901", "1", 1, "61728394506172839501"},
        {" +7 ", "8", 1, "57"},
    };
    for (const Term& t : terms) {
        c.shinsa().Base.AppliedTrade.fill(0);
        c.shinsa().Base.AppliedTrade[3] = -1;
        c.amount(3, 0, t.year1, t.year2);
        c.options.Fraction = {t.mode, 1};
        EXPECT_EQ(GetKojidakaTotal(c.context()), dec(t.total))
            << t.year1 << " + " << t.year2 << " mode " << t.mode;
    }
    c.options.Fraction = {1, 1};

    // Without an applied trade, other work is still there.
    c.shinsa().Base.AppliedTrade.fill(0);
    EXPECT_EQ(GetKojidakaTotal(c.context()), Decimal(50));

    // From the stored totals instead, by their leading numbers.
    c.options.KankoCalc = 1;
    c.shinsa().Kojidaka(SlotTotal, 1) = Tagged(QStringLiteral("3000"));
    c.shinsa().Kojidaka(SlotTotal, 2) = Tagged(QStringLiteral("4001 (見込)"));
    EXPECT_EQ(GetKojidakaTotal(c.context()), Decimal(3500));
    c.options.Fraction = {2, 1};
    EXPECT_EQ(GetKojidakaTotal(c.context()), Decimal(3501));
}

} // namespace
} // namespace nv
