#include "model/score_common.h"
#include "model/score_engine.h"
#include "model/staff_average.h"

#include <algorithm>
#include <cstring>

namespace nv {

namespace {

static_assert(ShikakuTrades == GijyutuTrades);

// Codes 1 to 4 and 99 are years of experience in the trades the line names, worth one point
// there; they are not in the qualification table.
bool isExperienceCode(std::int16_t q) {
    return (q >= 1 && q <= 4) || q == 99;
}

bool isContinued(const GijyutuLineData& line) {
    return line.LineMark.size() == 1 && line.LineMark.front() == u'+';
}

// The pages of the list that are the roster.
std::size_t rosterPages(const WorkingData& work) {
    return std::min(work.GijyutuList.size(),
                    static_cast<std::size_t>(std::max<int>(work.GijyutuListPages, 0)));
}

GijyutuCountSource::Line sourceLine(const GijyutuLineData& line) {
    static_assert(sizeof line.LineQual == 10 && sizeof line.LineTrade == 2);
    GijyutuCountSource::Line key;
    std::memcpy(&key.codes, line.LineQual.data(), 8);
    std::uint16_t last = 0;
    std::memcpy(&last, line.LineQual.data() + 4, 2);
    key.rest = std::uint64_t{last} | std::uint64_t{line.LineTrade[0]} << 16 |
               std::uint64_t{line.LineTrade[1]} << 24 | std::uint64_t{isContinued(line)} << 32;
    return key;
}

void count(const ShikakuLookup& lookup, WorkingData& work) {
    work.GijyutuCount.fill(0);
    work.GijyutuClassCount.fill(0);

    std::array<std::uint8_t, GijyutuTrades> best{};
    const auto endPerson = [&] {
        std::uint8_t highest = 0;
        for (std::size_t s = 0; s < GijyutuTrades; ++s) {
            const int cls = best[s] == 5 ? 0 : best[s] == 2 ? 1 : best[s] == 1 ? 2 : -1;
            if (cls >= 0)
                ++work.GijyutuCount(s, static_cast<std::size_t>(cls));
            highest = std::max(highest, best[s]);
        }
        const int cls = highest == 5 ? 0 : highest == 2 ? 1 : highest == 1 ? 2 : -1;
        if (cls >= 0)
            ++work.GijyutuClassCount[static_cast<std::size_t>(cls)];
        best.fill(0);
    };

    const std::size_t pages = rosterPages(work);
    for (std::size_t page = 0; page < pages; ++page) {
        const GijyutuPage& lines = work.GijyutuList[page];
        for (std::size_t line = 0; line < GijyutuLinesPerPage; ++line) {
            const GijyutuLineData& data = lines[line];
            for (const std::int16_t q : data.LineQual) {
                if (q == 0)
                    continue;
                if (isExperienceCode(q)) {
                    for (const std::uint8_t t : data.LineTrade)
                        if (t >= 1 && t <= GijyutuTrades && best[t - 1u] == 0)
                            best[t - 1u] = 1;
                    continue;
                }
                // Every row of the code applies, the larger points per trade winning: the lookup
                // holds them merged.
                if (const ShikakuLookup::Points* points = lookup.find(q))
                    for (std::size_t s = 0; s < GijyutuTrades; ++s)
                        best[s] = std::max(best[s], (*points)[s]);
            }
            // A line marked "+" continues the person above; a page always ends its persons.
            const bool continues = line + 1 < GijyutuLinesPerPage && isContinued(lines[line + 1]);
            if (!continues)
                endPerson();
        }
    }
}

// True when the counts of the working data are what counting the roster with these tables
// would give: they came from this very roster and lookup, and nothing has written them since.
bool countedFrom(const ShikakuLookup& lookup, const WorkingData& work) {
    const GijyutuCountSource& source = work.GijyutuCountedFrom;
    if (source.tables != lookup.generation || source.counts != work.GijyutuCount ||
        source.classCounts != work.GijyutuClassCount)
        return false;
    const std::size_t pages = rosterPages(work);
    if (source.lines.size() != pages * GijyutuLinesPerPage)
        return false;
    auto from = source.lines.begin();
    for (std::size_t page = 0; page < pages; ++page)
        for (const GijyutuLineData& line : work.GijyutuList[page])
            if (!(*from++ == sourceLine(line)))
                return false;
    return true;
}

} // namespace

void CountGijyutu(const ScoringTables& tables, WorkingData& work) {
    GijyutuCountSource& source = work.GijyutuCountedFrom;
    const ShikakuLookup* prepared = PreparedShikakuLookup(tables);
    if (prepared == nullptr) {
        // Tables that were filled by hand and never prepared: count with a lookup of their own,
        // and keep no record, since nothing tells when such tables change.
        count(BuildShikakuLookup(tables), work);
        source.tables = 0;
        return;
    }
    count(*prepared, work);
    source.tables = prepared->generation;
    source.counts = work.GijyutuCount;
    source.classCounts = work.GijyutuClassCount;
    source.lines.clear();
    const std::size_t pages = rosterPages(work);
    for (std::size_t page = 0; page < pages; ++page)
        for (const GijyutuLineData& line : work.GijyutuList[page])
            source.lines.push_back(sourceLine(line));
}

void RefreshGijyutuCount(const ScoringTables& tables, WorkingData& work) {
    const ShikakuLookup* prepared = PreparedShikakuLookup(tables);
    if (prepared != nullptr && countedFrom(*prepared, work))
        return;
    CountGijyutu(tables, work);
}

void CalcZ(const ScoreContext& context, Scores& scores) {
    const CompanyData& company = context.company;
    const WorkingData& work = context.work;
    const ScoringTables& tables = context.tables;
    const std::size_t base = company.CurPeriod;
    const bool average =
        IsTwoPeriodStaffAverage(company.ShinsaRecord[base].Base) && base != ReviewPeriods - 1;

    for (std::size_t s = 0; s < GijyutuTrades; ++s) {
        const std::int64_t current = 5 * std::int64_t{work.GijyutuCount(s, 0)} +
                                     2 * std::int64_t{work.GijyutuCount(s, 1)} + work.GijyutuCount(s, 2);
        std::int64_t value = current;
        if (average) {
            const auto& before = company.GijyutuRecord[base + 1].PersonCount;
            const std::int64_t previous =
                5 * std::int64_t{before(0, s)} + 2 * std::int64_t{before(1, s)} + before(2, s);
            value = (current + previous) / 2;
            if (value < INT32_MIN || value > INT32_MAX)
                value = tables.ZTable[0].Bound;
        }
        if (value >= INT32_MIN && value <= INT32_MAX)
            scores.GijyutuValue[s] = static_cast<std::int32_t>(value);
    }

    // The first row whose bound the value reaches, else the last row.  Most trades share a few
    // small values, so each small value is looked up once.
    const auto& table = tables.ZTable;
    const auto lookup = [&table](std::int32_t value) {
        for (const ScoreTableRow& row : table)
            if (row.Bound <= value)
                return row.Score;
        return table[ZTableRows - 1].Score;
    };
    std::array<std::int16_t, 64> small{};
    std::array<bool, 64> known{};
    for (std::size_t s = 0; s < GijyutuTrades; ++s) {
        const std::int32_t value = scores.GijyutuValue[s];
        if (value < 0 || value >= static_cast<std::int32_t>(small.size())) {
            scores.ZScore[s] = lookup(value);
            continue;
        }
        const auto v = static_cast<std::size_t>(value);
        if (!known[v]) {
            small[v] = lookup(value);
            known[v] = true;
        }
        scores.ZScore[s] = small[v];
    }
}

} // namespace nv
