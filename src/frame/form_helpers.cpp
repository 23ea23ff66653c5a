#include "frame/form_helpers.h"

#include <QApplication>
#include <QClipboard>
#include <QScreen>
#include <QWidget>

namespace nv {

namespace {
bool lastKeyAccepted = false;
} // namespace

void CenterForm(QWidget* window) {
    if (window == nullptr)
        return;
    QScreen* screen = window->screen();
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    const QRect area = screen->geometry();
    const QSize size = window->frameGeometry().size();
    window->move(area.left() + (area.width() - size.width()) / 2,
                 area.top() + (area.height() - size.height()) / 2);
}

bool NumKeyFilter(int& key) {
    constexpr int backspace = 8;
    lastKeyAccepted = (key >= '0' && key <= '9') || key == '-' || key == backspace;
    if (!lastKeyAccepted) {
        key = 0;
        QApplication::beep();
    }
    return lastKeyAccepted;
}

bool NumKeyAccepted() {
    return lastKeyAccepted;
}

QString GridSelToText(const GridCells& grid) {
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->clear();
    return GridSelectionText(grid);
}

void SetIMEMode(QWidget* field, int mode) {
    if (field == nullptr || mode < 1 || mode > 8)
        return;
    if (mode == 2) {
        field->setAttribute(Qt::WA_InputMethodEnabled, false);
        return;
    }
    field->setAttribute(Qt::WA_InputMethodEnabled, true);
    Qt::InputMethodHints hints = field->inputMethodHints();
    hints &= ~(Qt::ImhLatinOnly | Qt::ImhPreferLatin);
    if (mode == 3 || mode == 8)
        hints |= Qt::ImhLatinOnly;
    else if (mode == 7)
        hints |= Qt::ImhPreferLatin;
    field->setInputMethodHints(hints);
}

Hourglass::Hourglass() {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

Hourglass::~Hourglass() {
    QGuiApplication::restoreOverrideCursor();
}

} // namespace nv
