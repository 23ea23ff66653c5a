#include "frame/form_helpers.h"

#include "platform/app_info.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace nv {

namespace {

bool lastKeyAccepted = false;

// The property that marks a window placed by CenterForm when it is shown.
constexpr char PlacedOnShow[] = "nvPlacedOnShow";
// The property that marks a dialog centred when it was shown last.
constexpr char CentredOnShow[] = "nvCentredOnShow";
// The property that holds the client size a dialog was last centred at.
constexpr char PlacedSize[] = "nvPlacedSize";

// The window a window belongs to, when that one is on the screen.
QWidget* ownerOf(const QWidget* window) {
    QWidget* parent = window->parentWidget();
    QWidget* owner = parent != nullptr ? parent->window() : nullptr;
    return owner != nullptr && owner->isVisible() && !owner->isMinimized() ? owner : nullptr;
}

// The decoration around a window's client area.  Before a window is mapped its own frame is not
// known yet (while the window manager takes it over, Qt may report a frame made of two different
// sizes of the client); its owner's is the best guess, as the same window manager draws both.
QMargins frameMargins(const QWidget* window, const QWidget* owner) {
    const auto margins = [](const QWidget* w) {
        const QRect frame = w->frameGeometry();
        const QRect client = w->geometry();
        return QMargins(client.left() - frame.left(), client.top() - frame.top(),
                        frame.right() - client.right(), frame.bottom() - client.bottom());
    };
    const QMargins own = window->testAttribute(Qt::WA_Mapped) ? margins(window) : QMargins();
    if (!own.isNull() || owner == nullptr)
        return own;
    return margins(owner);
}

void raiseLater(QWidget* window) {
    // After the window is mapped: a window shown without a window manager would otherwise stay
    // wherever the stacking order left it, possibly behind its owner.
    QTimer::singleShot(0, window, [window] {
        if (window->isVisible()) {
            window->raise();
            window->activateWindow();
        }
    });
}

// The rules of placing a window.
enum class Placement { KeepPosition, CentredOnOwner, UpperThird };

void place(QWidget* window, Placement placement);

// Places a window once, when it is first shown (the layout has sized it by then).
class FormPlacer : public QObject {
public:
    FormPlacer(QWidget* window, Placement placement)
        : QObject(window), m_window(window), m_position(window->pos()), m_placement(placement) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_window && event->type() == QEvent::Show && !m_placed) {
            m_placed = true;
            // An opener that set its own position after the window was built keeps it.
            place(m_window, m_window->pos() == m_position ? m_placement : Placement::KeepPosition);
        }
        return false;
    }

private:
    QWidget* m_window;
    QPoint m_position;
    Placement m_placement;
    bool m_placed = false;
};

void placeOnShow(QWidget* window, Placement placement) {
    if (window == nullptr || window->property(PlacedOnShow).toBool())
        return;
    window->setProperty(PlacedOnShow, true);
    // Qt's own placement on show is left out: this one replaces it.  The position is set as an
    // opener would set it, so that making the native window does not shift it by the frame.
    window->move(window->pos());
    window->installEventFilter(new FormPlacer(window, placement));
}

// The same rule for the dialogs that do not ask for centring themselves (message boxes, the
// standard file, print and colour dialogs, the windows of the simulations, progress windows):
// centred on their owner, wholly on the screen and in front; a position the opener gave is kept,
// only brought onto the screen.  (Qt's own centring on show goes by the client areas and an
// estimate of the frame, and misses the middle by a title bar and more.)
class DialogPlacement : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if ((event->type() != QEvent::Show && event->type() != QEvent::Resize) || !watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (!widget->isWindow() || widget->property(PlacedOnShow).toBool())
            return false;
        const Qt::WindowType type = widget->windowType();
        if (type != Qt::Dialog && type != Qt::Sheet)
            return false;
        if (event->type() == QEvent::Resize) {
            // A dialog that sizes itself while it is shown (a message box does) is centred again
            // before it is on the screen.  The window manager's taking over sends resizes too,
            // some to a passing size and back: only a size of the dialog's own moves it.
            const auto* resize = static_cast<const QResizeEvent*>(event);
            const QSize least = widget->minimumSizeHint();
            const bool own =
                resize->size().width() >= least.width() && resize->size().height() >= least.height();
            if (widget->property(CentredOnShow).toBool() && !widget->testAttribute(Qt::WA_Mapped) && own &&
                resize->size() != widget->property(PlacedSize).toSize()) {
                PlaceForm(widget, true);
                widget->setProperty(PlacedSize, resize->size());
            }
            return false;
        }
        const bool centre = !widget->testAttribute(Qt::WA_Moved);
        widget->setProperty(CentredOnShow, centre);
        PlaceForm(widget, centre);
        widget->setProperty(PlacedSize, widget->size());
        return false;
    }
};

// A scroll area whose size hint is its page's whole size.
class PageScrollArea : public QScrollArea {
public:
    using QScrollArea::QScrollArea;

