// Placeholder definitions until the engine lands.
#include "simulation/engine/case_scoring.h"
#include "simulation/engine/family_module.h"
#include "simulation/engine/income_table.h"
#include "simulation/engine/simulation_log.h"
#include "simulation/engine/step_grid.h"

namespace nv {
std::int64_t ItemValueCount(const OdometerItem&) {
    return 1;
}
// Gives 1 whatever the items, an empty span included, so the optional always holds a value.
std::optional<std::int64_t> CountCombinations(std::span<const OdometerItem>) {
    return 1;
}
// The units become the amount unchanged, with no scale applied.
Decimal OdometerGrid::toAmount(std::int64_t units) const {
    return Decimal(units);
}
// Forms no grid for any limits, so callers must handle the empty optional.
std::optional<OdometerGrid> MakeOdometerGrid(std::span<const Tagged>, std::span<const Tagged>,
                                             std::span<const Tagged>, const Tagged&) {
    return std::nullopt;
}
// Neither the rule, the cancel token nor the progress sink is consulted; the result is a
// value-initialized one.
EnumerationResult Enumerate(std::span<const OdometerItem>, const KeptRule&, std::int64_t, const CancelToken*,
                            const ProgressSink&) {
    return {};
}
ScoreWorkspace::ScoreWorkspace(const ScoreBase& b) : base(b), work(b.work), sheet(b.sheet) {}
double CaseScore(const Scores&) {
    return 0;
}
// The callback is not called, so cases keep whatever score they came with.
void ScoreCases(std::int64_t, const ScoreBase&, const std::function<void(ScoreWorkspace&, std::int64_t)>&,
                int, const CancelToken*) {}
// Answers false for every walk, whatever the counts or the flag.
bool ConfirmCases(const EnumerationResult&, std::int64_t, std::int64_t, bool) {
    return false;
}
QString EnumerationStatusText(std::int64_t) {
    return {};
}
QString SearchCountText(std::int64_t, std::int64_t) {
    return {};
}
QString SortingStatusText() {
    return {};
}
void SetIncomeTableForProfit(ZeigakuSheetData&, const Decimal&, const Decimal&) {}
IncomeTableSnapshot TakeIncomeTable(const ZeigakuSheetData&) {
    return {};
}
void RestoreIncomeTable(ZeigakuSheetData&, const IncomeTableSnapshot&) {}
QString SimLogFileName(SimLogFile) {
    return {};
}
QString SimLogPath(SimLogFile) {
    return {};
}
QString SimLogTitle(std::int32_t) {
    return {};
}
QString JoinLogFields(const QStringList&) {
    return {};
}
QString FormatLogAmount(const Decimal&) {
    return {};
}
QByteArray BuildLogEntry(const QString&, const QStringList&) {
    return {};
}
// Writes nothing and returns false for every entry.
bool AppendLogEntry(SimLogFile, const QString&, const QStringList&) {
    return false;
}
QString SimLogFailureMessage() {
    return {};
}
void ResetSimLogFailureReport() {}
// Gives the base for any target, which is what the version in step_grid.cpp gives only for a step
// of 0.
Decimal SnapToStep(const Decimal&, const Decimal& base, const Decimal&, const Decimal&) {
    return base;
}
Tagged SnapToStep(const Tagged&, const Tagged& base, const Tagged&, const Tagged&) {
    return base;
}
// Returns a value-initialized Decimal for any fineness; a fineness of 0 does not throw StepFailed
// here.
Decimal AutoStep(const Decimal&, int) {
    return {};
}
} // namespace nv
