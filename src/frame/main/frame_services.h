#pragma once

// What a window subsystem needs of the main window, and no more: the Session and the router it
// registers its commands with, the workspace its windows live in, and two offers of the main
// window's own tools.  Tools and status texts are the main window's to work out: a window says
// what it can do through the groups of child_capabilities.h.

#include "frame/main/command_router.h"

class QMdiArea;
class QMdiSubWindow;
class QPoint;
class QWidget;

namespace nv {

class Session;

// The pop-up menus of the tool table: "IDM_POPUP1" (cells and rows), "IDM_POPUP2" (cells, rows and
// pages).
enum class PopupMenu { Rows, RowsAndPages };

class FrameServices : public ChildWindows {
public:
    virtual Session& session() = 0;
    virtual CommandRouter& router() = 0;
    virtual QMdiArea* workspace() const = 0;
    // The main window as a widget: the owner of dialogs, hidden while a full-screen preview shows.
    virtual QWidget* frameWidget() = 0;

    // Adds a child window of a kind ("Menu", "Kakunin", ...; "" for simulation input windows) that
    // announces `toolState` when it becomes active, in the frame it declared (child_frame.h).
    virtual QMdiSubWindow* addChild(QWidget* child, const QString& kind, int toolState) = 0;
    // Makes a child the active one, in front of the others.
    virtual void activateChild(QMdiSubWindow* window) = 0;

    // A child that keeps the GUI thread busy (a result listing its cases) has new status texts:
    // the frame takes them, when that child is the one in front or about to be, and paints its
    // status bar at once rather than when the event loop is back.
    virtual void showStatusTextsNow(QObject* child) = 0;

    // The data now differs from its file by a kept result: the restore command is on until the
    // tools are worked out again.
    virtual void offerRestore() = 0;
    // Shows a pop-up menu at a screen position, its entries as the active child's answers say.
    virtual void showPopupMenu(PopupMenu menu, const QPoint& globalPosition) = 0;
};

} // namespace nv
