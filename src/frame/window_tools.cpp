#include "frame/window_tools.h"

#include "frame/tool_pictures.h"

#include <QAction>
#include <QActionEvent>
#include <QEvent>
#include <QList>
#include <QObject>
#include <QToolBar>

#include <array>
#include <utility>
#include <vector>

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

// Keeps a window's tool bar free of stray rules: a separator stands only between two tools that are
// shown, once, so that a tool a window hides (おまかせ where a simulation has none) leaves no
// rule at the bar's end or two rules side by side.  It watches the bar's actions, so that a tool
// shown or hidden later, or added after its separator, sets the rules right at once.
QString separatorRuleName() {
    return QStringLiteral("separatorRule");
}

class SeparatorRule final : public QObject {
public:
    explicit SeparatorRule(QToolBar* bar) : QObject(bar), m_bar(bar) {
        setObjectName(separatorRuleName());
        bar->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_bar && !m_tidying &&
            (event->type() == QEvent::ActionAdded || event->type() == QEvent::ActionChanged ||
             event->type() == QEvent::ActionRemoved))
            tidy(static_cast<QActionEvent*>(event)->action(), event->type() == QEvent::ActionRemoved);
        return QObject::eventFilter(watched, event);
    }

private:
    // `removed` is the action `changed` leaving the bar (it is still among its actions then).
    void tidy(const QAction* changed, bool removed) {
        m_tidying = true;
        std::vector<std::pair<QAction*, bool>> wanted;
        bool toolBefore = false;
        QAction* waiting = nullptr; // the first separator after the last tool shown
        for (QAction* action : m_bar->actions()) {
            if (removed && action == changed)
                continue;
            if (action->isSeparator()) {
                wanted.emplace_back(action, false);
                if (toolBefore && waiting == nullptr)
                    waiting = action;
            } else if (action->isVisible()) {
                if (waiting != nullptr)
                    for (auto& [separator, shown] : wanted)
                        shown = shown || separator == waiting;
                waiting = nullptr;
                toolBefore = true;
            }
        }
        for (const auto& [separator, shown] : wanted)
            if (separator->isVisible() != shown)
                separator->setVisible(shown);
        m_tidying = false;
    }

    QToolBar* m_bar;
    bool m_tidying = false;
};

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
    // Every bar that holds a window's tools keeps its separators by the one rule.
    // (Found by its name: the rule has no meta-object of its own to be told apart by.)
    if (bar->findChild<QObject*>(separatorRuleName(), Qt::FindDirectChildrenOnly) == nullptr)
        new SeparatorRule(bar);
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
