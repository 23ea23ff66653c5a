#include "model/score_common.h"
#include "model/score_engine.h"
#include "model/summary.h"

#include <algorithm>
#include <vector>

namespace nv {

namespace {

// Codes 1 to 4 and 99 are years of experience in the trades the line names, worth one point
// there; they are not in the qualification table.
bool isExperienceCode(std::int16_t q) {
    return (q >= 1 && q <= 4) || q == 99;
}

// A qualification code by its leading number; codes are almost always plain digits.
double codeValue(const QString& code) {
    if (!code.isEmpty() && code.size() <= 9) {
        int v = 0;
        bool digits = true;
        for (const QChar c : code) {
            digits = digits && c >= u'0' && c <= u'9';
            v = v * 10 + (c.unicode() - u'0');
        }
        if (digits)
            return v;
    }
    return LeadingNumber(code).value_or(0.0);
}

} // namespace

void CountGijyutu(const ScoringTables& tables, WorkingData& work) {
    work.GijyutuCount.fill(0);
    work.GijyutuClassCount.fill(0);

    // The qualification codes by their leading number, read once per count.
    const int rows = ShikakuTableRows(tables.UseTables2006);
    std::vector<double> codes(static_cast<std::size_t>(rows));
    for (int r = 0; r < rows; ++r)
        codes[static_cast<std::size_t>(r)] = codeValue(tables.ShikakuTable[static_cast<std::size_t>(r)].Code);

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

    const std::size_t pages =
        std::min(work.GijyutuList.size(), static_cast<std::size_t>(std::max<int>(work.GijyutuListPages, 0)));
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
                for (std::size_t r = 0; r < codes.size(); ++r) {
                    if (codes[r] != q)
                        continue;
                    const auto& points = tables.ShikakuTable[r].Points;
                    for (std::size_t s = 0; s < GijyutuTrades; ++s) {
                        if (points[s] > best[s]) {
                            score::bestEffort([&] { best[s] = score::toByte(points[s]); });
                        }
                    }
                }
            }
            // A line marked "+" continues the person above; a page always ends its persons.
            const bool continues = line + 1 < GijyutuLinesPerPage && lines[line + 1].LineMark == u"+";
            if (!continues)
                endPerson();
        }
    }
}

void CalcZ(const ScoreContext& context, Scores& scores) {
    const CompanyData& company = context.company;
    const WorkingData& work = context.work;
    const ScoringTables& tables = context.tables;
    const std::size_t base = company.CurPeriod;
    const bool average = company.ShinsaRecord[base].Base.StaffAverage != 1 && base != ReviewPeriods - 1;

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

    for (std::size_t s = 0; s < GijyutuTrades; ++s) {
        std::int16_t z = tables.ZTable[ZTableRows - 1].Score;
        for (const ScoreTableRow& row : tables.ZTable) {
            if (row.Bound <= scores.GijyutuValue[s]) {
                z = row.Score;
                break;
            }
        }
        scores.ZScore[s] = z;
    }
}

} // namespace nv
