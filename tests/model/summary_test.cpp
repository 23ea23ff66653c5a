/*
 * Exercises the steps that turn a company's stored records into working data: BuildSummary, the
 * allowance sums, the corrected cost parts and the loaders for Kojidaka amounts, W inputs and
 * staff. Many tests fill a CompanyData by hand, plant recognisable values in WorkingData or in
 * other periods, run one step, and check both what was written and what stayed. The second check
 * matters because several steps leave a target untouched when its source cannot be converted.
 * BuildSummary also takes the tax sheet and a kind, which decides whether the working copy, the
 * equity figures and the sheet are set along with the summary.
 */
#include "model/company_data.h"
#include "model/summary.h"
#include "model/tax_sheet.h"
#include "model/working_data.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace nv;

namespace nv {
// GoogleTest finds this overload through the namespace of Decimal, so it has to stand in nv and
// not in the unnamed namespace. With it a failed comparison prints the number instead of raw
// bytes.
inline void PrintTo(const Decimal& d, std::ostream* os) {
    *os << d.toString().toStdString();
}
} // namespace nv

namespace {

// The text must be a valid number, because the parse result is dereferenced without a check. Going
// through text keeps figures such as 456.7891 exact, which a double literal would not.
Decimal dec(const char* text) {
    return *Decimal::parse(QString::fromLatin1(text));
}

// Gives a cell that holds an exact decimal, for inputs whose fraction decides the truncated
// result.
Tagged num(const char* text) {
    return Tagged(dec(text));
}

// The summary item as a decimal, or a marker value when it is not a number.
Decimal itemValue(const WorkingData& work, int item, int period) {
    const std::optional<Decimal> d =
        work.Summary(static_cast<std::size_t>(item), static_cast<std::size_t>(period)).toDecimal();
    // The marker equals no figure expected in these tests, so an item that is no number shows up
    // as a failed comparison.
    return d ? *d : dec("-999999999");
}

// A small company whose statements are filled by hand so that every formula group of the summary
// can be checked against figures worked out on paper.  Periods 1 and 2 get the base period's
// figures scaled by 2 and 3, except where a test says otherwise.
class SummaryCompany : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so records, working data and sheet start
    // fresh every time and a test may change them freely after SetUp.
    std::unique_ptr<CompanyData> data = std::make_unique<CompanyData>();
    std::unique_ptr<WorkingData> work = std::make_unique<WorkingData>();
    ZeigakuSheetData sheet;

    // The setters take the statement's own line index, counted from 0, and replace the cell with
    // its kind intact. A test calls them after SetUp to override one figure and keep the rest
    // consistent.
    void bs(int period, int line, const Tagged& v) { data->HojinZaimu[period].BSValue[line] = v; }
    void pl(int period, int line, const Tagged& v) { data->HojinZaimu[period].PLValue[line] = v; }
    void ri(int period, int line, const Tagged& v) { data->HojinZaimu[period].RiekiValue[line] = v; }
    void ke(int period, int line, const Tagged& v) { data->HojinZaimu[period].KengyoValue[line] = v; }
    // The cost report has no period argument because the summary reads it from the base period
    // alone.
    void ge(int line, const Tagged& v) { data->HojinZaimu[0].GenkaValue[line] = v; }

    void SetUp() override {
        // Period p gets each figure times p + 1, so a formula that reads the wrong period gives a
        // visibly different result: 75 in the base period becomes 150 and 225.
        for (int p = 0; p < 3; ++p) {
            const int k = p + 1;
            auto n = [k](int v) { return Tagged(std::int32_t{v * k}); };
            // Current assets.
            bs(p, 0, n(100));
            bs(p, 1, n(50));
            bs(p, 2, n(200));
            bs(p, 3, n(30));
            bs(p, 6, n(40));
            bs(p, 17, n(-5));
            bs(p, 18, n(500));
            bs(p, 53, n(7));
            bs(p, 54, n(3));
            // Current liabilities: allowances on line 67 (flag 0) and line 74 (flag 6, set by
            // default).
            bs(p, 63, n(60));
            bs(p, 64, n(70));
            bs(p, 65, n(20));
            bs(p, 66, n(100));
            // The half makes the truncation of a flagged line visible: period 0 counts 12 of 12.5,
            // and period 2 counts 37 of 37.5.
            bs(p, 67, Tagged(12.5 * k));
            bs(p, 69, n(30));
            bs(p, 71, n(80));
            bs(p, 74, n(25));
            bs(p, 81, n(600));
            data->ZaimuLineFlags[p][0] = 1;
            // Fixed liabilities: allowances on line 86 (flag 14, default) and line 89 (flag 17).
            bs(p, 82, n(10));
            bs(p, 83, n(20));
            bs(p, 84, n(300));
            bs(p, 86, n(40));
            bs(p, 89, n(5));
            bs(p, 90, n(400));
            data->ZaimuLineFlags[p][17] = 1;
            // Profit and loss, side business, appropriation.
            pl(p, 39, n(60));
            // The two remainder items are differences of these lines: 90 - 60 = 30 for
            // siSonotaEigyogaiSyueki and 70 - 45 = 25 for siSonotaEigyogaiHiyo.
            pl(p, 43, n(90));
            pl(p, 44, n(45));
            pl(p, 50, n(70));
            // The three side business lines add up to siKengyoShiire, 10 + 20 + 5 = 35.
            ke(p, 1, n(10));
            ke(p, 6, n(20));
            ke(p, 9, n(5));
            for (int line : {6, 9, 10, 11, 12}) {
                ri(p, line, n(line == 6 ? 1 : line - 7));
            }
            ri(p, 7, n(100));
            ri(p, 8, n(20));
            ri(p, 26, n(7));
            ri(p, 27, n(8));
        }
        // The cost report of the base period (no correction: G28 - G29 = 0).
        ge(0, Tagged(std::int32_t{400}));
        ge(1, Tagged(std::int32_t{300}));
        ge(2, Tagged(std::int32_t{50}));
        ge(3, Tagged(std::int32_t{200}));
        ge(4, Tagged(std::int32_t{100}));
        ge(6, Tagged(std::int32_t{1000}));
        data->HojinZaimu[1].GenkaValue[0] = Tagged(std::int32_t{9999}); // never read
        // The settlement figures are texts, so they cover a fraction, a thousands comma, a
        // negative number and a plain zero. Period 2 is left unset and must come out as 0.
        data->PeriodInfo[0].Depreciation[0] = QStringLiteral("123.9");
        data->PeriodInfo[0].DiscountedNotes[0] = QStringLiteral("1,500");
        data->PeriodInfo[1].Depreciation[0] = QStringLiteral("-7.5");
        data->PeriodInfo[1].DiscountedNotes[0] = QStringLiteral("0");
    }
};

} // namespace

