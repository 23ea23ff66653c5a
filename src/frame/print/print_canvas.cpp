/*
 * Draws text, lines, boxes and polygons through a painter whose units the constructor turns into
 * target twips. The report-twip methods apply PrtScale and the margins and then hand target twips
 * to TextAt or to the painter, while Polygon, DrawRotatedText and TextAt take target twips
 * directly. A font setter reaches the painter at once, but the pen and brush settings are only
 * held until a line, box or polygon is drawn. Text and lines share the painter's one pen, so each
 * drawing call sets it anew.
 */
#include "frame/print/print_canvas.h"

#include "frame/print/recording_device.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace nv {

// The match is exact, including the full-width letters and spaces of the Japanese names.
QString SubstituteFontFamily(const QString& name) {
    if (name == u"ＭＳ 明朝" || name == u"MS Mincho") {
        return QStringLiteral("IPAMincho");
    }
    if (name == u"ＭＳ ゴシック" || name == u"MS Gothic") {
        return QStringLiteral("IPAGothic");
    }
    if (name == u"ＭＳ Ｐ明朝" || name == u"MS PMincho") {
        return QStringLiteral("IPAPMincho");
    }
    if (name == u"ＭＳ Ｐゴシック" || name == u"MS PGothic") {
        return QStringLiteral("IPAPGothic");
    }
    return name;
}

namespace {

// Device units per twip: a device of 600 dpi gives 600 / 1440, about 0.417. Without a device the
// factor is 1, which leaves the painter's units as they are.
double DevicePerTwipX(const QPainter& painter) {
    const QPaintDevice* device = painter.device();
    return device != nullptr ? device->logicalDpiX() / TwipsPerInch : 1.0;
}

double DevicePerTwipY(const QPainter& painter) {
    const QPaintDevice* device = painter.device();
    return device != nullptr ? device->logicalDpiY() / TwipsPerInch : 1.0;
}

// Tells a recording device that a text follows, so it must come directly before the drawText call.
// On other devices the cast gives null and nothing happens.
void AnnounceText(QPainter& painter) {
    if (auto* recorder = dynamic_cast<RecordingPaintDevice*>(painter.device())) {
        recorder->startText();
    }
}

} // namespace

PrintCanvas::PrintCanvas(QPainter& painter, const TargetPage& page)
    : PrintCanvas(painter, page, DevicePerTwipX(painter), DevicePerTwipY(painter)) {}

PrintCanvas::PrintCanvas(QPainter& painter, const TargetPage& page, double devicePerTwipX,
                         double devicePerTwipY)
    : m_painter(painter), m_page(page) {
    // Paired with the restore in the destructor, which takes back the scale, hints, font and pen.
    // The canvas holds the painter by reference, so the painter must outlive it, and saves made in
    // between must be balanced by then.
    m_painter.save();
    // From here on the painter's units are target twips.
    m_painter.scale(devicePerTwipX, devicePerTwipY);
    m_painter.setRenderHint(QPainter::Antialiasing, true);
    m_painter.setRenderHint(QPainter::TextAntialiasing, true);
    // Also puts the default size of 10 points on the painter, so text can be measured and drawn
    // before a setter is called.
    setFontName(QStringLiteral("ＭＳ 明朝"));
}

PrintCanvas::~PrintCanvas() {
    m_painter.restore();
}

QPointF PrintCanvas::toTarget(double x, double y) const {
    return {x * PrtScale + PrtMarginLeft, y * PrtScale + PrtMarginTop};
}

void PrintCanvas::setFontName(const QString& name) {
    m_fontName = name;
    applyFont();
}

void PrintCanvas::setFontSize(double points) {
    m_fontSize = points;
    applyFont();
}

void PrintCanvas::setFontBold(bool bold) {
    m_bold = bold;
    applyFont();
}

