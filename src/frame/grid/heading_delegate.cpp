#include "frame/grid/heading_delegate.h"

#include "frame/grid/grid_model.h"
#include "frame/wrapped_text.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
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

namespace {

// The check box of a cell that shows nothing else, in the middle of the cell; empty for any other
// cell.
QRect CentredCheckRect(const QStyleOptionViewItem& option) {
    if (!option.features.testFlag(QStyleOptionViewItem::HasCheckIndicator) || !option.text.isEmpty() ||
        option.features.testFlag(QStyleOptionViewItem::HasDecoration))
        return {};
    const QWidget* widget = option.widget;
    const QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
    const QSize box = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, widget).size();
    return QStyle::alignedRect(option.direction, Qt::AlignCenter, box, option.rect);
}

} // namespace

void HeadingDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
    QStyleOptionViewItem shown = option;
    initStyleOption(&shown, index);
    const QRect check = CentredCheckRect(shown);
    if (check.isEmpty()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const QWidget* widget = shown.widget;
    QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
    // The cell (its colours, selection and focus) without the box, then the box in its middle.
    QStyleOptionViewItem cell = shown;
    cell.features &= ~QStyleOptionViewItem::HasCheckIndicator;
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
    QStyleOptionViewItem box = shown;
    box.rect = check;
    box.state &= ~QStyle::State_HasFocus;
    box.state |= shown.checkState == Qt::Checked ? QStyle::State_On : QStyle::State_Off;
    style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, painter, widget);
}

bool HeadingDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                  const QStyleOptionViewItem& option, const QModelIndex& index) {
    QStyleOptionViewItem shown = option;
    initStyleOption(&shown, index);
    const QRect check = CentredCheckRect(shown);
    const bool mouse = event->type() == QEvent::MouseButtonPress ||
                       event->type() == QEvent::MouseButtonRelease ||
                       event->type() == QEvent::MouseButtonDblClick;
    if (check.isEmpty() || !mouse)
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    // The box is where it is drawn: a click beside it in the cell only makes the cell current.
    const auto* click = static_cast<QMouseEvent*>(event);
    if (click->button() != Qt::LeftButton || !check.contains(click->position().toPoint()) ||
        !(index.flags() & Qt::ItemIsUserCheckable) || !(index.flags() & Qt::ItemIsEnabled))
        return false;
    if (event->type() != QEvent::MouseButtonRelease)
        return true;
    const auto state = static_cast<Qt::CheckState>(index.data(Qt::CheckStateRole).toInt());
    return model->setData(index, state == Qt::Checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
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
