#pragma once

// The fixed-asset sale result grid without its window: the tax column and the three amounts a
// case splits the proceeds into (cash, short-term and long-term loans), the current row, a case's
// cells and the preview of a case by the sale apply.  No case is the unchanged data: every case
// sells the offered assets.

#include "model/review_model.h"
#include "simulation/core/simulation_state.h"
#include "simulation/engine/result_columns.h"
#include "simulation/financial/family_common.h"

#include <QStringList>

#include <vector>

namespace nv {

std::vector<SimResultColumn> KoteiResultColumns(bool ryuhoTaxOn);
QStringList KoteiCurrentCells(const KoteiSimSetData& set, const SummaryFigures& saved);
QStringList KoteiCaseCells(const KoteiSimCaseData& c);
// The score change of a sale case, "+#,##0;-#,##0;0" as this grid writes it.
QString KoteiScoreChangeText(double change);
void PreviewKoteiCase(ReviewModel& model, const KoteiSimSetData& set, const KoteiSimCaseData& c);

} // namespace nv
