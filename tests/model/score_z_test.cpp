/*
 * Checks how roster lines become staff counts per trade slot and class, and how those counts
 * become a technical value and a Z score per slot. The counting tests fill lines through qual, run
 * CountGijyutu on the Company's context and compare the whole result grid through expectCounts.
 * The CalcZ tests bypass the roster and write GijyutuCount directly, with the previous period's
 * counts in GijyutuRecord[1], so the two steps are tested apart. Table-driven cases build a fresh
 * Company each, while some tests reuse one to see stale values replaced or kept.
 */
#include "model/score_engine.h"

#include "model/score_fixtures.h"

#include <gtest/gtest.h>

namespace nv {
namespace {

using test::Company;

using Counts = std::vector<std::tuple<int, int, int>>; // (slot, class, persons), the rest 0

// Compares every slot and class, not just the listed ones, so a person counted in an additional
// slot fails too. The classes argument holds persons by class, where a person counts once however
// many slots they appear in.
void expectCounts(const Company& c, const Counts& counts, std::array<std::int32_t, 3> classes,
                  const char* what) {
    Grid2<std::int32_t, GijyutuTrades, GijyutuClasses> expected{};
    for (const auto& [slot, cls, n] : counts)
        expected(static_cast<std::size_t>(slot), static_cast<std::size_t>(cls)) = n;
    for (std::size_t s = 0; s < GijyutuTrades; ++s)
        for (std::size_t k = 0; k < GijyutuClasses; ++k)
            EXPECT_EQ(c.work->GijyutuCount(s, k), expected(s, k)) << what << ": slot " << s << " class " << k;
    EXPECT_EQ(c.work->GijyutuClassCount, classes) << what;
}

// Codes fill the line from its first position, and positions beyond them keep their value. Trades
// are numbered from 1 with 0 for none, so trade 1 lands in slot 0. The "+" mark joins the line to
// the person above it.
void qual(GijyutuLineData& line, std::initializer_list<std::int16_t> codes,
          std::array<std::uint8_t, 2> trades = {}, bool continues = false) {
    std::size_t i = 0;
    for (const std::int16_t q : codes)
        line.LineQual[i++] = q;
    line.LineTrade = trades;
    if (continues)
        line.LineMark = QStringLiteral("+");
}

TEST(CountGijyutuTest, APersonOnTwoLinesCountsOnceByTheBestQualification) {
    Company c;
    qual(c.line(0, 0), {113});
    qual(c.line(0, 1), {1}, {1, 0}, true); // experience in 土木, which the first-class licence beats
    c.work->GijyutuCount(3, 1) = 99;       // counts start from nothing
    CountGijyutu(c.context());
    expectCounts(c, {{0, 0, 1}, {4, 0, 1}}, {1, 0, 0}, "two lines");
}

TEST(CountGijyutuTest, APageBoundaryEndsEveryPerson) {
    Company c;
    qual(c.line(0, 19), {113});
    qual(c.line(1, 0), {1}, {1, 0}, true);
    CountGijyutu(c.context());
    expectCounts(c, {{0, 0, 1}, {0, 2, 1}, {4, 0, 1}}, {1, 0, 1}, "split across pages");
}

TEST(CountGijyutuTest, ExperienceCodesNameTheirTrades) {
    struct Case {
        const char* what;
        std::int16_t code;
        std::array<std::uint8_t, 2> trades;
        Counts counts;
        std::array<std::int32_t, 3> classes;
    };
    // Trade 3 becomes slot 2 and trade 28 becomes slot 27. Two trades give two slot counts but one
    // person in class 2, and a person without a usable trade or code enters no class total.
    const Case cases[] = {
        {"code 99 in trades 3 and 31: 31 is no trade", 99, {3, 31}, {{2, 2, 1}}, {0, 0, 1}},
        {"code 4 in two trades", 4, {28, 1}, {{27, 2, 1}, {0, 2, 1}}, {0, 0, 1}},
        {"no trade named", 2, {0, 0}, {}, {0, 0, 0}},
        {"code 5 is looked up, and no row holds it", 5, {1, 2}, {}, {0, 0, 0}},
    };
    for (const Case& k : cases) {
        Company c;
        qual(c.line(0, 0), {k.code}, k.trades);
        CountGijyutu(c.context());
        expectCounts(c, k.counts, k.classes, k.what);
    }
}

TEST(CountGijyutuTest, QualificationRows) {
    struct Case {
        const char* what;
        std::vector<std::int16_t> codes;
        int edition;
        Counts counts;
        std::array<std::int32_t, 3> classes;
    };
    const Case cases[] = {
        // Two rows of code 201: the larger points per trade win; 2 in 電気 and 5 in 管 count in
        // class 1 and class 0, and the person in class 0.
        {"two rows of one code", {201}, Tables2006, {{7, 1, 1}, {8, 0, 1}}, {1, 0, 0}},
        {"two qualifications of one person", {114, 113}, Tables2006, {{0, 0, 1}, {4, 0, 1}}, {1, 0, 0}},
        {"second class only", {114}, Tables2006, {{0, 1, 1}, {4, 1, 1}}, {0, 1, 0}},
        {"a code read by its leading number", {300}, Tables2006, {{16, 1, 1}}, {0, 1, 0}},
        {"the last row exists under the 2006 rules", {777}, Tables2006, {{27, 0, 1}}, {1, 0, 0}},
        {"and not under the 2003 rules", {777}, Tables2003, {}, {0, 0, 0}},
        {"an unknown code", {1234}, Tables2006, {}, {0, 0, 0}},
    };
    for (const Case& k : cases) {
        // The edition selects the tables the codes are looked up in, which is why code 777 counts
        // in one case and not in another.
        Company c(k.edition);
        GijyutuLineData& line = c.line(0, 5);
        for (std::size_t i = 0; i < k.codes.size(); ++i)
            line.LineQual[i] = k.codes[i];
        CountGijyutu(c.context());
        expectCounts(c, k.counts, k.classes, k.what);
    }
}

TEST(CountGijyutuTest, OnlyTheRosterPagesCount) {
    Company c;
    qual(c.line(1, 0), {113});
    // The only person is on page 1, so a page count of 1 must leave that person unread although
    // the list holds the page.
    c.work->GijyutuListPages = 1;
    CountGijyutu(c.context());
    expectCounts(c, {}, {0, 0, 0}, "a spare page");

    c.work->GijyutuListPages = 5; // more pages than the list holds
    CountGijyutu(c.context());
    expectCounts(c, {{0, 0, 1}, {4, 0, 1}}, {1, 0, 0}, "both pages");
}

TEST(CalcZTest, TechnicalStaffValueAndZ) {
    struct Case {
        const char* what;
        std::array<std::int32_t, 3> current;
        std::uint8_t staffAverage;
        std::array<std::int32_t, 3> previous;
        std::int32_t value;
        int z;
    };
    // A person is worth 5, 2 or 1 points by class, so {1, 3, 0} gives 5 + 6 = 11. StaffAverage 1
    // uses the current period alone, hence the previous 50 in the second case has no effect; 0 and
    // 2 average both periods and drop the fraction.
    const Case cases[] = {
        {"5 + 2", {1, 1, 0}, 1, {0, 0, 0}, 7, 840},
        {"2 + 1", {0, 1, 1}, 1, {50, 0, 0}, 3, 760},
        {"nobody", {0, 0, 0}, 1, {0, 0, 0}, 0, 700},
        {"at and above the top bound", {6, 0, 0}, 1, {0, 0, 0}, 30, 1280},
        {"averaged: (11 + 10) / 2 = 10", {1, 3, 0}, 0, {2, 0, 0}, 10, 900},
        {"averaged: (0 + 5) / 2 = 2", {0, 0, 0}, 2, {1, 0, 0}, 2, 740},
    };
    for (const Case& k : cases) {
        Company c;
        c.shinsa().Base.StaffAverage = k.staffAverage;
        for (std::size_t cls = 0; cls < 3; ++cls) {
            // The two tables are indexed in opposite orders: slot then class in the working data,
            // class then slot in the stored record.
            c.work->GijyutuCount(12, cls) = k.current[cls];
            c.data->GijyutuRecord[1].PersonCount(cls, 12) = k.previous[cls];
        }
        CalcZ(c.context(), c.scores);
        EXPECT_EQ(c.scores.GijyutuValue[12], k.value) << k.what;
        EXPECT_EQ(c.scores.ZScore[12], k.z) << k.what;
        EXPECT_EQ(c.scores.ZScore[13], 700) << k.what;
    }
}

TEST(CalcZTest, BelowTheLastBoundAndOverflows) {
    Company c;
    // Raising the bounds puts the value 3, from three persons at 1 point, under the lowest row.
    for (ScoreTableRow& row : c.tables->ZTable)
        row.Bound += 5;
    c.work->GijyutuCount(0, 2) = 3;
    CalcZ(c.context(), c.scores);
    EXPECT_EQ(c.scores.ZScore[0], 700) << "a value below the last bound takes the last row's score";

    // An average that does not fit 32 bits is replaced by the top bound; without averaging the
    // value is not stored and the previous one stays.
    Company big;
    // Two billion persons at 5 points make 10,000,000,000, and half of that still exceeds the
    // 32-bit limit of 2,147,483,647.
    big.work->GijyutuCount(1, 0) = 2000000000;
    big.shinsa().Base.StaffAverage = 0;
    CalcZ(big.context(), big.scores);
    EXPECT_EQ(big.scores.GijyutuValue[1], 29);
    EXPECT_EQ(big.scores.ZScore[1], 1280);
    big.shinsa().Base.StaffAverage = 1;
    // The 4 planted here survives because the new value is not stored, and it is then scored like
    // any other: 4 gives 780.
    big.scores.GijyutuValue[1] = 4;
    CalcZ(big.context(), big.scores);
    EXPECT_EQ(big.scores.GijyutuValue[1], 4);
    EXPECT_EQ(big.scores.ZScore[1], 780);
}

} // namespace
} // namespace nv
