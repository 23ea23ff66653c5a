/*
 * Keeps one chart as a callable with a placement that setChart derives from the chart's extent;
 * paintEvent and toWidget both read that placement, so they share one origin and scale.
 */
#include "notice/windows/chart_canvas.h"

#include <QPainter>
#include <QRectF>
#include <QSize>

#include <cmath>

namespace nv {

ChartCanvas::ChartCanvas(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    m_placement.scale = Scale;
}

void ChartCanvas::setChart(Painter painter, QRectF extentTwips) {
    m_painter = std::move(painter);
    m_placement.scale = Scale;
    m_placement.origin =
        QPointF(std::round(-extentTwips.left() * Scale), std::round(-extentTwips.top() * Scale));
    // Rounded up so that a part pixel still gets a whole one: 1000 twips / 15 = 66.7 becomes 67
    // pixels, and the room below then spans 1005 twips.
    const QSize size(static_cast<int>(std::ceil(extentTwips.width() * Scale)),
                     static_cast<int>(std::ceil(extentTwips.height() * Scale)));
    setFixedSize(size);
    // What the widget shows of the model, from its own pixels (the origin is rounded to one).
    m_placement.room = QRectF(-m_placement.origin.x() / Scale, -m_placement.origin.y() / Scale,
                              size.width() / Scale, size.height() / Scale);
    update();
}

QPointF ChartCanvas::toWidget(double x, double y) const {
    return m_placement.origin + QPointF(x * m_placement.scale, y * m_placement.scale);
}

void ChartCanvas::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    // Before setChart has supplied a painter, only the background shows; calling an empty
    // std::function would throw.
    if (!m_painter)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    m_painter(painter, m_placement);
}

} // namespace nv
