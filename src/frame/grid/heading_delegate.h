#pragma once

// The one painter of the program's table cells, of the grid layer and of every other table: a
// cell too narrow for its text shows it on lines broken between words (WrappedLines) where it
// can wrap (a heading row, a view that wraps, a row with room for more lines than the text's
// own), never inside a word and never ended in "…"; a word wider than its cell stands whole, and
// the column is widened to it (GridView, WidenColumnsToTheirTexts).

#include <QStyledItemDelegate>

#include <unordered_map>

class QFontMetrics;
class QStyle;
class QWidget;

namespace nv {

class HeadingDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The text of cell `index` as painted with `option` (its rect the cell's).
    QString shownText(const QStyleOptionViewItem& option, const QModelIndex& index) const;
    // A selected cell with a colour of its own shows that colour, not the selection's (the
    // result grids mark their current row with colours of their own).
    void setCellColoursOverSelection(bool on) { m_coloursOverSelection = on; }

    // A check box alone in its cell (no text) stands in the middle of the cell, where a click
    // ticks it.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

private:
    // Headings shown, by text, room and font (a few per grid; emptied when a run of resizes has
    // filled it).
    static constexpr std::size_t ShownTextsKept = 1024;
    mutable std::unordered_map<QString, QString> m_shown;
    bool m_coloursOverSelection = false;
};

// The horizontal room the style leaves a cell's text: its width less the item margins, the grid
// line and a pixel for the fractions of the glyphs' advances.
int CellTextMargins(const QStyle* style, const QWidget* widget);

// `text` as a heading shows it in a cell of `width` pixels: broken into lines between words when
// it does not fit on one (the lines parted by QChar::LineSeparator, as the item views take them).
QString HeadingDisplayText(const QString& text, const QFontMetrics& metrics, int width);
// The narrowest room for `text` in which HeadingDisplayText breaks no word of it: a column widened
// to fit its heading gives it at least this much.
int HeadingMinimumWidth(const QString& text, const QFontMetrics& metrics);

// `text` as a cell of `width` pixels shows it: where the cell `wraps`, on lines broken between
// words, each at least as wide as the widest word (no word is ever broken); else as it is.
QString CellDisplayText(const QString& text, const QFontMetrics& metrics, int width, bool wraps);

// How many lines of the font of `metrics` a cell `height` pixels high shows (at least one).
int CellLineCount(const QFontMetrics& metrics, int height);

} // namespace nv
