#pragma once

// Records as older company data files store them, and their upgrades into the current records of
// the data model; plus the steps that several readers run after reading (period dates from the
// basic information, the "other" line records, the register's display order).  An upgrade copies
// member by member and leaves what the old shape lacks in its empty state.

#include "model/company_data.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace nv {

// The register entry of 8.5 to 9.2 files: the current entry with eight texts in place of its
// sixteen (t18).
using ShokuinData85 = ShokuinRecord<8>;

// The register entry of 7.x and 8.0-8.4 files: the 8.5 entry without its last three members.
using ShokuinData7 = ShokuinHead<8>;

// The W inputs of 7.x files: without the ten entries of three texts at the end.
struct WInputData7 {
    std::array<std::uint8_t, 7> Fukushi{1, 1, 0, 1, 1, 1, 1};
    std::array<float, 32> Saigai{};
    std::array<std::int16_t, 3> Keiri{};

    template <class W> void walk(W& w) { w(Fukushi), w(Saigai), w(Keiri); }
    friend bool operator==(const WInputData7&, const WInputData7&) = default;
};

// The review record of 7.x files.
struct ShinsaData7 {
    ShinsaBaseData Base;
    WInputData7 WInputs;
    std::array<ShinsaSubRecord, 8> carried3;
    Grid2<Tagged, 33, 3> Kojidaka;
    Grid2<Plain4, 7, 2> carried5;
    Grid2<QString, 32, 5> carried6;
    std::uint8_t X1Average = 1;
    std::int16_t carried8 = 0;

    ShinsaData7() { Kojidaka.fill(Tagged(std::int16_t{0})); }

    template <class W> void walk(W& w) {
        w(Base), w(WInputs), w(carried3), w(Kojidaka), w(carried5), w(carried6), w(X1Average), w(carried8);
    }
    friend bool operator==(const ShinsaData7&, const ShinsaData7&) = default;
};

// A roster line of 7.x files: without the last ten texts.
struct GijyutuLine7Data {
    std::array<QString, 4> PersonName;
    QString carried2;
    QString ContMark;
    std::array<std::int16_t, 5> QualCode{};
    std::array<std::uint8_t, 2> TradeNo{};
    QString carried6;

    template <class W> void walk(W& w) {
        w(PersonName), w(carried2), w(ContMark), w(QualCode), w(TradeNo), w(carried6);
    }
    friend bool operator==(const GijyutuLine7Data&, const GijyutuLine7Data&) = default;
};

struct GijyutuData7 {
    DynGrid2<GijyutuLine7Data> Roster;
    Grid2<std::int32_t, 3, 28> PersonCount;
    std::array<std::int32_t, 3> ClassCount{};

    GijyutuData7() { Roster.resize(1, RosterLinesPerPage); }

    template <class W> void walk(W& w) { w(Roster), w(PersonCount), w(ClassCount); }
    friend bool operator==(const GijyutuData7&, const GijyutuData7&) = default;
};

// The review addition of 8.0 to 8.3 files: text lists of 31 instead of 32.
using ShinsaAddition80Data = ShinsaAdditionRecord<31>;

// The per-trade texts of 8.0 to 8.2 files, one record per trade.
struct GyosyuTexts80Data {
    std::array<QString, 21> List1;
    std::array<QString, 21> List2;

    template <class W> void walk(W& w) { w(List1), w(List2); }
    friend bool operator==(const GyosyuTexts80Data&, const GyosyuTexts80Data&) = default;
};

// An extra entry of 8.5 files: three texts.
struct ExtraEntry85Data {
    std::array<QString, 3> Texts;

    template <class W> void walk(W& w) { w(Texts); }
    friend bool operator==(const ExtraEntry85Data&, const ExtraEntry85Data&) = default;
};

// The tangible-asset detail of 8.1 to 8.4 files: three columns instead of four.
struct ZaimuDetailGroups84Data {
    std::array<QString, 31> Amount1;
    std::array<QString, 31> Amount2;
    std::array<QString, 31> Amount3;

    template <class W> void walk(W& w) { w(Amount1), w(Amount2), w(Amount3); }
    friend bool operator==(const ZaimuDetailGroups84Data&, const ZaimuDetailGroups84Data&) = default;
};

// Two text lists of 8.1 to 8.4 files that nothing uses.
struct DetailTexts84Data {
    std::array<QString, 15> List1;
    std::array<QString, 15> List2;

    template <class W> void walk(W& w) { w(List1), w(List2); }
    friend bool operator==(const DetailTexts84Data&, const DetailTexts84Data&) = default;
};

// Upgrades; each copies what the old shape has and leaves the rest empty.
ShokuinData85 UpgradeShokuin7(const ShokuinData7& old);
ShokuinData UpgradeShokuin85(const ShokuinData85& old);
// The whole register: ShokuinList and ShokuinListCount from the entries read.
void UpgradeShokuin7(const std::vector<ShokuinData7>& old, std::vector<ShokuinData85>& upgraded);
void UpgradeShokuin85(const std::vector<ShokuinData85>& old, CompanyData& data);
ShinsaData UpgradeShinsa7(const ShinsaData7& old);
// Copies the roster line by line for pages 0..pages-1 and lines 0..19, then the counts.
void UpgradeGijyutu7(const GijyutuData7& old, std::int16_t pages, GijyutuData& target);
ShinsaAdditionData UpgradeShinsaAddition80(const ShinsaAddition80Data& old);
ExtraEntryData UpgradeExtraEntry85(const ExtraEntry85Data& old);
// Columns 0 to 2; the label column keeps what it held.
void CopyDetailGroups84(const ZaimuDetailGroups84Data& old, ZaimuDetailGroupsData& target);
// Entries 0..8 of both lists of each trade into GyosyuTexts[0]; everything else stays empty.
void CopyGyosyuTexts80(const std::array<GyosyuTexts80Data, 28>& old, CompanyData& data);

// Rows 0 to 2 of PeriodDates from KihonInfo and KihonExt.
void FillPeriodDates(CompanyData& data);
// The same for 8.0 files: rows 1 and 2 get only their start and end dates.
void FillPeriodDates80(CompanyData& data);
// The "other" line records of slots 0 to 2 from the balance sheets.
void BuildSonotaLines(CompanyData& data);
// ShokuinOrder := 0 .. ShokuinListCount - 1.
void RebuildShokuinOrder(CompanyData& data);

} // namespace nv
