#pragma once

// The settings and case records of the single-item simulations, one settings record and one case
// type per family, with their members in declaration order.  Amounts are tagged values holding
// exact decimals (thousand yen unless noted) or empty (which counts as 0).  "Item" is a row of the
// family's input grid, numbered from 0.

#include "model/grid.h"
#include "model/tagged.h"
#include "model/trade_slots.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace nv {

// A 16-bit truth value as the simulation records and the simulation file keep it: -1 true, 0 false.
using Bool16 = std::int16_t;
inline constexpr Bool16 True16 = -1;
inline constexpr Bool16 False16 = 0;

// The simulation kinds (`SimKind`): the print settings and reports are chosen by them.
namespace SimKinds {
inline constexpr std::int32_t Kojidaka = 0; // completed-construction amount
inline constexpr std::int32_t Taisyaku = 1; // balance sheet
inline constexpr std::int32_t Soneki = 2;   // profit and loss
inline constexpr std::int32_t Rieki = 3;    // profit appropriation
inline constexpr std::int32_t Syokyaku = 4; // depreciation
inline constexpr std::int32_t KojiSel = 5;  // choice of uncompleted or completed works
inline constexpr std::int32_t Gijyutu = 6;  // other technical staff
inline constexpr std::int32_t Syokuin = 7;  // employee count
inline constexpr std::int32_t Kotei = 8;    // fixed-asset sale
inline constexpr std::int32_t KoteiSel = 9; // fixed-asset sale selection (shares the records of 8)
inline constexpr std::int32_t Saimu = 10;   // debt forgiveness
inline constexpr std::int32_t Kashih = 11;  // bad-debt allowance (no windows)
inline constexpr int Count = 12;
} // namespace SimKinds

// Items per family.
inline constexpr std::size_t SonekiItems = 11;
inline constexpr std::size_t TaisyakuItems = 21;
inline constexpr std::size_t RiekiItems = 10;
inline constexpr std::size_t SyokyakuItems = 5; // the last of the case deltas is the total
inline constexpr std::size_t SaimuItems = 5;
inline constexpr std::size_t KashihItems = 5;
inline constexpr std::size_t KojidakaTrades = 5;
inline constexpr std::size_t KojiSelWorks = 10;
inline constexpr std::size_t KojiSelAmounts = 9;
inline constexpr std::size_t KoteiAssets = 10;
inline constexpr std::size_t KoteiAssetValues = 3; // sale price, book value, gain
inline constexpr std::size_t KoteiRepayRows = 6;

// Room of the fixed case arrays.
inline constexpr std::size_t SonekiCaseRoom = 2000;
inline constexpr std::size_t TaisyakuCaseRoom = 2000;
inline constexpr std::size_t RiekiCaseRoom = 2000;
inline constexpr std::size_t SyokyakuCaseRoom = 2000;
inline constexpr std::size_t SaimuCaseRoom = 10000;
inline constexpr std::size_t KoteiCaseRoom = 2000;
inline constexpr std::size_t KojidakaCaseRoom = 10000;
inline constexpr std::size_t KojiSelCaseRoom = 1024; // every combination of ten works

// Common member meanings: `Count` the cases of the last run (the used length of the case array);
// `Upper`, `Current`, `Lower` an item's upper limit, current value and lower limit; `Tani` the
// step; `CurScore` the score of the unchanged data; `CurRank` the rank that the unchanged data
// takes among the cases; `FilterCount` the cases that the result window's filter leaves;
// `PageTop` the first case of each printed page of the filtered list, element p for page p from 1
// (element 0 is 0); `ItemUsed` whether an item takes part in a full-automatic sub-simulation.  In
// the cases: `Rank` the 1-based position after sorting, `Delta` an item's change against
// `Current`, `TaxDelta` the change of the tax total, `Score` the case's score.

