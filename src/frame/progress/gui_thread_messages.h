#pragma once

#include "platform/message_service.h"

#include <QMetaObject>
#include <QObject>

#include <functional>
#include <utility>

namespace nv {

// Asks the messages of a worker thread on the GUI thread, through the service the GUI thread had
// when this was made, and waits there for the answer: a message box belongs to the GUI thread.
class GuiThreadMessages final : public MessageService {
public:
    // `beforeEach`, when given, runs on the GUI thread before each message opens.
    explicit GuiThreadMessages(QObject* guiObject, std::function<void()> beforeEach = {})
        : m_gui(guiObject), m_previous(CurrentMessageService()), m_beforeEach(std::move(beforeEach)) {}
    Answer show(const MessageRequest& request) override {
        Answer answer = Answer::OK;
        QMetaObject::invokeMethod(
            m_gui,
            [&] {
                if (m_beforeEach)
                    m_beforeEach();
                answer = m_previous.show(request);
            },
            Qt::BlockingQueuedConnection);
        return answer;
    }

private:
    QObject* m_gui;
    MessageService& m_previous;
    std::function<void()> m_beforeEach;
};

} // namespace nv
