#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace nv {

// The icon a message box shows.
enum class MessageIcon { None, Information, Warning, Critical, Question };

// The buttons a message box offers.
enum class MessageButtons { OK, OKCancel, YesNo, YesNoCancel };

// The button the user chose (or the one a closed box counts as).
enum class Answer { OK, Cancel, Yes, No };

// One message box or question.  An empty title means "no title of its own": ShowMessage then
// gives it ProgramTitle().  The help file and context travel with the errors that name them.
struct MessageRequest {
    QString title;
    QString text;
    MessageIcon icon = MessageIcon::None;
    MessageButtons buttons = MessageButtons::OK;
    // The button that Enter presses; unset or not one of `buttons` means the first button.
    std::optional<Answer> defaultButton;
    QString helpFile;
    int helpContext = 0;
    // The question comes without the user's doing (a file another start hands over): only what
    // the user gives it once it is up answers it, not a key held or given before it came.
    bool unasked = false;
    // Set for a question that may stop being wanted while it is up (whoever it asks for went):
    // asked every moment, and once it says false the question goes unanswered (Cancel).
    std::function<bool()> stillWanted;
};

// The default button that actually applies to a request (the first button when the request's
// own default is unset or not among its buttons).
Answer EffectiveDefaultButton(const MessageRequest& request);
// Whether `answer` is one of the buttons of `buttons`.
bool IsAnswerOf(MessageButtons buttons, Answer answer);

// The one seam through which every message box and question of the program goes.  The frame
// installs the widget implementation; tests install a RecordingMessageService; without either,
// a fallback writes the message to stderr and answers the default button, so that headless code
// never blocks on a dialog.
class MessageService {
public:
    virtual ~MessageService() = default;
    virtual Answer show(const MessageRequest& request) = 0;
};

// The service in use on the calling thread (its own, else the one for all).  Never null: the
// stderr fallback when none was installed.
MessageService& CurrentMessageService();
// Installs a service (not owned; it must outlive its installation).  nullptr restores the
// fallback.  Returns the service that was installed before (nullptr for the fallback).
MessageService* SetMessageService(MessageService* service);

// Installs a service for the calling thread alone (nullptr: the thread follows the one for all
// again).  Returns the thread's service before (nullptr when it had none).
MessageService* SetThreadMessageService(MessageService* service);

// Installs a service for the lifetime of this object and puts back the previous one after.
class ScopedMessageService {
public:
    explicit ScopedMessageService(MessageService* service);
    ~ScopedMessageService();
    ScopedMessageService(const ScopedMessageService&) = delete;
    ScopedMessageService& operator=(const ScopedMessageService&) = delete;

private:
    MessageService* m_previous;
};

// Installs a service for the calling thread alone, for the lifetime of this object: that thread's
// messages go to it, every other thread's to the service installed for all.  A worker thread's
// messages are thus routed (held, or asked on the GUI thread) without touching anyone else's.
class ScopedThreadMessageService {
public:
    explicit ScopedThreadMessageService(MessageService* service);
    ~ScopedThreadMessageService();
    ScopedThreadMessageService(const ScopedThreadMessageService&) = delete;
    ScopedThreadMessageService& operator=(const ScopedThreadMessageService&) = delete;

private:
    MessageService* m_previous;
};

// Shows a message through the current service; an empty title becomes ProgramTitle().
Answer ShowMessage(MessageRequest request);
Answer ShowMessage(const QString& text, MessageIcon icon = MessageIcon::None,
                   MessageButtons buttons = MessageButtons::OK, std::optional<Answer> defaultButton = {},
                   const QString& title = {});

} // namespace nv