// Profit and loss (kind 2).
struct SonekiSimSetData {
    std::int32_t Count = 0;
    std::int32_t FilterCount = 0; // cases marked "*" (profit unchanged) at the last fill
    std::array<Tagged, SonekiItems> Upper;
    std::array<Tagged, SonekiItems> Current; // the eleven profit-and-loss amounts
    std::array<Tagged, SonekiItems> Lower;
    std::array<Bool16, SonekiItems> ItemUsed{};
    Tagged Tani;
    double CurScore = 0;
    std::int16_t CurRank = 0;
    std::vector<std::int32_t> PageTop;
    friend bool operator==(const SonekiSimSetData&, const SonekiSimSetData&) = default;
};

struct SonekiSimCaseData {
    std::int16_t Rank = 0;
    std::array<Tagged, SonekiItems> Delta;
    Tagged TaxDelta; // 0 for variant 0
    double Score = 0;
    // False when neither the pre-tax profit nor the tax changes (and always for variant 0).
    Bool16 ProfitChanged = False16;
    friend bool operator==(const SonekiSimCaseData&, const SonekiSimCaseData&) = default;
};

// Balance sheet (kind 1).
struct TaisyakuSimSetData {
    std::int32_t Count = 0;
    std::array<Tagged, TaisyakuItems> Upper;
    std::array<Tagged, TaisyakuItems> Current;
    std::array<Tagged, TaisyakuItems> Lower;
    std::array<Bool16, TaisyakuItems> ItemUsed{};
    Tagged Tani;
    double CurScore = 0;
    std::int32_t CurRank = 0;
    std::int32_t CurP = 0; // P of the unchanged data for the chosen trade
    friend bool operator==(const TaisyakuSimSetData&, const TaisyakuSimSetData&) = default;
};

struct TaisyakuSimCaseData {
    std::int32_t Rank = 0;
    std::array<Tagged, TaisyakuItems> Delta;
    Tagged TaxDelta;
    double Score = 0;
    std::int32_t P = 0; // the case's P for the chosen trade
    friend bool operator==(const TaisyakuSimCaseData&, const TaisyakuSimCaseData&) = default;
};

// Profit appropriation (kind 3).
struct RiekiSimSetData {
    std::int32_t Count = 0;
    std::array<Tagged, RiekiItems> Upper;
    std::array<Tagged, RiekiItems> Current;
    std::array<Tagged, RiekiItems> Lower;
    Tagged Tani;
    Tagged HyokaSagaku; // valuation differences deducted from the distributable amount
    Tagged HaitouKanou; // the distributable amount
    double CurScore = 0;
    friend bool operator==(const RiekiSimSetData&, const RiekiSimSetData&) = default;
};

struct RiekiSimCaseData {
    std::int16_t Rank = 0;
    std::array<Tagged, RiekiItems> Delta;
    double Score = 0;
    Tagged TaxDelta;
    friend bool operator==(const RiekiSimCaseData&, const RiekiSimCaseData&) = default;
};

// Depreciation (kind 4).
struct SyokyakuSimSetData {
    std::int32_t Count = 0;
    std::array<Tagged, SyokyakuItems> Upper;
    // The whole current amount of the cost item that holds the depreciation part.
    std::array<Tagged, SyokyakuItems> ItemTotal;
    std::array<Tagged, SyokyakuItems> Current;
    std::array<Tagged, SyokyakuItems> Lower;
    Tagged Tani;
    double CurScore = 0;
    std::int16_t CurRank = 0;
    friend bool operator==(const SyokyakuSimSetData&, const SyokyakuSimSetData&) = default;
};

struct SyokyakuSimCaseData {
    std::int16_t Rank = 0;
    std::array<Tagged, SyokyakuItems> Delta; // [4] the total
    Tagged TaxDelta;
    double Score = 0;
    friend bool operator==(const SyokyakuSimCaseData&, const SyokyakuSimCaseData&) = default;
};

