#pragma once

// Small hand-made scoring tables and a mid-size company for the score engine tests.  The tables
// carry the public values of the rules (the X1 bracket 500,000 to 600,000 thousand yen and the X1
// range of the 2006 rules, the labour-welfare points, the W sum range with W 987 at 103, the X2
// range 118 to 954); the other rows are simple enough to work out by hand.

#include "model/company_data.h"
#include "model/score_engine.h"
#include "model/scoring_tables.h"
#include "model/trade_slots.h"
#include "model/working_data.h"

#include "support/test_environment.h"
#include <QDir>

#include <QFileInfo>

#include <memory>

namespace nv::test {

inline Decimal dec(const char* text) {
    return *Decimal::parse(QString::fromLatin1(text));
}

// The X1 bounds, descending, thousand yen.
inline constexpr std::array<std::int32_t, 45> FixtureX1Bounds{
    200000000, 150000000, 100000000, 80000000, 60000000, 50000000, 40000000, 30000000, 25000000,
    20000000,  15000000,  12000000,  10000000, 8000000,  6000000,  5000000,  4000000,  3000000,
    2500000,   2000000,   1500000,   1200000,  1000000,  800000,   600000,   500000,   400000,
    300000,    250000,    200000,    150000,   120000,   100000,   80000,    60000,    50000,
    40000,     30000,     25000,     20000,    15000,    12000,    10000,    5000,     0};

inline std::unique_ptr<ScoringTables> FixtureTables(int useTables2006) {
    auto t = std::make_unique<ScoringTables>();
    const bool r2006 = useTables2006 != 0;
    t->UseTables2006 = useTables2006;

    // X1.  Rows 1 to 43 other than the public and the hand-checked ones: amount / 10,000 + a
    // constant.
    for (std::size_t r = 0; r < 45; ++r) {
        X1TableRow& row = t->X1Table[r];
        row.Bound = FixtureX1Bounds[r];
        row.CoefA = 1;
        row.CoefB = 10000;
        row.CoefC = 600 + static_cast<std::int32_t>(44 - r) * 10;
        row.FixedScore = static_cast<std::int16_t>(row.CoefC + row.Bound / 10000);
    }
    t->X1Table[0] = {0, 200000000, static_cast<std::int16_t>(r2006 ? 2616 : 2500), 0, 0, 0};
    t->X1Table[24] = {0, 600000, static_cast<std::int16_t>(r2006 ? 927 : 909), 3, 40000, r2006 ? 882 : 864};
    t->X1Table[25] =
        r2006 ? X1TableRow{0, 500000, 902, 25, 100000, 777} : X1TableRow{0, 500000, 885, 24, 100000, 765};
    t->X1Table[44] = {0, 0, static_cast<std::int16_t>(r2006 ? 580 : 560), 4, 625, r2006 ? 580 : 560};

    // X2: equity part 60 .. 1 by 590 .. 0 step 10, employee part 30 .. 1 by 290 .. 0 step 10, and
    // X2 = 118 + 9 x the sum, 954 at the top sum of 90.
    for (std::size_t i = 0; i < 60; ++i)
        t->X2JikoTable[i] = {0, static_cast<std::int32_t>(590 - 10 * i), static_cast<std::int16_t>(60 - i)};
    t->X2JikoTable[60] = {0, -1000, 0};
    for (std::size_t j = 0; j < 30; ++j)
        t->X2SyokuinTable[j] = {0, static_cast<std::int32_t>(290 - 10 * j),
                                static_cast<std::int16_t>(30 - j)};
    t->X2SyokuinTable[30] = {0, -1000, 0};
    for (std::size_t k = 0; k < 91; ++k)
        t->X2Table[k] = {0, static_cast<std::int32_t>(k),
                         static_cast<std::int16_t>(k == 90 ? 954 : 118 + 9 * k)};

    // W by the sum: 2006 sums 103 .. 0, W = 9 x sum and 987 at 103; 2003 sums 100 .. 0, 8 x sum + 50.
    const int wRows = WTableRows(useTables2006);
    for (int k = 0; k < wRows; ++k) {
        const int s = wRows - 1 - k;
        const int w = r2006 ? (s == 103 ? 987 : 9 * s) : 8 * s + 50;
        t->WTable[static_cast<std::size_t>(k)] = {0, s, static_cast<std::int16_t>(w)};
    }
    // Years in business: 30 points at 35 years, one less for each year less, 0 below 6 years.
    for (std::size_t i = 0; i < 30; ++i)
        t->WEigyoTable[i] = {0, static_cast<std::int32_t>(35 - i), static_cast<std::int16_t>(30 - i)};
    t->WEigyoTable[30] = {0, 0, 0};
    // Labour safety: size classes from 125 billion yen; class 0 tolerates ten times the accidents.
    const std::array<std::int32_t, 7> saigaiBounds{125000000, 10000000, 1000000, 500000,
                                                   100000,    50000,    10000};
    for (std::size_t n = 0; n < 8; ++n) {
        WSaigaiRow& row = t->WSaigaiTable[n];
        row.Bound = n < 7 ? saigaiBounds[n] : 0;
        const float scale = n == 0 ? 10.0f : 1.0f;
        row.Value = {0, 0, 1 * scale, 2 * scale, 3 * scale, 4 * scale, 5 * scale};
    }
    t->WSaigaiTable[8].Value = {15, 12, 9, 6, 3, 1, 0};
    // Accountants.
    const std::array<std::int32_t, 5> keiriBounds{125000000, 10000000, 1000000, 100000, 10000};
    for (std::size_t m = 0; m < 6; ++m) {
        WKeiriRow& row = t->WKeiriTable[m];
        row.Bound = m < 5 ? keiriBounds[m] : 0;
        if (m == 0)
            row.Value = {20, 10, 5, 2, 1, 0};
        else if (m < 5)
            row.Value = {5, 3, 2, 1, 0.4f, 0};
        else
            row.Value = {1, 0.8f, 0.4f, -1, -1, 0};
    }
    t->WKeiriTable[6].Value = {10, 8, 6, 4, 2, 0};
    // Labour welfare, the public points.
    auto& f = t->WFukushiTable;
    f(1, 1) = -15;
    f(2, 1) = -15;
    f(3, 0) = -15;
    for (std::size_t item = 4; item <= 7; ++item)
        f(item, 0) = 7.5f;
    // Z: bounds 29 .. 0, Z = 700 + 20 x the bound.
    for (std::size_t r = 0; r < 30; ++r)
        t->ZTable[r] = {0, static_cast<std::int32_t>(29 - r), static_cast<std::int16_t>(700 + 20 * (29 - r))};

    // Qualifications; the rest are codes worth nothing.  The last row exists in the 2006 table only.
    const int rows = ShikakuTableRows(useTables2006);
    for (int r = 0; r < rows; ++r)
        t->ShikakuTable[static_cast<std::size_t>(r)].Code = QString::number(9000 + r);
    const auto qual = [&](std::size_t r, const char* code,
                          std::initializer_list<std::pair<int, float>> points) {
        ShikakuRow& row = t->ShikakuTable[r];
        row.Code = QString::fromLatin1(code);
        row.Points.fill(0);
        for (const auto& [slot, p] : points)
            row.Points[static_cast<std::size_t>(slot)] = p;
    };
    qual(0, "113", {{0, 5}, {4, 5}});
    qual(1, "114", {{0, 2}, {4, 2}});
    qual(2, "120", {{1, 5}});
    qual(3, "201", {{7, 2}});
    qual(4, "201", {{7, 1}, {8, 5}});
    qual(5, " 300x", {{16, 2}});
    qual(106, "777", {{27, 5}});
    return t;
}

// The company data and working data a calculation runs on, on the heap (the company data is large).
struct Company {
    std::unique_ptr<CompanyData> data = std::make_unique<CompanyData>();
    std::unique_ptr<WorkingData> work = std::make_unique<WorkingData>();
    std::unique_ptr<ScoringTables> tables;
    CalcOptions options;
    Scores scores;

