/*
 * Passes calculation errors to ErrTrap, at once or, while a CalcErrorBatch lives, as one report
 * when the outermost batch ends. The state is shared by the whole process and has no lock.
 */
#include "model/calc_errors.h"

#include "platform/error_reporter.h"

#include <optional>

namespace nv {

namespace {

struct BatchState {
    int depth = 0;
    std::optional<CalcError> first;
};

BatchState& state() {
    static BatchState s;
    return s;
}

AppError toAppError(CalcError error) {
    switch (error) {
    case CalcError::Overflow:
        return AppError(6, QStringLiteral("オーバーフローしました。"));
    case CalcError::TypeMismatch:
        return AppError(13, QStringLiteral("型が一致しません。"));
    case CalcError::DivideByZero:
        return AppError(11, QStringLiteral("0 で除算しました。"));
    }
    return AppError(6, QStringLiteral("オーバーフローしました。"));
}

} // namespace

void ReportCalcError(CalcError error) {
    BatchState& s = state();
    if (s.depth > 0) {
        // Later errors of the batch are dropped: an overflow followed by a division by zero
        // reports only the overflow.
        if (!s.first)
            s.first = error;
        return;
    }
    ErrTrap(toAppError(error));
}

CalcErrorBatch::CalcErrorBatch() {
    ++state().depth;
}

CalcErrorBatch::~CalcErrorBatch() {
    BatchState& s = state();
    if (--s.depth == 0 && s.first) {
        const CalcError error = *s.first;
        // Cleared before ErrTrap runs, so that a batch opened during the report does not find this
        // error again.
        s.first.reset();
        ErrTrap(toAppError(error));
    }
}

} // namespace nv
