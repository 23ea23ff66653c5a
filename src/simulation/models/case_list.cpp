/*
 * Serves the result grid of any simulation family: it maps grid rows to cases, formats the cells
 * and calculates P per row. What differs between families comes in as functions of SimFamily,
 * several of them optional, so the code tests for them and falls back to a default. fill must run
 * before the row texts are asked for, and fillP after it, because a new fill discards the P
 * values. Reads go through m_state, while ranks, filter count and P values are written through
 * m_access.edit.
 */
#include "simulation/models/case_list.h"

#include "model/score_engine.h"

#include <cmath>
#include <limits>

namespace nv {

namespace {

// Marks a row whose P has not been calculated, so that 0 and ordinary negative values remain valid
// results.
constexpr std::int32_t NoP = std::numeric_limits<std::int32_t>::min();

QString grouped(std::int64_t value) {
    QString digits = QString::number(value < 0 ? -value : value);
    // Commas go in from the right, so the positions still to come do not shift: 1234567 becomes
    // 1234,567 and then 1,234,567. With three digits or fewer the loop does not run.
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, QLatin1Char(','));
    return value < 0 ? QLatin1Char('-') + digits : digits;
}

// The fraction is dropped before the sign or zero tests of the formatters, so 0.9 counts as 0: no
// plus sign, and an empty text in BlankZeroAmountText.
std::int64_t whole(const Decimal& amount) {
    return amount.truncated().toInt64();
}

} // namespace

QString GroupedAmountText(const Decimal& amount) {
    return grouped(whole(amount));
}

QString SignedAmountText(const Decimal& amount) {
    const std::int64_t v = whole(amount);
    return v > 0 ? QLatin1Char('+') + grouped(v) : grouped(v);
}

QString PlainAmountText(const Decimal& amount) {
    return grouped(whole(amount));
}

QString BlankZeroAmountText(const Decimal& amount) {
    const std::int64_t v = whole(amount);
    return v == 0 ? QString() : grouped(v);
}

QString UnformattedAmountText(const Decimal& amount) {
    return QString::number(whole(amount));
}

QString TaxColumnHeading(bool retainedTax) {
    return QStringLiteral("　　　税額　　　\n") +
           (retainedTax ? QStringLiteral("(留保金課税あり)") : QStringLiteral("(留保金課税なし)"));
}

// The parameter state has already been moved from when m_state is set, hence the read through
// m_access. The current tax is taken from the unchanged model once and kept for the current row.
SimCaseList::SimCaseList(const SimFamily& family, SimulationAccess state, int variant,
                         const ReviewModel& unchanged)
    : m_family(family), m_base(std::make_unique<ScoreBase>(MakeScoreBase(unchanged))),
      m_access(std::move(state)), m_state(m_access.state()), m_variant(variant) {
    m_currentTax = m_family.tax.current(unchanged);
    std::vector<bool> all(static_cast<std::size_t>(m_family.columns.items), true);
    setShownItems(all);
}

SimCaseList::~SimCaseList() = default;

// Both parts are needed: the variant must show the tax, and the family must supply the function
// that taxText then calls without a further test.
bool SimCaseList::hasTax() const {
    return m_family.tax.shown(m_variant) && m_family.tax.delta;
}

bool SimCaseList::hasFilter() const {
    return m_family.filter.shown(m_variant) && m_family.filter.profitUnchanged;
}

// The family's own choice goes first: shownItemsIn and shownItems, in that order, replace the
// default. Without them the flags decide, so true, false, true shows items 0 and 2.
void SimCaseList::setShownItems(const std::vector<bool>& flagged) {
    if (m_family.columns.shownItemsIn) {
        m_items = m_family.columns.shownItemsIn(m_state);
        return;
    }
    if (m_family.columns.shownItems) {
        m_items = m_family.columns.shownItems(flagged, m_variant);
        return;
    }
    m_items.clear();
    for (std::size_t i = 0; i < flagged.size(); ++i)
        if (flagged[i])
            m_items.push_back(static_cast<int>(i));
}

std::int64_t SimCaseList::caseCount() const {
    return m_family.core.count(m_state);
}

void SimCaseList::fill(bool filterOn, const std::function<void(std::int64_t walked)>& progress) {
    // The ranks, the current rank and the filter count are written into the run's cases.
    m_access.edit([&](SimulationState& state) { fillIn(state, filterOn, progress); });
}

