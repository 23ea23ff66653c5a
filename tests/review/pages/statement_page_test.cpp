/*
 * Checks how an amount entered on the statement pages is stored, displayed, logged and carried on
 * to the totals and the income table. The fixture gives each summary item a known value, and a
 * test then applies an entry by row and reads back the items, the cell texts or the tax sheet.
 * Summary items are in thousand yen while the tax sheet is in yen, so expected values differ by a
 * factor of 1,000 between the two. RunTotals is also tested alone, for which totals follow a
 * change and in what order. The tests at the end cover the row map, entry lengths and string
 * numbers.
 */
#include "model/review_model.h"
#include "model/string_table.h"
#include "model/tax_calc.h"
#include "platform/app_info.h"
#include "platform/text_codec.h"
#include "review/pages/review_change_log.h"
#include "review/pages/review_totals.h"
#include "review/pages/statement_page.h"
#include "review/pages/statement_rows.h"
#include "simulation/core/simulation_state.h"
#include "simulation/engine/simulation_log.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace nv;

namespace {

// Builds an exact decimal from text, so that fractions such as 1.234 do not pass through a double.
// The text must be a valid number, because the parse result is used without a check.
Decimal D(const char* text) {
    return *Decimal::parse(QString::fromLatin1(text));
}

// A model whose working summary holds item i = i + 1 thousand yen, so that every total is easy
// to recompute by hand.
class StatementPageTest : public ::testing::Test {
protected:
    // Each test starts with no trade applied for and without a main log file. The log test
    // compares the complete file, so lines left by an earlier test would break it.
    void SetUp() override {
        for (int i = 0; i < SummaryItemCount; ++i) {
            model.work.WorkSummary[static_cast<std::size_t>(i)] = Decimal(i + 1);
            model.work.Summary(static_cast<std::size_t>(i), 0) = Tagged(Decimal(i + 1));
        }
        model.data->ShinsaRecord[0].Base.AppliedTrade.fill(0);
        QFile::remove(SimLogPath(SimLogFile::Main));
    }
    Decimal item(int i) const { return model.work.WorkSummary[static_cast<std::size_t>(i)]; }

