#pragma once

// The painting of a table's cells whose text wraps: a cell with room for more than one line shows
// its text on lines broken between words (WrappedLines), not where Qt's word wrap would break
// Japanese; a cell with room for no more lines than its text's own shows those.  The view that uses it does
// not wrap by itself (setWordWrap(false)), so that the lines drawn are these.

#include <QStyledItemDelegate>

namespace nv {

class WrappedCellDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The text of cell `index` as painted with `option` (its rect the cell's).
    QString shownText(const QStyleOptionViewItem& option, const QModelIndex& index) const;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

// How many lines of the font of `metrics` a cell `height` pixels high shows (at least one).
int CellLineCount(const QFontMetrics& metrics, int height);

} // namespace nv
