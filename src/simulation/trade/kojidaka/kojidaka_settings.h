#pragma once

// The settings of the completed-amount simulation as its input window and the trade chooser edit
// them: the chosen trades in priority order, each with its current amount, step and limits on
// the step grid through the current amount, and the start command's checks and count.

#include "model/company_data.h"
#include "model/working_data.h"
#include "settings/app_settings.h"
#include "simulation/core/simulation_state.h"
#include "simulation/engine/odometer.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace nv {

// The limit of a typed or stepped limit; the automatic limits may go up to 99,999,999,999.
inline constexpr std::int64_t KojidakaEditLimit = 9'999'999'999;

// The trades whose applied flag is set in the base period (official codes, ascending).
std::vector<std::int16_t> AppliedTradeCodes(const CompanyData& company);

// When new data or a data review change has come since the trades were chosen, the trades are
// cleared (steps and limits stay) and the flag with them.  Returns whether it cleared.
bool HonourKojidakaGyosyuReset(SimulationState& state);

// Page 1 to page 2: the chosen trades (official codes in priority order, at most five) become the
// record's trades with their current amounts; a trade chosen before keeps its step and limits,
// the limits snapped onto the grid of its current amount when the step is above 0; a new trade
// starts at its current amount with step 0.
void TakeKojidakaTrades(KojidakaSimSetData& set, std::span<const std::int16_t> codes,
                        const WorkingData& work);

// The trade chooser's OK and the start of the automatic mode: the trades as given, each at its
// current amount with step 0; the old settings are not consulted.
void ChooseKojidakaTrades(KojidakaSimSetData& set, std::span<const std::int16_t> codes,
                          const WorkingData& work);

// The trade at `position` left the chosen list: the later trades' codes, steps and limits move up
// one place (current amounts do not) and the last place is cleared.
void RemoveKojidakaPosition(KojidakaSimSetData& set, std::size_t position);

// Page 3 edits.  A step typed: the step, both limits back to the current amount.  A limit typed:
// snapped onto the grid (limit 9,999,999,999).  A limit stepped by one step up or down: refused
// (false, nothing changed) beyond 0 or the limit, and while the step is 0.
void EditKojidakaStep(KojidakaSimSetData& set, std::size_t position, const Decimal& step);
void EditKojidakaLimit(KojidakaSimSetData& set, std::size_t position, bool upper, const Decimal& value);
bool StepKojidakaLimit(KojidakaSimSetData& set, std::size_t position, bool upper, int direction);

// The automatic mode: the trades as given at their current amounts, then the automatic steps and
// limits; SimRunDone.
void SetKojidakaAutomatic(SimulationState& state, std::span<const std::int16_t> codes,
                          const WorkingData& work, const AppOptionsData& options);

// The odometer of a run: one item per chosen trade, in thousand yen; nullopt when a trade's code,
// step or limit is not one a run can use.
struct KojidakaPlan {
    std::vector<OdometerItem> items;
    std::vector<int> tradeSlots; // the construction trade slot of each chosen trade
};
std::optional<KojidakaPlan> KojidakaRunPlan(const KojidakaSimSetData& set);

// The start command: a trade whose lower limit is above its upper limit stops it with " <label>の
// 下限が上限を上回っています。" (trades in priority order); a trade whose step is not above 0 runs at
// its current amount; the count of combinations the walk visits.
struct KojidakaStart {
    bool ok = false;
    QString message;
    std::int64_t comboCount = 0;
};
KojidakaStart StartKojidakaSimulation(KojidakaSimSetData& set);

} // namespace nv
