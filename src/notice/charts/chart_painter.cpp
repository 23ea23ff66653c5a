#include "notice/charts/chart_painter.h"

#include "frame/print/print_canvas.h"
#include "notice/pages/radar_labels.h"
#include "notice/pages/weight_labels.h"

#include <algorithm>
#include <array>

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPolygonF>

namespace nv {

namespace {

// Twips per point of a font size.
constexpr double TwipsPerPoint = 20.0;

class Canvas {
public:
    Canvas(QPainter& painter, const ChartPlacement& placement) : m_p(painter), m_place(placement) {}

    QPointF at(double x, double y) const {
        return m_place.origin + QPointF(x * m_place.scale, y * m_place.scale);
    }
    QPointF at(ChartPoint point) const { return at(point.x, point.y); }
    double length(double twips) const { return twips * m_place.scale; }

    void pen(ColourValue colour, int width) {
        QPen pen(ToQColor(colour));
        pen.setWidthF(width);
        pen.setCosmetic(true);
        m_p.setPen(pen);
    }
    // A mark that ends where its length ends (the window's pens otherwise square their ends half
    // their width beyond).
    void flatPen(ColourValue colour, int width) {
        pen(colour, width);
        QPen flat = m_p.pen();
        flat.setCapStyle(Qt::FlatCap);
        m_p.setPen(flat);
    }
    void line(double x1, double y1, double x2, double y2) { m_p.drawLine(at(x1, y1), at(x2, y2)); }
    void polyline(const std::vector<ChartPoint>& points) {
        QPolygonF polygon;
        for (const ChartPoint& point : points)
            polygon << at(point);
        m_p.drawPolyline(polygon);
    }
    void fillPolygon(const std::vector<ChartPoint>& points, ColourValue fill, ColourValue outline) {
        QPolygonF polygon;
        for (const ChartPoint& point : points)
            polygon << at(point);
        pen(outline, 1);
        m_p.setBrush(ToQColor(fill));
        m_p.drawPolygon(polygon);
        m_p.setBrush(Qt::NoBrush);
    }
    void fillRect(double x1, double y1, double x2, double y2, ColourValue fill,
                  std::optional<ColourValue> outline) {
        const QRectF rect = QRectF(at(x1, y1), at(x2, y2)).normalized();
        m_p.fillRect(rect, ToQColor(fill));
        if (outline) {
            pen(*outline, 1);
            m_p.drawRect(rect);
        }
    }
    void font(double points) {
        QFont f = m_p.font();
        if (!m_place.fontFamily.isEmpty())
            f.setFamily(m_place.fontFamily);
        f.setPixelSize(std::max(1, static_cast<int>(points * TwipsPerPoint * m_place.scale + 0.5)));
        m_p.setFont(f);
    }
    // The text's size in twips in the current font.
    TextSize measure(const QString& text) const {
        const QFontMetricsF metrics(m_p.font());
        return {metrics.horizontalAdvance(text) / m_place.scale, metrics.height() / m_place.scale};
    }
    // A text by its top left corner (twips).
    void text(double x, double y, const QString& text, ColourValue colour) {
        pen(colour, 1);
        const QFontMetricsF metrics(m_p.font());
        m_p.drawText(at(x, y) + QPointF(0, metrics.ascent()), text);
    }
    // Draws the text and gives its box.
    TwipsRect placed(const PlacedText& t) {
        const TextSize size = measure(t.text);
        const double x = t.alignRight ? t.at.x - size.width : t.at.x;
        const double y = t.alignBottom ? t.at.y - size.height : t.at.y;
        text(x, y, t.text, t.colour);
        return {x, y, size.width, size.height};
    }
    // A text turned a quarter to the right (reading downward), its reference at its top left.
    void rotated(double x, double y, const QString& text, ColourValue colour) {
        pen(colour, 1);
        m_p.save();
        m_p.translate(at(x, y));
        m_p.rotate(90);
        const QFontMetricsF metrics(m_p.font());
        m_p.drawText(QPointF(0, metrics.ascent()), text);
        m_p.restore();
    }

private:
    QPainter& m_p;
    const ChartPlacement& m_place;
};

} // namespace

QColor ToQColor(ColourValue value) {
    const auto v = static_cast<std::uint32_t>(value);
    if ((v & 0x80000000u) != 0) {
        // A system colour by its index, as the options may hold any of them: each takes the
        // palette's colour of the same part of a window.
        const QPalette palette = QGuiApplication::palette();
        switch (v & 0xFFu) {
        case 0:  // scroll bar
        case 4:  // menu
        case 10: // active border
        case 11: // inactive border
        case 15: // button face
        case 30: // menu bar
            return palette.color(QPalette::Button);
        case 1:  // desktop
        case 12: // application workspace
        case 16: // button shadow
            return palette.color(QPalette::Dark);
        case 2:  // active caption
        case 13: // highlight
        case 27: // active caption's gradient
        case 29: // highlighted menu item
            return palette.color(QPalette::Highlight);
        case 3:  // inactive caption
        case 28: // inactive caption's gradient
            return palette.color(QPalette::Inactive, QPalette::Highlight);
        case 5: // window
            return palette.color(QPalette::Base);
        case 6:  // window frame
        case 21: // 3-D dark shadow
            return palette.color(QPalette::Shadow);
        case 8: // window text
            return palette.color(QPalette::Text);
        case 9:  // caption text
        case 14: // highlighted text
            return palette.color(QPalette::HighlightedText);
        case 17: // grey text: the text of a disabled control, as the options dialog shows it
            return palette.color(QPalette::Disabled, QPalette::Text);
        case 18: // button text
            return palette.color(QPalette::ButtonText);
        case 19: // inactive caption text
            return palette.color(QPalette::Inactive, QPalette::HighlightedText);
        case 20: // button highlight
            return palette.color(QPalette::Light);
        case 22: // 3-D light
            return palette.color(QPalette::Midlight);
        case 23: // tool-tip text
            return palette.color(QPalette::ToolTipText);
        case 24: // tool-tip background
            return palette.color(QPalette::ToolTipBase);
        case 26: // hot-tracked item
            return palette.color(QPalette::Link);
        default: // 7 menu text, and any index beyond the system's
            return palette.color(QPalette::WindowText);
        }
    }
    return QColor(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF),
                  static_cast<int>((v >> 16) & 0xFF));
}

