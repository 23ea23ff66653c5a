#pragma once

// The sale selection's panel: the shared asset table and the order in which the proceeds repay
// the loans and go to cash, moved up and down.

#include <QWidget>

class QListWidget;
class QPushButton;

namespace nv {

class KoteiAssetTable;
class Session;

class KoteiSelPanel : public QWidget {
    Q_OBJECT

public:
    KoteiSelPanel(Session& session, QWidget* parent = nullptr);

    KoteiAssetTable* assetTable() const { return m_table; }
    QListWidget* priorityList() const { return m_list; }
    // The move buttons (0 up, 1 down) act on the selected entry.
    void move(int direction);

private:
    void fillList(int selected);

    Session& m_session;
    KoteiAssetTable* m_table;
    QListWidget* m_list;
};

} // namespace nv
