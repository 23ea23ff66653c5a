#include "frame/main/main_window.h"

#include "frame/blocked_shortcuts.h"
#include "frame/close_keys.h"
#include "frame/form_helpers.h"
#include "frame/help/help_key.h"
#include "frame/help/help_topics.h"
#include "frame/help/help_window.h"
#include "frame/keys_follow_the_display.h"
#include "frame/main/child_capabilities.h"
#include "frame/main/child_frame.h"
#include "frame/main/child_keyboard.h"
#include "frame/main/child_tools.h"
#include "frame/main/score_view.h"
#include "frame/main/simulation_menu.h"
#include "frame/main/tool_registry.h"
#include "frame/main/tool_table.h"
#include "frame/main/tool_windows.h"
#include "frame/modal_keeps_the_keys.h"
#include "frame/session/session.h"
#include "platform/app_info.h"
#include "platform/file_utils.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolBar>
#include <QVariant>

#include <algorithm>
#include <utility>

namespace nv {

MainWindow::MainWindow(Session& session, QWidget* parent)
    : QMainWindow(parent), m_session(session), m_workspace(new QMdiArea(this)) {
    setWindowTitle(ProgramTitle());
    setProperty(ChildKindProperty, QStringLiteral("Main"));
    // The keys of the program's windows act only where no question stands over them.
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) {
        InstallBlockedShortcutGuard(*app);
        InstallModalKeepsTheKeys(*app);
        InstallKeysFollowTheDisplay(*app);
        // F1 in the dialogs and windows over the main window, which its own key does not reach.
        InstallHelpKey(*app);
    }
    setProperty(OwnHelpKeyProperty, true);
    setCentralWidget(m_workspace);
    m_workspace->setBackground(palette().brush(QPalette::Dark));
    // A window that opens maximised (the data review, the notice, a simulation) stays so, and the
    // window activated after it keeps its own size: the simulation menu and the scores beside it
    // come back as they were, not maximised over one another when the last maximised window goes.
    m_workspace->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
    // A workspace smaller than the windows it holds (a small screen) scrolls to each of them: no
    // window, nor any part of one, lies out of reach.
    m_workspace->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_workspace->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The whole screen from the start: a window manager maximises the window when it is shown,
    // but without one a request to maximise does nothing and the window would keep a size of its
    // own, smaller than the screen.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(screen->availableGeometry());

    m_tools = new ToolRegistry(*this);
    m_router = new CommandRouter(*this, this);
    connect(m_tools, &ToolRegistry::triggered, m_router, &CommandRouter::dispatch);
    connect(m_router, &CommandRouter::availabilityChanged, this, [this] {
        m_tools->setAvailability([this](const QString& id) { return m_router->isAvailable(id); });
    });
    registerOwnServices();
    RegisterToolWindows(*this);
    new ChildKeyboard(*this, *m_workspace);
    if (QAction* toolBar = m_tools->action(QStringLiteral("IDM_TOOLBAR"))) {
        toolBar->setChecked(true);
        connect(m_tools->toolBar(), &QToolBar::visibilityChanged, toolBar, &QAction::setChecked);
    }

    for (QLabel*& panel : m_panels) {
        panel = new QLabel(this);
        panel->setTextFormat(Qt::PlainText);
        statusBar()->addWidget(panel, 1);
    }

    // Connected before any child's own handler: the texts of the child that was active go, and
    // the child that becomes active writes its own.
    connect(m_workspace, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* window) {
        if (window != nullptr) {
            statusBar()->clearMessage();
            setStatusText(1, {});
            setStatusText(2, {});
            if (window == m_pendingActive.data())
                setPendingActive(nullptr);
        }
        onChildActivated(window);
        hideButtonsBehind(window);
        refreshTitle();
        refreshTitleSoon();
        // The window made active (by Ctrl+Tab, the window menu, a command) is where the user looks
        // next: it comes into view, now and once it has taken its place.
        bringIntoView(window);
        QMetaObject::invokeMethod(
            this, [this, child = QPointer<QMdiSubWindow>(window)] { bringIntoView(child); },
            Qt::QueuedConnection);
    });
    m_workspace->installEventFilter(this);
    connect(&m_session, &Session::dataClosing, this, &MainWindow::closeAllChildren);
    connect(&m_session, &Session::documentChanged, this, &MainWindow::onDocumentChanged);
    connect(&m_session, &Session::recentFilesChanged, this, &MainWindow::refreshRecentFiles);
    refreshRecentFiles();
    SetToolState(ToolState::NothingOpen);
    SetMainForm(this);
}

