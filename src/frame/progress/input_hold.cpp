#include "frame/progress/input_hold.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace nv {

namespace {

bool IsUserInput(QEvent::Type type) {
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::Close:
        return true;
    default:
        return false;
    }
}

// The top-level window an event goes to, as the widget that stands for it.
QWidget* TopLevelOf(QObject* receiver) {
    if (auto* widget = qobject_cast<QWidget*>(receiver))
        return widget->window();
    if (auto* window = qobject_cast<QWindow*>(receiver)) {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->windowHandle() == window)
                return top;
    }
    return nullptr;
}

} // namespace

InputHold::InputHold() : m_modalBefore(QApplication::activeModalWidget()) {
    qApp->installEventFilter(this);
}

InputHold::~InputHold() {
    qApp->removeEventFilter(this);
}

bool InputHold::eventFilter(QObject* receiver, QEvent* event) {
    // Only what comes from the user (or stands in for the user): the program's own closes and
    // key presses are not held.
    if (!event->spontaneous() || !IsUserInput(event->type()))
        return false;
    QWidget* modal = QApplication::activeModalWidget();
    const bool openedSince = modal != nullptr && modal != m_modalBefore;
    return !(openedSince && TopLevelOf(receiver) == modal);
}

} // namespace nv
