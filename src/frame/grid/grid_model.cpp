/*
 * Answers a view's questions about each cell from a list of column descriptions whose callbacks
 * read and store the values, so the model itself holds no cell values, only heading texts, spans
 * and per-cell colours and icons. Model rows count the heading rows first; callbacks of body cells
 * get the data row, which is the model row less the heading count. An entry comes in through
 * setData(), which lets flags() decide whether the cell takes it, hands it to the column's setter
 * and then signals either the change or the refusal. Changes of shape reset the model before
 * layoutSpecChanged goes out, so a listener that calls spans() sees the new counts.
 */
#include "frame/grid/grid_model.h"

#include "model/amount_units.h"
#include "model/numeric.h"
#include "platform/text_spans.h"

using namespace Qt::StringLiterals;

namespace nv {

namespace {

constexpr Qt::Alignment HeadingAlignment = Qt::AlignCenter;

// Works from the decimal point leftwards, so an insertion never shifts the places still to come.
// For -1234567.5 the sign comes off, the point is at 7, commas go in at 4 and 1, and the result is
// -1,234,567.5.
QString groupedText(const Decimal& value) {
    QString text = value.toString();
    const bool negative = text.startsWith(u'-');
    if (negative)
        text.remove(0, 1);
    qsizetype point = text.indexOf(u'.');
    if (point < 0)
        point = text.size();
    // Stopping at 0 keeps a comma from leading the number: 123 has its point at 3, so nothing is
    // inserted.
    for (qsizetype at = point - 3; at > 0; at -= 3)
        text.insert(at, u',');
    return negative ? u"-"_s + text : text;
}

} // namespace

// Leaves setText unset, so flags() keeps the column read-only until the caller sets one.
ColumnSpec TextColumn(QString caption, std::function<QString(int row)> text, int widthTwips) {
    ColumnSpec spec;
    spec.caption = std::move(caption);
    spec.text = std::move(text);
    spec.widthTwips = widthTwips;
    return spec;
}

ColumnSpec NumberColumn(QString caption, std::function<QString(int row)> text, int widthTwips) {
    ColumnSpec spec = TextColumn(std::move(caption), std::move(text), widthTwips);
    spec.kind = CellKind::Number;
    spec.alignment = Qt::AlignRight | Qt::AlignVCenter;
    return spec;
}

// Without `setAmount` the column only shows its amounts. Its `text` callback stays unset, as
// cellText() reads Amount cells through `amount`.
ColumnSpec AmountColumn(QString caption, std::function<Tagged(int row)> amount,
                        std::function<bool(int row, const Tagged& value)> setAmount, int widthTwips) {
    ColumnSpec spec;
    spec.caption = std::move(caption);
    spec.kind = CellKind::Amount;
    spec.alignment = Qt::AlignRight | Qt::AlignVCenter;
    spec.amount = std::move(amount);
    spec.setAmount = std::move(setAmount);
    spec.widthTwips = widthTwips;
    return spec;
}

QString AmountDisplayText(const Tagged& stored, std::uint8_t yenMode) {
    if (stored.isEmpty() || stored.isNull())
        return {};
    // A value that yields no decimal is shown as an empty text.
    const std::optional<Decimal> shown = AmountToDisplay(stored, yenMode).toDecimal();
    return shown ? groupedText(*shown) : QString();
}

GridModel::GridModel(QObject* parent) : QAbstractTableModel(parent) {}

// Colours and icons of single cells are keyed by column position, which means nothing under new
// columns, so they are dropped; callers set them again afterwards. Headings and body spans stay.
void GridModel::setColumns(std::vector<ColumnSpec> columns) {
    beginResetModel();
    m_columns = std::move(columns);
    m_cellColors.clear();
    m_cellIcons.clear();
    endResetModel();
    emit layoutSpecChanged();
}

// Body spans and the colours and icons of single cells are kept by model row and are not shifted
// here. When the number of heading rows changes, they have to be set anew.
void GridModel::setHeadingRows(std::vector<QStringList> rows, bool mergeDown) {
    beginResetModel();
    m_headings = std::move(rows);
    m_mergeDown = mergeDown;
    endResetModel();
    emit layoutSpecChanged();
}

// The cells and their texts stay the same, only spans() gives another result, so no model reset is
// needed.
void GridModel::setHeadingRowsMergedAcross(int rows) {
    m_mergeAcrossRows = rows;
    emit layoutSpecChanged();
}

void GridModel::setBodySpans(std::vector<GridSpan> spans) {
    m_bodySpans = std::move(spans);
    emit layoutSpecChanged();
}

// Fixed columns also take no entries or clicks on a check box, see flags().
void GridModel::setFixedColumns(int count) {
    m_fixedColumns = std::max(0, count);
    emit layoutSpecChanged();
}

void GridModel::setFixedBodyRows(int count) {
    m_fixedBodyRows = std::max(0, count);
    emit layoutSpecChanged();
}

void GridModel::setDataRowCount(int count) {
    beginResetModel();
    m_dataRows = std::max(0, count);
    endResetModel();
    emit layoutSpecChanged();
}

// Stored amounts are not touched; only their conversion in cellText(), editText() and setData()
// follows the new unit.
void GridModel::setYenMode(std::uint8_t yenMode) {
    m_yenMode = yenMode;
    refresh();
}

void GridModel::setCellColors(int row, int column, CellColors colors) {
    // Kept even when the cell is not in the grid yet, so the colours show once enough rows exist.
    m_cellColors[{row, column}] = colors;
    const QModelIndex at = index(row, column);
    if (at.isValid())
        emit dataChanged(at, at, {Qt::BackgroundRole, Qt::ForegroundRole});
}

void GridModel::setCellIcon(int row, int column, const QIcon& icon) {
    // Erasing, rather than storing the null icon, lets data() fall back to the column's own icon.
    if (icon.isNull())
        m_cellIcons.erase({row, column});
    else
        m_cellIcons[{row, column}] = icon;
    const QModelIndex at = index(row, column);
    if (at.isValid())
        emit dataChanged(at, at, {Qt::DecorationRole});
}

void GridModel::setHeadingColors(CellColors colors) {
    m_headingColors = colors;
    refresh();
}

void GridModel::refresh() {
    // An empty grid has no corner cells to name in the signal. Without a list of roles the signal
    // covers all of them.
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

// Matches only the top left cell of a span, the one a view draws for the whole block. A span
// reaching past the last row does not count, as its foot would have no text.
const GridSpan* GridModel::tallCellAt(int row, int column) const {
    for (const GridSpan& span : m_bodySpans)
        if (span.textAtFoot && span.row == row && span.column == column &&
            span.row + span.rowSpan <= rowCount())
            return &span;
    return nullptr;
}

std::vector<GridSpan> GridModel::spans() const {
    const int rows = headingRowCount();
    const int columns = columnCount();
    const auto heading = [&](int row, int column) {
        const QStringList& texts = m_headings[static_cast<std::size_t>(row)];
        // A heading row may have fewer texts than there are columns; the rest count as empty.
        return column < texts.size() ? texts[column] : QString();
    };
    // Headings of one text merge across; single cells of one text above each other merge down
    // when the grid asks for it.
    std::vector<GridSpan> spans;
    for (const TextSpan& s : EqualTextSpans(
             0, rows, columns, heading,
             [this](int row) { return m_mergeAcrossRows < 0 || row < m_mergeAcrossRows; },
             [this](int) { return m_mergeDown; }))
        spans.push_back({s.row, s.column, s.rows, s.columns});
    // A body block that no longer fits the grid (rows or columns gone) is left out.
    const int allRows = rowCount();
    // The first test also keeps body blocks out of the heading rows, whose merges come from their
    // texts alone.
    for (const GridSpan& span : m_bodySpans)
        if (span.row >= rows && span.column >= 0 && span.row + span.rowSpan <= allRows &&
            span.column + span.columnSpan <= columns)
            spans.push_back(span);
    return spans;
}

QString GridModel::cellText(int row, int column) const {
    if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount())
        return {};
    if (isHeading(row)) {
        const QStringList& texts = m_headings[static_cast<std::size_t>(row)];
        return column < texts.size() ? texts[column] : QString();
    }
    const ColumnSpec& spec = m_columns[static_cast<std::size_t>(column)];
    // With two heading rows, model row 5 is data row 3.
    const int dataRow = row - headingRowCount();
    if (spec.kind == CellKind::Amount)
        return spec.amount ? AmountDisplayText(spec.amount(dataRow), m_yenMode) : QString();
    return spec.text ? spec.text(dataRow) : QString();
}

// An amount goes to the editor in the user's unit like the shown text, but without the thousands
// separators. `column` must be in range, since it is used as an index unchecked; data() sees to
// that.
QString GridModel::editText(int row, int column) const {
    const ColumnSpec& spec = m_columns[static_cast<std::size_t>(column)];
    if (spec.kind != CellKind::Amount)
        return cellText(row, column);
    if (!spec.amount)
        return {};
    const Tagged stored = spec.amount(row - headingRowCount());
    if (stored.isEmpty() || stored.isNull())
        return {};
    const std::optional<Decimal> shown = AmountToDisplay(stored, m_yenMode).toDecimal();
    return shown ? shown->toString() : QString();
}

int GridModel::rowCount(const QModelIndex& parent) const {
    // A table's cells have no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : headingRowCount() + m_dataRows;
}

int GridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
    // Has to come before the column is looked up, because an index kept from before a reset may
    // lie outside the grid.
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    const int row = index.row();
    const int column = index.column();
    const ColumnSpec& spec = m_columns[static_cast<std::size_t>(column)];
    switch (role) {
    case Qt::DisplayRole:
        // A tall cell at row 2 spanning 3 rows shows the text of row 4. EditRole still gives the
        // cell's own text.
        if (const GridSpan* tall = tallCellAt(row, column))
            return cellText(tall->row + tall->rowSpan - 1, column);
        return cellText(row, column);
    case Qt::EditRole:
        return editText(row, column);
    case Qt::DecorationRole:
        // An icon set for the single cell wins over the column's, and is the only kind a heading
        // cell can have.
        if (const auto own = m_cellIcons.find({row, column}); own != m_cellIcons.end())
            return own->second;
        if (isHeading(row) || !spec.icon)
            return {};
        return spec.icon(row - headingRowCount());
    case Qt::ToolTipRole: {
        if (isHeading(row) || !spec.toolTip)
            return {};
        const QString tip = spec.toolTip(row - headingRowCount());
        return tip.isEmpty() ? QVariant() : QVariant(tip);
    }
    case Qt::TextAlignmentRole:
        // Keeps the column's left or right alignment and moves the text down to the foot, level
        // with the last row it is taken from.
        if (!isHeading(row) && tallCellAt(row, column) != nullptr)
            return QVariant::fromValue((spec.alignment & Qt::AlignHorizontal_Mask) | Qt::AlignBottom);
        return QVariant::fromValue(isHeading(row) ? HeadingAlignment : spec.alignment);
    case Qt::FontRole: {
        if (isHeading(row)) {
            const std::optional<QFont> font = spec.headingFont ? spec.headingFont(row) : std::nullopt;
            return font ? QVariant(*font) : QVariant();
        }
        if (!spec.font)
            return {};
        const std::optional<QFont> font = spec.font(row - headingRowCount());
        return font ? QVariant(*font) : QVariant();
    }
    case Qt::CheckStateRole: {
        if (isHeading(row) || !spec.checked)
            return {};
        const std::optional<bool> on = spec.checked(row - headingRowCount());
        // No value at all means no check box, unlike an unchecked one.
        if (!on)
            return {};
        return *on ? Qt::Checked : Qt::Unchecked;
    }
    case Qt::BackgroundRole:
    case Qt::ForegroundRole: {
        CellColors colors;
        // The first source found supplies both colours. A cell's own entry with only a background
        // therefore hides the column's foreground too, and the view's own is used.
        if (const auto own = m_cellColors.find({row, column}); own != m_cellColors.end())
            colors = own->second;
        else if (isHeading(row))
            colors = m_headingColors;
        else if (spec.colors)
            colors = spec.colors(row - headingRowCount());
        const QColor& colour = role == Qt::BackgroundRole ? colors.background : colors.foreground;
        return colour.isValid() ? QVariant(colour) : QVariant();
    }
    default:
        return {};
    }
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role == Qt::CheckStateRole) {
        const ColumnSpec& spec = m_columns[static_cast<std::size_t>(index.column())];
        // A refused click returns false without entryRefused, which is meant for typed entries.
        if (!(flags(index) & Qt::ItemIsUserCheckable) || !spec.setChecked)
            return false;
        const bool stored =
            spec.setChecked(index.row() - headingRowCount(), value.value<Qt::CheckState>() == Qt::Checked);
        if (stored)
            emit dataChanged(index, index);
        return stored;
    }
    // Past this test the setter for the column's kind is known to be set, as flags() requires it
    // for an editable cell; the calls below rely on that.
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    const ColumnSpec& spec = m_columns[static_cast<std::size_t>(index.column())];
    const int dataRow = index.row() - headingRowCount();
    bool stored = false;
    if (spec.kind == CellKind::Amount) {
        const QString text = value.toString().trimmed();
        Tagged entered; // an emptied cell stores an empty value
        if (!text.isEmpty()) {
            const std::optional<Decimal> number = ParseNumberText(text);
            if (!number) {
                // Not a number: the stored amount stays as it was.
                emit entryRefused(index);
                return false;
            }
            // The entry is in the user's unit and is turned back into the stored one before the
            // column gets it.
            entered = InputToAmount(Tagged(*number), m_yenMode);
        }
        stored = spec.setAmount(dataRow, entered);
    } else {
        stored = spec.setText(dataRow, value.toString());
    }
    // The setter has the last word: false means that it kept the old value.
    if (stored)
        emit dataChanged(index, index);
    else
        emit entryRefused(index);
    return stored;
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Headings and fixed columns can be selected, for a copy for instance, but not changed.
    if (isHeading(index.row()) || index.column() < m_fixedColumns)
        return flags;
    const ColumnSpec& spec = m_columns[static_cast<std::size_t>(index.column())];
    const int dataRow = index.row() - headingRowCount();
    // Tests whether the cell has a check box, not whether it is ticked: an unticked box holds
    // false and still counts. Such a cell returns here, so `editable` is not asked and no text
    // editor opens.
    if (spec.checked && spec.checked(dataRow))
        return spec.setChecked ? flags | Qt::ItemIsUserCheckable : flags;
    if (spec.editable && !spec.editable(dataRow))
        return flags;
    // A column that says it is editable but has no setter for its kind stays read-only.
    if (spec.kind == CellKind::Amount ? bool(spec.setAmount) : bool(spec.setText))
        flags |= Qt::ItemIsEditable;
    return flags;
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Row headers and sections out of range are left to Qt's default.
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return m_columns[static_cast<std::size_t>(section)].caption;
    return {};
}

} // namespace nv
