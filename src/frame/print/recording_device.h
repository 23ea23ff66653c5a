#pragma once

// A paint device that keeps what is drawn on it as a list of items in its own units, which are
// twips (1,440 per inch): texts with their baseline and font, lines, rectangles, polygons.  Page
// drawers are checked against it without a printer or a PDF reader.

#include <QColor>
#include <QLineF>
#include <QPaintDevice>
#include <QPolygonF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <memory>
#include <vector>

namespace nv {

struct RecordedItem {
    enum class Kind { Text, Line, Rect, Polygon, Point, Path };
    Kind kind = Kind::Text;
    QString text;         // Text
    QPointF baseline;     // Text: the start of its baseline
    double angle = 0;     // Text: degrees clockwise on the page
    QString family;       // Text
    double pixelSize = 0; // Text: the font's height in twips
    bool bold = false;
    QLineF line;         // Line
    QRectF rect;         // Rect; for the others their bounding rectangle
    QPolygonF polygon;   // Polygon
    QColor color;        // the text or pen colour
    double penWidth = 0; // in twips; 0 for the thinnest line
    QColor fill;         // Rect and Polygon: invalid when not filled
};

class RecordingPaintEngine;

class RecordingPaintDevice final : public QPaintDevice {
public:
    // A page of the given size in twips.
    explicit RecordingPaintDevice(QSizeF pageTwips = {11907.0, 16839.9});
    ~RecordingPaintDevice() override;

    QPaintEngine* paintEngine() const override;
    const std::vector<RecordedItem>& items() const { return m_items; }
    // The texts in drawing order.
    QStringList texts() const;
    // The first text item equal to `text`, or nullptr.
    const RecordedItem* findText(const QString& text) const;
    void clear() { m_items.clear(); }
    // The canvas announces each text it draws, so that the runs a text is shaped into (one per
    // script) are kept as one item.
    void startText() { m_textOpen = false; }
    // Keeps every run a painter draws as an item of its own (a painter that announces nothing,
    // such as a chart drawn for the window).
    void keepRunsApart() { m_runsApart = true; }

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    friend class RecordingPaintEngine;
    QSizeF m_size;
    std::vector<RecordedItem> m_items;
    bool m_textOpen = false;
    bool m_runsApart = false;
    std::unique_ptr<RecordingPaintEngine> m_engine;
};

} // namespace nv
