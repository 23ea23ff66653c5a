/*
 * Maps a row and column of the tax grid to the tax sheet field behind it, and tells which cells
 * and details can be typed into. Both TaxGridCell overloads check the range and then share one
 * template, so reading and writing reach the same field. The editable cells are listed separately
 * and have to agree with that mapping. EraDateField stands apart and turns a date text into its
 * era form.
 */
#include "review/pages/tax_grid_cells.h"

#include "model/tax_sheet.h"
#include "platform/era_date.h"

namespace nv {

namespace {

// The range must be checked before the call: in rows 1 to 3 a column of 6 would index past the end
// of map. An entry of -1 marks a cell without a field.
template <class Sheet, class Cell> Cell* CellOf(Sheet& sheet, int row, int column) {
    switch (row) {
    case 0: {
        static constexpr int map[] = {0, 1, 2, -1, 3};
        if (column == 5)
            return &sheet.HojinZeiDue;
        return column < 5 && map[column] >= 0 ? &sheet.HojinZeiCalc[static_cast<std::size_t>(map[column])]
                                              : nullptr;
    }
    case 1: {
        // Slot 1 is passed over, so column 1 reads KenminZeiCalc[2]. No entry is -1, so no test is
        // needed.
        static constexpr int map[] = {0, 2, 3, 4, 5};
        return column == 5 ? &sheet.KenminZeiDue
                           : &sheet.KenminZeiCalc[static_cast<std::size_t>(map[column])];
    }
    case 2: {
        static constexpr int map[] = {0, 2, -1, 3, 4};
        if (column == 5)
            return &sheet.SiminZeiDue;
        return map[column] >= 0 ? &sheet.SiminZeiCalc[static_cast<std::size_t>(map[column])] : nullptr;
    }
    case 3: {
        static constexpr int map[] = {0, 2, -1, -1, 3};
        if (column == 5)
            return &sheet.JigyoZeiDue;
        return map[column] >= 0 ? &sheet.JigyoZeiCalc[static_cast<std::size_t>(map[column])] : nullptr;
    }
    default:
        return nullptr;
    }
}

} // namespace

const Tagged* TaxGridCell(const ZeigakuSheetData& sheet, int row, int column) {
    if (row < 0 || row >= TaxGridRows || column < 0 || column >= TaxGridColumns)
        return nullptr;
    return CellOf<const ZeigakuSheetData, const Tagged>(sheet, row, column);
}

Tagged* TaxGridCell(ZeigakuSheetData& sheet, int row, int column) {
    if (row < 0 || row >= TaxGridRows || column < 0 || column >= TaxGridColumns)
        return nullptr;
    return CellOf<ZeigakuSheetData, Tagged>(sheet, row, column);
}

// A cell allowed here needs a field in CellOf: column 2 stops at row 1 because rows 2 and 3 map it
// to -1.
bool IsTaxGridCellEditable(int row, int column) {
    switch (column) {
    case 1: // credits
    case 4: // interim payments
        return row >= 0 && row < TaxGridRows;
    case 2: // additions
        return row == 0 || row == 1;
    case 3: // per-capita levies
        return row == 1 || row == 2;
    default:
        return false;
    }
}

Tagged TaxGridRetainedTax(const ZeigakuSheetData& sheet) {
    return sheet.RyuhoKazei != 0 && sheet.Dozoku != 0 ? sheet.RyuhoTable[21] : Tagged(std::int32_t{0});
}

bool IsRyuhoEntry(int index) {
    switch (index) {
    case 0:
    case 1:
    case 2:
    case 8:
    case 9:
    case 10:
    case 11:
    case 14:
    case 15:
        return true;
    default:
        return false;
    }
}

QString EraDateField(const QString& text) {
    const std::optional<QDate> date = ParseDateText(text);
    if (!date)
        return {};
    const std::optional<EraYear> era = EraYearOf(*date);
    if (!era)
        return {};
    // Numbers are padded to two digits: year 5, April 1 ends in 05年04月01日.
    return QStringLiteral("%1%2年%3月%4日")
        .arg(era->name.toString())
        .arg(era->year, 2, 10, QLatin1Char('0'))
        .arg(date->month(), 2, 10, QLatin1Char('0'))
        .arg(date->day(), 2, 10, QLatin1Char('0'));
}

} // namespace nv
