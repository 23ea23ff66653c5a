#pragma once

// What every page of the result notice reads: the company, the working data, the scores of the
// last recalculation, the scoring tables, the calculation options and the program's options
// (colours).  The pages read it and write nothing into it.

#include "model/score_engine.h"
#include "model/x1_average.h"
#include "notice/pages/page_grid.h"
#include "settings/app_settings.h"

#include <QString>

#include <array>

namespace nv {

struct NoticeData {
    ScoreContext context; // the engine's view of the data; the pages only read through it
    const Scores& scores;
    const AppOptionsData& options;

    const CompanyData& company() const { return context.company; }
    const WorkingData& work() const { return context.work; }
    const ScoringTables& tables() const { return context.tables; }
    const ShinsaData& shinsa() const { return context.company.ShinsaRecord[context.company.CurPeriod]; }
    bool threeYear() const { return IsThreeYearAverage(shinsa()); }

    // Colour `index` of the options.
    ColourValue graph(int index) const;
    // Colour `index` for numbers in tables: the chart colour when the option says so, else the
    // window text.
    ColourValue number(int index) const;
};

// The text of a figure that the current data does not give (its sum table holds no row for it).
QString MissingScoreText();

// Whether the P of the trades rests on a value that no table row gave.
inline bool PMissing(const Scores& scores) {
    return scores.X2NoRow || scores.WNoRow;
}

// The trade slots in the notice's display order (each sub-trade under its parent): the 31 scored
// slots, then other work.
inline constexpr std::array<int, 32> DisplaySlots{0,  28, 1,  2,  3,  4,  29, 5,  6,  7,  8,
                                                  9,  10, 30, 11, 12, 13, 14, 15, 16, 17, 18,
                                                  19, 20, 21, 22, 23, 24, 25, 26, 27, 31};
// The position of a slot (0..31) in DisplaySlots.
int DisplayIndex(int slot);
// The sub-trade shown under a construction trade (0 -> 28, 4 -> 29, 10 -> 30), else -1.
int SubTradeOf(int slot);

} // namespace nv