// An index outside the items, on either side of the range, gives an empty label.
TEST(SummaryItems, LabelsComeFromTheStringTableExceptNetProfit) {
    EXPECT_EQ(SummaryItemLabel(siRyudoShisan), QStringLiteral("流動資産"));
    EXPECT_EQ(SummaryItemLabel(siHojinZeiChosei), QStringLiteral("法人税等調整額"));
    // String 41960 names the tax adjustment again; the net profit has its own caption.
    EXPECT_EQ(SummaryItemLabel(siTokiJunRieki), QStringLiteral("当期純利益"));
    EXPECT_EQ(SummaryItemLabel(siSyokyakuJisshi), QStringLiteral("当期減価償却実施額"));
    EXPECT_EQ(SummaryItemLabel(siJikoHaraikomi), QStringLiteral("自己株式払込金"));
    EXPECT_TRUE(SummaryItemLabel(-1).isEmpty());
    EXPECT_TRUE(SummaryItemLabel(SummaryItemCount).isEmpty());
}

// Checks the items worked out from several cells or from a converted text, in all three periods.
// Because the figures scale with the period, most cases state only the base result.
TEST_F(SummaryCompany, ComputedItemsFollowTheirFormulasInEveryPeriod) {
    BuildSummary(*data, *work, sheet, SummaryFromCompanyFile);

    struct Case {
        int item;
        const char* base; // period 0; periods 1 and 2 scale by 2 and 3 unless given
        const char* previous = nullptr;
        const char* before = nullptr;
    };
    // The explicit results belong to items that do not scale: truncated halves, settlement texts
    // that differ by period, and the cost report shared by all periods. For siHikiateRyudo, period
    // 1 is 75 and not 37 * 2 = 74.
    const Case cases[] = {
        {siMisyunyuUrikake, "230"},
        // 500 - (100 + 50 + 200 + 30) - 40 + (-5)
        {siSonotaRyudoShisan, "75"},
        {siKaigyoKaihatsu, "10"},
        {siMibaraiKaikake, "90"},
        // Integer parts of the flagged lines: Fix(12.5) + 25; Fix(25) + 50; Fix(37.5) + 75.
        {siHikiateRyudo, "37", "75", "112"},
        // 600 - 30 - 80 - 37 - (60 + 70 + 20 + 100)
        {siSonotaRyudoFusai, "203", "405", "608"},
        {siShasaiChokiKariire, "330"},
        {siHikiateKotei, "45"},
        // 400 - 330 - 45
        {siSonotaKoteiFusai, "25"},
        {siTegataWaribiki, "1500", "0", "0"},
        // The cost report of the base period serves every period: 400 + 200 + 50, 300 + 100 - 50.
        {siZairyoGaichu, "650", "650", "650"},
        {siKeihiRomu, "350", "350", "350"},
        {siKengyoShiire, "35"},
        {siSonotaEigyogaiSyueki, "30"},
        {siSonotaEigyogaiHiyo, "25"},
        // Fix of the text toward zero.
        {siSyokyakuJisshi, "123", "-7", "0"},
        // R6 + R9 + R10 + R11 + R12 = 1 + 2 + 3 + 4 + 5
        {siJunbiTsumitate, "15"},
        {siHaitoSyoyo, "120"},
        {siJoyoShobunSonota, "15"},
    };
    for (const Case& c : cases) {
        // A null entry stands for the scaled base, so siSonotaRyudoShisan with base 75 expects 75,
        // 150 and 225. Entries given in the case take precedence.
        const Decimal base = dec(c.base);
        const Decimal expected[3] = {base, c.previous ? dec(c.previous) : base * Decimal(2),
                                     c.before ? dec(c.before) : base * Decimal(3)};
        for (int p = 0; p < 3; ++p) {
            EXPECT_EQ(itemValue(*work, c.item, p), expected[p]) << "item " << c.item << " period " << p;
        }
    }
}

// An item copied from one cell keeps the cell's kind: a text with a comma stays that text and an
// empty cell stays empty. Conversion to a number happens only for the working copy, where "1,234"
// becomes 1234.
TEST_F(SummaryCompany, PlainCopiesKeepTheCellAsStored) {
    bs(0, 62, Tagged(QStringLiteral("1,234")));
    bs(1, 62, Tagged());
    pl(0, 67, Tagged(456.25));
    BuildSummary(*data, *work, sheet, SummaryFromCompanyFile);

    struct Case {
        int item;
        int period;
        Tagged expected;
    };
    const Case cases[] = {
        {siShisanGokei, 0, Tagged(QStringLiteral("1,234"))},
        {siShisanGokei, 1, Tagged()},
        {siTokiJunRieki, 0, Tagged(456.25)},
        {siRyudoShisan, 2, Tagged(std::int32_t{1500})},
        {siMibaraiHojinZei, 1, Tagged(std::int32_t{60})},
        {siRyudoFusai, 0, Tagged(std::int32_t{600})},
    };
    for (const Case& c : cases) {
        // The comparison is between cells, not decimals, since an empty cell or a text has to
        // arrive unconverted.
        EXPECT_EQ(work->Summary(static_cast<std::size_t>(c.item), static_cast<std::size_t>(c.period)),
                  c.expected)
            << "item " << c.item << " period " << c.period;
    }
    // The working copy takes the numbers of the base period's summary.
    EXPECT_EQ(work->WorkSummary[siShisanGokei], Decimal(1234));
    EXPECT_EQ(work->WorkSummary[siTokiJunRieki], dec("456.25"));
    EXPECT_EQ(work->WorkSummary[siSonotaRyudoFusai], Decimal(203));
}

