#pragma once

#include "platform/message_service.h"

#include <deque>
#include <initializer_list>
#include <vector>

namespace nv {

// A message service for tests: records every request and answers from a queue of scripted
// answers.  When the queue is empty it answers the fixed answer set by setDefaultAnswer, or else
// the request's own default button, as a user pressing Enter would.
class RecordingMessageService final : public MessageService {
public:
    Answer show(const MessageRequest& request) override;

    void queueAnswer(Answer answer) { m_answers.push_back(answer); }
    void queueAnswers(std::initializer_list<Answer> answers);
    void setDefaultAnswer(std::optional<Answer> answer) { m_defaultAnswer = answer; }

    const std::vector<MessageRequest>& requests() const { return m_requests; }
    std::size_t count() const { return m_requests.size(); }
    // The last request; only valid when count() > 0.
    const MessageRequest& last() const { return m_requests.back(); }
    // Scripted answers that no message has used yet.
    std::size_t pendingAnswers() const { return m_answers.size(); }
    // Forgets the recorded requests and the scripted answers.
    void clear();

private:
    std::vector<MessageRequest> m_requests;
    std::deque<Answer> m_answers;
    std::optional<Answer> m_defaultAnswer;
};

} // namespace nv
