#pragma once

#include "platform/message_service.h"

#include <QStringList>

#include <vector>

namespace nv {

// Holds back the notices that a client's command shows (a message with only an OK button) so
// that the client gets its answer first and the user sees them after; questions still go to the
// user at once, as the command needs their answer to go on.  Installed for the duration of one
// command, for the GUI thread that runs it (a worker's messages keep their own way); release()
// passes what it held back to the service that was installed before.
class DeferredMessages final : public MessageService {
public:
    DeferredMessages();
    ~DeferredMessages() override;
    DeferredMessages(const DeferredMessages&) = delete;
    DeferredMessages& operator=(const DeferredMessages&) = delete;

    Answer show(const MessageRequest& request) override;

    // The texts held back so far, in order.
    QStringList texts() const;
    // Puts the previous service back and shows it what was held back.
    void release();

private:
    MessageService& m_target;   // where questions go now and held notices go later
    MessageService* m_previous; // the thread's service before (nullptr: the one for all)
    bool m_installed = true;
    std::vector<MessageRequest> m_held;
};

} // namespace nv