TEST_F(SummaryCompany, AFlagSetOnlyInAnotherPeriodDoesNotCountInTheBasePeriod) {
    data->ZaimuLineFlags[0][17] = 0;
    data->ZaimuLineFlags[1][4] = 1; // line 72 of the previous period
    bs(1, 72, Tagged(std::int32_t{1000}));
    bs(0, 72, Tagged(std::int32_t{1000}));
    BuildSummary(*data, *work, sheet, SummaryFromCompanyFile);
    EXPECT_EQ(itemValue(*work, siHikiateKotei, 0), Decimal(40));
    EXPECT_EQ(itemValue(*work, siHikiateKotei, 1), Decimal(90));
    EXPECT_EQ(itemValue(*work, siHikiateRyudo, 0), Decimal(37));
    EXPECT_EQ(itemValue(*work, siHikiateRyudo, 1), Decimal(1075));
    // The sum functions called directly agree with the items BuildSummary stored.
    EXPECT_EQ(SumCurrentAllowances(*data, 1), Decimal(1075));
    EXPECT_EQ(SumFixedAllowances(*data, 0), Decimal(40));
}

TEST_F(SummaryCompany, AllowanceSumsFailOnAFlaggedTextThatIsNoNumber) {
    bs(0, 74, Tagged(QStringLiteral("abc")));
    bs(0, 85, Tagged(QStringLiteral("abc"))); // line 85 is not flagged: never read
    EXPECT_FALSE(SumCurrentAllowances(*data, 0).has_value());
    EXPECT_EQ(SumFixedAllowances(*data, 0), Decimal(45));
    // A period outside the stored ones, above or below, also gives no value.
    EXPECT_FALSE(SumCurrentAllowances(*data, 5).has_value());
    EXPECT_FALSE(SumFixedAllowances(*data, -1).has_value());
    // An empty flagged line counts as 0.
    bs(0, 74, Tagged());
    EXPECT_EQ(SumCurrentAllowances(*data, 0), Decimal(12));
}

// Unpaid corporate taxes counted as an allowance in the base period move from item 16 to item 18
// of period 0; the statement keeps the line and the flag, so the summary built again from the
// same statements (a saved and reopened simulation file) is the same.
TEST_F(SummaryCompany, UnpaidTaxesCountedAsAllowanceMoveToTheAllowancesWithoutChangingTheStatement) {
    // All three periods get the same flag and amount, so any difference between the base period
    // and the others comes from the special treatment of period 0.
    for (int p = 0; p < 3; ++p) {
        data->ZaimuLineFlags[p][2] = 1;
        bs(p, 69, Tagged(std::int32_t{300}));
    }
    BuildSummary(*data, *work, sheet, SummaryFromCompanyFile);

    // The moved item becomes a real 0, so the remainder formula deducts the 300 once, inside the
    // allowances.
    EXPECT_EQ(work->Summary(siMibaraiHojinZei, 0), Tagged(std::int16_t{0}));
    EXPECT_EQ(itemValue(*work, siHikiateRyudo, 0), Decimal(37 + 300));
    // 600 - 0 - 80 - 337 - 250
    EXPECT_EQ(itemValue(*work, siSonotaRyudoFusai, 0), Decimal(-67));
    // The earlier periods treat the line as any flagged line: in item 16 and in item 18.
    EXPECT_EQ(work->Summary(siMibaraiHojinZei, 1), Tagged(std::int32_t{300}));
    EXPECT_EQ(itemValue(*work, siHikiateRyudo, 1), Decimal(75 + 300));
    EXPECT_EQ(itemValue(*work, siSonotaRyudoFusai, 1), Decimal(1200 - 300 - 160 - 375 - 500));
    EXPECT_EQ(work->WorkSummary[siMibaraiHojinZei], Decimal(0));
    EXPECT_EQ(work->WorkSummary[siHikiateRyudo], Decimal(337));

    // The statement is left as it was.
    EXPECT_EQ(data->HojinZaimu[0].BSValue[69], Tagged(std::int32_t{300}));
    EXPECT_EQ(data->ZaimuLineFlags[0][2], 1);

    // Opened again from a simulation file: the stored working data stays, the summary is rebuilt
    // from the same statements and shows no change against the working copy.
    auto reopened = std::make_unique<WorkingData>();
    // The stored working copy has to be carried over by hand, because a build for a simulation
    // file leaves WorkSummary as it finds it.
    reopened->WorkSummary = work->WorkSummary;
    ZeigakuSheetData reopenedSheet = sheet;
    BuildSummary(*data, *reopened, reopenedSheet, SummaryFromSimulationFile);
    EXPECT_EQ(reopened->Summary, work->Summary);
    // Equality in every item is what "no change" means here. If the move of the 300 were made in
    // only one of the two builds, items 16 and 18 would already differ.
    for (std::size_t i = 0; i < SummaryItemCount; ++i) {
        EXPECT_EQ(reopened->Summary(i, 0).toDecimal(), reopened->WorkSummary[i]) << "item " << i;
    }
}

