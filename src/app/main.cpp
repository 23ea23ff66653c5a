#include "frame/core/app_info.h"
#include "frame/core/message_service.h"
#include "frame/main_window.h"
#include "frame/message_box_service.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    nv::MessageBoxService messages;
    nv::ScopedMessageService useMessageBoxes(&messages);
    nv::MainWindow window;
    nv::SetMainForm(&window);
    window.show();
    const int result = QApplication::exec();
    nv::SetMainForm(nullptr);
    return result;
}
