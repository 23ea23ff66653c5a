#pragma once

// The review summary and the working data that the scores and the simulations work on: the
// summary of the statements for three periods, the base period's working copy of it, the
// per-trade amounts of the base year, the W inputs, the working technical-staff roster and the
// staff counts.  Built from the company data after a company file was opened, restored from a
// simulation file, changed by the data review and by every applied simulation.

#include "model/decimal.h"
#include "model/grid.h"
#include "model/tagged.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace nv {

inline constexpr int SummaryItemCount = 81;
inline constexpr int SummaryPeriods = 3;
inline constexpr int KojidakaSlots = 33; // trade slots 0..31 and the total, 32
inline constexpr int GijyutuTrades = 28; // construction trades counted for Z
inline constexpr int GijyutuClasses = 3; // 0 five points, 1 two points, 2 one point
inline constexpr int GijyutuLinesPerPage = 20;

// The figures of the review summary, in the order of the summary arrays.  Amounts are thousand
// yen.
enum SummaryItem : int {
    siRyudoShisan = 0,      // 流動資産
    siGenkinYokin,          // 現金預金
    siUketoriTegata,        // 受取手形
    siMisyunyuUrikake,      // 完成工事未収入金・売掛金
    siMiseiShisyutu,        // 未成工事支出金
    siSonotaRyudoShisan,    // その他の流動資産
    siKashidaoreRyudo,      // 貸倒引当金(流動)
    siKoteiShisan,          // 固定資産
    siKashidaoreToshi,      // 貸倒引当金(投資)
    siKurinobeShisan,       // 繰延資産
    siKaigyoKaihatsu,       // 10 開業費・研究費及び開発費
    siShisanGokei,          // 資産合計
    siRyudoFusai,           // 流動負債合計
    siShiharaiTegata,       // 支払手形
    siMibaraiKaikake,       // 工事未払金＋買掛金
    siTankiKariire,         // 短期借入金
    siMibaraiHojinZei,      // 未払法人税等
    siMiseiUkeire,          // 未成工事受入金
    siHikiateRyudo,         // 引当金
    siSonotaRyudoFusai,     // その他の流動負債
    siKoteiFusai,           // 20 固定負債合計
    siShasaiChokiKariire,   // 社債・新株予約権付社債・長期借入金
    siHikiateKotei,         // 固定負債引当金合計
    siSonotaKoteiFusai,     // その他固定負債
    siFusaiGokei,           // 負債合計
    siShihonkin,            // 資本金
    siShinkabuHaraikomi,    // 新株式払込金
    siShihonJoyo,           // 資本剰余金
    siShihonJunbi,          // 資本準備金
    siSonotaShihonJoyo,     // その他資本剰余金
    siRiekiJoyo,            // 30 利益剰余金
    siNiniTsumitate,        // 任意積立金
    siTaisyakuMisyobun,     // 当期未処分利益
    siShihonGokei,          // 資本合計
    siFusaiShihonGokei,     // 負債資本合計
    siTegataWaribiki,       // 受取手形割引高
    siUriage,               // 売上高
    siKojidaka,             // 完成工事高
    siKengyoUriage,         // 兼業事業売上高
    siUriageGenka,          // 売上原価
    siKojiGenka,            // 40 完成工事原価
    siZairyoGaichu,         // 材料費・外注費・労務外注費
    siKeihiRomu,            // 経費(労務外注費除く)・労務費
    siKengyoGenka,          // 兼業事業売上原価
    siKengyoShiire,         // (兼業)当期商品仕入高、材料費、うち外注加工費
    siUriageSoRieki,        // 売上総利益
    siHankanhi,             // 販売費及び一般管理費
    siEigyoRieki,           // 営業利益
    siEigyogaiSyueki,       // 営業外収益
    siUketoriRisoku,        // 受取利息配当金
    siSonotaEigyogaiSyueki, // 50 その他営業外収益
    siEigyogaiHiyo,         // 営業外費用
    siShiharaiRisoku,       // 支払利息
    siSonotaEigyogaiHiyo,   // その他営業外費用
    siKeijoRieki,           // 経常利益
    siTokubetsuRieki,       // 特別利益
    siTokubetsuSonshitsu,   // 特別損失
    siZeibikimaeRieki,      // 税引前当期純利益
    siHojinZeito,           // 法人税・住民税及び事業税
    siHojinZeiChosei,       // 法人税等調整額
    siTokiJunRieki,         // 60 当期純利益
    siSonekiMisyobun,       // 当期未処分利益
    siSyokyakuJisshi,       // 当期減価償却実施額
    siRiekiMisyobun,        // 当期未処分利益(利益処分)
    siTsumitateTorikuzushi, // 任意積立金取崩額
    siTorikuzushiGokei,     // 任意積立金取崩額合計
    siRiekiShobun,          // 利益処分額
    siJunbiTsumitate,       // 準備金・資本金・積立金
    siHaitoSyoyo,           // 株主配当金・役員賞与金
    siJikiKurikoshi,        // 次期繰越利益
    siJoyoShobunMoto,       // 70 その他資本剰余金
    siJoyoShobunGaku,       // その他資本剰余金処分額
    siJoyoHaito,            // 配当金
    siJoyoShobunSonota,     // その他資本剰余金処分額
    siJoyoJikiKurikoshi,    // その他資本剰余金次期繰越額
    siRiekiJunbi,           // 利益準備金
    siTochiSaihyoka,        // 土地再評価差額金
    siKabushikiHyoka,       // 株式等評価差額金
    siJikoKabushiki,        // 自己株式
    siZenkiKurikoshi,       // 前期繰越利益
    siJikoHaraikomi,        // 80 自己株式払込金
};
static_assert(siJikoHaraikomi == SummaryItemCount - 1);

