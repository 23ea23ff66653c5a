#include "frame/splitter_limits.h"

#include "frame/grid/column_widths.h"

#include <QEvent>
#include <QPointer>
#include <QSplitter>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace nv {

namespace {

class SplitterRoomKeeper : public QObject {
public:
    SplitterRoomKeeper(QSplitter* splitter, QWidget* window, SplitterRoom before, SplitterRoom after)
        : QObject(splitter), m_splitter(splitter), m_window(window), m_from(before.from), m_before(before),
          m_after(after) {
        splitter->installEventFilter(this);
        window->installEventFilter(this);
        if (before.from != nullptr)
            const_cast<QWidget*>(before.from)->installEventFilter(this);
        apply();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::LayoutRequest:
        case QEvent::ScreenChangeInternal:
            // Once the layout has settled: a least size set now would lay the panes out again
            // inside this very layout pass.
            if (!std::exchange(m_posted, true))
                QTimer::singleShot(0, this, [this] {
                    m_posted = false;
                    apply();
                });
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void apply() {
        QSplitter* splitter = m_splitter.data();
        const QWidget* window = m_window.data();
        if (splitter == nullptr || window == nullptr || splitter->count() < 2)
            return;
        const bool across = splitter->orientation() == Qt::Horizontal;
        const double dpi = across ? splitter->logicalDpiX() : splitter->logicalDpiY();
        int before = TwipsToPixels(m_before.twips, dpi);
        int after = TwipsToPixels(m_after.twips, dpi);
        // The edges are where the window has laid them out once it shows; before that the panes
        // take the rooms as they are (the splitter right under the edge it is measured from).
        if (window->isVisible()) {
            const auto along = [across](const QPoint& p) { return across ? p.x() : p.y(); };
            const auto length = [across](const QSize& size) { return across ? size.width() : size.height(); };
            const int nearEdge = along(splitter->mapTo(window, QPoint(0, 0)));
            const int farEdge = nearEdge + length(splitter->size());
            int from = 0;
            if (const QWidget* edge = m_from.data(); edge != nullptr && edge->isVisible())
                from = along(edge->mapTo(window, QPoint(0, 0))) + length(edge->size());
            before += from - nearEdge;
            after -= length(window->size()) - farEdge;
        }
        setLeast(splitter->widget(0), std::max(1, before), across);
        setLeast(splitter->widget(splitter->count() - 1), std::max(1, after), across);
    }

    static void setLeast(QWidget* pane, int pixels, bool across) {
        if (across && pane->minimumWidth() != pixels)
            pane->setMinimumWidth(pixels);
        else if (!across && pane->minimumHeight() != pixels)
            pane->setMinimumHeight(pixels);
    }

    QPointer<QSplitter> m_splitter;
    QPointer<QWidget> m_window;
    QPointer<const QWidget> m_from;
    SplitterRoom m_before;
    SplitterRoom m_after;
    bool m_posted = false;
};

} // namespace

void KeepSplitterRoom(QSplitter* splitter, QWidget* window, SplitterRoom before, SplitterRoom after) {
    new SplitterRoomKeeper(splitter, window, before, after);
}

} // namespace nv
