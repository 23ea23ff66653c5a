/*
 * Shows a dialog through one replaceable function kept in a static, or through exec() while that
 * is empty.
 */
#include "frame/options/dialog_runner.h"

#include <QDialog>

#include <utility>

namespace nv {

namespace {
DialogRunner& installed() {
    static DialogRunner runner;
    return runner;
}
} // namespace

int RunDialog(QDialog& dialog) {
    if (const DialogRunner& runner = installed())
        return runner(dialog);
    return dialog.exec();
}

ScopedDialogRunner::ScopedDialogRunner(DialogRunner runner)
    : m_previous(std::exchange(installed(), std::move(runner))) {}

// Nested runners must end in reverse order, or a stale one is put back.
ScopedDialogRunner::~ScopedDialogRunner() {
    installed() = std::move(m_previous);
}

} // namespace nv
