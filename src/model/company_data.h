#pragma once

#include "model/review_records.h"
#include "model/statement_records.h"

#include <array>
#include <cstdint>
#include <vector>

namespace nv {

// Period slots: slot 0 is the base period and slot + 1 the period before it.
inline constexpr int StatementPeriods = 5; // statement-side arrays
inline constexpr int ReviewPeriods = 3;    // review-side arrays
inline constexpr int EmptyShokuinEntries = 50;

// One company's review data as read from a company data file or a simulation file.  A test or a
// simulation can hold as many as it needs; the program holds one.
struct CompanyData {
    std::uint8_t CurPeriod = 0; // always the base slot, 0
    // 0 thousand yen in and out, 1 yen in and thousand yen shown, 2 yen in and out.
    std::uint8_t YenMode = 0;
    std::int32_t Tdf7Trailer = 1;

    std::array<PeriodInfoData, StatementPeriods> PeriodInfo;
    std::array<AgencyInfoData, StatementPeriods> AgencyInfo;
    std::array<ShinsaData, ReviewPeriods> ShinsaRecord;
    std::array<std::int16_t, ReviewPeriods> ShinsaRecordFlag{1, 1, 1};
    std::array<BunsekiData, ReviewPeriods> BunsekiRecord;
    std::array<std::int32_t, 11> ShinsaExtraItems{}; // [3] disaster-prevention agreement
    std::array<GijyutuData, ReviewPeriods> GijyutuRecord;
    std::array<std::int16_t, ReviewPeriods> GijyutuPages{1, 1, 1};

    std::vector<ShokuinData> ShokuinList;
    std::int32_t ShokuinListCount = 0;
    std::vector<std::int32_t> ShokuinOrder;

    KihonInfoData KihonInfo;
    PeriodDatesData PeriodDates;
    KihonExtData KihonExt;
    KihonTextsData KihonTexts;
    KihonCodesData KihonCodes;
    KihonRefData KihonRef;
    std::array<GyosyuTextsData, ReviewPeriods> GyosyuTexts;
    std::array<ExtraEntryData, 15> ExtraEntries;
    ShinsaAdditionData ShinsaAddition;
    StoredSettingsData StoredSettings;
    std::array<std::uint8_t, 42> StoredBytes42{};
    std::array<std::uint8_t, 44> StoredBytes44{}; // the one block a reset leaves alone
    std::array<std::uint8_t, 260> StoredBytes260{};
    std::vector<TextListData> TextList;
    std::int32_t TextListCount = 1;
    std::vector<GyosyuValueData> GyosyuValueList; // GyosyuValueCount + 1 entries
    std::int32_t GyosyuValueCount = 0;
    NewItems21Data NewItems21;
    NewItems51Data NewItems51;

    // Statements.
    std::array<HojinZaimuData, StatementPeriods> HojinZaimu;
    std::array<KojinZaimuData, StatementPeriods> KojinZaimu;
    std::array<ZaimuLineFlagsData, StatementPeriods> ZaimuLineFlags{};
    std::array<ZaimuNotesData, StatementPeriods> ZaimuNotes;

    // Detailed statements of newer company files.
    ZaimuDetailTableData ZaimuDetailTable;
    ZaimuDetailGroupsData ZaimuDetailGroups;
    ZaimuDetailList151Data ZaimuDetailList151;
    ZaimuDetailTable101Data ZaimuDetailTable101;
    ZaimuDetailList101Data ZaimuDetailList101;
    KojinDetailTableBSData KojinDetailTableBS;
    KojinDetailTablePLData KojinDetailTablePL;
    KojinDetailListData KojinDetailListBS;
    KojinDetailListData KojinDetailListPL;
    GenkaDetailData GenkaDetail;
    DetailList41Data GenkaDetailList;
    DetailList41Data RiekiDetailList;
    RiekiDetailValuesData RiekiDetailValues;
    KengyoDetailData KengyoDetail;
    KengyoDetailListData KengyoDetailList;
    HankanTransferData HankanTransferTable;
    std::array<OtherLineHojinData, StatementPeriods> OtherLineHojin;
    std::array<OtherLineKojinData, StatementPeriods> OtherLineKojin;

    // Statements of the July-2006 format stored by company files 9.0 and later.  The reset leaves
    // them alone: only a company file of those versions fills them.
    std::array<std::int32_t, 21> ShinZaimuFlags{};
    std::array<std::array<QString, 81>, 21> ShinZaimuTexts;
    std::array<ShinZaimuSheetData, 21> ShinZaimuSheets;

    CompanyData();
    friend bool operator==(const CompanyData&, const CompanyData&) = default;
};

// Resets every company record to its empty state.
void InitAllData(CompanyData& data);
// Resets KihonExt alone (older files that lack the record).
void InitTypeKihonExt(CompanyData& data);
// Fills the label members of the detail records from the string table.
void InitZaimuLabels(CompanyData& data);

// The empty records, as the reset builds them.
HojinZaimuData EmptyHojinZaimu();
KojinZaimuData EmptyKojinZaimu();
ZaimuNotesData EmptyZaimuNotes();
ZaimuLineFlagsData DefaultZaimuLineFlags();

} // namespace nv
