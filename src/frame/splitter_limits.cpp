#include "frame/splitter_limits.h"

#include "frame/grid/column_widths.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QLayout>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace nv {

namespace {

class SplitterRoomKeeper : public QObject {
public:
    SplitterRoomKeeper(QSplitter* splitter, QWidget* window, std::vector<SplitterRoom> before,
                       std::vector<SplitterRoom> after)
        : QObject(splitter), m_splitter(splitter), m_window(window), m_before(std::move(before)),
          m_after(std::move(after)) {
        splitter->installEventFilter(this);
        window->installEventFilter(this);
        for (int i = 0; i < splitter->count(); ++i)
            splitter->widget(i)->installEventFilter(this);
        for (const SplitterRoom& room : m_before)
            for (const QPointer<const QWidget>& from : room.from)
                if (from != nullptr)
                    const_cast<QWidget*>(from.data())->installEventFilter(this);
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
    bool across() const { return m_splitter->orientation() == Qt::Horizontal; }
    int along(const QPoint& p) const { return across() ? p.x() : p.y(); }
    int length(const QSize& size) const { return across() ? size.width() : size.height(); }

    // What the pane's controls need along the splitter, whatever least size the rule gave it.  A
    // view that scrolls what it holds (a scroll area, a list, a grid, a text) counts at its own
    // least (scrollingLeast): the rest of what it holds is scrolled to, and only controls that
    // cannot scroll hold the bar back.
    int contentLeast(QWidget* pane) const {
        if (const auto* area = qobject_cast<const QAbstractScrollArea*>(pane))
            return scrollingLeast(area);
        holdScrollingViews(pane);
        const QLayout* layout = pane->layout();
        if (layout == nullptr)
            return length(pane->minimumSizeHint().expandedTo(QSize(0, 0)));
        // As the pane asks it of the splitter (a stack of pages asks for the page it shows only).
        int least = length(pane->minimumSizeHint().expandedTo(QSize(0, 0)));
        // Texts that wrap need more height the narrower the pane is.
        if (!across() && layout->hasHeightForWidth())
            least = std::max(least, layout->totalMinimumHeightForWidth(pane->width()));
        return least;
    }

    // Gives every scrolling view in `pane` its scrolling least along the splitter as its least
    // size, whatever its window asked for it (a list as wide as its longest name, a grid as tall as
    // its rows), so that the pane's layout lets it scroll.  A view inside another view's viewport
    // scrolls with it and needs nothing; a view held at one size (a list shown whole in a strip of
    // its own) keeps it.
    void holdScrollingViews(QWidget* pane) const {
        for (QAbstractScrollArea* area : pane->findChildren<QAbstractScrollArea*>()) {
            if (scrollsWithAnother(area, pane))
                continue;
            const int most = length(area->maximumSize());
            const int given = length(area->minimumSize());
            if (given > 0 && given == most)
                continue;
            const int least = scrollingLeast(area);
            if (given != least)
                setLeast(area, least);
        }
    }

    // Whether `w` lies in another scrolling view (its viewport, or a part of it such as a grid's
    // frozen rows) or in a window of its own (a drop-down's list): the pane's layout never holds it.
    static bool scrollsWithAnother(const QWidget* w, const QWidget* pane) {
        for (const QWidget* p = w; p != nullptr && p != pane; p = p->parentWidget())
            if (p->isWindow() || (p != w && qobject_cast<const QAbstractScrollArea*>(p) != nullptr))
                return true;
        return false;
    }

    // What a scrolling view needs along the splitter: its frame, the scroll bar across its line,
    // and a line of text or the scroll bar along it at its least, whichever is longer: the scroll
    // bar steps through all it holds, however little of it is shown.
    int scrollingLeast(const QAbstractScrollArea* area) const {
        const int frame = 2 * area->frameWidth();
        const int extent = area->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, area);
        const QScrollBar* alongBar = across() ? area->horizontalScrollBar() : area->verticalScrollBar();
        const QScrollBar* acrossBar = across() ? area->verticalScrollBar() : area->horizontalScrollBar();
        const Qt::ScrollBarPolicy acrossPolicy =
            across() ? area->verticalScrollBarPolicy() : area->horizontalScrollBarPolicy();
        const Qt::ScrollBarPolicy alongPolicy =
            across() ? area->horizontalScrollBarPolicy() : area->verticalScrollBarPolicy();
        // The scroll bar across counts where it shows: what the view holds is wider (or taller) than
        // it, whatever the bar does, and the view shows it again once it is.
        const bool acrossShown = acrossPolicy == Qt::ScrollBarAlwaysOn ||
                                 (acrossPolicy == Qt::ScrollBarAsNeeded && acrossBar->isVisibleTo(area));
        const int line = area->fontMetrics().height();
        const int bar = alongPolicy == Qt::ScrollBarAlwaysOff ? 0 : length(alongBar->sizeHint());
        return frame + (acrossShown ? extent : 0) + std::max(line, bar);
    }

    // The room `room` asks of the first pane, in pixels from the splitter's near edge.
    int roomBefore(const SplitterRoom& room, const QWidget* window, double dpi, int nearEdge) const {
        const int pixels = TwipsToPixels(room.twips, dpi);
        // The edges are where the window has laid them out once it shows; before that the pane
        // takes the room as it is (the splitter right under the edge it is measured from).
        if (!window->isVisible())
            return pixels;
        for (const QPointer<const QWidget>& kept : room.from) {
            const QWidget* from = kept.data();
            if (from == nullptr || !from->isVisible())
                continue;
            const int edge = along(from->mapTo(window, QPoint(0, 0))) +
                             (room.edge == SplitterRoom::Edge::Far ? length(from->size()) : 0);
            return edge + pixels - nearEdge;
        }
        return pixels - nearEdge;
    }

    void apply() {
        QSplitter* splitter = m_splitter.data();
        const QWidget* window = m_window.data();
        if (splitter == nullptr || window == nullptr || splitter->count() < 2)
            return;
        const double dpi = across() ? splitter->logicalDpiX() : splitter->logicalDpiY();
        const int nearEdge = window->isVisible() ? along(splitter->mapTo(window, QPoint(0, 0))) : 0;
        const int farEdge = nearEdge + length(splitter->size());
        QWidget* first = splitter->widget(0);
        QWidget* last = splitter->widget(splitter->count() - 1);
        int before = contentLeast(first);
        for (const SplitterRoom& room : m_before)
            before = std::max(before, roomBefore(room, window, dpi, nearEdge));
        int after = contentLeast(last);
        for (const SplitterRoom& room : m_after) {
            int pixels = TwipsToPixels(room.twips, dpi);
            if (window->isVisible())
                pixels -= length(window->size()) - farEdge;
            after = std::max(after, pixels);
        }
        setLeast(first, std::max(1, before));
        setLeast(last, std::max(1, after));
    }

    void setLeast(QWidget* pane, int pixels) const {
        // Only along the splitter: the other way is the window's own.
        if (across() && pane->minimumWidth() != pixels)
            pane->setMinimumWidth(pixels);
        else if (!across() && pane->minimumHeight() != pixels)
            pane->setMinimumHeight(pixels);
    }

    QPointer<QSplitter> m_splitter;
    QPointer<QWidget> m_window;
    std::vector<SplitterRoom> m_before;
    std::vector<SplitterRoom> m_after;
    bool m_posted = false;
};

} // namespace

void KeepSplitterRoom(QSplitter* splitter, QWidget* window, std::vector<SplitterRoom> before,
                      std::vector<SplitterRoom> after) {
    new SplitterRoomKeeper(splitter, window, std::move(before), std::move(after));
}

} // namespace nv
