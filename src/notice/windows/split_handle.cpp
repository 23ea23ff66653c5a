/*
 * Turns left-button mouse events into one start, rounded moves and one end, with m_dragging
 * linking the three handlers.
 */
#include "notice/windows/split_handle.h"

#include <QMouseEvent>

#include <cmath>

namespace nv {

SplitHandle::SplitHandle(QWidget* parent) : QWidget(parent) {
    setCursor(Qt::SizeHorCursor);
    // A small strip in the colour of a button, so that the handle can be found.
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Mid);
}

void SplitHandle::mousePressEvent(QMouseEvent* event) {
    // A further press during a drag is ignored, so dragStarted is not repeated.
    if (event->button() != Qt::LeftButton || m_dragging) {
        event->ignore();
        return;
    }
    m_dragging = true;
    emit dragStarted();
    event->accept();
}

void SplitHandle::mouseMoveEvent(QMouseEvent* event) {
    if (!m_dragging)
        return;
    // Rounds to nearest on both sides of zero: -3.6 gives -4, not -3.
    emit dragMoved(static_cast<int>(std::lround(event->position().x())));
    event->accept();
}

void SplitHandle::mouseReleaseEvent(QMouseEvent* event) {
    // Releasing another button leaves the drag running.
    if (!m_dragging || event->button() != Qt::LeftButton)
        return;
    m_dragging = false;
    emit dragEnded(static_cast<int>(std::lround(event->position().x())));
    event->accept();
}

} // namespace nv
