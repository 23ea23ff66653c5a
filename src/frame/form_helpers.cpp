#include "frame/form_helpers.h"

#include "frame/window_manager_frame.h"
#include "platform/app_info.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QEvent>
#include <QFocusEvent>
#include <QHash>
#include <QLineEdit>
#include <QMetaObject>
#include <QPointer>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <optional>

namespace nv {

namespace {

bool lastKeyAccepted = false;

// The property that marks a window placed by CenterForm when it is shown.
constexpr char PlacedOnShow[] = "nvPlacedOnShow";
constexpr char WholeTextOnEntryInstalled[] = "nvWholeTextOnEntry";
// The property that marks a dialog centred when it was shown last.
constexpr char CentredOnShow[] = "nvCentredOnShow";
// The property that holds, from a dialog's show until its native window is shown, whether it is
// to be centred there.
constexpr char PlaceBeforeMap[] = "nvPlaceBeforeMap";
// The property that holds the client size a dialog was last centred at.
constexpr char PlacedSize[] = "nvPlacedSize";
// The property that holds the client position the program last moved a window to.
constexpr char ClientAt[] = "nvClientAt";
// The property that holds the client size the program last gave a placed window.
constexpr char OwnSize[] = "nvOwnSize";
// The property that holds the kind of frame (frameKind) the window manager was last asked about
// for a window.
constexpr char FrameAskedFor[] = "nvFrameAskedFor";

// The windows placed once more after they were framed, as the frame they were placed by was a
// guess.
int placedAfterFraming = 0;

// The frame the window manager gave the last window of each kind: the best guess for a window
// whose frame the window manager does not say before it is mapped, as it draws them alike.
QHash<quint64, QMargins>& lastFrames() {
    static QHash<quint64, QMargins> frames;
    return frames;
}

// What the window manager's frame of a window depends on: its type, its decorations, and whether
// it can be resized (a fixed size has no grip along the bottom).
quint64 frameKind(const QWidget* window) {
    const bool fixedSize = window->minimumSize() == window->maximumSize();
    return (static_cast<quint64>(window->windowFlags().toInt()) << 1) | (fixedSize ? 1U : 0U);
}

// The window a window belongs to, when that one is on the screen.
QWidget* ownerOf(const QWidget* window) {
    QWidget* parent = window->parentWidget();
    QWidget* owner = parent != nullptr ? parent->window() : nullptr;
    return owner != nullptr && owner->isVisible() && !owner->isMinimized() ? owner : nullptr;
}

// Whether the frame the window manager said for a window in this showing still holds (a dialog
// sizing itself before it is mapped), or the window manager is asked afresh (a window shown again
// may have other decorations or size limits than when it was shown last).
enum class Asking { Afresh, KeepAnswer };

// The decoration around a window's client area, and whether it is the one the window manager
// draws rather than a guess.
struct Decoration {
    QMargins margins;
    bool known = false;
};

// The frame Qt knows around a window's client area.
QMargins qtFrame(const QWidget* window) {
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
            frame.bottom() - client.bottom()};
}

// Where no window manager frames windows, the platform's own word holds (no frame on a bare X
// server, a fixed border offscreen).  A window manager is asked before the window is mapped, so
// that the window stands in its place from its first map on; one that does not say is guessed
// from the last window of the same kind, else from the owner.  A wrong guess is mended once the
// window is framed (placeByItsFrame).
Decoration decorationOf(QWidget* window, const QWidget* owner, Asking asking) {
    if (!WindowManagerDrawsFrames())
        return {qtFrame(window), true};
    // An answer holds while the window is of the kind it was asked for (a message box takes its
    // fixed size only after it is shown, and loses the grip of a resizable frame).
    const quint64 kind = frameKind(window);
    const QVariant askedFor = window->property(FrameAskedFor);
    if (asking == Asking::KeepAnswer && askedFor.isValid() && askedFor.toULongLong() == kind)
        if (const std::optional<QMargins> answered = WindowManagerFrame(window))
            return {*answered, true};
    if (const std::optional<QMargins> asked = AskWindowManagerFrame(window)) {
        window->setProperty(FrameAskedFor, kind);
        lastFrames().insert(kind, *asked);
        return {*asked, true};
    }
    const QMargins own = window->testAttribute(Qt::WA_Mapped) ? qtFrame(window) : QMargins();
    if (!own.isNull())
        return {own, false};
    if (const auto last = lastFrames().constFind(frameKind(window)); last != lastFrames().constEnd())
        return {*last, false};
    return {owner != nullptr ? qtFrame(owner) : own, false};
}

// Moves a window so that its client area's top left is at `client`, whatever Qt knows of its
// frame yet.
void moveClientTo(QWidget* window, const QPoint& client) {
    window->move(client - (window->geometry().topLeft() - window->pos()));
    window->setProperty(ClientAt, client);
}

// Where a window's frame stands, by `margins`.  A window whose frame Qt does not know yet has
// one position for both, which is the frame's when an opener set it, but the client area's when
// the program placed it (shown and hidden again before the window manager framed it).
QPoint frameTopLeft(const QWidget* window, const QMargins& margins) {
    const bool unframed = window->frameGeometry() == window->geometry();
    const QVariant placedAt = window->property(ClientAt);
    if (unframed && placedAt.isValid() && placedAt.toPoint() == window->pos())
        return window->pos() - QPoint(margins.left(), margins.top());
    return window->pos();
}

// Notes the size the program gives a placed window.  The notes of the display server that follow
// a window as it is mapped may lag behind the program's own resizing: Qt then reports for a moment
// the size the window had before (the size it was made at, 100 x 30), and a window centred by that
// size would stay off the middle.  Only a resize the program made itself says the window's size.
void noteOwnSize(QWidget* window, const QEvent* event) {
    if (event->type() == QEvent::Resize && !event->spontaneous())
        window->setProperty(OwnSize, static_cast<const QResizeEvent*>(event)->size());
}

QSize ownSize(const QWidget* window) {
    const QVariant own = window->property(OwnSize);
    return own.isValid() ? own.toSize() : window->size();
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

void place(QWidget* window, Placement placement, Asking asking = Asking::Afresh);

// Places a window once, when it is first shown (the layout has sized it by then), before it is
// mapped.
class FormPlacer : public QObject {
public:
    FormPlacer(QWidget* window, Placement placement)
        : QObject(window), m_window(window), m_position(window->pos()), m_placement(placement) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_window)
            noteOwnSize(m_window, event);
        if (watched == m_window && event->type() == QEvent::Show && !m_placed && !m_pending) {
            m_window->setProperty(OwnSize, m_window->size());
            // An opener that set its own position after the window was built keeps it.
            m_pending = m_window->pos() == m_position ? m_placement : Placement::KeepPosition;
            // Placed when its native window is shown, right before the map, once the window's own
            // show handling has settled its size and size limits, on which its frame depends.
            if (QWindow* handle = m_window->windowHandle())
                handle->installEventFilter(this);
            else
                placePending();
        } else if (m_pending && event->type() == QEvent::Show && watched == m_window->windowHandle()) {
            watched->removeEventFilter(this);
            placePending();
        }
        return false;
    }

private:
    void placePending() {
        m_placed = true;
        const Placement placement = *m_pending;
        m_pending.reset();
        place(m_window, placement);
    }