namespace {
// The figures' size on the weight chart, points.
constexpr double WeightFigurePoints = 9;
// The space between a marker's tip and its value: close enough that a value of seven characters
// at that size keeps its space from the next column's bar.
constexpr double WeightValueAir = 30;

// The weight chart writes in its layout's face, ＭＳ ゴシック (IPA Gothic here), whose figures are
// as narrow as the layout's columns reckon with.
ChartPlacement InWeightChartFace(const ChartPlacement& placement) {
    ChartPlacement gothic = placement;
    if (gothic.fontFamily.isEmpty())
        gothic.fontFamily = SubstituteFontFamily(QStringLiteral("ＭＳ ゴシック"));
    return gothic;
}
} // namespace

double WeightRoomBeyondFrameFor(const WeightChart& chart, const QFont& font,
                                const ChartPlacement& placement) {
    QImage scratch(1, 1, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&scratch);
    painter.setFont(font);
    const ChartPlacement gothic = InWeightChartFace(placement);
    Canvas c(painter, gothic);
    c.font(WeightFigurePoints);
    double widest = 0;
    for (const WeightMarker& m : chart.markers)
        widest = std::max(widest, c.measure(m.valueText.text).width);
    return std::max(WeightRoomBeyondFrame(chart), widest + 2 * WeightFrameClearance + 1);
}