MainWindow::~MainWindow() {
    // The children go first, while this and the workspace are still whole: left to QWidget's
    // destructor, they would go after this had stopped being a main window, and their going
    // (reported through the workspace, the sub-windows' destroyed signals and this event filter)
    // would reach a main window and a workspace already half destroyed.  So nothing of theirs
    // reaches this any more, and then they are deleted: not closed, as a close could still ask
    // the user something; a result window deleted unclosed puts the data back through the
    // Session, which this no longer hears.
    m_workspace->removeEventFilter(this);
    m_workspace->disconnect(this);
    m_session.disconnect(this);
    // Every child window, also one closed and not deleted yet, which the workspace lists no more.
    QList<QPointer<QMdiSubWindow>> children;
    for (QMdiSubWindow* window : m_workspace->findChildren<QMdiSubWindow*>()) {
        window->removeEventFilter(this);
        window->disconnect(this);
        if (QWidget* child = window->widget())
            child->disconnect(this);
        children.append(window);
    }
    for (const QPointer<QMdiSubWindow>& window : children)
        delete window.data();
    if (GetMainForm() == this)
        SetMainForm(nullptr);
}

void MainWindow::registerOwnServices() {
    CommandRouter& r = *m_router;
    r.registerService(Service::Open, [this](int) { mnuFileOpen_Click({}); });
    r.registerService(Service::Save, [this](int) { m_session.save(); });
    r.registerService(Service::SaveAs, [this](int) { m_session.saveAs({}); });
    r.registerService(Service::Restore, [this](int) {
        if (m_session.isOpen() && !m_router->passGuards(CommandGuard::SimResultOpen))
            return;
        afterOpen(m_session.restore());
    });
    r.registerService(Service::Recent, [this](int index) {
        Hourglass busy;
        afterOpen(m_session.openRecentFile(index) == OpenOutcome::Opened);
    });
    r.registerService(Service::Exit, [this](int) { close(); });
    r.registerService(Service::SimMenu, [this](int) { showSimulationMenu(); });
    r.registerService(Service::ToolBar, [this](int) {
        m_tools->toolBar()->setVisible(m_tools->action(QStringLiteral("IDM_TOOLBAR"))->isChecked());
    });
    r.registerService(Service::ToolBarCaptions, [this](int) {
        m_tools->setCaptionsShown(m_tools->action(QStringLiteral("IDM_TOOLBARSTRING"))->isChecked());
    });
    r.registerService(Service::Judge, [this](int) { m_session.judge(); });
    // Both help commands show the user's manual in the program's own help window at its contents;
    // the topic search with the search field ready for the words looked for.
    if (!HelpDocumentPath().isEmpty())
        r.registerService(Service::Help,
                          [this](int argument) { ShowHelp(this, HelpContext::Contents, argument == 0); });
}

void MainWindow::load(const QString& startPath, bool automationStart) {
    m_ready = false;
    m_closed = false;
    refreshTitle();
    refreshRecentFiles();
    if (!automationStart)
        mnuFileOpen_Click(startPath);
    if (!m_session.isOpen())
        SetToolState(ToolState::NothingOpen);
    setStatusText(1, {});
    setStatusText(2, {});
    // The window the open left in front (the simulation menu) was activated before the load was
    // over; its texts come after the load's, as its activation does, so that the first start
    // shows its hint.
    if (m_session.isOpen())
        putBackToolState();
    m_ready = true;
}

bool MainWindow::mnuFileOpen_Click(const QString& path) {
    QString chosen = path;
    if (chosen.isEmpty()) {
        if (m_choosers == nullptr)
            return false;
        const AppSettings& settings = m_session.settings();
        chosen = m_choosers->chooseOpenFile(settings.AppOptions.OpenDlg, settings.AppOptions.DataPath);
        if (chosen.isEmpty())
            return false; // a cancelled dialog ends the command silently
    }
    return openChosenFile(chosen) == OpenOutcome::Opened;
}

