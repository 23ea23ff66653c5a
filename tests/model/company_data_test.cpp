/*
 * Pins the contents of a newly built CompanyData: numbers, flags, list sizes, statement labels and
 * note texts. The fixture builds one object by default construction, and the tests read its parts
 * without filling them first. One test then changes several parts, calls InitAllData and compares
 * the result with a second new object, which ties the reset to the same defaults. Labels are
 * compared either as literal text or through LoadResString, whose own lookups are checked at the
 * end.
 */
#include "model/company_data.h"
#include "model/string_table.h"

#include <gtest/gtest.h>

#include <memory>

using namespace nv;

namespace {

// GoogleTest creates a new fixture object for each test, so the changes made by the reset test
// cannot reach the others.
class EmptyCompany : public ::testing::Test {
protected:
    std::unique_ptr<CompanyData> data = std::make_unique<CompanyData>();
};

// A number, not an empty value: the transfer rows below hold this zero in Amount[5], while
// Amount[6] has to report isEmpty.
const Tagged zero = Tagged(std::int16_t{0});

} // namespace

TEST_F(EmptyCompany, PeriodInfoAndReviewRecordsHaveTheirDefaults) {
    for (const PeriodInfoData& p : data->PeriodInfo) {
        EXPECT_EQ(p.CompanyForm, 1);
        // The first entry is the text "0" and the second has no text, so code that reads these
        // must cope with both forms.
        EXPECT_EQ(p.Depreciation[0], QStringLiteral("0"));
        EXPECT_TRUE(p.Depreciation[1].isEmpty());
        EXPECT_EQ(p.DiscountedNotes[0], QStringLiteral("0"));
        EXPECT_EQ(p.carried7, 1);
        EXPECT_EQ(p.carried8[0], 2);
        EXPECT_EQ(p.carried8[1], 0);
    }
    // Six of the seven inputs start at 1; the one at index 2 starts at 0.
    const std::array<std::uint8_t, 7> welfare{1, 1, 0, 1, 1, 1, 1};
    for (const ShinsaData& s : data->ShinsaRecord) {
        EXPECT_EQ(s.Base.EquityAverage, 1);
        EXPECT_EQ(s.Base.StaffAverage, 1);
        EXPECT_EQ(s.X1Average, 1);
        EXPECT_EQ(s.WInputs.Fukushi, welfare);
        EXPECT_EQ(s.Kojidaka(32, 2), zero);
        EXPECT_EQ(s.Base.Equity(1, 1), zero);
    }
    EXPECT_EQ(data->ShinsaRecordFlag, (std::array<std::int16_t, 3>{1, 1, 1}));
    EXPECT_EQ(data->BunsekiRecord[2].Header.Numbers1, (std::array<std::int32_t, 3>{1, 0, 1}));
    EXPECT_EQ(data->BunsekiRecord[2].Header.Number4, 1);
    EXPECT_EQ(data->BunsekiRecord[2].Header.Number6, 1);
    EXPECT_EQ(data->StoredSettings.Number, -1);
    // 5.0F has an exact binary form, so plain equality is enough here.
    EXPECT_EQ(data->StoredSettings.Ratio, 5.0F);
    EXPECT_EQ(data->StoredSettings.Value, zero);
    EXPECT_EQ(data->Tdf7Trailer, 1);
}

TEST_F(EmptyCompany, RostersHaveOnePageOfTwentyEmptyLines) {
    for (int period = 0; period < ReviewPeriods; ++period) {
        EXPECT_EQ(data->GijyutuPages[static_cast<std::size_t>(period)], 1);
        const auto& roster = data->GijyutuRecord[static_cast<std::size_t>(period)].Roster;
        // One page of RosterLinesPerPage lines; the cell vector holds count1 times count2 entries,
        // here 1 x 20.
        EXPECT_EQ(roster.count1, 1);
        EXPECT_EQ(roster.count2, RosterLinesPerPage);
        ASSERT_EQ(roster.cells.size(), 20U);
        for (const auto& line : roster.cells)
            EXPECT_EQ(line, GijyutuLineStoredData{});
    }
}

