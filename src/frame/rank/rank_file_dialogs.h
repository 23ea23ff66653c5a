#pragma once

// frmRankFileOpen and frmRankFileSave: the two small dialogs of the rank table editor that list
// the named rank files, open or delete one, and save the tables under a new name.

#include "frame/rank/rank_files.h"

#include <QDialog>

#include <optional>

class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace nv {

class RankFileOpenDialog : public QDialog {
    Q_OBJECT
public:
    RankFileOpenDialog(const QString& folder, const QString& loadFileTitle, QWidget* parent = nullptr);

    RankFileOpenLogic& logic() { return m_logic; }
    QTreeWidget* list() const { return m_list; }
    QPushButton* openButton() const { return m_open; }
    QPushButton* deleteButton() const { return m_delete; }

    void openSelected();
    void deleteSelected();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fill();
    QString selectedName() const;

    RankFileOpenLogic m_logic;
    QTreeWidget* m_list = nullptr;
    QPushButton* m_open = nullptr;
    QPushButton* m_delete = nullptr;
};

class RankFileSaveDialog : public QDialog {
    Q_OBJECT
public:
    RankFileSaveDialog(const QString& folder, const QString& loadFileTitle, const RankTables& tables,
                       QWidget* parent = nullptr);

    RankFileSaveLogic& logic() { return m_logic; }
    QTreeWidget* list() const { return m_list; }
    QLineEdit* nameField() const { return m_name; }

    void saveTyped();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    RankFileSaveLogic m_logic;
    const RankTables& m_tables;
    QTreeWidget* m_list = nullptr;
    QLineEdit* m_name = nullptr;
};

// The dialogs shown modally in the rank folder: the chosen or saved name, nullopt on キャンセル.
std::optional<QString> ChooseRankFileToOpen(const QString& loadFileTitle, QWidget* parent = nullptr);
std::optional<QString> SaveRankFileAs(const QString& loadFileTitle, const RankTables& tables,
                                      QWidget* parent = nullptr);

} // namespace nv
