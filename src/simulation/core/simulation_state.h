#pragma once

// Everything the single-item simulations share: the settings and cases of every family and the
// flags that the input, calculation and result windows, the main window, the full-automatic
// simulation and the reverse calculation follow.  What only the windows use to coordinate (the
// key handed to an input window, a result window's way back to its settings) is the windows' own.  The case
// arrays live on the heap, so the state itself can be held anywhere.

#include "simulation/core/simulation_records.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace nv {

// Everything of the simulation state but the families' case arrays: the settings records, the
// flags and the small lists.  This is what a snapshot of the
// data keeps and what a sub-simulation starts from; the case arrays belong to the run that filled
// them.
struct SimulationSettings {
    // Settings per family.
    SonekiSimSetData SonekiSimSet;
    TaisyakuSimSetData TaisyakuSimSet;
    RiekiSimSetData RiekiSimSet;
    SyokyakuSimSetData SyokyakuSimSet;
    SaimuSimSetData SaimuSimSet;
    // Where a forgiven debt is booked: 0 extraordinary gain, 1 non-operating income.
    std::int32_t SaimuBookNonOperating = 0;
    KoteiSimSetData KoteiSimSet;
    KojidakaSimSetData KojidakaSimSet;
    KojiSelSimSetData KojiSelSimSet;
    SyokuinSimSetData SyokuinSimSet;

    // Other technical staff.  GijyutuSimGyosyu: the chosen trades, their count in element 5.
    std::array<std::int16_t, 6> GijyutuSimGyosyu{};
    std::vector<GijyutuSimCodePage> GijyutuSimNewCode; // one page per roster page
    std::vector<GijyutuSimCodePage> GijyutuSimOldCode; // the roster's codes before the simulation
    std::array<std::int16_t, TradeCount> GijyutuSimZBefore{};
    std::array<std::int16_t, TradeCount> GijyutuSimValBefore{};
    std::array<std::int32_t, TradeCount> GijyutuSimValAfter{};
    std::array<std::int16_t, TradeCount> GijyutuSimZAfter{};
    std::vector<GijyutuComboData> GijyutuSimCombos; // the last search's feasible combinations, listed
    std::int16_t GijyutuSimSelNo = 0;               // the No. of the combination the result shows

    // Bad-debt allowance: KashihSimSet(i, j) of a 2 x 2 array; the cases are an n x 2 array.
    Grid2<KashihSimSetData, 2, 2> KashihSimSet;
    DynGrid2<SaimuSimCaseData> KashihSimCases;

    // Shared state.
    std::int32_t SimKind = 0;         // kind of the last loaded result window
    bool SimCancel = false;           // the last enumeration gave no result
    std::int32_t SimComboCount = 0;   // combinations of the next enumeration
    bool SimRunDone = false;          // the working data carries simulated changes
    bool SimKekkaOpen = false;        // an interactive result window is open
    bool OmakaseRunning = false;      // the full-automatic simulation is active
    bool GyakusanRunning = false;     // the reverse calculation runs
    bool DataDirty = false;           // the working data has unsaved changes
    bool SimHistoryExists = false;    // the simulation log holds applied simulations
    bool RyuhoTaxOn = false;          // the retained-earnings tax applies
    bool KojidakaGyosyuReset = false; // the next input window of kind 0 clears its trades
    bool KojiSelGyosyuReset = false;  // ... of kind 5 its works
    bool KoteiAssetReset = false;     // ... of kinds 8 and 9 its assets
    friend bool operator==(const SimulationSettings&, const SimulationSettings&) = default;
};

// The settings and the case arrays.  A family's array grows to what its last walk kept (each
// family's cap in SimulationRecords) and keeps that size until a larger walk; a fresh state holds
// no case at all.
struct SimulationState : SimulationSettings {
    std::vector<SonekiSimCaseData> SonekiSimCases;
    std::vector<TaisyakuSimCaseData> TaisyakuSimCases;
    std::vector<RiekiSimCaseData> RiekiSimCases;
    std::vector<SyokyakuSimCaseData> SyokyakuSimCases;
    std::vector<SaimuSimCaseData> SaimuSimCases;
    std::vector<KoteiSimCaseData> KoteiSimCases;
    std::vector<KojidakaSimCaseData> KojidakaSimCases;
    std::vector<KojiSelSimCaseData> KojiSelSimCases;
    std::vector<SyokuinSimCaseData> SyokuinSimCases; // sized by each run to its Count

    SimulationSettings& settings() { return *this; }
    const SimulationSettings& settings() const { return *this; }
    friend bool operator==(const SimulationState&, const SimulationState&) = default;
};

// Empties the settings of every family for new or reverted data: limits, current values, steps
// and counts become 0, the cost ratios of the completed-amount simulation 0, the order of use of
// the fixed-asset proceeds short-term loans, long-term loans, cash; and the next input windows of
// the completed-amount, works-choice and fixed-asset simulations start from a fresh choice.
// Scores, ranks, item flags, the case arrays and the other members stay as they are.
void InitSimSets(SimulationState& state);

} // namespace nv