TEST_F(EmptyCompany, ListsHaveTheirEmptyEntries) {
    EXPECT_EQ(data->ShokuinListCount, 50);
    ASSERT_EQ(data->ShokuinList.size(), 50U);
    for (const ShokuinData& s : data->ShokuinList)
        EXPECT_EQ(s, ShokuinData{});
    // The size has to be asserted first, because the loop below indexes 50 entries and would run
    // past a shorter vector.
    ASSERT_EQ(data->ShokuinOrder.size(), 50U);
    // The order starts as the identity: entry 0 holds 0 and entry 49 holds 49.
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(data->ShokuinOrder[static_cast<std::size_t>(i)], i);
    // The count is 0 although the vector already holds one entry, so the vector's size cannot
    // replace the count. For TextList the two agree at 1.
    EXPECT_EQ(data->GyosyuValueCount, 0);
    EXPECT_EQ(data->GyosyuValueList.size(), 1U);
    EXPECT_EQ(data->TextListCount, 1);
    EXPECT_EQ(data->TextList.size(), 1U);
}

TEST_F(EmptyCompany, StatementsHaveZeroValuesAndTheirLabels) {
    const HojinZaimuData& slot3 = data->HojinZaimu[3];
    EXPECT_EQ(slot3.BSLabel, data->HojinZaimu[0].BSLabel);
    // The single cost value that starts at 1; the loop below skips index 30 for that reason and
    // expects zero elsewhere.
    EXPECT_EQ(slot3.GenkaValue[30], Tagged(std::int16_t{1}));
    for (std::size_t i = 0; i < slot3.GenkaValue.size(); ++i) {
        if (i != 30) {
            EXPECT_EQ(slot3.GenkaValue[i], zero) << i;
        }
    }
    for (const Tagged& v : slot3.BSValue)
        EXPECT_EQ(v, zero);

    // The full-width spaces inside the labels are part of the text, so a label retyped without
    // them no longer matches.
    EXPECT_EQ(slot3.BSLabel[0], QStringLiteral("Ⅰ　流　動　資　産"));
    EXPECT_EQ(slot3.BSLabel[120], QStringLiteral("負債資本合計"));
    // Index 120 carries the last label, and the entry after it has to stay blank.
    EXPECT_TRUE(slot3.BSLabel[121].isEmpty());
    EXPECT_EQ(slot3.PLLabel[78], QStringLiteral("当期未処分利益(当期未処理損失)"));
    EXPECT_TRUE(slot3.PLLabel[79].isEmpty());
    EXPECT_EQ(slot3.GenkaLabel[27], QStringLiteral("経　費　合　計"));
    EXPECT_EQ(slot3.RiekiLabel[30], QStringLiteral("Ⅲ　その他資本剰余金次期繰越額"));
    // Rows 31 to 36 form a gap between the last fixed label at 30 and the two free lines at 37 and
    // 38.
    for (std::size_t row = 31; row <= 36; ++row)
        EXPECT_TRUE(slot3.RiekiLabel[row].isEmpty()) << row;
    EXPECT_EQ(slot3.RiekiLabel[37], QStringLiteral("その他１"));
    EXPECT_EQ(slot3.RiekiLabel[38], QStringLiteral("その他２"));

    const KojinZaimuData& kojin = data->KojinZaimu[4];
    EXPECT_EQ(kojin.BSLabel[51], QStringLiteral("負債資本合計"));
    EXPECT_EQ(kojin.PLLabel[52], QStringLiteral("事業主利益（事業主損失）"));
    EXPECT_TRUE(kojin.PLLabel[53].isEmpty());
}

