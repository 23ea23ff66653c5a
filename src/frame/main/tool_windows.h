#pragma once

// The windows of the Tool and Help menus (options, rank tables, password, version, update) as the
// main window's commands: each registers its service with the command router, and what a window
// changed reaches the open data through the Session.

#include "frame/main/child_capabilities.h"

#include <QObject>

class QWidget;

namespace nv {

class MainWindow;
class RankEditorWindow;
class Session;

// Registers the services of these windows with the main window's router.
void RegisterToolWindows(MainWindow& window);

// The options command: the options dialog on a copy of the settings; what it leaves (OK, or the
// limits that Cancel keeps) goes to the Session, and a change of the calculation methods marks
// the data as changed and recalculates.  True when the dialog was confirmed.
bool RunOptionsCommand(Session& session, QWidget* parent);

// The rank settings command: the rank editor on the working rank table.  While it is open the
// router sends it the clipboard and row commands, and its pop-up is the main window's.
void RunRankEditorCommand(MainWindow& window);

// The password command: the password window; an accepted change reaches the Session's settings,
// so that the settings saved at the end hold it.
void RunPasswordCommand(Session& session, QWidget* parent);

// The rank editor as the router's edit target: the main window's clipboard and row commands
// reach the editor's own members.
class RankEditTarget : public QObject, public ClipboardCommands, public RowCommands {
    Q_OBJECT
public:
    explicit RankEditTarget(RankEditorWindow& editor) : m_editor(editor) {}

    void fncCut() override;
    void fncCopyDat() override;
    void fncPaste() override;
    void fncDelete() override;
    void AddRow() override;
    void InsertRow() override;
    void DeleteRow() override;

private:
    RankEditorWindow& m_editor;
};

} // namespace nv
