#pragma once

// The mid-size company the benchmarks score: a corporation with sales of about 2.4 billion yen,
// every summary line filled, ten applied trades and sixty technical staff.

#include "model/company_data.h"
#include "model/hyoten_loader.h"
#include "model/score_engine.h"
#include "model/tax_sheet.h"
#include "model/trade_slots.h"
#include "model/working_data.h"

#include <QFileInfo>
#include <QString>

#include <memory>

namespace nv::bench {

struct MidSizeCompany {
    std::unique_ptr<CompanyData> data = std::make_unique<CompanyData>();
    std::unique_ptr<WorkingData> work = std::make_unique<WorkingData>();
    std::unique_ptr<ScoringTables> tables = std::make_unique<ScoringTables>();
    CalcOptions options;
    Scores scores;
    bool ready = false;

    MidSizeCompany() {
        // The scoring tables are generated beside the benchmark, in the program folder.
        const QString folder =
            QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).path();
        ready = LoadHyotenTables(*tables, folder);

        // A corporation with sales of about 2.4 billion yen, every summary line filled.
        for (int i = 0; i < SummaryItemCount; ++i)
            work->WorkSummary[static_cast<std::size_t>(i)] = Decimal(1000 + 7919 * i % 50000);
        const auto set = [&](SummaryItem item, std::int64_t v) { work->WorkSummary[item] = Decimal(v); };
        set(siUriage, 2400000);
        set(siKojidaka, 2200000);
        set(siKengyoUriage, 200000);
        set(siFusaiShihonGokei, 1800000);
        set(siKoteiShisan, 600000);
        set(siZairyoGaichu, 1500000);
        for (int i = 0; i < SummaryItemCount; ++i)
            work->Summary(static_cast<std::size_t>(i), 1) = Tagged(Decimal(900 + 31 * i));
        data->ZaimuLineFlags[1].fill(0);
        data->ZaimuLineFlags[1][0] = 1;
        data->ZaimuLineFlags[1][13] = 1;

        // Ten applied trades with three years of amounts; the three-year average.
        ShinsaData& shinsa = data->ShinsaRecord[0];
        shinsa.X1Average = 2;
        shinsa.Base.EigyoYears = 32;
        shinsa.Base.StaffAverage = 2;
        shinsa.Base.EquityAverage = 2;
        shinsa.Base.Equity(0, 1) = Tagged(std::int32_t{650000});
        for (int s = 0; s < 10; ++s) {
            const auto slot = static_cast<std::size_t>(2 * s);
            shinsa.Base.AppliedTrade[slot] = -1;
            work->KojidakaAmount[slot] = Tagged(150000.0 + 20000.0 * s);
            shinsa.Kojidaka(slot, 1) = Tagged(QString::number(140000 + 21000 * s));
            shinsa.Kojidaka(slot, 2) = Tagged(QString::number(130000 + 19000 * s));
        }
        work->KojidakaAmount[SlotTotal] = Tagged(2200000.0);
        shinsa.Kojidaka(SlotTotal, 1) = Tagged(QStringLiteral("2150000"));
        shinsa.Kojidaka(SlotTotal, 2) = Tagged(QStringLiteral("2000000"));
        shinsa.Kojidaka(SlotOther, 1) = Tagged(QStringLiteral("30000"));
        shinsa.Kojidaka(SlotOther, 2) = Tagged(QStringLiteral("25000"));
        data->PeriodInfo[0].Counts(1, 2) = 118;
        work->SyokuinCount[0] = 120;
        work->WFukushi = {1, 1, 0, 1, 1, 0, 1};
        work->WSaigai = {1, 0, 2, 0};
        work->WKeiri = {1, 2, 0};
        work->WBosai = 1;

        // Sixty technical staff on three pages, some on two lines.
        const std::int16_t codes[] = {113, 114, 120, 121, 127, 129, 137, 201, 251, 1};
        work->GijyutuList.resize(3);
        work->GijyutuListPages = 3;
        for (std::size_t page = 0; page < 3; ++page) {
            for (std::size_t line = 0; line < GijyutuLinesPerPage; ++line) {
                GijyutuLineData& l = work->GijyutuList[page][line];
                l.LineQual[0] = codes[(page * 20 + line) % 10];
                l.LineTrade = {static_cast<std::uint8_t>(1 + line % 28), 0};
                if (line % 7 == 3)
                    l.LineMark = QStringLiteral("+");
            }
        }
    }

    ScoreContext context() { return ScoreContext{*data, *work, *tables, options}; }
};

// A tax sheet on which every tax branch runs: a family company under the size-based enterprise
// tax with the retained-earnings tax, its incomes and added value in yen.
inline void SetEveryBranchTaxSheet(ZeigakuSheetData& sheet) {
    sheet.RyuhoKazei = -1;
    sheet.Dozoku = -1;
    sheet.JigyoMode = JigyoGaikei;
    sheet.NetProfit = {Tagged(Decimal(60'000'000)), Tagged(Decimal(45'000'000)), Tagged(Decimal(15'000'000))};
    sheet.TaxableIncome = {Tagged(Decimal(67'000'000)), Tagged(Decimal(52'000'000)),
                           Tagged(Decimal(15'000'000))};
    sheet.FukaValue = {Tagged(Decimal(900'000'000)), Tagged(Decimal(20'000'000)), Tagged(Decimal(30'000'000)),
                       Tagged(Decimal(5'000'000))};
}

} // namespace nv::bench