// Debt forgiveness (kind 10).
struct SaimuSimSetData {
    std::int32_t CurRank = 0;
    std::int32_t Count = 0;
    std::array<Tagged, SaimuItems> Upper;
    std::array<Tagged, SaimuItems> Current;
    std::array<Tagged, SaimuItems> Lower;
    Tagged Tani;
    double CurScore = 0;
    friend bool operator==(const SaimuSimSetData&, const SaimuSimSetData&) = default;
};

// Also the layout of the bad-debt allowance cases.
struct SaimuSimCaseData {
    std::int32_t Rank = 0;
    std::array<Tagged, SaimuItems> Delta;
    Tagged TaxDelta;
    double Score = 0;
    friend bool operator==(const SaimuSimCaseData&, const SaimuSimCaseData&) = default;
};

// Fixed-asset sale and sale selection (kinds 8 and 9).  The simulation file keeps `SellFlag` and
// `Asset` in these shapes.
struct KoteiSimSetData {
    std::int32_t Count = 0;
    std::array<Bool16, KoteiAssets> SellFlag{}; // asset offered for sale
    // Six rows of upper limits, then six of current values, then six of lower limits:
    // Repay[r], Repay[6 + r], Repay[12 + r] for row r.
    std::array<Tagged, 3 * KoteiRepayRows> Repay;
    Tagged Tani;
    Tagged BookTotal; // book values of the assets offered
    Tagged SaleTotal; // sale prices of the assets offered
    // Use of the proceeds in priority order: 0 cash, 1 short-term loans, 2 long-term loans.
    std::array<std::int16_t, 3> RepayOrder{};
    std::array<std::int16_t, KoteiAssets> Candidate{}; // asset indexes of the selection candidates
    std::int16_t CandidateCount = 0;
    // Asset(asset, value): value 0 sale price, 1 book value, 2 gain; the asset index runs fastest.
    Grid2<Tagged, KoteiAssets, KoteiAssetValues> Asset;
    double CurScore = 0;
    std::int16_t CurRank = 0;
    friend bool operator==(const KoteiSimSetData&, const KoteiSimSetData&) = default;
};

struct KoteiSimCaseData {
    std::int16_t Rank = 0;
    std::array<Bool16, KoteiAssets + 1> Sold{};
    std::array<Tagged, KoteiRepayRows> Delta;
    Tagged TaxDelta;
    double Score = 0;
    Tagged BookTotal; // book values of the assets sold in the case
    friend bool operator==(const KoteiSimCaseData&, const KoteiSimCaseData&) = default;
};

// Completed-construction amount (kind 0).
struct KojidakaSimSetData {
    std::int32_t Count = 0;
    std::int32_t FilterCount = 0;                      // cases whose total amount is unchanged
    std::array<std::int16_t, KojidakaTrades> Gyosyu{}; // official codes in priority order
    std::int16_t GyosyuCount = 0;
    std::array<Tagged, KojidakaTrades> Upper;
    std::array<Tagged, KojidakaTrades> Current;
    std::array<std::int16_t, KojidakaTrades> CurP{}; // P per simulated trade of the unchanged data
    std::array<Tagged, KojidakaTrades> Lower;
    std::array<Tagged, KojidakaTrades> Tani; // a step per trade
    // 0 an amount change is spread by the current cost ratios, 1 all goes to subcontracting.
    std::int16_t RatioMode = 0;
    std::array<float, 4> Ratio{}; // the cost composition in percent
    std::vector<std::int32_t> PageTop;
    std::int16_t CurRank = 0;
    friend bool operator==(const KojidakaSimSetData&, const KojidakaSimSetData&) = default;
};

struct KojidakaSimCaseData {
    std::int16_t Rank = 0;
    std::array<std::int16_t, KojidakaTrades> P{};
    std::array<Tagged, KojidakaTrades> Delta;
    std::array<std::int16_t, KojidakaTrades + 1> GyosyuRank{}; // rank per trade
    Tagged TotalDelta;
    // Changes of materials and subcontracting, labour and expenses, selling and administration.
    std::array<Tagged, 3> CostDelta;
    Tagged ProfitDelta; // change of ordinary profit
    Tagged TaxDelta;
    friend bool operator==(const KojidakaSimCaseData&, const KojidakaSimCaseData&) = default;
};