// Builds the whole font anew from the held name, size and weight, so the setters may be called in
// any order. A size of 10 points becomes 200 pixels, which are target twips here; the lower limit
// of 1 is there because Qt refuses a pixel size of 0.
void PrintCanvas::applyFont() {
    QFont font(SubstituteFontFamily(m_fontName));
    // Sizes are held in target twips (20 per point), so that the font scales with the painter's
    // transform and the metrics do not depend on the device's resolution or hinting.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(m_fontSize * 20.0))));
    font.setBold(m_bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    m_font = font;
    m_painter.setFont(m_font);
}

// A positive width scales with the page. A width of 0 or less becomes a cosmetic pen, which
// ignores the painter's scale and stays the thinnest line.
void PrintCanvas::applyPen() {
    QPen pen(m_penColor);
    pen.setWidthF(m_penWidth > 0 ? m_penWidth : 0.0);
    pen.setCosmetic(m_penWidth <= 0);
    // Flat caps end a line exactly at its end points, and mitred joins keep the corners of boxes
    // square.
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    m_painter.setPen(pen);
    m_painter.setBrush(m_brushColor.isValid() ? QBrush(m_brushColor) : QBrush(Qt::NoBrush));
}

double PrintCanvas::TextWidth(const QString& text) const {
    return QFontMetricsF(m_font).horizontalAdvance(text);
}

double PrintCanvas::TextHeight(const QString& /*text*/) const {
    const QFontMetricsF metrics(m_font);
    return metrics.ascent() + metrics.descent();
}

double PrintCanvas::ascent() const {
    return QFontMetricsF(m_font).ascent();
}

// Takes the top of the text, while drawText wants the baseline, so the ascent of the current font
// is added. The pen is set each time because applyPen may have left the line's pen on the painter.
void PrintCanvas::TextAt(const QString& text, double x, double y) {
    if (text.isEmpty() || !m_painter.isActive()) {
        return;
    }
    m_painter.setPen(m_textColor);
    AnnounceText(m_painter);
    m_painter.drawText(QPointF(x, y + ascent()), text);
}

void PrintCanvas::PrtText(const QString& text, float x, float y) {
    TextAt(text, x * PrtScale + PrtMarginLeft, y * PrtScale + PrtMarginTop);
}

// TextWidth is already in target twips, so it is subtracted after the scaling and not multiplied
// by PrtScale.
void PrintCanvas::PrtTextRight(const QString& text, float x, float y) {
    TextAt(text, x * PrtScale - TextWidth(text) + PrtMarginLeft, y * PrtScale + PrtMarginTop);
}

// Measures on a copy of the font, so the canvas keeps its size. A room of 0 or less also returns
// the current size.
double PrintCanvas::FittingSize(const QString& text, double room) const {
    const double width = TextWidth(text);
    if (width <= room || room <= 0 || width <= 0)
        return m_fontSize;
    // Sizes are whole twentieths of a point and do not scale widths exactly: from the
    // proportional size, a twentieth down at a time until the text fits (within a twip, the
    // rounding of the measure).
    QFont font = m_font;
    // With 10 points, a width of 3000 and a room of 2000 this starts at floor(133.3) / 20 = 6.65
    // points, then tries 6.60 if that still measures more than 2001.
    double points = std::floor(m_fontSize * room / width * 20) / 20;
    for (int i = 0; i < 200 && points > 0.05; ++i) {
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(points * 20.0))));
        if (QFontMetricsF(font).horizontalAdvance(text) <= room + 1)
            break;
        points -= 0.05;
    }
    return std::max(points, 0.05);
}

void PrintCanvas::PrtFigureInCell(const QString& text, float left, float right, float y, float rightInset) {
    if (text.isEmpty())
        return;
    const double end = static_cast<double>(right) - rightInset;
    // Scaled, as FittingSize expects target twips. With rules at 1000 and 2000, the default inset
    // and a scale of 1, the figure ends at 1943.3 and has 886.6 twips of room.
    const double room = (end - (static_cast<double>(left) + TwipsPerMm)) * PrtScale;
    const double points = m_fontSize;
    const double fitted = FittingSize(text, room);
    // The exact comparison holds because FittingSize returns the held size itself when the text
    // fits.
    if (fitted == points) {
        PrtTextRight(text, static_cast<float>(end), y);
        return;
    }
    // Must be taken before setFontSize, which changes the ascent.
    const double baseline = y * PrtScale + ascent();
    setFontSize(fitted);
    // TextAt adds the smaller ascent back, so the text lands on the old baseline: a top of 1000
    // with ascent 176 gives 1176, and with ascent 117 the new top is 1059.
    TextAt(text, end * PrtScale - TextWidth(text) + PrtMarginLeft, baseline - ascent() + PrtMarginTop);
    setFontSize(points);
}

