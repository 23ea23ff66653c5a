#pragma once

#include "platform/message_service.h"

class QWidget;

namespace nv {

// Shows the program's messages as modal message boxes over the main window.
class MessageBoxService : public MessageService {
public:
    Answer show(const MessageRequest& request) override;
};

} // namespace nv
