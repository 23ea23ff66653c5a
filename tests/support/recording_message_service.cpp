/*
 * Logs each request before choosing its answer, so the log also holds messages that no script
 * foresaw.
 */
#include "support/recording_message_service.h"

namespace nv {

Answer RecordingMessageService::show(const MessageRequest& request) {
    m_requests.push_back(request);
    if (!m_answers.empty()) {
        const Answer answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    }
    return m_defaultAnswer ? *m_defaultAnswer : EffectiveDefaultButton(request);
}

void RecordingMessageService::queueAnswers(std::initializer_list<Answer> answers) {
    m_answers.insert(m_answers.end(), answers.begin(), answers.end());
}

// The fixed answer of setDefaultAnswer stays in force; only the log and the queue are emptied.
void RecordingMessageService::clear() {
    m_requests.clear();
    m_answers.clear();
}

} // namespace nv