    QWidget* m_window;
    QPoint m_position;
    Placement m_placement;
    std::optional<Placement> m_pending;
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
        if (event->type() == QEvent::Show && watched->isWindowType()) {
            placeBeforeMap(static_cast<QWindow*>(watched));
            return false;
        }
        if ((event->type() != QEvent::Show && event->type() != QEvent::Resize) || !watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (!widget->isWindow() || widget->property(PlacedOnShow).toBool())
            return false;
        const Qt::WindowType type = widget->windowType();
        if (type != Qt::Dialog && type != Qt::Sheet)
            return false;
        if (event->type() == QEvent::Resize) {
            noteOwnSize(widget, event);
            // A dialog that sizes itself while it is shown (a message box does) is centred again
            // before it is on the screen, and so is one that grows or shrinks on the screen by
            // itself (the print dialog opening its options).  The window manager's taking over
            // sends resizes too, some to a passing size and back, and a user's dragging of the
            // frame comes from the window system as well: only a size of the dialog's own moves it.
            const auto* resize = static_cast<const QResizeEvent*>(event);
            const QSize least = widget->minimumSizeHint();
            const bool own =
                resize->size().width() >= least.width() && resize->size().height() >= least.height();
            const bool byItself = !widget->testAttribute(Qt::WA_Mapped) || !event->spontaneous();
            if (widget->property(CentredOnShow).toBool() && !widget->property(PlaceBeforeMap).isValid() &&
                byItself && own && resize->size() != widget->property(PlacedSize).toSize()) {
                place(widget, Placement::CentredOnOwner, Asking::KeepAnswer);
                widget->setProperty(PlacedSize, resize->size());
            }
            return false;
        }
        const bool centre = !widget->testAttribute(Qt::WA_Moved);
        widget->setProperty(OwnSize, widget->size());
        widget->setProperty(CentredOnShow, centre);
        // Placed when its native window is shown, right before the map: a dialog finishes its
        // size and size limits in its own show handling (a message box takes a fixed size there),
        // after this, and its frame depends on them.
        widget->setProperty(PlaceBeforeMap, centre);
        if (widget->windowHandle() == nullptr)
            placeBeforeMap(widget);
        return false;
    }

private:
    static void placeBeforeMap(QWindow* window) {
        if (QWidget* widget = QWidget::find(window->winId());
            widget != nullptr && widget->windowHandle() == window)
            placeBeforeMap(widget);
    }

