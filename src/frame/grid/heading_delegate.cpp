#include "frame/grid/heading_delegate.h"

#include "frame/grid/grid_model.h"
#include "frame/wrapped_text.h"

#include <QApplication>
#include <QFontMetrics>
#include <QStyle>
#include <QWidget>

#include <algorithm>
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

int CellLineCount(const QFontMetrics& metrics, int height) {
    return std::max(1, (height + metrics.leading()) / std::max(1, metrics.lineSpacing()));
}

QString CellDisplayText(const QString& text, const QFontMetrics& metrics, int width, bool wraps) {
    if (text.isEmpty() || width <= 0 || !wraps)
        return text;
    // A word never breaks, however narrow the cell: its line is as wide as the widest word, and
    // the column widens to it (a figure cut in two or ended in "…" is no figure).
    return HeadingDisplayText(text, metrics, std::max(width, HeadingMinimumWidth(text, metrics)));
}

void HeadingDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    if (m_coloursOverSelection && option->backgroundBrush.style() != Qt::NoBrush)
        option->state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
    // The lines are this painter's: Qt's own word wrap would break Japanese and figures between
    // any two characters, and its eliding would end a figure in "…".
    const bool viewWraps = option->features.testFlag(QStyleOptionViewItem::WrapText);
    option->features &= ~QStyleOptionViewItem::WrapText;
    option->textElideMode = Qt::ElideNone;
    if (option->text.isEmpty() || option->rect.width() <= 0)
        return;
    // A heading breaks between words, and so does a body cell of a view that wraps or of a row
    // with room for more lines than the text's own.
    const auto* model = qobject_cast<const GridModel*>(index.model());
    const bool heading = model != nullptr && index.row() < model->headingRowCount();
    // The option may come without its view; the application's style measures alike then.
    const QWidget* widget = option->widget;
    const QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
    // The cell's rect leaves out the grid line that a column's width (and CellTextMargins) counts.
    const int width = option->rect.width() + 1 - CellTextMargins(style, widget);
    // Most cells fit on one line.
    if (!option->text.contains(u'\n') && !option->text.contains(QChar::LineSeparator) &&
        option->fontMetrics.horizontalAdvance(option->text) <= width)
        return;
    // Every paint asks again: the lines of a text at a width and font are kept.
    const QString key = option->text + QChar(0x1f) + QString::number(width) + QChar(0x1f) +
                        QString::number(option->rect.height()) + QChar(0x1f) + option->font.key();
    if (const auto kept = m_shown.find(key); kept != m_shown.end()) {
        option->text = kept->second;
        return;
    }
    if (m_shown.size() >= ShownTextsKept)
        m_shown.clear();
    const qsizetype ownLines =
        WrappedLines(option->text, option->fontMetrics, std::numeric_limits<int>::max()).size();
    const bool wraps =
        heading || viewWraps || CellLineCount(option->fontMetrics, option->rect.height()) > ownLines;
    option->text = CellDisplayText(option->text, option->fontMetrics, width, wraps);
    m_shown.emplace(key, option->text);
}

} // namespace nv