// The tax item is cleared even though the allowance sum fails on the text, and the failed sum then
// leaves the planted 777 in place. The planted 888 is replaced, because the remainder needs only
// figures that are still numbers.
TEST_F(SummaryCompany, UnpaidTaxesAsAllowanceWithATextLineKeepTheAllowanceItem) {
    data->ZaimuLineFlags[0][2] = 1;
    bs(0, 69, Tagged(QStringLiteral("abc")));
    work->Summary(siHikiateRyudo, 0) = Tagged(std::int32_t{777});
    work->Summary(siSonotaRyudoFusai, 0) = Tagged(std::int32_t{888});
    BuildSummary(*data, *work, sheet, SummaryFromCompanyFile);
    EXPECT_EQ(work->Summary(siMibaraiHojinZei, 0), Tagged(std::int16_t{0}));
    EXPECT_EQ(work->Summary(siHikiateRyudo, 0), Tagged(std::int32_t{777}));
    // Item 19 reads the allowance item as it stands.  600 - 0 - 80 - 777 - 250
    EXPECT_EQ(itemValue(*work, siSonotaRyudoFusai, 0), Decimal(-507));
}

// Blank and unreadable texts are different cases: a text that is empty or only spaces means 0,
// while one that is no number leaves the item alone. Readable texts lose their fraction toward
// zero, so -3.7 gives -3 and not -4.
TEST_F(SummaryCompany, EmptySettlementTextsGiveZeroAndBadTextsKeepTheItem) {
    struct Case {
        QString depreciation;
        QString notes;
        const char* item62;
        const char* item35;
    };
    const Case cases[] = {
        {QString(), QString(), "0", "0"},
        {QStringLiteral("  "), QStringLiteral(""), "0", "0"},
        {QStringLiteral("abc"), QStringLiteral("12x"), "11", "22"}, // kept
        {QStringLiteral("99.99"), QStringLiteral("-3.7"), "99", "-3"},
    };
    for (const Case& c : cases) {
        data->PeriodInfo[0].Depreciation[0] = c.depreciation;
        data->PeriodInfo[0].DiscountedNotes[0] = c.notes;
        // The seeds are planted again for each case, since the previous build has overwritten
        // them. 11 and 22 occur in no other result, so they prove that an item was kept.
        work->Summary(siSyokyakuJisshi, 0) = Tagged(std::int32_t{11});
        work->Summary(siTegataWaribiki, 0) = Tagged(std::int32_t{22});
        BuildSummary(*data, *work, sheet, SummaryFromCompanyFile);
        EXPECT_EQ(itemValue(*work, siSyokyakuJisshi, 0), dec(c.item62)) << c.depreciation.toStdString();
        EXPECT_EQ(itemValue(*work, siTegataWaribiki, 0), dec(c.item35)) << c.notes.toStdString();
    }
}

// A failed conversion stops only the items that depend on the cell. A plain copy still takes the
// text over, whereas a computed item keeps its earlier value.
TEST_F(SummaryCompany, ACellThatIsNoNumberLeavesItsItemsAsTheyWere) {
    bs(0, 1, Tagged(QStringLiteral("x")));   // item 2, a plain copy
    bs(0, 2, Tagged(QStringLiteral("abc"))); // items 3 and 5
    work->Summary(siMisyunyuUrikake, 0) = Tagged(std::int32_t{1});
    work->Summary(siSonotaRyudoShisan, 0) = Tagged(std::int32_t{2});
    work->WorkSummary[siUketoriTegata] = Decimal(3);
    BuildSummary(*data, *work, sheet, SummaryFromCompanyFile);
    EXPECT_EQ(work->Summary(siUketoriTegata, 0), Tagged(QStringLiteral("x")));
    EXPECT_EQ(work->Summary(siMisyunyuUrikake, 0), Tagged(std::int32_t{1}));
    EXPECT_EQ(work->Summary(siSonotaRyudoShisan, 0), Tagged(std::int32_t{2}));
    // Other items and periods are built.
    EXPECT_EQ(itemValue(*work, siMisyunyuUrikake, 1), Decimal(460));
    EXPECT_EQ(itemValue(*work, siKaigyoKaihatsu, 0), Decimal(10));
    // The working copy of an item that is no number keeps its value; the others take the
    // summary's.
    EXPECT_EQ(work->WorkSummary[siUketoriTegata], Decimal(3));
    // This 1 comes from the summary, where the kept value is a number like any other and is copied
    // as usual.
    EXPECT_EQ(work->WorkSummary[siMisyunyuUrikake], Decimal(1));
    EXPECT_EQ(work->WorkSummary[siKaigyoKaihatsu], Decimal(10));
}

// The statements are in thousand yen and the sheet in yen, so amounts are multiplied by 1,000 and
// cut to whole yen. The fractions are chosen so that the cut shows: 456.7891 becomes 456,789.
TEST_F(SummaryCompany, CompanyFileSetsTheTaxSheetStartAndTheEquity) {
    pl(0, 64, num("1234.5678")); // item 58
    pl(0, 65, num("-10.2"));     // item 59
    pl(0, 67, num("456.7891"));  // item 60
    // Planted to show that this entry is not among those the build sets.
    sheet.TaxAddition[2] = Tagged(std::int32_t{367});
    // Four different values make a swapped index visible, and the 99 in the other record would
    // show up if the wrong record were read.
    auto& equity = data->ShinsaRecord[0].Base.Equity;
    equity(0, 0) = Tagged(std::int32_t{1});
    equity(1, 0) = Tagged(std::int32_t{2});
    equity(0, 1) = Tagged(std::int32_t{3});
    equity(1, 1) = Tagged(std::int32_t{4});
    data->ShinsaRecord[1].Base.Equity(0, 0) = Tagged(std::int32_t{99});

    BuildSummary(*data, *work, sheet, SummaryFromCompanyFile);

    // Fix(-10,200) + Fix(1,234,567.8)
    EXPECT_EQ(sheet.TaxAddition[0].toDecimal(), Decimal(1224367));
    // The second entry is the first cut down to a whole thousand: 1,224,367 gives 1,224,000.
    EXPECT_EQ(sheet.TaxAddition[1].toDecimal(), Decimal(1224000));
    // Item 62 was already cut from 123.9 to 123 before the conversion to yen, so the result is
    // 123,000 and not 123,900.
    EXPECT_EQ(sheet.DepreciationYen.toDecimal(), Decimal(123000));
    EXPECT_EQ(sheet.NetProfit[0].toDecimal(), Decimal(456789));
    EXPECT_EQ(sheet.NetProfit[2].toDecimal(), Decimal(120000)); // item 68, thousand yen 120
    // The middle entry is the difference of its neighbours, 456,789 - 120,000 = 336,789.
    EXPECT_EQ(sheet.NetProfit[1].toDecimal(), Decimal(336789));
    // Nothing else of the sheet is touched.
    EXPECT_EQ(sheet.TaxableIncome, ZeigakuSheetData().TaxableIncome);
    EXPECT_EQ(sheet.TaxAddition[2], Tagged(std::int32_t{367}));

    // SummaryExtra(p, f) = Equity(f, p).
    EXPECT_EQ(work->SummaryExtra(0, 0), Tagged(std::int32_t{1}));
    EXPECT_EQ(work->SummaryExtra(0, 1), Tagged(std::int32_t{2}));
    EXPECT_EQ(work->SummaryExtra(1, 0), Tagged(std::int32_t{3}));
    EXPECT_EQ(work->SummaryExtra(1, 1), Tagged(std::int32_t{4}));
}

