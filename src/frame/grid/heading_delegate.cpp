#include "frame/grid/heading_delegate.h"

#include "frame/grid/grid_model.h"
#include "frame/grid/heading_lines.h"

#include <QApplication>
#include <QFontMetrics>
#include <QRegularExpression>
#include <QStyle>
#include <QWidget>

namespace nv {

int CellTextMargins(const QStyle* style, const QWidget* widget) {
    return 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1) + 2;
}

QString HeadingDisplayText(const QString& text, const QFontMetrics& metrics, int width) {
    if (text.isEmpty() || width <= 0)
        return text;
    // A heading's own lines stay as they are; only a line too wide for the column is broken.
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("[\\n\\x{2028}]")));
    QStringList shown;
    bool broken = false;
    for (const QString& line : lines) {
        if (metrics.horizontalAdvance(line) <= width) {
            shown.push_back(line);
            continue;
        }
        broken = true;
        // Blanks that pad a heading to its column's width go first: broken off, they would stand
        // as an empty line of their own.
        const QString word = line.trimmed();
        if (metrics.horizontalAdvance(word) <= width) {
            shown.push_back(word);
            continue;
        }
        shown += BreakHeading(
            word, [&](QStringView part) { return metrics.horizontalAdvance(part.toString()) <= width; });
    }
    return broken ? shown.join(QChar::LineSeparator) : text;
}

QString HeadingDelegate::shownText(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyleOptionViewItem shown = option;
    initStyleOption(&shown, index);
    return shown.text;
}

void HeadingDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    if (m_coloursOverSelection && option->backgroundBrush.style() != Qt::NoBrush)
        option->state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
    const auto* model = qobject_cast<const GridModel*>(index.model());
    if (model == nullptr || index.row() >= model->headingRowCount() || option->text.isEmpty())
        return;
    // The option may come without its view; the application's style measures alike then.
    const QWidget* widget = option->widget;
    const QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
    if (option->rect.width() <= 0)
        return;
    // The cell's rect leaves out the grid line that a column's width (and CellTextMargins) counts.
    option->text = HeadingDisplayText(option->text, option->fontMetrics,
                                      option->rect.width() + 1 - CellTextMargins(style, widget));
}

} // namespace nv