void SimCaseList::fillIn(SimulationState& state, bool filterOn,
                         const std::function<void(std::int64_t walked)>& progress) {
    const SimFamily& f = m_family;
    m_filterOn = filterOn && hasFilter();
    m_rows.clear();
    const std::int64_t count = f.core.count(state);
    // -1 stands for a case without a row, which is how cases hidden by the filter stay.
    m_rowOfCase.assign(static_cast<std::size_t>(std::max<std::int64_t>(count, 0)), -1);
    m_currentRank = 0;
    // A family with its own list supplies rows and current rank itself; ranks and filter count are
    // not written on this path. A row whose case number is out of range stays in the grid but gets
    // no reverse entry.
    if (f.ownGrid.list) {
        m_rows = f.ownGrid.list(state, m_filterOn, m_currentRank);
        for (std::size_t r = 0; r < m_rows.size(); ++r) {
            if (m_rows[r] >= 0 && m_rows[r] < count)
                m_rowOfCase[static_cast<std::size_t>(m_rows[r])] = static_cast<int>(r);
            if (progress && (r + 1) % 10 == 0)
                progress(static_cast<std::int64_t>(r + 1));
        }
        m_p.assign(m_rows.size(), NoP);
        return;
    }
    std::int32_t unchangedProfit = 0;
    for (std::int64_t c = 0; c < count; ++c) {
        // The rank is the position among all cases, not among the shown ones. If the filter leaves
        // cases 0 and 3, their ranks are still 1 and 4.
        const auto rank = static_cast<std::int32_t>(c + 1);
        f.core.setRank(state, c, rank);
        const bool marked = hasFilter() && f.filter.profitUnchanged(state, c);
        if (marked)
            ++unchangedProfit;
        if (!m_filterOn || marked) {
            m_rowOfCase[static_cast<std::size_t>(c)] = static_cast<int>(m_rows.size());
            m_rows.push_back(c);
        }
        // The current rank goes to the first case whose item changes are all zero; once it is
        // found, later cases skip the comparison.
        bool allZero = m_currentRank == 0;
        for (int i = 0; allZero && i < f.columns.items; ++i)
            allZero = f.columns.itemDelta(state, c, i).isZero();
        if (allZero) {
            m_currentRank = rank;
            f.records.setCurRank(state, rank);
        }
        if (progress && (c + 1) % 10 == 0)
            progress(c + 1);
    }
    if (hasFilter())
        f.records.setFilterCount(state, unchangedProfit);
    // Earlier P values belong to the old rows, so each row starts again without one.
    m_p.assign(m_rows.size(), NoP);
}

int SimCaseList::rowOfCase(std::int64_t c) const {
    if (c < 0 || c >= static_cast<std::int64_t>(m_rowOfCase.size()))
        return -1;
    return m_rowOfCase[static_cast<std::size_t>(c)];
}

// The asterisk marks a case with unchanged profit whether or not the filter is on.
QString SimCaseList::rankText(int row) const {
    const std::int64_t c = caseOfRow(row);
    const QString rank = QString::number(c + 1);
    return hasFilter() && m_family.filter.profitUnchanged(m_state, c) ? QLatin1Char('*') + rank : rank;
}

QString SimCaseList::scoreText(int row) const {
    const std::int64_t c = caseOfRow(row);
    // The difference is rounded, not the two scores: 61.6 against 60.3 gives +1, although the
    // scores alone round to 62 and 60.
    const auto diff = static_cast<std::int64_t>(
        std::llround(m_family.core.score(m_state, c) - m_family.core.curScore(m_state)));
    return diff > 0 ? QLatin1Char('+') + QString::number(diff) : QString::number(diff);
}

QString SimCaseList::taxText(int row) const {
    if (!hasTax())
        return {};
    const Decimal delta = m_family.tax.delta(m_state, caseOfRow(row));
    return m_family.tax.unformatted ? UnformattedAmountText(delta) : SignedAmountText(delta);
}

QString SimCaseList::itemLabel(int shownColumn) const {
    // at() throws for a column that is not shown, so callers must stay within the current item
    // list.
    const int item = m_items.at(static_cast<std::size_t>(shownColumn));
    const SimFamily& f = m_family;
    return f.columns.itemLabelIn ? f.columns.itemLabelIn(m_state, item) : f.columns.itemLabel(item);
}