// With any kind other than the company file, the build must leave alone what a simulation has
// stored. Everything except the summary is therefore filled with planted values and compared with
// a snapshot afterwards.
TEST_F(SummaryCompany, SimulationFileBuildsTheSummaryAlone) {
    for (std::size_t i = 0; i < SummaryItemCount; ++i) {
        // Each item gets its own number, so a copy from the summary into even one of them would be
        // noticed.
        work->WorkSummary[i] = Decimal(static_cast<int>(1000 + i));
    }
    work->SummaryExtra.fill(Tagged(QStringLiteral("kept")));
    sheet.NetProfit[0] = Tagged(std::int32_t{5});
    sheet.DepreciationYen = Tagged(std::int32_t{6});
    sheet.TaxAddition[0] = Tagged(std::int32_t{7});
    const auto workSummary = work->WorkSummary;
    const auto extra = work->SummaryExtra;
    const ZeigakuSheetData sheetBefore = sheet;

    // The kinds 0 and 3 behave like a simulation file: the summary is built and nothing else is
    // set.
    for (int kind : {int{SummaryFromSimulationFile}, 0, 3}) {
        // Clearing first proves that the figures checked below come from this call and not from
        // the previous round.
        work->Summary.fill(Tagged());
        BuildSummary(*data, *work, sheet, kind);
        EXPECT_EQ(work->WorkSummary, workSummary) << kind;
        EXPECT_EQ(work->SummaryExtra, extra) << kind;
        EXPECT_EQ(sheet, sheetBefore) << kind;
        EXPECT_EQ(itemValue(*work, siSonotaRyudoShisan, 0), Decimal(75)) << kind;
        EXPECT_EQ(itemValue(*work, siSonotaRyudoShisan, 2), Decimal(225)) << kind;
    }
}

// The correction is G28 - G29, spread over the parts in proportion to the total G6. With 150 - 50
// = 100 on 1,000 each part grows by a tenth, so 400 becomes 440 and the total 1,100. Index 7
// stands outside this: it returns its own cell, or 0 when that is unset, even when the other
// indexes have no value.
TEST(ZaimuCheckValue, CorrectedCostPartsAndTheirTotal) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, Tagged>> cells; // on top of G0..G6 = 400, 300, 50, 200, 100, 20, 1000
        std::vector<const char*> expected;         // indexes 0..7; nullptr: no value
    };
    const Tagged i0(std::int16_t{0});
    // G30 switches the correction off only when it holds 0. The first case leaves the cell unset
    // and is corrected all the same.
    const std::vector<Case> cases = {
        {"correction of 100 on 1,000",
         {{28, Tagged(std::int32_t{150})}, {29, Tagged(std::int32_t{50})}, {7, Tagged(std::int32_t{77})}},
         {"440", "330", "55", "220", "110", "22", "1100", "77"}},
        {"no correction when G28 = G29",
         {{28, Tagged(std::int32_t{50})}, {29, Tagged(std::int32_t{50})}},
         {"400", "300", "50", "200", "100", "20", "1000", "0"}},
        {"no correction when G30 is 0",
         {{28, Tagged(std::int32_t{150})}, {30, i0}},
         {"400", "300", "50", "200", "100", "20", "1000", "0"}},
        {"a zero total cannot be scaled",
         {{28, Tagged(std::int32_t{150})}, {6, i0}},
         {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "0"}},
        {"a text that is no number",
         {{28, Tagged(QStringLiteral("x"))}},
         {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "0"}},
    };
    for (const Case& c : cases) {
        auto data = std::make_unique<CompanyData>();
        auto& g = data->HojinZaimu[0].GenkaValue;
        const int base[] = {400, 300, 50, 200, 100, 20, 1000};
        for (int k = 0; k < 7; ++k) {
            g[k] = Tagged(std::int32_t{base[k]});
        }
        // The overrides come after the base figures, so a case can also replace one of them, as
        // the zero total in G6 does.
        for (const auto& [cell, value] : c.cells) {
            g[cell] = value;
        }
        for (int index = 0; index < 8; ++index) {
            const std::optional<Tagged> v = GetZaimuCheckValue(*data, index);
            if (c.expected[index] == nullptr) {
                // No value is a result of its own, for a division by a zero total or a text among
                // the inputs, and must not be reported as 0.
                EXPECT_FALSE(v.has_value()) << c.name << " index " << index;
            } else {
                ASSERT_TRUE(v.has_value()) << c.name << " index " << index;
                EXPECT_EQ(v->toDecimal(), dec(c.expected[index])) << c.name << " index " << index;
            }
        }
    }
}

