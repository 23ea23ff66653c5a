/*
 * Keeps the editing state of a limit grid. Two flag vectors, indexed by grid row, say which cells
 * take entries, while the amounts stay in the simulation state, indexed by the row's item. Reads
 * fetch views from the family's core.limits, and writes go through an edit of the state. Flags
 * come from the family's rows first and are then overlaid by a definition, so resetFlags has to
 * run before a shorter definition if the previous one's flags are not to linger. An edit checks
 * the flags, works out the new amount and only then stores it.
 */
#include "simulation/models/limit_sheet.h"

#include "simulation/engine/step_grid.h"
#include "simulation/models/case_list.h"

#include <algorithm>

namespace nv {

namespace {

// Empty text passes, which lets commitEdit read a cleared cell as 0. A minus sign, a decimal point
// and full-width digits all fail.
bool isDigits(const QString& text) {
    for (const QChar ch : text)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return false;
    return true;
}

} // namespace

SimLimitSheet::SimLimitSheet(const SimFamily& family, SimulationAccess state)
    : m_family(family), m_state(std::move(state)) {
    // Also gives both vectors their size; the flag accessors index them by row and rely on that.
    resetFlags();
}

SimLimits SimLimitSheet::limits() const {
    // The family hands out spans it could write through; the sheet only reads them here, and
    // every change goes through changeLimits, so that the owner of the state hears of it.
    return m_family.core.limits(const_cast<SimulationState&>(m_state.state()));
}

void SimLimitSheet::changeLimits(const std::function<void(const SimLimits&)>& change) {
    // The spans are fetched inside the edit, from the state it hands over, so the writes land in
    // that state.
    m_state.edit([&](SimulationState& state) { change(m_family.core.limits(state)); });
}

// The vectors are copies, so later edits of the limits do not alter what was taken. A family
// without a step gives a default Tagged.
SimLimitSheet::Entries SimLimitSheet::entries() const {
    const SimLimits l = limits();
    return Entries{{l.lower.begin(), l.lower.end()},
                   {l.upper.begin(), l.upper.end()},
                   l.step != nullptr ? *l.step : Tagged()};
}

void SimLimitSheet::restoreEntries(const Entries& entries) {
    changeLimits([&entries](const SimLimits& l) {
        // Only the common front is written: three saved entries put back into five limits fill
        // items 0 to 2 and leave 3 and 4 as they are.
        std::copy_n(entries.lower.begin(), std::min(entries.lower.size(), l.lower.size()), l.lower.begin());
        std::copy_n(entries.upper.begin(), std::min(entries.upper.size(), l.upper.size()), l.upper.begin());
        // Written directly, since setStepText would reset the limits just put back.
        if (l.step != nullptr)
            *l.step = entries.step;
    });
}

// The item-row test comes first because it keeps the index in range and also hides a flag that a
// definition's string has set on a heading row.
bool SimLimitSheet::lowerFlag(int row) const {
    return isItemRow(row) && m_lowerFlag[static_cast<std::size_t>(row)];
}

bool SimLimitSheet::upperFlag(int row) const {
    return isItemRow(row) && m_upperFlag[static_cast<std::size_t>(row)];
}

bool SimLimitSheet::showsFixedLimits(int r) const {
    return isItemRow(r) && row(r).limitsShown;
}

bool SimLimitSheet::isWorkedOut(int r, int column) const {
    if (!isItemRow(r))
        return false;
    if (column == CurrentColumn)
        return true;
    // An upper cell whose flag is on holds an entry, so it does not count as worked out even where
    // the family supplies upperShown.
    return column == UpperColumn && !upperFlag(r) && static_cast<bool>(m_family.input.upperShown);
}

void SimLimitSheet::resetFlags() {
    m_lowerFlag.assign(m_family.input.rows.size(), false);
    m_upperFlag.assign(m_family.input.rows.size(), false);
    for (std::size_t r = 0; r < m_family.input.rows.size(); ++r) {
        const SimInputRow& row = m_family.input.rows[r];
        m_lowerFlag[r] = row.item >= 0 && row.lowerEditable;
        m_upperFlag[r] = row.item >= 0 && row.upperEditable;
    }
}

// With "101" and five rows, rows 0 and 2 are switched on, row 1 off, and rows 3 and 4 stay as they
// were. Any character other than '1' switches a flag off.
void SimLimitSheet::applyDefinition(const SimDefinition& definition) {
    // One character per grid row from the first row below the headings; rows beyond the strings
    // keep their flags.
    for (qsizetype i = 0; i < definition.rowDown.size() && i < rowCount(); ++i)
        m_lowerFlag[static_cast<std::size_t>(i)] = definition.rowDown[i] == QLatin1Char('1');
    for (qsizetype i = 0; i < definition.rowUp.size() && i < rowCount(); ++i)
        m_upperFlag[static_cast<std::size_t>(i)] = definition.rowUp[i] == QLatin1Char('1');
}

// The result is indexed by item, not by row; rows that share an item are joined, so one flag on
// either is enough. Items outside the family's result columns are skipped, which keeps the index
// in range.
std::vector<bool> SimLimitSheet::flaggedItems() const {
    std::vector<bool> flagged(static_cast<std::size_t>(m_family.columns.items), false);
    for (int r = 0; r < rowCount(); ++r) {
        const int item = row(r).item;
        if (item >= 0 && item < m_family.columns.items && (lowerFlag(r) || upperFlag(r)))
            flagged[static_cast<std::size_t>(item)] = true;
    }
    return flagged;
}

void SimLimitSheet::resetLimits() {
    changeLimits([](const SimLimits& l) {
        for (std::size_t i = 0; i < l.current.size(); ++i) {
            l.lower[i] = l.current[i];
            l.upper[i] = l.current[i];
        }
    });
}

// Goes by the flags as they stand, so a new definition has to be applied before this is called.
// Items that no row names are left alone.
void SimLimitSheet::lockLimits() {
    changeLimits([this](const SimLimits& l) {
        for (int r = 0; r < rowCount(); ++r) {
            if (!isItemRow(r))
                continue;
            const auto item = static_cast<std::size_t>(row(r).item);
            if (!lowerFlag(r))
                l.lower[item] = l.current[item];
            if (!upperFlag(r))
                l.upper[item] = l.current[item];
        }
    });
}

Decimal SimLimitSheet::step() const {
    // A family whose limits are not amounts (the employee count) has no step.
    const Tagged* step = limits().step;
    return step != nullptr ? RecordAmount(*step) : Decimal();
}

bool SimLimitSheet::setStepText(const QString& text) {
    QString plain = text.trimmed();
    plain.remove(QLatin1Char(','));
    const Decimal value = Decimal::parse(plain).value_or(Decimal()).abs();
    // The comparison uses the cleaned value: with a step of 1000, typing "1,000" or "-1000"
    // changes nothing and keeps the entered limits. The null test also guards the dereference
    // below.
    if (value == step() || limits().step == nullptr)
        return false;
    changeLimits([&value](const SimLimits& l) { *l.step = Tagged(value); });
    resetLimits();
    return true;
}

QString SimLimitSheet::stepText() const {
    return GroupedAmountText(step());
}

bool SimLimitSheet::takesEntries(int r, int column) const {
    if (!isItemRow(r))
        return false;
    if (column == LowerColumn)
        return lowerFlag(r);
    if (column == UpperColumn)
        return upperFlag(r);
    return false;
}

// step() gives 0 for a family without a step, so its cells are refused here even when their flags
// are on.
bool SimLimitSheet::canEdit(int r, int column) const {
    return takesEntries(r, column) && step() > Decimal();
}

bool SimLimitSheet::commitEdit(int r, int column, const QString& text) {
    if (!canEdit(r, column))
        return false;
    QString plain = text.trimmed();
    plain.remove(QLatin1Char(','));
    // Tested after trimming and removing separators: " 1,500 " goes on as 1500, while "-5" and
    // "1.5" are refused with the state untouched.
    if (!isDigits(plain))
        return false;
    const Decimal value = plain.isEmpty() ? Decimal() : Decimal::parse(plain).value_or(Decimal());
    const SimLimits l = limits();
    const auto item = static_cast<std::size_t>(row(r).item);
    const Decimal current = RecordAmount(l.current[item]);
    // The family's own snap replaces SnapToStep entirely, so it has to respect the row's maximum
    // itself. The stored figure may differ from the typed one; true means only that a value was
    // stored.
    const Decimal snapped = m_family.input.snap ? m_family.input.snap(value, current, step(), row(r).maximum)
                                                : SnapToStep(value, current, step(), row(r).maximum);
    changeLimits([&](const SimLimits& changed) {
        (column == LowerColumn ? changed.lower : changed.upper)[item] = Tagged(snapped);
    });
    return true;
}

bool SimLimitSheet::stepLimit(int r, int column, int direction) {
    if (!isItemRow(r))
        return false;
    if (!(column == LowerColumn ? lowerFlag(r) : column == UpperColumn ? upperFlag(r) : false))
        return false;
    const SimLimits l = limits();
    const auto item = static_cast<std::size_t>(row(r).item);
    const Tagged& limit = (column == LowerColumn ? l.lower : l.upper)[item];
    // The step is added to the stored limit without snapping, so 1,250 with a step of 500 goes to
    // 1,750. A move past the bound is refused, not shortened: at 900 with a step of 200 and a
    // maximum of 1,000, "+" leaves 900. A direction of 0 counts as "-".
    const Decimal moved = RecordAmount(limit) + (direction > 0 ? step() : -step());
    // "+" stops at the row's largest limit and "-" at 0, each only in its own direction: a current
    // amount above the row's largest limit (a figure of more places than the row's limits take)
    // still steps down.
    if (direction > 0 ? moved > row(r).maximum : moved < Decimal())
        return false;
    changeLimits([&](const SimLimits& changed) {
        (column == LowerColumn ? changed.lower : changed.upper)[item] = Tagged(moved);
    });
    return true;
}

// A heading row has item -1, which would turn into a huge index if cast, so it gets a default
// Tagged instead.
Tagged SimLimitSheet::lower(int r) const {
    return isItemRow(r) ? limits().lower[static_cast<std::size_t>(row(r).item)] : Tagged();
}

Tagged SimLimitSheet::current(int r) const {
    return isItemRow(r) ? limits().current[static_cast<std::size_t>(row(r).item)] : Tagged();
}

Tagged SimLimitSheet::upper(int r) const {
    return isItemRow(r) ? limits().upper[static_cast<std::size_t>(row(r).item)] : Tagged();
}

QString SimLimitSheet::cellText(int r, int column) const {
    // Only the range is tested here, because heading rows still show their label; row() throws on
    // an index out of range.
    if (r < 0 || r >= rowCount())
        return {};
    switch (column) {
    case LabelColumn:
        return row(r).text;
    case LowerColumn:
        if (showsFixedLimits(r))
            return GroupedAmountText(RecordAmount(current(r)));
        return lowerFlag(r) ? GroupedAmountText(RecordAmount(lower(r))) : QString();
    case CurrentColumn:
        return isItemRow(r) ? PlainAmountText(RecordAmount(current(r))) : QString();
    case UpperColumn:
        // Asked before the fixed limits, so a figure of the family's own wins over the current
        // value in this column.
        if (isWorkedOut(r, UpperColumn))
            return GroupedAmountText(m_family.input.upperShown(m_state.state(), row(r).item));
        if (showsFixedLimits(r))
            return GroupedAmountText(RecordAmount(current(r)));
        return upperFlag(r) ? GroupedAmountText(RecordAmount(upper(r))) : QString();
    default:
        return {};
    }
}

// With three rows: (0, lower) to (0, upper) to (1, lower), and so on until (2, upper), which gives
// no cell. It knows only the number of rows, so the target can be a heading row.
SimLimitCell SimLimitSheet::EnterWalk(int row, int column, int rows) {
    if (row < 0 || row >= rows)
        return {};
    if (column < UpperColumn)
        return {row, UpperColumn};
    if (row + 1 < rows)
        return {row + 1, LowerColumn};
    return {};
}

SimLimitCell SimLimitSheet::DownWalk(int row, int column, int rows) {
    return row >= 0 && row + 1 < rows ? SimLimitCell{row + 1, column} : SimLimitCell{};
}

SimLimitCell SimLimitSheet::enterTarget(int r, int column) const {
    return m_family.input.enterMove ? m_family.input.enterMove(r, column, rowCount()) : SimLimitCell{};
}

QString SimLimitSheet::wholeText(int r) const {
    if (!hasWholeColumn() || !isItemRow(r))
        return {};
    return GroupedAmountText(m_family.input.wholeAmount(m_state.state(), row(r).item));
}

StartResult SimLimitSheet::start(const ReviewModel& model, const SimChoice& choice) {
    StartResult r;
    // The checks, a possible reset of the limits and the stored count share one edit. A refusal
    // leaves SimComboCount at its earlier value.
    m_state.edit([&](SimulationState& state) {
        r = m_family.input.start ? m_family.input.start(state, model, choice)
                                 : StartOdometerFamily(m_family, state);
        if (r.ok)
            state.SimComboCount = static_cast<std::int32_t>(r.comboCount);
    });
    return r;
}

} // namespace nv
