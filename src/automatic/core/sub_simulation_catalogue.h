#pragma once

// The catalogue of sub-simulations that the full-automatic simulation and the reverse calculation
// run without asking for limits: presets of the single-item simulations, each named by a code of
// a family letter and four digits ("t0006", "s1001").  Which codes serve which management
// indicator, their descriptions and the rows a balance-sheet or profit-and-loss code varies are
// texts of the string table; the rules that tie a code to them are here.

#include "model/decimal.h"
#include "model/working_data.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace nv {

// The target of a run: management indicator 0 to 11 (X1 to X12) or all of them.
inline constexpr int OmakaseTargetAll = 12;
inline constexpr int OmakaseTargetCount = 13;

enum class SubSimFamily {
    Kojidaka, // k: completed-construction amount per trade
    Taisyaku, // t: balance sheet
    Soneki,   // s: profit and loss
    Syokyaku, // g: depreciation amount
    Saimu,    // d: debt forgiveness
};

// A code taken apart; nullopt for anything that is not a family letter and four digits.
struct SubSimCode {
    SubSimFamily family;
    int number;
};
std::optional<SubSimCode> ParseSubSimCode(const QString& code);

// The codes offered for a target, in list order (empty for a target out of range).
int OmakaseListCount(int target);
std::vector<QString> OmakaseCodes(int target);
// The indicator's name for targets 0 to 11, "" for all.
QString OmakaseTargetName(int target);

// What the catalogue says of a code; "" and -1 for a code it does not know.
int SubSimDescriptionIndex(const QString& code);
QString SubSimDescription(const QString& code);
QString SubSimIconKey(const QString& code);
// The variant the family's enumeration runs: 1 for bill discounting (t0016) and the cost changes
// that move profit and taxes (s1001, s1002), 0 otherwise.
int SubSimVariant(const QString& code);
// The rows a balance-sheet (21 flags) or profit-and-loss (11 flags) code varies; empty for the
// other families.
std::vector<bool> SubSimRowMask(const QString& code);

// The depreciation sub-simulation cannot run while the depreciation amount exceeds the costs
// that carry it (DepreciationWithinCosts).
bool SyokyakuGuardApplies(const std::array<Decimal, SummaryItemCount>& workSummary);

// One entry of a check list of codes: key, text and icon, ticked.
struct SubSimListItem {
    QString code;
    QString text;
    QString iconKey;
    bool checked = true;
};
// The check list of a target: every code ticked, except the depreciation code while its guard
// applies (unticked without a word).
std::vector<SubSimListItem> OmakaseCheckList(int target,
                                             const std::array<Decimal, SummaryItemCount>& workSummary);
// A tick set by hand: refused, with the guard's message, for the depreciation code while its
// guard applies.  True when the tick may stay.
bool MayTickSubSim(const QString& code, const std::array<Decimal, SummaryItemCount>& workSummary);

} // namespace nv
