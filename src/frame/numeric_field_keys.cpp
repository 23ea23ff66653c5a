/*
 * A filter on one line edit passes each key press on or swallows it, and leaves the editing itself
 * to the field. Accepted presses raise a flag shared between fields, releases lower it, and the
 * move callback runs only while it is lowered.
 */
#include "frame/numeric_field_keys.h"

#include "frame/form_helpers.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace nv {

NumericFieldKeys::NumericFieldKeys(QLineEdit* field, Options options, std::function<void(int direction)> move)
    : QObject(field), m_options(options), m_move(std::move(move)) {
    field->installEventFilter(this);
}

bool NumericFieldKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        const bool erase = key == Qt::Key_Backspace || key == Qt::Key_Delete;
        const bool arrow = m_options.arrows && (key == Qt::Key_Up || key == Qt::Key_Down);
        // Typing 5 raises the flag and letting it go lowers it, so a following Enter moves on; an
        // Enter pressed while 5 is still down does not. Without deleteLowers, the flag stays
        // raised after Backspace.
        if (!enter && !arrow && (!erase || m_options.deleteLowers))
            SetNumKeyAccepted(false);
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    auto* press = static_cast<QKeyEvent*>(event);
    const int key = press->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Swallowed even when nothing moves, so this press never reaches a dialog's default
        // button.
        if (!NumKeyAccepted() && m_move)
            m_move(1);
        return true;
    }
    if (m_options.arrows && (key == Qt::Key_Up || key == Qt::Key_Down)) {
        if (!NumKeyAccepted() && m_move)
            m_move(key == Qt::Key_Up ? -1 : 1);
        return true;
    }
    if (key == Qt::Key_Backspace || key == Qt::Key_Delete) {
        SetNumKeyAccepted(true);
        return false;
    }
    // Tab passes too: its text is a control character, not a printable one.
    const QString text = press->text();
    // Shortcuts, cursor keys and the like carry no character and keep their meaning.
    if (text.isEmpty() || !text.at(0).isPrint() ||
        (press->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    const QChar c = text.at(0);
    // Only ASCII digits match; a full-width ５ is dropped unless `any` is set.
    const bool taken = m_options.any || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
                       (m_options.minus && c == QLatin1Char('-')) ||
                       (m_options.point && c == QLatin1Char('.'));
    if (taken) {
        SetNumKeyAccepted(true);
        return false;
    }
    if (m_options.beep)
        QApplication::beep();
    return true;
}

} // namespace nv
