#include "frame/automation/program_state.h"

#include "frame/progress/progress_frame.h"
#include "frame/stand_in_window.h"

#include <QApplication>
#include <QWidget>

namespace nv {

namespace {

// A progress window on the screen (a print under way, a simulation run), or one whose run is
// under way before the window shows; null when none is.  A print's progress window is not modal:
// the program's other windows stay as they are while it runs, but its job pumps the event loop,
// so it counts as much as a modal one.
QWidget* ProgressWindowShown() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // The caption found must be the window's own, not that of a progress window it owns.
        const bool up = window->isVisible() || WorkUnderWay(*window);
        const QWidget* caption = up ? ProgressCaption(window) : nullptr;
        if (caption != nullptr && caption->window() == window)
            return window;
    }
    return nullptr;
}

} // namespace

ProgramState ProgramState::read(ProgramPhase phase, const QWidget* mainWindow) {
    ProgramState state;
    state.m_phase = phase;
    state.m_modal = QApplication::activeModalWidget();
    state.m_progress = ProgressWindowShown();
    if (phase == ProgramPhase::Up && mainWindow != nullptr) {
        state.m_main = const_cast<QWidget*>(mainWindow);
        state.m_preview = WindowStandingInFor(mainWindow);
    }
    return state;
}

QWidget* ProgramState::frontWindow() const {
    if (m_phase != ProgramPhase::Up)
        return nullptr;
    if (m_modal != nullptr)
        return m_modal;
    if (m_progress != nullptr)
        return m_progress;
    if (m_preview != nullptr)
        return m_preview;
    return m_main;
}

void BringToFront(QWidget* window) {
    // A hidden window stays hidden: the main window behind a preview comes back when the preview
    // goes, and one that passed its close request must not come back at all.
    if (window == nullptr || !window->isVisible())
        return;
    if (window->isMinimized())
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->raise();
    window->activateWindow();
}

} // namespace nv
