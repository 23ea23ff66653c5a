#pragma once

// How a family's result grid is laid out, whoever lists its cases: the family's own result window
// and the full-automatic result, which shows the same result for a code of that family.  Each
// column's headings, width, alignment and heading face; how many rows head the grid; where the
// row of the unchanged data stands (a fixed row right under the headings, or among the heading
// rows of a family that lays out its own grid); where the cases begin.  Nothing here is a widget:
// the grids bind it to their views.

#include "simulation/models/sim_family.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace nv {

class SimCaseList;

// What a column of the generic listing shows; Own for a column of a family's own grid.
enum class ResultColumnRole { Rank, Item, Score, P, Grade, Tax, Own };

struct ResultColumnLook {
    ResultColumnRole role = ResultColumnRole::Own;
    int item = -1; // Item: the shown item column (SimCaseList::itemLabel), from 0
    // One text per heading row (the unchanged data's row not counted where it is a heading row).
    QStringList headings;
    int widthTwips = 750;
    // Where set, the column is as wide as this text in the grid's font and 100 twips more,
    // instead of `widthTwips` (the employee count's columns, as wide as their headings).
    QString widthOfText;
    Qt::Alignment alignment = Qt::AlignRight | Qt::AlignVCenter;
    // The first heading is a trade ("130 ほ装"), drawn in the trades' font.
    bool tradeHeading = false;
};

struct ResultGridLook {
    std::vector<ResultColumnLook> columns;
    // The rows of headings (the unchanged data's row counted where it is one of them).
    int headingRows = 1;
    // The unchanged data's row is heading row 1 (the per-trade families); else it is the first row
    // under the headings, fixed with them.
    bool currentAmongHeadings = false;

    // The grid's row of the unchanged data, and its first row of a case.
    int currentRow() const { return currentAmongHeadings ? 1 : headingRows; }
    int firstCaseRow() const { return currentAmongHeadings ? headingRows : headingRows + 1; }
    // The heading rows' texts, column by column (the unchanged data's row among them left empty).
    std::vector<QStringList> headingTexts() const;
};

// The grid of a family that the generic listing lays out: the rank, the item changes first where
// the family shows them first, the change of the score, P, the grade (`grade`: the options show
// it), the tax change (with the retained-earnings tax in its heading, `retainedTax`) and the item
// changes, as `list` shows them.
ResultGridLook ListedResultLook(const SimCaseList& list, bool grade, bool retainedTax);

// The grid of a family that lays out its own (the per-trade families): its columns' widths,
// centring and trade headings, the unchanged data's row heading row 1.
ResultGridLook OwnResultLook(const SimResultLayout& layout);

} // namespace nv
