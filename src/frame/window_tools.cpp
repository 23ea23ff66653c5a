#include "frame/window_tools.h"

#include "frame/tool_pictures.h"

#include <QAction>
#include <QToolBar>

#include <array>

namespace nv {

namespace {

// The menu bar has F, E, V, S, T and H, and the windows' own mnemonics use G, K, O, P, S, T and U:
// none of these letters is a tool's.
const std::array<WindowToolSpec, 10>& table() {
    static const std::array<WindowToolSpec, 10> tools = {{
        {WindowTool::Close, QStringLiteral("閉じる"), QKeySequence(Qt::ALT | Qt::Key_C)},
        {WindowTool::Back, QStringLiteral("戻る"), QKeySequence(Qt::ALT | Qt::Key_B)},
        {WindowTool::Next, QStringLiteral("次へ"), QKeySequence(Qt::ALT | Qt::Key_N)},
        {WindowTool::Result, QStringLiteral("結果"), QKeySequence(Qt::ALT | Qt::Key_R)},
        {WindowTool::Automatic, QStringLiteral("おまかせ"), QKeySequence(Qt::ALT | Qt::Key_A)},
        {WindowTool::Reset, QStringLiteral("再設定"), QKeySequence(Qt::ALT | Qt::Key_R)},
        {WindowTool::Apply, QStringLiteral("適用"), QKeySequence(Qt::ALT | Qt::Key_A)},
        {WindowTool::Reselect, QStringLiteral("再選択"), QKeySequence(Qt::ALT | Qt::Key_R)},
        {WindowTool::Detail, QStringLiteral("より詳しく"), QKeySequence(Qt::ALT | Qt::Key_D)},
        // F1 is the help key of the whole program; the notice gives it the page shown.
        {WindowTool::Help, QStringLiteral("ヘルプ"), QKeySequence(Qt::Key_F1)},
    }};
    return tools;
}

} // namespace

const WindowToolSpec& WindowToolOf(WindowTool tool) {
    return table()[static_cast<std::size_t>(tool)];
}

QString TipWithKey(const QString& tip, const QKeySequence& key) {
    if (key.isEmpty())
        return tip;
    return QStringLiteral("%1 (%2)").arg(tip, key.toString(QKeySequence::PortableText));
}

QAction* AddWindowTool(QToolBar* bar, WindowTool tool, const QString& picture, const QString& objectName,
                       const QString& tip) {
    const WindowToolSpec& spec = WindowToolOf(tool);
    QAction* action = bar->addAction(ToolPicture(picture), spec.caption);
    action->setObjectName(objectName);
    action->setToolTip(TipWithKey(tip, spec.key));
    if (!spec.key.isEmpty()) {
        // The window holds the action too: the key is on while the focus is anywhere inside it,
        // not only on the tool bar, whose buttons take no focus.
        action->setShortcut(spec.key);
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        if (QWidget* window = bar->parentWidget())
            window->addAction(action);
    }
    return action;
}

} // namespace nv
