#include "frame/progress/input_hold.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QInputEvent>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QWidget>
#include <QWindow>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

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

// Whether a stamp of the user's input was given before `moment`.  A stamp on another clock (none
// at all, a display on another machine, a stand-in's own count) says nothing, and the input counts
// as given now: so does one from the future or from longer ago than input ever waits to be
// delivered.  A stamp within a millisecond of the moment counts as after it: both clocks count
// whole milliseconds.  No wider: a key or click the window manager delivers a few milliseconds
// before the window it came with has the keys (a click on a question that the click itself brings
// before the user) was given before the user could see it.
bool StampBefore(std::uint32_t stamp, std::uint32_t moment) {
    if (stamp == 0)
        return false;
    const auto age = static_cast<std::int32_t>(InputStampNow() - stamp);
    constexpr std::int32_t CoarseTickMs = 1;
    constexpr std::int32_t OldestHeldMs = 10'000;
    if (age < -CoarseTickMs || age > OldestHeldMs)
        return false;
    return static_cast<std::int32_t>(stamp - moment) < -CoarseTickMs;
}

// Whether a stamp is on the display's clock: given lately, by the display, not by a stand-in.
bool FromTheDisplay(std::uint32_t stamp) {
    const auto age = static_cast<std::int32_t>(InputStampNow() - stamp);
    return stamp != 0 && age >= -5 && age <= 10'000;
}

std::optional<std::uint32_t> StampOf(const QEvent& event) {
    const auto* input = dynamic_cast<const QInputEvent*>(&event);
    if (input == nullptr)
        return std::nullopt;
    return static_cast<std::uint32_t>(input->timestamp());
}

// A window the user answers or works in: one the window manager hands the keys to.
bool TakesTheKeys(const QWidget& window) {
    const Qt::WindowType type = window.windowType();
    return type != Qt::ToolTip && type != Qt::Popup && type != Qt::SplashScreen && type != Qt::Tool &&
           !window.testAttribute(Qt::WA_ShowWithoutActivating) &&
           !window.testAttribute(Qt::WA_X11DoNotAcceptFocus);
}

// A button whose key opens its menu, which the user then works in: not a command.
bool OpensAMenu(const QAbstractButton& button) {
    if (const auto* push = qobject_cast<const QPushButton*>(&button))
        return push->menu() != nullptr;
    if (const auto* tool = qobject_cast<const QToolButton*>(&button))
        return tool->menu() != nullptr ||
               (tool->defaultAction() != nullptr && tool->defaultAction()->menu() != nullptr);
    return false;
}

// The one hold of the program, over every run however it started.  The display delivers input
// when the program next serves its events, and the window manager hands the keys to a new window a
// moment after the program shows it: the time stamps, not the order of delivery, say whom the
// user gave it to.
class RunInputGuard final : public QObject {
public:
    static RunInputGuard& instance() {
        static QPointer<RunInputGuard> guard;
        if (guard.isNull()) {
            guard = new RunInputGuard(qApp);
            qApp->installEventFilter(guard.data());
        }
        return *guard;
    }

    void begin() {
        if (m_holds++ > 0)
            return;
        // A run straight after another, before the first let go: the windows of the first still
        // count.
        if (m_letGo) {
            m_shown.clear();
            m_modalBefore = QApplication::activeModalWidget();
        }
        m_letGo = false;
        ++m_generation;
        m_commandAt = m_commandNowAt;
    }

    // See InputHold::givenAfterTheCommand.
    bool givenAfterTheCommand(std::uint32_t givenAt) const {
        return holding() && m_commandAt != 0 && givenAt != 0 && FromTheDisplay(givenAt) &&
               static_cast<std::int32_t>(givenAt - m_commandAt) >= 0;
    }
    std::uint32_t lastGivenAt() const { return m_lastGivenAt; }

    void end() {
        if (--m_holds > 0)
            return;
        m_endedAt = InputStampNow();
        const int generation = m_generation;
        QTimer::singleShot(0, this, [this, generation] { tryLetGo(generation); });
    }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    explicit RunInputGuard(QObject* parent) : QObject(parent) {}

    bool held(QObject* receiver, QEvent* event);
    void holdUntilClicked(QAbstractButton* button);
    void noteGiven(QObject* receiver, QEvent* event);

    bool holding() const { return m_holds > 0; }