OpenOutcome MainWindow::openChosenFile(const QString& path) {
    Hourglass busy;
    const OpenOutcome outcome = m_session.openFile(path);
    afterOpen(outcome == OpenOutcome::Opened);
    return outcome;
}

void MainWindow::afterOpen(bool opened) {
    if (opened) {
        showSimulationMenu();
        showScoreView();
        showSimulationMenu(); // the menu is the active window after an open
    } else if (!m_session.isOpen())
        SetToolState(ToolState::NothingOpen);
}

void MainWindow::showSimulationMenu() {
    if (!m_session.isOpen())
        return;
    if (m_simMenu == nullptr) {
        auto* menu = new SimulationMenu(m_session, *this);
        m_simMenu = menu;
        QMdiSubWindow* window = addChild(menu, ChildKind::Menu, ToolState::SimMenu);
        m_simMenuWindow = window;
        window->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowCloseButtonHint);
        // A fixed border: the menu's buttons and texts have one arrangement, and a dragged edge
        // would only cut them off or leave an empty margin.
        window->adjustSize();
        window->setFixedSize(window->size());
        window->move(0, 0);
        connect(m_simMenu, &QObject::destroyed, this, [this] {
            if (QAction* toggle = m_tools->action(QStringLiteral("IDM_SIMMENU")))
                toggle->setChecked(false);
            setStatusText(1, {});
        });
        if (QAction* toggle = m_tools->action(QStringLiteral("IDM_SIMMENU")))
            toggle->setChecked(true);
    }
    QMdiSubWindow* window = m_simMenuWindow;
    if (window == nullptr)
        return;
    if (QAction* toggle = m_tools->action(QStringLiteral("IDM_SIMMENU")))
        toggle->setChecked(true); // down for as long as the menu is open, whatever the click did
    window->show();
    activateChild(window);
    onChildActivated(window);
}

void MainWindow::showScoreView() {
    if (m_scoreView == nullptr) {
        auto* view = new ScoreView(m_session);
        view->setWindowTitle(QStringLiteral("申請業種別の評点"));
        m_scoreView = view;
        m_scoreViewWindow = addChild(view, QString(), ToolState::SimMenu);
        m_scoreViewObject = m_scoreViewWindow.data();
        m_scoreViewMovedByUser = false;
        m_scoreViewWindow->show();
        m_scoreViewWindow->installEventFilter(this);
    }
    // P and the scores around it are worked out when a window shows them.
    m_session.recalculate();
    placeScoreView();
}

// The scores go beside the simulation menu where the workspace is wide enough for all their
// columns, else below it where it is high enough, else at the workspace's right edge over the
// menu: never with P cut off.  Until the user moves the window it follows the workspace's size.
void MainWindow::placeScoreView() {
    QMdiSubWindow* window = m_scoreViewWindow;
    // Maximised it fills the workspace, its table with it, and minimised it lies where the
    // workspace puts it: the user's choice, until the user restores it.
    if (window == nullptr || m_scoreViewMovedByUser ||
        (window->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized)) != 0)
        return;
    const QSize area = m_workspace->viewport()->size();
    const QMdiSubWindow* menuWindow = m_simMenuWindow.data();
    const QRect menu = menuWindow != nullptr ? menuWindow->geometry() : QRect();
    QSize size = window->sizeHint();
    QPoint at(std::max(0, area.width() - size.width()), 0);
    if (area.width() - (menu.right() + 1) >= size.width())
        at = QPoint(menu.right() + 1, 0);
    else if (area.height() - (menu.bottom() + 1) >= size.height())
        at = QPoint(0, menu.bottom() + 1);
    size = size.boundedTo(area);
    m_placingScoreView = true;
    window->setGeometry(QRect(at, size));
    m_placingScoreView = false;
}

