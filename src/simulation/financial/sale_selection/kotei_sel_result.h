#pragma once

// The sale selection result grid without its window: the tax column, one narrow column per
// candidate (sold "○" or kept "×"), the six amounts of a case, the current row, the case that
// sells nothing and the preview of a case by the sale apply.

#include "model/review_model.h"
#include "simulation/core/simulation_state.h"
#include "simulation/engine/result_columns.h"
#include "simulation/financial/family_common.h"

#include <QStringList>

#include <vector>

namespace nv {

std::vector<SimResultColumn> KoteiSelResultColumns(const KoteiSimSetData& set, bool ryuhoTaxOn);
QStringList KoteiSelCurrentCells(const KoteiSimSetData& set, const SummaryFigures& saved);
QStringList KoteiSelCaseCells(const KoteiSimSetData& set, const KoteiSimCaseData& c);
bool KoteiSelCaseUnchanged(const KoteiSimCaseData& c);
void PreviewKoteiSelCase(ReviewModel& model, const KoteiSimCaseData& c);
// "売却する：○　売却しない：×"
QString KoteiSelMarksLegend();

} // namespace nv
