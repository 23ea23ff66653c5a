/*
 * Paints an icon on demand from an icon key: SubSimIcon picks the character and colour, and
 * letterIcon draws them. No picture is cached, so each call with a known key paints a new one.
 */
#include "automatic/windows/omakase_icons.h"

#include <QFont>
#include <QPainter>
#include <QPixmap>

namespace nv {

namespace {

// A small coloured square with the family's first character: the same picture on every desktop,
// whatever icon theme it has.
QIcon letterIcon(const QString& letter, const QColor& colour) {
    QPixmap pixmap(40, 40);
    // A new pixmap starts with undefined content; without this fill the corners outside the
    // rounded square could show garbage.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawRoundedRect(QRectF(1, 1, 38, 38), 7, 7);
    QFont font;
    font.setPixelSize(28);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRectF(0, 0, 40, 40), Qt::AlignCenter, letter);
    // The painter must let go of the pixmap before the icon copies it.
    painter.end();
    return QIcon(pixmap);
}

} // namespace

QIcon SubSimIcon(const QString& iconKey) {
    if (iconKey == u"koji")
        return letterIcon(QStringLiteral("完"), QColor(0x2e, 0x7d, 0x32));
    if (iconKey == u"taisyaku")
        return letterIcon(QStringLiteral("貸"), QColor(0x15, 0x65, 0xc0));
    if (iconKey == u"soneki")
        return letterIcon(QStringLiteral("損"), QColor(0xc6, 0x28, 0x28));
    if (iconKey == u"syokyaku")
        return letterIcon(QStringLiteral("償"), QColor(0x6a, 0x1b, 0x9a));
    if (iconKey == u"saimu")
        return letterIcon(QStringLiteral("債"), QColor(0xef, 0x6c, 0x00));
    // The match is exact and case-sensitive; other keys, the empty one included, give a null icon.
    return {};
}

} // namespace nv