// Three parts of 1.333...3 add up to 3.999...9, one unit in the last place short of 4. The first
// of the largest parts takes that unit, so the parts sum exactly to the corrected total; with
// equal parts the choice falls on the lowest index.
TEST(ZaimuCheckValue, TheFirstOfEqualLargestPartsAbsorbsTheRoundingDifference) {
    auto data = std::make_unique<CompanyData>();
    auto& g = data->HojinZaimu[0].GenkaValue;
    // Three equal parts of 1 on a total of 3, corrected by 1: each part becomes 4/3, which no
    // decimal holds exactly.
    g[0] = Tagged(std::int32_t{1});
    g[1] = Tagged(std::int32_t{1});
    g[3] = Tagged(std::int32_t{1});
    g[4] = Tagged(std::int32_t{0});
    g[6] = Tagged(std::int32_t{3});
    g[28] = Tagged(std::int32_t{1});
    // The expected part is computed with the same decimal division, 1 + 1 * 1 / 3, so it carries
    // the same cut after the last digit.
    const Decimal third = Decimal(1) + Decimal(1) * Decimal(1) / Decimal(3);
    const Decimal a0 = GetZaimuCheckValue(*data, 0)->toDecimal().value();
    const Decimal a1 = GetZaimuCheckValue(*data, 1)->toDecimal().value();
    const Decimal a3 = GetZaimuCheckValue(*data, 3)->toDecimal().value();
    const Decimal a4 = GetZaimuCheckValue(*data, 4)->toDecimal().value();
    EXPECT_EQ(a1, third);
    EXPECT_EQ(a3, third);
    EXPECT_NE(a0, third);
    EXPECT_EQ(a0, dec("1.3333333333333333333333333334"));
    // The exact sum is the rule that matters: a total computed from the parts has to match the one
    // returned for index 6.
    EXPECT_EQ(a0 + a1 + a3 + a4, Decimal(4));
    EXPECT_EQ(GetZaimuCheckValue(*data, 6)->toDecimal(), Decimal(4));
    // Indexes on either side of the valid range give no value.
    EXPECT_FALSE(GetZaimuCheckValue(*data, -1).has_value());
    EXPECT_FALSE(GetZaimuCheckValue(*data, 41).has_value());
}

// Reads as much of the text as forms a number after leading blanks and ignores the rest. A text
// that starts with no number counts as 0, not as a failure, so "- 5" gives 0 because the sign is
// not followed directly by a digit.
TEST(KojidakaAmounts, LeadingNumberOfEachText) {
    struct Case {
        QString text;
        double expected;
    };
    const Case cases[] = {
        {QStringLiteral("1234"), 1234.0},
        {QStringLiteral("  12abc"), 12.0},
        {QStringLiteral("\t 9"), 9.0},
        {QStringLiteral("1,234"), 1234.0}, // thousands commas belong to the number
        {QStringLiteral("1,234,567.5"), 1234567.5},
        {QStringLiteral("12,"), 12.0}, // a comma not followed by a digit ends it
        {QStringLiteral("12, 3"), 12.0},
        {QStringLiteral("-5.5"), -5.5},
        {QStringLiteral("+7"), 7.0},
        {QStringLiteral(".5"), 0.5},
        {QStringLiteral("5."), 5.0},
        {QStringLiteral("3.2.1"), 3.2},
        {QStringLiteral("1e3"), 1000.0},
        {QStringLiteral("2.5E-1"), 0.25},
        {QStringLiteral("1e"), 1.0},
        {QStringLiteral("1e+x"), 1.0},
        {QStringLiteral("abc"), 0.0},
        {QString(), 0.0},
        {QStringLiteral("-"), 0.0},
        {QStringLiteral("."), 0.0},
        {QStringLiteral("- 5"), 0.0},
        {QStringLiteral("１２"), 0.0}, // full-width digits are no number
    };
    for (const Case& c : cases) {
        const std::optional<double> v = LeadingNumber(c.text);
        ASSERT_TRUE(v.has_value()) << c.text.toStdString();
        EXPECT_DOUBLE_EQ(*v, c.expected) << c.text.toStdString();
    }
    // A number too large for a double is the one failure shown, and it returns no value, unlike a
    // text without a number.
    EXPECT_FALSE(LeadingNumber(u"1e999").has_value());
}

TEST(KojidakaAmounts, EverySlotOfTheBaseYearIsTakenAsANumber) {
    auto data = std::make_unique<CompanyData>();
    auto work = std::make_unique<WorkingData>();
    auto& k = data->ShinsaRecord[0].Kojidaka;
    for (std::size_t s = 0; s < KojidakaSlots; ++s) {
        // The unit after the digits has to be ignored, and the amounts differ by slot, so slot 31
        // must give 310.
        k(s, 0) = Tagged(QString::number(s * 10) + QStringLiteral("千円"));
        k(s, 1) = Tagged(std::int32_t{-1}); // the year before: not read
    }
    // These slots replace the text with other kinds of cell: a whole number, a double, an empty
    // cell, a null and a text beyond the range of a double. The first three convert, the empty one
    // to 0; the last two do not.
    k(3, 0) = Tagged(std::int16_t{55});
    k(4, 0) = Tagged(2.5);
    k(5, 0) = Tagged();
    k(6, 0) = Tagged::null();
    k(7, 0) = Tagged(QStringLiteral("1e999"));
    k(32, 0) = Tagged(QStringLiteral("12,345"));
    // Planted so that a slot left alone can be told from one set to 0.
    work->KojidakaAmount[6] = Tagged(std::int32_t{66});
    work->KojidakaAmount[7] = Tagged(std::int32_t{77});
    data->ShinsaRecord[1].Kojidaka(0, 0) = Tagged(QStringLiteral("999"));

    LoadKojidakaAmounts(*data, *work);

    EXPECT_EQ(work->KojidakaAmount[0], Tagged(0.0));
    EXPECT_EQ(work->KojidakaAmount[1], Tagged(10.0));
    EXPECT_EQ(work->KojidakaAmount[31], Tagged(310.0));
    EXPECT_EQ(work->KojidakaAmount[3], Tagged(55.0));
    EXPECT_EQ(work->KojidakaAmount[4], Tagged(2.5));
    EXPECT_EQ(work->KojidakaAmount[5], Tagged(0.0));
    // A value that cannot be converted leaves the slot as it was.
    EXPECT_EQ(work->KojidakaAmount[6], Tagged(std::int32_t{66}));
    EXPECT_EQ(work->KojidakaAmount[7], Tagged(std::int32_t{77}));
    EXPECT_EQ(work->KojidakaAmount[32], Tagged(12345.0));
}

