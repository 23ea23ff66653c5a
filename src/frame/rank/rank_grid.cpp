/*
 * Keeps a table of ranks in m_rows, a zero-based vector addressed by 1-based row numbers, and
 * turns typing, row commands and clipboard text into changes of it. Typed, cleared and pasted
 * cells go through edit, which stores the value and calls cellChanged; that hands a lower bound on
 * as the next row's upper bound. Commands that add or remove rows derive the bounds again at the
 * seam, because a row then has a new neighbour. fill takes a table's bounds without deriving them,
 * so validate compares the stored values itself.
 */
#include "frame/rank/rank_grid.h"

#include "frame/grid/grid_paste.h"
#include "platform/message_service.h"

#include <algorithm>

namespace nv {

using namespace Qt::StringLiterals;

namespace {

QString msg(const char16_t* text) {
    return QString::fromUtf16(text);
}

} // namespace

RankGrid::RankGrid() : m_rows(InitialRows) {}

QString RankGrid::boundText(std::int32_t value) {
    if (value == 0)
        return {};
    // Widened before the sign is dropped, because the smallest 32-bit value has no positive
    // counterpart in 32 bits.
    QString digits = QString::number(value < 0 ? -static_cast<long long>(value) : value);
    // Working from the right keeps the positions still to come valid: 1234567 takes a comma at 4,
    // then at 1, giving 1,234,567.
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, u',');
    return value < 0 ? u'-' + digits : digits;
}

// Undoes the separators of boundText, so "1,234" reads as 1234. Text that is no whole number, such
// as "12.5", gives 0, "-5" is raised to 0 and "12,345" is held to 9999.
std::int32_t RankGrid::boundValue(const QString& text) {
    QString digits = text.trimmed();
    digits.remove(u',');
    bool ok = false;
    const long long value = digits.toLongLong(&ok);
    if (!ok)
        return 0;
    return std::int32_t(std::clamp<long long>(value, 0, MaxBound));
}

QString RankGrid::cell(int row, int column) const {
    if (row < 1 || row > rowCount())
        return {};
    const Row& r = m_rows[std::size_t(row - 1)];
    switch (column) {
    case ColumnSymbol:
        return r.symbol;
    case ColumnLower:
        return boundText(r.lower);
    case ColumnFixed:
        return u"≦ P ≦"_s;
    case ColumnUpper:
        return boundText(r.upper);
    default:
        return {};
    }
}

std::optional<std::pair<int, int>> RankGrid::enterTarget(int row, int column) const {
    if (row < 1 || row > rowCount())
        return std::nullopt;
    std::pair<int, int> to{row, ColumnLower};
    if (column == ColumnLower)
        to = {row + 1, ColumnSymbol};
    // Covers both ends of the path: Enter on the last row's lower bound would leave the grid, and
    // a target equal to the start is no move.
    if (to.first > rowCount() || to == std::pair{row, column})
        return std::nullopt;
    return to;
}

void RankGrid::fill(const std::vector<RankRow>& rows) {
    // A shorter table is padded with empty rows and one over 50 rows loses its tail. At least two
    // rows also means that m_rows[0] below exists.
    const std::size_t n = std::clamp<std::size_t>(rows.size(), MinRows, MaxRows);
    m_rows.assign(n, Row{});
    for (std::size_t i = 0; i < n && i < rows.size(); ++i) {
        m_rows[i].symbol = rows[i].RankSymbol;
        m_rows[i].lower = std::clamp(rows[i].LowerP, 0, MaxBound);
        m_rows[i].upper = std::clamp(rows[i].UpperP, 0, MaxBound);
    }
    // The top rank has no upper limit.
    m_rows[0].upper = 0;
}

std::vector<RankRow> RankGrid::store() const {
    std::vector<RankRow> rows;
    rows.reserve(m_rows.size());
    // The upper bound goes in before the lower one, the reverse of their order in Row.
    for (const Row& r : m_rows)
        rows.push_back(RankRow{r.symbol, r.upper, r.lower});
    return rows;
}

// Does not check the row, so the caller must have done so, as edit does. Any column but
// ColumnLower would write the upper bound.
void RankGrid::setBoundFromText(int row, int column, const QString& text) {
    Row& r = m_rows[std::size_t(row - 1)];
    (column == ColumnLower ? r.lower : r.upper) = boundValue(text);
}

void RankGrid::edit(int row, int column, const QString& text) {
    if (row < 1 || row > rowCount() || !isEditable(column))
        return;
    // A symbol keeps what a rank file can hold, so that the saved table reads back as shown.
    if (column == ColumnSymbol)
        m_rows[std::size_t(row - 1)].symbol = FitRankSymbol(text);
    else
        setBoundFromText(row, column, text);
    // Must come after the value is stored, since the next row's upper bound is computed from it. A
    // lower bound typed into the last row is set back to 0 here.
    cellChanged(row, column);
}

