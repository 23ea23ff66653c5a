#pragma once

// The grid of the rank table editor without a widget: one trade's ranks as rows of a rank symbol,
// a lower bound of P, the fixed text "≦ P ≦" and the upper bound, which always follows from the
// lower bound of the rank above.  The editor window shows it in a table view and sends every
// edit, row command and clipboard action here.

#include "model/rank_tables.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace nv {

// A block of selected cells, rows 1..n and columns 1..4, both ends included.  `wholeRows` when
// whole rows were selected by their headers, `wholeColumns` likewise.
struct RankGridBlock {
    int firstRow = 1;
    int lastRow = 1;
    int firstColumn = 1;
    int lastColumn = 1;
    bool wholeRows = false;
    bool wholeColumns = false;
};

class RankGrid {
public:
    static constexpr int MinRows = 2;
    static constexpr int MaxRows = 50;
    static constexpr int InitialRows = 10;
    static constexpr int ColumnSymbol = 1;
    static constexpr int ColumnLower = 2;
    static constexpr int ColumnFixed = 3;
    static constexpr int ColumnUpper = 4;
    static constexpr int ColumnCount = 4;
    static constexpr int MaxBound = 9999;

    RankGrid();

    int rowCount() const { return int(m_rows.size()); }
    // The cell's text as shown: symbols as typed, bounds with thousands separators and empty
    // for 0, the fixed text in column 3.  "" outside the grid.
    QString cell(int row, int column) const;
    // Whether the user may type into the cell (columns 1 and 2).
    static bool isEditable(int column) { return column == ColumnSymbol || column == ColumnLower; }

    // Where Enter moves the cursor from a cell (rows 1..n, columns 1..4): from the symbol to the
    // lower bound of its row, from the lower bound to the symbol of the next row; in the last
    // row it stays on the lower bound (nullopt: where the cursor already is).  From the columns
    // that take no entry it goes to the row's lower bound.
    std::optional<std::pair<int, int>> enterTarget(int row, int column) const;

    // Shows a table: as many rows as it has, at least 2 and at most 50.
    void fill(const std::vector<RankRow>& rows);
    // The grid as table rows; empty or unreadable bounds are 0.
    std::vector<RankRow> store() const;

    // A cell typed by the user: the text is taken (a bound as a whole number 0..9999, anything
    // else as empty) and the derived cells follow.  Cells that cannot be typed into are left.
    void edit(int row, int column, const QString& text);
    // What follows a changed cell: the upper bound of the next row, the number format, the
    // fixed column and the empty lower bound of the last row.
    void cellChanged(int row, int column);

    // The messages of the validation, in order; empty when the grid is valid.
    QStringList validate() const;

    // Row commands.  `block` is the selection (none: only the active cell); `activeRow` the
    // cursor's row.  They ask and warn through the message service and return whether the grid
    // changed.
    bool addRows(const std::optional<RankGridBlock>& block);
    bool insertRows(const std::optional<RankGridBlock>& block, int activeRow);
    bool deleteRows(const std::optional<RankGridBlock>& block, int activeRow);

    // The block as clipboard text: cells separated by tabs, each row ended by a line break.
    QString copyText(const RankGridBlock& block) const;
    // Clears the typed cells of the block (after the caller has put copyText on the clipboard).
    void clearBlock(const RankGridBlock& block);
    // Pastes clipboard text into the block (the active cell when there is no block); only the
    // symbol and lower-bound columns take text.  Returns whether anything was pasted.
    bool paste(const std::optional<RankGridBlock>& block, int activeRow, int activeColumn,
               const QString& clipboard);

    // The number format of a bound: thousands separators, empty for 0.
    static QString boundText(std::int32_t value);
    // A bound read back from a cell's text: 0 when empty or unreadable, held to 0..9999.
    static std::int32_t boundValue(const QString& text);

private:
    struct Row {
        QString symbol;
        std::int32_t lower = 0;
        std::int32_t upper = 0;
    };
    bool hasText(int row) const;
    void setBoundFromText(int row, int column, const QString& text);
    void rederive(int firstRow, int lastRow);

    std::vector<Row> m_rows;
};

// Messages of the row commands and of the paste.
namespace RankGridText {
inline constexpr auto CannotAdd = u"これ以上追加できません";
inline constexpr auto CannotInsert = u"これ以上挿入できません";
inline constexpr auto CannotDelete = u"これ以上削除できません";
inline constexpr auto DeleteAll =
    u"全ての行を削除しようとしていますが、全て削除することはできません。よろしいですか？";
inline constexpr auto KeepFirstTwo = u"最初の2行を残して、残りの行を削除します。よろしいですか？";
inline constexpr auto PasteMismatch =
    u"コピーしたデータと貼り付け範囲が異なっています。このまま貼り付けを実行しますか？";
} // namespace RankGridText

} // namespace nv
