#pragma once

// The employee-count simulation: every construction-employee count from a lower to an upper limit
// (at most 500), ranked by 0.1 X2, with the P of one chosen trade.  The limits cannot go below the
// technical staff (the construction employees include them) nor above 999,999.

#include "model/review_model.h"
#include "simulation/core/simulation_state.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace nv {

inline constexpr std::int32_t SyokuinLimitMax = 999'999;
inline constexpr std::int32_t SyokuinCaseMax = 500;

// The technical staff of the base period: the persons of the roster with points in some trade.
std::int32_t SyokuinTechnicalStaff(const ReviewModel& model);

// At loading: limits both 0 become the current construction-employee count.
void PrepareSyokuinLimits(SyokuinSimSetData& set, const WorkingData& work);

// A limit typed into a box, as stored when the box is left: not a number is 0, made positive and
// rounded to a whole number, raised to the technical staff and capped at 999,999.
std::int32_t SyokuinLimitFromText(const QString& text, std::int32_t technicalStaff);
// The keypad plus and minus: the limit moved by `change`, kept within the technical staff and
// 999,999.
std::int32_t SteppedSyokuinLimit(std::int32_t limit, std::int32_t change, std::int32_t technicalStaff);

// The start command: lower above upper ("下限が上限を上回っています。") or more than 500 counts
// ("件数が多すぎます。N件\n500件以内にして下さい。") stop it; else Count, the cases scored and
// ranked (CurRank reset), SimRunDone.  The model is not changed.
struct SyokuinStart {
    bool ok = false;
    QString message;
};
SyokuinStart StartSyokuinSimulation(const ReviewModel& model, SimulationState& state);
// Its two halves: the checks of the limits, and the cases of limits that passed them.
SyokuinStart CheckSyokuinLimits(const SyokuinSimSetData& set);
void RunSyokuinCases(const ReviewModel& model, SimulationState& state);

// "おまかせ": the automatic limits, then the start.
SyokuinStart StartSyokuinAutomatic(const ReviewModel& model, SimulationState& state);

// The result list: CurRank = the rank of the case with the count unchanged, 0 when the limits
// leave it out.
void FillSyokuinList(SimulationState& state);

// P of trade slot `slot` for every case in rank order, and for the count unchanged.
struct SyokuinP {
    std::vector<std::int16_t> cases;
    std::int16_t current = 0;
};
SyokuinP SyokuinPColumn(const ReviewModel& model, const SimulationState& state, int slot);

// The case onto the model's counts as they stand: both employee counts move by its change.
void ApplySyokuinCase(ReviewModel& model, const SyokuinSimCaseData& c);
void ApplySyokuinCase(WorkingData& work, const SyokuinSimCaseData& c);

QStringList SyokuinLogLines(const SyokuinSimCaseData& c);
// Keeping a case: the log entry, the counts, the data marked changed.
void KeepSyokuinCase(ReviewModel& model, SimulationState& state, const SyokuinSimCaseData& c);

} // namespace nv
