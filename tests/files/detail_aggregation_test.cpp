// The sums of the detailed statements of newer company files.

#include "files/detail_aggregation.h"
#include "model/company_data.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

// Fills detail tables in a fresh CompanyData, runs CalcZaimuDetails on it and checks the summary
// lists it writes back into the same object. The helpers address the corporate tables by item and
// row and the resulting lists by line, and the other statements are reached directly. The line
// accessors return references into the live data, so they show the result of the latest run. Some
// tests calculate several times without clearing the tables, so their later figures still include
// the earlier input. The number formatting behind the texts is tested by itself at the end.
class Aggregation : public ::testing::Test {
protected:
    std::unique_ptr<CompanyData> d = std::make_unique<CompanyData>();

    void bs(std::size_t item, std::size_t row, const QString& text) {
        d->ZaimuDetailTable.Amount(item, row) = text;
    }
    void pl(std::size_t item, std::size_t row, const QString& text) {
        d->ZaimuDetailTable101.Amount(item, row) = text;
    }
    const QString& bsLine(std::size_t line) const { return d->ZaimuDetailList151.Amount[line]; }
    const QString& plLine(std::size_t line) const { return d->ZaimuDetailList101.Amount[line]; }
};

// Both ends are included: range(0, 5, {3}) gives 0, 1, 2, 4 and 5.
std::set<std::size_t> range(std::size_t first, std::size_t last, std::set<std::size_t> except = {}) {
    std::set<std::size_t> lines;
    for (std::size_t i = first; i <= last; ++i) {
        if (!except.contains(i))
            lines.insert(i);
    }
    return lines;
}

template <std::size_t N>
void expectZeroLines(const std::array<QString, N>& lines, const std::set<std::size_t>& named,
                     const char* what) {
    // Checks both directions: a named line must hold "0", and a line that is not named must be
    // empty, so a line filled by mistake fails as well.
    for (std::size_t i = 0; i < N; ++i) {
        if (named.contains(i))
            EXPECT_EQ(lines[i], u"0"_s) << what << " line " << i;
        else
            EXPECT_TRUE(lines[i].isEmpty()) << what << " line " << i;
    }
}

} // namespace

TEST_F(Aggregation, EmptyTablesGiveZeroInEveryNamedLine) {
    CalcZaimuDetails(*d);
    // Lines 23 to 27 copy the (empty) texts of the tangible-asset rows; 3 and 58 are never filled.
    expectZeroLines(d->ZaimuDetailList151.Amount, range(0, 99, {3, 23, 24, 25, 26, 27, 58}), "corporate BS");
    expectZeroLines(d->ZaimuDetailList101.Amount, range(0, 58), "corporate PL");
    expectZeroLines(d->KojinDetailListBS.Amount, range(0, 38, {3, 21}), "sole proprietor BS");
    // Line 5 stays empty when the subcontracted labour is not a number.
    expectZeroLines(d->KojinDetailListPL.Amount, range(0, 38, {5}), "sole proprietor PL");
    for (std::size_t line = 0; line <= 5; ++line)
        EXPECT_EQ(d->GenkaDetailList.Value[line], Tagged(0.0)) << line;
    EXPECT_EQ(d->GenkaDetailList.Value[30], d->HojinZaimu[0].GenkaValue[30]);
    EXPECT_TRUE(d->GenkaDetailList.Value[6].isEmpty());
    // The second columns stay cleared.
    for (const QString& text : d->ZaimuDetailList151.Text)
        EXPECT_TRUE(text.isEmpty());
}

TEST_F(Aggregation, GroupsAddTheNumericCellsOnly) {
    bs(0, 0, u"1,000"_s);
    bs(0, 1, u"2.5"_s);
    bs(0, 2, u"現金"_s);
    bs(0, 8, u"-10"_s);
    bs(0, 9, u"999"_s); // outside the rows of the group
    bs(12, 0, u"50"_s); // allowance
    bs(11, 10, u"7"_s);
    CalcZaimuDetails(*d);
    // 1000 + 2.5 - 10: the thousands separator is accepted, the word counts as nothing, and row 8
    // is the last one that belongs to the group.
    EXPECT_EQ(bsLine(0), u"992.5"_s);
    EXPECT_EQ(bsLine(11), u"7"_s);
    EXPECT_EQ(bsLine(12), u"50"_s);
    EXPECT_EQ(bsLine(13), u"949.5"_s);
    EXPECT_EQ(bsLine(55), u"949.5"_s);
}

