#pragma once

#include "frame/dialogs/file_list_dialog.h"

class QLineEdit;

namespace nv {

// The program's own chooser of the name under which the simulation file is saved.  The caller
// shows it modally and then reads SelectFile and Canceled (see FileChoice).
class FileSaveDialog : public FileListDialog {
    Q_OBJECT

public:
    FileSaveDialog(AppSettings& settings, const QString& dataFileName, QWidget* parent = nullptr);

    void pressSave();
    void pressCancel();

    QLineEdit* nameField() const { return m_name; }

protected:
    void rowSelected(int row) override;

private:
    QLineEdit* m_name;
};

} // namespace nv
