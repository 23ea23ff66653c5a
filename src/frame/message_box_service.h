#pragma once

#include "platform/message_service.h"

class QMessageBox;
class QWidget;

namespace nv {

// Lays a message box's text out on lines broken where Japanese allows (BreakLines: between words,
// never before a closing bracket, small kana or 。、), each within a width a person reads at a
// glance, so that the box does not break them inside a word; and makes the box wide enough for
// its title, which the window manager would otherwise cut.
void FitMessageBox(QMessageBox& box);

// Shows the program's messages as modal message boxes over the main window.
class MessageBoxService : public MessageService {
public:
    Answer show(const MessageRequest& request) override;
};

} // namespace nv
