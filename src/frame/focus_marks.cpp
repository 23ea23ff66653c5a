#include "frame/focus_marks.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QColor>
#include <QPainter>
#include <QPalette>
#include <QProxyStyle>
#include <QPushButton>
#include <QRect>
#include <QRegion>
#include <QStyleOption>

#include <algorithm>
#include <cmath>

namespace nv {

namespace {

double Luminance(const QColor& colour) {
    const auto linear = [](double c) {
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) + 0.0722 * linear(rgb.blueF());
}

double Contrast(const QColor& a, const QColor& b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

constexpr int FrameWidth = 2;
// The frame keeps one pixel clear of the caption's lines, so that no stroke of a character
// touches it.
constexpr int FrameGap = 1;

// Two pixels wide, inside `rect`: in FocusMarkColour, or where that stands too close to
// `background` (a selected cell's highlight), in black or white, whichever stands out.
// Where `sidesOnly`, the frame's left and right sides alone: a row as tight as its line has no room
// for a top and a foot clear of the text.
void DrawFocusFrame(QPainter* painter, const QRect& rect, const QPalette& palette,
                    const QColor& background = QColor(), bool sidesOnly = false) {
    QColor colour = FocusMarkColour(palette);
    if (background.isValid() && Contrast(colour, background) < 4.5)
        colour = Luminance(background) > 0.18 ? QColor(Qt::black) : QColor(Qt::white);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(Qt::NoPen);
    painter->setBrush(colour);
    QRegion frame(rect);
    frame -= QRegion(
        rect.adjusted(FrameWidth, sidesOnly ? 0 : FrameWidth, -FrameWidth, sidesOnly ? 0 : -FrameWidth));
    for (const QRect& part : frame)
        painter->drawRect(part);
    painter->restore();
}

// The frame around a caption laid out in `textRect`: the gap and the frame outside it, and at
// least as far out as `least`; held within `bounds`.
QRect FrameAroundCaption(const QRect& textRect, const QRect& least, const QRect& bounds) {
    constexpr int out = FrameWidth + FrameGap;
    return (textRect.adjusted(-out, -out, out, out) | least).intersected(bounds);
}

// The desktop style with the one change: the focus frame of the buttons.  A push button gets it
// after the style drew it (the desktop style draws none, or one only after a key moved the focus);
// a check box or an option button in place of the style's own focus line.  Either frame stands
// outside the box its caption is laid out in, a gap away, so that it never covers or touches the
// caption's strokes (the style's focus rectangles lie against the caption or cross it).
class ClearFocusStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        QProxyStyle::drawControl(element, option, painter, widget);
        if (element != CE_PushButton || !(option->state & State_HasFocus))
            return;
        const QRect least = subElementRect(SE_PushButtonFocusRect, option, widget);
        QRect frame = least;
        if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
            button != nullptr && !button->text.isEmpty()) {
            const QRect contents = subElementRect(SE_PushButtonContents, option, widget);
            const QRect text =
                itemTextRect(button->fontMetrics, contents, Qt::AlignCenter | Qt::TextShowMnemonic,
                             (button->state & State_Enabled) != 0, button->text);
            frame = FrameAroundCaption(text, least, option->rect);
        }
        DrawFocusFrame(painter, frame, option->palette);
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        const auto* button = qobject_cast<const QAbstractButton*>(widget);
        if (element == PE_FrameFocusRect && button != nullptr &&
            qobject_cast<const QPushButton*>(widget) == nullptr) {
            DrawFocusFrame(painter, captionFrame(*button, option->rect), option->palette);
            return;
        }
        // The current cell of a grid or list that has the keys, framed inside the cell whether the
        // keys came by Tab, by a click or the view had them from the start.  A row with no room
        // around its line (a list laid out as tight as its font) shows the frame's sides alone: its
        // top and foot would cover the text, and the style's own mark shows only after a key moved
        // the focus (a list clicked into showed none).
        if (element == PE_FrameFocusRect && qobject_cast<const QAbstractItemView*>(widget) != nullptr) {
            const auto* focus = qstyleoption_cast<const QStyleOptionFocusRect*>(option);
            const bool tight = option->rect.height() < option->fontMetrics.height() + 2 * FrameWidth;
            DrawFocusFrame(painter, option->rect, option->palette,
                           focus != nullptr ? focus->backgroundColor : QColor(), tight);
            return;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

private:
    // The frame of a check box or an option button: around the caption as the button lays it
    // out (its contents beside the indicator), or the style's rectangle for a button without one.
    QRect captionFrame(const QAbstractButton& button, const QRect& styleRect) const {
        if (button.text().isEmpty())
            return styleRect;
        const bool radio = button.inherits("QRadioButton");
        QStyleOptionButton option;
        option.initFrom(&button);
        option.text = button.text();
        option.icon = button.icon();
        option.iconSize = button.iconSize();
        const QRect contents = visualRect(
            option.direction, button.rect(),
            subElementRect(radio ? SE_RadioButtonContents : SE_CheckBoxContents, &option, &button));
        const QRect text = itemTextRect(button.fontMetrics(), contents,
                                        Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic,
                                        button.isEnabled(), button.text());
        return FrameAroundCaption(text, QRect(), button.rect());
    }
};

} // namespace

QColor FocusMarkColour(const QPalette& palette) {
    // As clear as the button's text: at least 4.5 to 1 against the face (or as far as black or
    // white goes, for a face in between).
    const QColor face = palette.color(QPalette::Button);
    QColor mark = palette.color(QPalette::Highlight);
    const bool lightFace = Luminance(face) > 0.18;
    for (int step = 0; step < 12 && Contrast(mark, face) < 4.5; ++step)
        mark = lightFace ? mark.darker(125) : mark.lighter(125);
    return mark;
}

void InstallClearFocusMarks(QApplication& app) {
    Q_UNUSED(app);
    // The proxy takes the style in use and follows it; the application owns it from here on.
    QApplication::setStyle(new ClearFocusStyle(QApplication::style()->name()));
}

} // namespace nv
