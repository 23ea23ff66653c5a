#pragma once

namespace nv {

// Failures inside a calculation step (a rounding that overflows, a value that is not a number).
// The step is skipped and the calculation goes on; the user is told once.
enum class CalcError { Overflow, TypeMismatch, DivideByZero };

// Reports a calculation failure: at once through the error reporter, or, while a
// CalcErrorBatch is alive, once when the outermost batch ends.
void ReportCalcError(CalcError error);

// Collects the failures of one run of a calculation (a whole simulation may evaluate thousands of
// cases) so that the user sees one message instead of one per case.  Nests.
class CalcErrorBatch {
public:
    CalcErrorBatch();
    ~CalcErrorBatch();
    CalcErrorBatch(const CalcErrorBatch&) = delete;
    CalcErrorBatch& operator=(const CalcErrorBatch&) = delete;
};

} // namespace nv
