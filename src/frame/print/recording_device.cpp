/*
 * Turns the calls of a QPainter into a list of recorded items. The painter first reports changed
 * state to updateState, which keeps transform, pen and brush; the draw calls then map their
 * coordinates through that transform and append to the device's list. The engine writes straight
 * into the device's item list and its open-text flag, so both classes share that state. Runs of
 * one text join into one item until another item starts or the device is told that a new text
 * begins.
 */
#include "frame/print/recording_device.h"

#include <QPaintEngine>
#include <QPainterPath>
#include <QTransform>

#include <cmath>

namespace nv {

class RecordingPaintEngine final : public QPaintEngine {
public:
    // Claiming every feature makes QPainter hand over transforms, brushes and paths as they are
    // instead of emulating them with simpler calls.
    explicit RecordingPaintEngine(RecordingPaintDevice& device)
        : QPaintEngine(QPaintEngine::AllFeatures), m_device(device) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    // Copies just the parts flagged as changed; the others keep the values of earlier calls, which
    // the painter does not repeat.
    void updateState(const QPaintEngineState& newState) override {
        const QPaintEngine::DirtyFlags flags = newState.state();
        if (flags & DirtyTransform) {
            m_transform = newState.transform();
        }
        if (flags & DirtyPen) {
            m_pen = newState.pen();
        }
        if (flags & DirtyBrush) {
            m_brush = newState.brush();
        }
    }

    // A picture is kept as a box at its target place, with the current pen and brush; its pixels
    // are not recorded.
    void drawPixmap(const QRectF& r, const QPixmap&, const QRectF&) override {
        RecordedItem item = base(RecordedItem::Kind::Rect);
        item.rect = m_transform.mapRect(r);
        m_device.m_items.push_back(item);
    }

    void drawTextItem(const QPointF& p, const QTextItem& textItem) override {
        // A later run adds its characters alone: the item keeps the baseline, angle and font of
        // its first run. The test for an empty list is needed because clear() empties the items
        // but leaves the text open.
        if (m_device.m_textOpen && !m_device.m_runsApart && !m_device.m_items.empty()) {
            m_device.m_items.back().text += textItem.text();
            return;
        }
        RecordedItem item = base(RecordedItem::Kind::Text);
        // Must come after base(), which closes the open text.
        m_device.m_textOpen = true;
        item.text = textItem.text();
        item.baseline = m_transform.map(p);
        // Subtracting the mapped origin removes the translation and leaves the direction and
        // length of one unit along x. A quarter turn clockwise gives (0, 1), hence 90 degrees,
        // since y grows downwards.
        const QPointF unit = m_transform.map(QPointF(1, 0)) - m_transform.map(QPointF(0, 0));
        item.angle = std::atan2(unit.y(), unit.x()) * 180.0 / M_PI;
        const QFont font = textItem.font();
        const double scale = std::hypot(unit.x(), unit.y());
        // A font sized in points has no positive pixel size; a point is 20 twips, so 10 points
        // under a scale of 0.5 give 100.
        item.pixelSize = (font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * 20.0) * scale;
        item.family = font.family();
        item.bold = font.bold();
        item.fill = QColor();
        m_device.m_items.push_back(item);
    }

    void drawLines(const QLineF* lines, int count) override {
        for (int i = 0; i < count; ++i) {
            RecordedItem item = base(RecordedItem::Kind::Line);
            item.line = m_transform.map(lines[i]);
            // Normalizing keeps width and height from being negative: a line from (100, 50) to
            // (20, 80) gets a box at (20, 50), 80 wide and 30 high.
            item.rect = QRectF(item.line.p1(), item.line.p2()).normalized();
            item.fill = QColor();
            m_device.m_items.push_back(item);
        }
    }
    void drawLines(const QLine* lines, int count) override {
        for (int i = 0; i < count; ++i) {
            const QLineF line(lines[i]);
            drawLines(&line, 1);
        }
    }

    void drawRects(const QRectF* rects, int count) override {
        for (int i = 0; i < count; ++i) {
            RecordedItem item = base(RecordedItem::Kind::Rect);
            // Under a rotation this is the upright rectangle around the turned one.
            item.rect = m_transform.mapRect(rects[i]);
            m_device.m_items.push_back(item);
        }
    }
    void drawRects(const QRect* rects, int count) override {
        for (int i = 0; i < count; ++i) {
            const QRectF rect(rects[i]);
            drawRects(&rect, 1);
        }
    }