// Choice of uncompleted or completed works (kind 5).  The simulation file keeps `WorkGyosyu` and
// `Work` in these shapes.
struct KojiSelSimSetData {
    std::int32_t Count = 0;
    // GyosyuList(0, i) the trade codes in priority order, GyosyuList(1, i) whether the trade has
    // works; 2 x GyosyuCount.
    DynGrid2<std::int16_t> GyosyuList;
    std::int16_t GyosyuCount = 0;
    std::array<std::int16_t, KojiSelWorks> WorkGyosyu{}; // trade code of each work, 0 for none
    std::array<std::int16_t, KojiSelWorks> WorkIndex{};  // table position of each valid work, in order
    std::int16_t WorkCount = 0;                          // valid works
    // Work(work, amount): nine amounts for each of the ten works; the work index runs fastest.
    Grid2<Tagged, KojiSelWorks, KojiSelAmounts> Work;
    std::array<Tagged, KojiSelAmounts> Current;
    std::vector<std::int32_t> PageTop;
    std::vector<std::int16_t> CurP; // P per trade of the unchanged data, as the result window keeps it
    std::int16_t CurRank = 0;
    friend bool operator==(const KojiSelSimSetData&, const KojiSelSimSetData&) = default;
};

struct KojiSelSimCaseData {
    std::int16_t Rank = 0;
    // P of each trade of the priority list, by its position there (GyosyuList), not by its trade
    // slot: positions 0 .. GyosyuCount - 1.
    std::array<std::int16_t, SlotCount> P{};
    std::array<Tagged, SlotCount - 1> GyosyuDelta; // completed amount added per trade slot
    Tagged TaxDelta;
    std::array<std::int16_t, KojiSelWorks> Choice{}; // -1 the work completes this period, 0 it stays open
    std::array<Tagged, KojiSelAmounts> Delta;
    std::vector<std::int16_t> GyosyuRank; // rank per trade
    friend bool operator==(const KojiSelSimCaseData&, const KojiSelSimCaseData&) = default;
};

// Employee count (kind 7).
struct SyokuinSimSetData {
    std::int32_t Count = 0;
    std::int32_t Upper = 0; // employee counts
    std::int32_t Lower = 0;
    double CurScore = 0;
    std::int16_t CurRank = 0;
    friend bool operator==(const SyokuinSimSetData&, const SyokuinSimSetData&) = default;
};

struct SyokuinSimCaseData {
    std::int16_t Rank = 0;
    std::int32_t Staff = 0; // the count tried
    std::int32_t Delta = 0; // its change
    double Score = 0;
    friend bool operator==(const SyokuinSimCaseData&, const SyokuinSimCaseData&) = default;
};

// Bad-debt allowance (kind 11): no window fills it.
struct KashihSimSetData {
    std::int32_t Lead = 0; // leading field, no meaning of its own
    std::int32_t Count = 0;
    std::array<Tagged, KashihItems> Upper;
    std::array<Tagged, KashihItems> Current;
    std::array<Tagged, KashihItems> Lower;
    Tagged Tani;
    std::int32_t Spare1 = 0; // two fields without use
    std::int32_t Spare2 = 0;
    friend bool operator==(const KashihSimSetData&, const KashihSimSetData&) = default;
};

// Other technical staff (kind 6): the pair of new trade numbers of every roster line of a page,
// Codes(pair, line).
using GijyutuSimCodePage = Grid2<std::uint8_t, 2, 20>;

inline constexpr int GijyutuMaxChosen = 5;

// A feasible combination of the technical-staff search: its No. (its row in the list) and the
// bracket steps per chosen trade in priority order.
struct GijyutuComboData {
    std::int16_t No = 0;
    std::array<std::int16_t, GijyutuMaxChosen> Steps{};
    friend bool operator==(const GijyutuComboData&, const GijyutuComboData&) = default;
};

} // namespace nv
