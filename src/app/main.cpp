#include "frame/main_window.h"
#include "frame/message_box_service.h"
#include "platform/app_info.h"
#include "platform/message_service.h"

#include <QApplication>
#include <QStringList>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(nv::AppTitle());
    nv::MessageBoxService messages;
    nv::ScopedMessageService useMessageBoxes(&messages);

    nv::MainWindow window;
    nv::SetMainForm(&window);
    if (!window.initialise())
        return 1;
    window.show();
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() > 1)
        window.openFile(arguments.at(1));
    const int result = QApplication::exec();
    nv::SetMainForm(nullptr);
    return result;
}
