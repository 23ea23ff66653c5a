#pragma once

#include "frame/main/main_window.h"
#include "frame/session/session.h"

namespace nv {

// The file choosers of the file commands: the program's own open dialog when the option asks for
// it (its browse button falls back to the common dialog), the program's own save dialog for a
// simulation file, and the common save dialog for the history text.  A dialog that changes the
// data folder hands the changed settings back to the session.
class ProgramFileDialogs : public FileChoosers, public SessionDialogs {
public:
    ProgramFileDialogs(QWidget* owner, Session& session) : m_owner(owner), m_session(session) {}

    QString chooseOpenFile(bool ownDialog, const QString& folder) override;
    QString chooseSaveFile(const QString& currentPath) override;
    QString chooseHistoryFile(const QString& proposal) override;

private:
    void keepDataFolder(const AppSettings& changed);

    QWidget* m_owner;
    Session& m_session;
};

} // namespace nv
