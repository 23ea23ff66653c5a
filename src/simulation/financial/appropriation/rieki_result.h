#pragma once

// The profit-appropriation result grid without its window: the tax column (always, written as
// plain digits) and one column per item whose limits the definition made changeable, the current
// row, a case's cells, the case of the unchanged data and the preview of a case.

#include "model/review_model.h"
#include "simulation/core/simulation_state.h"
#include "simulation/engine/result_columns.h"
#include "simulation/financial/appropriation/rieki_input.h"
#include "simulation/financial/family_common.h"

#include <QStringList>

#include <vector>

namespace nv {

// The items that get a column: those with a changeable lower or upper limit, in item order.
std::vector<int> RiekiShownItems(const RiekiLimitFlags& flags);
std::vector<SimResultColumn> RiekiResultColumns(const std::vector<int>& shownItems, bool ryuhoTaxOn);
QStringList RiekiCurrentCells(const RiekiSimSetData& set, const SummaryFigures& saved,
                              const std::vector<int>& shownItems);
QStringList RiekiCaseCells(const RiekiSimCaseData& c, const std::vector<int>& shownItems);
// All ten changes 0 (a case that changes only item 9 is not the unchanged data).
bool RiekiCaseUnchanged(const RiekiSimCaseData& c);
void PreviewRiekiCase(ReviewModel& model, const RiekiSimCaseData& c);

} // namespace nv
