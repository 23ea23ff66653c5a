#pragma once

// The depreciation result grid without its window: the tax column and the five item columns,
// the current row (the whole items), a case's changes, the case of the unchanged split and the
// preview of a case.

#include "model/review_model.h"
#include "simulation/core/simulation_state.h"
#include "simulation/engine/result_columns.h"
#include "simulation/financial/family_common.h"

#include <QStringList>

#include <vector>

namespace nv {

std::vector<SimResultColumn> SyokyakuResultColumns(bool ryuhoTaxOn);
QStringList SyokyakuCurrentCells(const SyokyakuSimSetData& set, const SummaryFigures& saved);
QStringList SyokyakuCaseCells(const SyokyakuSimCaseData& c);
bool SyokyakuCaseUnchanged(const SyokyakuSimCaseData& c);
void PreviewSyokyakuCase(ReviewModel& model, const SyokyakuSimCaseData& c);

} // namespace nv
