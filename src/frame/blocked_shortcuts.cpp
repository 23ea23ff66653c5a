/*
 * Swallows shortcut events whose owner lies wholly under the active modal window. The
 * application-wide filter sees a QEvent::Shortcut before its receiver does and asks
 * ShortcutBlockedByModal, which gathers the owner's widgets and tests them with StandsOver. The
 * modal window is read afresh for each such event, so blocking ends once the dialog has gone.
 */
#include "frame/blocked_shortcuts.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QShortcut>
#include <QVariant>
#include <QWidget>

namespace nv {

namespace {

constexpr const char* InstalledProperty = "nvBlockedShortcutGuard";

// Whether `modal` stands over `widget`'s window: every window but the modal one and those it owns
// (a dialog opened over it); a window-modal one stands over its own parent windows only.
bool StandsOver(const QWidget& modal, const QWidget& widget) {
    const QWidget* window = widget.window();
    // Starts at the window itself and climbs through its parent windows: a message box opened over
    // the modal dialog reaches that dialog on the second step and keeps its keys.
    for (const QWidget* owner = window; owner != nullptr;
         owner = owner->parentWidget() != nullptr ? owner->parentWidget()->window() : nullptr)
        if (owner == &modal)
            return false;
    if (modal.windowModality() != Qt::WindowModal)
        return true;
    for (const QWidget* parent = modal.parentWidget() != nullptr ? modal.parentWidget()->window() : nullptr;
         parent != nullptr;
         parent = parent->parentWidget() != nullptr ? parent->parentWidget()->window() : nullptr)
        if (parent == window)
            return true;
    return false;
}

class BlockedShortcutGuard final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        return event->type() == QEvent::Shortcut && ShortcutBlockedByModal(receiver);
    }
};

} // namespace

bool ShortcutBlockedByModal(const QObject* owner) {
    const QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || owner == nullptr)
        return false;
    QList<const QWidget*> widgets;
    if (const auto* action = qobject_cast<const QAction*>(owner)) {
        for (const QObject* associated : action->associatedObjects())
            if (const auto* widget = qobject_cast<const QWidget*>(associated))
                widgets << widget;
    } else if (const auto* shortcut = qobject_cast<const QShortcut*>(owner)) {
        if (const auto* widget = qobject_cast<const QWidget*>(shortcut->parent()))
            widgets << widget;
    } else if (const auto* widget = qobject_cast<const QWidget*>(owner)) {
        widgets << widget;
    }
    // Without this check an owner with no widgets would pass the loop below untested and count as
    // blocked.
    if (widgets.isEmpty())
        return false;
    // One widget in a window the user can still reach is enough to let the shortcut through.
    for (const QWidget* widget : widgets)
        if (!StandsOver(*modal, *widget))
            return false;
    return true;
}

void InstallBlockedShortcutGuard(QApplication& app) {
    if (app.property(InstalledProperty).toBool())
        return;
    // The mark makes a second call return early, so the application gets one filter.
    app.setProperty(InstalledProperty, true);
    app.installEventFilter(new BlockedShortcutGuard(&app));
}

} // namespace nv
