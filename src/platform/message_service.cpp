/*
 * Routes a message to the service in force and hands back the answer. ShowMessage fills in an
 * empty title, then CurrentMessageService picks the calling thread's own service, else the
 * process-wide one, else a writer to stderr that answers at once. Services are held as bare
 * pointers and never deleted here, so whoever installs one keeps it alive until it is replaced and
 * calls already under way have returned. The scoped classes put back the service they found, so
 * nested ones must end in reverse order of creation.
 */
#include "platform/message_service.h"

#include "platform/app_info.h"

#include <atomic>
#include <cstdio>
#include <utility>

namespace nv {

using namespace Qt::StringLiterals;

namespace {

Answer firstButton(MessageButtons buttons) {
    switch (buttons) {
    case MessageButtons::OK:
    case MessageButtons::OKCancel:
        return Answer::OK;
    case MessageButtons::YesNo:
    case MessageButtons::YesNoCancel:
        return Answer::Yes;
    }
    return Answer::OK;
}

const char* iconName(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::None:
        return "";
    case MessageIcon::Information:
        return "information";
    case MessageIcon::Warning:
        return "warning";
    case MessageIcon::Critical:
        return "critical";
    case MessageIcon::Question:
        return "question";
    }
    return "";
}

// Used while no window exists (headless runs, early start-up): nobody can answer, so the
// default button stands, and the text still reaches the log.
class StderrMessageService final : public MessageService {
public:
    Answer show(const MessageRequest& request) override {
        QString text = request.text;
        // The pair goes first: "a\r\nb" becomes "a\nb", whereas replacing the lone "\r" first
        // would give "a\n\nb".
        text.replace(u"\r\n"_s, u"\n"_s).replace(u'\r', u'\n');
        std::fprintf(stderr, "[%s] %s: %s\n", request.title.toUtf8().constData(), iconName(request.icon),
                     text.toUtf8().constData());
        std::fflush(stderr);
        return EffectiveDefaultButton(request);
    }
};

StderrMessageService& fallbackService() {
    static StderrMessageService service;
    return service;
}

// Atomic because one thread may exchange the pointer while others load it; this covers the
// pointer, not the lifetime of the service.
std::atomic<MessageService*>& installedService() {
    static std::atomic<MessageService*> service{nullptr};
    return service;
}

} // namespace

bool IsAnswerOf(MessageButtons buttons, Answer answer) {
    switch (buttons) {
    case MessageButtons::OK:
        return answer == Answer::OK;
    case MessageButtons::OKCancel:
        return answer == Answer::OK || answer == Answer::Cancel;
    case MessageButtons::YesNo:
        return answer == Answer::Yes || answer == Answer::No;
    case MessageButtons::YesNoCancel:
        return answer == Answer::Yes || answer == Answer::No || answer == Answer::Cancel;
    }
    return false;
}

// A default that is not among the buttons is ignored: YesNo with Cancel gives Yes, while OKCancel
// with Cancel gives Cancel.
Answer EffectiveDefaultButton(const MessageRequest& request) {
    if (request.defaultButton && IsAnswerOf(request.buttons, *request.defaultButton))
        return *request.defaultButton;
    return firstButton(request.buttons);
}

namespace {
// Starts as null in each new thread, so a worker does not inherit the override of the thread that
// started it.
thread_local MessageService* threadService = nullptr;
} // namespace

MessageService& CurrentMessageService() {
    if (threadService != nullptr)
        return *threadService;
    MessageService* service = installedService().load();
    return service ? *service : fallbackService();
}

// Returns the service replaced, null if there was none; passing null brings the stderr writer
// back.
MessageService* SetMessageService(MessageService* service) {
    return installedService().exchange(service);
}

ScopedMessageService::ScopedMessageService(MessageService* service)
    : m_previous(SetMessageService(service)) {}

ScopedMessageService::~ScopedMessageService() {
    SetMessageService(m_previous);
}

MessageService* SetThreadMessageService(MessageService* service) {
    return std::exchange(threadService, service);
}

ScopedThreadMessageService::ScopedThreadMessageService(MessageService* service)
    : m_previous(SetThreadMessageService(service)) {}

// Must run on the thread that constructed the object, since it writes the calling thread's
// pointer.
ScopedThreadMessageService::~ScopedThreadMessageService() {
    SetThreadMessageService(m_previous);
}

// Taken by value, so the title can be filled in without changing the caller's request.
Answer ShowMessage(MessageRequest request) {
    if (request.title.isEmpty())
        request.title = ProgramTitle();
    return CurrentMessageService().show(request);
}

Answer ShowMessage(const QString& text, MessageIcon icon, MessageButtons buttons,
                   std::optional<Answer> defaultButton, const QString& title) {
    MessageRequest request;
    request.title = title;
    request.text = text;
    request.icon = icon;
    request.buttons = buttons;
    request.defaultButton = defaultButton;
    return ShowMessage(std::move(request));
}

} // namespace nv