TEST_F(Aggregation, TangibleAssetClassesAndTheirTotals) {
    ZaimuDetailGroupsData& g = d->ZaimuDetailGroups;
    g.Amount1[0] = u"100"_s, g.Amount2[0] = u"60"_s, g.Amount3[0] = u"40"_s;
    g.Amount1[4] = u"10"_s, g.Amount2[4] = u"5"_s, g.Amount3[4] = u"5"_s;
    g.Amount1[5] = u"200"_s, g.Amount2[5] = u"150"_s, g.Amount3[5] = u"50"_s;
    g.Amount1[12] = u"30"_s, g.Amount2[12] = u"20"_s, g.Amount3[12] = u"10"_s;
    g.Amount1[13] = u"取得価額"_s, g.Amount2[13] = u"8"_s, g.Amount3[13] = u"x"_s;
    g.Amount2[14] = u"土地"_s;
    g.Amount2[15] = u"3"_s;
    CalcZaimuDetails(*d);
    // Rows 0 to 4 form the first class. Its three lines take the columns in the order Amount1,
    // Amount3, Amount2: 100 + 10, then 40 + 5, then 60 + 5.
    EXPECT_EQ(bsLine(14), u"110"_s);
    EXPECT_EQ(bsLine(15), u"45"_s);
    EXPECT_EQ(bsLine(16), u"65"_s);
    EXPECT_EQ(bsLine(17), u"200"_s);
    EXPECT_EQ(bsLine(20), u"30"_s);
    // Row 13 is copied as text in the same column order, so words survive here even though they
    // count as 0 in the totals.
    EXPECT_EQ(bsLine(23), u"取得価額"_s);
    EXPECT_EQ(bsLine(24), u"x"_s);
    EXPECT_EQ(bsLine(25), u"8"_s);
    EXPECT_EQ(bsLine(26), u"土地"_s);
    EXPECT_EQ(bsLine(27), u"3"_s);
    EXPECT_EQ(bsLine(28), u"340"_s); // the text in line 23 counts as 0
    EXPECT_EQ(bsLine(29), u"105"_s);
    // 65 + 150 + 20 + 8 from the Amount2 column. The next line adds rows 14 and 15 to it, where
    // the word counts as 0 and the 3 makes 246.
    EXPECT_EQ(bsLine(30), u"243"_s);
    EXPECT_EQ(bsLine(31), u"246"_s);
    EXPECT_EQ(bsLine(46), u"246"_s);
}

TEST_F(Aggregation, CapitalTotalsTakeTheLinesOutsideTheirRunAndSubtractOwnShares) {
    bs(50, 0, u"1000"_s);
    bs(53, 0, u"1"_s);
    bs(53, 1, u"2"_s);
    bs(53, 2, u"4"_s); // line 98
    bs(55, 3, u"8"_s); // line 99
    bs(56, 0, u"16"_s);
    bs(60, 0, u"300"_s); // own shares
    bs(32, 0, u"500"_s);
    CalcZaimuDetails(*d);
    EXPECT_EQ(bsLine(98), u"4"_s);
    EXPECT_EQ(bsLine(99), u"8"_s);
    EXPECT_EQ(bsLine(83), u"7"_s);
    EXPECT_EQ(bsLine(84), u"7"_s);
    EXPECT_EQ(bsLine(89), u"8"_s);
    EXPECT_EQ(bsLine(91), u"24"_s);
    EXPECT_EQ(bsLine(96), u"731"_s);
    EXPECT_EQ(bsLine(77), u"500"_s);
    EXPECT_EQ(bsLine(97), u"1231"_s);
}

