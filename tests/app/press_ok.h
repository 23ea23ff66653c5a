#pragma once

// The answer of a test that goes past the program's input checks: the check box before the notice
// answered OK, any other dialog refused.

#include "notice/dialogs/input_check_box.h"

#include <QDialog>
#include <QPushButton>

namespace nv::test {

inline int PressOk(QDialog& dialog) {
    if (auto* box = qobject_cast<InputCheckBox*>(&dialog))
        box->button(InputCheckDialogs::Ok)->click();
    else
        dialog.reject();
    return dialog.result();
}

} // namespace nv::test
