#pragma once

// The review side of the company data model: per-period review records, settlement information,
// basic information, technical staff and the records that are read from the company data file and
// written to the simulation file unchanged ("carried").  The member order and widths below are the
// file layout: every record lists its members in `walk`, which the file readers and the writer use
// to lay the record down, so a carried member must keep its exact type and place.

#include "model/grid.h"
#include "model/tagged.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace nv {

using Texts2 = std::array<QString, 2>;
using Texts3 = std::array<QString, 3>;

struct PeriodInfoData {
    QString carried1;
    Grid2<QString, 2, 2> PermitAuthority; // [0, 0] is printed on the result notice
    std::int16_t carried3 = 0;
    Texts2 PermitNumber;
    std::array<std::uint8_t, 3> BaseDate{}; // era year, month, day
    std::uint8_t CompanyForm = 1;           // 1 corporation, 2 sole proprietor
    std::uint8_t carried7 = 1;
    std::array<std::uint8_t, 2> carried8{2, 0};
    Texts2 carried9;
    QString FirmName;
    Texts3 FirmPhone;
    QString Representative;
    Texts2 PostCode;
    std::int32_t CityCode = 0;
    QString carried15;
    Texts2 Depreciation{QStringLiteral("0"), QString()};    // thousand yen, as text
    Texts2 DiscountedNotes{QStringLiteral("0"), QString()}; // thousand yen, as text
    // [0, 2] construction-industry employees, [0, 4] the second employee count, [1, 2] the
    // previous period's employee count.
    Grid2<std::int32_t, 2, 5> Counts;

    template <class W> void walk(W& w) {
        w(carried1), w(PermitAuthority), w(carried3), w(PermitNumber), w(BaseDate), w(CompanyForm),
            w(carried7), w(carried8), w(carried9), w(FirmName), w(FirmPhone), w(Representative), w(PostCode),
            w(CityCode), w(carried15), w(Depreciation), w(DiscountedNotes), w(Counts);
    }
    friend bool operator==(const PeriodInfoData&, const PeriodInfoData&) = default;
};

struct AgencyInfoData {
    Texts3 Names; // name, title, representative
    std::array<std::int32_t, 6> Numbers{};
    Texts3 Texts1;
    Texts3 Texts2_;

    template <class W> void walk(W& w) { w(Names), w(Numbers), w(Texts1), w(Texts2_); }
    friend bool operator==(const AgencyInfoData&, const AgencyInfoData&) = default;
};

struct ShinsaBaseData {
    std::array<std::uint8_t, 28> PermitKind{};   // 1 general, 2 special, 0 none
    std::array<std::int16_t, 28> AppliedTrade{}; // -1 applied, 0 not
    // Equity by company form (0 corporation, 1 sole proprietor) and period (0 base, 1 previous).
    Grid2<Tagged, 2, 2> Equity;
    std::uint8_t EquityAverage = 1; // 2: X2 averages the equity of two periods
    std::uint8_t StaffAverage = 1;  // 1: base period alone; else the two-period average
    std::int32_t StaffTotal = 0;
    std::int16_t EigyoYears = 0;
    std::array<std::int16_t, 2> carried8{};
    std::array<std::int16_t, 2> carried9{};
    QString FirmName;

    ShinsaBaseData() { Equity.fill(Tagged(std::int16_t{0})); }

    template <class W> void walk(W& w) {
        w(PermitKind), w(AppliedTrade), w(Equity), w(EquityAverage), w(StaffAverage), w(StaffTotal),
            w(EigyoYears), w(carried8), w(carried9), w(FirmName);
    }
    friend bool operator==(const ShinsaBaseData&, const ShinsaBaseData&) = default;
};

struct WInputData {
    // Labour-welfare answers: 0 no, 1 yes, 2 exempt; [2] is the number of unpaid-wage cases.
    std::array<std::uint8_t, 7> Fukushi{1, 1, 0, 1, 1, 1, 1};
    std::array<float, 32> Saigai{}; // entries 24, 26, 28, 30 are the four figures W uses
    std::array<std::int16_t, 3> Keiri{};
    std::array<Texts3, 10> carried4;

