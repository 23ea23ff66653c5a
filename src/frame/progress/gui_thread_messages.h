#pragma once

#include "platform/message_service.h"

#include <QMetaObject>
#include <QObject>

namespace nv {

// Asks the messages of a worker thread on the GUI thread, through the service the GUI thread had
// when this was made, and waits there for the answer: a message box belongs to the GUI thread.
class GuiThreadMessages final : public MessageService {
public:
    explicit GuiThreadMessages(QObject* guiObject) : m_gui(guiObject), m_previous(CurrentMessageService()) {}
    Answer show(const MessageRequest& request) override {
        Answer answer = Answer::OK;
        QMetaObject::invokeMethod(
            m_gui, [&] { answer = m_previous.show(request); }, Qt::BlockingQueuedConnection);
        return answer;
    }

private:
    QObject* m_gui;
    MessageService& m_previous;
};

} // namespace nv
