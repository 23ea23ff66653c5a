#include "frame/automation/deferred_messages.h"

namespace nv {

DeferredMessages::DeferredMessages()
    : m_target(CurrentMessageService()), m_previous(SetThreadMessageService(this)) {}

DeferredMessages::~DeferredMessages() {
    release();
}

Answer DeferredMessages::show(const MessageRequest& request) {
    if (request.buttons != MessageButtons::OK)
        return m_target.show(request);
    m_held.push_back(request);
    return Answer::OK;
}

QStringList DeferredMessages::texts() const {
    QStringList out;
    for (const MessageRequest& request : m_held)
        out << request.text;
    return out;
}

void DeferredMessages::release() {
    if (!m_installed)
        return;
    m_installed = false;
    SetThreadMessageService(m_previous);
    // Taken out first: a message shown now may run an event loop in which another command
    // installs its own holder.
    const std::vector<MessageRequest> held = std::move(m_held);
    m_held.clear();
    for (const MessageRequest& request : held)
        m_target.show(request);
}

} // namespace nv
