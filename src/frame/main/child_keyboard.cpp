#include "frame/main/child_keyboard.h"

#include "frame/close_keys.h"
#include "frame/help/help_window.h"
#include "frame/main/child_capabilities.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QShortcut>
#include <QShortcutEvent>
#include <QTabBar>
#include <QTimer>

#include <vector>

namespace nv {

namespace {

bool TakesFocus(const QWidget* widget) {
    return widget->isVisible() && widget->isEnabled() &&
           (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && widget->focusProxy() == nullptr;
}

bool Underlines(const QString& text, const QKeySequence& key) {
    return !text.isEmpty() && QKeySequence::mnemonic(text) == key;
}

// Watches the whole application for the shortcut of a mnemonic that is ambiguous and lands on an
// input of the child in front rather than on the menu bar.
class AmbiguousMnemonics : public QObject {
public:
    AmbiguousMnemonics(ChildKeyboard& keyboard, QMainWindow& main)
        : QObject(&keyboard), m_keyboard(keyboard), m_main(main) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Shortcut || !watched->isWidgetType())
            return false;
        const auto* shortcut = static_cast<QShortcutEvent*>(event);
        if (!shortcut->isAmbiguous() || !m_main.isActiveWindow() ||
            QApplication::activePopupWidget() != nullptr)
            return false;
        QMdiSubWindow* window = m_keyboard.childInFront();
        const auto* widget = static_cast<QWidget*>(watched);
        if (window == nullptr || window->widget() == nullptr || !window->widget()->isAncestorOf(widget))
            return false;
        return ChildKeyboard::takeMnemonic(window, shortcut->key());
    }

private:
    ChildKeyboard& m_keyboard;
    QMainWindow& m_main;
};

} // namespace

ChildKeyboard::ChildKeyboard(QMainWindow& main, QMdiArea& workspace)
    : QObject(&main), m_main(main), m_workspace(workspace) {
    // After the workspace has activated the child and the child has placed its own focus.
    connect(&m_workspace, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* window) {
        if (window != nullptr)
            QTimer::singleShot(0, this, [this] { keepFocusInFront(); });
    });
    // A menu closed by Esc (the menu bar left after Alt+F, Esc, Esc) can leave the focus nowhere in
    // the active main window; the next Tab would then go to the first input of the main window and
    // raise a window hidden behind the active child.  The focus goes back where it was.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now == nullptr && m_main.isActiveWindow())
            QTimer::singleShot(0, this, [this] {
                if (QApplication::focusWidget() == nullptr && m_main.isActiveWindow())
                    keepFocusInFront();
            });
    });
    // A letter that the menu bar and the child share, or that two inputs of the child share, is
    // an ambiguous shortcut that Qt may hand to either: the child's decides it wherever it lands.
    qApp->installEventFilter(new AmbiguousMnemonics(*this, main));
    m_workspace.installEventFilter(this);
    m_main.installEventFilter(this);
    m_main.menuBar()->installEventFilter(this);
    // Ctrl+F4 and Ctrl+W close the child in front, whatever its frame: a window without a control
    // box has no system menu whose entry could give it either key.  The main window holds both,
    // so they also work while the child in front is not active yet (a question box just closed
    // over it).
    CloseByTheCloseKeys(&m_main, [this] {
        if (QMdiSubWindow* window = childInFront())
            window->close();
    });
    // The child frames' system menus give both keys up (MainWindow::addChild); should anything
    // else take one of them too, the key still closes the child in front.
}

QMdiSubWindow* ChildKeyboard::childInFront() const {
    QMdiSubWindow* window = m_workspace.activeSubWindow();
    if (window == nullptr)
        window = m_workspace.currentSubWindow();
    return window != nullptr && window->isVisible() ? window : nullptr;
}

QWidget* ChildKeyboard::firstInput(const QMdiSubWindow* window) {
    QWidget* child = window != nullptr ? window->widget() : nullptr;
    if (child == nullptr)
        return nullptr;
    // Where the window put its focus itself (the place its page or its opening chose).
    if (QWidget* own = child->focusWidget();
        own != nullptr && (own == child || child->isAncestorOf(own)) && TakesFocus(own))
        return own;
    if (TakesFocus(child))
        return child;
    // Else the first input in the order Tab walks.
    int steps = 0;
    for (QWidget* w = child->nextInFocusChain(); w != nullptr && w != child && steps < 100000;
         w = w->nextInFocusChain(), ++steps)
        if (child->isAncestorOf(w) && TakesFocus(w))
            return w;
    return nullptr;
}

