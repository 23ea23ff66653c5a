#include "desktop/desktop_program.h"

#include "app/composition_root.h"
#include "desktop/window_manager_state.h"
#include "frame/form_helpers.h"
#include "frame/main/main_window.h"
#include "frame/session/session.h"
#include "frame/window_manager_frame.h"
#include "simulation/models/definition_files.h"
#include "support/gui_app.h"
#include "support/sample_company.h"
#include "support/test_environment.h"
#include "support/virtual_desktop.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <cstdlib>
#include <optional>

namespace nv::test {

using namespace Qt::StringLiterals;

namespace {

bool isDialog(const QWidget* widget) {
    return widget->isWindow() && widget->windowType() == Qt::Dialog;
}

bool isProgressWindow(const QWidget* widget) {
    return QString::fromLatin1(widget->metaObject()->className()).contains(u"Progress"_s);
}

// How long a window may take on a busy machine to be framed, placed and focused.
constexpr int SettleMs = 10000;

// The property that holds the client area the program last gave a window (by moving or resizing it
// itself, not as the display server's notes report it).
constexpr char AskedGeometry[] = "nvTestAskedGeometry";

} // namespace

DialogWatcher::DialogWatcher() {
    QApplication::instance()->installEventFilter(this);
}

DialogWatcher::~DialogWatcher() {
    QApplication::instance()->removeEventFilter(this);
}

bool DialogWatcher::eventFilter(QObject* watched, QEvent* event) {
    if (!watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    if ((event->type() == QEvent::Move || event->type() == QEvent::Resize) && !event->spontaneous() &&
        widget->isWindow() && widget->testAttribute(Qt::WA_WState_Created))
        widget->setProperty(AskedGeometry, widget->geometry());
    if (event->type() == QEvent::Show && isDialog(widget)) {
        m_noted.remove(widget);
        QPointer<QWidget> dialog(widget);
        QTimer::singleShot(0, this, [this, dialog] {
            if (dialog != nullptr)
                watch(dialog, 0);
        });
    } else if (event->type() == QEvent::Hide && isDialog(widget) && !m_noted.contains(widget)) {
        // Gone before it had the focus (a progress window of a short run): where it stood.
        note(widget, false);
    }
    return false;
}

void DialogWatcher::watch(QWidget* dialog, int tries) {
    if (!dialog->isVisible() || m_noted.contains(dialog))
        return;
    // The window manager maps, frames and focuses a new window a moment after Qt shows it, and
    // the program then places it by that frame; on a busy machine all that takes its time.
    constexpr int Interval = 20;
    constexpr int MaxTries = SettleMs / Interval;
    if ((!dialog->isActiveWindow() || !FrameSettled(dialog)) && tries < MaxTries) {
        QPointer<QWidget> later(dialog);
        QTimer::singleShot(Interval, this, [this, later, tries] {
            if (later != nullptr)
                watch(later, tries + 1);
        });
        return;
    }
    note(dialog, dialog->isActiveWindow());
    if (m_handler && m_handler(dialog))
        return;
    answer(dialog);
}

void DialogWatcher::note(QWidget* dialog, bool focused) {
    m_noted.insert(dialog);
    Seen record;
    record.className = QString::fromLatin1(dialog->metaObject()->className());
    record.title = dialog->windowTitle();
    if (auto* box = qobject_cast<QMessageBox*>(dialog))
        record.text = box->text();
    record.frame = FrameOnScreen(dialog);
    record.client = dialog->geometry();
    if (const QWidget* parent = dialog->parentWidget()) {
        const QWidget* owner = parent->window();
        record.ownerFrame = FrameOnScreen(owner);
        record.ownerClient = owner->geometry();
        record.ownerClass = QString::fromLatin1(owner->metaObject()->className());
    }
    record.focused = focused;
    record.window = dialog->internalWinId();
    for (const QWidget* other : QApplication::topLevelWidgets())
        if (other != dialog && other->isVisible() && isDialog(other))
            record.overAnotherDialog = true;
    m_seen.push_back(record);
}

const std::vector<DialogWatcher::Seen>& DialogWatcher::seen() {
    for (Seen& record : m_seen)
        record.stood = m_screen.standings(record.window);
    return m_seen;
}

void DialogWatcher::answer(QWidget* dialog) {
    if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
        QMessageBox::StandardButton wanted = m_defaultAnswer;
        if (!m_answers.empty()) {
            wanted = m_answers.front();
            m_answers.pop_front();
        }
        QAbstractButton* button = wanted != QMessageBox::NoButton ? box->button(wanted) : nullptr;
        if (button == nullptr)
            button = box->defaultButton();
        if (button != nullptr)
            button->click();
        else
            box->reject();
        return;
    }
    if (auto* modal = qobject_cast<QDialog*>(dialog); modal != nullptr && !isProgressWindow(dialog))
        modal->reject();
}

bool FrameSettled(const QWidget* window) {
    if (window == nullptr)
        return false;
    const std::optional<QMargins> margins = WindowManagerFrame(window);
    const std::optional<QRect> onScreen = ClientGeometryOnScreen(window);
    if (!margins || !onScreen)
        return false;
    if (window->geometry() != *onScreen)
        return false;
    // Qt and the display server agree also for a moment while a move or resize the program asked
    // for is still on its way through the window manager: Qt has just been told where the window
    // stood before.  The window is settled where the program last put it (a maximised window
    // where the window manager puts it).
    const QVariant asked = window->property(AskedGeometry);
    return window->isMaximized() || window->isFullScreen() || !asked.isValid() || asked.toRect() == *onScreen;
}

bool WaitUntilSettled(QWidget* window, bool active) {
    return QTest::qWaitFor([&] { return FrameSettled(window) && (!active || window->isActiveWindow()); },
                           SettleMs);
}

QString PlacementFault(const DialogWatcher::Seen& seen, const QRect& screen) {
    const QString what = seen.className + u" 「"_s + seen.title + u"」 "_s;
    const auto text = [](const QRect& r) {
        return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    if (seen.ownerFrame.isEmpty())
        return what + u"has no owner"_s;
    // Centred to the pixel: the middles of the two frames lie apart by at most the half pixel that
    // an odd difference of their sizes leaves.
    const QRect& owner = seen.ownerFrame;
    for (const QRect& frame : seen.stood) {
        if (!screen.contains(frame))
            return what + u"stood not wholly on the screen at "_s + text(frame);
        const int twiceAcross = 2 * (frame.left() - owner.left()) + frame.width() - owner.width();
        const int twiceDown = 2 * (frame.top() - owner.top()) + frame.height() - owner.height();
        const bool heldLeftRight = frame.left() <= screen.left() || frame.right() >= screen.right();
        const bool heldTopBottom = frame.top() <= screen.top() || frame.bottom() >= screen.bottom();
        if ((std::abs(twiceAcross) > 1 && !heldLeftRight) || (std::abs(twiceDown) > 1 && !heldTopBottom))
            return what + u"stood at "_s + text(frame) + u" (client "_s + text(seen.client) +
                   u"), not centred on its owner at "_s + text(owner) + u" (client "_s +
                   text(seen.ownerClient) + u")"_s;
    }
    return {};
}

void DesktopProgramTest::SetUp() {
    if (const QString why = StartVirtualDesktop(); !why.isEmpty())
        GTEST_SKIP() << "no virtual desktop: " << why.toStdString();
    guiApp();
    ASSERT_EQ(QGuiApplication::platformName(), u"xcb"_s);
    SetSimFileFolder(GeneratedTablesFolder() + u"/SimFile/"_s);
    watcher = std::make_unique<DialogWatcher>();
    scope = std::make_unique<ScopedMessageService>(&boxes);
    session = std::make_unique<Session>(nullptr, SessionPaths{GeneratedTablesFolder()});
    session->loadSettings();
    ASSERT_TRUE(session->loadTables());
    main = std::make_unique<MainWindow>(*session);
    ComposeWindows(*main);
    // As the program shows it.
    main->showMaximized();
    ASSERT_TRUE(WaitUntilSettled(main.get(), true)) << "the main window was not framed and activated";
    // The window manager maximises the window once it has framed it.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return main->frameGeometry() == main->screen()->availableGeometry() && FrameSettled(main.get());
        },
        SettleMs));
    placedAfterFramingBefore = WindowsPlacedAfterFraming();
    const QString path = work.filePath(u"sample.tdf"_s);
    ASSERT_TRUE(QFile::copy(SampleCompanyPath(), path));
    ASSERT_TRUE(main->mnuFileOpen_Click(path));
    QTest::qWait(100);
}