void MainWindow::bringIntoView(QMdiSubWindow* window) {
    if (window == nullptr || !window->isVisible() || window->isMinimized() ||
        window != m_workspace->activeSubWindow())
        return;
    const QRect frame = window->geometry();
    const QSize view = m_workspace->viewport()->size();
    // How far to scroll along one side: back to the window's start when it begins before the
    // view, forward to its end when it ends beyond it (never past its start).
    const auto shift = [](int start, int length, int viewLength) {
        if (start < 0)
            return start;
        if (start + length > viewLength)
            return std::min(start, start + length - viewLength);
        return 0;
    };
    if (const int dx = shift(frame.x(), frame.width(), view.width()); dx != 0)
        m_workspace->horizontalScrollBar()->setValue(m_workspace->horizontalScrollBar()->value() + dx);
    if (const int dy = shift(frame.y(), frame.height(), view.height()); dy != 0)
        m_workspace->verticalScrollBar()->setValue(m_workspace->verticalScrollBar()->value() + dy);
}

QString MainWindow::titleNow() const {
    const QString caption = m_session.caption();
    QMdiSubWindow* front = m_workspace->activeSubWindow();
    if (front == nullptr)
        front = m_workspace->currentSubWindow();
    if (front == nullptr || !m_children.contains(front) || !front->isVisible() || !front->isMaximized())
        return caption;
    // The child's own caption (its frame follows it, but not always at once).
    const QWidget* widget = childWidget(front);
    QString child = widget != nullptr ? widget->windowTitle() : QString();
    if (child.isEmpty())
        child = front->windowTitle();
    return child.isEmpty() ? caption : caption + QStringLiteral(" - [") + child + QLatin1Char(']');
}

void MainWindow::refreshTitle() {
    const QString title = titleNow();
    if (m_settingTitle || windowTitle() == title)
        return;
    m_settingTitle = true;
    setWindowTitle(title);
    m_settingTitle = false;
}

void MainWindow::refreshTitleSoon() {
    if (std::exchange(m_titlePending, true))
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_titlePending = false;
            refreshTitle();
        },
        Qt::QueuedConnection);
}

void MainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // A maximised frame writes its own title into the main window's (and puts back what it found
    // there when it goes), from states of its own: the rule stands over it.
    if (event->type() == QEvent::WindowTitleChange && !m_settingTitle) {
        refreshTitle();
        refreshTitleSoon();
    }
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // A child's caption (a page turned), its maximised state or its showing changes the title bar.
    switch (event->type()) {
    case QEvent::WindowTitleChange:
    case QEvent::WindowStateChange:
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
        if (watched != this && watched != m_workspace)
            refreshTitleSoon();
        break;
    default:
        break;
    }
    if (watched == m_workspace && event->type() == QEvent::WindowActivate && !m_pendingActive.isNull()) {
        // After the workspace has handled the activation itself (it activates the child that was
        // active before the dialog).
        QMetaObject::invokeMethod(this, &MainWindow::activatePending, Qt::QueuedConnection);
    } else if (event->type() == QEvent::Close) {
        // A child closed while active hands the activation back to its opener.
        if (auto* window = qobject_cast<QMdiSubWindow*>(watched);
            window != nullptr && window == m_workspace->currentSubWindow()) {
            m_closingChild = window;
            m_returnTo = m_openers.value(window);
        }
    }
    // Only the user's dragging of the scores' frame counts: the window also moves and grows by
    // itself (its columns fitted to new scores, the workspace arranging it, the rules edition
    // switched by a click in the menu beside it), and it must then go on following the workspace.
    // The score window is told apart as a QObject: while it is being destroyed it is no sub-window
    // any more, and reading it through its QPointer<QMdiSubWindow> would cast it as one.
    const bool onScores = watched != nullptr && watched == m_scoreViewObject.data();
    if (onScores && event->type() == QEvent::MouseButtonPress)
        m_scoreViewGrabbed = true;
    else if (onScores && event->type() == QEvent::MouseButtonRelease)
        m_scoreViewGrabbed = false;
    const bool movedOrResized = event->type() == QEvent::Move || event->type() == QEvent::Resize;
    if (movedOrResized && onScores && !m_placingScoreView && static_cast<QWidget*>(watched)->isVisible() &&
        m_scoreViewGrabbed && QGuiApplication::mouseButtons() != Qt::NoButton)
        m_scoreViewMovedByUser = true;
    else if (watched == m_workspace && event->type() == QEvent::Resize) {
        placeScoreView();
        // Again once the workspace has sized its viewport to its own new size: measured before,
        // a workspace that shrank would leave the scores where the old width had room for them,
        // beyond its new edge.
        QMetaObject::invokeMethod(this, &MainWindow::placeScoreView, Qt::QueuedConnection);
    } else if (movedOrResized && onScores && !m_placingScoreView && !m_scoreViewGrabbed)
        // Grown by itself (its columns fitted to the scores of other rules): placed again, so
        // that it stands clear of the menu with every column in view.
        QMetaObject::invokeMethod(this, &MainWindow::placeScoreView, Qt::QueuedConnection);
    else if (movedOrResized && watched != nullptr && watched == m_simMenuWindow.data())
        // The scores stand beside the menu, wherever it now ends.
        QMetaObject::invokeMethod(this, &MainWindow::placeScoreView, Qt::QueuedConnection);
    return QMainWindow::eventFilter(watched, event);
}