    template <class W> void walk(W& w) { w(Fukushi), w(Saigai), w(Keiri), w(carried4); }
    friend bool operator==(const WInputData&, const WInputData&) = default;
};

struct ShinsaSubRecord {
    std::array<std::int16_t, 4> Numbers{};
    std::array<QString, 4> Texts;

    template <class W> void walk(W& w) { w(Numbers), w(Texts); }
    friend bool operator==(const ShinsaSubRecord&, const ShinsaSubRecord&) = default;
};

struct ShinsaData {
    ShinsaBaseData Base;
    WInputData WInputs;
    std::array<ShinsaSubRecord, 8> carried3; // indexed 1..8 by the sibling program
    // Completed-construction amount per trade slot and year (0 base, 1 and 2 the years before),
    // thousand yen, held as typed.
    Grid2<Tagged, 33, 3> Kojidaka;
    Grid2<Plain4, 7, 2> carried5;
    Grid2<QString, 32, 5> carried6;
    std::uint8_t X1Average = 1; // 1 two-year average, 2 three-year average
    std::int16_t carried8 = 0;

    ShinsaData() { Kojidaka.fill(Tagged(std::int16_t{0})); }

    template <class W> void walk(W& w) {
        w(Base), w(WInputs), w(carried3), w(Kojidaka), w(carried5), w(carried6), w(X1Average), w(carried8);
    }
    friend bool operator==(const ShinsaData&, const ShinsaData&) = default;
};

struct BunsekiHeaderData {
    std::array<std::int32_t, 3> Numbers1{1, 0, 1};
    std::int32_t Number2 = 0;
    Texts3 Texts3_;
    std::int32_t Number4 = 1;
    QString Text5;
    std::int32_t Number6 = 1;
    QString Text7;
    QString Text8;
    QString Text9;
    std::array<std::int32_t, 3> Numbers10{};
    QString Text11;
    QString Text12;

    template <class W> void walk(W& w) {
        w(Numbers1), w(Number2), w(Texts3_), w(Number4), w(Text5), w(Number6), w(Text7), w(Text8), w(Text9),
            w(Numbers10), w(Text11), w(Text12);
    }
    friend bool operator==(const BunsekiHeaderData&, const BunsekiHeaderData&) = default;
};

struct BunsekiData {
    BunsekiHeaderData Header;
    Grid2<Plain4, 3, 2> Values;
    Grid2<QString, 32, 4> Texts1;
    std::array<QString, 8> Texts2_;
    std::array<QString, 32> Texts3_;

    template <class W> void walk(W& w) { w(Header), w(Values), w(Texts1), w(Texts2_), w(Texts3_); }
    friend bool operator==(const BunsekiData&, const BunsekiData&) = default;
};

// One stored line of the technical-staff roster.
struct GijyutuLineStoredData {
    std::array<QString, 4> PersonName; // [0] family name, [1] given name
    QString carried2;
    QString ContMark; // "+" when the line continues the person above
    std::array<std::int16_t, 5> QualCode{};
    std::array<std::uint8_t, 2> TradeNo{};
    QString carried6;
    std::array<QString, 10> carried7;

    template <class W> void walk(W& w) {
        w(PersonName), w(carried2), w(ContMark), w(QualCode), w(TradeNo), w(carried6), w(carried7);
    }
    friend bool operator==(const GijyutuLineStoredData&, const GijyutuLineStoredData&) = default;
};

inline constexpr int RosterLinesPerPage = 20;

struct GijyutuData {
    DynGrid2<GijyutuLineStoredData> Roster;   // [page, line], 20 lines a page
    Grid2<std::int32_t, 3, 28> PersonCount;   // point class (0 five, 1 two, 2 one point) x trade
    std::array<std::int32_t, 3> ClassCount{}; // persons by their best point class

    GijyutuData() { Roster.resize(1, RosterLinesPerPage); }

    template <class W> void walk(W& w) { w(Roster), w(PersonCount), w(ClassCount); }
    friend bool operator==(const GijyutuData&, const GijyutuData&) = default;
};