    QSize sizeHint() const override {
        if (widget() == nullptr)
            return QScrollArea::sizeHint();
        const int frame = 2 * frameWidth();
        return widget()->sizeHint() + QSize(frame, frame);
    }
};

} // namespace

QScrollArea* ScrollingPage(QWidget* page) {
    auto* area = new PageScrollArea;
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setWidget(page);
    return area;
}

QRect PlacedFrame(const QRect& frame, const QRect& owner, const QRect& available, bool centre) {
    const QSize size = frame.size().boundedTo(available.size());
    QPoint topLeft = frame.topLeft();
    if (centre) {
        const QRect around = owner.isEmpty() ? available : owner;
        const QPoint middle(around.left() + around.width() / 2, around.top() + around.height() / 2);
        topLeft = middle - QPoint(size.width() / 2, size.height() / 2);
    }
    const int x = std::max(available.left(),
                           std::min(topLeft.x(), available.left() + available.width() - size.width()));
    const int y = std::max(available.top(),
                           std::min(topLeft.y(), available.top() + available.height() - size.height()));
    return {QPoint(x, y), size};
}

QRect UpperThirdFrame(const QSize& frame, const QRect& available) {
    const QSize size = frame.boundedTo(available.size());
    return {QPoint(available.left() + (available.width() - size.width()) / 2,
                   available.top() + (available.height() - size.height()) / 3),
            size};
}

void CenterForm(QWidget* window) {
    placeOnShow(window, Placement::CentredOnOwner);
}

void PlaceInUpperThird(QWidget* window) {
    placeOnShow(window, Placement::UpperThird);
}

void PlaceForm(QWidget* window, bool centre) {
    place(window, centre ? Placement::CentredOnOwner : Placement::KeepPosition);
}

namespace {

void place(QWidget* window, Placement placement) {
    if (window == nullptr)
        return;
    QWidget* owner = ownerOf(window);
    QScreen* screen = owner != nullptr ? owner->screen() : window->screen();
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    const QMargins margins = frameMargins(window, owner);
    const QRect frame(window->pos(), window->size().grownBy(margins));
    const QRect available = screen->availableGeometry();
    const bool centre = placement != Placement::KeepPosition;
    const QRect placed =
        placement == Placement::UpperThird
            ? UpperThirdFrame(frame.size(), available)
            : PlacedFrame(frame, owner != nullptr ? owner->frameGeometry() : QRect(), available, centre);
    if (placed.size() != frame.size())
        window->resize(placed.size().shrunkBy(margins));
    if (placed.topLeft() != frame.topLeft() || centre) {
        // A window without its frame yet is placed by its client area, and the window manager
        // puts the frame around it: the client goes inside the frame's place.
        const bool framed = window->frameGeometry() != window->geometry();
        window->move(framed ? placed.topLeft() : placed.topLeft() + QPoint(margins.left(), margins.top()));
    }

    raiseLater(window);
}

} // namespace

void InstallDialogPlacement(QApplication& app) {
    if (app.property(PlacedOnShow).toBool())
        return;
    app.setProperty(PlacedOnShow, true);
    app.installEventFilter(new DialogPlacement(&app));
}

QWidget* CurrentOwnerWindow() {
    // A window that has just gone (a progress window) counts as active until the window manager
    // has moved the focus on; a box parented to it would open wherever, over nothing.
    if (QWidget* modal = QApplication::activeModalWidget(); modal != nullptr && modal->isVisible())
        return modal;
    if (QWidget* active = QApplication::activeWindow(); active != nullptr && active->isVisible())
        return active;
    return qobject_cast<QWidget*>(GetMainForm());
}

bool NumKeyFilter(int& key) {
    constexpr int backspace = 8;
    lastKeyAccepted = (key >= '0' && key <= '9') || key == '-' || key == backspace;
    if (!lastKeyAccepted) {
        key = 0;
        QApplication::beep();
    }
    return lastKeyAccepted;
}

bool NumKeyAccepted() {
    return lastKeyAccepted;
}

void SetNumKeyAccepted(bool accepted) {
    lastKeyAccepted = accepted;
}

QString GridSelToText(const GridCells& grid) {
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->clear();
    return GridSelectionText(grid);
}

void SetIMEMode(QWidget* field, int mode) {
    if (field == nullptr || mode < 1 || mode > 8)
        return;
    if (mode == 2) {
        field->setAttribute(Qt::WA_InputMethodEnabled, false);
        return;
    }
    field->setAttribute(Qt::WA_InputMethodEnabled, true);
    Qt::InputMethodHints hints = field->inputMethodHints();
    hints &= ~(Qt::ImhLatinOnly | Qt::ImhPreferLatin);
    if (mode == 3 || mode == 8)
        hints |= Qt::ImhLatinOnly;
    else if (mode == 7)
        hints |= Qt::ImhPreferLatin;
    field->setInputMethodHints(hints);
}

Hourglass::Hourglass() {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

Hourglass::~Hourglass() {
    QGuiApplication::restoreOverrideCursor();
}

} // namespace nv
