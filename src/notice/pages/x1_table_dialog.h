#pragma once

// The rows of the X1 and Z table dialog that the rank pages open for a trade: in the X1 view, the
// change of the base-year amount needed for each P-converted X1 from 22 points below to 22 above
// the current one; in the Z view, the brackets of the Z table in use with their P-converted Z.

#include "notice/pages/notice_data.h"
#include "notice/pages/page_grid.h"

namespace nv {

struct TableDialogModel {
    QString caption;
    QString amountLabel;
    QString note;
    PageGrid grid;
};

// The X1 view for trade slot `slot` (0..30); `averageText` is the average as page 7 shows it.
TableDialogModel BuildX1TableDialog(const NoticeData& data, int slot, const QString& averageText);

// The Z view for construction trade `slot` (0..27); `valueText` is the value as page 8 shows it.
TableDialogModel BuildZTableDialog(const NoticeData& data, int slot, const QString& valueText);

// The label of bracket `row` of the Z table, built from the table's bounds ("15500以上",
// "11930以上　15500未満", "7060以上　 9180未満", the lowest "5未満"): with the bundled tables
// these are the bracket texts of the string table (9751 to 9780).
QString ZBracketLabel(const ScoringTables& tables, int row);

} // namespace nv