void RankGrid::cellChanged(int row, int column) {
    if (row < 1 || row > rowCount() || column < 1)
        return;
    if (column == ColumnLower && row < rowCount()) {
        const std::int32_t v = m_rows[std::size_t(row - 1)].lower;
        // With 1-based rows, index `row` is the row below. A lower bound of 700 gives it the upper
        // bound 699; 0 and 1 both give 0, which shows as empty.
        m_rows[std::size_t(row)].upper = v - 1 > 0 ? v - 1 : 0;
    }
    // The bottom rank has no lower limit.
    if (row == rowCount())
        m_rows[std::size_t(row - 1)].lower = 0;
}

// Callers may pass a range that reaches past either end, such as row 0 after a change at the top;
// it is cut to the rows that exist.
void RankGrid::rederive(int firstRow, int lastRow) {
    for (int r = std::max(firstRow, 1); r <= std::min(lastRow, rowCount()); ++r)
        cellChanged(r, ColumnLower);
}

// A derived upper bound counts as content too: a lower bound of 500 in row 3 gives row 4 the upper
// bound 499, so row 4 counts as filled.
bool RankGrid::hasText(int row) const {
    const Row& r = m_rows[std::size_t(row - 1)];
    return !r.symbol.isEmpty() || r.lower != 0 || r.upper != 0;
}

QStringList RankGrid::validate() const {
    // Empty rows after the last filled one are ignored, while an empty row before it is reported.
    // A wholly empty grid yields no messages.
    int lastFilled = 0;
    for (int r = rowCount(); r >= 1 && lastFilled == 0; --r) {
        if (hasText(r))
            lastFilled = r;
    }
    QStringList messages;
    for (int r = 1; r <= lastFilled; ++r) {
        const QString n = QString::number(r);
        if (!hasText(r)) {
            messages << n + u"行目にデータを入力してください。"_s;
            continue;
        }
        const Row& row = m_rows[std::size_t(r - 1)];
        if (row.symbol.trimmed().isEmpty()) {
            if (row.lower > 0 || row.upper > 0)
                messages << n + u"行目に"_s + u"ランク記号を入力してください。"_s;
        } else if (r >= 2) {
            // Compares with earlier rows only, so the later of two equal symbols is reported, and
            // once at most.
            for (int e = 1; e < r; ++e) {
                if (m_rows[std::size_t(e - 1)].symbol == row.symbol) {
                    messages << n + u"行目のランク記号は重複しています。"_s;
                    break;
                }
            }
        }
        const std::int32_t lower = row.lower;
        const std::int32_t upper = row.upper;
        if (lower == 0 && r != lastFilled)
            messages << n + u"行目に下限値を入力してください。"_s;
        // The last filled row must be open at the bottom, even when empty rows follow it in the
        // grid.
        if (lower > 0 && r == lastFilled) {
            messages << n + u"行目に下限値が入力されています。"_s;
            continue;
        }
        if (r >= 2 && (lower > 0 || upper > 0) && upper < lower) {
            messages << n + u"行目の下限値が上限値より大きいです。"_s + u"適切な値に変更してください。"_s;
            continue;
        }
        if (r >= 2) {
            // Lower bounds must fall strictly from row to row. A derived upper bound already
            // exposes a breach in the check above; this one also catches a filled table where the
            // row above has lower bound 700 and this row has 700 with upper bound 800.
            const std::int32_t previous = m_rows[std::size_t(r - 2)].lower;
            if (!(lower < 1 && previous < 1) && !(lower < previous))
                messages << n + u"行目の下限値が"_s + QString::number(r - 1) +
                                u"行目の下限値と同じか、大きいです。適切な値に変更してください。"_s;
        }
    }
    return messages;
}

bool RankGrid::addRows(const std::optional<RankGridBlock>& block) {
    if (rowCount() >= MaxRows) {
        ShowMessage(msg(RankGridText::CannotAdd), MessageIcon::Warning);
        return false;
    }
    int count = 1;
    if (rowCount() > 0 && block)
        count = block->lastRow - block->firstRow + 1;
    // The full-grid check above leaves room for at least one row, which keeps the limits of clamp
    // in order. With 48 rows, a block of five adds two.
    count = std::clamp(count, 1, MaxRows - rowCount());
    const int formerLast = rowCount();
    m_rows.resize(m_rows.size() + std::size_t(count));
    cellChanged(formerLast, ColumnLower);
    return true;
}

bool RankGrid::insertRows(const std::optional<RankGridBlock>& block, int activeRow) {
    if (rowCount() >= MaxRows) {
        ShowMessage(msg(RankGridText::CannotInsert), MessageIcon::Warning);
        return false;
    }
    if (rowCount() == 0)
        return addRows(block);
    int first = std::clamp(activeRow, 1, rowCount());
    int count = 1;
    if (block) {
        first = std::clamp(block->firstRow, 1, rowCount());
        count = block->lastRow - block->firstRow + 1;
    }
    count = std::clamp(count, 1, MaxRows - rowCount());
    m_rows.insert(m_rows.begin() + (first - 1), std::size_t(count), Row{});
    // Starts one row above the new ones and ends at the last of them, whose empty lower bound
    // resets the row pushed down. Two rows inserted at row 3 derive from rows 2 to 4 and so set
    // the upper bounds of rows 3 to 5.
    rederive(first - 1, first + count - 1);
    m_rows[0].upper = 0;
    return true;
}