TEST_F(EmptyCompany, AllowanceFlagsAreSixFourteenAndTwenty) {
    for (const ZaimuLineFlagsData& flags : data->ZaimuLineFlags) {
        for (std::size_t i = 0; i < flags.size(); ++i)
            EXPECT_EQ(flags[i], (i == 6 || i == 14 || i == 20) ? 1 : 0) << i;
    }
    // The step from flag index to line is not constant: 2 gives 69, a distance of 67, while 17
    // gives 89, a distance of 72. The line therefore cannot be computed by adding an offset.
    EXPECT_EQ(ZaimuLineFlagLine(2), 69);
    EXPECT_EQ(ZaimuLineFlagLine(4), 72);
    EXPECT_EQ(ZaimuLineFlagLine(12), 80);
    EXPECT_EQ(ZaimuLineFlagLine(17), 89);
    // Flag 20 is on by default but belongs to no line, so a caller has to test for -1 before using
    // the result as an index.
    EXPECT_EQ(ZaimuLineFlagLine(20), -1);
}

TEST_F(EmptyCompany, NotesHaveTheirDefaultTexts) {
    for (const ZaimuNotesData& n : data->ZaimuNotes) {
        EXPECT_EQ(n.Notes1(0, 0), QStringLiteral("消費税抜処理"));
        EXPECT_EQ(n.Notes1(1, 0), QStringLiteral("該当なし"));
        EXPECT_EQ(n.Notes1(10, 0), QStringLiteral("記載省略"));
        EXPECT_EQ(n.Notes1(14, 0), QStringLiteral("記載省略"));
        // Row 15 has "0" in both columns, whereas row 1 fills the first column and leaves the
        // second empty.
        EXPECT_EQ(n.Notes1(15, 0), QStringLiteral("0"));
        EXPECT_EQ(n.Notes1(15, 1), QStringLiteral("0"));
        EXPECT_EQ(n.Notes1(22, 0), QStringLiteral("該当なし"));
        EXPECT_TRUE(n.Notes1(23, 0).isEmpty());
        EXPECT_TRUE(n.Notes1(1, 1).isEmpty());
        EXPECT_EQ(n.Notes2(5, 0), QStringLiteral("記載省略"));
        EXPECT_EQ(n.Notes2(6, 0), QStringLiteral("該当なし"));
        EXPECT_TRUE(n.Notes2(7, 0).isEmpty());
        EXPECT_EQ(n.Notes3(0, 0), QStringLiteral("該当なし"));
        EXPECT_EQ(n.Notes4(0, 0), QStringLiteral("消費税抜処理"));
        EXPECT_EQ(n.Notes5(0, 0), QStringLiteral("該当なし"));
    }
}