QMdiSubWindow* MainWindow::addChild(QWidget* child, const QString& kind, int toolState) {
    child->setProperty(ChildKindProperty, kind);
    child->setProperty(ChildToolStateProperty, toolState);
    child->setAttribute(Qt::WA_DeleteOnClose);
    // The child active now is the one the new child is opened from (showing the new one makes it
    // active at once).
    QMdiSubWindow* opener = m_workspace->activeSubWindow();
    if (opener == nullptr)
        opener = m_workspace->currentSubWindow();
    QMdiSubWindow* window = m_workspace->addSubWindow(child);
    window->setAttribute(Qt::WA_DeleteOnClose);
    // The buttons its layout gives it, in its title bar and, while it is maximised, in the menu
    // bar's corner: a window without a control box offers none there, and so cannot be taken out
    // of its maximised state.
    window->setWindowFlags(ChildFrameFlags(DeclaredChildFrame(child)));
    // Ctrl+F4 and Ctrl+W belong to the main window's one shortcut (it closes the child in front
    // even before that child is active, and whether or not its frame has a system menu).  Qt gives
    // the frame's system menu one or both of them, and of two equal shortcuts Qt may hand the key
    // to the menu's entry, which then does nothing but warn.
    if (QMenu* menu = window->systemMenu())
        for (QAction* action : menu->actions()) {
            QList<QKeySequence> keys = action->shortcuts();
            qsizetype removed = 0;
            for (const QKeySequence& close : CloseWindowKeys())
                removed += keys.removeAll(close);
            if (removed > 0)
                action->setShortcuts(keys);
        }
    window->installEventFilter(this);
    // A page turned gives the child a caption of its page, which the title bar shows.
    connect(child, &QWidget::windowTitleChanged, this, &MainWindow::refreshTitleSoon);
    m_children.insert(window, child);
    // A frame says it is destroyed before its child goes; from then on it holds no child.
    connect(window, &QObject::destroyed, this, [this, window] { m_children.remove(window); });
    if (opener != nullptr)
        m_openers.insert(window, opener);
    if (child->metaObject()->indexOfSignal(CapabilitiesChangedSignal) >= 0)
        connect(child, SIGNAL(capabilitiesChanged()), this, SLOT(onCapabilitiesChanged()));
    // A child still waiting to become active gives way to the new one.
    setPendingActive(nullptr);
    // Every child that unloads hands the tools back to the simulation menu's state (or to that
    // of no data once the data has gone).
    connect(window, &QObject::destroyed, this, [this, window] {
        childClosed(window);
        refreshTitleSoon();
        if (m_workspace->subWindowList().isEmpty() || m_workspace->activeSubWindow() == nullptr)
            SetToolState(m_session.isOpen() ? ToolState::SimMenu : ToolState::NothingOpen);
    });
    return window;
}

void MainWindow::activateChild(QMdiSubWindow* window) {
    if (window == nullptr)
        return;
    QMdiSubWindow* before = m_workspace->activeSubWindow();
    if (before == nullptr)
        before = m_workspace->currentSubWindow();
    if (before != nullptr && before != window)
        m_openers.insert(window, before);
    // A child closed a moment ago goes only later; by then this window is the one in front, and
    // the closed child's opener must not take the front from it.
    if (window != m_returnTo.data())
        m_returnTo = nullptr;
    bringForward(window);
}

