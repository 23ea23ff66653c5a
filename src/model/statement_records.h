#pragma once

// The statement side of the company data model: corporate and sole-proprietor statements of each
// period with their display labels, the allowance flags of liability lines, the note texts, and the
// detailed statements that newer company files carry.  As for the review records, `walk` lists
// the members in file order.

#include "model/grid.h"
#include "model/tagged.h"

#include <QString>

#include <array>
#include <cstdint>

namespace nv {

// Corporate statements of one period; amounts in thousand yen.  Lines are addressed by value
// index; the label arrays are display rows (with section headings), so label and value indexes of
// the same line differ.
struct HojinZaimuData {
    std::array<Tagged, 121> BSValue;
    std::array<Tagged, 81> PLValue;
    std::array<Tagged, 41> GenkaValue;  // completed-construction cost report
    std::array<Tagged, 41> RiekiValue;  // profit appropriation
    std::array<Tagged, 21> KengyoValue; // side-business cost
    std::array<QString, 131> BSLabel;
    std::array<QString, 91> PLLabel;
    std::array<QString, 41> GenkaLabel;
    std::array<QString, 41> RiekiLabel;

    template <class W> void walk(W& w) {
        w(BSValue), w(PLValue), w(GenkaValue), w(RiekiValue), w(KengyoValue), w(BSLabel), w(PLLabel),
            w(GenkaLabel), w(RiekiLabel);
    }
    friend bool operator==(const HojinZaimuData&, const HojinZaimuData&) = default;
};

// Sole-proprietor statements of one period.
struct KojinZaimuData {
    std::array<Tagged, 61> BSValue;
    std::array<Tagged, 61> PLValue;
    std::array<QString, 61> BSLabel;
    std::array<QString, 61> PLLabel;

    template <class W> void walk(W& w) { w(BSValue), w(PLValue), w(BSLabel), w(PLLabel); }
    friend bool operator==(const KojinZaimuData&, const KojinZaimuData&) = default;
};

// Which optional liability lines count as allowances: flags 0..3 stand for balance-sheet lines
// 67..70, flags 4..12 for lines 72..80 and flags 13..17 for lines 85..89.
using ZaimuLineFlagsData = std::array<std::uint8_t, 28>;

// Balance-sheet line of a liability flag; -1 for flags that stand for no line.
int ZaimuLineFlagLine(int flag);

struct ZaimuNotesData {
    Grid2<QString, 26, 3> Notes1;
    Grid2<QString, 10, 3> Notes2;
    Grid2<QString, 4, 3> Notes3;
    Grid2<QString, 4, 3> Notes4;
    Grid2<QString, 4, 3> Notes5;

    template <class W> void walk(W& w) { w(Notes1), w(Notes2), w(Notes3), w(Notes4), w(Notes5); }
    friend bool operator==(const ZaimuNotesData&, const ZaimuNotesData&) = default;
};

// Detailed statements: the first index is the statement line (item), the second the detail row;
// amounts are texts in yen.

struct ZaimuDetailTableData {
    Grid2<QString, 151, 11> Amount;
    Grid2<QString, 151, 11> Text;

    template <class W> void walk(W& w) { w(Amount), w(Text); }
    friend bool operator==(const ZaimuDetailTableData&, const ZaimuDetailTableData&) = default;
};

struct ZaimuDetailGroupsData {
    std::array<QString, 31> Amount1;
    std::array<QString, 31> Amount2;
    std::array<QString, 31> Amount3;
    std::array<QString, 31> Label;

    template <class W> void walk(W& w) { w(Amount1), w(Amount2), w(Amount3), w(Label); }
    friend bool operator==(const ZaimuDetailGroupsData&, const ZaimuDetailGroupsData&) = default;
};

template <std::size_t N> struct DetailTextListData {
    std::array<QString, N> Amount;
    std::array<QString, N> Text;

    template <class W> void walk(W& w) { w(Amount), w(Text); }
    friend bool operator==(const DetailTextListData&, const DetailTextListData&) = default;
};
using ZaimuDetailList151Data = DetailTextListData<151>;
using ZaimuDetailList101Data = DetailTextListData<101>;
using KojinDetailListData = DetailTextListData<81>;

struct ZaimuDetailTable101Data {
    Grid2<QString, 101, 16> Amount;
    Grid2<QString, 101, 16> Text;
    Grid2<std::uint8_t, 101, 16> Flag;

    template <class W> void walk(W& w) { w(Amount), w(Text), w(Flag); }
    friend bool operator==(const ZaimuDetailTable101Data&, const ZaimuDetailTable101Data&) = default;
};

struct KojinDetailTableBSData {
    Grid2<QString, 81, 11> Amount;
    Grid2<QString, 81, 11> Text;