// Places the text by its width at the final size, so the font is changed before the measuring and
// put back after the drawing. Text that fits takes the same path without a change of font.
void PrintCanvas::PrtTextInRoom(const QString& text, float left, float right, float y, RoomAlign align) {
    if (text.isEmpty())
        return;
    const double room = (static_cast<double>(right) - static_cast<double>(left)) * PrtScale;
    const double points = m_fontSize;
    const double fitted = room > 0 ? FittingSize(text, room) : points;
    const double baseline = y * PrtScale + ascent();
    if (fitted != points)
        setFontSize(fitted);
    const double width = TextWidth(text);
    double x = left * PrtScale;
    if (align == RoomAlign::Centre)
        x += (room - width) / 2;
    else if (align == RoomAlign::Right)
        x = right * PrtScale - width;
    TextAt(text, x + PrtMarginLeft, baseline - ascent() + PrtMarginTop);
    if (fitted != points)
        setFontSize(points);
}

// Does not shrink the text: one wider than `width` sticks out equally on both sides.
void PrintCanvas::PrtTextCenter(const QString& text, float x, float y, float width) {
    TextAt(text, x * PrtScale + (width * PrtScale - TextWidth(text)) / 2 + PrtMarginLeft,
           y * PrtScale + PrtMarginTop);
}

// Spaces the centres of the characters evenly, the first flush with the left edge and the last
// with the right. Works in report twips, hence the division of each measured width by the scale
// and the early return for a scale of 0. For example, three characters 200 wide in a width of 1000
// get a pitch of 400 and start at 0, 400 and 800.
void PrintCanvas::PrtTextSpread(const QString& text, float x, float y, float width) {
    const qsizetype n = text.size();
    if (n == 0 || PrtScale == 0) {
        return;
    }
    const double s = PrtScale;
    const double top = y * s + PrtMarginTop;
    // A single character has no pitch, as n - 1 would be the divisor 0, so it is centred.
    if (n == 1) {
        TextAt(text, (x + width / 2.0 - TextWidth(text) / (2 * s)) * s + PrtMarginLeft, top);
        return;
    }
    const double w1 = TextWidth(text.first(1)) / s;
    const double wn = TextWidth(text.last(1)) / s;
    // The pitch is held as a 32-bit float, as the layouts were measured with it.
    const float pitch = static_cast<float>((width - (w1 + wn) / 2) / static_cast<double>(n - 1));
    for (qsizetype k = 0; k < n; ++k) {
        const QString ch = text.mid(k, 1);
        const double left =
            x + (w1 - TextWidth(ch) / s) / 2 + static_cast<double>(pitch) * static_cast<double>(k);
        TextAt(ch, left * s + PrtMarginLeft, top);
    }
}

void PrintCanvas::PrtLine(int x1, int y1, int x2, int y2, bool relative) {
    if (!m_painter.isActive()) {
        return;
    }
    const QPointF start = toTarget(x1, y1);
    // A relative end is scaled but gets no margins, because `start` already contains them.
    const QPointF end = relative ? start + QPointF(x2 * PrtScale, y2 * PrtScale) : toTarget(x2, y2);
    applyPen();
    // A line of no length is drawn as a point, since flat caps add nothing to its ends.
    if (start == end) {
        m_painter.drawPoint(start);
    } else {
        m_painter.drawLine(start, end);
    }
}

void PrintCanvas::PrtBox(int x1, int y1, int x2, int y2, bool relative) {
    if (!m_painter.isActive()) {
        return;
    }
    const QPointF start = toTarget(x1, y1);
    const QPointF end = relative ? start + QPointF(x2 * PrtScale, y2 * PrtScale) : toTarget(x2, y2);
    applyPen();
    // Normalized, so the corners may come in any order and relative sizes may be negative.
    m_painter.drawRect(QRectF(start, end).normalized());
}

// The points are used as given, without PrtScale or the margins.
void PrintCanvas::Polygon(const QPolygonF& targetPoints) {
    if (!m_painter.isActive() || targetPoints.size() < 2) {
        return;
    }
    applyPen();
    m_painter.drawPolygon(targetPoints);
}

void PrintCanvas::DrawRotatedText(const QString& text, double x, double y, int escapement) {
    if (text.isEmpty() || !m_painter.isActive()) {
        return;
    }
    m_painter.save();
    // Moved first and turned second, so that the turn is around (x, y). An escapement of -900
    // becomes a rotation of +90, clockwise on the page, and the text reads downwards.
    m_painter.translate(x, y);
    // Escapement turns counter-clockwise on the page; the painter's y axis points down.
    m_painter.rotate(-escapement / 10.0);
    m_painter.setPen(m_textColor);
    AnnounceText(m_painter);
    m_painter.drawText(QPointF(0, ascent()), text);
    m_painter.restore();
}

} // namespace nv