    static void placeBeforeMap(QWidget* widget) {
        const QVariant centre = widget->property(PlaceBeforeMap);
        if (!centre.isValid())
            return;
        widget->setProperty(PlaceBeforeMap, QVariant());
        PlaceForm(widget, centre.toBool());
        widget->setProperty(PlacedSize, widget->size());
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
    KeepFocusInView(area);
    return area;
}

void KeepFocusInView(QScrollArea* area) {
    QObject::connect(qApp, &QApplication::focusChanged, area, [area](QWidget*, QWidget* now) {
        QWidget* page = area->widget();
        if (now == nullptr || page == nullptr || !page->isAncestorOf(now))
            return;
        // The control's rectangle on the page against the part of the page shown: each way, the
        // whole control where it fits, else its start (a grid's headings, a box's top).
        const QRect at(now->mapTo(page, QPoint(0, 0)), now->size());
        const QSize shown = area->viewport()->size();
        const auto follow = [](QScrollBar* bar, int start, int length, int view) {
            const int from = bar->value();
            if (length >= view) {
                if (start != from)
                    bar->setValue(start);
            } else if (start < from) {
                bar->setValue(start);
            } else if (start + length > from + view) {
                bar->setValue(start + length - view);
            }
        };
        follow(area->horizontalScrollBar(), at.left(), at.width(), shown.width());
        follow(area->verticalScrollBar(), at.top(), at.height(), shown.height());
    });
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

int MostClientWidth(QWidget* window) {
    const QWidget* owner = ownerOf(window);
    QScreen* screen = owner != nullptr ? owner->screen() : window->screen();
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return QWIDGETSIZE_MAX;
    const QMargins frame = decorationOf(window, owner, Asking::KeepAnswer).margins;
    return std::max(0, screen->availableGeometry().width() - frame.left() - frame.right());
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

// Where the rule of `placement` puts a window's frame that is now `frame`; nothing when the
// window is on no screen.
std::optional<QRect> ruledFrame(const QWidget* window, Placement placement, const QRect& frame) {
    const QWidget* owner = ownerOf(window);
    QScreen* screen = owner != nullptr ? owner->screen() : window->screen();
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return std::nullopt;
    const QRect available = screen->availableGeometry();
    if (placement == Placement::UpperThird)
        return UpperThirdFrame(frame.size(), available);
    return PlacedFrame(frame, owner != nullptr ? FrameOnScreen(owner) : QRect(), available,
                       placement != Placement::KeepPosition);
}

// Places a window once more by the frame the window manager has given it, when that is not the
// frame it was placed by: the client goes where the rule puts the real frame around it.  A
// position of its own is the frame's position it was placed at.
void placeByItsFrame(QWidget* window, Placement placement, const QPoint& frameTopLeft) {
    const std::optional<QMargins> margins = WindowManagerFrame(window);
    const std::optional<QPoint> client = ClientPositionOnScreen(window);
    if (!margins || !client || !window->isVisible() || window->isMaximized() || window->isFullScreen())
        return;
    lastFrames().insert(frameKind(window), *margins);
    // By the size the program gave the window last, not by a size Qt has been told late.
    const QRect frame(*client - QPoint(margins->left(), margins->top()), ownSize(window).grownBy(*margins));
    const QRect kept(placement == Placement::KeepPosition ? frameTopLeft : frame.topLeft(), frame.size());
    const std::optional<QRect> placed = ruledFrame(window, placement, kept);
    if (!placed)
        return;
    if (*placed == frame && window->size() == frame.size().shrunkBy(*margins))
        return;
    ++placedAfterFraming;
    if (placed->size() != frame.size() || window->size() != frame.size().shrunkBy(*margins))
        window->resize(placed->size().shrunkBy(*margins));
    moveClientTo(window, placed->topLeft() + QPoint(margins->left(), margins->top()));
}

void place(QWidget* window, Placement placement, Asking asking) {
    if (window == nullptr)
        return;
    const Decoration decoration = decorationOf(window, ownerOf(window), asking);
    const QMargins& margins = decoration.margins;
    const QRect frame(frameTopLeft(window, margins), window->size().grownBy(margins));
    const std::optional<QRect> ruled = ruledFrame(window, placement, frame);
    if (!ruled)
        return;
    const QRect placed = *ruled;
    if (placed.size() != frame.size())
        window->resize(placed.size().shrunkBy(margins));
    // The client area goes inside the frame's place; the window manager puts its frame around the
    // client where the program puts it (Qt asks for the client's position, static gravity).
    if (placed.topLeft() != frame.topLeft() || placement != Placement::KeepPosition)
        moveClientTo(window, placed.topLeft() + QPoint(margins.left(), margins.top()));
    // A window placed by a guessed frame is placed once more by its real frame once it is framed.
    if (!decoration.known && !window->isMaximized() && !window->isFullScreen()) {
        QPointer<QWidget> placedWindow(window);
        WhenFramedByWindowManager(window, [placedWindow, placement, at = placed.topLeft()] {
            if (placedWindow != nullptr)
                placeByItsFrame(placedWindow, placement, at);
        });
    }

    raiseLater(window);
}

} // namespace

int WindowsPlacedAfterFraming() {
    return placedAfterFraming;
}

void InstallDialogPlacement(QApplication& app) {
    if (app.property(PlacedOnShow).toBool())
        return;
    app.setProperty(PlacedOnShow, true);
    app.installEventFilter(new DialogPlacement(&app));
}

namespace {

// The box is a dialog's own entry box: not a cell's editor of a grid or list, nor the line of a
// spin box, which keep their own rule.
bool IsDialogsEntryBox(const QLineEdit* box) {
    if (box->isReadOnly())
        return false;
    const QWidget* window = box->window();
    if (qobject_cast<const QDialog*>(window) == nullptr && window->windowType() != Qt::Dialog)
        return false;
    for (const QWidget* parent = box->parentWidget(); parent != nullptr && parent != window;
         parent = parent->parentWidget())
        if (qobject_cast<const QAbstractItemView*>(parent) != nullptr ||
            qobject_cast<const QAbstractSpinBox*>(parent) != nullptr)
            return false;
    return true;
}

class WholeTextOnEntry : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::FocusIn)
            return false;
        auto* box = qobject_cast<QLineEdit*>(watched);
        // A pop-up menu closing hands the keys back where the user left them.
        if (box == nullptr || static_cast<QFocusEvent*>(event)->reason() == Qt::PopupFocusReason ||
            !IsDialogsEntryBox(box))
            return false;
        // At once, and again once the entry is handled: a click places its caret after the box
        // took the keys, and the box's own handling of the entry (a figure shown without its
        // separators) may set its text anew.  Not again once the user has typed: keys typed at
        // once, before the entry was handled, would otherwise each replace the one before.
        box->selectAll();
        box->setModified(false);
        QMetaObject::invokeMethod(
            box,
            [box] {
                if (!box->isModified())
                    box->selectAll();
            },
            Qt::QueuedConnection);
        return false;
    }
};

} // namespace

void InstallWholeTextOnEntry(QApplication& app) {
    if (app.property(WholeTextOnEntryInstalled).toBool())
        return;
    app.setProperty(WholeTextOnEntryInstalled, true);
    app.installEventFilter(new WholeTextOnEntry(&app));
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
