// The technical-staff pages without their windows: the trade choice of page 1, the texts of the
// combination list and the rows of the result's two grids.

#include "simulation/models/gijyutu_pages.h"

#include <gtest/gtest.h>

namespace nv {
namespace {

using Numbers = std::vector<int>;

// One choice object goes through every step, so each expected list builds on the one before;
// reordering or removing a step changes what the later ones must give.
TEST(GijyutuTradeChoiceTest, TradesMoveBetweenTheListsAtMostFiveInPriorityOrder) {
    // The trades go in unsorted to show that the available list is sorted at construction.
    GijyutuTradeChoice choice({9, 1, 12, 3, 27, 8, 22});
    EXPECT_EQ(choice.available(), (Numbers{1, 3, 8, 9, 12, 22, 27})) << "number order";
    struct Step {
        const char* what;
        char op; // '>' choose, '<' unchoose, 'u' up, 'd' down
        Numbers rows;
        // For choose and unchoose this is how many trades moved; for a move up or down it is the
        // row where the trade ends up.
        int result;
        Numbers available, chosen;
    };
    // Rows index the list as it stands before the step. With 3, 8, 9, 12, 22, 27 available, rows
    // 4, 1, 1 name 22, 8 and 8 again: they are taken in row order, the repeat counts once, and 8
    // then 22 are appended, result 2. Later three are chosen, so rows 0 to 3 find room for two, 3
    // and 9.
    const Step steps[] = {
        {"none selected moves none", '>', {}, 0, {1, 3, 8, 9, 12, 22, 27}, {}},
        {"the first selected", '>', {0}, 1, {3, 8, 9, 12, 22, 27}, {1}},
        {"selected rows go top to bottom", '>', {4, 1, 1}, 2, {3, 9, 12, 27}, {1, 8, 22}},
        {"a row outside the list is left out", '>', {9}, 0, {3, 9, 12, 27}, {1, 8, 22}},
        {"the fifth stops the move", '>', {0, 1, 2, 3}, 2, {12, 27}, {1, 8, 22, 3, 9}},
        {"nothing moves beyond five", '>', {0}, 0, {12, 27}, {1, 8, 22, 3, 9}},
        {"the last one up", 'u', {4}, 3, {12, 27}, {1, 8, 22, 9, 3}},
        {"the top one stays", 'u', {0}, 0, {12, 27}, {1, 8, 22, 9, 3}},
        {"the bottom one stays", 'd', {4}, 4, {12, 27}, {1, 8, 22, 9, 3}},
        {"back in number order", '<', {0, 3}, 2, {1, 9, 12, 27}, {8, 22, 3}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        int result = 0;
        switch (s.op) {
        case '>':
            result = choice.choose(s.rows);
            break;
        case '<':
            result = choice.unchoose(s.rows);
            break;
        default:
            // A move takes a single row, and at() throws if a step lists none. A trade already at
            // the end it is moved towards gives back its own row, so 0 and 4 in the table mean
            // nothing moved.
            result = choice.move(s.rows.at(0), s.op == 'u' ? -1 : 1);
        }
        EXPECT_EQ(result, s.result);
        EXPECT_EQ(choice.available(), s.available);
        EXPECT_EQ(choice.chosen(), s.chosen);
    }
    EXPECT_EQ(GijyutuTradeChoice({}).choose({}), 0) << "no applied trade: nothing to choose";
}

TEST(GijyutuPagesTest, CaptionsAndTheCombinationListTexts) {
    EXPECT_EQ(GijyutuPageCaption(1), QStringLiteral("その他の技術職員シミュレーション　－　業種の選択"));
    EXPECT_EQ(GijyutuPageCaption(2),
              QStringLiteral("その他の技術職員シミュレーション　－　ランクアップの組み合わせ選択"));
    EXPECT_EQ(GijyutuPageText(2), QStringLiteral("2/2ページ"));

    GijyutuSearchResult search;
    search.chosen = {8, 1};
    SimulationState state;
    // The first five entries are trade numbers in priority order, 0 where free; the sixth is the
    // count of trades in use, here 2.
    state.GijyutuSimGyosyu = {8, 1, 0, 0, 0, 2};
    for (std::int16_t k = 0; k < 3; ++k) {
        GijyutuComboData c;
        c.No = static_cast<std::int16_t>(k + 1);
        // The first trade gets 2, 1 and 0 steps over the three combinations and the second always
        // 1, so a mixed-up row or column shows in the cells below.
        c.Steps = {static_cast<std::int16_t>(2 - k), 1, 0, 0, 0};
        state.GijyutuSimCombos.push_back(c);
    }
    // The headings follow the chosen order, 8 before 1, not number order, and so line up with the
    // step columns.
    EXPECT_EQ(GijyutuComboHeadings(search), (QStringList{QStringLiteral("\nNo."), QStringLiteral("08 電気"),
                                                         QStringLiteral("01 土木一式")}));
    // Row 0 belongs to the headings, so row 1 is the first combination; column 0 is its number and
    // column k the steps of the k-th trade.
    EXPECT_EQ(GijyutuComboCell(state, 1, 0), QStringLiteral("1"));
    EXPECT_EQ(GijyutuComboCell(state, 1, 1), QStringLiteral("2"));
    EXPECT_EQ(GijyutuComboCell(state, 3, 1), QStringLiteral("0"));
    EXPECT_EQ(GijyutuComboCell(state, 3, 2), QStringLiteral("1"));
    // Outside the list: nothing, never an index past the combinations or the chosen trades.
    EXPECT_EQ(GijyutuComboCell(state, 0, 1), QString());
    // Row 4 is one past the three combinations; column 3 below is one past the two chosen trades.
    EXPECT_EQ(GijyutuComboCell(state, 4, 1), QString());
    EXPECT_EQ(GijyutuComboCell(state, 1, 3), QString());
    state.GijyutuSimGyosyu[5] = 9; // a count beyond five indexes no step past the fifth
    EXPECT_EQ(GijyutuComboCell(state, 1, 6), QString());
}

TEST(GijyutuPagesTest, ResultRowsShowAfterAndBeforeForEveryRosterLine) {
    WorkingData roster;
    roster.GijyutuListPages = 3;
    roster.GijyutuList.resize(3);
    roster.GijyutuList[0][0] = {QStringLiteral("山田 太郎"), {}, {1, 0, 0, 0, 0}, {3, 7}};
    roster.GijyutuList[0][1] = {QStringLiteral("鈴木 一郎"), {}, {1, 0, 0, 0, 0}, {5, 0}};
    // The last line of the last page: page index 2 and line index 19 give row 2 * 20 + 19 = 59.
    roster.GijyutuList[2][19] = {QStringLiteral("佐藤 花子"), {}, {0, 0, 0, 0, 0}, {0, 0}};
    SimulationState state;
    // Each new pair starts as a copy of the roster's, so the first line, changed below, is the one
    // whose after and before differ.
    state.GijyutuSimNewCode.assign(3, GijyutuSimCodePage{});
    for (std::size_t page = 0; page < 3; ++page)
        for (std::size_t line = 0; line < GijyutuLinesPerPage; ++line)
            for (std::size_t k = 0; k < 2; ++k)
                state.GijyutuSimNewCode[page](k, line) = roster.GijyutuList[page][line].LineTrade[k];
    state.GijyutuSimNewCode[0](0, 0) = 7; // moved from 3 to 12, kept 7: written 07 12
    state.GijyutuSimNewCode[0](1, 0) = 12;

    ASSERT_EQ(GijyutuCodeRowCount(roster), 60) << "20 lines for each of 3 pages, empty ones too";
    // The columns are page, line, name, the pair after and the pair before, with page and line
    // counted from 1.
    EXPECT_EQ(GijyutuCodeRow(roster, state, 0),
              (QStringList{QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("山田 太郎"),
                           QStringLiteral("07 12"), QStringLiteral("03 07")}));
    // A code of 0 is left blank but the separating space stays, so 5 and 0 read "05 " and two
    // zeros a single space.
    EXPECT_EQ(GijyutuCodeRow(roster, state, 1).mid(3),
              (QStringList{QStringLiteral("05 "), QStringLiteral("05 ")}))
        << "an untouched line shows the same pair twice";
    EXPECT_EQ(GijyutuCodeRow(roster, state, 59),
              (QStringList{QStringLiteral("3"), QStringLiteral("20"), QStringLiteral("佐藤 花子"),
                           QStringLiteral(" "), QStringLiteral(" ")}));
    EXPECT_TRUE(GijyutuCodeRow(roster, state, 60).isEmpty());
    // A roster longer than the pairs worked out keeps its own pairs.
    state.GijyutuSimNewCode.resize(1);
    // Row 40 is the first line of the third page, while new pairs remain for one page; the text
    // comes from the roster line, whose codes are both 0.
    EXPECT_EQ(GijyutuCodeRow(roster, state, 40).value(3), QStringLiteral(" "));

    GijyutuSearchResult search;
    search.chosen = {12, 3};
    // These arrays are indexed by trade number minus one: trade 12 is at 11 and trade 3 at 2.
    state.GijyutuSimZAfter[11] = 760;
    state.GijyutuSimValAfter[11] = 30;
    state.GijyutuSimZAfter[2] = 730;
    state.GijyutuSimValAfter[2] = 5;
    GijyutuBefore before;
    before.z[11] = 740;
    before.value[11] = 12;
    before.z[2] = 730;
    before.value[2] = 6;
    // One row for each chosen trade, in chosen order, so trade 12 comes first although 3 is the
    // lower number.
    const std::vector<QStringList> rows = GijyutuZRows(state, search, before);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (QStringList{QStringLiteral("1"), QStringLiteral("12 鉄筋"), QStringLiteral("760←740"),
                                    QStringLiteral("30←12")}));
    // A figure that did not change is still written on both sides of the arrow.
    EXPECT_EQ(rows[1].value(2), QStringLiteral("730←730"));
}

} // namespace
} // namespace nv
