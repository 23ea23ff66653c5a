#include "frame/main/tool_registry.h"

#include "frame/main/tool_table.h"

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QToolBar>

namespace nv {

QIcon ToolIcon(const QString& iconKey) {
    if (iconKey.isEmpty())
        return {};
    static const QHash<QString, QStyle::StandardPixmap> standard = {
        {QStringLiteral("document-open"), QStyle::SP_DialogOpenButton},
        {QStringLiteral("document-save"), QStyle::SP_DialogSaveButton},
        {QStringLiteral("document-save-as"), QStyle::SP_DialogSaveButton},
        {QStringLiteral("document-revert"), QStyle::SP_BrowserReload},
        {QStringLiteral("document-print"), QStyle::SP_FileIcon},
        {QStringLiteral("document-print-preview"), QStyle::SP_FileDialogContentsView},
        {QStringLiteral("document-properties"), QStyle::SP_FileDialogDetailedView},
        {QStringLiteral("x-office-document"), QStyle::SP_FileDialogInfoView},
        {QStringLiteral("application-exit"), QStyle::SP_DialogCloseButton},
        {QStringLiteral("edit-delete"), QStyle::SP_TrashIcon},
        {QStringLiteral("go-home"), QStyle::SP_DirHomeIcon},
        {QStringLiteral("go-first"), QStyle::SP_MediaSkipBackward},
        {QStringLiteral("go-previous"), QStyle::SP_ArrowBack},
        {QStringLiteral("go-next"), QStyle::SP_ArrowForward},
        {QStringLiteral("go-last"), QStyle::SP_MediaSkipForward},
        {QStringLiteral("accessories-calculator"), QStyle::SP_ComputerIcon},
        {QStringLiteral("view-sort-ascending"), QStyle::SP_ArrowUp},
        {QStringLiteral("help-contents"), QStyle::SP_DialogHelpButton},
        {QStringLiteral("help-about"), QStyle::SP_MessageBoxInformation},
        {QStringLiteral("system-search"), QStyle::SP_FileDialogContentsView},
    };
    QIcon fallback;
    const auto found = standard.constFind(iconKey);
    if (found != standard.constEnd())
        fallback = QApplication::style()->standardIcon(*found);
    return QIcon::fromTheme(iconKey, fallback);
}

namespace {

// A plain icon for a tool that neither the theme nor Qt has a picture for: the first letter of
// its caption on a light tile, so that every button of the tool bar shows an image.
QIcon letterIcon(const QString& caption) {
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(0x3a, 0x5a, 0x8a));
    painter.setBrush(QColor(0xe8, 0xf0, 0xfa));
    painter.drawRoundedRect(QRectF(1.5, 1.5, 21, 21), 4, 4);
    QFont font = painter.font();
    font.setPixelSize(14);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, caption.left(1));
    return QIcon(pixmap);
}

} // namespace

ToolRegistry::ToolRegistry(QMainWindow& window) : QObject(&window), m_window(window) {
    for (const ToolSpec& tool : ToolTable()) {
        if (!MenuLayout(tool.id).isEmpty())
            continue; // titles are the menus' own actions, made below
        auto* action = new QAction(tool.caption, &window);
        action->setObjectName(tool.id);
        action->setToolTip(tool.tip.isEmpty() ? QString(tool.caption).remove(QLatin1Char('&')) : tool.tip);
        action->setStatusTip(tool.tip);
        action->setCheckable(tool.checkable);
        action->setIconText(tool.shortCaption.isEmpty() ? QString(tool.caption).remove(QLatin1Char('&'))
                                                        : tool.shortCaption);
        QIcon icon = ToolIcon(tool.iconKey);
        if (icon.isNull() && !tool.shortCaption.isEmpty())
            icon = letterIcon(tool.shortCaption);
        action->setIcon(icon);
        if (!tool.shortcut.isEmpty())
            action->setShortcut(QKeySequence(tool.shortcut, QKeySequence::PortableText));
        window.addAction(action);
        connect(action, &QAction::triggered, this, [this, id = tool.id] { emit triggered(id); });
        m_actions.insert(tool.id, action);
    }
    for (const QString& title : MenuBarLayout())
        window.menuBar()->addMenu(buildMenu(title));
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
    setCaptionsShown(false);
    refresh();
}

QMenu* ToolRegistry::buildMenu(const QString& id) {
    const ToolSpec* spec = FindTool(id);
    auto* menu = new QMenu(spec != nullptr ? spec->caption : id, &m_window);
    menu->setObjectName(id);
    menu->menuAction()->setObjectName(id);
    m_menus.insert(id, menu);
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

void ToolRegistry::applyView(int state, const QList<QPair<QString, bool>>& switches) {
    if (state != 0)
        m_states.SetToolState(state);
    for (const auto& [id, enabled] : switches)
        m_states.EnableTool(id, enabled);
    refresh();
}

void ToolRegistry::setAvailability(const std::function<bool(const QString&)>& isAvailable) {
    for (const ToolSpec& tool : ToolTable())
        m_states.setAvailable(tool.id, isAvailable(tool.id));
    refresh();
}

void ToolRegistry::setCaptionsShown(bool shown) {
    m_toolBar->setToolButtonStyle(shown ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
    if (QAction* toggle = action(QStringLiteral("IDM_TOOLBARSTRING")))
        toggle->setChecked(shown);
}

bool ToolRegistry::captionsShown() const {
    return m_toolBar->toolButtonStyle() != Qt::ToolButtonIconOnly;
}

void ToolRegistry::setRecentFile(int index, const QString& caption, bool hasPath) {
    if (QAction* entry = action(RecentFileToolId(index))) {
        entry->setText(caption);
        entry->setVisible(hasPath);
    }
}

void ToolRegistry::refresh() {
    m_window.setUpdatesEnabled(false);
    for (auto it = m_actions.constBegin(); it != m_actions.constEnd(); ++it)
        it.value()->setEnabled(m_states.isEnabled(it.key()));
    m_window.setUpdatesEnabled(true);
}

} // namespace nv
