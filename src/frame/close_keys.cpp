/*
 * Binds the close keys to a single shortcut that runs the caller's action or the window's own
 * close().
 */
#include "frame/close_keys.h"

#include <QPointer>
#include <QShortcut>
#include <QWidget>

#include <utility>

namespace nv {

QList<QKeySequence> CloseWindowKeys() {
    return {QKeySequence(Qt::CTRL | Qt::Key_F4), QKeySequence(Qt::CTRL | Qt::Key_W)};
}

QShortcut* CloseByTheCloseKeys(QWidget* window, std::function<void()> close) {
    auto* shortcut = new QShortcut(window);
    shortcut->setKeys(CloseWindowKeys());
    shortcut->setContext(Qt::WindowShortcut);
    if (!close)
        close = [target = QPointer<QWidget>(window)] {
            if (target != nullptr)
                target->close();
        };
    QObject::connect(shortcut, &QShortcut::activated, window, close);
    // Qt emits this signal instead of activated when another shortcut claims the same key; close
    // is moved only here, after its last copy.
    QObject::connect(shortcut, &QShortcut::activatedAmbiguously, window, std::move(close));
    return shortcut;
}

} // namespace nv