    // Lets go once the program waits for the user and every window the run brought up is before
    // the user (or gone); a window the window manager never hands the keys to keeps it no longer
    // than a while.
    void tryLetGo(int generation) {
        if (generation != m_generation || holding() || m_letGo)
            return;
        if (!letGoIfSettled())
            QTimer::singleShot(10, this, [this, generation] { tryLetGo(generation); });
    }

    // Lets go as of the moment the last window of the run came before the user or went (the run's
    // end when that was later), not as of the moment the program comes to see it: what the user
    // gives after that is the user's, the next command too, however late the program looks.
    // False while a window is still to come before the user.
    bool letGoIfSettled() {
        constexpr std::int32_t LongestWaitMs = 3000;
        const std::uint32_t now = InputStampNow();
        const bool waited = static_cast<std::int32_t>(now - m_endedAt) > LongestWaitMs;
        std::uint32_t settledAt = m_endedAt;
        const auto upTo = [&settledAt](const std::optional<std::uint32_t>& moment) {
            if (moment && static_cast<std::int32_t>(*moment - settledAt) > 0)
                settledAt = *moment;
        };
        for (const Shown& shown : std::as_const(m_shown)) {
            const QWidget* window = shown.window.data();
            if (window != nullptr && !TakesTheKeys(*window))
                continue;
            if (window != nullptr && !shown.seenAt && window->isVisible()) {
                if (!waited)
                    return false;
                continue;
            }
            upTo(shown.seenAt);
            upTo(shown.goneAt);
        }
        m_letGoAt = waited ? now : settledAt;
        m_letGo = true;
        return true;
    }

    struct Shown {
        QPointer<QWidget> window;
        std::optional<std::uint32_t> seenAt; // when it came before the user
        std::optional<std::uint32_t> goneAt; // when it was hidden
    };

    int m_holds = 0;
    int m_pressHolds = 0; // of m_holds, those of a button's key
    int m_generation = 0;
    bool m_letGo = true;
    std::uint32_t m_endedAt = 0;
    std::uint32_t m_letGoAt = 0;
    // The stamp of the key a shortcut comes from: Qt asks the focus whether it takes the key
    // first, stamped, and then sends the shortcut without a stamp.
    std::uint32_t m_shortcutKeyStamp = 0;
    // The modal window that was active when the hold began: the run's own window stands under it
    // and stays held.
    QPointer<QWidget> m_modalBefore;
    // The windows shown since the hold began.
    QHash<const QWidget*, Shown> m_shown;

    // The stamp of the last key or click the display gave.
    std::uint32_t m_lastGivenAt = 0;
    // The stamp of the click or shortcut key being delivered now (0 between them), and of the one
    // that began the hold now held.
    std::uint32_t m_commandNowAt = 0;
    std::uint32_t m_commandAt = 0;

    Shown* shownOf(const QWidget* window) {
        const auto it = m_shown.find(window);
        return it != m_shown.end() && it->window == window ? &it.value() : nullptr;
    }
};

bool RunInputGuard::eventFilter(QObject* receiver, QEvent* event) {
    const bool dropped = held(receiver, event);
    if (!dropped)
        noteGiven(receiver, event);
    // A button's key (its underlined letter) presses it and clicks it only a moment later: what
    // the user gives after the key is given after the command, and is held as the run's input.
    if (!dropped && event->type() == QEvent::Shortcut)
        if (auto* button = qobject_cast<QAbstractButton*>(receiver);
            button != nullptr && !OpensAMenu(*button))
            holdUntilClicked(button);
    return dropped;
}

void RunInputGuard::holdUntilClicked(QAbstractButton* button) {
    ++m_pressHolds;
    begin();
    const auto ended = std::make_shared<bool>(false);
    const auto end = [this, ended] {
        if (*ended)
            return;
        *ended = true;
        --m_pressHolds;
        this->end();
    };
    // After the click's own work (a run), which the button's earlier connections do.
    connect(button, &QAbstractButton::clicked, this, end, Qt::SingleShotConnection);
    // A button that never clicks (disabled meanwhile, gone) holds no longer than the press lasts.
    constexpr int LongestPressMs = 500;
    QTimer::singleShot(LongestPressMs, this, end);
}

