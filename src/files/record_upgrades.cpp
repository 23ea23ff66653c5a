/*
 * Turns records in the shapes of older company files into the current ones, and derives a few
 * tables once a company has been read. Register entries climb in two steps, from the 7.x shape to
 * the 8.5 shape and from there to the current one, so each step handles only its own difference.
 * Some upgrades return a new record, while others write into a target the caller already holds,
 * where members not assigned keep their contents. The derivation steps at the end read fields of
 * CompanyData, so they must run after those fields are filled.
 */
#include "files/record_upgrades.h"

#include <algorithm>

namespace nv {

namespace {

// Copies as many entries as the shorter array has, so neither array is overrun. Entries of a
// longer target past that point are not touched: 31 texts copied into 32 leave entry 31 as it was.
template <class T, std::size_t N, std::size_t M>
void copyPrefix(const std::array<T, N>& from, std::array<T, M>& to) {
    std::copy_n(from.begin(), std::min(N, M), to.begin());
}

} // namespace

ShokuinData85 UpgradeShokuin7(const ShokuinData7& o) {
    ShokuinData85 n;
    n.t1 = o.t1, n.t2 = o.t2, n.t3 = o.t3, n.t4 = o.t4, n.n5 = o.n5, n.t6 = o.t6, n.t7 = o.t7, n.n8 = o.n8;
    n.t9 = o.t9, n.t10 = o.t10, n.t11 = o.t11, n.t12 = o.t12, n.t13 = o.t13, n.t14 = o.t14, n.t15 = o.t15;
    // t18 can be assigned whole here because both shapes hold eight texts. b23, b24 and n25 have
    // no source and stay as a new record has them.
    n.t16 = o.t16, n.t17 = o.t17, n.t18 = o.t18, n.n19 = o.n19, n.t20 = o.t20, n.t21 = o.t21, n.t22 = o.t22;
    return n;
}

ShokuinData UpgradeShokuin85(const ShokuinData85& o) {
    ShokuinData n;
    n.t1 = o.t1, n.t2 = o.t2, n.t3 = o.t3, n.t4 = o.t4, n.n5 = o.n5, n.t6 = o.t6, n.t7 = o.t7, n.n8 = o.n8;
    n.t9 = o.t9, n.t10 = o.t10, n.t11 = o.t11, n.t12 = o.t12, n.t13 = o.t13, n.t14 = o.t14, n.t15 = o.t15;
    n.t16 = o.t16, n.t17 = o.t17, n.n19 = o.n19, n.t20 = o.t20, n.t21 = o.t21, n.t22 = o.t22;
    // The two t18 arrays differ in length, so plain assignment is not possible: entries 0 to 7 are
    // filled and 8 to 15 keep their initial state.
    copyPrefix(o.t18, n.t18);
    n.b23 = o.b23, n.b24 = o.b24, n.n25 = o.n25;
    return n;
}

void UpgradeShokuin7(const std::vector<ShokuinData7>& old, std::vector<ShokuinData85>& upgraded) {
    upgraded.clear();
    upgraded.reserve(old.size());
    for (const ShokuinData7& entry : old)
        upgraded.push_back(UpgradeShokuin7(entry));
}

void UpgradeShokuin85(const std::vector<ShokuinData85>& old, CompanyData& data) {
    data.ShokuinList.clear();
    data.ShokuinList.reserve(old.size());
    for (const ShokuinData85& entry : old)
        data.ShokuinList.push_back(UpgradeShokuin85(entry));
    // RebuildShokuinOrder goes by this count and not by the list's size, so the two must be set
    // together.
    data.ShokuinListCount = static_cast<std::int32_t>(data.ShokuinList.size());
}

ShinsaData UpgradeShinsa7(const ShinsaData7& o) {
    ShinsaData n;
    n.Base = o.Base;
    n.WInputs.Fukushi = o.WInputs.Fukushi;
    n.WInputs.Saigai = o.WInputs.Saigai;
    n.WInputs.Keiri = o.WInputs.Keiri;
    // The old W inputs are a different type without this member, which is why WInputs is copied
    // field by field.
    n.WInputs.carried4 = {};
    n.carried3 = o.carried3;
    n.Kojidaka = o.Kojidaka;
    n.carried5 = o.carried5;
    n.carried6 = o.carried6;
    n.X1Average = o.X1Average;
    n.carried8 = o.carried8;
    return n;
}

// The target gets the page count passed in, whatever the old roster holds. With pages 3 and an old
// roster of 2 pages, pages 0 and 1 are copied and page 2 stays as resize leaves it. The two count
// tables are copied even when there are no pages.
void UpgradeGijyutu7(const GijyutuData7& old, std::int16_t pages, GijyutuData& target) {
    // A negative page count is treated as 0, which keeps resize and the conversion to size_t below
    // valid.
    const std::int32_t pageCount = std::max<std::int32_t>(pages, 0);
    target.Roster.resize(pageCount, RosterLinesPerPage);
    // Only what both rosters hold is copied; the reader has made them the same shape.
    const auto copyPages = static_cast<std::size_t>(std::min(pageCount, old.Roster.count1));
    const auto copyLines = static_cast<std::size_t>(std::min(RosterLinesPerPage, old.Roster.count2));
    for (std::size_t page = 0; page < copyPages; ++page) {
        for (std::size_t line = 0; line < copyLines; ++line) {
            const GijyutuLine7Data& from = old.Roster(page, line);
            GijyutuLineStoredData& to = target.Roster(page, line);
            to.PersonName = from.PersonName;
            to.carried2 = from.carried2;
            to.ContMark = from.ContMark;
            to.QualCode = from.QualCode;
            to.TradeNo = from.TradeNo;
            to.carried6 = from.carried6;
            to.carried7 = {};
        }
    }
    target.PersonCount = old.PersonCount;
    target.ClassCount = old.ClassCount;
}

ShinsaAdditionData UpgradeShinsaAddition80(const ShinsaAddition80Data& o) {
    ShinsaAdditionData n;
    for (std::size_t list = 0; list < o.Texts.size(); ++list)
        copyPrefix(o.Texts[list], n.Texts[list]);
    n.Number = o.Number;
    n.Values1 = o.Values1;
    n.Values2 = o.Values2;
    n.Flags = o.Flags;
    n.Amounts = o.Amounts;
    n.Notes = o.Notes;
    return n;
}

ExtraEntryData UpgradeExtraEntry85(const ExtraEntry85Data& o) {
    ExtraEntryData n;
    copyPrefix(o.Texts, n.Texts);
    return n;
}

void CopyDetailGroups84(const ZaimuDetailGroups84Data& old, ZaimuDetailGroupsData& target) {
    target.Amount1 = old.Amount1;
    target.Amount2 = old.Amount2;
    target.Amount3 = old.Amount3;
}

void CopyGyosyuTexts80(const std::array<GyosyuTexts80Data, 28>& old, CompanyData& data) {
    constexpr std::size_t copied = 9; // entries 0..8 of each list
    // The target may still hold another company's texts, so every slot is emptied before slot 0 is
    // filled.
    for (auto& slot : data.GyosyuTexts)
        slot = GyosyuTextsData{};
    for (std::size_t trade = 0; trade < old.size(); ++trade) {
        auto& lists = data.GyosyuTexts[0].Trades[trade];
        // Old lists have 21 entries; 9 to 20 are not carried over.
        std::copy_n(old[trade].List1.begin(), copied, lists[0].begin());
        std::copy_n(old[trade].List2.begin(), copied, lists[1].begin());
    }
}

void FillPeriodDates(CompanyData& d) {
    auto& p = d.PeriodDates;
    p.PeriodText[0] = d.KihonInfo.PeriodName;
    p.StartDate[0] = d.KihonInfo.Dates[0];
    p.EndDate[0] = d.KihonInfo.Dates[1];
    // The fourth date, index 3, belongs here; index 2 is skipped, unlike in KihonExt, where the
    // three dates of a period are consecutive.
    p.OtherDate[0] = d.KihonInfo.Dates[3];
    p.PeriodText[1] = d.KihonExt.PeriodNames[0];
    p.StartDate[1] = d.KihonExt.DatesPeriod1[0];
    p.EndDate[1] = d.KihonExt.DatesPeriod1[1];
    p.OtherDate[1] = d.KihonExt.DatesPeriod1[2];
    p.PeriodText[2] = d.KihonExt.PeriodNames[1];
    p.StartDate[2] = d.KihonExt.DatesPeriod2[0];
    p.EndDate[2] = d.KihonExt.DatesPeriod2[1];
    p.OtherDate[2] = d.KihonExt.DatesPeriod2[2];
}

// PeriodText and OtherDate of rows 1 and 2 are not written and keep what they held.
void FillPeriodDates80(CompanyData& d) {
    auto& p = d.PeriodDates;
    p.PeriodText[0] = d.KihonInfo.PeriodName;
    p.StartDate[0] = d.KihonInfo.Dates[0];
    p.EndDate[0] = d.KihonInfo.Dates[1];
    p.OtherDate[0] = d.KihonInfo.Dates[3];
    p.StartDate[1] = d.KihonExt.DatesPeriod1[0];
    p.EndDate[1] = d.KihonExt.DatesPeriod1[1];
    p.StartDate[2] = d.KihonExt.DatesPeriod2[0];
    p.EndDate[2] = d.KihonExt.DatesPeriod2[1];
}

namespace {

// One run of "other" lines: `count` entries of a run from consecutive value and label entries.
struct SonotaRun {
    std::size_t run;
    std::size_t count;
    // Values and labels need separate starts because their indexes drift apart down the sheet.
    std::size_t firstValue;
    std::size_t firstLabel;
};

// For example, {3, 5, 75, 78} puts values 75 to 79 and labels 78 to 82 into entries 0 to 4 of run
// 3.
constexpr SonotaRun hojinRuns[] = {
    {0, 5, 11, 12}, {1, 1, 38, 38}, {2, 1, 47, 48}, {3, 5, 75, 78}, {4, 2, 87, 91},
};

constexpr SonotaRun kojinRuns[] = {
    {0, 3, 7, 8},
    {1, 1, 19, 21},
    {2, 3, 31, 34},
    {3, 2, 37, 41},
};

// Entries of a run past its count are not cleared.
template <class Lines, class Statements, std::size_t R>
void copyRuns(Lines& lines, const Statements& statements, const SonotaRun (&runs)[R]) {
    for (const SonotaRun& run : runs) {
        for (std::size_t i = 0; i < run.count; ++i) {
            lines.Value[run.run][i] = statements.BSValue[run.firstValue + i];
            lines.Name[run.run][i] = statements.BSLabel[run.firstLabel + i];
        }
    }
}

} // namespace

void BuildSonotaLines(CompanyData& d) {
    for (std::size_t slot = 0; slot < ReviewPeriods; ++slot) {
        copyRuns(d.OtherLineHojin[slot], d.HojinZaimu[slot], hojinRuns);
        copyRuns(d.OtherLineKojin[slot], d.KojinZaimu[slot], kojinRuns);
    }
}

void RebuildShokuinOrder(CompanyData& d) {
    d.ShokuinOrder.clear();
    // The count is a signed field, so a negative one gives an empty order instead of a huge
    // reserve. A count of 3 gives 0, 1, 2, and any earlier ordering is lost.
    const std::int32_t count = std::max<std::int32_t>(d.ShokuinListCount, 0);
    d.ShokuinOrder.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i)
        d.ShokuinOrder.push_back(i);
}

} // namespace nv
