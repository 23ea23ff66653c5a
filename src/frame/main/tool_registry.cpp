/*
 * Turns the tool table and the layout lists into the main window's actions, menus and tool bar,
 * and keeps what can be clicked in step with the tool states. The constructor makes the command
 * actions first, because the menus and the tool bar look them up by id in m_actions. Clicks from
 * menu, tool bar or shortcut all leave through the one signal triggered(id). In the other
 * direction, changes of state are written to m_states first, and refresh() then carries them to
 * the actions.
 */
#include "frame/main/tool_registry.h"

#include "frame/main/tool_table.h"
#include "frame/tool_pictures.h"

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>

namespace nv {

// The own pictures are tried first, then the theme, then Qt's standard icon: "document-open"
// becomes ToolPicture("open") whatever the theme holds, while "go-home" takes the theme's icon and
// falls back to SP_DirHomeIcon. An empty key gives a null icon.
QIcon ToolIcon(const QString& iconKey) {
    if (iconKey.isEmpty())
        return {};
    // The tools of the tool bar "標準" and their neighbours in the File menu show the program's
    // own pictures, the same on every desktop: a theme that has some of them and not others
    // would give the tool bar pictures of two kinds, or a blank one.
    static const QHash<QString, QString> own = {
        {QStringLiteral("document-open"), QStringLiteral("open")},
        {QStringLiteral("document-save"), QStringLiteral("save")},
        {QStringLiteral("document-save-as"), QStringLiteral("saveas")},
        {QStringLiteral("document-revert"), QStringLiteral("revert")},
        {QStringLiteral("edit-copy"), QStringLiteral("copy")},
        {QStringLiteral("document-properties"), QStringLiteral("review")},
        {QStringLiteral("x-office-document"), QStringLiteral("notice")},
        {QStringLiteral("document-print"), QStringLiteral("print")},
        {QStringLiteral("document-print-preview"), QStringLiteral("preview")},
        {QStringLiteral("document-page-setup"), QStringLiteral("pageset")},
        {QStringLiteral("accessories-calculator"), QStringLiteral("tax")},
        {QStringLiteral("view-sort-ascending"), QStringLiteral("rank")},
        {QStringLiteral("application-exit"), QStringLiteral("door")},
    };
    if (const auto drawn = own.constFind(iconKey); drawn != own.constEnd())
        return ToolPicture(*drawn);
    static const QHash<QString, QStyle::StandardPixmap> standard = {
        {QStringLiteral("edit-delete"), QStyle::SP_TrashIcon},
        {QStringLiteral("go-home"), QStyle::SP_DirHomeIcon},
        {QStringLiteral("go-first"), QStyle::SP_MediaSkipBackward},
        {QStringLiteral("go-previous"), QStyle::SP_ArrowBack},
        {QStringLiteral("go-next"), QStyle::SP_ArrowForward},
        {QStringLiteral("go-last"), QStyle::SP_MediaSkipForward},
        {QStringLiteral("help-contents"), QStyle::SP_DialogHelpButton},
        {QStringLiteral("help-about"), QStyle::SP_MessageBoxInformation},
        {QStringLiteral("system-search"), QStyle::SP_FileDialogContentsView},
    };
    // Stays null for a key that is not in the table above; such a tool has an icon only if the
    // theme knows the name.
    QIcon fallback;
    const auto found = standard.constFind(iconKey);
    if (found != standard.constEnd())
        fallback = QApplication::style()->standardIcon(*found);
    return QIcon::fromTheme(iconKey, fallback);
}

ToolRegistry::ToolRegistry(QMainWindow& window) : QObject(&window), m_window(window) {
    for (const ToolSpec& tool : ToolTable()) {
        if (!MenuLayout(tool.id).isEmpty())
            continue; // titles are the menus' own actions, made below
        auto* action = new QAction(tool.caption, &window);
        action->setObjectName(tool.id);
        // Without a tip the caption serves, stripped of its mnemonic mark: "&Open" would show as
        // "Open". remove() changes the string in place, hence the copy.
        action->setToolTip(tool.tip.isEmpty() ? QString(tool.caption).remove(QLatin1Char('&')) : tool.tip);
        action->setStatusTip(tool.tip);
        action->setCheckable(tool.checkable);
        action->setIconText(tool.shortCaption.isEmpty() ? QString(tool.caption).remove(QLatin1Char('&'))
                                                        : tool.shortCaption);
        action->setIcon(ToolIcon(tool.iconKey));
        // PortableText reads the table's key names the same way in every language of the desktop.
        if (!tool.shortcut.isEmpty())
            action->setShortcut(QKeySequence(tool.shortcut, QKeySequence::PortableText));
        window.addAction(action);
        // The id is captured by value, since the lambda outlives the loop variable.
        connect(action, &QAction::triggered, this, [this, id = tool.id] { emit triggered(id); });
        m_actions.insert(tool.id, action);
    }
    for (const QString& title : MenuBarLayout())
        window.menuBar()->addMenu(buildMenu(title));
    // The pop-ups are not hung in the menu bar; callers fetch them through menu().
    for (const QString& popup : {QStringLiteral("IDM_POPUP1"), QStringLiteral("IDM_POPUP2")})
        buildMenu(popup);

    m_toolBar = window.addToolBar(QStringLiteral("標準"));
    m_toolBar->setObjectName(QStringLiteral("標準"));
    for (const QString& id : ToolBarLayout()) {
        if (id == ToolSeparator)
            m_toolBar->addSeparator();
        else
            m_toolBar->addAction(m_actions.value(id));
    }
    // Needs m_toolBar, so it comes after the tool bar is made; it also brings the captions toggle
    // into line with the bar.
    setCaptionsShown(false);
    refresh();
}

// Builds depth first: an entry with a layout of its own becomes a sub-menu through a recursive
// call, so no layout may contain itself, directly or through others. A title without a table row
// shows its id as caption.
QMenu* ToolRegistry::buildMenu(const QString& id) {
    const ToolSpec* spec = FindTool(id);
    auto* menu = new QMenu(spec != nullptr ? spec->caption : id, &m_window);
    menu->setObjectName(id);
    menu->menuAction()->setObjectName(id);
    m_menus.insert(id, menu);
    // Puts the title among the commands' actions, so refresh() enables or greys a whole menu by
    // its id as it does a single tool.
    m_actions.insert(id, menu->menuAction());
    for (const QString& entry : MenuLayout(id)) {
        if (entry == ToolSeparator)
            menu->addSeparator();
        else if (!MenuLayout(entry).isEmpty())
            menu->addMenu(buildMenu(entry));
        else
            menu->addAction(m_actions.value(entry));
    }
    return menu;
}

void ToolRegistry::SetToolState(int state) {
    m_states.SetToolState(state);
    refresh();
}

void ToolRegistry::EnableTool(const QString& id, bool enabled) {
    m_states.EnableTool(id, enabled);
    refresh();
}

// The switches are applied on top of the new state, hence the order. One refresh() serves the
// whole change: a state and five switches cost one pass over the actions instead of six.
void ToolRegistry::applyView(int state, const QList<QPair<QString, bool>>& switches) {
    if (state != 0)
        m_states.SetToolState(state);
    for (const auto& [id, enabled] : switches)
        m_states.EnableTool(id, enabled);
    refresh();
}

// The function is asked once per table row and not kept, so a later change in its answers shows
// only after another call.
void ToolRegistry::setAvailability(const std::function<bool(const QString&)>& isAvailable) {
    for (const ToolSpec& tool : ToolTable())
        m_states.setAvailable(tool.id, isAvailable(tool.id));
    refresh();
}

void ToolRegistry::setCaptionsShown(bool shown) {
    m_toolBar->setToolButtonStyle(shown ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
    // setChecked() does not emit QAction::triggered, so setting the mark here does not come back
    // as a click.
    if (QAction* toggle = action(QStringLiteral("IDM_TOOLBARSTRING")))
        toggle->setChecked(shown);
}

bool ToolRegistry::captionsShown() const {
    // Read from the tool bar itself, so there is no second flag to keep in step.
    return m_toolBar->toolButtonStyle() != Qt::ToolButtonIconOnly;
}

void ToolRegistry::setRecentFile(int index, const QString& caption, bool hasPath) {
    if (QAction* entry = action(RecentFileToolId(index))) {
        entry->setText(caption);
        entry->setVisible(hasPath);
    }
    // Without a recent file the group's closing separator goes too, so that ページ設定 and 終了
    // stand one line apart whether or not the style folds neighbouring separators.
    QMenu* file = menu(QStringLiteral("IDM_FILE"));
    QAction* last = action(RecentFileToolId(RecentFileTools - 1));
    if (file == nullptr || last == nullptr)
        return;
    const QList<QAction*> entries = file->actions();
    const qsizetype at = entries.indexOf(last);
    // The separator is found by position, directly behind the last recent-file entry; if something
    // else or nothing follows there, the menu is left as it is.
    if (at < 0 || at + 1 >= entries.size() || !entries[at + 1]->isSeparator())
        return;
    // Counted after this entry's own change, over all entries: with one path left among four the
    // separator stays, and it goes when that one is hidden too. QAction::isVisible() is the
    // action's own setting, so the menu need not be open.
    bool any = false;
    for (int i = 0; i < RecentFileTools; ++i)
        if (const QAction* entry = action(RecentFileToolId(i)))
            any = any || entry->isVisible();
    entries[at + 1]->setVisible(any);
}

// Painting is held back while the actions change, so the window repaints once at the end rather
// than piecemeal. Updates are switched on again unconditionally, even if a caller had turned them
// off beforehand.
void ToolRegistry::refresh() {
    m_window.setUpdatesEnabled(false);
    for (auto it = m_actions.constBegin(); it != m_actions.constEnd(); ++it)
        it.value()->setEnabled(m_states.isEnabled(it.key()));
    m_window.setUpdatesEnabled(true);
}

} // namespace nv