// An entry of the technical-staff name register; carried.  The layouts differ in the size of one
// text list (Texts18) and in whether the three members of ShokuinRecord follow.
template <std::size_t Texts18> struct ShokuinHead {
    QString t1;
    std::array<QString, 4> t2;
    QString t3;
    QString t4;
    std::array<std::int32_t, 10> n5{};
    QString t6;
    QString t7;
    std::array<std::int32_t, 2> n8{};
    QString t9;
    QString t10;
    QString t11;
    std::array<QString, 5> t12;
    std::array<QString, 5> t13;
    QString t14;
    std::array<QString, 4> t15;
    QString t16;
    QString t17;
    std::array<QString, Texts18> t18;
    std::int16_t n19 = 0;
    QString t20;
    QString t21;
    std::array<QString, 10> t22;

    template <class W> void walk(W& w) {
        w(t1), w(t2), w(t3), w(t4), w(n5), w(t6), w(t7), w(n8), w(t9), w(t10), w(t11), w(t12), w(t13), w(t14),
            w(t15), w(t16), w(t17), w(t18), w(n19), w(t20), w(t21), w(t22);
    }
    friend bool operator==(const ShokuinHead&, const ShokuinHead&) = default;
};

template <std::size_t Texts18> struct ShokuinRecord : ShokuinHead<Texts18> {
    std::array<std::uint8_t, 31> b23{};
    std::array<std::uint8_t, 31> b24{};
    std::array<std::int16_t, 8> n25{};

    template <class W> void walk(W& w) {
        ShokuinHead<Texts18>::walk(w);
        w(b23), w(b24), w(n25);
    }
    friend bool operator==(const ShokuinRecord&, const ShokuinRecord&) = default;
};

// The register entry in its current layout.
using ShokuinData = ShokuinRecord<16>;

struct KihonInfoData {
    QString PeriodName;
    std::array<QString, 6> Dates; // [0] start, [1] end (closing) date, [3] a further date
    QString t3;
    Texts2 CompanyName; // [0] the company name
    Texts2 CompanyKana; // [0] its reading
    Texts2 t6;
    Texts3 FirmAddress; // [0], [1] the address lines printed on the result notice
    Texts2 t8;
    Texts2 t9;
    Texts2 t10;
    QString t11;
    QString t12;
    QString t13;
    Texts3 t14;
    Texts3 t15;
    QString t16;
    std::array<QString, 11> t17;
    Texts2 t18;
    std::array<std::uint8_t, 2> b19{};
    QString t20;
    QString t21;
    QString t22;
    Texts3 t23;
    Texts3 t24;

    template <class W> void walk(W& w) {
        w(PeriodName), w(Dates), w(t3), w(CompanyName), w(CompanyKana), w(t6), w(FirmAddress), w(t8), w(t9),
            w(t10), w(t11), w(t12), w(t13), w(t14), w(t15), w(t16), w(t17), w(t18), w(b19), w(t20), w(t21),
            w(t22), w(t23), w(t24);
    }
    friend bool operator==(const KihonInfoData&, const KihonInfoData&) = default;
};

inline constexpr int PeriodDateRows = 15;

struct PeriodDatesData {
    std::array<QString, PeriodDateRows> PeriodText;
    std::array<QString, PeriodDateRows> StartDate;
    std::array<QString, PeriodDateRows> EndDate;
    std::array<QString, PeriodDateRows> OtherDate;

    template <class W> void walk(W& w) { w(PeriodText), w(StartDate), w(EndDate), w(OtherDate); }
    friend bool operator==(const PeriodDatesData&, const PeriodDatesData&) = default;
};

// Additional basic information of the older file layouts.
struct KihonExtData {
    Texts2 PeriodNames;  // periods 1 and 2
    Texts3 DatesPeriod1; // start, end, a further date
    Texts3 DatesPeriod2;
    std::array<QString, 11> Texts;
    std::array<std::int32_t, 11> Numbers{};
    std::array<Tagged, 11> Values;

