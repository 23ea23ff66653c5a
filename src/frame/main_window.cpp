#include "frame/main_window.h"

#include "frame/core/app_info.h"

#include <QMdiArea>

namespace nv {

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent), m_workspace(new QMdiArea(this)) {
    setCentralWidget(m_workspace);
    setWindowTitle(ProgramTitle());
    resize(1024, 720);
}

} // namespace nv
