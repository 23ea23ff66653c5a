/*
 * Paints the pictures of the automatic simulations in code, so no image files are loaded.
 * SubSimFamilyIcon looks the key up in a fixed table and has tile() draw the entry at three sizes;
 * GyakusanPicture draws a small bar chart in proportion to the size asked for. Nothing drawn is
 * cached: each call paints anew, so a caller filling a long list may want to keep the icon.
 */
#include "automatic/windows/sub_sim_icons.h"

#include <QFont>
#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace nv {

namespace {

struct FamilyLook {
    QColor colour;
    QString character;
};

QPixmap tile(const FamilyLook& look, int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath outline;
    // The half-pixel inset keeps the antialiased edge inside the pixmap; the corner radius is a
    // fifth of the side.
    outline.addRoundedRect(QRectF(0.5, 0.5, size - 1, size - 1), size * 0.2, size * 0.2);
    painter.fillPath(outline, look.colour);
    QFont font = painter.font();
    // Integer arithmetic: sizes 16, 24 and 32 give characters of 12, 18 and 24 pixels.
    font.setPixelSize(size * 3 / 4);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, size, size), Qt::AlignCenter, look.character);
    return pixmap;
}

} // namespace

QIcon SubSimFamilyIcon(const QString& iconKey) {
    // Built on the first call and kept; it holds only colours and characters, not pixmaps.
    static const QHash<QString, FamilyLook> looks = {
        {QStringLiteral("koji"), {QColor(0x2e, 0x7d, 0x32), QStringLiteral("完")}},
        {QStringLiteral("taisyaku"), {QColor(0x15, 0x65, 0xc0), QStringLiteral("貸")}},
        {QStringLiteral("soneki"), {QColor(0xc6, 0x28, 0x28), QStringLiteral("損")}},
        {QStringLiteral("syokyaku"), {QColor(0x6a, 0x1b, 0x9a), QStringLiteral("償")}},
        {QStringLiteral("saimu"), {QColor(0xef, 0x6c, 0x00), QStringLiteral("債")}},
    };
    const auto found = looks.constFind(iconKey);
    if (found == looks.constEnd())
        return {};
    QIcon icon;
    for (const int size : {16, 24, 32})
        icon.addPixmap(tile(*found, size));
    return icon;
}

QPixmap GyakusanPicture(int width, int height) {
    QPixmap pixmap(width, height);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient back(0, 0, 0, height);
    back.setColorAt(0, QColor(0x1f, 0x4e, 0x8c));
    back.setColorAt(1, QColor(0x12, 0x2e, 0x55));
    painter.fillRect(pixmap.rect(), back);
    // Bars that rise to a dashed target line: the P that the run brings to its target.
    const qreal w = width;
    const qreal h = height;
    const qreal base = h * 0.78;
    const qreal target = h * 0.30;
    const QColor bars[4] = {QColor(0x8e, 0xc5, 0xff), QColor(0x5f, 0xd3, 0x9a), QColor(0x5f, 0xd3, 0x9a),
                            QColor(0xff, 0xc8, 0x4a)};
    // Fractions of the height above the base line. The last bar ends exactly on the target, 0.78 -
    // 0.48 = 0.30, so change these three numbers together.
    const qreal heights[4] = {0.22, 0.32, 0.40, 0.48};
    const qreal barWidth = w * 0.14;
    for (int i = 0; i < 4; ++i) {
        // At width 100 the bars start at 14, 32.9, 51.8 and 70.7; the last ends at 84.7, inside
        // the lines' 8 to 92.
        const qreal x = w * 0.14 + i * barWidth * 1.35;
        const qreal top = base - h * heights[i];
        painter.fillRect(QRectF(x, top, barWidth, base - top), bars[i]);
    }
    // The dashes thicken with the picture only above a width of 90; below that they stay 1.5 wide.
    QPen dash(Qt::white, qMax<qreal>(1.5, w / 60));
    dash.setStyle(Qt::DashLine);
    painter.setPen(dash);
    painter.drawLine(QPointF(w * 0.08, target), QPointF(w * 0.92, target));
    painter.setPen(QPen(Qt::white, qMax<qreal>(1.0, w / 80)));
    painter.drawLine(QPointF(w * 0.08, base), QPointF(w * 0.92, base));
    return pixmap;
}

} // namespace nv
