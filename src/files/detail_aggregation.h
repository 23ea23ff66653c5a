#pragma once

// The sums of the detailed statements that company files of version 8.5 and later carry: the
// detail rows of each statement line are added up into the line lists of the detailed
// statements, with every subtotal and total, in a fixed order.  Nothing but these line lists is
// written; the summary statements that the review uses are read from the file as stored.

#include "model/company_data.h"

#include <QString>

#include <optional>

namespace nv {

// Runs the whole aggregation.  Best effort: a cell that is not a number counts as nothing, a
// step that fails is skipped; nothing is reported.
void CalcZaimuDetails(CompanyData& data);

// The plain text of a number as the line lists hold it: at most 15 significant digits, no
// leading blank, no grouping; nullopt for a value that is not finite.
std::optional<QString> DetailNumberText(double value);

} // namespace nv
