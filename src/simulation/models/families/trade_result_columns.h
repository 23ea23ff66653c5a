#pragma once

// The pieces of the result grids that the two per-trade families lay out themselves (completed
// amount and works choice): a trade's P with its grade beside it, a change of an amount, and the
// input that is a panel of pages with steps of its own in place of the shared limit grid.

#include "model/rank_tables.h"
#include "simulation/models/sim_family.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>

namespace nv {

// A column of the unchanged data's text and a case's text.
SimResultColumn ResultColumn(QStringList headings, int width, QString current,
                             std::function<QString(std::int64_t c)> caseText);
// A case's change of an amount ("+#,##0;-#,##0;0") under the current figure as given.
SimResultColumn ChangeColumn(QStringList headings, int width, QString current,
                             std::function<Decimal(std::int64_t c)> delta);
// A trade's P: the unchanged data's, then a case's.
SimResultColumn PColumn(QStringList headings, int width, std::int16_t currentP,
                        std::function<std::int16_t(std::int64_t c)> caseP);
// The grade of a trade's P (shown with RankView), centred; empty for a trade without a slot of the
// rank tables.  The unchanged data's row shows the grade of `currentP`, or nothing without one.
SimResultColumn GradeColumn(QStringList headings, const RankTables& ranks, int slot,
                            std::optional<std::int16_t> currentP,
                            std::function<std::int16_t(std::int64_t c)> caseP);

// The input is the family's panel of pages, with a step per trade: no shared step, no limit grid.
void UsePagesForLimits(SimFamily& family);

} // namespace nv
