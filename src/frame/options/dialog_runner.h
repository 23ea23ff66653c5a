#pragma once

// How the frame's own dialogs are shown modally.  The program shows them with exec(); tests
// install a runner that fills the dialog's fields and presses its buttons instead of waiting on
// a real modal loop.

#include <functional>

class QDialog;

namespace nv {

// Shows `dialog` modally and returns its result (QDialog::Accepted or Rejected).
using DialogRunner = std::function<int(QDialog& dialog)>;

// Through the installed runner, else exec().
int RunDialog(QDialog& dialog);

// Installs a runner for the lifetime of this object and puts back the previous one after.
class ScopedDialogRunner {
public:
    explicit ScopedDialogRunner(DialogRunner runner);
    ~ScopedDialogRunner();
    ScopedDialogRunner(const ScopedDialogRunner&) = delete;
    ScopedDialogRunner& operator=(const ScopedDialogRunner&) = delete;

private:
    DialogRunner m_previous;
};

} // namespace nv