TEST_F(EmptyCompany, DetailRecordsHaveFlagsNamesAndLabels) {
    const auto& p = data->ZaimuDetailTable101.Flag;
    EXPECT_EQ(p(0, 0), 1);
    EXPECT_EQ(p(0, 1), 0);
    EXPECT_EQ(p(24, 12), 1);
    EXPECT_EQ(p(24, 2), 0);
    EXPECT_EQ(p(24, 3), 0);
    EXPECT_EQ(p(30, 13), 1);
    EXPECT_EQ(data->KojinDetailTablePL.Flag(22, 7), 1);
    EXPECT_EQ(data->KojinDetailTablePL.Flag(22, 2), 0);
    EXPECT_EQ(data->GenkaDetail.Group4.Flag[36], 1);
    EXPECT_EQ(data->GenkaDetail.Group4.Flag[3], 0);
    EXPECT_EQ(data->GenkaDetail.Group2.Flag[4], 1);

    const HankanTransferRow& row = data->HankanTransferTable.Rows[20];
    // The seventh column differs from the first six: its kind is 0 and its amount is empty instead
    // of zero.
    EXPECT_EQ(row.Kind, (std::array<std::int32_t, 7>{4, 4, 4, 4, 4, 4, 0}));
    EXPECT_EQ(row.Amount[5], zero);
    EXPECT_TRUE(row.Amount[6].isEmpty());
    EXPECT_TRUE(row.Value.isEmpty());

    EXPECT_EQ(data->OtherLineHojin[4].Name[0][9], QStringLiteral("その他１０"));
    // Numbering runs on from group to group but leaves a gap: [0][9] is 10, [0][10] is blank, and
    // [1][0] continues with 12 instead of 11.
    EXPECT_EQ(data->OtherLineHojin[4].Name[1][0], QStringLiteral("その他１２"));
    EXPECT_TRUE(data->OtherLineHojin[4].Name[0][10].isEmpty());
    EXPECT_TRUE(data->OtherLineHojin[4].Name[5][0].isEmpty());
    EXPECT_EQ(data->OtherLineKojin[0].Name[3][4], QStringLiteral("その他２８"));

    EXPECT_EQ(data->ZaimuDetailTable.Text(0, 0), QStringLiteral("現金"));
    EXPECT_EQ(data->ZaimuDetailTable.Text(0, 8), QStringLiteral("その他４"));
    // Comparing through the string number keeps the check valid when the wording in the table
    // changes.
    EXPECT_EQ(data->ZaimuDetailTable.Text(11, 10), LoadResString(17665));
    EXPECT_EQ(data->KojinDetailTableBS.Text(0, 6), LoadResString(18171));
    EXPECT_EQ(data->KojinDetailTablePL.Text(0, 1), LoadResString(18326));
    EXPECT_EQ(data->GenkaDetail.Group1.Text[0], LoadResString(18450));
    EXPECT_EQ(data->KengyoDetail.Text(6, 0), LoadResString(18700));
    EXPECT_EQ(data->RiekiDetailValues.Text(9, 0), LoadResString(18640));
}

TEST_F(EmptyCompany, ResetRestoresEverythingButTheFortyFourByteBlock) {
    // The changes cover different kinds of state: a nested value, a flag, two resized lists, the
    // raw byte block and a plain number.
    data->HojinZaimu[2].BSValue[1] = Tagged(QStringLiteral("123"));
    data->ShinsaRecord[1].X1Average = 2;
    data->GijyutuRecord[0].Roster.resize(3, RosterLinesPerPage);
    data->ShokuinList.resize(3);
    data->StoredBytes44[5] = 7;
    data->YenMode = 2;
    InitAllData(*data);
    // Comparing with a new object checks every member that takes part in these comparisons, not
    // just the ones changed above.
    const auto fresh = std::make_unique<CompanyData>();
    EXPECT_EQ(data->HojinZaimu, fresh->HojinZaimu);
    EXPECT_EQ(data->ShinsaRecord, fresh->ShinsaRecord);
    EXPECT_EQ(data->GijyutuRecord, fresh->GijyutuRecord);
    EXPECT_EQ(data->ShokuinList.size(), 50U);
    EXPECT_EQ(data->YenMode, 0);
    // The reset leaves this block alone, so the 7 survives. Code that reuses a CompanyData for
    // another company carries these bytes over unless it overwrites them.
    EXPECT_EQ(data->StoredBytes44[5], 7);
}

TEST(StringTable, ResolvesNumbersAndYieldsEmptyForMissingOnes) {
    EXPECT_EQ(LoadResString(551), QStringLiteral("土木一式"));
    EXPECT_EQ(LoadResString(583), QStringLiteral("合計"));
    EXPECT_EQ(LoadResString(46000), QString(60, u'='));
    EXPECT_EQ(LoadResString(41900), QStringLiteral("流動資産"));
    EXPECT_EQ(LoadResString(4007), QStringLiteral("060 　　　　石"));
    // A number without an entry gives an empty string, both below and far above the numbers in
    // use, so callers need no range check.
    EXPECT_TRUE(LoadResString(1).isEmpty());
    EXPECT_TRUE(LoadResString(99999).isEmpty());
}
