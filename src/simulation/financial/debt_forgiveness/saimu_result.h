#pragma once

// The debt-forgiveness result grid without its window: the family's columns after the rank,
// score, P and grade (the tax change, the gain and the five debts), the cells of the current row
// and of a case, the case that is the unchanged data, and the preview of a case.

#include "model/review_model.h"
#include "simulation/core/simulation_state.h"
#include "simulation/engine/result_columns.h"
#include "simulation/financial/family_common.h"

#include <QStringList>

#include <vector>

namespace nv {

std::vector<SimResultColumn> SaimuResultColumns(std::int32_t bookNonOperating, bool ryuhoTaxOn);
// The current row: the tax (item 58), the gain item where the gain is booked, the five debts.
QStringList SaimuCurrentCells(const SaimuSimSetData& set, const SummaryFigures& saved,
                              std::int32_t bookNonOperating);
QStringList SaimuCaseCells(const SaimuSimCaseData& c);
// No debt forgiven: the case of the unchanged data.
bool SaimuCaseUnchanged(const SaimuSimCaseData& c);
// The case put on the open data from the data as it stands (the preview's base), the Y inputs
// rebuilt; the tax change is the case's own.
void PreviewSaimuCase(ReviewModel& model, std::int32_t bookNonOperating, const SaimuSimCaseData& c);

} // namespace nv
