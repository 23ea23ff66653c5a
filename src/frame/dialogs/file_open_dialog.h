#pragma once

#include "frame/dialogs/file_list_dialog.h"

#include <array>

class QCheckBox;
class QLabel;
class QPushButton;

namespace nv {

// The program's own chooser of a company data file or simulation file to open.  The caller shows
// it modally and then reads SelectFile and Canceled (see FileChoice).
class FileOpenDialog : public FileListDialog {
    Q_OBJECT

public:
    explicit FileOpenDialog(AppSettings& settings, QWidget* parent = nullptr);

    void pressOpen();
    void pressBrowse();
    void pressDelete();
    void pressCancel();

    QPushButton* openButton() const { return m_open; }
    QPushButton* deleteButton() const { return m_delete; }
    QCheckBox* dontShowAgain() const { return m_dontShow; }
    // The information lines: 0 file name, 1 kind, 2 modification time, 3 company name,
    // 4 reading (hidden), 5 closing date.
    QLabel* infoLine(int which) const { return m_info.at(static_cast<std::size_t>(which)); }

protected:
    void listChanged() override;
    void rowSelected(int row) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void finish();

    QPushButton* m_open;
    QPushButton* m_delete;
    QCheckBox* m_dontShow;
    std::array<QLabel*, 6> m_info{};
};

} // namespace nv
