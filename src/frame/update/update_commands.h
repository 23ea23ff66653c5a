#pragma once

// The update check as the start-up and the Help menu run it: the questions, the interval window
// and the messages around RunUpdate.

#include <QDate>

#include <functional>

class QWidget;

namespace nv {

// The start-up's check.  It runs after the password lock, so that no one who cannot open the
// program can start an installer through it.  True when an installer was started: the program
// must then end at once.
bool RunStartupUpdateCheck(QDate today = QDate::currentDate());

// The Help menu's "IDM_UPDATE": runs the updater with `mainWindow` disabled meanwhile; an
// installer is only started once `closeMainWindow` has closed the main window.  Without an
// updater in the settings it says that updates come through the system's package manager.
// True when an installer was started.
bool RunUpdateCommand(QWidget* mainWindow, std::function<bool()> closeMainWindow);

// "IDM_UPDATESETTING": the interval window with the menu's lead text.
void ShowUpdateIntervalCommand(QWidget* parent);

} // namespace nv
