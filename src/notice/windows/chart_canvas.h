#pragma once

// The drawing surface of a chart page: paints one chart of the page models through the chart
// painters, which the printed notice uses as well.  The chart's model coordinates (twips) map to
// the widget by a fixed origin and scale, so a test can tell where a point of the model lands.

#include "notice/charts/chart_painter.h"

#include <QWidget>

#include <functional>

namespace nv {

class ChartCanvas : public QWidget {
    Q_OBJECT

public:
    using Painter = std::function<void(QPainter&, const ChartPlacement&)>;

    explicit ChartCanvas(QWidget* parent = nullptr);

    // The chart to draw and its extent in model twips (left, top, right, bottom around the
    // model's origin); the widget takes that size at the screen scale.
    void setChart(Painter painter, QRectF extentTwips);
    const ChartPlacement& placement() const { return m_placement; }
    const Painter& painter() const { return m_painter; }
    // The widget position of a model point.
    QPointF toWidget(double x, double y) const;

    static constexpr double Scale = 1.0 / 15.0; // pixels per twip at 96 dpi

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Painter m_painter;
    ChartPlacement m_placement;
};

} // namespace nv
