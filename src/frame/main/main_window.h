#pragma once

#include "frame/main/command_router.h"
#include "frame/main/frame_services.h"
#include "frame/main/score_view.h"
#include "frame/main/simulation_menu.h"
#include "frame/session/session.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>

class QLabel;
class QMdiArea;
#include <QMdiSubWindow>

namespace nv {

class Session;
class ToolRegistry;
struct ChildToolView;

// The file choosers of the main window's own commands, apart so that tests can answer them.
class FileChoosers {
public:
    virtual ~FileChoosers() = default;
    // The file to open ("" when the user cancelled); `ownDialog` asks for the program's own open
    // dialog rather than the common one, `folder` is where the common one starts.
    virtual QString chooseOpenFile(bool ownDialog, const QString& folder) = 0;
};

// The program's one top-level window: the workspace of every child window, the menus and tools
// (one registry), the command router and the status bar.  It reads and changes the open data
// only through the Session, and follows its signals.
class MainWindow : public QMainWindow, public FrameServices {
    Q_OBJECT

public:
    explicit MainWindow(Session& session, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The main window's load: the initial tool state, the recent files, then (unless started by
    // automation) the start file or the open dialog.  Ends with the ready flag raised.
    void load(const QString& startPath, bool automationStart = false);
    bool isReady() const { return m_ready; }
    // The user's close went through (the questions answered): the window is going.
    bool hasClosed() const { return m_closed; }

    Session& session() override { return m_session; }
    QMdiArea* workspace() const override { return m_workspace; }
    QWidget* frameWidget() override { return this; }
    ToolRegistry& tools() { return *m_tools; }
    CommandRouter& router() override { return *m_router; }
    void setFileChoosers(FileChoosers* choosers) { m_choosers = choosers; }

    // The open command: with an empty path the user chooses the file.  True when a file opened.
    bool mnuFileOpen_Click(const QString& path);
    // The open command for a file already chosen, telling how it ended.
    OpenOutcome openChosenFile(const QString& path);
    // Shows the simulation menu (creating it when needed).
    void showSimulationMenu();
    SimulationMenu* simulationMenu() const { return m_simMenu; }
    // The scores of the open company at a glance, beside the simulation menu.
    ScoreView* scoreView() const { return m_scoreView; }

    // Adds a child window of a kind ("Menu", "Kakunin", ...; "" for simulation input windows).
    QMdiSubWindow* addChild(QWidget* child, const QString& kind, int toolState) override;
    // Makes a child the active one, in front of the others.  The child that was active before (or
    // when the child was added) is its opener: when the child closes while active, the opener
    // becomes active again if it is still shown.
    // While a dialog has the focus the workspace activates nothing; the child then becomes
    // active as soon as the main window has the focus back.
    void activateChild(QMdiSubWindow* window) override;

    void SetToolState(int state);
    // After a tool window closed: the tool state of the window under it (the active child's, or
    // that of the simulation menu or of no data when no child is there).
    void putBackToolState();
    void EnableTool(const QString& id, bool enabled);
    // The page display of a paged child and the page tools (first, previous, next, last).
    void SetPageStatus(int current, int count);
    // Shows a pop-up menu of the tool table ("IDM_POPUP1", "IDM_POPUP2") at a screen position.
    void ShowPopupMenu(const QString& id, const QPoint& globalPosition);
    void showPopupMenu(PopupMenu menu, const QPoint& globalPosition) override;
    void offerRestore() override;
    void showStatusTextsNow(QObject* child) override;
    // Status-bar panels 1 and 2.
    void setStatusText(int panel, const QString& text);
    QString statusText(int panel) const;

    // ChildWindows
    QObject* activeChild() const override;
    QObject* childOfKind(const QString& kind) const override;
    void closeChild(QObject* child) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private slots:
    // A child's answers changed: its tools and texts again, when it is the active child.
    void onCapabilitiesChanged();

private:
    void registerOwnServices();
    // Whether `child` decides the tools and texts: the child in front, or the one about to be.
    bool decidesTools(const QObject* child) const;
    // The tool state, tools and texts of `child` from its answers.
    void showToolsOf(QObject* child);
    // The status texts a child's view gives; a panel it leaves alone keeps its text.
    void showTextsOf(const ChildToolView& view);
    void enablePageButtons(QObject* child, bool back, bool forward);
    void afterOpen(bool opened);
    void showScoreView();
    void placeScoreView();
    void onChildActivated(QMdiSubWindow* window);
    // The menu bar's corner shows no buttons of another child while `window` is in front.
    void hideButtonsBehind(QMdiSubWindow* window);
    // Scrolls the workspace so that as much of `window` as it can show is in view, its top left
    // first.
    void bringIntoView(QMdiSubWindow* window);
    void bringForward(QMdiSubWindow* window);
    void activatePending();
    void setPendingActive(QMdiSubWindow* window);
    void childClosed(QMdiSubWindow* window);
    void onDocumentChanged();
    // The title bar: the open data's caption, followed by " - [<caption>]" of the child in front
    // while it is maximised.  One rule for every child, whatever its frame and however it came in
    // front; it also stands over the titles the workspace's frames write into it themselves.
    QString titleNow() const;
    void refreshTitle();
    // Once the event loop turns: after the frames have done what they do on a change.
    void refreshTitleSoon();
    void refreshRecentFiles();
    void closeAllChildren();
    QWidget* childWidget(const QMdiSubWindow* window) const;

    Session& m_session;
    QMdiArea* m_workspace = nullptr;
    ToolRegistry* m_tools = nullptr;
    CommandRouter* m_router = nullptr;
    QLabel* m_panels[2] = {nullptr, nullptr};
    QPointer<SimulationMenu> m_simMenu;
    QPointer<QMdiSubWindow> m_simMenuWindow;
    QPointer<ScoreView> m_scoreView;
    QPointer<QMdiSubWindow> m_scoreViewWindow;
    QPointer<QObject> m_scoreViewObject; // the same window, compared without a downcast
    bool m_scoreViewMovedByUser = false;
    // A mouse button went down on the scores' own frame (its title bar or edges) and is still
    // down: only then is a move or resize of it the user's.
    bool m_scoreViewGrabbed = false;
    bool m_placingScoreView = false;
    // The child to activate once the main window has the focus again, and the window it holds.
    // Both are kept and compared as objects, without a downcast: the frame may still wait here
    // while it is being destroyed (its going brings its opener forward, and the workspace then
    // announces the opener), and the window it held may announce a change then; the frame is no
    // sub-window any more by that time.
    QPointer<QObject> m_pendingActive;
    QPointer<QObject> m_pendingChild;
    // The window each child frame holds, by frame (every frame is added through addChild).
    QHash<const QMdiSubWindow*, QPointer<QWidget>> m_children;
    // The child each child was opened from.
    QHash<const QMdiSubWindow*, QPointer<QMdiSubWindow>> m_openers;
    // The child that is closing while active, and the opener it goes back to.
    const QMdiSubWindow* m_closingChild = nullptr;
    QPointer<QMdiSubWindow> m_returnTo;
    bool m_closingAll = false;
    FileChoosers* m_choosers = nullptr;
    bool m_ready = false;
    bool m_settingTitle = false;
    bool m_titlePending = false;
    bool m_closed = false;
};

} // namespace nv