void RunInputGuard::noteGiven(QObject* receiver, QEvent* event) {
    std::uint32_t command = 0;
    if (event->type() == QEvent::Shortcut) {
        command = m_shortcutKeyStamp;
    } else if (event->spontaneous() && IsUserInput(event->type()) && receiver->isWidgetType()) {
        const std::optional<std::uint32_t> stamp = StampOf(*event);
        if (!stamp || !FromTheDisplay(*stamp))
            return;
        m_lastGivenAt = *stamp;
        // A click acts on its release.
        if (event->type() == QEvent::MouseButtonRelease)
            command = *stamp;
    } else {
        return;
    }
    // Anything else the display gives ends the delivery of the click or shortcut before it.
    m_commandNowAt = FromTheDisplay(command) ? command : 0;
    if (m_commandNowAt != 0)
        QTimer::singleShot(0, this, [this, command] {
            if (m_commandNowAt == command)
                m_commandNowAt = 0;
        });
}

bool RunInputGuard::held(QObject* receiver, QEvent* event) {
    bool watching = holding() || !m_letGo;
    // A button's key alone holds only what the display gives: a program's own
    // stand-in for the user (a test, an automation) goes on at once.
    const bool runHolding = m_holds > m_pressHolds;
    // The moment each window opens (again), and the moment it comes before the user.
    if (event->type() == QEvent::Show && !event->spontaneous() && watching) {
        if (auto* widget = qobject_cast<QWidget*>(receiver); widget != nullptr && widget->isWindow())
            m_shown.insert(widget, Shown{widget, std::nullopt, std::nullopt});
        return false;
    }
    if (event->type() == QEvent::Hide && !event->spontaneous()) {
        if (auto* widget = qobject_cast<QWidget*>(receiver); widget != nullptr && widget->isWindow())
            if (Shown* shown = shownOf(widget))
                shown->goneAt = InputStampNow();
        return false;
    }
    if (event->type() == QEvent::WindowActivate) {
        if (auto* widget = qobject_cast<QWidget*>(receiver); widget != nullptr && widget->isWindow())
            if (Shown* shown = shownOf(widget); shown != nullptr && !shown->seenAt)
                shown->seenAt = InputStampNow();
        return false;
    }
    if (event->type() == QEvent::ShortcutOverride) {
        if (const std::optional<std::uint32_t> stamp = StampOf(*event))
            m_shortcutKeyStamp = *stamp;
    }
    const bool shortcut = event->type() == QEvent::Shortcut;
    if (!shortcut && (!event->spontaneous() || !IsUserInput(event->type())))
        return false;
    // The run's windows may all have come before the user since the program last looked.
    if (!holding() && !m_letGo && letGoIfSettled())
        watching = false;
    if (!watching && m_shown.isEmpty() && m_letGoAt == 0)
        return false;

    QWidget* top = TopLevelOf(receiver);
    if (shortcut) {
        // A shortcut acts in the window of its action; the key it comes from was given to the
        // window with the keys.
        top = QApplication::activeWindow();
    }
    const std::optional<std::uint32_t> stamp = shortcut ? std::optional(m_shortcutKeyStamp) : StampOf(*event);
    const auto givenBefore = [&](std::uint32_t moment) { return stamp && StampBefore(*stamp, moment); };
    const bool fromTheDisplay = stamp && FromTheDisplay(*stamp);

    if (runHolding) {
        QWidget* modal = QApplication::activeModalWidget();
        const bool openedSince = modal != nullptr && modal != m_modalBefore;
        if (!openedSince || top != modal)
            return true;
    }
    // Until the hold lets go, what the display gives was given before the window after the run
    // was before the user.
    if (const Shown* shown = shownOf(top)) {
        if (!shown->seenAt)
            return runHolding || (watching && fromTheDisplay);
        return givenBefore(*shown->seenAt);
    }
    if (runHolding)
        return true;
    if (watching)
        return fromTheDisplay;
    return givenBefore(m_letGoAt);
}

} // namespace

std::uint32_t InputStampNow() {
    // The steady clock is the system's monotonic clock, the one the display stamps events with.
    const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
    return static_cast<std::uint32_t>(now.count());
}

InputHold::InputHold() {
    RunInputGuard::instance().begin();
}

InputHold::~InputHold() {
    RunInputGuard::instance().end();
}

bool InputHold::givenAfterTheCommand(std::uint32_t givenAt) {
    return RunInputGuard::instance().givenAfterTheCommand(givenAt);
}

std::uint32_t LastInputGivenAt() {
    return RunInputGuard::instance().lastGivenAt();
}

} // namespace nv
