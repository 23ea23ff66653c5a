/*
 * Breaks a cell's text into lines before Qt's item delegate paints it. Painting and shownText both
 * go through initStyleOption, so the text reported is the text drawn.
 */
#include "frame/wrapped_cell_delegate.h"

#include "frame/grid/heading_delegate.h"
#include "frame/wrapped_text.h"

#include <QApplication>
#include <QFontMetrics>
#include <QStyle>

#include <algorithm>
#include <limits>

namespace nv {

// The last line needs no leading below it, so one leading is added before dividing: with spacing
// 16 and leading 2, a height of 30 gives 32 / 16 = 2 lines, not 1.
int CellLineCount(const QFontMetrics& metrics, int height) {
    return std::max(1, (height + metrics.leading()) / std::max(1, metrics.lineSpacing()));
}

QString WrappedCellDelegate::shownText(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyleOptionViewItem shown = option;
    initStyleOption(&shown, index);
    return shown.text;
}

void WrappedCellDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    if (option->text.isEmpty() || option->rect.width() <= 0)
        return;
    // A cell with room for no more lines than its text's own shows those.
    const QStringList own = WrappedLines(option->text, option->fontMetrics, std::numeric_limits<int>::max());
    if (CellLineCount(option->fontMetrics, option->rect.height()) <= own.size())
        return;
    const QWidget* widget = option->widget;
    const QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
    // The cell's rect leaves out the grid line that CellTextMargins counts.
    const int width = option->rect.width() + 1 - CellTextMargins(style, widget);
    // The separator keeps these breaks inside one item text, and WrappedLines would split at them
    // again.
    option->text = WrappedLines(option->text, option->fontMetrics, width).join(QChar::LineSeparator);
}

} // namespace nv
