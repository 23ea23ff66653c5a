#pragma once

// The item model of the grid layer.  A grid is described by its columns (caption, how a cell is
// read and written, kind, alignment, colour, width); the model turns them into cells.  Heading
// rows are cells of the model (so that a copy takes them along and the view can freeze them), and
// neighbouring heading cells of equal text merge.  Amount columns hold stored amounts (thousand
// yen) and show and take them in the unit the user chose.

#include "model/tagged.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <QIcon>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace nv {

enum class CellKind {
    Text,   // shown as read
    Number, // shown as read, right-aligned by default
    Amount, // a stored amount, shown in the user's unit with thousands separators
};

// Colours of one cell; an invalid colour keeps the view's own.
struct CellColors {
    QColor background;
    QColor foreground;
};

struct ColumnSpec {
    QString caption;
    CellKind kind = CellKind::Text;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    int widthTwips = 0; // 0: the view's default width
    // Text and Number: the cell's text of data row `row`; setText (when set) stores an entry.
    std::function<QString(int row)> text;
    std::function<bool(int row, const QString& value)> setText;
    // Amount: the stored amount of data row `row`; setAmount (when set) stores an entry.
    std::function<Tagged(int row)> amount;
    std::function<bool(int row, const Tagged& value)> setAmount;
    // Colours of the cell of data row `row` (unset: the view's own).
    std::function<CellColors(int row)> colors;
    // A font of the cell's own (a bold caption), nullopt: the view's (unset: the view's).
    std::function<std::optional<QFont>(int row)> font;
    // The same of the cell of heading row `row` (a trade heading its group of columns).
    std::function<std::optional<QFont>(int row)> headingFont;
    // A small picture before the text (unset: none).
    std::function<QIcon(int row)> icon;
    // The tip shown over the cell (unset or empty: none).
    std::function<QString(int row)> toolTip;
    // Whether a cell of an editable column takes an entry (unset: every cell does).
    std::function<bool(int row)> editable;
    // A check box in the cell of data row `row`: its state, or nullopt where the cell has none
    // (unset: no check boxes); setChecked (when set) stores a click.  A check-box cell takes no
    // typed entry.
    std::function<std::optional<bool>(int row)> checked;
    std::function<bool(int row, bool value)> setChecked;
};

ColumnSpec TextColumn(QString caption, std::function<QString(int row)> text, int widthTwips = 0);
ColumnSpec NumberColumn(QString caption, std::function<QString(int row)> text, int widthTwips = 0);
ColumnSpec AmountColumn(QString caption, std::function<Tagged(int row)> amount,
                        std::function<bool(int row, const Tagged& value)> setAmount = {}, int widthTwips = 0);

// A block of merged cells.
struct GridSpan {
    int row = 0;
    int column = 0;
    int rowSpan = 1;
    int columnSpan = 1;
    // A tall cell beside a block of rows: it shows the text of its last row, at its foot (its own
    // cells keep their texts for a copy).
    bool textAtFoot = false;
    friend bool operator==(const GridSpan&, const GridSpan&) = default;
};

// A stored amount as the user sees it in `yenMode` (see AmountToDisplay), with thousands
// separators; "" for an empty value.
QString AmountDisplayText(const Tagged& stored, std::uint8_t yenMode);

class GridModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit GridModel(QObject* parent = nullptr);

    void setColumns(std::vector<ColumnSpec> columns);
    // The fixed rows at the top: one text per column for each row.  Equal texts next to each
    // other in a heading row merge into one cell (as do equal texts above each other in a column
    // when `mergeDown` is set); the heading cells are centred.
    void setHeadingRows(std::vector<QStringList> rows, bool mergeDown = false);
    // Only the first `rows` heading rows merge equal texts across (-1, the default: every one);
    // a fixed row that holds figures (a result's unchanged data) shows each figure in its column.
    void setHeadingRowsMergedAcross(int rows);
    // Blocks of cells below the heading rows shown as one (model rows, headings counted).
    void setBodySpans(std::vector<GridSpan> spans);
    // The columns at the left that stay in place when the grid scrolls sideways.
    void setFixedColumns(int count);
    // Body rows right under the headings that stay in place with them when the grid scrolls (a
    // result's unchanged data, which every case is read against); they remain body cells.
    void setFixedBodyRows(int count);
    void setDataRowCount(int count);
    void setYenMode(std::uint8_t yenMode);
    // Colours of one cell (a model row, heading rows included) over the column's own.
    void setCellColors(int row, int column, CellColors colors);
    void setHeadingColors(CellColors colors);
    // A small picture before the text of one cell (a model row, heading rows included), over the
    // column's own; a null icon takes it away.
    void setCellIcon(int row, int column, const QIcon& icon);
    // Every cell may have changed (after a recalculation).
    void refresh();

    int headingRowCount() const { return static_cast<int>(m_headings.size()); }
    int fixedColumnCount() const { return m_fixedColumns; }
    // The rows that stay in place: the headings and the fixed body rows.
    int fixedRowCount() const { return headingRowCount() + m_fixedBodyRows; }
    int dataRowCount() const { return m_dataRows; }
    std::uint8_t yenMode() const { return m_yenMode; }
    const ColumnSpec& column(int column) const { return m_columns.at(static_cast<std::size_t>(column)); }
    // The merged blocks of the heading rows, then the body's.
    std::vector<GridSpan> spans() const;
    // The text a cell shows.
    QString cellText(int row, int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

signals:
    // The heading rows, their merges or the fixed columns changed: views re-apply spans and frozen
    // parts.
    void layoutSpecChanged();
    // An entry typed into cell `index` was not stored (not a number, or refused by its column).
    void entryRefused(const QModelIndex& index);

private:
    bool isHeading(int row) const { return row < headingRowCount(); }
    // The tall cell whose top is (`row`, `column`), or nullptr.
    const GridSpan* tallCellAt(int row, int column) const;
    QString editText(int row, int column) const;

    std::vector<ColumnSpec> m_columns;
    std::vector<QStringList> m_headings;
    bool m_mergeDown = false;
    int m_mergeAcrossRows = -1;
    std::vector<GridSpan> m_bodySpans;
    int m_fixedColumns = 0;
    int m_fixedBodyRows = 0;
    int m_dataRows = 0;
    std::uint8_t m_yenMode = 0;
    std::map<std::pair<int, int>, CellColors> m_cellColors;
    std::map<std::pair<int, int>, QIcon> m_cellIcons;
    CellColors m_headingColors;
};

} // namespace nv
