#pragma once

#include <QMainWindow>

class QMdiArea;

namespace nv {

// The program's one main window: the workspace in which the simulation menu, the result notice
// and the simulation windows open as child windows.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr);

    QMdiArea* workspace() const { return m_workspace; }

private:
    QMdiArea* m_workspace;
};

} // namespace nv
