#include "frame/wrapped_label.h"

#include "frame/wrapped_text.h"

#include <QPainter>
#include <QStyle>

#include <algorithm>

namespace nv {

WrappedLabel::WrappedLabel(const QString& text, QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    // Word wrap marks the label as one whose height follows its width (and tells whoever walks
    // the window that it wraps); the lines are this label's own.
    setWordWrap(true);
    setText(text);
}

int WrappedLabel::textRoom(int width) const {
    const QMargins frame = contentsMargins();
    return std::max(0, width - frame.left() - frame.right() - 2 * margin() - std::max(0, indent()));
}

QStringList WrappedLabel::linesForWidth(int width) const {
    const QString fontKey = font().key();
    if (m_linesText != text() || m_linesFont != fontKey) {
        m_lines.clear();
        m_linesText = text();
        m_linesFont = fontKey;
    }
    const int room = textRoom(width);
    if (const auto kept = m_lines.find(room); kept != m_lines.end())
        return kept->second;
    constexpr std::size_t WidthsKept = 64;
    if (m_lines.size() >= WidthsKept)
        m_lines.clear();
    return m_lines.emplace(room, WrappedLines(text(), fontMetrics(), room)).first->second;
}

QStringList WrappedLabel::shownLines() const {
    return linesForWidth(width());
}

int WrappedLabel::heightOf(const QStringList& lines) const {
    const QMargins frame = contentsMargins();
    const QRect drawn = fontMetrics().boundingRect(QRect(0, 0, 1 << 20, 1 << 20), 0, lines.join(u'\n'));
    return drawn.height() + frame.top() + frame.bottom() + 2 * margin();
}

int WrappedLabel::heightForWidth(int width) const {
    return heightOf(linesForWidth(width));
}

QSize WrappedLabel::sizeHint() const {
    // As wide as Qt's word wrap would make the label, but no narrower than its widest word; as
    // high as its lines are in that width.
    const int width = std::max(QLabel::sizeHint().width(), minimumSizeHint().width());
    return {width, heightForWidth(width)};
}

QSize WrappedLabel::minimumSizeHint() const {
    const QMargins frame = contentsMargins();
    const int width = UnbrokenWidth(text(), fontMetrics()) + frame.left() + frame.right() + 2 * margin() +
                      std::max(0, indent());
    // As low as Qt's own word wrap would let the label be: the layout asks the height for the
    // width it gives (heightForWidth); a height for the narrowest width would make the window
    // as tall as if every label stood in it at its narrowest.
    return {width, std::min(heightForWidth(width), QLabel::minimumSizeHint().height())};
}

void WrappedLabel::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    drawFrame(&painter);
    const QRect room =
        contentsRect().adjusted(margin() + std::max(0, indent()), margin(), -margin(), -margin());
    const Qt::Alignment align = QStyle::visualAlignment(layoutDirection(), alignment());
    style()->drawItemText(&painter, room, static_cast<int>(align), palette(), isEnabled(),
                          shownLines().join(u'\n'), foregroundRole());
}

} // namespace nv