void DesktopProgramTest::TearDown() {
    // Openbox says a window's frame before the window is mapped: no window had to move after it
    // appeared.
    if (!IsSkipped()) {
        EXPECT_EQ(WindowsPlacedAfterFraming(), placedAfterFramingBefore)
            << "windows placed again after the window manager framed them";
    }
    if (watcher != nullptr)
        watcher->setDefaultAnswer(QMessageBox::No);
    main.reset();
    session.reset();
    scope.reset();
    watcher.reset();
    SetSimFileFolder({});
}

QMdiSubWindow* DesktopProgramTest::frameOf(QWidget* child) const {
    return child == nullptr ? nullptr : qobject_cast<QMdiSubWindow*>(child->parentWidget());
}

QString DesktopProgramTest::panel(int index) const {
    return main->statusText(index);
}

QString DesktopProgramTest::settlesActiveInFront(QMdiSubWindow* window) {
    if (window == nullptr)
        return u"no window"_s;
    QMdiArea* area = main->workspace();
    const auto inFront = [&] {
        // Active as the display server has it too: until the window manager has handed the focus
        // back (after a dialog or progress window over it), Qt's "active" may still flip.
        if (!main->isActiveWindow() || area->activeSubWindow() != window || !HasDisplayFocus(main.get()))
            return false;
        QMdiSubWindow* top = nullptr;
        for (QMdiSubWindow* child : area->subWindowList(QMdiArea::StackingOrder))
            if (child->isVisible())
                top = child;
        return top == window;
    };
    const auto describe = [&] {
        QString text = main->isActiveWindow() ? u"main window active"_s : u"main window not active"_s;
        if (!HasDisplayFocus(main.get()))
            text += u" (the display's focus elsewhere)"_s;
        const QMdiSubWindow* active = area->activeSubWindow();
        text += u", active child: "_s + (active != nullptr ? active->windowTitle() : u"none"_s);
        // Which window Qt holds active instead, and what blocks the main window: enough to tell a
        // focus the window manager never handed back from one Qt did not take.
        const auto name = [](const QObject* object) {
            if (object == nullptr)
                return u"none"_s;
            const auto* widget = qobject_cast<const QWidget*>(object);
            const QString title = widget != nullptr ? widget->windowTitle() : QString();
            return QString::fromLatin1(object->metaObject()->className()) +
                   (title.isEmpty() ? QString() : u" 「"_s + title + u"」"_s);
        };
        text += u"; Qt's active window: "_s + name(QApplication::activeWindow()) + u", focus window: "_s +
                name(QGuiApplication::focusWindow()) + u", modal: "_s +
                name(QApplication::activeModalWidget()) + u", popup: "_s +
                name(QApplication::activePopupWidget());
        return text;
    };
    if (!QTest::qWaitFor(inFront, SettleMs))
        return describe();
    // A window manager that hands the focus back late must not bring an older child forward.
    // The display's focus may also leave and come back in that while (a window that closed under
    // it), and Qt takes its activation back a moment after the display: the check waits until the
    // main window is active again, and then the child in front must still be this one.
    QTest::qWait(300);
    (void)QTest::qWaitFor([&] { return main->isActiveWindow() && HasDisplayFocus(main.get()); }, SettleMs);
    return inFront() ? QString() : describe();
}

} // namespace nv::test
