#include "frame/grid/heading_delegate.h"

#include "frame/grid/grid_model.h"
#include "frame/wrapped_text.h"

#include <QApplication>
#include <QFontMetrics>
#include <QStyle>
#include <QWidget>

#include <limits>

namespace nv {

int CellTextMargins(const QStyle* style, const QWidget* widget) {
    return 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1) + 2;
}

QString HeadingDisplayText(const QString& text, const QFontMetrics& metrics, int width) {
    if (text.isEmpty() || width <= 0)
        return text;
    // A heading's own lines stay as they are; only a line too wide for the column is broken.
    const QStringList shown = WrappedLines(text, metrics, width);
    const QStringList own = WrappedLines(text, metrics, std::numeric_limits<int>::max());
    return shown == own ? text : shown.join(QChar::LineSeparator);
}

int HeadingMinimumWidth(const QString& text, const QFontMetrics& metrics) {
    return UnbrokenWidth(text, metrics);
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
    if (option->text.isEmpty())
        return;
    // A heading breaks between words; so does a body cell that the view wraps, as every wrapped
    // text of the program does.
    const auto* model = qobject_cast<const GridModel*>(index.model());
    const bool heading = model != nullptr && index.row() < model->headingRowCount();
    if (!heading && !option->features.testFlag(QStyleOptionViewItem::WrapText))
        return;
    // The option may come without its view; the application's style measures alike then.
    const QWidget* widget = option->widget;
    const QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
    if (option->rect.width() <= 0)
        return;
    // The cell's rect leaves out the grid line that a column's width (and CellTextMargins) counts.
    const int width = option->rect.width() + 1 - CellTextMargins(style, widget);
    // Most body cells fit on one line; one with a word too wide for it (an amount in a narrow
    // column) is left as the view draws it.
    if (!heading && (option->fontMetrics.horizontalAdvance(option->text) <= width ||
                     HeadingMinimumWidth(option->text, option->fontMetrics) > width))
        return;
    // Every paint of a heading asks again: the lines of a text at a width and font are kept.
    const QString key =
        option->text + QChar(0x1f) + QString::number(width) + QChar(0x1f) + option->font.key();
    if (const auto kept = m_shown.find(key); kept != m_shown.end()) {
        option->text = kept->second;
        return;
    }
    if (m_shown.size() >= ShownTextsKept)
        m_shown.clear();
    option->text = HeadingDisplayText(option->text, option->fontMetrics, width);
    m_shown.emplace(key, option->text);
}

} // namespace nv
