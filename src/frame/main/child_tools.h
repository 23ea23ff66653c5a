#pragma once

// The main window's tools and status texts for one child window, worked out from what the child
// says it can do (child_capabilities.h) and nothing else: no window is named.

#include <QList>
#include <QPair>
#include <QString>

#include <array>
#include <optional>

class QObject;

namespace nv {

struct ChildToolView {
    int state = 0; // the tool state the child announces; 0 leaves the state as it is
    // Tools switched on top of the state, in order.
    QList<QPair<QString, bool>> switches;
    // The texts of panels 1 and 2, where the child gives them.
    std::array<std::optional<QString>, 2> texts;
};

// The tool state a child announces: its own (ChildToolStateProperty), else its kind's; 0 for none.
int ToolStateOf(const QObject* child);

// Whether the print command prints `child` at once: the child has the direct print, its tool
// state has the print tool (the result notice's) and, where it says whether it can print now, it
// can.  The menu and the tool bar grey the command by this, and the router prints by it.
bool PrintsDirectly(const QObject* child);

// The page display and the page tools of page `current` of `count`; page 0 shows none.
ChildToolView PageStatusView(int current, int count);

// Everything the main window shows for `child` while it is the active child.
ChildToolView ToolViewOf(const QObject* child);

} // namespace nv