    template <class W> void walk(W& w) { w(Amount), w(Text); }
    friend bool operator==(const KojinDetailTableBSData&, const KojinDetailTableBSData&) = default;
};

struct KojinDetailTablePLData {
    Grid2<QString, 81, 11> Amount;
    Grid2<QString, 81, 11> Text;
    Grid2<std::uint8_t, 81, 11> Flag;

    template <class W> void walk(W& w) { w(Amount), w(Text), w(Flag); }
    friend bool operator==(const KojinDetailTablePLData&, const KojinDetailTablePLData&) = default;
};

template <std::size_t N> struct GenkaDetailGroup {
    std::array<Tagged, N + 1> Value;
    std::array<QString, N + 1> Text;
    std::array<std::uint8_t, N + 1> Flag{};

    template <class W> void walk(W& w) { w(Value), w(Text), w(Flag); }
    friend bool operator==(const GenkaDetailGroup&, const GenkaDetailGroup&) = default;
};

// Detail of the completed-construction cost report, in five groups.
struct GenkaDetailData {
    GenkaDetailGroup<10> Group1;
    GenkaDetailGroup<20> Group2;
    GenkaDetailGroup<10> Group3;
    GenkaDetailGroup<40> Group4;
    GenkaDetailGroup<5> Group5;

    template <class W> void walk(W& w) { w(Group1), w(Group2), w(Group3), w(Group4), w(Group5); }
    friend bool operator==(const GenkaDetailData&, const GenkaDetailData&) = default;
};

template <std::size_t N> struct DetailValueListData {
    std::array<Tagged, N> Value;
    std::array<QString, N> Text;

    template <class W> void walk(W& w) { w(Value), w(Text); }
    friend bool operator==(const DetailValueListData&, const DetailValueListData&) = default;
};
using DetailList41Data = DetailValueListData<41>;
using KengyoDetailListData = DetailValueListData<21>;

template <std::size_t N> struct DetailValueTableData {
    Grid2<Tagged, N, 6> Value;
    Grid2<QString, N, 6> Text;

    template <class W> void walk(W& w) { w(Value), w(Text); }
    friend bool operator==(const DetailValueTableData&, const DetailValueTableData&) = default;
};
using RiekiDetailValuesData = DetailValueTableData<41>;
using KengyoDetailData = DetailValueTableData<21>;

// One selling, general and administrative expense line and how it is transferred.
struct HankanTransferRow {
    QString Text;
    Tagged Value;
    std::array<std::int32_t, 7> Kind{4, 4, 4, 4, 4, 4, 0};
    std::array<double, 7> Ratio{};
    std::array<Tagged, 7> Amount;

    HankanTransferRow() {
        for (int i = 0; i < 6; ++i)
            Amount[static_cast<std::size_t>(i)] = Tagged(std::int16_t{0});
    }

    template <class W> void walk(W& w) { w(Text), w(Value), w(Kind), w(Ratio), w(Amount); }
    friend bool operator==(const HankanTransferRow&, const HankanTransferRow&) = default;
};

struct HankanTransferData {
    std::array<HankanTransferRow, 21> Rows;
    std::int32_t Number = 0;
    std::array<Tagged, 4> Totals;

    template <class W> void walk(W& w) { w(Rows), w(Number), w(Totals); }
    friend bool operator==(const HankanTransferData&, const HankanTransferData&) = default;
};

// Freely named "other" lines of the statements: ten (corporate) or seven (sole proprietor) groups
// of 21 values, then as many groups of 21 names.
template <std::size_t Groups> struct OtherLineData {
    std::array<std::array<Tagged, 21>, Groups> Value;
    std::array<std::array<QString, 21>, Groups> Name;

    template <class W> void walk(W& w) { w(Value), w(Name); }
    friend bool operator==(const OtherLineData&, const OtherLineData&) = default;
};
using OtherLineHojinData = OtherLineData<10>;
using OtherLineKojinData = OtherLineData<7>;

// Statements in the format published in July 2006, as newer company files store them; carried.
// Files that use them (flag [0] = 1) are refused by the open command after the read.
struct ShinZaimuSheetData {
    std::array<QString, 51> Texts;
    std::array<Tagged, 1071> Values;
    std::array<QString, 5> Notes;

    template <class W> void walk(W& w) { w(Texts), w(Values), w(Notes); }
    friend bool operator==(const ShinZaimuSheetData&, const ShinZaimuSheetData&) = default;
};

} // namespace nv
