#pragma once

// The results of the score engine and what it needs besides the company data: the scores of the
// review (X1, X2, Y, Z, W and the overall P per trade) with the parts that the result notice and
// the simulations show, and the calculation options.

#include "model/decimal.h"

#include <array>
#include <cstdint>

namespace nv {

struct CompanyData;
struct WorkingData;
struct ScoringTables;

inline constexpr int YInputCount = 40;
inline constexpr int YIndicatorCount = 12; // indicators are numbered 1..12
inline constexpr int YGroupCount = 4;
inline constexpr int ScoredSlots = 31; // trade slots 0..27 and the sub-trades 28..30

// Every score of the base period.  A fresh object is all zero; each routine of the engine writes
// only its own members, and a step that fails leaves the member it would have written as it was.
struct Scores {
    // Overall score P and X1 per trade slot 0..30; Z per construction trade 0..27 (a sub-trade
    // shares the Z of its parent).
    std::array<std::int16_t, ScoredSlots> PScore{};
    std::array<std::int16_t, ScoredSlots> X1Score{};
    std::array<std::int16_t, 28> ZScore{};
    std::int16_t X2Score = 0;
    std::int16_t YScore = 0;
    std::int16_t WScore = 0;

    // Y: the 40 inputs of the indicators (thousand yen), the indicators (index 1..12; 0 unused) as
    // used (rounded, special cases and limits applied) and as shown (before the limits), the group
    // scores unrounded and rounded, the chart positions in percent of the limits and S.
    std::array<Decimal, YInputCount> YInputs{};
    std::array<Decimal, YIndicatorCount + 1> YRatio{};
    std::array<Decimal, YIndicatorCount + 1> YRatioView{};
    std::array<Decimal, YGroupCount> YGroup{};
    std::array<Decimal, YGroupCount> YGroupView{};
    std::array<Decimal, YIndicatorCount + 1> YRatioPos{};
    // The indicator values and chart positions as the company's file gave them, before any
    // simulation changed the working data; the result notice compares with them.
    std::array<Decimal, YIndicatorCount + 1> YRatioViewBefore{};
    std::array<Decimal, YIndicatorCount + 1> YRatioPosBefore{};
    std::array<Decimal, YGroupCount> YGroupPos{};
    Decimal YCompositeS;
    // The values the chart positions were last computed from (set: computed at all), so that an
    // evaluation that leaves an indicator as it was does not work its position out again.  Kept by
    // CalcY alone.
    struct PositionSource {
        std::array<Decimal, YIndicatorCount + 1> ratio{};
        std::array<Decimal, YGroupCount> group{};
        std::array<bool, YIndicatorCount + 1> ratioSet{};
        std::array<bool, YGroupCount> groupSet{};
        friend bool operator==(const PositionSource&, const PositionSource&) = default;
    } YPositionSource;

    // X2 parts.
    std::int16_t X2JikoScore = 0;
    std::int16_t X2SyokuinScore = 0;

    // W parts; the disaster-prevention bonus exists under the 2006 rules only.
    std::uint8_t WEigyoScore = 0;
    std::uint8_t WSaigaiScore = 0;
    std::uint8_t WKeiriScore = 0;
    float WFukushiScore = 0;
    std::uint8_t WBosaiScore = 0;

    // The sum tables of X2 and W match their key exactly; a sum that no row holds leaves X2Score
    // (WScore) as it was, a value of some earlier data.  These say so, so that nothing shows the
    // stale value as a score; the P of every trade is then built on it too.
    bool X2NoRow = false;
    bool WNoRow = false;

    // Technical-staff value per construction trade, from which Z is looked up.
    std::array<std::int32_t, 28> GijyutuValue{};

    friend bool operator==(const Scores&, const Scores&) = default;
};

// The calculation options of the settings that the scores depend on.
struct CalcOptions {
    // Rounding of the average completed-construction amounts: [0] the average of the two years
    // before the base year (three-year average only), [1] the final average.  0 rounds up (away
    // from zero), 1 rounds down (toward zero), 2 rounds half away from zero.
    std::array<std::int32_t, 2> Fraction{1, 1};
    // Total of the three-year average: 0 the sum of the per-trade averages, 1 the average of the
    // stored period totals.
    std::int32_t KankoCalc = 0;
    // Sales of the indicators: 0 completed-construction revenue plus side-business revenue, 1 the
    // statement's total sales.
    std::int32_t SaleFlg = 0;
};

// What one evaluation works on.  The engine keeps no state of its own: a simulation evaluates a
// case on a copy of the working data and its own Scores without touching the company the user
// sees.  The working data is written by the steps that own parts of it (the equity figure of the
// Y inputs, the staff counts).
struct ScoreContext {
    const CompanyData& company;
    WorkingData& work;
    const ScoringTables& tables;
    CalcOptions options;
};

} // namespace nv
