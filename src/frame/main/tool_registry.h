#pragma once

#include "frame/main/tool_states.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>

#include <functional>

class QAction;
class QIcon;
class QMainWindow;
class QMenu;
class QToolBar;

namespace nv {

// The main window's tools: one QAction per row of the tool table, created once, from which the
// menu bar, the tool bar "標準" and the two pop-up menus are built.  Every action also belongs to
// the main window itself, so its shortcut works whenever the action is enabled, whatever the
// menu that shows it.
class ToolRegistry : public QObject {
    Q_OBJECT

public:
    explicit ToolRegistry(QMainWindow& window);

    // The action of a command or of a menu title; nullptr for an unknown id.
    QAction* action(const QString& id) const { return m_actions.value(id); }
    // The menu of a menu title, sub-menu or pop-up; nullptr for any other id.
    QMenu* menu(const QString& id) const { return m_menus.value(id); }
    QToolBar* toolBar() const { return m_toolBar; }
    const ToolStates& states() const { return m_states; }

    void SetToolState(int state);
    void EnableTool(const QString& id, bool enabled);
    // SetToolState(state) unless `state` is 0, then EnableTool for each switch, shown at once.
    void applyView(int state, const QList<QPair<QString, bool>>& switches);
    // Re-reads which commands have something that carries them out.
    void setAvailability(const std::function<bool(const QString&)>& isAvailable);

    // Captions on the tool-bar buttons (image and caption) or images only.
    void setCaptionsShown(bool shown);
    bool captionsShown() const;
    // The caption of recent-file entry `index` (0..3); an entry without a path is hidden.
    void setRecentFile(int index, const QString& caption, bool hasPath);

signals:
    // A tool was clicked (or its shortcut pressed).
    void triggered(const QString& id);

private:
    void refresh();
    QMenu* buildMenu(const QString& id);

    QMainWindow& m_window;
    QHash<QString, QAction*> m_actions;
    QHash<QString, QMenu*> m_menus;
    QToolBar* m_toolBar = nullptr;
    ToolStates m_states;
};

// The icon of a tool by its freedesktop icon name: the program's own picture for the tools of the
// tool bar and the File menu, else the theme's icon of that name, or Qt's own standard icon for it
// when the theme has none.
QIcon ToolIcon(const QString& iconKey);

} // namespace nv