void MainWindow::bringForward(QMdiSubWindow* window) {
    window->raise();
    m_workspace->setActiveSubWindow(window);
    // Under a window manager the main window has the focus back only some time after a dialog
    // has gone, and until then the workspace ignores the request; the child becomes active when
    // the focus is back.  A window manager may also leave the focus nowhere when a dialog goes:
    // the main window asks for it, unless a dialog is still up.
    setPendingActive(isActiveWindow() && m_workspace->activeSubWindow() == window ? nullptr : window);
    if (!isActiveWindow() && QApplication::activeModalWidget() == nullptr)
        activateWindow();
}

void MainWindow::activatePending() {
    auto* window = qobject_cast<QMdiSubWindow*>(m_pendingActive.data());
    if (window == nullptr || !isActiveWindow())
        return;
    setPendingActive(nullptr);
    if (window->isVisible() && m_workspace->activeSubWindow() != window) {
        window->raise();
        m_workspace->setActiveSubWindow(window);
    }
}

void MainWindow::childClosed(QMdiSubWindow* window) {
    m_openers.remove(window);
    if (m_closingChild != window)
        return;
    m_closingChild = nullptr;
    QMdiSubWindow* opener = m_returnTo;
    m_returnTo = nullptr;
    if (opener != nullptr && opener != window && opener->isVisible() && !m_closingAll)
        bringForward(opener);
}

QWidget* MainWindow::childWidget(const QMdiSubWindow* window) const {
    // Looked up, not asked of the frame: a child that puts the data back while its frame is being
    // destroyed makes the other windows ask for the active child, and the frame is half gone then
    // (it holds no child any more).
    return window == nullptr ? nullptr : m_children.value(window).data();
}

void MainWindow::hideButtonsBehind(QMdiSubWindow* window) {
    // A maximised child without a control box puts no buttons into the menu bar's corner; those
    // that a maximised child behind it put there would act on that one.  The child behind shows
    // them again when it comes in front.
    if (window == nullptr || !window->isMaximized() ||
        window->windowFlags().testFlag(Qt::WindowSystemMenuHint))
        return;
    for (const Qt::Corner corner : {Qt::TopLeftCorner, Qt::TopRightCorner})
        if (QWidget* buttons = menuBar()->cornerWidget(corner))
            buttons->hide();
}

void MainWindow::onChildActivated(QMdiSubWindow* window) {
    QWidget* child = childWidget(window);
    if (child == nullptr)
        return; // the main window lost the focus, or the last child went (handled when it went)
    showToolsOf(child);
}

bool MainWindow::decidesTools(const QObject* child) const {
    // A window that changes behind another leaves that one's tools and texts as they are.
    return child != nullptr && (child == activeChild() || child == m_pendingChild.data());
}

void MainWindow::onCapabilitiesChanged() {
    QObject* child = sender();
    if (decidesTools(child))
        showToolsOf(child);
}

void MainWindow::showStatusTextsNow(QObject* child) {
    if (!decidesTools(child))
        return;
    showTextsOf(ToolViewOf(child));
    statusBar()->repaint();
}

void MainWindow::setPendingActive(QMdiSubWindow* window) {
    m_pendingActive = window;
    m_pendingChild = window != nullptr ? window->widget() : nullptr;
}

void MainWindow::showToolsOf(QObject* child) {
    const ChildToolView view = ToolViewOf(child);
    m_tools->applyView(view.state, view.switches);
    showTextsOf(view);
    if (dynamic_cast<const PageStatus*>(child) != nullptr) {
        const ToolStates& states = m_tools->states();
        enablePageButtons(child, states.isSwitchedOn(QStringLiteral("IDM_PAGETOP")),
                          states.isSwitchedOn(QStringLiteral("IDM_PAGENEXT")));
    }
    if (auto* menu = qobject_cast<SimulationMenu*>(child))
        menu->Form_Activate();
}

void MainWindow::showTextsOf(const ChildToolView& view) {
    for (int panel = 1; panel <= 2; ++panel)
        if (const std::optional<QString>& text = view.texts[static_cast<std::size_t>(panel - 1)])
            setStatusText(panel, *text);
}