    void drawPolygon(const QPointF* points, int count, PolygonDrawMode) override {
        RecordedItem item = base(RecordedItem::Kind::Polygon);
        for (int i = 0; i < count; ++i) {
            item.polygon.append(m_transform.map(points[i]));
        }
        item.rect = item.polygon.boundingRect();
        m_device.m_items.push_back(item);
    }
    void drawPolygon(const QPoint* points, int count, PolygonDrawMode mode) override {
        QPolygonF polygon;
        for (int i = 0; i < count; ++i) {
            polygon.append(QPointF(points[i]));
        }
        drawPolygon(polygon.constData(), count, mode);
    }

    void drawPoints(const QPointF* points, int count) override {
        for (int i = 0; i < count; ++i) {
            RecordedItem item = base(RecordedItem::Kind::Point);
            // A point has no extent; its place is the top left corner of an empty rectangle.
            item.rect = QRectF(m_transform.map(points[i]), QSizeF(0, 0));
            item.fill = QColor();
            m_device.m_items.push_back(item);
        }
    }
    void drawPoints(const QPoint* points, int count) override {
        for (int i = 0; i < count; ++i) {
            const QPointF point(points[i]);
            drawPoints(&point, 1);
        }
    }

    void drawPath(const QPainterPath& path) override {
        RecordedItem item = base(RecordedItem::Kind::Path);
        // Mapping comes before flattening, so curves are split into segments at their size on the
        // page. Subpaths end up in one polygon.
        item.polygon = m_transform.map(path).toFillPolygon();
        item.rect = item.polygon.boundingRect();
        m_device.m_items.push_back(item);
    }

private:
    // Starts an item with the current pen and brush. It also closes the open text, so a shape
    // drawn between two runs keeps them from being joined.
    RecordedItem base(RecordedItem::Kind kind) const {
        m_device.m_textOpen = false;
        RecordedItem item;
        item.kind = kind;
        item.color = m_pen.color();
        const QPointF unit = m_transform.map(QPointF(1, 0)) - m_transform.map(QPointF(0, 0));
        // The width follows the scale along x: a pen of 15 under a scale of 2 gives 30. A cosmetic
        // pen ignores the transform and is recorded as 0.
        item.penWidth = m_pen.isCosmetic() ? 0.0 : m_pen.widthF() * std::hypot(unit.x(), unit.y());
        item.fill = m_brush.style() == Qt::NoBrush ? QColor() : m_brush.color();
        return item;
    }

    RecordingPaintDevice& m_device;
    QTransform m_transform;
    QPen m_pen;
    QBrush m_brush;
};

RecordingPaintDevice::RecordingPaintDevice(QSizeF pageTwips)
    : m_size(pageTwips), m_engine(std::make_unique<RecordingPaintEngine>(*this)) {}

// Defined here because deleting the engine through its unique_ptr needs the complete class, which
// the header merely declares.
RecordingPaintDevice::~RecordingPaintDevice() = default;

QPaintEngine* RecordingPaintDevice::paintEngine() const {
    return m_engine.get();
}

QStringList RecordingPaintDevice::texts() const {
    QStringList out;
    for (const RecordedItem& item : m_items) {
        if (item.kind == RecordedItem::Kind::Text) {
            out.append(item.text);
        }
    }
    return out;
}

// Compares whole joined texts. The pointer leads into the item list, so further drawing or clear()
// can invalidate it.
const RecordedItem* RecordingPaintDevice::findText(const QString& text) const {
    for (const RecordedItem& item : m_items) {
        if (item.kind == RecordedItem::Kind::Text && item.text == text) {
            return &item;
        }
    }
    return nullptr;
}

int RecordingPaintDevice::metric(PaintDeviceMetric metric) const {
    switch (metric) {
    case PdmWidth:
        return static_cast<int>(std::lround(m_size.width()));
    case PdmHeight:
        return static_cast<int>(std::lround(m_size.height()));
    case PdmWidthMM:
        // About 56.7 twips make a millimetre: the default width of 11907 gives 210.
        return static_cast<int>(std::lround(m_size.width() / 56.7));
    case PdmHeightMM:
        return static_cast<int>(std::lround(m_size.height() / 56.7));
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        // With 1440 dots per inch one device unit is one twip, which the font sizes above rely on.
        return 1440;
    case PdmNumColors:
        return INT_MAX;
    case PdmDepth:
        return 32;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return static_cast<int>(devicePixelRatioFScale());
    default:
        return 0;
    }
}

} // namespace nv