void ChildKeyboard::focusInside(QMdiSubWindow* window) {
    if (window == nullptr || !window->isVisible())
        return;
    const QWidget* focus = window->window()->focusWidget();
    QWidget* child = window->widget();
    if (focus != nullptr && child != nullptr && (focus == child || child->isAncestorOf(focus)) &&
        focus->isVisible() && focus->isEnabled())
        return;
    if (QWidget* first = firstInput(window))
        first->setFocus(Qt::OtherFocusReason);
    else if (focus != window)
        window->setFocus(Qt::OtherFocusReason);
}

bool ChildKeyboard::takeMnemonic(QMdiSubWindow* window, const QKeySequence& key) {
    QWidget* child = window != nullptr ? window->widget() : nullptr;
    if (child == nullptr || key.isEmpty())
        return false;
    // Every input of the child that a label or a button underlining the key leads to.
    struct Target {
        QWidget* input;
        QAbstractButton* button;
    };
    std::vector<Target> targets;
    for (QWidget* widget : child->findChildren<QWidget*>()) {
        if (!widget->isVisible() || !widget->isEnabled())
            continue;
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            QWidget* buddy = label->buddy();
            if (buddy != nullptr && buddy->isVisible() && buddy->isEnabled() &&
                Underlines(label->text(), key))
                targets.push_back({buddy, nullptr});
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            if (Underlines(button->text(), key))
                targets.push_back({button, button});
        } else if (auto* tabs = qobject_cast<QTabBar*>(widget)) {
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->isTabEnabled(i) && tabs->isTabVisible(i) && Underlines(tabs->tabText(i), key)) {
                    tabs->setCurrentIndex(i);
                    return true;
                }
        }
    }
    if (targets.empty())
        return false;
    if (targets.size() == 1) {
        const Target& only = targets.front();
        if (only.button == nullptr) {
            only.input->setFocus(Qt::ShortcutFocusReason);
        } else {
            if (only.button->focusPolicy() != Qt::NoFocus)
                only.button->setFocus(Qt::ShortcutFocusReason);
            only.button->animateClick();
        }
        return true;
    }
    // A letter that several inputs share moves the focus on to the next of them, from the one that
    // has it, and presses nothing, as a dialog does: the user chooses by the key, then Space.
    const QWidget* focus = QApplication::focusWidget();
    std::size_t next = 0;
    for (std::size_t i = 0; i < targets.size(); ++i) {
        const QWidget* input = targets[i].input;
        if (focus != nullptr && (focus == input || input->isAncestorOf(focus)))
            next = (i + 1) % targets.size();
    }
    targets[next].input->setFocus(Qt::ShortcutFocusReason);
    return true;
}

bool ChildKeyboard::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::WindowActivate:
        // Before the application puts the focus back into the main window: it then finds it where
        // it belongs, not on the first input of the window.
        if (watched == &m_workspace)
            keepFocusInFront();
        break;
    case QEvent::EnabledChange:
        if (watched == &m_main && m_main.isEnabled())
            QTimer::singleShot(0, this, [this] { keepFocusInFront(); });
        break;
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
        // F1 inside a child with a section of its own opens that section rather than the
        // manual's search (the help command's key, which the override keeps from running).
        if (watched == &m_main) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->keyCombination() == QKeyCombination(Qt::Key_F1)) {
                const int context = helpContextInFront();
                if (context != 0) {
                    if (event->type() == QEvent::KeyPress)
                        ShowHelp(childInFront()->widget(), context);
                    event->accept();
                    return true;
                }
            }
        }
        break;
    case QEvent::Shortcut:
        if (watched == m_main.menuBar() && m_main.isActiveWindow() &&
            QApplication::activePopupWidget() == nullptr &&
            takeMnemonic(childInFront(), static_cast<QShortcutEvent*>(event)->key()))
            return true;
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

int ChildKeyboard::helpContextInFront() const {
    QMdiSubWindow* window = childInFront();
    const QWidget* child = window != nullptr ? window->widget() : nullptr;
    const QWidget* focus = QApplication::focusWidget();
    if (child == nullptr || focus == nullptr || !(focus == child || child->isAncestorOf(focus)) ||
        HelpDocumentPath().isEmpty())
        return 0;
    return child->property(ChildHelpContextProperty).toInt();
}

void ChildKeyboard::keepFocusInFront() {
    if (!m_main.isEnabled() || QApplication::activePopupWidget() != nullptr)
        return;
    focusInside(childInFront());
}

} // namespace nv
