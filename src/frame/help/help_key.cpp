/*
 * Answers F1 for the whole application through one event filter, which sees a key press before the
 * widget it is meant for. The filter climbs from that widget to the nearest help context and opens
 * the help there; any event it does not handle goes on its usual way.
 */
#include "frame/help/help_key.h"

#include "frame/help/help_topics.h"
#include "frame/help/help_window.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

namespace nv {

namespace {

constexpr char InstalledProperty[] = "nvHelpKeyInstalled";

class HelpKey : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const auto* key = static_cast<const QKeyEvent*>(event);
        auto* widget = qobject_cast<QWidget*>(watched);
        // The comparison includes the modifiers, so Shift+F1 passes through, as does F1 while a
        // popup is open.
        if (key->keyCombination() != QKeyCombination(Qt::Key_F1) || widget == nullptr ||
            QApplication::activePopupWidget() != nullptr)
            return QObject::eventFilter(watched, event);
        QWidget* window = widget->window();
        // The main window's own keys serve it and its children; the help window is the help.
        if (window->property(OwnHelpKeyProperty).toBool() || qobject_cast<HelpWindow*>(window) != nullptr ||
            HelpDocumentPath().isEmpty())
            return QObject::eventFilter(watched, event);
        const int context = HelpContextAround(widget);
        ShowHelp(window, context, context == HelpContext::Contents);
        // The press ends here; neither the widget nor its parents receive it.
        return true;
    }
};

} // namespace

int HelpContextAround(const QWidget* widget) {
    // An unset property reads as 0 and the climb goes on. The window itself is still asked, but
    // not its parent, so a dialog never takes the context of the window that owns it.
    for (const QWidget* w = widget; w != nullptr; w = w->isWindow() ? nullptr : w->parentWidget())
        if (const int context = w->property(HelpContextProperty).toInt(); context != 0)
            return context;
    return 0;
}

void InstallHelpKey(QApplication& app) {
    if (app.property(InstalledProperty).toBool())
        return;
    // The mark is kept on the application object, so a second call adds no second filter.
    app.setProperty(InstalledProperty, true);
    app.installEventFilter(new HelpKey(&app));
}

} // namespace nv
