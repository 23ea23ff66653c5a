/*
 * Holds the rules behind the trade lists and input grids: moving trade codes between a sorted pool
 * and a priority list, turning cells into text, and checking typed text before it reaches the
 * settings. TradeChoice works on its own two lists and returns the positions it vacated, so a
 * caller can bring the settings into line. The grid functions check position and column first,
 * then hand the value to the settings' edit functions. KojiSelWorksSheet reads the settings
 * through a reference, which must outlive it, and changes them through its writer; which works
 * were edited is remembered in the sheet alone.
 */
#include "simulation/models/trade_input.h"

#include "simulation/financial/family_common.h"
#include "simulation/models/case_list.h"
#include "simulation/trade/kojidaka/kojidaka_settings.h"
#include "simulation/trade/kojisel/kojisel_simulation.h"
#include "simulation/trade/trade_common.h"

#include <algorithm>
#include <set>

namespace nv {

namespace {

// Empty text passes, since all_of is true for an empty range. The test below 128 turns away
// full-width and other non-ASCII digits, which isDigit accepts.
bool digitsOnly(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit() && c.unicode() < 128; });
}

// The set drops repeats and sorts: {3, 1, 3, 9} with size 5 gives {1, 3}. Both callers need the
// ascending order to erase from the back.
std::vector<int> uniqueRows(std::vector<int> rows, std::size_t size) {
    std::set<int> seen;
    for (int r : rows)
        if (r >= 0 && static_cast<std::size_t>(r) < size)
            seen.insert(r);
    return {seen.begin(), seen.end()};
}

} // namespace

TradeChoice::TradeChoice(std::vector<std::int16_t> applied) : m_applied(std::move(applied)) {
    std::sort(m_applied.begin(), m_applied.end());
}

TradeChoice::TradeChoice(std::vector<std::int16_t> applied, const std::vector<std::int16_t>& earlier)
    : TradeChoice(std::move(applied)) {
    for (const std::int16_t code : earlier) {
        if (m_chosen.size() >= MaxChosen)
            break;
        const auto at = std::find(m_applied.begin(), m_applied.end(), code);
        if (at == m_applied.end())
            continue;
        m_chosen.push_back(code);
        m_applied.erase(at);
    }
}

void TradeChoice::choose(std::vector<int> rows) {
    if (m_applied.empty() || m_chosen.size() >= MaxChosen)
        return;
    // Only the trades chosen move: with none chosen, none moves.
    rows = uniqueRows(std::move(rows), m_applied.size());
    std::vector<int> moved;
    for (int r : rows) {
        if (m_chosen.size() >= MaxChosen)
            break;
        // Codes are copied while the applied list is still whole, so each row means what the
        // caller saw.
        m_chosen.push_back(m_applied[static_cast<std::size_t>(r)]);
        moved.push_back(r);
    }
    // Erasing from the highest row down keeps the lower indexes valid: rows {0, 2} of {10, 20, 30}
    // leave {20}.
    for (auto it = moved.rbegin(); it != moved.rend(); ++it)
        m_applied.erase(m_applied.begin() + *it);
}

std::vector<std::size_t> TradeChoice::unchoose(std::vector<int> rows) {
    rows = uniqueRows(std::move(rows), m_chosen.size());
    std::vector<std::size_t> left;
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        const auto position = static_cast<std::size_t>(*it);
        const std::int16_t code = m_chosen[position];
        m_chosen.erase(m_chosen.begin() + *it);
        // Inserting at the lower bound keeps the list sorted, which the next search here depends
        // on.
        m_applied.insert(std::lower_bound(m_applied.begin(), m_applied.end(), code), code);
        left.push_back(position);
    }
    return left;
}

bool TradeChoice::moveChosen(int row, int direction) {
    // A direction of 0 counts as down.
    const int to = row + (direction < 0 ? -1 : 1);
    if (row < 0 || to < 0 || static_cast<std::size_t>(row) >= m_chosen.size() ||
        static_cast<std::size_t>(to) >= m_chosen.size())
        return false;
    std::swap(m_chosen[static_cast<std::size_t>(row)], m_chosen[static_cast<std::size_t>(to)]);
    return true;
}