    template <class W> void walk(W& w) {
        w(PeriodNames), w(DatesPeriod1), w(DatesPeriod2), w(Texts), w(Numbers), w(Values);
    }
    friend bool operator==(const KihonExtData&, const KihonExtData&) = default;
};

struct KihonTextsData {
    Texts2 t1;
    Texts3 t2;
    std::array<QString, 5> t3;

    template <class W> void walk(W& w) { w(t1), w(t2), w(t3); }
    friend bool operator==(const KihonTextsData&, const KihonTextsData&) = default;
};

struct KihonCodesData {
    std::array<std::int32_t, 31> Numbers{};
    std::array<QString, 31> Texts;

    template <class W> void walk(W& w) { w(Numbers), w(Texts); }
    friend bool operator==(const KihonCodesData&, const KihonCodesData&) = default;
};

struct KihonRefData {
    Texts3 Texts;
    std::array<std::int32_t, 3> Numbers{};

    template <class W> void walk(W& w) { w(Texts), w(Numbers); }
    friend bool operator==(const KihonRefData&, const KihonRefData&) = default;
};

struct GyosyuTextsData {
    // One entry per trade: four text columns of 21.
    std::array<std::array<std::array<QString, 21>, 4>, 28> Trades;

    template <class W> void walk(W& w) { w(Trades); }
    friend bool operator==(const GyosyuTextsData&, const GyosyuTextsData&) = default;
};

struct ExtraEntryData {
    std::array<QString, 5> Texts;
    std::array<QString, 11> List;

    template <class W> void walk(W& w) { w(Texts), w(List); }
    friend bool operator==(const ExtraEntryData&, const ExtraEntryData&) = default;
};

// Review items added to the data; older layouts have text lists of 31 instead of 32.
template <std::size_t TextCount> struct ShinsaAdditionRecord {
    std::array<std::array<QString, TextCount>, 5> Texts;
    std::int32_t Number = 0;
    std::array<Plain4, 10> Values1{};
    std::array<Plain4, 12> Values2{};
    std::array<std::int16_t, 4> Flags{};
    Grid2<Tagged, 33, 3> Amounts;
    Grid2<QString, 32, 5> Notes;

    template <class W> void walk(W& w) {
        w(Texts), w(Number), w(Values1), w(Values2), w(Flags), w(Amounts), w(Notes);
    }
    friend bool operator==(const ShinsaAdditionRecord&, const ShinsaAdditionRecord&) = default;
};
using ShinsaAdditionData = ShinsaAdditionRecord<32>;

struct StoredSettingsData {
    std::int16_t Number = -1;
    float Ratio = 5.0F;
    std::uint8_t Byte = 0;
    Tagged Value = Tagged(std::int16_t{0});

    template <class W> void walk(W& w) { w(Number), w(Ratio), w(Byte), w(Value); }
    friend bool operator==(const StoredSettingsData&, const StoredSettingsData&) = default;
};

struct TextListData {
    QString Text;

    template <class W> void walk(W& w) { w(Text); }
    friend bool operator==(const TextListData&, const TextListData&) = default;
};

struct GyosyuValueData {
    std::int16_t n1 = 0;
    QString t2;
    std::int16_t n3 = 0;
    Tagged v4;
    std::array<std::int16_t, 3> n5{};
    std::array<Tagged, 33> PerSlot;
    std::array<std::uint8_t, 396> Raw{};

    template <class W> void walk(W& w) { w(n1), w(t2), w(n3), w(v4), w(n5), w(PerSlot), w(Raw); }
    friend bool operator==(const GyosyuValueData&, const GyosyuValueData&) = default;
};

template <std::size_t N, std::size_t RawBytes> struct NewItemsData {
    std::array<QString, N> Texts;
    std::array<Tagged, N> Values;
    std::array<std::uint8_t, RawBytes> Raw{};

    template <class W> void walk(W& w) { w(Texts), w(Values), w(Raw); }
    friend bool operator==(const NewItemsData&, const NewItemsData&) = default;
};
using NewItems21Data = NewItemsData<21, 84>;
using NewItems51Data = NewItemsData<51, 204>;

} // namespace nv
