/*
 * Builds the empty state of a company's records and copies it over whatever the data held. The
 * default constructor goes through InitAllData, which clears the records first, then sets the
 * detail flags and then writes the labels; in another order the clearing would wipe flags and
 * labels again. Labels come from numbered strings, mostly in consecutive runs kept in tables, so
 * the rows of a table and the string numbers have to agree. The label routines write just the
 * cells they name and rely on the clearing for the rest.
 */
#include "model/company_data.h"

#include "model/string_table.h"

#include <initializer_list>
#include <utility>

namespace nv {

namespace {

// The empty statement figures are a number, a 16-bit integer 0, rather than a default-constructed
// Tagged.
const Tagged zero = Tagged(std::int16_t{0});

// Entry i takes string firstString + i. A count above N is cut to N, and entries from count on are
// left as they are.
template <std::size_t N> void fillLabels(std::array<QString, N>& labels, int firstString, int count) {
    for (int i = 0; i < count && i < static_cast<int>(N); ++i)
        labels[static_cast<std::size_t>(i)] = LoadResString(firstString + i);
}

// Rows not listed keep their value, which lets a later call make holes in a range set earlier.
template <class T, std::size_t N1, std::size_t N2>
void setCells(Grid2<T, N1, N2>& grid, std::size_t item, std::initializer_list<std::size_t> rows,
              const T& value) {
    for (std::size_t row : rows)
        grid(item, row) = value;
}

// lastRow is included: 0 and 4 set five rows.
template <class T, std::size_t N1, std::size_t N2>
void setRange(Grid2<T, N1, N2>& grid, std::size_t item, std::size_t firstRow, std::size_t lastRow,
              const T& value) {
    for (std::size_t row = firstRow; row <= lastRow; ++row)
        grid(item, row) = value;
}

// A run of detail labels: rows 0..n-1 of one item take consecutive strings.
struct LabelRun {
    std::size_t item;
    std::size_t rows;
    // String number for row 0; row r takes firstString + r.
    int firstString;
};

// The runs do not join up: item 4 ends at string 17637 and item 6 begins at 17639. Items without a
// run get no label from this table.
constexpr LabelRun zaimuDetailRuns[] = {
    {0, 9, 17620},  {1, 3, 17629},  {2, 3, 17632},  {4, 3, 17635},   {6, 3, 17639},  {7, 5, 17642},
    {8, 2, 17647},  {9, 4, 17649},  {10, 2, 17653}, {11, 11, 17655}, {12, 2, 17666}, {16, 8, 17710},
    {17, 2, 17735}, {18, 3, 17737}, {19, 3, 17740}, {20, 3, 17743},  {22, 2, 17747},
};

// First strings cannot be derived from the row counts: item 7 ends at 18192 and item 9 starts at
// 18210.
constexpr LabelRun kojinBSRuns[] = {
    {0, 7, 18165},  {1, 2, 18172},  {2, 3, 18174},  {4, 2, 18177},  {5, 2, 18179},  {6, 2, 18181},
    {7, 10, 18183}, {9, 4, 18210},  {10, 3, 18214}, {11, 4, 18217}, {14, 3, 18221}, {15, 5, 18224},
    {17, 2, 18251}, {20, 4, 18254}, {21, 2, 18258}, {22, 3, 18260}, {23, 3, 18263}, {24, 9, 18266},
};

constexpr LabelRun kojinPLRuns[] = {
    {0, 2, 18325},  {1, 2, 18327},  {2, 4, 18329},  {3, 3, 18333},  {4, 3, 18336},  {5, 8, 18339},
    {6, 2, 18347},  {7, 3, 18355},  {8, 2, 18358},  {9, 2, 18360},  {10, 2, 18362}, {11, 3, 18364},
    {12, 4, 18367}, {13, 4, 18371}, {14, 4, 18375}, {15, 2, 18379}, {16, 2, 18381}, {17, 2, 18383},
    {18, 4, 18385}, {20, 3, 18390}, {21, 3, 18393},
};

// The number of runs comes from the array type, so a new run needs no count elsewhere; its item
// and rows must lie within N1 and N2.
template <std::size_t N1, std::size_t N2, std::size_t R>
void applyRuns(Grid2<QString, N1, N2>& texts, const LabelRun (&runs)[R]) {
    for (const LabelRun& run : runs) {
        for (std::size_t row = 0; row < run.rows; ++row)
            texts(run.item, row) = LoadResString(run.firstString + static_cast<int>(row));
    }
}

template <std::size_t N>
void setFlags(std::array<std::uint8_t, N>& flags, std::initializer_list<std::size_t> entries) {
    for (std::size_t e : entries)
        flags[e] = 1;
}

template <std::size_t N>
void setFlagRange(std::array<std::uint8_t, N>& flags, std::size_t first, std::size_t last) {
    for (std::size_t e = first; e <= last; ++e)
        flags[e] = 1;
}

void setDetailFlagDefaults(CompanyData& d) {
    const std::uint8_t on = 1;
    auto& p = d.ZaimuDetailTable101.Flag;
    p.fill(0);
    setCells(p, 0, {0}, on);
    setCells(p, 1, {0}, on);
    setCells(p, 2, {0}, on);
    setCells(p, 3, {0}, on);
    setRange(p, 8, 0, 1, on);
    setRange(p, 9, 0, 2, on);
    setRange(p, 10, 0, 4, on);
    setRange(p, 11, 0, 4, on);
    setRange(p, 12, 0, 3, on);
    setRange(p, 13, 0, 3, on);
    setRange(p, 14, 0, 4, on);
    setRange(p, 17, 0, 4, on);
    setCells(p, 19, {0, 1, 3}, on);
    setRange(p, 24, 0, 12, on);
    // Has to follow the range call above; together they leave rows 0, 1 and 4 to 12 on.
    setCells(p, 24, {2, 3}, std::uint8_t{0});
    setCells(p, 26, {0}, on);
    setCells(p, 30, {12, 13}, on);
    setCells(p, 32, {0}, on);

    auto& k = d.KojinDetailTablePL.Flag;
    k.fill(0);
    setCells(k, 0, {0}, on);
    setCells(k, 1, {0}, on);
    setRange(k, 2, 0, 3, on);
    setCells(k, 3, {1}, on);
    setRange(k, 4, 0, 2, on);
    setRange(k, 5, 0, 4, on);
    setCells(k, 6, {0}, on);
    setRange(k, 10, 0, 1, on);
    setRange(k, 11, 0, 2, on);
    setRange(k, 12, 0, 3, on);
    setRange(k, 13, 0, 3, on);
    setRange(k, 14, 0, 3, on);
    setRange(k, 15, 0, 1, on);
    setRange(k, 16, 0, 1, on);
    setCells(k, 18, {0, 1, 3}, on);
    setRange(k, 22, 0, 7, on);
    // Taken out of the range just set, which leaves rows 0, 1 and 3 to 7 on.
    setCells(k, 22, {2}, std::uint8_t{0});
    setCells(k, 24, {0}, on);
    setCells(k, 26, {4, 5}, on);

    // Unlike the two tables above, the groups are not cleared here; InitAllData assigns a fresh
    // GenkaDetail before it calls this function.
    auto& g = d.GenkaDetail;
    setFlagRange(g.Group1.Flag, 0, 10);
    setFlags(g.Group2.Flag, {4});
    setFlagRange(g.Group2.Flag, 11, 15);
    setFlagRange(g.Group3.Flag, 0, 10);
    setFlags(g.Group4.Flag, {0, 1, 2, 4, 5, 8, 10, 19, 21, 34, 35, 36});
    setFlagRange(g.Group4.Flag, 22, 30);
    setFlags(g.Group5.Flag, {0, 1});
}

// The position of a pair is its group: a first pair {10, 18730} puts strings 18730 to 18739 in
// group 0, and the next pair goes to group 1. The caller keeps the number of pairs and each count
// within the array sizes.
template <std::size_t G>
void setOtherNames(OtherLineData<G>& lines, std::initializer_list<std::pair<int, int>> groups) {
    std::size_t group = 0;
    for (const auto& [count, firstString] : groups) {
        for (int i = 0; i < count; ++i)
            lines.Name[group][static_cast<std::size_t>(i)] = LoadResString(firstString + i);
        ++group;
    }
}

} // namespace

// The flags cover three separate blocks of lines, 67 to 70, 72 to 80 and 85 to 89: flag 6 gives 74
// and flag 14 gives 86. Other numbers give -1, which a caller has to test for before using the
// result as an index.
int ZaimuLineFlagLine(int flag) {
    if (flag >= 0 && flag <= 3)
        return 67 + flag;
    if (flag >= 4 && flag <= 12)
        return 72 + (flag - 4);
    if (flag >= 13 && flag <= 17)
        return 85 + (flag - 13);
    return -1;
}

HojinZaimuData EmptyHojinZaimu() {
    HojinZaimuData z;
    z.BSValue.fill(zero);
    z.PLValue.fill(zero);
    z.GenkaValue.fill(zero);
    // Has to follow the fill, as this entry starts at 1 while the others start at 0.
    z.GenkaValue[30] = Tagged(std::int16_t{1});
    z.RiekiValue.fill(zero);
    z.KengyoValue.fill(zero);
    fillLabels(z.BSLabel, 10, 121);
    fillLabels(z.PLLabel, 200, 79);
    fillLabels(z.GenkaLabel, 300, 28);
    fillLabels(z.RiekiLabel, 350, 31);
    // The run above ends at entry 30 with string 380; the next two strings belong to entries 37
    // and 38, and the entries between are not labelled here.
    z.RiekiLabel[37] = LoadResString(381);
    z.RiekiLabel[38] = LoadResString(382);
    return z;
}

KojinZaimuData EmptyKojinZaimu() {
    KojinZaimuData z;
    z.BSValue.fill(zero);
    z.PLValue.fill(zero);
    fillLabels(z.BSLabel, 1300, 52);
    fillLabels(z.PLLabel, 1400, 53);
    return z;
}

ZaimuNotesData EmptyZaimuNotes() {
    const QString none = QStringLiteral("該当なし");
    const QString omitted = QStringLiteral("記載省略");
    const QString taxExcluded = QStringLiteral("消費税抜処理");
    ZaimuNotesData n;
    n.Notes1(0, 0) = taxExcluded;
    // The general text goes in first and the exceptions after it; the other way round the loop
    // would overwrite entries 10, 14 and 15.
    for (std::size_t i = 1; i <= 22; ++i)
        n.Notes1(i, 0) = none;
    n.Notes1(10, 0) = omitted;
    n.Notes1(14, 0) = omitted;
    n.Notes1(15, 0) = QStringLiteral("0");
    n.Notes1(15, 1) = QStringLiteral("0");
    n.Notes1(15, 2) = QStringLiteral("0");
    for (std::size_t i = 0; i <= 6; ++i)
        n.Notes2(i, 0) = none;
    n.Notes2(5, 0) = omitted;
    n.Notes3(0, 0) = none;
    n.Notes4(0, 0) = taxExcluded;
    n.Notes5(0, 0) = none;
    return n;
}

ZaimuLineFlagsData DefaultZaimuLineFlags() {
    ZaimuLineFlagsData flags{};
    flags[6] = 1;
    flags[14] = 1;
    flags[20] = 1;
    return flags;
}

void InitZaimuLabels(CompanyData& d) {
    applyRuns(d.ZaimuDetailTable.Text, zaimuDetailRuns);
    fillLabels(d.ZaimuDetailGroups.Label, 17680, 13);
    applyRuns(d.KojinDetailTableBS.Text, kojinBSRuns);
    applyRuns(d.KojinDetailTablePL.Text, kojinPLRuns);

    fillLabels(d.GenkaDetail.Group1.Text, 18450, 5);
    fillLabels(d.GenkaDetail.Group2.Text, 18460, 16);
    fillLabels(d.GenkaDetail.Group3.Text, 18480, 4);
    fillLabels(d.GenkaDetail.Group4.Text, 18490, 37);
    fillLabels(d.GenkaDetail.Group5.Text, 18530, 2);

    // The 21 appropriation lines: 18630..18638, then 18640..18651.
    for (std::size_t line = 0; line < 21; ++line) {
        const int number = line < 9 ? 18630 + static_cast<int>(line) : 18640 + static_cast<int>(line - 9);
        d.RiekiDetailValues.Text(line, 0) = LoadResString(number);
    }

    // Listed one by one because the rows do not follow the numbers: row 5 takes 18717 and row 6
    // goes back to 18700.
    constexpr int kengyoStrings[] = {18712, 18713, 18714, 18715, 18716, 18717, 18700, 18702,
                                     18704, 18706, 18707, 18708, 18709, 18710, 18711};
    for (std::size_t row = 0; row < std::size(kengyoStrings); ++row)
        d.KengyoDetail.Text(row, 0) = LoadResString(kengyoStrings[row]);
}

void InitTypeKihonExt(CompanyData& d) {
    d.KihonExt = KihonExtData{};
}

// The members already have their initial values from the class when the body runs, and those
// values stand for the blocks that InitAllData leaves alone.
CompanyData::CompanyData() {
    InitAllData(*this);
}

// A reset is not the same as a new object: StoredBytes44 and the three ShinZaimu arrays keep their
// contents, and since == compares them too, reset data can differ from a freshly built one.
void InitAllData(CompanyData& d) {
    // Built once: every reset copies the same empty records, so all slots of an array are equal.
    static const HojinZaimuData emptyHojin = EmptyHojinZaimu();
    // As function statics, these records read their labels from the string table at the first
    // reset only, while InitZaimuLabels reads its strings again on each reset.
    static const KojinZaimuData emptyKojin = EmptyKojinZaimu();
    static const ZaimuNotesData emptyNotes = EmptyZaimuNotes();

    d.CurPeriod = 0;
    d.YenMode = 0;
    d.KihonInfo = {};
    d.KihonExt = {};
    d.KihonTexts = {};
    d.NewItems21 = {};
    d.ZaimuLineFlags.fill(DefaultZaimuLineFlags());
    d.PeriodInfo.fill(PeriodInfoData{});
    d.AgencyInfo.fill(AgencyInfoData{});
    d.HojinZaimu.fill(emptyHojin);
    d.KojinZaimu.fill(emptyKojin);

    d.ZaimuDetailTable = {};
    d.ZaimuDetailGroups = {};
    d.ZaimuDetailList151 = {};
    d.ZaimuDetailTable101 = {};
    d.ZaimuDetailList101 = {};
    d.KojinDetailTableBS = {};
    d.KojinDetailTablePL = {};
    d.KojinDetailListBS = {};
    d.KojinDetailListPL = {};
    d.GenkaDetail = {};
    d.GenkaDetailList = {};
    d.RiekiDetailList = {};
    d.RiekiDetailValues = {};
    d.KengyoDetail = {};
    d.KengyoDetailList = {};
    setDetailFlagDefaults(d);
    InitZaimuLabels(d);

    d.ShinsaRecord.fill(ShinsaData{});
    d.BunsekiRecord.fill(BunsekiData{});
    d.ShinsaRecordFlag.fill(1);
    d.GijyutuRecord.fill(GijyutuData{});
    d.GijyutuPages.fill(1);

    // List, count and order are set together: 50 blank entries and the order 0 to 49, which leaves
    // each entry at its own place.
    d.ShokuinList.assign(EmptyShokuinEntries, ShokuinData{});
    d.ShokuinListCount = EmptyShokuinEntries;
    d.ShokuinOrder.clear();
    for (int i = 0; i < EmptyShokuinEntries; ++i)
        d.ShokuinOrder.push_back(i);

    // One entry with count 0 keeps this list at count + 1 entries; TextList below holds exactly as
    // many as its count.
    d.GyosyuValueList.assign(1, GyosyuValueData{});
    d.GyosyuValueCount = 0;
    d.TextList.assign(1, TextListData{});
    d.TextListCount = 1;

    d.ZaimuNotes.fill(emptyNotes);
    d.GyosyuTexts.fill(GyosyuTextsData{});
    d.ExtraEntries.fill(ExtraEntryData{});
    d.ShinsaAddition = {};
    d.StoredBytes260.fill(0);
    d.PeriodDates = {};
    d.StoredBytes42.fill(0);
    d.StoredSettings = {};
    d.ShinsaExtraItems.fill(0);
    d.HankanTransferTable = {};
    d.KihonCodes = {};
    // One set of names is built and then copied to all five periods.
    OtherLineHojinData hojinLines;
    setOtherNames(hojinLines, {{10, 18730}, {8, 18741}, {8, 18749}, {7, 18759}, {4, 18766}});
    OtherLineKojinData kojinLines;
    setOtherNames(kojinLines, {{9, 18730}, {5, 18739}, {9, 18744}, {5, 18753}});
    d.OtherLineHojin.fill(hojinLines);
    d.OtherLineKojin.fill(kojinLines);
    d.KihonRef = {};
    d.NewItems51 = {};
    d.Tdf7Trailer = 1;
}

} // namespace nv