bool RankGrid::deleteRows(const std::optional<RankGridBlock>& block, int activeRow) {
    if (rowCount() <= MinRows) {
        ShowMessage(msg(RankGridText::CannotDelete), MessageIcon::Warning);
        return false;
    }
    int first = std::clamp(activeRow, 1, rowCount());
    int last = first;
    if (block) {
        first = std::clamp(block->firstRow, 1, rowCount());
        last = std::clamp(block->lastRow, first, rowCount());
    }
    if (rowCount() - (last - first + 1) < MinRows) {
        if (ShowMessage(msg(RankGridText::DeleteAll), MessageIcon::Question, MessageButtons::OKCancel) !=
                Answer::OK ||
            ShowMessage(msg(RankGridText::KeepFirstTwo), MessageIcon::Question, MessageButtons::OKCancel) !=
                Answer::OK)
            return false;
        // The selection no longer counts from here: whichever rows were chosen, rows 1 and 2 stay
        // and the rest go.
        first = MinRows + 1;
        last = rowCount();
    } else {
        const QString question = first == last
                                     ? QString::number(first) + u"行目を削除します。よろしいですか？"_s
                                     : QString::number(first) + u"行目から"_s + QString::number(last) +
                                           u"行目を削除します。よろしいですか？"_s;
        if (ShowMessage(question, MessageIcon::Question, MessageButtons::OKCancel) != Answer::OK)
            return false;
    }
    m_rows.erase(m_rows.begin() + (first - 1), m_rows.begin() + last);
    // Row first - 1 now borders the row that followed the block. After rows 4 and 5 of 10 go, row
    // 3 sets the upper bound of the former row 6. If the tail went, that row is the new last one
    // and loses its lower bound.
    rederive(first - 1, last);
    // When row 1 was deleted, the row that moved up may still carry the upper bound derived from
    // it.
    m_rows[0].upper = 0;
    return true;
}

// Cells outside the grid come out as empty text, so the block keeps its shape. Bounds are copied
// with their separators, which boundValue removes again on paste.
QString RankGrid::copyText(const RankGridBlock& block) const {
    QString text;
    for (int r = block.firstRow; r <= block.lastRow; ++r) {
        QStringList cells;
        for (int c = block.firstColumn; c <= block.lastColumn; ++c)
            cells << cell(r, c);
        text += cells.join(u'\t') + u'\n';
    }
    return text;
}

void RankGrid::clearBlock(const RankGridBlock& block) {
    for (int r = std::max(block.firstRow, 1); r <= std::min(block.lastRow, rowCount()); ++r) {
        for (int c = block.firstColumn; c <= block.lastColumn; ++c) {
            // Going through edit also empties the upper bound that a cleared lower bound had given
            // the next row.
            if (isEditable(c))
                edit(r, c, QString());
        }
    }
    m_rows[0].upper = 0;
}

bool RankGrid::paste(const std::optional<RankGridBlock>& block, int activeRow, int activeColumn,
                     const QString& clipboard) {
    if (clipboard.isEmpty() || rowCount() == 0)
        return false;
    const std::vector<QStringList> clip = ClipboardBlock(clipboard);
    if (clip.empty())
        return false;
    RankGridBlock target;
    if (block) {
        target = *block;
        if (target.wholeColumns) {
            target.firstRow = 1;
            target.lastRow = rowCount();
        }
        if (target.wholeRows) {
            target.firstColumn = 1;
            target.lastColumn = ColumnCount;
        }
    } else {
        target = {activeRow, activeRow, activeColumn, activeColumn};
    }
    target.firstRow = std::max(target.firstRow, 1);
    target.lastRow = std::min(target.lastRow, rowCount());
    target.firstColumn = std::max(target.firstColumn, 1);
    // A target that starts in the fixed or upper column is refused, whereas one that merely
    // reaches into them is trimmed to column 2.
    if (target.firstColumn > ColumnLower || target.firstRow > target.lastRow)
        return false;
    target.lastColumn = std::min(target.lastColumn, ColumnLower);

    // The grid layer's paste: once from a single cell (clipped at the last row and at column 2),
    // tiled over a selection that is a whole multiple of the block, else after a question.
    const PastePlan plan =
        PlanPaste(clip, {target.firstRow, target.firstColumn, target.lastRow, target.lastColumn}, rowCount(),
                  ColumnLower);
    if (plan.shape == PasteShape::Mismatch &&
        ShowMessage(msg(RankGridText::PasteMismatch), MessageIcon::Warning, MessageButtons::OKCancel) !=
            Answer::OK)
        return false;
    for (const GridRange& tile : plan.tiles)
        ForEachPastedCell(clip, tile, [this](int r, int c, const QString& text) { edit(r, c, text); });
    m_rows[0].upper = 0;
    return true;
}

} // namespace nv