QString SimCaseList::itemText(int row, int shownColumn) const {
    const int item = m_items.at(static_cast<std::size_t>(shownColumn));
    if (m_family.columns.itemText)
        return m_family.columns.itemText(m_state, caseOfRow(row), item);
    return SignedAmountText(m_family.columns.itemDelta(m_state, caseOfRow(row), item));
}

QString SimCaseList::currentScoreText() const {
    return QString::number(static_cast<std::int64_t>(std::llround(m_family.core.curScore(m_state))));
}

QString SimCaseList::currentTaxText() const {
    if (!hasTax())
        return {};
    return m_family.tax.unformatted ? UnformattedAmountText(m_currentTax) : PlainAmountText(m_currentTax);
}

QString SimCaseList::currentItemText(int shownColumn) const {
    const std::optional<Decimal> current = currentItem(shownColumn);
    return current ? PlainAmountText(*current) : QString();
}

std::optional<Decimal> SimCaseList::currentItem(int shownColumn) const {
    const int item = m_items.at(static_cast<std::size_t>(shownColumn));
    if (m_family.columns.itemCurrentIn)
        return m_family.columns.itemCurrentIn(m_state, m_base->work, item);
    return m_family.columns.itemCurrent(m_state, item);
}

// Clears the old values first, so a negative trade or a family without scoreApply leaves every P
// text empty.
void SimCaseList::fillP(int trade, int threads) {
    m_trade = trade;
    m_currentP.reset();
    m_p.assign(m_rows.size(), NoP);
    if (trade < 0 || !m_family.pColumn.scoreApply)
        return;
    // X1, Z and W of the unchanged data; each case changes X2 and Y only.
    ScoreWorkspace ws(*m_base);
    const ScoreContext context = ws.context();
    CalcYInputs(context, ws.scores);
    CalcX2(context, ws.scores, Decimal(), 0);
    CalcY(context, ws.scores, YChart::NoPositions);
    CalcW(context, ws.scores, Decimal());
    CountGijyutu(context);
    CalcZ(context, ws.scores);
    const int x1 = CalcX1(context, ws.scores, trade, Decimal());
    // A trade beyond the ZScore table counts with a Z of 0.
    const int z = trade < static_cast<int>(ws.scores.ZScore.size())
                      ? ws.scores.ZScore[static_cast<std::size_t>(trade)]
                      : 0;
    const int w = ws.scores.WScore;
    m_currentP = CalcP(x1, ws.scores.X2Score, ws.scores.YScore, z, w);

    const SimFamily& f = m_family;
    const int variant = m_variant;
    std::vector<std::int32_t>& out = m_p;
    const std::vector<std::int64_t>& rows = m_rows;
    const SimulationState& state = m_state;
    // Each call writes only the element of its own row, and the vector is sized beforehand, so the
    // threads need no lock for the results. x1, z and w are fixed before the start and only read.
    ScoreCases(
        static_cast<std::int64_t>(rows.size()), *m_base,
        [&](ScoreWorkspace& space, std::int64_t r) {
            ResetWorkspace(space);
            f.pColumn.scoreApply(space, state, rows[static_cast<std::size_t>(r)], variant);
            ScoreAppliedState(space);
            out[static_cast<std::size_t>(r)] = CalcP(x1, space.scores.X2Score, space.scores.YScore, z, w);
        },
        threads);
    // The values are stored in the records in a single edit after scoring has finished, because
    // the scoring reads the same state.
    if (f.pColumn.setP)
        m_access.edit([&](SimulationState& changed) {
            for (std::size_t r = 0; r < rows.size(); ++r)
                f.pColumn.setP(changed, rows[r], out[r]);
        });
}

// Empty for a row outside the list as well as for one not yet calculated, so pText shows nothing
// in both cases.
std::optional<int> SimCaseList::p(int row) const {
    if (row < 0 || row >= static_cast<int>(m_p.size()) || m_p[static_cast<std::size_t>(row)] == NoP)
        return std::nullopt;
    return m_p[static_cast<std::size_t>(row)];
}

QString SimCaseList::pText(int row) const {
    const std::optional<int> value = p(row);
    return value ? QString::number(*value) : QString();
}

QString SimCaseList::currentPText() const {
    return m_currentP ? QString::number(*m_currentP) : QString();
}

} // namespace nv
