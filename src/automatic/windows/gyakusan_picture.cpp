/*
 * Paints a small bar chart into a new pixmap and returns it. Positions and bar sizes are fractions
 * of the given width and height, so one function serves large and small pictures alike.
 */
#include "automatic/windows/gyakusan_picture.h"

#include <QLinearGradient>
#include <QPainter>

namespace nv {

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
    // The bars stand on 0.78 of the height, so the last one, 0.48 high, ends at 0.30, exactly on
    // the target line.
    const qreal heights[4] = {0.22, 0.32, 0.40, 0.48};
    const qreal barWidth = w * 0.14;
    for (int i = 0; i < 4; ++i) {
        const qreal x = w * 0.14 + i * barWidth * 1.35;
        const qreal top = base - h * heights[i];
        painter.fillRect(QRectF(x, top, barWidth, base - top), bars[i]);
    }
    // Lines have a least thickness: at a width of 40, w / 60 would be 0.67, so 1.5 is used.
    QPen dash(Qt::white, qMax<qreal>(1.5, w / 60));
    dash.setStyle(Qt::DashLine);
    painter.setPen(dash);
    painter.drawLine(QPointF(w * 0.08, target), QPointF(w * 0.92, target));
    painter.setPen(QPen(Qt::white, qMax<qreal>(1.0, w / 80)));
    painter.drawLine(QPointF(w * 0.08, base), QPointF(w * 0.92, base));
    return pixmap;
}

} // namespace nv