    ReviewModel model;
    SimulationState state;
};

TEST_F(StatementPageTest, YenEntryIsStoredInThousandsShownTruncatedAndLoggedAsEntered) {
    const int row = RowOfSummaryItem(siGenkinYokin);
    // The row is fixed here because the expected log line below spells out row 3.
    ASSERT_EQ(row, 3);
    // Mode 1 takes the entry in yen and shows thousands, so 1234 is stored as 1.234. The display
    // cuts the fraction off and shows 1, while mode 2 shows the full 1,234 yen from the same
    // stored value.
    ApplyStatementEntry(model, state, row, Decimal(1234), 1, false);
    EXPECT_EQ(item(siGenkinYokin), D("1.234"));
    EXPECT_EQ(StatementCellText(model, row, scCurrent, 1), u"1");
    EXPECT_EQ(StatementCellText(model, row, scCurrent, 2), u"1,234");
    const QStringList lines = StatementLogLines(1, false, 1, LoggedRowNumber(row), StatementCaption(row),
                                                FormatAmount(Decimal(1234)));
    EXPECT_TRUE(lines.at(0).startsWith(u"入力／表示モード：円入力／千円表示(&M)"));
    EXPECT_TRUE(lines.at(0).endsWith(u"自動計算：しない"));
    EXPECT_EQ(lines.at(1), u"ページ：1    行：3    項目名：現金預金    入力金額：1,234");
    EXPECT_TRUE(state.KojidakaGyosyuReset);
    EXPECT_TRUE(state.SimHistoryExists);
}

TEST_F(StatementPageTest, CompletedAmountRecomputesTheProfitChainInOrderAndTheTaxes) {
    // The third cell is the outflow part of net profit. It is set beforehand to show that the
    // entry leaves it alone and gives the retained part the rest, total minus 100.
    model.ZeigakuSheet.NetProfit[2] = Tagged(Decimal(100));
    const std::vector<int> order =
        ApplyStatementEntry(model, state, RowOfSummaryItem(siKojidaka), Decimal(5000), 0, true);
    EXPECT_EQ(order, (std::vector<int>{siUriage, siUriageSoRieki, siEigyoRieki, siKeijoRieki,
                                       siZeibikimaeRieki, siTokiJunRieki, siSonekiMisyobun}));
    EXPECT_EQ(item(siUriage), Decimal(5000) + item(siKengyoUriage));
    EXPECT_EQ(item(siUriageSoRieki), item(siUriage) - item(siUriageGenka));
    EXPECT_EQ(item(siTokiJunRieki), item(siZeibikimaeRieki) - item(siHojinZeito) - item(siHojinZeiChosei));
    // The income table follows the new net profit, and the taxes were computed from it.
    EXPECT_EQ(model.ZeigakuSheet.NetProfit[0].toDecimal(), Decimal(1000) * item(siTokiJunRieki));
    EXPECT_EQ(model.ZeigakuSheet.NetProfit[1].toDecimal(),
              Decimal(1000) * item(siTokiJunRieki) - Decimal(100));
    // Calculating a copy again must change nothing. It would differ if the entry had updated the
    // net profit without running the tax calculation afterwards.
    ZeigakuSheetData recomputed = model.ZeigakuSheet;
    CalcZeigakuAll(recomputed, model.taxRates, model.work);
    EXPECT_EQ(recomputed, model.ZeigakuSheet);
}

TEST_F(StatementPageTest, WithoutAutoCalculationOnlyTheItemChangesButNetProfitStillReachesTheTaxSheet) {
    const auto before = model.work.WorkSummary;
    EXPECT_TRUE(
        ApplyStatementEntry(model, state, RowOfSummaryItem(siKojidaka), Decimal(5000), 0, false).empty());
    for (int i = 0; i < SummaryItemCount; ++i) {
        if (i != siKojidaka) {
            EXPECT_EQ(item(i), before[static_cast<std::size_t>(i)]) << i;
        }
    }
    // The transfer to the tax sheet does not depend on automatic calculation: 777 thousand yen
    // arrives as 777,000 yen.
    ApplyStatementEntry(model, state, RowOfSummaryItem(siTokiJunRieki), Decimal(777), 0, false);
    EXPECT_EQ(model.ZeigakuSheet.NetProfit[0].toDecimal(), Decimal(777000));
}

// The chain of totals: which totals a change starts, in order, and what the first one sums.
TEST_F(StatementPageTest, TotalsTable) {
    struct Case {
        int edited;
        std::vector<int> chain;
    };
    // Each chain lists the totals from the inside outwards, since a later total reads the earlier
    // ones. Changing item 13 recomputes 12, then 24, then 34. An empty chain means that no total
    // is recomputed for that item.
    const std::vector<Case> cases{
        {1, {0, 11}},
        {6, {0, 11}},
        {8, {7, 11}},
        {10, {9, 11}},
        {13, {12, 24, 34}},
        {22, {20, 24, 34}},
        {28, {27, 33, 34}},
        {75, {30, 33, 34}},
        {78, {33, 34}},
        {41, {40, 39, 45, 47, 54, 57, 60, 61}},
        {43, {39, 45, 47, 54, 57, 60, 61}},
        {46, {47, 54, 57, 60, 61}},
        {49, {48, 54, 57, 60, 61}},
        {53, {51, 54, 57, 60, 61}},
        {56, {57, 60, 61}},
        {59, {60, 61}},
        {79, {61}},
        {64, {65, 69}},
        {68, {66, 69}},
        {73, {71, 74}},
        {70, {74}},
        {11, {}},
        {35, {}},
        {62, {}},
        {80, {}},
        {34, {}},
    };
    // A new model for each case keeps the totals of one chain from feeding into the next.
    for (const Case& c : cases) {
        ReviewModel fresh;
        for (int i = 0; i < SummaryItemCount; ++i)
            fresh.work.WorkSummary[static_cast<std::size_t>(i)] = Decimal(i + 1);
        EXPECT_EQ(RunTotals(fresh, c.edited), c.chain) << "item " << c.edited;
    }
    // Formulas with their signs and the statement cells.
    model.data->HojinZaimu[0].BSValue[34] = Tagged(Decimal(1000));
    model.data->HojinZaimu[0].BSValue[48] = Tagged(Decimal(20));
    model.data->HojinZaimu[0].PLValue[69] = Tagged(Decimal(300));
    model.data->HojinZaimu[0].PLValue[74] = Tagged(Decimal(4));
    RunTotals(model, 6);
    // With the fixture values this is 2 + 3 + 4 + 5 + 6 - 7 = 13.
    EXPECT_EQ(item(0), item(1) + item(2) + item(3) + item(4) + item(5) - item(6));
    RunTotals(model, 8);
    // The 1020 is the sum of the two balance sheet cells set above, 1000 + 20. Item 8 holds 9, so
    // item 7 becomes 1011.
    EXPECT_EQ(item(7), Decimal(1020) - item(8));
    // Uses the item 0 left by the earlier run: 13 + 1011 + 10 = 1034.
    EXPECT_EQ(item(11), item(0) + item(7) + item(9));
    RunTotals(model, 78);
    // 26 + 27 + 28 + 31 + 77 + 78 - 79 = 188; item 78 is the only one subtracted.
    EXPECT_EQ(item(33), item(25) + item(26) + item(27) + item(30) + item(76) + item(77) - item(78));
    RunTotals(model, 79);
    // 61 + 80 + 300 - 4 = 437, where the last two numbers come from the income statement cells set
    // above.
    EXPECT_EQ(item(61), item(60) + item(79) + Decimal(300) - Decimal(4));
    // A statement cell that is not a number skips its step; the chain goes on.
    model.data->HojinZaimu[0].BSValue[34] = Tagged(QStringLiteral("abc"));
    const Decimal kept = item(7);
    // The returned list names only totals that were really computed, so 7 is missing although it
    // normally starts this chain.
    EXPECT_EQ(RunTotals(model, 8), (std::vector<int>{11}));
    EXPECT_EQ(item(7), kept);
}

TEST_F(StatementPageTest, DepreciationAndDividendsKeepTheIncomeTableInStep) {
    ZeigakuSheetData& sheet = model.ZeigakuSheet;
    // The limit is in yen, the item in thousands. Going from 5,000 to 7,000 thousand raises the
    // excess over 4,000,000 from 1,000,000 to 3,000,000, so the total and the retained part of the
    // additions both grow by 2,000,000.
    sheet.DepreciationYen = Tagged(Decimal(4000000));
    model.work.WorkSummary[siSyokyakuJisshi] = Decimal(5000);
    sheet.TaxAddition = {Tagged(Decimal(1000000)), Tagged(Decimal(1000000)), Tagged(Decimal())};
    ApplyStatementEntry(model, state, RowOfSummaryItem(siSyokyakuJisshi), Decimal(7000), 0, false);
    EXPECT_EQ(sheet.TaxAddition[0].toDecimal(), Decimal(3000000));
    EXPECT_EQ(sheet.TaxAddition[1].toDecimal(), Decimal(3000000));

    sheet.NetProfit = {Tagged(Decimal(900000)), Tagged(Decimal(400000)), Tagged(Decimal(500000))};
    // The old amount has to be in place first, because the outflow moves by the difference between
    // old and new: 1,000 less 2,000 thousand is -1,000,000 yen.
    model.work.WorkSummary[siHaitoSyoyo] = Decimal(2000);
    ApplyStatementEntry(model, state, RowOfSummaryItem(siHaitoSyoyo), Decimal(1000), 0, false);
    EXPECT_EQ(sheet.NetProfit[2].toDecimal(), Decimal()); // 500,000 - 1,000,000 stops at 0
    // The retained part is total less outflow, 900,000 - 0, so the cells still balance after the
    // stop at 0.
    EXPECT_EQ(sheet.NetProfit[1].toDecimal(), Decimal(900000));
}

TEST_F(StatementPageTest, TradeRowsKeepTheTotalOfTheTwentyEightTrades) {
    // A trade counts as applied for when its mark is -1; SetUp cleared all of them, so this is the
    // only one.
    model.data->ShinsaRecord[0].Base.AppliedTrade[0] = -1;
    for (int slot = 0; slot < 33; ++slot)
        model.work.KojidakaAmount[static_cast<std::size_t>(slot)] = Tagged(Decimal(10));
    ApplyStatementEntry(model, state, FirstTradeRow, Decimal(500), 0, true); // 010, slot 0
    // Slot 32 holds the total of slots 0 to 27: 500 for the edited trade and 10 for each of the
    // other 27, which makes 770.
    EXPECT_EQ(model.work.KojidakaAmount[32].toDecimal(), Decimal(500 + 27 * 10));
    // Slots 28 and 31 lie outside the summed range, so these two entries are stored but the total
    // stays at 770.
    ApplyStatementEntry(model, state, FirstTradeRow + 1, Decimal(900), 0, true);  // 011, slot 28
    ApplyStatementEntry(model, state, FirstTradeRow + 31, Decimal(900), 0, true); // その他, slot 31
    EXPECT_EQ(model.work.KojidakaAmount[28].toDecimal(), Decimal(900));
    EXPECT_EQ(model.work.KojidakaAmount[32].toDecimal(), Decimal(500 + 27 * 10));
    // Rows of trades not applied for are grey and empty; その他 never; a sub-trade follows its parent.
    EXPECT_FALSE(IsGreyStatementRow(*model.data, FirstTradeRow));
    EXPECT_FALSE(IsGreyStatementRow(*model.data, FirstTradeRow + 1));
    EXPECT_TRUE(IsGreyStatementRow(*model.data, FirstTradeRow + 2));
    EXPECT_TRUE(StatementCellText(model, FirstTradeRow + 2, scCurrent, 0).isEmpty());
    EXPECT_FALSE(IsGreyStatementRow(*model.data, FirstTradeRow + 31));
    EXPECT_EQ(StatementCellText(model, FirstTradeRow + 31, scCurrent, 0), u"900");
}

TEST_F(StatementPageTest, UnitModesShowTheSameStoredValue) {
    // A fraction of a thousand shows the difference between the modes: the first two cut it off,
    // and mode 2 shows it as 600 yen.
    model.work.WorkSummary[siGenkinYokin] = D("12345.6");
    const int row = RowOfSummaryItem(siGenkinYokin);
    EXPECT_EQ(StatementCellText(model, row, scCurrent, 0), u"12,345");
    EXPECT_EQ(StatementCellText(model, row, scCurrent, 1), u"12,345");
    EXPECT_EQ(StatementCellText(model, row, scCurrent, 2), u"12,345,600");
    // The text offered for editing is in yen and has no thousands separators, unlike the displayed
    // one.
    EXPECT_EQ(StatementYenEditText(model, row), u"12345600");
    // Empty text counts as zero, whereas text that is not a number gives no value at all.
    EXPECT_EQ(ParseEntryText(QString()), Decimal());
    EXPECT_EQ(ParseEntryText(QStringLiteral("1,234")), Decimal(1234));
    EXPECT_FALSE(ParseEntryText(QStringLiteral("12a")).has_value());
}

TEST_F(StatementPageTest, TheLogHeaderComesOncePerOpening) {
    // Both entries go through one log object, which remembers that the header has been written.
    ReviewChangeLog log;
    EXPECT_TRUE(log.append({QStringLiteral("a")}));
    EXPECT_TRUE(log.append({QStringLiteral("b")}));
    QFile file(SimLogPath(SimLogFile::Main));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = DecodeCp932(file.readAll());
    const QString frame = QString(60, u'=');
    EXPECT_EQ(text,
              u"\r\n"_qs + frame + u"\r\nデータの確認・訂正\r\n"_qs + frame + u"\r\na\r\n\r\nb\r\n\r\n"_qs);
}

TEST(ReviewRows, RowMapAndEntryLengths) {
    EXPECT_EQ(StatementRowAt(73).summaryItem, siTokiJunRieki);
    EXPECT_EQ(StatementCaption(73), u"当期純利益");
    EXPECT_EQ(StatementCaption(FirstTradeRow), u"010 土 　木 　一 　式");
    EXPECT_TRUE(StatementRowAt(14).bigHeading);
    EXPECT_TRUE(StatementRowAt(59).heading);
    // Logged row numbers start again on later pages: row 48 is logged as 5, while row 3 on the
    // first page is logged as 3.
    EXPECT_EQ(LoggedRowNumber(48), 5);
    EXPECT_EQ(LoggedRowNumber(121), 34);
    struct Case {
        int row;
        int yenMode;
        int length;
    };
    for (const Case& c :
         std::vector<Case>{{3, 0, 10}, {5, 0, 11}, {2, 1, 15}, {13, 2, 16}, {FirstTradeRow, 1, 13}})
        EXPECT_EQ(EntryMaxLength(c.row, c.yenMode), c.length) << c.row;
    EXPECT_EQ(ReviewPageTitle(1), u"貸借対照表");
    EXPECT_EQ(ReviewPageTitle(9), u"技術職員名簿");
}

// Every string number these windows use resolves to a text.
TEST(ReviewStrings, EveryCitedNumberResolves) {
    std::vector<int> numbers;
    // Both ends are included, so a single number is given as a range from itself to itself.
    // Numbers in the gaps between ranges are not checked.
    auto range = [&](int from, int to) {
        for (int n = from; n <= to; ++n)
            numbers.push_back(n);
    };
    range(43650, 43661);
    range(43670, 43713);
    range(43750, 43781);
    range(43800, 43812);
    range(4000, 4031);
    range(43850, 43869);
    range(43880, 43885);
    range(46000, 46000);
    range(46005, 46005);
    range(46020, 46028);
    range(43000, 43008);
    range(43010, 43017);
    range(43020, 43035);
    range(43040, 43045);
    for (int n : numbers)
        EXPECT_FALSE(LoadResString(n).isEmpty()) << n;
}

} // namespace
