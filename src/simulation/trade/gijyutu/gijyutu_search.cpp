/*
 * Looks for ways to move staff between trades so that chosen trades climb in the Z table, then
 * works one of them out and stores it. SearchGijyutu values the trades and fills the list of step
 * combinations in the simulation state; ReassignGijyutu takes one by its number and writes the new
 * trade pairs there, leaving the model as it is. PutGijyutuNewCodes copies those pairs into the
 * working data, and KeepGijyutuResult adds the log entry and new scores around it. The calls must
 * come in that order and with the same search result, because steps are matched to chosen trades
 * by position.
 */
#include "simulation/trade/gijyutu/gijyutu_search.h"

#include "model/score_engine.h"
#include "model/shikaku_lookup.h"
#include "model/staff_average.h"
#include "model/string_table.h"
#include "model/trade_slots.h"
#include "simulation/engine/simulation_log.h"
#include "simulation/financial/family_common.h"

#include <algorithm>
#include <optional>

namespace nv {

namespace {

// These codes are kept apart from the certified qualifications: they add nothing to the certified
// value, and they mark the line whose trade pair may be changed.
bool isExperienceCode(std::int16_t q) {
    return (q >= 1 && q <= 4) || q == 99;
}

bool isContinued(const GijyutuLineData& line) {
    return line.LineMark.size() == 1 && line.LineMark.front() == u'+';
}

// A negative page count becomes 0 and one above the list's size is cut to it, so page indexes stay
// valid.
std::size_t rosterPages(const WorkingData& work) {
    return std::min(work.GijyutuList.size(),
                    static_cast<std::size_t>(std::max<int>(work.GijyutuListPages, 0)));
}

bool validTrade(int number) {
    return number >= 1 && number <= TradeCount;
}

// The persons of the roster: lines first..last of a page, a line marked "+" continuing the person
// above; the last line of a page always ends a person.
template <class F> void forEachPerson(const WorkingData& work, F&& f) {
    for (std::size_t page = 0; page < rosterPages(work); ++page) {
        const GijyutuPage& lines = work.GijyutuList[page];
        std::size_t first = 0;
        for (std::size_t line = 0; line < GijyutuLinesPerPage; ++line) {
            const bool continues = line + 1 < GijyutuLinesPerPage && isContinued(lines[line + 1]);
            if (continues)
                continue;
            f(page, first, line);
            first = line + 1;
        }
    }
}

// A lookup built here is stored in the caller's `own`, so `own` must live as long as the returned
// reference is used.
const ShikakuLookup& lookupOf(const ScoringTables& tables, std::optional<ShikakuLookup>& own) {
    if (const ShikakuLookup* prepared = PreparedShikakuLookup(tables))
        return *prepared;
    own = BuildShikakuLookup(tables);
    return *own;
}

// The oldest period has none before it and so is not averaged. This also keeps CurPeriod + 1 below
// ReviewPeriods for previousValue, which is called only when this holds.
bool averagedOf(const CompanyData& company) {
    const std::size_t base = company.CurPeriod;
    return base < ReviewPeriods - 1 && IsTwoPeriodStaffAverage(company.ShinsaRecord[base].Base);
}

// Counts of 3, 4 and 2 give 5*3 + 2*4 + 2 = 25. The sum is 64-bit so that large counts do not
// overflow.
std::int64_t previousValue(const CompanyData& company, std::size_t slot) {
    const auto& before = company.GijyutuRecord[company.CurPeriod + 1u].PersonCount;
    return 5 * std::int64_t{before(0, slot)} + 2 * std::int64_t{before(1, slot)} + before(2, slot);
}

// The value of the certified staff alone, averaged with the whole previous value when averaged.
std::array<std::int32_t, TradeCount> certifiedValues(const ReviewModel& model) {
    std::optional<ShikakuLookup> own;
    const ShikakuLookup& lookup = lookupOf(model.tables, own);
    std::array<std::int64_t, TradeCount> points{};
    const WorkingData& work = model.work;
    forEachPerson(work, [&](std::size_t page, std::size_t first, std::size_t last) {
        // A person counts once per trade, with the best qualification: codes worth 5 and 2 in the
        // same trade add 5, not 7.
        std::array<std::uint8_t, TradeCount> best{};
        for (std::size_t line = first; line <= last; ++line)
            for (const std::int16_t q : work.GijyutuList[page][line].LineQual) {
                if (q == 0 || isExperienceCode(q))
                    continue;
                if (const ShikakuLookup::Points* p = lookup.find(q))
                    for (std::size_t s = 0; s < TradeCount; ++s)
                        best[s] = std::max(best[s], (*p)[s]);
            }
        for (std::size_t s = 0; s < TradeCount; ++s)
            if (best[s] == 5 || best[s] == 2 || best[s] == 1)
                points[s] += best[s];
    });
    const bool averaged = averagedOf(*model.data);
    std::array<std::int32_t, TradeCount> values{};
    for (std::size_t s = 0; s < TradeCount; ++s) {
        // The division drops the fraction: 31 points now and 20 before give 25.
        const std::int64_t v = averaged ? (points[s] + previousValue(*model.data, s)) / 2 : points[s];
        values[s] = static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
    }
    return values;
}

// The trades a person counts in through a certified qualification.
std::array<bool, TradeCount> certifiedTrades(const WorkingData& work, const ShikakuLookup& lookup,
                                             std::size_t page, std::size_t first, std::size_t last) {
    std::array<bool, TradeCount> certified{};
    for (std::size_t line = first; line <= last; ++line)
        for (const std::int16_t q : work.GijyutuList[page][line].LineQual) {
            if (q == 0 || isExperienceCode(q))
                continue;
            if (const ShikakuLookup::Points* p = lookup.find(q))
                for (std::size_t s = 0; s < TradeCount; ++s)
                    certified[s] = certified[s] || (*p)[s] > 0;
        }
    return certified;
}

// The first row, from the top, whose lower bound the value reaches; nullopt below every row.
std::optional<int> bracketOf(const ScoringTables& tables, std::int32_t value) {
    // The first match is the right row only while the bounds fall from the top down. With bounds
    // 100, 50 and 10, a value of 60 gives row 1.
    for (int r = 0; r < ZTableRows; ++r)
        if (tables.ZTable[static_cast<std::size_t>(r)].Bound <= value)
            return r;
    return std::nullopt;
}

// A row outside the table reads the nearest end row, so a trade below every bracket can still be
// given a target.
std::int32_t boundOf(const ScoringTables& tables, int row) {
    return tables.ZTable[static_cast<std::size_t>(std::clamp(row, 0, ZTableRows - 1))].Bound;
}

} // namespace

std::vector<int> GijyutuAppliedTrades(const CompanyData& company) {
    std::vector<int> numbers;
    const auto& applied = company.ShinsaRecord[company.CurPeriod].Base.AppliedTrade;
    // Slots count from 0 and trade numbers from 1, so an entry in slot 0 gives trade 1.
    for (int slot = 0; slot < TradeCount; ++slot)
        if (applied[static_cast<std::size_t>(slot)] != 0)
            numbers.push_back(slot + 1);
    return numbers;
}

// The number is padded to two digits: trade 3 gives "03 " followed by string 553.
QString GijyutuTradeText(int tradeNumber) {
    return QStringLiteral("%1 ").arg(tradeNumber, 2, 10, QLatin1Char('0')) + LoadResString(550 + tradeNumber);
}

void RecordGijyutuBefore(const ReviewModel& model, SimulationState& state) {
    // Counting and scoring run on a copy, so the model's working data stay unchanged.
    WorkingData work = model.work;
    Scores scores;
    const ScoreContext context{*model.data, work, model.tables, model.options};
    CountGijyutu(context);
    CalcZ(context, scores);
    for (std::size_t s = 0; s < TradeCount; ++s) {
        state.GijyutuSimZBefore[s] = scores.ZScore[s];
        // The value is limited before the cast so that it cannot wrap: 40000 is stored as 32767.
        state.GijyutuSimValBefore[s] =
            static_cast<std::int16_t>(std::clamp<std::int32_t>(scores.GijyutuValue[s], INT16_MIN, INT16_MAX));
    }
}

GijyutuSearchResult SearchGijyutu(const ReviewModel& model, SimulationState& state,
                                  std::span<const int> chosen) {
    GijyutuSearchResult r;
    // Numbers out of range, repeats and those beyond the maximum are dropped. The order is kept,
    // because it is the priority used for sorting and reassigning.
    for (const int number : chosen)
        if (validTrade(number) && std::find(r.chosen.begin(), r.chosen.end(), number) == r.chosen.end() &&
            r.chosen.size() < GijyutuMaxChosen)
            r.chosen.push_back(number);
    state.GijyutuSimGyosyu.fill(0);
    for (std::size_t i = 0; i < r.chosen.size(); ++i)
        state.GijyutuSimGyosyu[i] = static_cast<std::int16_t>(r.chosen[i]);
    // Entry 5 holds how many trades were chosen; the entries before it hold their numbers.
    state.GijyutuSimGyosyu[5] = static_cast<std::int16_t>(r.chosen.size());

    WorkingData work = model.work;
    Scores scores;
    const ScoreContext context{*model.data, work, model.tables, model.options};
    RefreshGijyutuCount(model.tables, work);
    CalcZ(context, scores);
    r.value = scores.GijyutuValue;
    r.certValue = certifiedValues(model);
    r.averaged = averagedOf(*model.data);
    // In an averaged value two points of the current period make one, so 3 points of value equal 6
    // of the current count.
    const int factor = r.averaged ? 2 : 1;

    // The points a trade can give away without leaving its bracket or touching certified staff.
    const auto spareOf = [&](std::size_t t) {
        const std::optional<int> row = bracketOf(model.tables, r.value[t]);
        r.bracket[t] = static_cast<std::uint8_t>(row.value_or(GijyutuNoBracket));
        if (!row)
            return std::int32_t{0};
        // With value 60, row bound 50 and certified value 55, the spare is 5: the certified part
        // cannot be given away. The bracket is stored above as a side effect, and the search for
        // combinations below reads it.
        const std::int32_t floor = std::max(boundOf(model.tables, *row), r.certValue[t]);
        return std::max(r.value[t] - floor, 0);
    };
    for (const int number : r.chosen)
        r.chosenSpare.push_back(spareOf(static_cast<std::size_t>(number - 1)));
    for (std::size_t t = 0; t < TradeCount; ++t) {
        const std::int32_t spare = spareOf(t);
        r.spareTotal += spare;
        r.spare[t] = spare * factor;
    }

    // Every combination of 0..3 steps per chosen trade, digit 0 fastest, the all-zero one first.
    const std::size_t n = r.chosen.size();
    std::array<std::int16_t, GijyutuMaxChosen> steps{};
    const auto needed = [&] {
        std::int64_t sum = 0;
        for (std::size_t d = 0; d < n; ++d) {
            if (steps[d] == 0)
                continue;
            const auto t = static_cast<std::size_t>(r.chosen[d] - 1);
            // A step up is a lower row number, and the target stops at row 0: from row 1, three
            // steps still mean row 0.
            const int target = std::max(static_cast<int>(r.bracket[t]) - steps[d], 0);
            // A chosen trade's own spare is also part of the total on offer, so its need is
            // counted from the value without it. Value 60, spare 5 and a target bound of 70 need
            // 15.
            const std::int64_t floor = std::int64_t{r.value[t]} - r.chosenSpare[d];
            const std::int64_t bound = boundOf(model.tables, target);
            if (floor < bound)
                sum += bound - floor;
        }
        return sum;
    };
    std::vector<GijyutuComboData>& combos = state.GijyutuSimCombos;
    // Results of an earlier search are dropped together with the selection, whose number would
    // otherwise point into the new list.
    combos.clear();
    state.GijyutuSimSelNo = 0;
    for (;;) {
        if (needed() * factor <= r.spareTotal) {
            GijyutuComboData combo;
            combo.Steps = steps;
            combos.push_back(combo);
        }
        std::size_t digit = 0;
        // Counts like an odometer: a digit reaching 4 returns to 0 and carries, so {3, 0} is
        // followed by {0, 1}. The loop ends when the carry passes the last digit. Two trades give
        // 16 rounds; with none chosen, the single all-zero round still runs.
        while (digit < n && ++steps[digit] == 4)
            steps[digit++] = 0;
        if (digit == n)
            break;
    }
    // More steps for an earlier chosen trade come first, whatever follows: {2, 0} stands before
    // {1, 3}, and the all-zero combination is last.
    std::stable_sort(combos.begin(), combos.end(), [n](const GijyutuComboData& a, const GijyutuComboData& b) {
        for (std::size_t d = 0; d < n; ++d)
            if (a.Steps[d] != b.Steps[d])
                return a.Steps[d] > b.Steps[d];
        return false;
    });
    // Numbers are given after sorting, because ReassignGijyutu takes number k as index k - 1.
    for (std::size_t k = 0; k < combos.size(); ++k)
        combos[k].No = static_cast<std::int16_t>(k + 1);
    return r;
}

bool ReassignGijyutu(const ReviewModel& model, SimulationState& state, const GijyutuSearchResult& search,
                     std::int32_t row, std::array<std::int32_t, TradeCount>* balanceOut) {
    // Rows count from 1. A row outside the list returns before the state is touched.
    if (row < 1 || row > static_cast<std::int32_t>(state.GijyutuSimCombos.size()))
        return false;
    state.GijyutuSimSelNo = static_cast<std::int16_t>(row);
    const GijyutuComboData combo = state.GijyutuSimCombos[static_cast<std::size_t>(row - 1)];
    const int factor = search.averaged ? 2 : 1;
    // Persons each trade can give away (positive) or still needs (negative).
    std::array<std::int32_t, TradeCount> balance = search.spare;
    for (std::size_t d = 0; d < search.chosen.size(); ++d) {
        const auto t = static_cast<std::size_t>(search.chosen[d] - 1);
        const int target = std::max(static_cast<int>(search.bracket[t]) - combo.Steps[d], 0);
        // A chosen trade is measured against its target row instead of its present one. Value 60
        // and target bound 70 give -10, or -20 when averaged; the other trades keep their spare.
        balance[t] = (search.value[t] - boundOf(model.tables, target)) * factor;
    }

    const WorkingData& work = model.work;
    const std::size_t pages = rosterPages(work);
    // The new codes start as a copy of the present ones, so lines that no move touches keep their
    // trades when all are written back.
    state.GijyutuSimNewCode.assign(pages, GijyutuSimCodePage{});
    for (std::size_t page = 0; page < pages; ++page)
        for (std::size_t line = 0; line < GijyutuLinesPerPage; ++line)
            for (std::size_t k = 0; k < 2; ++k)
                state.GijyutuSimNewCode[page](k, line) = work.GijyutuList[page][line].LineTrade[k];

    std::optional<ShikakuLookup> own;
    const ShikakuLookup& lookup = lookupOf(model.tables, own);
    // The first chosen trade, in priority order, that still needs persons, in which the person is
    // not certified and which is not `other`; 0 when none.
    const auto neededTrade = [&](const std::array<bool, TradeCount>& certified, int other) {
        for (const int x : search.chosen) {
            const auto t = static_cast<std::size_t>(x - 1);
            // Leaving out `other` keeps both numbers of a pair from ending up on the same trade.
            if (balance[t] < 0 && !certified[t] && x != other)
                return x;
        }
        return 0;
    };
    // Moves one trade number of a person; the balance is indexed by slot (number - 1).
    const auto move = [&](int number, int other, const std::array<bool, TradeCount>& certified) {
        const auto t = static_cast<std::size_t>(number - 1);
        // A trade with nothing left to give holds its person, unless the person is certified in it
        // and so counts there without the pair.
        if (balance[t] < 1 && !certified[t])
            return number;
        const int x = neededTrade(certified, other);
        if (x == 0)
            return number;
        // Each move counts as one point, so a balance of -3 takes three persons. The trade left
        // behind pays only when the person is not certified in it.
        ++balance[static_cast<std::size_t>(x - 1)];
        if (!certified[t])
            --balance[t];
        return x;
    };
    forEachPerson(work, [&](std::size_t page, std::size_t first, std::size_t last) {
        std::optional<std::size_t> pairLine;
        // When several lines carry an experience code, the last one supplies the pair. A person
        // without one is left alone.
        for (std::size_t line = first; line <= last; ++line)
            for (const std::int16_t q : work.GijyutuList[page][line].LineQual)
                if (isExperienceCode(q))
                    pairLine = line;
        if (!pairLine)
            return;
        const auto& pair = work.GijyutuList[page][*pairLine].LineTrade;
        const std::array<bool, TradeCount> certified = certifiedTrades(work, lookup, page, first, last);
        int a = pair[0];
        int b = pair[1];
        if (validTrade(a))
            a = move(a, b, certified);
        if (validTrade(b)) {
            const auto t = static_cast<std::size_t>(b - 1);
            if (balance[t] < 1 && !certified[t]) {
                // If both numbers are still the same trade, the second is cleared: 7 and 7 become
                // 7 and 0.
                if (a == b)
                    b = 0;
            } else {
                b = move(b, a, certified);
            }
        }
        // The smaller number goes first, but a pair with a 0 in it keeps its order.
        if (a != 0 && b != 0 && b < a)
            std::swap(a, b);
        state.GijyutuSimNewCode[page](0, *pairLine) = static_cast<std::uint8_t>(a);
        state.GijyutuSimNewCode[page](1, *pairLine) = static_cast<std::uint8_t>(b);
    });
    // The caller may pass null. A balance still below 0 shows a need that the moves did not fill.
    if (balanceOut)
        *balanceOut = balance;

    // The value and Z of every trade after the reassignment.
    WorkingData after = model.work;
    for (std::size_t page = 0; page < pages; ++page)
        for (std::size_t line = 0; line < GijyutuLinesPerPage; ++line)
            for (std::size_t k = 0; k < 2; ++k)
                after.GijyutuList[page][line].LineTrade[k] = state.GijyutuSimNewCode[page](k, line);
    // The results come from a fresh count of the changed copy, not from the balance, which only
    // steered the moves.
    CountGijyutu(model.tables, after);
    for (std::size_t s = 0; s < TradeCount; ++s) {
        // The same 5, 2, 1 weights as in previousValue, so the two can be averaged.
        std::int64_t v = 5 * std::int64_t{after.GijyutuCount(s, 0)} +
                         2 * std::int64_t{after.GijyutuCount(s, 1)} + after.GijyutuCount(s, 2);
        if (search.averaged)
            v = (v + previousValue(*model.data, s)) / 2;
        const auto value = static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
        state.GijyutuSimValAfter[s] = value;
        const std::optional<int> bracket = bracketOf(model.tables, value);
        // A value below every row scores 0.
        state.GijyutuSimZAfter[s] =
            bracket ? model.tables.ZTable[static_cast<std::size_t>(*bracket)].Score : std::int16_t{0};
    }
    return true;
}

QString GijyutuPairText(std::uint8_t first, std::uint8_t second) {
    // A 0 leaves its side empty: 5 and 0 give "05 ", and two zeros give a single space.
    const auto part = [](std::uint8_t v) {
        return v == 0 ? QString() : QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
    };
    return part(first) + QLatin1Char(' ') + part(second);
}

void PutGijyutuNewCodes(WorkingData& work, const ScoringTables& tables, SimulationState& state) {
    // The smaller of the two page counts is used, so a roster that grew or shrank since the
    // reassignment is not overrun; further pages keep their trades.
    const std::size_t pages = std::min(rosterPages(work), state.GijyutuSimNewCode.size());
    state.GijyutuSimOldCode.assign(pages, GijyutuSimCodePage{});
    for (std::size_t page = 0; page < pages; ++page)
        for (std::size_t line = 0; line < GijyutuLinesPerPage; ++line)
            for (std::size_t k = 0; k < 2; ++k) {
                std::uint8_t& trade = work.GijyutuList[page][line].LineTrade[k];
                // The present trade must be saved before the next line overwrites it, as these old
                // codes are the only record of it here.
                state.GijyutuSimOldCode[page](k, line) = trade;
                trade = state.GijyutuSimNewCode[page](k, line);
            }
    // The counts derive from the trades just changed, so they are taken again at once.
    CountGijyutu(tables, work);
}

QStringList GijyutuLogLines(const SimulationState& state, const GijyutuSearchResult& search) {
    const std::int32_t row = state.GijyutuSimSelNo;
    QStringList lines;
    lines << LogField(LoadResString(46070), QString::number(row));
    // Without a valid selection the log holds only the number line.
    if (row < 1 || row > static_cast<std::int32_t>(state.GijyutuSimCombos.size()))
        return lines;
    const GijyutuComboData& combo = state.GijyutuSimCombos[static_cast<std::size_t>(row - 1)];
    // Steps and chosen trades are paired by position, and the value comes from the last
    // reassignment, so that must have run for this selection.
    for (std::size_t d = 0; d < search.chosen.size(); ++d) {
        const int number = search.chosen[d];
        lines << JoinLogFields(
            {LogField(LoadResString(46071), LoadResString(550 + number)),
             LogField(LoadResString(46072), QString::number(combo.Steps[d])),
             LogField(LoadResString(46073),
                      QString::number(state.GijyutuSimValAfter[static_cast<std::size_t>(number - 1)]))});
    }
    return lines;
}

void KeepGijyutuResult(ReviewModel& model, SimulationState& state, const GijyutuSearchResult& search) {
    AppendLogEntry(SimLogFile::Main, SimLogTitle(SimKinds::Gijyutu), GijyutuLogLines(state, search));
    PutGijyutuNewCodes(model.work, model.tables, state);
    // What is kept stays when the window closes.
    state.GijyutuSimOldCode = state.GijyutuSimNewCode;
    // The scores are worked out after the new codes and counts are in the working data; earlier
    // they would still show the old trades.
    CalcZ(model.context(), model.scores);
    state.DataDirty = true;
    state.SimHistoryExists = true;
}

} // namespace nv