TEST_F(Aggregation, ProfitAndLossWithTaxRefundAndTransfers) {
    pl(0, 0, u"10000"_s);
    pl(2, 0, u"7000"_s);
    pl(4, 0, u"500"_s);
    pl(24, 14, u"100"_s);
    pl(35, 0, u"100"_s);
    pl(35, 1, u"10"_s);
    pl(35, 2, u"30"_s); // tax refund: subtracted
    pl(35, 3, u"5"_s);
    CalcZaimuDetails(*d);
    EXPECT_EQ(plLine(8), u"3000"_s);
    EXPECT_EQ(plLine(29), u"100"_s);
    EXPECT_EQ(plLine(30), u"600"_s);
    EXPECT_EQ(plLine(31), u"2400"_s);
    EXPECT_EQ(plLine(48), u"85"_s);
    EXPECT_EQ(plLine(51), u"2315"_s);
    EXPECT_EQ(plLine(58), u"2315"_s);

    // A refund that is not a number counts as 0, which turns the tax line into 100 + 10 + 5 = 115.
    pl(35, 2, u"還付"_s);
    for (auto& row : d->HankanTransferTable.Rows)
        row.Amount[6] = Tagged(100.0);
    CalcZaimuDetails(*d);
    EXPECT_EQ(plLine(48), u"115"_s);
    // Transfers of 21 x 100 besides the six zero amounts of each row exceed the expenses.
    EXPECT_EQ(plLine(30), u"-1500"_s);
}

TEST_F(Aggregation, SoleProprietorStatements) {
    auto& bsT = d->KojinDetailTableBS.Amount;
    bsT(0, 0) = u"300"_s;
    bsT(8, 0) = u"20"_s;  // allowance
    bsT(29, 0) = u"50"_s; // owner's drawings
    bsT(27, 0) = u"1000"_s;
    auto& plT = d->KojinDetailTablePL.Amount;
    plT(0, 0) = u"5000"_s;
    plT(3, 0) = u"800"_s;
    plT(3, 1) = u"300"_s; // subcontracted labour, included in line 4
    plT(4, 0) = u"200"_s;
    plT(22, 8) = u"40"_s;
    CalcZaimuDetails(*d);
    const auto& b = d->KojinDetailListBS.Amount;
    EXPECT_EQ(b[9], u"280"_s);
    EXPECT_EQ(b[37], u"950"_s);
    const auto& p = d->KojinDetailListPL.Amount;
    EXPECT_EQ(p[4], u"1100"_s);
    EXPECT_EQ(p[5], u"300"_s);
    EXPECT_EQ(p[8], u"1300"_s);
    EXPECT_EQ(p[11], u"3700"_s);
    EXPECT_EQ(p[31], u"3660"_s);
    EXPECT_EQ(p[38], u"3660"_s);
}