// The caption of a summary item: string 41900 + item of the string table, except the net profit
// (item 60), whose string names another figure and which is captioned "当期純利益" instead.
// Empty for an index outside 0..80.
QString SummaryItemLabel(int item);

// One line of the working technical-staff roster.
struct GijyutuLineData {
    QString LineName;                        // family name, one blank, given name
    QString LineMark;                        // "+" when the line continues the person above
    std::array<std::int16_t, 5> LineQual{};  // qualification codes, 0 none
    std::array<std::uint8_t, 2> LineTrade{}; // trade slot + 1, 0 none

    template <class W> void walk(W& w) { w(LineName), w(LineMark), w(LineQual), w(LineTrade); }
    friend bool operator==(const GijyutuLineData&, const GijyutuLineData&) = default;
};
using GijyutuPage = std::array<GijyutuLineData, GijyutuLinesPerPage>;

// What the staff counts were last counted from: each roster line as far as the counting reads it,
// the tables counted with and the counts that came out.  A full recalculation counts again only
// when any of them differs, so the counts it uses are always those of the roster and tables as
// they are now, whoever changed them and however.  Kept by the staff counting alone.
struct GijyutuCountSource {
    // A line's five codes, two trade numbers and whether its LineMark is "+", packed into two
    // words so that comparing the roster with the one counted costs two compares a line.
    struct Line {
        std::uint64_t codes = 0;
        std::uint64_t rest = 0;
        friend bool operator==(const Line&, const Line&) = default;
    };
    std::uint64_t tables = 0; // the generation of the prepared qualification lookup; 0 none
    std::vector<Line> lines;  // the lines of the roster pages, page by page
    Grid2<std::int32_t, GijyutuTrades, GijyutuClasses> counts{};
    std::array<std::int32_t, GijyutuClasses> classCounts{};
    friend bool operator==(const GijyutuCountSource&, const GijyutuCountSource&) = default;
};

// The stored completed amount of year 1 or 2 of one trade slot (Kojidaka(slot, year) of the base
// review record) as the averages read it when it is a plain whole number, kept beside the cell it
// was read from: an amount is read from its text once per change of the cell, not once per
// evaluation.  A cell counts as unchanged only while it shares its text with the copy kept here
// (any change of a text makes it a text of its own) or equals it as a number.
struct KojidakaReading {
    Tagged cell;
    std::optional<std::int64_t> whole; // nullopt: not a plain whole number, read in full
    bool read = false;
    friend bool operator==(const KojidakaReading&, const KojidakaReading&) = default;
};

// The review summary and the working data of the one open company.  A fresh object is in the
// state that InitWorkData establishes.
struct WorkingData {
    // The summary of the statements: item (first index) by period (0 base, 1 previous, 2 the one
    // before), thousand yen.  Plain copies of statement cells keep the cell's kind (a text cell
    // stays a text); computed items hold decimals.
    Grid2<Tagged, SummaryItemCount, SummaryPeriods> Summary;

    // The base period's working copy of the summary, thousand yen: the input of every score.  Held
    // as plain decimals rather than tagged values because the score engine reads these figures
    // hundreds of thousands of times per simulation; the simulation file stores them as tagged
    // decimals.
    std::array<Decimal, SummaryItemCount> WorkSummary{};

    // The base review record's equity with its indexes exchanged: SummaryExtra(p, f) =
    // Equity(f, p); (0, 0) is the corporate equity of the base period, which the Y inputs later
    // replace by the equity computed from the working summary.
    Grid2<Tagged, 2, 2> SummaryExtra;

    // Completed-construction amount of the base year per trade slot as a number (slot 32 the
    // stored total), thousand yen.
    std::array<Tagged, KojidakaSlots> KojidakaAmount;

    // W inputs of the base period.
    std::array<std::uint8_t, 7> WFukushi{}; // labour-welfare answers
    std::array<float, 4> WSaigai{};         // the four accident figures
    std::array<std::int16_t, 3> WKeiri{};   // accountant counts
    std::int32_t WBosai = 0;                // disaster-prevention agreement, 0 or 1

    // The working technical-staff roster, GijyutuList[page][line].  The list may hold more pages
    // than GijyutuListPages (a simulation file is read with one spare page); only the first
    // GijyutuListPages pages are the roster.
    std::vector<GijyutuPage> GijyutuList;
    std::int16_t GijyutuListPages = 1;

    // Persons per construction trade slot and point class: GijyutuCount(slot, class).
    Grid2<std::int32_t, GijyutuTrades, GijyutuClasses> GijyutuCount;
    // Persons by their best point class.
    std::array<std::int32_t, GijyutuClasses> GijyutuClassCount{};
    // [0] construction-industry employees (the X2 input), [1] the second employee count.
    std::array<std::int32_t, 2> SyokuinCount{};

    // Where GijyutuCount and GijyutuClassCount last came from (see GijyutuCountSource).
    GijyutuCountSource GijyutuCountedFrom;
    // The readings of the stored amounts of years 1 and 2, [slot * 2 + year - 1]; kept by the
    // score engine alone.
    std::array<KojidakaReading, KojidakaSlots * 2> KojidakaReadings;

    WorkingData();
    friend bool operator==(const WorkingData&, const WorkingData&) = default;
};

} // namespace nv
