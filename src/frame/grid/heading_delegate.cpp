#include "frame/grid/heading_delegate.h"

#include "frame/grid/grid_model.h"
#include "platform/line_breaks.h"

#include <QApplication>
#include <QFontMetrics>
#include <QRegularExpression>
#include <QStyle>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace nv {

int CellTextMargins(const QStyle* style, const QWidget* widget) {
    return 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1) + 2;
}

namespace {

// A heading's own lines.
QStringList HeadingOwnLines(const QString& text) {
    static const QRegularExpression lineEnds(QStringLiteral("[\\n\\x{2028}]"));
    return text.split(lineEnds);
}

TextWidth AdvanceOf(const QFontMetrics& metrics) {
    return [&metrics](QStringView part) { return qreal(metrics.horizontalAdvance(part.toString())); };
}

} // namespace

QString HeadingDisplayText(const QString& text, const QFontMetrics& metrics, int width) {
    if (text.isEmpty() || width <= 0)
        return text;
    // A heading's own lines stay as they are; only a line too wide for the column is broken.
    QStringList shown;
    bool broken = false;
    for (const QString& line : HeadingOwnLines(text)) {
        if (metrics.horizontalAdvance(line) <= width) {
            shown.push_back(line);
            continue;
        }
        broken = true;
        // Blanks that pad a heading to its column's width go first: broken off, they would stand
        // as an empty line of their own.
        shown += BreakLines(line.trimmed(), width, AdvanceOf(metrics));
    }
    return broken ? shown.join(QChar::LineSeparator) : text;
}

int HeadingMinimumWidth(const QString& text, const QFontMetrics& metrics) {
    qreal widest = 0;
    for (const QString& line : HeadingOwnLines(text))
        widest = std::max(widest, MinimumLineWidth(line.trimmed(), AdvanceOf(metrics)));
    return static_cast<int>(std::ceil(widest));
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
    const int width = option->rect.width() + 1 - CellTextMargins(style, widget);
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