// The four values of WSaigai come from positions 24, 26, 28 and 30 of the stored list, every
// second one. Each input is its index plus 0.5, so 24.5 names its own source.
TEST(SonotaItems, WInputsOfTheBasePeriod) {
    auto data = std::make_unique<CompanyData>();
    auto work = std::make_unique<WorkingData>();
    WInputData& w = data->ShinsaRecord[0].WInputs;
    w.Fukushi = {0, 1, 5, 2, 1, 0, 2};
    for (std::size_t i = 0; i < w.Saigai.size(); ++i) {
        w.Saigai[i] = static_cast<float>(i) + 0.5F;
    }
    w.Keiri = {3, 4, 5};
    // WBosai is taken from position 3. The 7 beside it and the 9s in the other record would reveal
    // a wrong index or period.
    data->ShinsaExtraItems[3] = 1;
    data->ShinsaExtraItems[2] = 7;
    data->ShinsaRecord[1].WInputs.Keiri = {9, 9, 9};

    LoadSonotaItems(*data, *work);

    EXPECT_EQ(work->WFukushi, (std::array<std::uint8_t, 7>{0, 1, 5, 2, 1, 0, 2}));
    EXPECT_EQ(work->WSaigai, (std::array<float, 4>{24.5F, 26.5F, 28.5F, 30.5F}));
    EXPECT_EQ(work->WKeiri, (std::array<std::int16_t, 3>{3, 4, 5}));
    EXPECT_EQ(work->WBosai, 1);
}

namespace {

// Supplies a roster of two pages with three filled lines, stored staff counts and employee
// numbers. The roster must be resized to the announced page count before its lines are written.
class GijyutuCompany : public ::testing::Test {
protected:
    std::unique_ptr<CompanyData> data = std::make_unique<CompanyData>();
    std::unique_ptr<WorkingData> work = std::make_unique<WorkingData>();

    void SetUp() override {
        GijyutuData& g = data->GijyutuRecord[0];
        data->GijyutuPages[0] = 2;
        g.Roster.resize(2, RosterLinesPerPage);
        GijyutuLineStoredData& first = g.Roster(0, 0);
        first.PersonName = {QStringLiteral("山田"), QStringLiteral("太郎"), QStringLiteral("x"),
                            QStringLiteral("y")};
        first.QualCode = {1, 2, 3, 4, 5};
        first.TradeNo = {1, 28};
        GijyutuLineStoredData& cont = g.Roster(0, 1);
        cont.ContMark = QStringLiteral("+");
        cont.QualCode = {99, 0, 0, 0, 0};
        GijyutuLineStoredData& last = g.Roster(1, 19);
        last.PersonName = {QStringLiteral("佐藤"), QStringLiteral("花子"), QString(), QString()};
        last.TradeNo = {5, 0};
        for (std::size_t c = 0; c < 3; ++c) {
            for (std::size_t t = 0; t < 28; ++t) {
                // The value spells out its indexes: class 2 and trade 5 give 205, so a transposed
                // read is caught.
                g.PersonCount(c, t) = static_cast<std::int32_t>(100 * c + t);
            }
            g.ClassCount[c] = static_cast<std::int32_t>(10 + c);
        }
        data->PeriodInfo[0].Counts(0, 2) = 15;
        data->PeriodInfo[0].Counts(0, 4) = 7;
        // Neighbouring entries hold 99 and 98 so that reading the wrong row or period shows.
        data->PeriodInfo[0].Counts(1, 2) = 99;
        data->PeriodInfo[1].Counts(0, 2) = 98;
    }
};

} // namespace

// The name is built from the first two of the four stored parts with a space between, which leaves
// a single space for a line without a name. Counts are taken as stored, and the class totals are
// not recomputed from them.
TEST_F(GijyutuCompany, RosterCountsAndEmployeesOfTheBasePeriod) {
    LoadGijyutuData(*data, *work);

    EXPECT_EQ(work->GijyutuListPages, 2);
    ASSERT_EQ(work->GijyutuList.size(), 2u);
    const GijyutuLineData& first = work->GijyutuList[0][0];
    EXPECT_EQ(first.LineName, QStringLiteral("山田 太郎"));
    EXPECT_TRUE(first.LineMark.isEmpty());
    EXPECT_EQ(first.LineQual, (std::array<std::int16_t, 5>{1, 2, 3, 4, 5}));
    EXPECT_EQ(first.LineTrade, (std::array<std::uint8_t, 2>{1, 28}));
    EXPECT_EQ(work->GijyutuList[0][1].LineMark, QStringLiteral("+"));
    EXPECT_EQ(work->GijyutuList[0][1].LineName, QStringLiteral(" "));
    EXPECT_EQ(work->GijyutuList[1][19].LineName, QStringLiteral("佐藤 花子"));
    EXPECT_EQ(work->GijyutuList[1][19].LineTrade, (std::array<std::uint8_t, 2>{5, 0}));

    // GijyutuCount(trade, class) = PersonCount(class, trade); the stored counts stay when no
    // counting is wired in.
    EXPECT_EQ(work->GijyutuCount(0, 0), 0);
    EXPECT_EQ(work->GijyutuCount(27, 0), 27);
    EXPECT_EQ(work->GijyutuCount(5, 2), 205);
    EXPECT_EQ(work->GijyutuClassCount, (std::array<std::int32_t, 3>{10, 11, 12}));
    EXPECT_EQ(work->SyokuinCount, (std::array<std::int32_t, 2>{15, 7}));
}

