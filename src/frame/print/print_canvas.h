#pragma once

// The one drawing target of every printed page: report twips (1,440 per inch; the layouts use
// 56.7 per millimetre), scaled by PrtScale and offset by the page origin, drawn through a QPainter
// on any paint device (the preview's recording, a printer, a PDF, the test recorder).  The page
// drawers set the scale, the origin, the font, the colours and the pen themselves; the six
// primitives use whatever the canvas currently holds.

#include <QColor>
#include <QFont>
#include <QPolygonF>
#include <QString>

class QPainter;
class QPaintDevice;

namespace nv {

inline constexpr double TwipsPerInch = 1440.0;
inline constexpr double TwipsPerMm = 56.7; // the layouts' millimetre grid

// The page of a drawing target and the margins the program applies, in target twips.
struct TargetPage {
    double PageWidth = 11907.0;
    double PageHeight = 16839.9;
    double MarginLeft = 0;
    double MarginTop = 0;
    double MarginRight = 0;
    double MarginBottom = 0;
};

// The installed face that stands in for a face name of the layouts: "ＭＳ 明朝" is IPA Mincho and
// "ＭＳ ゴシック" IPA Gothic (their proportional forms likewise); other names pass unchanged.
QString SubstituteFontFamily(const QString& name);

// Where a text stands in its room: from the room's left edge, centred in it, or ending at its right
// edge.
enum class RoomAlign { Left, Centre, Right };

class PrintCanvas {
public:
    // Draws through `painter`, which must be active.  `devicePerTwipX` and `devicePerTwipY` are the
    // device units of one target twip; by default they follow the device's resolution.  The
    // painter's state is saved here and restored when the canvas goes.
    PrintCanvas(QPainter& painter, const TargetPage& page);
    PrintCanvas(QPainter& painter, const TargetPage& page, double devicePerTwipX, double devicePerTwipY);
    ~PrintCanvas();
    PrintCanvas(const PrintCanvas&) = delete;
    PrintCanvas& operator=(const PrintCanvas&) = delete;

    // Report twips to target twips: x × PrtScale + PrtMarginLeft, y × PrtScale + PrtMarginTop.
    double PrtScale = 1.0;
    double PrtMarginLeft = 0;
    double PrtMarginTop = 0;

    const TargetPage& page() const { return m_page; }
    QPainter& painter() { return m_painter; }

    // A report point in target twips.
    QPointF toTarget(double x, double y) const;

    // Font: the layouts' face name, the size in points of the target (drawers multiply their
    // nominal sizes by the scale themselves) and bold.
    void setFontName(const QString& name);
    void setFontSize(double points);
    void setFontBold(bool bold);
    QString fontName() const { return m_fontName; }
    double fontSize() const { return m_fontSize; }
    bool fontBold() const { return m_bold; }
    const QFont& font() const { return m_font; }

    void setTextColor(const QColor& color) { m_textColor = color; }
    void setPenColor(const QColor& color) { m_penColor = color; }
    // Pen width in target twips; 0 is the thinnest line the device draws.
    void setPenWidth(double twips) { m_penWidth = twips; }
    // The fill of boxes and polygons; an invalid colour means no fill (the default).
    void setBrushColor(const QColor& color) { m_brushColor = color; }
    QColor textColor() const { return m_textColor; }
    QColor penColor() const { return m_penColor; }
    double penWidth() const { return m_penWidth; }
    QColor brushColor() const { return m_brushColor; }

    // Measures of a text at the current font, in target twips.  The height is one line (ascent
    // plus descent), as a text's top and bottom are placed by it.
    double TextWidth(const QString& text) const;
    double TextHeight(const QString& text) const;
    double ascent() const;

    // The six primitives, in report twips.  A text's y is its top; its baseline is y + ascent.
    void PrtText(const QString& text, float x, float y);
    void PrtTextRight(const QString& text, float x, float y);
    void PrtTextCenter(const QString& text, float x, float y, float width);
    void PrtTextSpread(const QString& text, float x, float y, float width);
    // A figure in the cell between the rules at `left` and `right`, right-aligned `rightInset`
    // inside the right rule (1 mm unless the layout says otherwise).  One too long for its cell
    // prints smaller, on the baseline it would have had, so that it keeps 1 mm inside the left
    // rule too; its sign is part of the figure.  The font size is unchanged afterwards.
    void PrtFigureInCell(const QString& text, float left, float right, float y,
                         float rightInset = static_cast<float>(TwipsPerMm));
    // A name or title in its room, from `left` to `right` (report twips), its top at `y`: set as
    // `align` says, or, when it is longer than the room, at the size at which it fills the room,
    // on the baseline it would have had.  So a name at the longest its field holds keeps its line,
    // stays clear of the texts beside it and on the paper.  The font size is unchanged afterwards.
    void PrtTextInRoom(const QString& text, float left, float right, float y,
                       RoomAlign align = RoomAlign::Left);
    // The font size in points of the target at which `text` is at most `room` target twips wide:
    // the current size when it fits, else the largest smaller size that does.
    double FittingSize(const QString& text, double room) const;
    void PrtLine(int x1, int y1, int x2, int y2, bool relative = false);
    void PrtBox(int x1, int y1, int x2, int y2, bool relative = false);

    // Target-twip drawing for the few layouts that compute in target twips themselves: a filled
    // and outlined polygon, and a text turned by `escapement` tenths of a degree counter-clockwise
    // around its top-left corner at (x, y) (-900 reads downwards).
    void Polygon(const QPolygonF& targetPoints);
    void DrawRotatedText(const QString& text, double x, double y, int escapement);
    // A text with its top-left corner at target twips (x, y).
    void TextAt(const QString& text, double x, double y);

private:
    void applyFont();
    void applyPen();

    QPainter& m_painter;
    TargetPage m_page;
    QString m_fontName;
    double m_fontSize = 10.0;
    bool m_bold = false;
    QFont m_font;
    QColor m_textColor = Qt::black;
    QColor m_penColor = Qt::black;
    double m_penWidth = 0;
    QColor m_brushColor;
};

} // namespace nv