void MainWindow::onDocumentChanged() {
    refreshTitle();
    refreshRecentFiles();
    if (!m_session.isOpen())
        SetToolState(ToolState::NothingOpen);
}

void MainWindow::refreshRecentFiles() {
    const RecentFiles& recent = m_session.recentFiles();
    for (int i = 0; i < RecentFiles::Count; ++i)
        m_tools->setRecentFile(i, recent.caption(i), !recent.path(i).isEmpty());
}

void MainWindow::closeAllChildren() {
    m_closingAll = true;
    // Every child window, also one closed and not deleted yet, which the workspace lists no more.
    for (QMdiSubWindow* window : m_workspace->findChildren<QMdiSubWindow*>()) {
        window->close();
        delete window; // unloaded now, not at the next turn of the event loop
    }
    m_closingAll = false;
}

void MainWindow::putBackToolState() {
    QMdiSubWindow* window = m_workspace->activeSubWindow();
    if (window == nullptr)
        window = m_workspace->currentSubWindow();
    if (childWidget(window) != nullptr)
        onChildActivated(window);
    else
        SetToolState(m_session.isOpen() ? ToolState::SimMenu : ToolState::NothingOpen);
}

void MainWindow::SetToolState(int state) {
    m_tools->SetToolState(state);
}

void MainWindow::EnableTool(const QString& id, bool enabled) {
    m_tools->EnableTool(id, enabled);
}

void MainWindow::SetPageStatus(int current, int count) {
    const ChildToolView view = PageStatusView(current, count);
    m_tools->applyView(0, view.switches);
    setStatusText(1, view.texts[0].value_or(QString()));
    const ToolStates& states = m_tools->states();
    enablePageButtons(activeChild(), states.isSwitchedOn(QStringLiteral("IDM_PAGETOP")),
                      states.isSwitchedOn(QStringLiteral("IDM_PAGENEXT")));
}

// The paged child's own buttons "page0" to "page3" follow the page tools.
void MainWindow::enablePageButtons(QObject* child, bool back, bool forward) {
    if (child == nullptr)
        return;
    const bool enabled[4] = {back, back, forward, forward};
    for (int i = 0; i < 4; ++i)
        if (QObject* button = child->findChild<QObject*>(QStringLiteral("page%1").arg(i)))
            button->setProperty("enabled", enabled[i]);
}

void MainWindow::ShowPopupMenu(const QString& id, const QPoint& globalPosition) {
    if (QMenu* menu = m_tools->menu(id))
        menu->popup(globalPosition);
}

void MainWindow::showPopupMenu(PopupMenu menu, const QPoint& globalPosition) {
    const QString id = menu == PopupMenu::Rows ? QStringLiteral("IDM_POPUP1") : QStringLiteral("IDM_POPUP2");
    EnableTool(id, true);
    ShowPopupMenu(id, globalPosition);
}

void MainWindow::offerRestore() {
    EnableTool(QStringLiteral("IDM_FILEREOPEN"), true);
}

void MainWindow::setStatusText(int panel, const QString& text) {
    if (panel >= 1 && panel <= 2)
        m_panels[panel - 1]->setText(text);
}

QString MainWindow::statusText(int panel) const {
    return panel >= 1 && panel <= 2 ? m_panels[panel - 1]->text() : QString();
}

QObject* MainWindow::activeChild() const {
    QMdiSubWindow* window = m_workspace->activeSubWindow();
    if (window == nullptr)
        window = m_workspace->currentSubWindow();
    return childWidget(window);
}

QObject* MainWindow::childOfKind(const QString& kind) const {
    for (QMdiSubWindow* window : m_workspace->subWindowList())
        if (QWidget* child = childWidget(window); child != nullptr && KindOf(child) == kind)
            return child;
    return nullptr;
}

void MainWindow::closeChild(QObject* child) {
    for (QMdiSubWindow* window : m_workspace->subWindowList())
        if (window->widget() == child) {
            window->close();
            delete window;
            return;
        }
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (!m_session.requestClose()) {
        event->ignore();
        return;
    }
    closeAllChildren();
    m_closed = true;
    event->accept();
}

} // namespace nv
