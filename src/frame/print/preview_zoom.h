#pragma once

// The zoom of a print preview: 100 % at load and after each redraw, steps of 20 within 20 to 200,
// with the enabled state of the two zoom buttons and the status text.

#include <QString>

namespace nv {

struct PreviewZoom {
    static constexpr float Step = 20.0F;
    static constexpr float Minimum = 20.0F;
    static constexpr float Maximum = 200.0F;

    float ZoomPercent = 100.0F;
    bool zoomInEnabled = true;  // "zoom0" 拡大
    bool zoomOutEnabled = true; // "zoom1" 縮小

    // One step in or out; at a limit the step does nothing and the button of that way is disabled.
    void change(bool zoomIn);
    // Back to 100 % with both buttons enabled.
    void reset();
    // `label` followed by the zoom and "%": "ズーム 100%".
    QString statusText(const QString& label = QStringLiteral("ズーム ")) const;
};

} // namespace nv
