#pragma once

// The columns a family adds to a simulation result grid after its rank, score, P and grade
// columns: heading, width and alignment.  The cells come from the family's own functions.

#include <QString>

namespace nv {

struct SimResultColumn {
    QString heading;
    int widthTwips = 1500;
    bool centred = false; // cells centred (the sold and kept marks), else right-aligned
};

// The tax column's heading: "　　　税額　　　", a line break and whether the retained-earnings tax
// applies.
QString TaxColumnHeading(bool ryuhoTaxOn);

} // namespace nv
