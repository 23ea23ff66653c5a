#pragma once

// What the program's own open and save dialogs share: the folder row with its change button, the
// six-column file list with its sorting and remembered column widths, and the public members
// that the caller reads after the dialog has closed.

#include "frame/dialogs/data_file_list.h"
#include "frame/dialogs/file_dialogs.h"

#include <QDialog>

#include <vector>

class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace nv {

struct AppSettings;
class GridModel;
class GridView;

class FileListDialog : public QDialog {
    Q_OBJECT

public:
    ~FileListDialog() override;

    QString SelectFile;
    bool Canceled = true;
    FileChoice choice() const { return FileChoice{SelectFile, Canceled}; }

    const DataFileList& list() const { return m_list; }
    GridView* listView() const { return m_view; }
    QLineEdit* folderField() const { return m_folder; }
    // The selected entry, or -1.
    int selectedRow() const;
    void selectRow(int row);

    // The buttons' actions, callable without a modal loop.
    void changeFolder();
    void sortByColumn(int column);

protected:
    FileListDialog(AppSettings& settings, ListingPurpose purpose, QString widthSetting, QString folderTitle,
                   QWidget* parent);

    // Lists the data folder again.
    void refill();
    // Asks and deletes the file of entry `row` (see DataFileList::deleteEntry), then updates the
    // list.  True when it was deleted.
    bool deleteEntry(int row);
    // After each fill and each change of the list.
    virtual void listChanged() {}
    virtual void rowSelected(int /*row*/) {}

    // The layout below the folder row, with the list in it.
    QVBoxLayout* body() const { return m_body; }
    AppSettings& settings() const { return m_settings; }
    void closeEvent(QCloseEvent* event) override;
    // Fits the dialog to its columns once more on its screen, now that its frame can be known.
    void showEvent(QShowEvent* event) override;

private:
    AppSettings& m_settings;
    DataFileList m_list;
    QString m_widthSetting;
    QString m_folderTitle;
    QLineEdit* m_folder;
    QPushButton* m_change;
    GridModel* m_model;
    GridView* m_view;
    QVBoxLayout* m_body;
    bool m_resorting = false;       // the selection follows its file after a sort
    std::vector<int> m_wholeWidths; // each column's width with its every text on one line

    // Widens the dialog until every column shows whole and in sight beside the list's scroll bar,
    // as far as the screen allows; where the screen is too narrow, the names (file, company,
    // reading) take what is left and wrap onto more lines, their rows grown to show them whole.
    void fitToColumns();
};

// The six captions and default widths of the list.
QStringList FileListCaptions();
std::vector<int> FileListDefaultWidths();

} // namespace nv