QString KojidakaCellText(const KojidakaSimSetData& set, std::size_t position, int column) {
    if (position >= KojidakaTrades)
        return {};
    switch (column) {
    case KojidakaColumn::Kind:
        return TradeText(set.Gyosyu[position]);
    case KojidakaColumn::Step:
        return PlainAmountText(RecordAmount(set.Tani[position]));
    case KojidakaColumn::Lower:
        return PlainAmountText(RecordAmount(set.Lower[position]));
    case KojidakaColumn::Current:
        return PlainAmountText(RecordAmount(set.Current[position]));
    case KojidakaColumn::Upper:
        return PlainAmountText(RecordAmount(set.Upper[position]));
    default:
        return {};
    }
}

bool KojidakaCellEditable(const KojidakaSimSetData& set, std::size_t position, int column) {
    if (position >= KojidakaTrades)
        return false;
    if (column == KojidakaColumn::Step)
        return true;
    if (column == KojidakaColumn::Lower || column == KojidakaColumn::Upper)
        return RecordAmount(set.Tani[position]) > Decimal();
    return false;
}

bool EditKojidakaCell(KojidakaSimSetData& set, std::size_t position, int column, const QString& text) {
    // Commas go before the length is measured, so "1,200" counts as four characters against the
    // limit of ten.
    const QString typed = QString(text).remove(QLatin1Char(',')).trimmed();
    // The editable check also bounds the position and leaves only Step, Lower and Upper, so the
    // else branch below deals with limits alone.
    if (!KojidakaCellEditable(set, position, column) || typed.size() > 10 || !digitsOnly(typed))
        return false;
    const Decimal value = typed.isEmpty() ? Decimal() : Decimal::parse(typed).value_or(Decimal());
    if (column == KojidakaColumn::Step)
        EditKojidakaStep(set, position, value);
    else
        EditKojidakaLimit(set, position, column == KojidakaColumn::Upper, value);
    return true;
}

QString KojiSelWorksSheet::text(int row, int column) const {
    if (row < 0 || row >= Rows || column < 0 || column >= Columns)
        return {};
    if (column == 0) {
        if (row == 0)
            return {};
        // Row 0 is the heading row, so row 1 shows Current[0]. Fractions are cut off, and zero
        // shows as "0" here.
        const std::int64_t v =
            RecordAmount(m_set.Current[static_cast<std::size_t>(row - 1)]).truncated().toInt64();
        return v == 0 ? QStringLiteral("0") : GroupedAmountText(Decimal(v));
    }
    const auto w = static_cast<std::size_t>(column - 1);
    if (row == 0)
        return m_set.WorkGyosyu[w] > 0 ? TradeText(m_set.WorkGyosyu[w]) : QString();
    const int item = row - 1;
    if (KojiSelItemDerived(item) && !m_edited[w])
        return {};
    return BlankZeroAmountText(RecordAmount(m_set.Work(w, static_cast<std::size_t>(item))));
}

bool KojiSelWorksSheet::editable(int row, int column) const {
    return column >= 1 && column < Columns && row >= 0 && row < Rows && !KojiSelItemDerived(row - 1);
}

bool KojiSelWorksSheet::edit(int row, int column, const QString& text) {
    if (!editable(row, column))
        return false;
    const auto w = static_cast<std::size_t>(column - 1);
    if (row == 0) {
        const std::int16_t code = text.isEmpty() ? std::int16_t{0} : TradeCodeFromText(text).value_or(0);
        // The change refers to local variables, so the writer must run it before returning.
        m_write([&](KojiSelSimSetData& set) { EditKojiSelTrade(set, w, code); });
        // Choosing a trade does not mark the work as edited, so its derived amounts stay blank
        // until an amount is entered.
        return true;
    }
    const QString typed = QString(text).remove(QLatin1Char(',')).trimmed();
    m_write([&](KojiSelSimSetData& set) {
        EditKojiSelAmount(set, w, row - 1, digitsOnly(typed) ? typed : QString());
    });
    m_edited.set(w);
    return true;
}

KojiSelWorksSheet::Cell KojiSelWorksSheet::enterTarget(int row, int column) {
    // Rows counted as the item table counts them: 0 trade, 1 amount, 2 advances, 3 receivable, ...
    switch (row) {
    case 0:
    case 1:
    case 4:
    case 5:
    case 6:
        return {row + 1, column};
    case 2:
        return {4, column};
    case 3:
        return {4, 1};
    case 7:
        // Row 7 leads to the trade row of the next work: column 4 goes to column 5, and column 10
        // wraps to column 1.
        return {0, column >= Columns - 1 ? 1 : column + 1};
    default:
        return {};
    }
}

} // namespace nv
