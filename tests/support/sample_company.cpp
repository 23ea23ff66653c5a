/*
 * Builds the bytes of a sample company's file for tests, and opens a company file into a model
 * made ready for use. A builder is filled by path names: first the defaults of five periods, then
 * the figures of the newest three, the three review records and the technical staff; at the end it
 * is packed together with a file shape. Period index 0 is the newest, and higher indexes go back
 * in time. The constant tables agree with one another, so changing one amount usually means
 * changing others.
 */
#include "support/sample_company.h"

#include "files/company_file_loader.h"
#include "model/open_preparation.h"
#include "model/review_model.h"
#include "model/string_table.h"
#include "model/summary.h"
#include "support/tdf_builder.h"
#include "support/test_environment.h"

#include <QString>

#include <array>
#include <span>

namespace nv::test {

using namespace Qt::StringLiterals;
using tdf::Builder;
using tdf::Value;

namespace {

// Calls nest to reach deeper fields: at(at(HojinZaimu, 0) + .BSValue, 18) gives
// HojinZaimu[0].BSValue[18].
QString at(const QString& name, int i) {
    return name + u'[' + QString::number(i) + u']';
}
// Both indexes share one pair of brackets, with a comma and no blank: Counts[0,2].
QString at2(const QString& name, int i, int j) {
    return name + u'[' + QString::number(i) + u',' + QString::number(j) + u']';
}

// One period's statements in thousand yen; the earlier periods are the base scaled down a little.
struct Statement {
    std::array<std::pair<int, std::int32_t>, 41> bs;
    std::array<std::pair<int, std::int32_t>, 27> pl;
    std::array<std::pair<int, std::int32_t>, 7> genka;
    std::array<std::pair<int, std::int32_t>, 5> rieki;
    std::array<std::pair<int, std::int32_t>, 2> kengyo;
};

constexpr Statement baseStatement{
    // Balance sheet (value index, amount).
    {{{0, 180000},  {1, 40000},    {2, 260000},   {3, 10000},    {6, 60000},    {7, 5000},    {16, 0},
      {17, -2000},  {18, 553000},  {21, 150000},  {22, -60000},  {23, 40000},   {24, -25000}, {27, 150000},
      {32, 255000}, {41, 40000},   {49, -1000},   {50, 65000},   {51, 320000},  {61, 0},      {62, 873000},
      {63, 50000},  {64, 120000},  {65, 5000},    {66, 60000},   {69, 15000},   {71, 70000},  {75, 10000},
      {81, 330000}, {84, 80000},   {90, 80000},   {91, 410000},  {92, 100000},  {94, 20000},  {99, 20000},
      {100, 10000}, {104, 200000}, {105, 133000}, {106, 343000}, {111, 463000}, {112, 873000}}},
    // Profit and loss.
    {{{0, 1200000}, {1, 30000},  {2, 1230000}, {3, 1030000}, {4, 24000},  {5, 1054000}, {6, 170000},
      {7, 6000},    {8, 176000}, {12, 48000},  {13, 36000},  {28, 15000}, {37, 120000}, {38, 56000},
      {39, 1500},   {42, 1500},  {43, 3000},   {44, 2400},   {49, 600},   {50, 3000},   {51, 56000},
      {62, 1000},   {63, 55000}, {64, 21000},  {67, 34000},  {68, 99000}, {75, 133000}}},
    // Completed-construction cost report.
    {{{0, 300000}, {1, 150000}, {2, 50000}, {3, 450000}, {4, 130000}, {5, 40000}, {6, 1030000}}},
    // Appropriation: 2,000 to the legal reserve and 10,000 of dividends out of 133,000.
    {{{0, 133000}, {6, 2000}, {7, 10000}, {13, 12000}, {21, 121000}}},
    // Side-business cost report: goods bought and sold within the period.
    {{{1, 24000}, {5, 24000}}},
};

// Divides first, so anything below a whole hundred is dropped: 1,250 at 96 % would give 1,152, not
// 1,200. The amounts in the tables are multiples of 100 and scale exactly, as 600 does to 576.
std::int32_t scaled(std::int32_t amount, int percent) {
    return amount / 100 * percent;
}

// Scales line by line, totals included, and the sums still hold because no line is rounded: at 96
// % assets of 530,880 and 307,200 make 838,080, which is also 873,000 scaled. Lines missing from
// the tables are not set here.
void statements(Builder& b, int period, int percent) {
    const QString slot = at(u"HojinZaimu"_s, period);
    for (const auto& [line, amount] : baseStatement.bs)
        b.set(at(slot + u".BSValue"_s, line), Value::tI32(scaled(amount, percent)));
    for (const auto& [line, amount] : baseStatement.pl)
        b.set(at(slot + u".PLValue"_s, line), Value::tI32(scaled(amount, percent)));
    for (const auto& [line, amount] : baseStatement.genka)
        b.set(at(slot + u".GenkaValue"_s, line), Value::tI32(scaled(amount, percent)));
    for (const auto& [line, amount] : baseStatement.rieki)
        b.set(at(slot + u".RiekiValue"_s, line), Value::tI32(scaled(amount, percent)));
    for (const auto& [line, amount] : baseStatement.kengyo)
        b.set(at(slot + u".KengyoValue"_s, line), Value::tI32(scaled(amount, percent)));
}

// The equity after appropriation of a period's statements: the capital less the dividends.
std::int32_t equityAfterAppropriation(int percent) {
    return scaled(463000, percent) - scaled(10000, percent);
}

// What every period of a company file holds even when nothing was entered: labels, the allowance
// flags, the cost report's ratio cell, the default notes.
void periodDefaults(Builder& b, int period) {
    // Has to run before a period's real figures are set, since it writes a depreciation of 0 that
    // the newest three periods replace.
    const QString hojin = at(u"HojinZaimu"_s, period);
    // Labels come from consecutive strings of the table, here 10 to 130; each group below starts
    // at its own base number.
    for (int i = 0; i <= 120; ++i)
        b.set(at(hojin + u".BSLabel"_s, i), Value::jstr(LoadResString(10 + i)));
    for (int i = 0; i <= 78; ++i)
        b.set(at(hojin + u".PLLabel"_s, i), Value::jstr(LoadResString(200 + i)));
    for (int i = 0; i <= 27; ++i)
        b.set(at(hojin + u".GenkaLabel"_s, i), Value::jstr(LoadResString(300 + i)));
    for (int i = 0; i <= 30; ++i)
        b.set(at(hojin + u".RiekiLabel"_s, i), Value::jstr(LoadResString(350 + i)));
    // The string numbers run on from 380, but the label indexes jump from 30 to 37, so these two
    // cannot join the loop.
    b.set(at(hojin + u".RiekiLabel"_s, 37), Value::jstr(LoadResString(381)));
    b.set(at(hojin + u".RiekiLabel"_s, 38), Value::jstr(LoadResString(382)));
    b.set(at(hojin + u".GenkaValue"_s, 30), Value::tI16(1));
    const QString kojin = at(u"KojinZaimu"_s, period);
    for (int i = 0; i <= 51; ++i)
        b.set(at(kojin + u".BSLabel"_s, i), Value::jstr(LoadResString(1300 + i)));
    for (int i = 0; i <= 52; ++i)
        b.set(at(kojin + u".PLLabel"_s, i), Value::jstr(LoadResString(1400 + i)));

    const QString flags = at(u"ZaimuLineFlags"_s, period) + u".Flags"_s;
    for (int flag : {6, 14, 20})
        b.set(at(flags, flag), Value::u8(1));

    const QString notes = at(u"ZaimuNotes"_s, period);
    const QString none = u"該当なし"_s;
    b.set(at2(notes + u".Notes1"_s, 0, 0), Value::jstr(u"消費税抜処理"_s));
    // Fills the whole range with one text first; the lines after it replace entries 10, 14 and 15,
    // so they must stay below the loop.
    for (int i = 1; i <= 22; ++i)
        b.set(at2(notes + u".Notes1"_s, i, 0), Value::jstr(none));
    b.set(at2(notes + u".Notes1"_s, 10, 0), Value::jstr(u"記載省略"_s));
    b.set(at2(notes + u".Notes1"_s, 14, 0), Value::jstr(u"記載省略"_s));
    for (int j = 0; j < 3; ++j)
        b.set(at2(notes + u".Notes1"_s, 15, j), Value::jstr(u"0"_s));
    for (int i = 0; i <= 6; ++i)
        b.set(at2(notes + u".Notes2"_s, i, 0), Value::jstr(i == 5 ? u"記載省略"_s : none));
    b.set(at2(notes + u".Notes3"_s, 0, 0), Value::jstr(none));
    b.set(at2(notes + u".Notes4"_s, 0, 0), Value::jstr(u"消費税抜処理"_s));
    b.set(at2(notes + u".Notes5"_s, 0, 0), Value::jstr(none));

    const QString info = at(u"PeriodInfo"_s, period);
    b.set(info + u".CompanyForm"_s, Value::u8(1));
    b.set(at(info + u".Depreciation"_s, 0), Value::jstr(u"0"_s));
    b.set(at(info + u".DiscountedNotes"_s, 0), Value::jstr(u"0"_s));
}

// A second qualification or trade of 0 means there is none.
struct StaffLine {
    const char16_t* family;
    const char16_t* given;
    std::array<int, 2> qualifications;
    std::array<int, 2> trades; // trade slot + 1
};

// The trades named here are 1, 2, 5 and 13, that is slots 0, 1, 4 and 12, the same four that have
// amounts below.
constexpr StaffLine staff[] = {
    {u"湊", u"一郎", {113, 137}, {1, 2}},  {u"佐藤", u"健司", {120, 0}, {2, 0}},
    {u"鈴木", u"誠", {113, 0}, {1, 13}},   {u"高橋", u"浩二", {121, 0}, {2, 0}},
    {u"田中", u"修", {113, 0}, {1, 5}},    {u"伊藤", u"聡", {137, 0}, {2, 0}},
    {u"渡辺", u"学", {114, 0}, {1, 0}},    {u"中村", u"隆", {111, 114}, {1, 5}},
    {u"小林", u"豊", {113, 0}, {13, 1}},   {u"加藤", u"稔", {122, 0}, {5, 0}},
    {u"吉田", u"美紀", {114, 0}, {13, 0}}, {u"山本", u"直子", {123, 0}, {2, 0}},
};

// Five years are needed because three review records each read three years, each record starting
// one year further back.
struct TradeAmounts {
    int slot;
    // The base year, the year before, and so on: each year's total is the completed-construction
    // amount of that period's statements (100, 96, 92, 88 and 84 % of the base year's).
    std::array<std::int32_t, 5> years;
};

// The order matters: a caller asking for fewer trades gets the first rows.
constexpr TradeAmounts amounts[] = {
    {0, {620000, 590000, 560000, 530000, 500000}},
    {1, {380000, 362000, 350000, 335000, 320000}},
    {4, {90000, 95000, 90000, 88000, 85000}},
    {12, {110000, 105000, 104000, 103000, 103000}},
};

} // namespace

QByteArray BuildSampleCompany() {
    return BuildSampleCompany(static_cast<int>(std::size(amounts)));
}

// appliedTrades must lie between 0 and the number of rows in amounts, as the span does not check
// it. With fewer than all four, the records' totals fall below the sales in the statements: two
// trades give 1,000,000 for the base year against 1,200,000.
QByteArray BuildSampleCompany(int appliedTrades) {
    const std::span<const TradeAmounts> trades(amounts, static_cast<std::size_t>(appliedTrades));
    Builder b(Builder::Fill::Empty);

    b.set(u"KihonInfo.CompanyName[0]"_s, Value::jstr(u"株式会社みなと建設工業"_s));
    b.set(u"KihonInfo.CompanyKana[0]"_s, Value::jstr(u"ミナトケンセツコウギョウ"_s));
    b.set(u"KihonInfo.FirmAddress[0]"_s, Value::jstr(u"東京都港区芝浦四丁目１２番３号"_s));
    b.set(u"KihonInfo.FirmAddress[1]"_s, Value::jstr(u"みなとビル５階"_s));
    b.set(u"KihonInfo.Dates[0]"_s, Value::jstr(u"平成17年04月01日"_s));
    b.set(u"KihonInfo.Dates[1]"_s, Value::jstr(u"平成18年03月31日"_s));
    // The first entries repeat the dates set in KihonInfo just above, so both places must change
    // together.
    const char16_t* starts[] = {u"平成17年04月01日", u"平成16年04月01日", u"平成15年04月01日"};
    const char16_t* ends[] = {u"平成18年03月31日", u"平成17年03月31日", u"平成16年03月31日"};
    for (int p = 0; p < 3; ++p) {
        b.set(at(u"PeriodDates.StartDate"_s, p), Value::jstr(QString::fromUtf16(starts[p])));
        b.set(at(u"PeriodDates.EndDate"_s, p), Value::jstr(QString::fromUtf16(ends[p])));
    }

    // Periods 3 and 4 receive nothing beyond these defaults.
    for (int p = 0; p < 5; ++p)
        periodDefaults(b, p);
    // Each period's statements are the base period's scaled down; the fourth stands for the period
    // before the oldest one kept, whose equity the oldest review record still names.
    const int percents[] = {100, 96, 92, 88};
    // The base 15,000 at 100, 96 and 92 %, written out because this field holds text; a change to
    // percents must be carried over by hand.
    const char16_t* depreciation[] = {u"15000", u"14400", u"13800"};
    for (int p = 0; p < 3; ++p) {
        statements(b, p, percents[p]);
        const QString info = at(u"PeriodInfo"_s, p);
        b.set(at(info + u".Depreciation"_s, 0), Value::jstr(QString::fromUtf16(depreciation[p])));
        b.set(info + u".FirmName"_s, Value::jstr(u"株式会社みなと建設工業"_s));
        b.set(info + u".Representative"_s, Value::jstr(u"代表取締役　湊　一郎"_s));
        b.set(at(info + u".PostCode"_s, 0), Value::jstr(u"108"_s));
        b.set(at(info + u".PostCode"_s, 1), Value::jstr(u"0023"_s));
        const char16_t* phone[] = {u"03", u"5555", u"0123"};
        for (int k = 0; k < 3; ++k)
            b.set(at(info + u".FirmPhone"_s, k), Value::jstr(QString::fromUtf16(phone[k])));
        b.set(info + u".CityCode"_s, Value::i32(13103)); // 港区
        // The authority by its code (13: 東京都知事) and the permit's number, as the sibling
        // program stores them.
        b.set(at2(info + u".PermitAuthority"_s, 0, 0), Value::jstr(u"13"_s));
        b.set(at(info + u".PermitNumber"_s, 0), Value::jstr(u"12345"_s));
        // Row 0 is the period's own count and row 1 that of the period before: period 0 holds 48
        // and 46, period 1 holds 46 and 44.
        b.set(at2(info + u".Counts"_s, 0, 2), Value::i32(48 - 2 * p));
        b.set(at2(info + u".Counts"_s, 1, 2), Value::i32(46 - 2 * p));
        b.set(at2(info + u".Counts"_s, 0, 4), Value::i32(48 - 2 * p));
    }

    for (int r = 0; r < 3; ++r) {
        const QString rec = at(u"ShinsaRecord"_s, r);
        const QString base = rec + u".Base"_s;
        for (const TradeAmounts& t : trades) {
            b.set(at(base + u".AppliedTrade"_s, t.slot), Value::i16(-1));
            // Slots 0 and 1 get kind 2, slots 4 and 12 kind 1, so both kinds occur once three or
            // more trades are applied.
            b.set(at(base + u".PermitKind"_s, t.slot), Value::u8(t.slot <= 1 ? 2 : 1));
        }
        b.set(at2(base + u".Equity"_s, 0, 0), Value::tI32(equityAfterAppropriation(percents[r])));
        // The oldest record (r = 2) reads percents[3] here, which is why percents has one entry
        // more than there are periods with statements: 407,440 - 8,800 = 398,640.
        b.set(at2(base + u".Equity"_s, 0, 1), Value::tI32(equityAfterAppropriation(percents[r + 1])));
        b.set(base + u".EquityAverage"_s, Value::u8(1));
        b.set(base + u".StaffAverage"_s, Value::u8(1));
        b.set(base + u".StaffTotal"_s, Value::i32(55));
        b.set(base + u".EigyoYears"_s, Value::i16(static_cast<std::int16_t>(42 - r)));
        b.set(base + u".FirmName"_s, Value::jstr(u"株式会社みなと建設工業"_s));
        b.set(rec + u".X1Average"_s, Value::u8(1));
        const int fukushi[] = {1, 1, 0, 1, 1, 0, 1};
        for (int i = 0; i < 7; ++i)
            b.set(at(rec + u".WInputs.Fukushi"_s, i), Value::u8(fukushi[i]));
        b.set(at(rec + u".WInputs.Saigai"_s, 26), Value::f32(1.0F));
        b.set(at(rec + u".WInputs.Keiri"_s, 0), Value::i16(2));
        b.set(at(rec + u".WInputs.Keiri"_s, 1), Value::i16(1));
        // The review record of period r counts its years from its own base year.
        std::int32_t totals[3] = {0, 0, 0};
        for (const TradeAmounts& t : trades) {
            for (int y = 0; y < 3; ++y) {
                // Record 1 starts at the second year, so its first amount for slot 0 is 590,000;
                // record 2 ends at years[4], the last one there is.
                const std::int32_t amount = t.years[static_cast<std::size_t>(y + r)];
                totals[y] += amount;
                b.set(at2(rec + u".Kojidaka"_s, t.slot, y), Value::tJText(QString::number(amount)));
            }
        }
        // Row 32 holds the sum over the applied trades, as text like the rows above it. With all
        // four trades, record 0 gets 1200000, 1152000 and 1104000.
        for (int y = 0; y < 3; ++y)
            b.set(at2(rec + u".Kojidaka"_s, 32, y), Value::tJText(QString::number(totals[y])));
        b.set(at(u"ShinsaRecordFlag"_s, r), Value::i16(1));
    }

    const QString roster = u"GijyutuRecord[0].Roster"_s;
    // Counts the roster lines without gaps, in the order of the staff table.
    int line = 0;
    for (const StaffLine& s : staff) {
        const QString l = at2(roster, 0, line++);
        b.set(l + u".PersonName[0]"_s, Value::jstr(QString::fromUtf16(s.family)));
        b.set(l + u".PersonName[1]"_s, Value::jstr(QString::fromUtf16(s.given)));
        for (int q = 0; q < 2; ++q) {
            b.set(at(l + u".QualCode"_s, q), Value::i16(s.qualifications[static_cast<std::size_t>(q)]));
            // The roster numbers trades from 1 while the review records index them from 0, so 13
            // here is the trade at slot 12 there. Zeros are written too.
            b.set(at(l + u".TradeNo"_s, q), Value::u8(s.trades[static_cast<std::size_t>(q)]));
        }
    }
    // The previous period's technical staff of the applied trades (first and second class), so
    // that the two-period averages have their data.
    const std::array<std::array<int, 3>, 4> previousStaff{{{0, 4, 2}, {1, 3, 1}, {4, 5, 3}, {12, 5, 1}}};
    // The trade is a slot counted from 0 here, unlike in the roster. These counts and the roster
    // cover all four trades even when fewer are applied.
    for (const auto& [trade, first, second] : previousStaff) {
        b.set(at2(u"GijyutuRecord[1].PersonCount"_s, 0, trade), Value::i32(first));
        b.set(at2(u"GijyutuRecord[1].PersonCount"_s, 1, trade), Value::i32(second));
    }
    b.set(u"ShinsaExtraItems.Items[3]"_s, Value::i32(1));
    b.set(u"StoredSettings.m1"_s, Value::i16(-1));
    b.set(u"StoredSettings.m2"_s, Value::f32(5.0F));
    b.set(u"StoredSettings.m4"_s, Value::tI16(0));

    tdf::FileShape shape;
    shape.major = 9;
    shape.minor = 3;
    shape.registerCount = 12;
    shape.textListCount = 1;
    shape.gyosyuValueCount = 0;
    shape.pages = {1, 1, 1};
    // Nothing is saved to disk; the caller gets the bytes and decides where they go.
    return tdf::BuildCompanyFile(b, shape);
}

} // namespace nv::test

namespace nv::test {

// model.data must already point to an object, because the loaded data is moved into it rather than
// replacing the pointer. When reading fails, the function returns before touching the model.
bool OpenPreparedCompany(const QString& path, ReviewModel& model) {
    TdfLoadResult result = ReadCompanyFile(path);
    if (!result.loaded)
        return false;
    *model.data = std::move(*result.data);
    // Comes after the move because it prepares the data the model holds by then.
    PrepareOpenedData(model, SummaryFromCompanyFile);
    return true;
}

// Only puts the path together, without checking that the file exists.
QString SampleCompanyPath() {
    return sourceDir() + QStringLiteral("/data/sample/sample-company.tdf");
}

} // namespace nv::test
