/*
 * Checks the comparison of the P score under the eight combinations of the three method switches,
 * from calculation to adoption. CalcHikaku fills a matrix of P values by display row and column,
 * with the current column and a lacking-data flag for each column; BuildHikakuGrid turns that into
 * the page's grid. AdoptColumn only returns the switches to change, so a test must write them with
 * ApplySwitches and then recalculate before it reads new scores.
 */
#include "notice/pages/method_comparison.h"

#include "model/string_table.h"
#include "notice/pages/score_grids.h"
#include "notice_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace nv {
namespace {

using test::NoticeCompany;

// The combinations of the three switches, column by column, as the page heads them.
struct Combination {
    // Counted from 1 as on the page; the arrays of a MethodComparison count from 0, hence the
    // column - 1 in the tests.
    int column;
    std::uint8_t x1;
    std::uint8_t equity;
    std::uint8_t staff;
};
// The staff switch changes fastest and the X1 switch slowest: column = 4 (x1 - 1) + 2 (equity - 1)
// + staff, so 2, 1, 2 gives 4 + 0 + 2 = 6.
constexpr std::array<Combination, 8> Combinations{{{1, 1, 1, 1},
                                                   {2, 1, 1, 2},
                                                   {3, 1, 2, 1},
                                                   {4, 1, 2, 2},
                                                   {5, 2, 1, 1},
                                                   {6, 2, 1, 2},
                                                   {7, 2, 2, 1},
                                                   {8, 2, 2, 2}}};

// The worked company with data for every method: amounts of three years that differ, an equity
// and staff of the previous period.
void MakeFullCompany(NoticeCompany& c) {
    test::MakeMidSizeCompany(c);
    // The averages must differ between the methods: slot 0 falls from 500,000 over two years to
    // 383,333 over three, while slot 4 rises from 600,000 to 700,000.
    c.amount(0, 550000, "450000", "150000");
    c.amount(4, 700000, "500000", "900000");
    c.amount(7, 1000, "1000", "40000");
    c.amount(SlotTotal, 1000000, "950000", "1090000");
    c.shinsa().Base.Equity(0, 1) = Tagged(std::int32_t{60000});
    // The previous employee count and the previous staff record are both needed: without either
    // one, the even columns count as lacking data.
    c.data->PeriodInfo[0].Counts(1, 2) = 5;
    c.data->GijyutuRecord[1].PersonCount(0, 0) = 1;
}

TEST(MethodSwitchesTest, ColumnsAndSwitchesCorrespond) {
    for (const Combination& k : Combinations) {
        const MethodSwitches s = SwitchesOfColumn(k.column);
        EXPECT_EQ(s, (MethodSwitches{k.x1, k.equity, k.staff})) << k.column;
        EXPECT_EQ(ColumnOfSwitches(s), k.column);
    }
}

TEST(CalcHikakuTest, EachColumnIsThePUnderItsCombination) {
    NoticeCompany c;
    MakeFullCompany(c);
    // Starts from column 6, so switches left at the last combination tried, or reset to 1, 1, 1,
    // would show up in the check below.
    c.shinsa().X1Average = 2;
    c.shinsa().Base.StaffAverage = 2; // column 6
    const MethodComparison comparison = CalcHikaku(*c.data, *c.work, *c.tables, c.options);
    EXPECT_EQ(comparison.currentColumn, 6);
    EXPECT_EQ(CurrentSwitches(*c.data), (MethodSwitches{2, 1, 2})) << "the switches are restored";
    EXPECT_EQ(comparison.lacking, (std::array<bool, 8>{})) << "every method has its data";

    std::set<int> distinct;
    for (const Combination& k : Combinations) {
        // The same company, scored afresh under the combination.
        NoticeCompany expected;
        // A new company for each column keeps scores and switches of the previous round out of the
        // expected values.
        MakeFullCompany(expected);
        ApplySwitches(*expected.data, {k.x1, k.equity, k.staff});
        CalcAllScores(expected.context(), expected.scores);
        const auto col = static_cast<std::size_t>(k.column - 1);
        for (int slot = 0; slot <= 30; ++slot) {
            // The comparison's rows follow the display order while PScore is indexed by slot, so
            // the two sides need different indices.
            const int index = DisplayIndex(slot);
            const bool applied = slot == 0 || slot == 4 || slot == 7 || slot == 28 || slot == 29;
            const auto& cell = comparison.P[static_cast<std::size_t>(index)][col];
            if (!applied) {
                EXPECT_FALSE(cell.has_value()) << slot;
                continue;
            }
            ASSERT_TRUE(cell.has_value()) << slot << " column " << k.column;
            EXPECT_EQ(*cell, expected.scores.PScore[static_cast<std::size_t>(slot)])
                << "slot " << slot << " column " << k.column;
            distinct.insert(*cell);
        }
    }
    // Five slots have a P, so switches without effect could give at most five distinct values; a
    // sixth proves that some slot's score changes with the column.
    EXPECT_GT(distinct.size(), 5u) << "the combinations lead to different scores";
}

TEST(CalcHikakuTest, ColumnsWhoseMethodLacksData) {
    struct Case {
        const char* what;
        std::function<void(NoticeCompany&)> change;
        std::array<bool, 8> lacking;
    };
    // The flags follow the switch that needs the missing data: X1 = 2 is columns 5 to 8, equity =
    // 2 is 3, 4, 7 and 8, staff = 2 is the even ones.
    const std::vector<Case> cases{
        {"no amounts two years before",
         [](NoticeCompany& c) { c.shinsa().Kojidaka(SlotTotal, 2) = Tagged(); },
         {false, false, false, false, true, true, true, true}},
        {"no previous equity",
         [](NoticeCompany& c) { c.shinsa().Base.Equity(0, 1) = Tagged(std::int16_t{0}); },
         {false, false, true, true, false, false, true, true}},
        {"no previous staff",
         [](NoticeCompany& c) { c.data->GijyutuRecord[1].PersonCount(0, 0) = 0; },
         {false, true, false, true, false, true, false, true}},
        {"no previous employees",
         [](NoticeCompany& c) { c.data->PeriodInfo[0].Counts(1, 2) = 0; },
         {false, true, false, true, false, true, false, true}},
        {"a sole proprietor without previous equity",
         [](NoticeCompany& c) {
             // With this form the equity is taken from row 1: Equity(0, 1) still holds 60,000 from
             // MakeFullCompany, yet the equity columns must be lacking.
             c.data->PeriodInfo[0].CompanyForm = 2;
             c.shinsa().Base.Equity(1, 1) = Tagged(std::int16_t{0});
         },
         {false, false, true, true, false, false, true, true}},
    };
    for (const Case& k : cases) {
        NoticeCompany c;
        MakeFullCompany(c);
        k.change(c);
        const MethodComparison comparison = CalcHikaku(*c.data, *c.work, *c.tables, c.options);
        EXPECT_EQ(comparison.lacking, k.lacking) << k.what;
        // The values are still computed and shown, in the lacking-data colour.
        const PageGrid g = BuildHikakuGrid(comparison, c.app);
        for (int col = 1; col <= 8; ++col) {
            EXPECT_FALSE(g.text(4, col).isEmpty()) << k.what << " " << col;
            // Grid row 4 shows display row 0, below the heading rows 0 to 3.
            EXPECT_EQ(g.cell(4, col).fore, k.lacking[static_cast<std::size_t>(col - 1)]
                                               ? c.app.GColor[3]
                                               : SystemColour::ButtonText)
                << k.what << " " << col;
        }
    }
}

TEST(HikakuGridTest, MaximaTiesEmptyRowsAndTheCheckMark) {
    NoticeCompany c;
    MethodComparison comparison;
    comparison.currentColumn = 3;
    // 510 stands three times and 509 just misses it, so columns 2, 3 and 8 share the maximum
    // colour.
    const std::array<std::int16_t, 8> values{500, 510, 510, 490, 505, 509, 0, 510};
    for (std::size_t col = 0; col < 8; ++col) {
        comparison.P[0][col] = values[col];
        comparison.P[1][col] = std::int16_t{0};
    }
    const PageGrid g = BuildHikakuGrid(comparison, c.app);
    for (int col = 1; col <= 8; ++col) {
        const bool best = col == 2 || col == 3 || col == 8;
        EXPECT_EQ(g.cell(4, col).back, best ? c.app.GColor[4] : White) << col;
        EXPECT_EQ(g.text(4, col), QString::number(values[static_cast<std::size_t>(col - 1)]));
        // A score of 0 is a value and takes part in the maximum; only a cell without a value, as
        // in grid row 6, stays blank and white.
        EXPECT_EQ(g.cell(5, col).back, c.app.GColor[4]) << "all zero: every cell is a maximum";
        EXPECT_TRUE(g.text(6, col).isEmpty()) << "a trade not applied";
        EXPECT_EQ(g.cell(6, col).back, White);
        EXPECT_EQ(g.cell(3, col).marked, col == 3);
    }
    // Each caption is checked at the first column of its block: X1 changes at column 5, equity at
    // 3, staff at 2.
    EXPECT_EQ(g.text(1, 1), LoadResString(2454));
    EXPECT_EQ(g.text(1, 5), LoadResString(2455));
    EXPECT_EQ(g.text(2, 3), LoadResString(2458));
    EXPECT_EQ(g.text(3, 2), LoadResString(2459));
    // The last of the 31 display rows: 4 + 30.
    EXPECT_EQ(g.text(34, 0), LoadResString(4030));
    EXPECT_EQ(g.fixedBack, c.app.GColor[2]);
}

TEST(AdoptColumnTest, AdoptingAndUndoing) {
    NoticeCompany c;
    MakeFullCompany(c);
    const MethodComparison before = CalcHikaku(*c.data, *c.work, *c.tables, c.options);
    ASSERT_EQ(before.currentColumn, 1);
    EXPECT_FALSE(AdoptColumn(before, 1).has_value()) << "the current column changes nothing";

    const std::optional<MethodSwitches> change = AdoptColumn(before, 6);
    ASSERT_TRUE(change.has_value());
    EXPECT_EQ(*change, (MethodSwitches{2, 1, 2}));
    ApplySwitches(*c.data, *change);
    // Needed after ApplySwitches, since page 1 reads the stored scores.
    const NoticeData data = c.recalc();
    const PageGrid p = BuildPGrid(data);
    EXPECT_TRUE(p.text(1, 4).endsWith(QStringLiteral("前*1")));
    EXPECT_EQ(p.text(1, 11), QStringLiteral("評　点(Z)*2"));
    EXPECT_EQ(c.scores.PScore[0], *before.P[0][5]) << "page 1 shows column 6's P";

    // Adopting the former column again undoes the change.
    const MethodComparison after = CalcHikaku(*c.data, *c.work, *c.tables, c.options);
    EXPECT_EQ(after.currentColumn, 6);
    EXPECT_EQ(after.P, before.P) << "the comparison does not depend on the switches in force";
    // Must be asked of the new comparison: in the former one column 1 is the current column, and
    // the result would be empty.
    const std::optional<MethodSwitches> undo = AdoptColumn(after, 1);
    ASSERT_TRUE(undo.has_value());
    ApplySwitches(*c.data, *undo);
    c.recalc();
    EXPECT_EQ(c.scores.PScore[0], *before.P[0][0]);
}

} // namespace
} // namespace nv
