#include "frame/progress/input_hold.h"

#include <QApplication>
#include <QEvent>
#include <QInputEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <chrono>

namespace nv {

namespace {

bool IsUserInput(QEvent::Type type) {
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::Close:
        return true;
    default:
        return false;
    }
}

// The top-level window an event goes to, as the widget that stands for it.
QWidget* TopLevelOf(QObject* receiver) {
    if (auto* widget = qobject_cast<QWidget*>(receiver))
        return widget->window();
    if (auto* window = qobject_cast<QWindow*>(receiver)) {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->windowHandle() == window)
                return top;
    }
    return nullptr;
}

// Whether the user gave `event` before `moment`, by the event's own stamp.  A stamp on another
// clock (none at all, a display on another machine, a stand-in's own count) says nothing, and
// the event counts as given now: so does one from the future or from longer ago than input ever
// waits to be delivered.  A stamp within a few milliseconds of the moment counts as after it: a
// display's clock may tick coarser than the one read here.
bool GivenBefore(const QEvent& event, std::uint32_t moment) {
    const auto* input = dynamic_cast<const QInputEvent*>(&event);
    if (input == nullptr || input->timestamp() == 0)
        return false;
    const auto stamp = static_cast<std::uint32_t>(input->timestamp());
    const auto age = static_cast<std::int32_t>(InputStampNow() - stamp);
    constexpr std::int32_t CoarseTickMs = 5;
    constexpr std::int32_t OldestHeldMs = 10'000;
    if (age < -CoarseTickMs || age > OldestHeldMs)
        return false;
    return static_cast<std::int32_t>(stamp - moment) < -CoarseTickMs;
}

// After a hold has ended, what the user gave while it lasted still arrives now and then: keys
// the display delivers late, or that waited behind the last of the run's work.  They are dropped
// as they were while held, rather than acting on the window that comes up after the run.
class HeldInputAfterwards final : public QObject {
public:
    static void holdUntil(std::uint32_t moment) {
        static QPointer<HeldInputAfterwards> afterwards;
        HeldInputAfterwards* filter = afterwards.data();
        if (filter == nullptr) {
            filter = new HeldInputAfterwards(qApp);
            qApp->installEventFilter(filter);
            afterwards = filter;
        }
        filter->m_heldUntil = moment;
    }

protected:
    bool eventFilter(QObject* /*receiver*/, QEvent* event) override {
        return event->spontaneous() && IsUserInput(event->type()) && GivenBefore(*event, m_heldUntil);
    }

private:
    explicit HeldInputAfterwards(QObject* parent) : QObject(parent) {}

    std::uint32_t m_heldUntil = 0;
};

} // namespace

std::uint32_t InputStampNow() {
    // The steady clock is the system's monotonic clock, the one the display stamps events with.
    const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
    return static_cast<std::uint32_t>(now.count());
}

InputHold::InputHold() : m_modalBefore(QApplication::activeModalWidget()) {
    qApp->installEventFilter(this);
}

InputHold::~InputHold() {
    qApp->removeEventFilter(this);
    HeldInputAfterwards::holdUntil(InputStampNow());
}

bool InputHold::eventFilter(QObject* receiver, QEvent* event) {
    // The moment each window opens (again): what the user gave before it is not for it.
    if (event->type() == QEvent::Show && !event->spontaneous()) {
        if (auto* widget = qobject_cast<QWidget*>(receiver); widget != nullptr && widget->isWindow())
            m_shownAt.insert(widget, InputStampNow());
        return false;
    }
    // Only what comes from the user (or stands in for the user): the program's own closes and
    // key presses are not held.
    if (!event->spontaneous() || !IsUserInput(event->type()))
        return false;
    QWidget* modal = QApplication::activeModalWidget();
    const bool openedSince = modal != nullptr && modal != m_modalBefore;
    if (!openedSince || TopLevelOf(receiver) != modal)
        return true;
    const auto shown = m_shownAt.constFind(modal);
    return shown != m_shownAt.constEnd() && GivenBefore(*event, *shown);
}

} // namespace nv
