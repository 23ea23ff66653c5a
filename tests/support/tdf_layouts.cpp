// The record layouts of the company data files, written from the documented member tables: each
// field in file order with its kind and its array bounds (counts here; the documents give
// inclusive bounds 0..n).  Kept apart from the program's records on purpose.

#include "support/tdf_builder.h"

namespace nv::test::tdf::layouts {

namespace {
// Short names that keep the tables narrow. Tag is Kind::Tagged and Rec is Kind::Record;
// Kind::Roster has none and is written out in Gijyutu and Gijyutu7.
constexpr Kind U8 = Kind::U8;
constexpr Kind I16 = Kind::I16;
constexpr Kind I32 = Kind::I32;
constexpr Kind F32 = Kind::F32;
constexpr Kind F64 = Kind::F64;
constexpr Kind Text = Kind::Text;
constexpr Kind Tag = Kind::Tagged;
constexpr Kind Rec = Kind::Record;

// A carried record of four bytes of plain numbers, and one of three texts.
const Layout Plain4{"Plain4", {{"b", U8, 4}}};
// Repeated ten times by WInputs, which is its only user.
const Layout Texts3{"Texts3", {{"t", Text, 3}}};
} // namespace

// A row gives a name, a kind, up to two counts and, for a nested record, the address of its
// layout. A row without counts is a single value, so this layout has three.
const Layout FileVersion{"FileVersion", {{"FileKind", Text}, {"MajorVersion", I16}, {"MinorVersion", I16}}};

// Two counts multiply: PermitAuthority stands for 2 x 2 = 4 texts and Counts for 2 x 5 = 10
// numbers. BaseDate is three separate bytes, not one date value. The whole layout comes to 40
// values.
const Layout PeriodInfo{"PeriodInfo",
                        {{"m1", Text},
                         {"PermitAuthority", Text, 2, 2},
                         {"m3", I16},
                         {"PermitNumber", Text, 2},
                         {"BaseDate", U8, 3},
                         {"CompanyForm", U8},
                         {"m7", U8},
                         {"m8", U8, 2},
                         {"m9", Text, 2},
                         {"FirmName", Text},
                         {"FirmPhone", Text, 3},
                         {"Representative", Text},
                         {"PostCode", Text, 2},
                         {"CityCode", I32},
                         {"m15", Text},
                         {"Depreciation", Text, 2},
                         {"DiscountedNotes", Text, 2},
                         {"Counts", I32, 2, 5}}};

// Fifteen values. The six numbers stand between the first three texts and the other six, so the
// text fields cannot be merged into one run.
const Layout AgencyInfo{"AgencyInfo", {{"m1", Text, 3}, {"m2", I32, 6}, {"m3", Text, 3}, {"m4", Text, 3}}};

// A count of 28 is a documented bound of 0..27. The two lists of 28 differ in width, U8 and then
// I16, and the layout comes to 69 values, four of them in the 2 x 2 Equity.
const Layout ShinsaBase{"ShinsaBase",
                        {{"PermitKind", U8, 28},
                         {"AppliedTrade", I16, 28},
                         {"Equity", Tag, 2, 2},
                         {"EquityAverage", U8},
                         {"StaffAverage", U8},
                         {"StaffTotal", I32},
                         {"EigyoYears", I16},
                         {"m8", I16, 2},
                         {"m9", I16, 2},
                         {"FirmName", Text}}};

// The 0 in m4 fills the place of the second count so that the nested layout can follow. Ten Texts3
// records add 30 texts to the 42 numbers before them, 72 values in all.
const Layout WInputs{
    "WInputs", {{"Fukushi", U8, 7}, {"Saigai", F32, 32}, {"Keiri", I16, 3}, {"m4", Rec, 10, 0, &Texts3}}};
// WInputs without its m4, leaving the 42 numbers. It needs a table of its own because Shinsa7
// continues with m3 directly after it, and 30 extra texts would shift everything that follows.
const Layout WInputs7{"WInputs7", {{"Fukushi", U8, 7}, {"Saigai", F32, 32}, {"Keiri", I16, 3}}};

// Within one record all four numbers come before the four texts. Shinsa repeats the record eight
// times, so numbers and texts alternate in groups of four there.
const Layout ShinsaSub{"ShinsaSub", {{"Numbers", I16, 4}, {"Texts", Text, 4}}};

// Base and WInputs have 0 for both counts, which makes each a single nested record. The sum is 69
// + 72 + 64 + 99 + 56 + 160 + 2 = 522 values, where m5 gives 7 x 2 x 4 = 56.
const Layout Shinsa{"Shinsa",
                    {{"Base", Rec, 0, 0, &ShinsaBase},
                     {"WInputs", Rec, 0, 0, &WInputs},
                     {"m3", Rec, 8, 0, &ShinsaSub},
                     {"Kojidaka", Tag, 33, 3},
                     {"m5", Rec, 7, 2, &Plain4},
                     {"m6", Text, 32, 5},
                     {"X1Average", U8},
                     {"m8", I16}}};

// Only the WInputs row differs from Shinsa, which brings the total from 522 down to 492. The other
// rows are written out again, so a correction that applies to both layouts has to be made twice.
const Layout Shinsa7{"Shinsa7",
                     {{"Base", Rec, 0, 0, &ShinsaBase},
                      {"WInputs", Rec, 0, 0, &WInputs7},
                      {"m3", Rec, 8, 0, &ShinsaSub},
                      {"Kojidaka", Tag, 33, 3},
                      {"m5", Rec, 7, 2, &Plain4},
                      {"m6", Text, 32, 5},
                      {"X1Average", U8},
                      {"m8", I16}}};

// Eighteen values. Numbers and texts are interleaved, so the order of the rows matters as much as
// their counts: swapping m5 and m6 would keep the total but pair a text with a number.
const Layout BunsekiHeader{"BunsekiHeader",
                           {{"m1", I32, 3},
                            {"m2", I32},
                            {"m3", Text, 3},
                            {"m4", I32},
                            {"m5", Text},
                            {"m6", I32},
                            {"m7", Text},
                            {"m8", Text},
                            {"m9", Text},
                            {"m10", I32, 3},
                            {"m11", Text},
                            {"m12", Text}}};

// The header's 18 values are followed by 3 x 2 x 4 = 24 bytes and then 128 + 8 + 32 texts, 210
// values in all.
const Layout Bunseki{"Bunseki",
                     {{"Header", Rec, 0, 0, &BunsekiHeader},
                      {"m2", Rec, 3, 2, &Plain4},
                      {"m3", Text, 32, 4},
                      {"m4", Text, 8},
                      {"m5", Text, 32}}};

// One line of the roster in Gijyutu: 24 values, the last ten of them from m7.
const Layout GijyutuLine{"GijyutuLine",
                         {{"PersonName", Text, 4},
                          {"m2", Text},
                          {"ContMark", Text},
                          {"QualCode", I16, 5},
                          {"TradeNo", U8, 2},
                          {"m6", Text},
                          {"m7", Text, 10}}};

// The same line without m7, so 14 values. Using the wrong one of the two would misplace every line
// after the first.
const Layout GijyutuLine7{"GijyutuLine7",
                          {{"PersonName", Text, 4},
                           {"m2", Text},
                           {"ContMark", Text},
                           {"QualCode", I16, 5},
                           {"TradeNo", U8, 2},
                           {"m6", Text}}};

// The roster row names the layout of a line but no count, so the number of lines is not fixed by
// this table. After the roster come 3 x 28 = 84 person counts and 3 class counts, all int32.
const Layout Gijyutu{
    "Gijyutu",
    {{"Roster", Kind::Roster, 0, 0, &GijyutuLine}, {"PersonCount", I32, 3, 28}, {"ClassCount", I32, 3}}};
// Differs from Gijyutu only in the shorter roster line.
const Layout Gijyutu7{
    "Gijyutu7",
    {{"Roster", Kind::Roster, 0, 0, &GijyutuLine7}, {"PersonCount", I32, 3, 28}, {"ClassCount", I32, 3}}};

namespace {
// The register entry up to its list of eight or sixteen texts.
std::vector<Field> shokuinFields(int texts18, bool tail) {
    // Shared by the three Shokuin layouts, so a change here reaches all of them. These rows hold
    // 54 values plus texts18, which sets the length of t18 alone; t22 keeps its ten texts in each
    // layout.
    std::vector<Field> f{{"t1", Text},     {"t2", Text, 4},        {"t3", Text},     {"t4", Text},
                         {"n5", I32, 10},  {"t6", Text},           {"t7", Text},     {"n8", I32, 2},
                         {"t9", Text},     {"t10", Text},          {"t11", Text},    {"t12", Text, 5},
                         {"t13", Text, 5}, {"t14", Text},          {"t15", Text, 4}, {"t16", Text},
                         {"t17", Text},    {"t18", Text, texts18}, {"n19", I16},     {"t20", Text},
                         {"t21", Text},    {"t22", Text, 10}};
    // The tail adds 31 + 31 + 8 = 70 numbers. It comes after t22, so leaving it out moves none of
    // the earlier fields.
    if (tail) {
        f.push_back({"b23", U8, 31});
        f.push_back({"b24", U8, 31});
        f.push_back({"n25", I16, 8});
    }
    return f;
}
} // namespace

// 54 + 16 + 70 = 140 values.
const Layout Shokuin{"Shokuin", shokuinFields(16, true)};
// Eight texts fewer in t18, so n19 and all that follows start earlier: 132 values.
const Layout Shokuin85{"Shokuin85", shokuinFields(8, true)};
// The short t18 and no tail: 54 + 8 = 62 values.
const Layout Shokuin7{"Shokuin7", shokuinFields(8, false)};

// All texts but for the two bytes of m19. Those bytes stand between m18 and m20, and the layout
// comes to 57 values.
const Layout KihonInfo{"KihonInfo",
                       {{"PeriodName", Text},
                        {"Dates", Text, 6},
                        {"m3", Text},
                        {"CompanyName", Text, 2},
                        {"CompanyKana", Text, 2},
                        {"m6", Text, 2},
                        {"FirmAddress", Text, 3},
                        {"m8", Text, 2},
                        {"m9", Text, 2},
                        {"m10", Text, 2},
                        {"m11", Text},
                        {"m12", Text},
                        {"m13", Text},
                        {"m14", Text, 3},
                        {"m15", Text, 3},
                        {"m16", Text},
                        {"m17", Text, 11},
                        {"m18", Text, 2},
                        {"m19", U8, 2},
                        {"m20", Text},
                        {"m21", Text},
                        {"m22", Text},
                        {"m23", Text, 3},
                        {"m24", Text, 3}}};

// Four runs of 15 texts, one whole run after another. Fifteen records of four texts would have the
// same 60 values in a different order.
const Layout PeriodDates{
    "PeriodDates",
    {{"PeriodText", Text, 15}, {"StartDate", Text, 15}, {"EndDate", Text, 15}, {"OtherDate", Text, 15}}};

// m4, m5 and m6 each have 11 entries but are stored as three separate lists: the texts, then the
// int32 numbers, then the tagged values.
const Layout KihonExt{"KihonExt",
                      {{"PeriodNames", Text, 2},
                       {"DatesPeriod1", Text, 3},
                       {"DatesPeriod2", Text, 3},
                       {"m4", Text, 11},
                       {"m5", I32, 11},
                       {"m6", Tag, 11}}};

const Layout KihonTexts{
    "KihonTexts",
    {{"m1", Text, 2}, {"m2", Text, 3}, {"m3", Text}, {"m4", Text}, {"m5", Text}, {"m6", Text}, {"m7", Text}}};

// All 31 numbers come first, then the 31 texts; they are not stored as pairs.
const Layout KihonCodes{"KihonCodes", {{"m1", I32, 31}, {"m2", Text, 31}}};
const Layout KihonRef{"KihonRef", {{"m1", Text, 3}, {"m2", I32, 3}}};

// One trade's four lists, 84 texts, which GyosyuTexts repeats 28 times.
const Layout GyosyuTextsTrade{
    "GyosyuTextsTrade", {{"List1", Text, 21}, {"List2", Text, 21}, {"List3", Text, 21}, {"List4", Text, 21}}};
// Nesting keeps the four lists of a trade together, 28 x 84 = 2352 texts. A 21 x 28 array for each
// list would put List1 of every trade before the first List2.
const Layout GyosyuTexts{"GyosyuTexts", {{"Trades", Rec, 28, 0, &GyosyuTextsTrade}}};
// Two lists with no level for trades: 42 texts in place of 2352.
const Layout GyosyuTexts80{"GyosyuTexts80", {{"List1", Text, 21}, {"List2", Text, 21}}};

// Five single texts and a list of 11, so 16 texts; ExtraEntry85 stops after the third.
const Layout ExtraEntry{"ExtraEntry",
                        {{"Text1", Text},
                         {"Text2", Text},
                         {"Text3", Text},
                         {"Text4", Text},
                         {"Text5", Text},
                         {"List", Text, 11}}};
const Layout ExtraEntry85{"ExtraEntry85", {{"Text1", Text}, {"Text2", Text}, {"Text3", Text}}};

namespace {
// The argument sets the length of the five leading lists only; Notes keeps its 32 x 5 texts
// whatever is passed. The rows after those lists hold 352 values, so the total is 5 x texts + 352.
std::vector<Field> additionFields(int texts) {
    return {{"Texts1", Text, texts},
            {"Texts2", Text, texts},
            {"Texts3", Text, texts},
            {"Texts4", Text, texts},
            {"Texts5", Text, texts},
            {"Number", I32},
            {"Values1", Rec, 10, 0, &Plain4},
            {"Values2", Rec, 12, 0, &Plain4},
            {"Flags", I16, 4},
            {"Amounts", Tag, 33, 3},
            {"Notes", Text, 32, 5}};
}
} // namespace

// 5 x 32 + 352 = 512 values.
const Layout ShinsaAddition{"ShinsaAddition", additionFields(32)};
// One text fewer in each of the five lists moves Number forward by five values: 5 x 31 + 352 =
// 507.
const Layout ShinsaAddition80{"ShinsaAddition80", additionFields(31)};

const Layout StoredSettings{"StoredSettings", {{"m1", I16}, {"m2", F32}, {"m3", U8}, {"m4", Tag}}};
const Layout TextListEntry{"TextListEntry", {{"Text", Text}}};

// PerSlot holds 33 tagged values. The 396 bytes of m7 are listed singly, so a mismatch there is
// found byte by byte, and the layout has 436 values.
const Layout GyosyuValue{"GyosyuValue",
                         {{"m1", I16},
                          {"m2", Text},
                          {"m3", I16},
                          {"m4", Tag},
                          {"m5", I16, 3},
                          {"PerSlot", Tag, 33},
                          {"m7", U8, 396}}};

// Raw has four bytes for each of the 21 entries, 4 x 21 = 84; NewItems51 keeps the same ratio with
// 4 x 51 = 204.
const Layout NewItems21{"NewItems21", {{"Texts", Text, 21}, {"Values", Tag, 21}, {"Raw", U8, 84}}};
const Layout NewItems51{"NewItems51", {{"Texts", Text, 51}, {"Values", Tag, 51}, {"Raw", U8, 204}}};

// All values precede all labels, and the two sides do not match in length: BSValue has 121 entries
// but BSLabel 131, PLValue 81 but PLLabel 91, and KengyoValue has no labels. The sums are 305
// values and 304 labels.
const Layout HojinZaimu{"HojinZaimu",
                        {{"BSValue", Tag, 121},
                         {"PLValue", Tag, 81},
                         {"GenkaValue", Tag, 41},
                         {"RiekiValue", Tag, 41},
                         {"KengyoValue", Tag, 21},
                         {"BSLabel", Text, 131},
                         {"PLLabel", Text, 91},
                         {"GenkaLabel", Text, 41},
                         {"RiekiLabel", Text, 41}}};

// Here values and labels do match, with 61 entries in each of the four lists.
const Layout KojinZaimu{
    "KojinZaimu", {{"BSValue", Tag, 61}, {"PLValue", Tag, 61}, {"BSLabel", Text, 61}, {"PLLabel", Text, 61}}};

const Layout ZaimuLineFlags{"ZaimuLineFlags", {{"Flags", U8, 28}}};

// The first counts differ while the second is 3 throughout: 78 + 30 + 12 + 12 + 12 = 144 texts.
const Layout ZaimuNotes{"ZaimuNotes",
                        {{"Notes1", Text, 26, 3},
                         {"Notes2", Text, 10, 3},
                         {"Notes3", Text, 4, 3},
                         {"Notes4", Text, 4, 3},
                         {"Notes5", Text, 4, 3}}};

// The first count is the entry and the second the run, as in OtherLineHojin below. All 151 x 11 =
// 1661 amounts come before the first text, and the amounts are texts too, not tagged values.
const Layout ZaimuDetailTable{"ZaimuDetailTable", {{"Amount", Text, 151, 11}, {"Text", Text, 151, 11}}};
const Layout ZaimuDetailGroups{
    "ZaimuDetailGroups",
    {{"Amount1", Text, 31}, {"Amount2", Text, 31}, {"Amount3", Text, 31}, {"Label", Text, 31}}};
// ZaimuDetailGroups without its last list, Label: 93 texts instead of 124.
const Layout ZaimuDetailGroups84{"ZaimuDetailGroups84",
                                 {{"Amount1", Text, 31}, {"Amount2", Text, 31}, {"Amount3", Text, 31}}};
// This list and the next two differ only in length. Their amounts are kept as texts, unlike the
// tagged values of DetailList41 and DetailList21.
const Layout DetailList151{"DetailList151", {{"Amount", Text, 151}, {"Text", Text, 151}}};
const Layout DetailList101{"DetailList101", {{"Amount", Text, 101}, {"Text", Text, 101}}};
const Layout DetailList81{"DetailList81", {{"Amount", Text, 81}, {"Text", Text, 81}}};
// Flag adds a third block of the same shape, so the layout has 3 x 101 x 16 = 4848 values.
const Layout ZaimuDetailTable101{"ZaimuDetailTable101",
                                 {{"Amount", Text, 101, 16}, {"Text", Text, 101, 16}, {"Flag", U8, 101, 16}}};
const Layout KojinDetailTableBS{"KojinDetailTableBS", {{"Amount", Text, 81, 11}, {"Text", Text, 81, 11}}};
// Has the shape of KojinDetailTableBS with a block of 81 x 11 = 891 flags after the texts.
const Layout KojinDetailTablePL{"KojinDetailTablePL",
                                {{"Amount", Text, 81, 11}, {"Text", Text, 81, 11}, {"Flag", U8, 81, 11}}};

// The number in the name of these four groups is the highest index, so the count is one more: 11,
// 21, 41 and 6.
const Layout GenkaGroup10{"GenkaGroup10", {{"Value", Tag, 11}, {"Text", Text, 11}, {"Flag", U8, 11}}};
const Layout GenkaGroup20{"GenkaGroup20", {{"Value", Tag, 21}, {"Text", Text, 21}, {"Flag", U8, 21}}};
const Layout GenkaGroup40{"GenkaGroup40", {{"Value", Tag, 41}, {"Text", Text, 41}, {"Flag", U8, 41}}};
const Layout GenkaGroup5{"GenkaGroup5", {{"Value", Tag, 6}, {"Text", Text, 6}, {"Flag", U8, 6}}};
// The 11-entry group is used twice, for Group1 and Group3. Each group finishes its values, texts
// and flags before the next begins: 33 + 63 + 33 + 123 + 18 = 270 values.
const Layout GenkaDetail{"GenkaDetail",
                         {{"Group1", Rec, 0, 0, &GenkaGroup10},
                          {"Group2", Rec, 0, 0, &GenkaGroup20},
                          {"Group3", Rec, 0, 0, &GenkaGroup10},
                          {"Group4", Rec, 0, 0, &GenkaGroup40},
                          {"Group5", Rec, 0, 0, &GenkaGroup5}}};

// Text, tagged, 84 bytes (seven int32 and seven float64), seven tagged.
const Layout HankanRow{
    "HankanRow", {{"Text", Text}, {"Value", Tag}, {"Kind", I32, 7}, {"Ratio", F64, 7}, {"Amount", Tag, 7}}};
// Each row has 23 values, so 21 rows give 483; the number and the four totals follow once, after
// the last row, for 488.
const Layout HankanTransfer{"HankanTransfer",
                            {{"Rows", Rec, 21, 0, &HankanRow}, {"Number", I32}, {"Totals", Tag, 4}}};

// 41 x 6 = 246 tagged values, then as many texts.
const Layout RiekiDetailValues{"RiekiDetailValues", {{"Value", Tag, 41, 6}, {"Text", Text, 41, 6}}};
const Layout KengyoDetail{"KengyoDetail", {{"Value", Tag, 21, 6}, {"Text", Text, 21, 6}}};
const Layout DetailList41{"DetailList41", {{"Value", Tag, 41}, {"Text", Text, 41}}};
const Layout DetailList21{"DetailList21", {{"Value", Tag, 21}, {"Text", Text, 21}}};

// Ten (seven) runs of 21 values, then as many runs of 21 names: [entry, run].
const Layout OtherLineHojin{"OtherLineHojin", {{"Value", Tag, 21, 10}, {"Name", Text, 21, 10}}};
const Layout OtherLineKojin{"OtherLineKojin", {{"Value", Tag, 21, 7}, {"Name", Text, 21, 7}}};

const Layout DetailTexts84{"DetailTexts84", {{"List1", Text, 15}, {"List2", Text, 15}}};

// This layout and the next two describe plain bytes with no inner fields, so a mismatch is located
// by its index alone.
const Layout StoredBytes42{"StoredBytes42", {{"Bytes", U8, 42}}};
const Layout StoredBytes44{"StoredBytes44", {{"Bytes", U8, 44}}};
const Layout StoredBytes260{"StoredBytes260", {{"Bytes", U8, 260}}};
const Layout ShinsaExtraItems{"ShinsaExtraItems", {{"Items", I32, 11}}};

const Layout ShinZaimuFlags{"ShinZaimuFlags", {{"Flags", I32, 21}}};
const Layout ShinZaimuTexts{"ShinZaimuTexts", {{"Texts", Text, 81}}};
// Values is a flat list of 1071 = 21 x 51 entries with a single index; the five notes come after
// all of them.
const Layout ShinZaimuSheet{"ShinZaimuSheet",
                            {{"Texts", Text, 51}, {"Values", Tag, 1071}, {"Notes", Text, 5}}};

} // namespace nv::test::tdf::layouts
