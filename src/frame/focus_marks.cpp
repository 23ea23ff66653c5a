#include "frame/focus_marks.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPainter>
#include <QPalette>
#include <QProxyStyle>
#include <QPushButton>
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

// Two pixels wide in FocusMarkColour, inside `rect`.
void DrawFocusFrame(QPainter* painter, const QRect& rect, const QPalette& palette) {
    constexpr int width = 2;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(Qt::NoPen);
    painter->setBrush(FocusMarkColour(palette));
    QRegion frame(rect);
    frame -= QRegion(rect.adjusted(width, width, -width, -width));
    for (const QRect& part : frame)
        painter->drawRect(part);
    painter->restore();
}

// The desktop style with the one change: the focus frame of the buttons.  A push button gets it
// after the style drew it (the desktop style draws none, or one only after a key moved the focus);
// a check box or an option button in place of the style's own focus line.
class ClearFocusStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        QProxyStyle::drawControl(element, option, painter, widget);
        if (element == CE_PushButton && (option->state & State_HasFocus))
            DrawFocusFrame(painter, subElementRect(SE_PushButtonFocusRect, option, widget), option->palette);
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (element == PE_FrameFocusRect && qobject_cast<const QAbstractButton*>(widget) != nullptr &&
            qobject_cast<const QPushButton*>(widget) == nullptr) {
            DrawFocusFrame(painter, option->rect, option->palette);
            return;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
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