TEST_F(Aggregation, CostAppropriationAndSideBusiness) {
    auto& g = d->GenkaDetail;
    g.Group1.Value[0] = Tagged(100.0);
    g.Group1.Value[1] = Tagged(u"50"_s);
    g.Group1.Value[3] = Tagged(30.0);  // closing stock
    g.Group1.Value[5] = Tagged(999.0); // not part of the material line
    g.Group2.Value[12] = Tagged(std::int32_t{7});
    g.Group4.Value[20] = Tagged(3.0F);
    g.Group4.Value[21] = Tagged(u"abc"_s);
    d->HojinZaimu[0].GenkaValue[30] = Tagged(u"標準"_s);
    CalcZaimuDetails(*d);
    const auto& c = d->GenkaDetailList.Value;
    // 100 + 50 - 30: a number held as text is added like any other, and closing stock is
    // subtracted. Integer and float cells also come out as doubles, which the comparisons below
    // depend on.
    EXPECT_EQ(c[0], Tagged(120.0));
    EXPECT_EQ(c[1], Tagged(7.0));
    EXPECT_EQ(c[2], Tagged(7.0));
    EXPECT_EQ(c[4], Tagged(3.0));
    EXPECT_EQ(c[5], Tagged(3.0));
    EXPECT_EQ(c[30], Tagged(u"標準"_s));

    auto& r = d->RiekiDetailValues.Value;
    r(0, 0) = Tagged(u"保存値"_s);
    r(1, 0) = Tagged(1.0), r(2, 0) = Tagged(2.0), r(3, 0) = Tagged(3.0);
    r(6, 0) = Tagged(10.0), r(12, 0) = Tagged(5.0), r(14, 0) = Tagged(4.0);
    r(3, 1) = Tagged(1000.0); // other columns are not read
    bs(56, 0, u"5000"_s);     // line 90 of the detailed balance sheet
    CalcZaimuDetails(*d);
    const auto& a = d->RiekiDetailList.Value;
    EXPECT_EQ(a[0], Tagged(u"保存値"_s));
    EXPECT_EQ(a[4], Tagged(6.0));
    EXPECT_EQ(a[5], Tagged(5006.0)); // line 90 unscaled
    EXPECT_EQ(a[13], Tagged(15.0));
    EXPECT_EQ(a[20], Tagged(4.0));
    EXPECT_EQ(a[21], Tagged(4995.0));
    d->HojinZaimu[0].BSValue[105] = Tagged(7.0);
    CalcZaimuDetails(*d);
    EXPECT_EQ(a[5], Tagged(7006.0)); // the balance-sheet cell in thousand yen

    auto& k = d->KengyoDetail.Value;
    k(0, 0) = Tagged(1.0), k(1, 0) = Tagged(2.0), k(4, 0) = Tagged(5.0);
    k(6, 0) = Tagged(10.0), k(7, 0) = Tagged(20.0), k(8, 0) = Tagged(30.0), k(11, 0) = Tagged(4.0),
         k(13, 0) = Tagged(14.0);
    CalcZaimuDetails(*d);
    const auto& s = d->KengyoDetailList.Value;
    EXPECT_EQ(s[10], Tagged(60.0));
    EXPECT_EQ(s[12], Tagged(64.0));
    EXPECT_EQ(s[14], Tagged(50.0));
    EXPECT_EQ(s[2], Tagged(50.0));
    EXPECT_EQ(s[3], Tagged(53.0));
    EXPECT_EQ(s[5], Tagged(48.0));
}

TEST_F(Aggregation, RunningTwiceGivesTheSameLines) {
    bs(0, 0, u"12"_s);
    pl(0, 0, u"34"_s);
    d->GenkaDetail.Group3.Value[0] = Tagged(5.0);
    CalcZaimuDetails(*d);
    // A full copy taken between the runs. Sums that added to the lines of an earlier run instead
    // of starting afresh would differ from it.
    const auto once = std::make_unique<CompanyData>(*d);
    CalcZaimuDetails(*d);
    EXPECT_EQ(d->ZaimuDetailList151, once->ZaimuDetailList151);
    EXPECT_EQ(d->ZaimuDetailList101, once->ZaimuDetailList101);
    EXPECT_EQ(d->KojinDetailListBS, once->KojinDetailListBS);
    EXPECT_EQ(d->KojinDetailListPL, once->KojinDetailListPL);
    EXPECT_EQ(d->GenkaDetailList, once->GenkaDetailList);
    EXPECT_EQ(d->RiekiDetailList, once->RiekiDetailList);
    EXPECT_EQ(d->KengyoDetailList, once->KengyoDetailList);
}

TEST(DetailNumbers, PlainTextOfFifteenDigits) {
    EXPECT_EQ(DetailNumberText(0.0), u"0"_s);
    EXPECT_EQ(DetailNumberText(-0.0), u"0"_s);
    // In binary floating point this sum is slightly above 0.3; rounding to fifteen digits removes
    // the difference.
    EXPECT_EQ(DetailNumberText(0.1 + 0.2), u"0.3"_s);
    EXPECT_EQ(DetailNumberText(-700), u"-700"_s);
    EXPECT_EQ(DetailNumberText(123456789012345.0), u"123456789012345"_s);
    // Sixteen digits would be needed here, so the text changes to exponent form.
    EXPECT_EQ(DetailNumberText(1e15), u"1E+15"_s);
    // Infinity has no text at all, so callers must check for a value before using the result.
    EXPECT_FALSE(DetailNumberText(std::numeric_limits<double>::infinity()).has_value());
}
