/*
 * Steps the preview's zoom, clamps it and derives both button states from the clamped value.
 */
#include "frame/print/preview_zoom.h"

namespace nv {

void PreviewZoom::change(bool zoomIn) {
    if (zoomIn && ZoomPercent < Maximum) {
        ZoomPercent += Step;
    } else if (!zoomIn && ZoomPercent > Minimum) {
        ZoomPercent -= Step;
    }
    // Judged after the step, so the step that reaches a limit already disables its button: 180 +
    // 20 gives 200 and zoomInEnabled becomes false.
    if (ZoomPercent <= Minimum) {
        ZoomPercent = Minimum;
        zoomInEnabled = true;
        zoomOutEnabled = false;
    } else if (ZoomPercent >= Maximum) {
        ZoomPercent = Maximum;
        zoomInEnabled = false;
        zoomOutEnabled = true;
    } else {
        zoomInEnabled = true;
        zoomOutEnabled = true;
    }
}

void PreviewZoom::reset() {
    ZoomPercent = 100.0F;
    zoomInEnabled = true;
    zoomOutEnabled = true;
}

QString PreviewZoom::statusText(const QString& label) const {
    return label + QString::number(static_cast<double>(ZoomPercent)) + u'%';
}

} // namespace nv
