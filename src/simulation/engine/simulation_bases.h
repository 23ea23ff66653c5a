#pragma once

// The simulation bases: the current figures of a family's rows copied from the working summary,
// truncated toward zero, with every row's limits set to its current value.  The input windows run
// their family's base when they load; the automatic drivers run it before the automatic limits.

#include "model/working_data.h"
#include "simulation/core/simulation_records.h"

#include <array>

namespace nv {

// The summary items of the twenty-one balance-sheet rows.
inline constexpr std::array<SummaryItem, TaisyakuItems> TaisyakuRowItems{
    siGenkinYokin,   siUketoriTegata,    siMisyunyuUrikake,    siMiseiShisyutu,    siSonotaRyudoShisan,
    siKoteiShisan,   siKurinobeShisan,   siShiharaiTegata,     siMibaraiKaikake,   siTankiKariire,
    siMiseiUkeire,   siSonotaRyudoFusai, siShasaiChokiKariire, siSonotaKoteiFusai, siShihonkin,
    siShihonJunbi,   siSonotaShihonJoyo, siRiekiJunbi,         siNiniTsumitate,    siTaisyakuMisyobun,
    siTegataWaribiki};

// The summary items of the eleven profit-and-loss rows.
inline constexpr std::array<SummaryItem, SonekiItems> SonekiBaseItems{
    siKojidaka,           siKengyoUriage,   siZairyoGaichu,         siKeihiRomu,
    siHankanhi,           siUketoriRisoku,  siSonotaEigyogaiSyueki, siShiharaiRisoku,
    siSonotaEigyogaiHiyo, siTokubetsuRieki, siTokubetsuSonshitsu};

// The cost items that hold depreciation, and the depreciation amount itself.
inline constexpr std::array<SummaryItem, SyokyakuItems> SyokyakuBaseItems{
    siKeihiRomu, siHankanhi, siSonotaEigyogaiHiyo, siTokubetsuSonshitsu, siSyokyakuJisshi};

// The five debts: short-term loans, bonds and long-term loans, payables, other current
// liabilities and other fixed liabilities (その他固定負債, not the total of the fixed liabilities).
inline constexpr std::array<SummaryItem, SaimuItems> SaimuBaseItems{
    siTankiKariire, siShasaiChokiKariire, siMibaraiKaikake, siSonotaRyudoFusai, siSonotaKoteiFusai};

void SetTaisyakuSimBase(TaisyakuSimSetData& set, const WorkingData& work);
void SetSonekiSimBase(SonekiSimSetData& set, const WorkingData& work);
// Only ItemTotal: the current shares and limits stay as they are.
void SetSyokyakuSimBase(SyokyakuSimSetData& set, const WorkingData& work);
void SetSaimuSimBase(SaimuSimSetData& set, const WorkingData& work);

} // namespace nv
