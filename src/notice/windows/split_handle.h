#pragma once

// The handle of the rank pages' splitter: a thin strip at the sized column's right edge that
// reports a drag with the left button as press, moves (the pointer's x in its own pixels, which
// may lie outside it) and release.  The window decides where the bar may go and what a drop does.

#include <QWidget>

namespace nv {

class SplitHandle : public QWidget {
    Q_OBJECT

public:
    explicit SplitHandle(QWidget* parent = nullptr);

signals:
    void dragStarted();
    void dragMoved(int x);
    void dragEnded(int x);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_dragging = false;
};

} // namespace nv