void PaintWeightChart(QPainter& painter, const WeightChart& chart, const ChartPlacement& placement,
                      double beyondFrame) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    const ChartPlacement gothic = InWeightChartFace(placement);
    Canvas c(painter, gothic);
    c.font(12);
    c.placed(chart.legend);
    c.pen(Black, 2);
    painter.drawRect(
        QRectF(c.at(chart.frameLeft, chart.frameTop), c.at(chart.frameRight, chart.frameBottom)));
    c.line(chart.frameLeft, 0, chart.frameRight, 0);
    c.pen(Black, 1);
    for (double y : chart.gridLines)
        c.line(chart.frameLeft, y, chart.frameRight, y);
    c.font(10.5);
    for (const PlacedText& label : chart.scale)
        c.placed(label);
    // The figures are measured first, then placed clear of the lines, the bars and each other.
    constexpr double FigurePoints = WeightFigurePoints;
    c.font(FigurePoints);
    std::array<WeightLabelSizes, 12> sizes{};
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const auto [upper, lower] = UpperAndLowerTexts(chart.markers[i]);
        sizes[i] = {c.measure(upper->text), c.measure(lower->text),
                    c.measure(chart.markers[i].valueText.text)};
    }
    const std::array<WeightLabelPlaces, 12> places =
        PlaceWeightLabels(chart, sizes,
                          WeightValueRule{beyondFrame, true, chart.markerHalf + WeightValueAir,
                                          WeightValueReach, WeightBarHalf});
    const auto figure = [&](const PlacedText& text, const WeightLabelBox& box) {
        // Font sizes come in whole pixels: a step smaller where the rounding made it too wide.
        double points = FigurePoints * box.fontScale;
        c.font(points);
        for (int i = 0; i < 8 && box.fontScale < 1 && c.measure(text.text).width > box.width; ++i) {
            points *= 0.94;
            c.font(points);
        }
        c.text(box.left, box.top, text.text, text.colour);
    };
    for (std::size_t i = 0; i < chart.markers.size(); ++i) {
        const WeightMarker& m = chart.markers[i];
        c.pen(Black, 1);
        c.line(m.centre, chart.frameBottom - 90, m.centre, chart.frameBottom);
        c.fillRect(m.centre - 30, m.yMax, m.centre + 30, m.yMin, chart.rangeColour, std::nullopt);
        // The upper-limit colour marks the better end, which always stands above (for the
        // indicators whose smaller value is better that is the minimum), as in the grid's
        // 上限 row and on the printed page.
        const double yUpper = std::min(m.yMax, m.yMin);
        const double yLower = std::max(m.yMax, m.yMin);
        c.flatPen(chart.upperColour, 3);
        c.line(m.centre - 100, yUpper, m.centre + 100, yUpper);
        c.flatPen(chart.lowerColour, 3);
        c.line(m.centre - 100, yLower, m.centre + 100, yLower);
        const auto [upper, lower] = UpperAndLowerTexts(m);
        figure(*upper, places[i].upper);
        figure(*lower, places[i].lower);
        if (m.showInitial) {
            c.pen(Grey, 3);
            c.line(m.centre - 100, m.yInitial, m.centre + 100, m.yInitial);
        }
        c.fillPolygon(m.diamond, m.fill, m.outline);
        figure(m.valueText, places[i].value);
    }
    painter.restore();
}