// The callback may rely on the roster and the stored counts, and what it writes is final: nothing
// in the load overwrites it afterwards. It runs once per load.
TEST_F(GijyutuCompany, TheStaffAreCountedAfterTheRosterIsInPlace) {
    int calls = 0;
    LoadGijyutuData(*data, *work, [&](WorkingData& w) {
        ++calls;
        EXPECT_EQ(w.GijyutuList[1][19].LineName, QStringLiteral("佐藤 花子"));
        EXPECT_EQ(w.GijyutuCount(5, 2), 205);
        w.GijyutuCount(5, 2) = 1;
        w.GijyutuClassCount[0] = 2;
    });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(work->GijyutuCount(5, 2), 1);
    EXPECT_EQ(work->GijyutuClassCount[0], 2);
}

TEST_F(GijyutuCompany, APageCountThatCannotSizeTheRosterLeavesTheRoster) {
    LoadGijyutuData(*data, *work);
    // A page count of 0 keeps the roster already loaded, with its two pages, but the employee
    // numbers are still refreshed.
    data->GijyutuPages[0] = 0;
    data->PeriodInfo[0].Counts(0, 2) = 3;
    LoadGijyutuData(*data, *work);
    EXPECT_EQ(work->GijyutuListPages, 2);
    EXPECT_EQ(work->GijyutuList[0][0].LineName, QStringLiteral("山田 太郎"));
    EXPECT_EQ(work->SyokuinCount[0], 3);

    // More pages announced than stored: the extra pages stay empty.
    data->GijyutuPages[0] = 3;
    // The list grows to the announced 3 pages, and only the two stored ones are copied.
    LoadGijyutuData(*data, *work);
    EXPECT_EQ(work->GijyutuListPages, 3);
    ASSERT_EQ(work->GijyutuList.size(), 3u);
    EXPECT_EQ(work->GijyutuList[2][0], GijyutuLineData{});
    EXPECT_EQ(work->GijyutuList[1][19].LineName, QStringLiteral("佐藤 花子"));
}

// Each group of fields is first given a non-default value, so a field that the reset forgets
// differs from a newly built WorkingData. The roster goes back to one page of blank lines, not to
// an empty list.
TEST(WorkData, InitClearsEverythingToOneEmptyRosterPage) {
    auto work = std::make_unique<WorkingData>();
    const auto fresh = std::make_unique<WorkingData>();
    work->Summary(5, 2) = Tagged(QStringLiteral("x"));
    work->WorkSummary[80] = Decimal(5);
    work->SummaryExtra(1, 1) = Tagged(std::int32_t{3});
    work->KojidakaAmount[32] = Tagged(1.5);
    work->WFukushi[0] = 1;
    work->WSaigai[3] = 2.0F;
    work->WKeiri[2] = 4;
    work->WBosai = 1;
    work->GijyutuList.assign(3, GijyutuPage{});
    work->GijyutuList[0][0].LineName = QStringLiteral("a");
    work->GijyutuListPages = 3;
    work->GijyutuCount(27, 2) = 9;
    work->GijyutuClassCount[1] = 9;
    work->SyokuinCount[1] = 9;

    InitWorkData(*work);

    EXPECT_EQ(work->GijyutuListPages, 1);
    ASSERT_EQ(work->GijyutuList.size(), 1u);
    for (const GijyutuLineData& line : work->GijyutuList[0]) {
        EXPECT_EQ(line, GijyutuLineData{});
    }
    // The cleared cells must hold a numeric 0. Checking isNumber as well separates that from a
    // cell that merely converts to 0.
    for (const Tagged& cell : work->Summary.cells) {
        EXPECT_EQ(cell.toDecimal(), Decimal(0));
        EXPECT_TRUE(cell.isNumber());
    }
    for (const Tagged& cell : work->KojidakaAmount) {
        EXPECT_EQ(cell.toDecimal(), Decimal(0));
    }
    EXPECT_EQ(work->Summary, fresh->Summary);
    EXPECT_EQ(work->WorkSummary, fresh->WorkSummary);
    EXPECT_EQ(work->SummaryExtra, fresh->SummaryExtra);
    EXPECT_EQ(work->KojidakaAmount, fresh->KojidakaAmount);
    EXPECT_EQ(work->WFukushi, fresh->WFukushi);
    EXPECT_EQ(work->WSaigai, fresh->WSaigai);
    EXPECT_EQ(work->WKeiri, fresh->WKeiri);
    EXPECT_EQ(work->WBosai, 0);
    EXPECT_EQ(work->GijyutuCount, fresh->GijyutuCount);
    EXPECT_EQ(work->GijyutuClassCount, fresh->GijyutuClassCount);
    EXPECT_EQ(work->SyokuinCount, fresh->SyokuinCount);
}

TEST(WorkData, RosterLineIsWalkedInStoredOrder) {
    // One overload per field type writes a short code, so the text records the order in which walk
    // visits the fields.
    struct Signature {
        std::string text;
        void operator()(const QString&) { text += 's'; }
        void operator()(const std::array<std::int16_t, 5>&) { text += "h5"; }
        void operator()(const std::array<std::uint8_t, 2>&) { text += "b2"; }
    };
    GijyutuLineData line;
    Signature sig;
    line.walk(sig);
    // Two texts come first, then the five codes, then the two trade numbers. Changing the order of
    // these groups in walk would change what is read or written through it.
    EXPECT_EQ(sig.text, "ssh5b2");
}
