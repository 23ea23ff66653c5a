#pragma once

#include "frame/main/main_window.h"
#include "frame/session/session.h"

namespace nv {

// The file choosers of the file commands on the common file dialogs.
class CommonFileDialogs : public FileChoosers, public SessionDialogs {
public:
    explicit CommonFileDialogs(QWidget* owner) : m_owner(owner) {}

    QString chooseOpenFile(bool ownDialog, const QString& folder) override;
    QString chooseSaveFile(const QString& currentPath) override;
    QString chooseHistoryFile(const QString& proposal) override;

private:
    QWidget* m_owner;
};

} // namespace nv