RadarTextBoxes PaintRadarChart(QPainter& painter, const RadarChart& chart, const ChartPlacement& placement,
                               bool axisLabels) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    Canvas c(painter, placement);
    RadarTextBoxes boxes;
    for (const RadarRing& ring : chart.rings) {
        c.pen(Black, ring.lineWidth);
        c.polyline(PolygonOutline(ring.radius, 12));
    }
    c.pen(Black, 1);
    for (const auto& [from, to] : chart.spokes)
        c.line(from.x, from.y, to.x, to.y);
    c.font(10.5);
    for (const PlacedText& label : chart.scale)
        boxes.scale.push_back(c.placed(label));
    if (!chart.initial.empty()) {
        c.pen(Grey, 3);
        c.polyline(chart.initial);
    }
    c.pen(chart.lineColour, 3);
    c.polyline(chart.current);
    // The indicators' names outside the rim, where the window puts its links or the page its texts.
    c.font(11);
    for (const RadarLabel& label : chart.axisLabels) {
        const TextSize size = c.measure(label.text);
        const ChartPoint at = LabelPoint(RadarChart::Radius, 12, label.vertex, label.factor, size);
        boxes.axes.push_back({at.x, at.y, size.width, size.height});
    }
    // The rates by the page's one rule, inside the ring of the names, each pen's ink measured in
    // the picture's pixels and a pixel of air beyond it.
    c.font(10);
    const double pixel = 1 / std::max(placement.scale, 1e-6);
    RadarLines lines;
    lines.data = {RadarPolylineSegments(chart.current), 1.5 * pixel};
    if (!chart.initial.empty()) {
        const std::vector<QLineF> initial = RadarPolylineSegments(chart.initial);
        lines.data.segments.insert(lines.data.segments.end(), initial.begin(), initial.end());
    }
    lines.spokes = {RadarSpokeSegments(RadarChart::Radius), 0.5 * pixel};
    lines.thickRings.half = pixel;
    for (const RadarRing& ring : chart.rings) {
        const std::vector<QLineF> segments = RadarRingSegments(ring.radius);
        // The outer ring is the chart's edge: no figure lies across it.
        if (ring.lineWidth > 1 || ring.radius >= RadarChart::Radius)
            lines.thickRings.segments.insert(lines.thickRings.segments.end(), segments.begin(),
                                             segments.end());
        else
            lines.thinRings.push_back({segments, 0.5 * pixel});
    }
    RadarLabelRule rule;
    rule.radius = RadarChart::Radius;
    rule.air = pixel;
    rule.scale = boxes.scale;
    rule.scaleGap = RadarTextGap;
    // A figure's width from every name (the rates' font is in use).
    rule.nameGap = c.measure(QStringLiteral("0")).width;
    std::vector<QRectF> names;
    QRectF withinNames;
    for (const TwipsRect& name : boxes.axes) {
        // The window's names are links: the whole box is the link, not only its figures' ink (grown by
        // what two texts one above the other may share).
        const double leading = name.height / 4;
        names.emplace_back(name.left, name.top - leading, name.width, name.height + 2 * leading);
        withinNames = withinNames.united(names.back());
    }
    if (!withinNames.isEmpty())
        rule.bounds = withinNames;
    // The ring of names may reach past what the surface shows (the window's picture ends at the top
    // name's box, not at the room above it): a rate stands whole inside both.
    if (placement.room)
        rule.bounds = rule.bounds ? rule.bounds->intersected(*placement.room) : *placement.room;
    // Each rate nearer its own point than any other.
    if (chart.current.size() >= 12)
        rule.points.assign(chart.current.begin(), chart.current.begin() + 12);
    std::vector<double> starts;
    std::vector<TextSize> sizes;
    for (const RadarLabel& label : chart.rateLabels) {
        starts.push_back(label.factor);
        sizes.push_back(c.measure(label.text));
        rule.inside.push_back(label.held);
    }
    const std::vector<QRectF> rates = PlaceRadarRates(rule, lines, starts, sizes, names);
    for (std::size_t v = 0; v < rates.size(); ++v) {
        c.text(rates[v].x(), rates[v].y(), chart.rateLabels[v].text, chart.rateLabels[v].colour);
        boxes.rates.push_back({rates[v].x(), rates[v].y(), rates[v].width(), rates[v].height()});
    }
    if (axisLabels) {
        c.font(11);
        for (std::size_t i = 0; i < chart.axisLabels.size() && i < boxes.axes.size(); ++i)
            c.text(boxes.axes[i].left, boxes.axes[i].top, chart.axisLabels[i].text,
                   chart.axisLabels[i].colour);
    }
    painter.restore();
    return boxes;
}

RankTextBoxes PaintRankChart(QPainter& painter, const RankChart& chart, const ChartPlacement& placement) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    Canvas c(painter, placement);
    RankTextBoxes boxes;
    const double w = chart.frameWidth();
    const double h = chart.frameHeight();
    c.pen(Black, 2);
    painter.drawRect(QRectF(c.at(0, 0), c.at(w, h)));
    c.pen(Black, 1);
    c.font(10.5);
    // Steps narrower than a label (the window narrows them to its room) label every second step,
    // as the printed page does.
    const int every = RankLabelEvery(chart.stepWidth, c.measure(QStringLiteral("0")).height);
    for (std::size_t i = 0; i < chart.scale.size(); ++i) {
        const RankScaleLabel& label = chart.scale[i];
        if (label.x > 0)
            c.line(label.x, 0, label.x, h);
        if (i % static_cast<std::size_t>(every) != 0)
            continue;
        const TextSize size = c.measure(label.text);
        c.rotated(label.x + size.height / 2, h + 30, label.text, Black);
        boxes.scale.push_back({label.x - size.height / 2, h + 30, size.height, size.width});
    }
    c.font(12);
    c.text(0, -300, chart.caption, Black);
    c.font(10.5);
    for (int i = 1; i <= chart.rows; ++i) {
        c.pen(Black, 1);
        c.line(0, chart.rowHeight * i, 150, chart.rowHeight * i);
    }
    for (const RankBar& bar : chart.bars) {
        if (bar.drawn && bar.right > 0)
            c.fillRect(0, bar.top, bar.right, bar.bottom, chart.fill, chart.outline);
        // A text that would pass the frame's right edge turns inside it.
        if (bar.text.isEmpty())
            continue;
        const TextSize size = c.measure(bar.text);
        const double x = RankValueLeft(bar.right, size.width, w, bar.textX - bar.right);
        c.text(x, bar.textY, bar.text, Black);
        boxes.values.push_back({x, bar.textY, size.width, size.height});
    }
    painter.restore();
    return boxes;
}

} // namespace nv
