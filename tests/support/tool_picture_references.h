#pragma once

// The reference pictures of the program's tool pictures, kept under tests/data/tool-pictures/ as
// one PNG per key at 24 × 24 pixels and a device pixel ratio of 1.  A tool's icon is compared with
// its reference, not with the function that draws it, so that a drawing gone wrong (a blank, a
// letter on a tile, another tool's picture) fails.  NV_WRITE_REFERENCES=1 writes the references
// anew from the drawings (ToolPictureTest.EveryPictureIsItsReference); look at them before they
// are committed.

#include "support/test_environment.h"

#include <QIcon>
#include <QImage>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdlib>

namespace nv::test {

// Every key of the program's tool pictures.
inline const QStringList& ToolPictureKeys() {
    static const QStringList keys = {
        QStringLiteral("door"),    QStringLiteral("back"),     QStringLiteral("next"),
        QStringLiteral("move"),    QStringLiteral("simkekka"), QStringLiteral("auto"),
        QStringLiteral("sel"),     QStringLiteral("undo"),     QStringLiteral("print"),
        QStringLiteral("pdf"),     QStringLiteral("pageset"),  QStringLiteral("opt"),
        QStringLiteral("page0"),   QStringLiteral("page1"),    QStringLiteral("page2"),
        QStringLiteral("page3"),   QStringLiteral("zoom0"),    QStringLiteral("zoom1"),
        QStringLiteral("help"),    QStringLiteral("sheet"),    QStringLiteral("open"),
        QStringLiteral("save"),    QStringLiteral("saveas"),   QStringLiteral("revert"),
        QStringLiteral("copy"),    QStringLiteral("review"),   QStringLiteral("notice"),
        QStringLiteral("preview"), QStringLiteral("tax"),      QStringLiteral("rank"),
        QStringLiteral("pos0"),    QStringLiteral("pos1"),     QStringLiteral("pos2"),
        QStringLiteral("pos3"),    QStringLiteral("pkekka"),   QStringLiteral("hikaku"),
        QStringLiteral("graph0"),  QStringLiteral("graph1"),   QStringLiteral("graph2"),
        QStringLiteral("graph3"),  QStringLiteral("taisyaku"), QStringLiteral("soneki"),
        QStringLiteral("rieki"),   QStringLiteral("c2004"),    QStringLiteral("c2006"),
        QStringLiteral("tsf2003"), QStringLiteral("tsf2004"),  QStringLiteral("tsf2006"),
        QStringLiteral("yx1"),     QStringLiteral("yx2"),      QStringLiteral("yx3"),
        QStringLiteral("yx4"),     QStringLiteral("yx5"),      QStringLiteral("yx6"),
        QStringLiteral("yx7"),     QStringLiteral("yx8"),      QStringLiteral("yx9"),
        QStringLiteral("yx10"),    QStringLiteral("yx11"),     QStringLiteral("yx12"),
        QStringLiteral("insrow"),  QStringLiteral("delrow"),   QStringLiteral("addpage"),
        QStringLiteral("delpage")};
    return keys;
}

// An icon as the references hold it: 24 × 24 pixels at a device pixel ratio of 1.
inline QImage ToolPictureImage(const QIcon& icon) {
    QImage image = icon.pixmap(QSize(24, 24), 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
    image.setDevicePixelRatio(1.0);
    return image;
}

inline QString ToolPictureReferencePath(const QString& key) {
    return sourceDir() + QStringLiteral("/tests/data/tool-pictures/") + key + QStringLiteral(".png");
}

// The reference picture of `key`; a null image when there is none.
inline QImage ToolPictureReference(const QString& key) {
    QImage image(ToolPictureReferencePath(key));
    return image.isNull() ? image : image.convertToFormat(QImage::Format_ARGB32);
}

// Whether two pictures are the same: of one size, and no colour or coverage of any pixel more
// than two levels apart (the rounding of an antialiased edge).
inline bool SameToolPicture(const QImage& a, const QImage& b) {
    if (a.isNull() || b.isNull() || a.size() != b.size())
        return false;
    const QImage x = a.convertToFormat(QImage::Format_ARGB32);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32);
    const auto near = [](int p, int q) { return std::abs(p - q) <= 2; };
    for (int row = 0; row < x.height(); ++row)
        for (int column = 0; column < x.width(); ++column) {
            const QRgb p = x.pixel(column, row);
            const QRgb q = y.pixel(column, row);
            if (!near(qRed(p), qRed(q)) || !near(qGreen(p), qGreen(q)) || !near(qBlue(p), qBlue(q)) ||
                !near(qAlpha(p), qAlpha(q)))
                return false;
        }
    return true;
}

// The key whose reference `icon` shows, or an empty text when it shows none of them.
inline QString ReferenceKeyOf(const QIcon& icon) {
    const QImage image = ToolPictureImage(icon);
    const QStringList& keys = ToolPictureKeys();
    const auto found = std::find_if(keys.begin(), keys.end(), [&](const QString& key) {
        return SameToolPicture(image, ToolPictureReference(key));
    });
    return found == keys.end() ? QString() : *found;
}

} // namespace nv::test
