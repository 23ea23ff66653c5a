#pragma once

// The profit-appropriation input grid without its window: fourteen rows (heading rows among the
// ten items), the items' limits that the chosen definition lets the user change, the edits on
// the step grid of each item's current value (12 digits on every row), and the step.

#include "simulation/core/simulation_records.h"

#include <QString>

#include <array>

namespace nv {

inline constexpr int RiekiGridRows = 14; // row 0 the headings
inline constexpr int RiekiGridColumns = 4;

// Row captions (row 0 the column headings of `column`).
QString RiekiRowCaption(int row);
QString RiekiColumnHeading(int column); // "項目", "下限金額", "現在金額", "上限金額"
// The item of a grid row, -1 for the heading rows 0, 7, 9 and 12; the row of an item.
int RiekiRowItem(int row);
int RiekiItemRow(int item);

// Which limits the chosen definition lets the user change.
struct RiekiLimitFlags {
    std::array<bool, RiekiItems> lower{};
    std::array<bool, RiekiItems> upper{};
    friend bool operator==(const RiekiLimitFlags&, const RiekiLimitFlags&) = default;
};

// After a definition is loaded: a limit that may not be changed goes back to the current value;
// a changeable one keeps what was entered.
void LockRiekiLimits(RiekiSimSetData& set, const RiekiLimitFlags& flags);

bool RiekiLimitEditable(const RiekiSimSetData& set, const RiekiLimitFlags& flags, int item, bool upper);
// A limit typed: false when refused (locked, step 0, or not a number).
bool TypeRiekiLimit(RiekiSimSetData& set, const RiekiLimitFlags& flags, int item, bool upper,
                    const QString& text);
// "+" / "-" on a changeable limit.
void StepRiekiLimit(RiekiSimSetData& set, const RiekiLimitFlags& flags, int item, bool upper, int direction);
// The step box left: when the step changed, every limit back to its current value.
bool TakeRiekiStep(RiekiSimSetData& set, const QString& text);

QString RiekiInputCaption();
// "配当可能額：" and the distributable amount.
QString RiekiDistributableText(const RiekiSimSetData& set);

} // namespace nv