    explicit Company(int useTables2006 = Tables2006) : tables(FixtureTables(useTables2006)) {}

    ScoreContext context() { return ScoreContext{*data, *work, *tables, options}; }
    ShinsaData& shinsa() { return data->ShinsaRecord[0]; }
    void item(SummaryItem i, std::int64_t v) { work->WorkSummary[static_cast<std::size_t>(i)] = Decimal(v); }
    void amount(int slot, std::int64_t base, const char* year1, const char* year2 = "0") {
        work->KojidakaAmount[static_cast<std::size_t>(slot)] = Tagged(static_cast<double>(base));
        shinsa().Kojidaka(static_cast<std::size_t>(slot), 1) = Tagged(QString::fromLatin1(year1));
        shinsa().Kojidaka(static_cast<std::size_t>(slot), 2) = Tagged(QString::fromLatin1(year2));
    }
    GijyutuLineData& line(std::size_t page, std::size_t line) {
        if (work->GijyutuList.size() <= page)
            work->GijyutuList.resize(page + 1);
        if (work->GijyutuListPages <= static_cast<std::int16_t>(page))
            work->GijyutuListPages = static_cast<std::int16_t>(page + 1);
        return work->GijyutuList[page][line];
    }
};

// The mid-size company worked by hand: a corporation with sales of 600 million yen, equity of 150
// million and total assets of 460 million; three applied trades (土木 with its sub-trade, とび with
// its sub-trade, 電気) averaging 1 billion yen over two years; 25 employees; 20 years in business;
// four technical staff.
//
// Indicators: 2.000, 2.000, 3.333, 0.500, 15.079, 1.800, 32.609, 1.600, 0.250, 125.000, 175.000,
// 156.522; S = 0.37, Y = 800.
// X2: E = 1000 x 150,000 / 1,000,000 = 150 (part 16), M = 100 x 25 / 10 = 250 (part 26), X2 =
// 118 + 9 x 42 = 496.
// W: years 15, safety 15 (no accidents, size class 2), accountants 6 (2.2 in class 2), welfare 30,
// disaster agreement 3 (2006 only): sum 69, W 621; under the 2003 rules sum 66, W 578.
// Z: 土木 and とび 5 + 2 = 7 (Z 840), 電気 2 + 1 = 3 (Z 760), 管 5.
inline void MakeMidSizeCompany(Company& c) {
    c.shinsa().Base.AppliedTrade.fill(0);
    c.shinsa().Base.AppliedTrade[0] = -1;
    c.shinsa().Base.AppliedTrade[4] = -1;
    c.shinsa().Base.AppliedTrade[7] = -1;
    c.shinsa().X1Average = 1;
    c.shinsa().Base.EquityAverage = 1;
    c.shinsa().Base.StaffAverage = 1;
    c.shinsa().Base.EigyoYears = 20;
    c.data->PeriodInfo[0].CompanyForm = 1;

    c.item(siEigyoRieki, 12000);
    c.item(siKojidaka, 580000);
    c.item(siKengyoUriage, 20000);
    c.item(siUriage, 600000);
    c.item(siKeijoRieki, 9000);
    c.item(siFusaiShihonGokei, 460000);
    c.work->Summary(siFusaiShihonGokei, 1) = Tagged(Decimal(440000));
    c.item(siKoteiShisan, 120000);
    c.work->Summary(siKoteiShisan, 1) = Tagged(Decimal(110000));
    c.item(siTokiJunRieki, 15000);
    c.item(siSyokyakuJisshi, 5000);
    c.item(siUketoriTegata, 10000);
    c.item(siMisyunyuUrikake, 80000);
    c.item(siMiseiShisyutu, 30000);
    c.item(siShiharaiTegata, 20000);
    c.item(siMibaraiKaikake, 50000);
    c.item(siMiseiUkeire, 25000);
    c.item(siShihonkin, 150000);
    c.item(siTankiKariire, 30000);
    c.item(siShasaiChokiKariire, 50000);
    c.item(siShiharaiRisoku, 2000);
    c.item(siUketoriRisoku, 500);
    c.item(siKoteiFusai, 60000);
    c.item(siZairyoGaichu, 400000);
    c.item(siKengyoShiire, 20000);

    c.amount(0, 550000, "550000");
    c.amount(SlotPrestressed, 100000, "80000");
    c.amount(4, 700000, "700000");
    c.amount(SlotSlope, 0, "0");
    c.amount(7, 1000, "1000");
    c.amount(32, 1000000, "1000000");

    c.work->SyokuinCount[0] = 25;
    c.work->WFukushi = {1, 1, 0, 1, 1, 1, 1};
    c.work->WSaigai = {0, 0, 0, 0};
    c.work->WKeiri = {1, 3, 0};
    c.work->WBosai = 1;

    // Technical staff: 一級土木, 二級土木, a qualification with two rows (二級 in 電気, 一級 in 管),
    // and ten years of experience in 電気.
    c.line(0, 0).LineQual[0] = 113;
    c.line(0, 1).LineQual[0] = 114;
    c.line(0, 2).LineQual[0] = 201;
    c.line(0, 3).LineQual[0] = 1;
    c.line(0, 3).LineTrade[0] = 8;
}

} // namespace nv::test
