#pragma once

// A company whose statements agree with each other and whose previous period was entered, with
// every input check switched on; a test changes one figure to raise one finding.

#include "model/company_data.h"
#include "model/score_fixtures.h"
#include "model/working_data.h"
#include "settings/app_settings.h"

#include <memory>

namespace nv::test {

struct CheckCompany {
    std::unique_ptr<CompanyData> data = std::make_unique<CompanyData>();
    std::unique_ptr<WorkingData> work = std::make_unique<WorkingData>();
    AppOptionsData options;

    CheckCompany() {
        set(siTaisyakuMisyobun, "5000");
        set(siSonekiMisyobun, "5000");
        set(siRiekiMisyobun, "5000");
        set(siShisanGokei, "100000");
        set(siFusaiShihonGokei, "100000");
        set(siKojiGenka, "80000");
        data->HojinZaimu[0].GenkaValue[6] = Tagged(QStringLiteral("80000"));
        set(siKengyoGenka, "3000");
        data->HojinZaimu[0].KengyoValue[5] = Tagged(QStringLiteral("3000"));
        set(siKojidaka, "120000");
        data->ShinsaRecord[0].Kojidaka(SlotTotal, 0) = Tagged(QStringLiteral("120000"));
        set(siShihonkin, "20000");
        set(siJikiKurikoshi, "4000");
        data->ShinsaRecord[0].Base.Equity(0, 0) = Tagged(std::int32_t{24000});
        HojinZaimuData& previous = data->HojinZaimu[1];
        previous.BSValue[51] = Tagged(QStringLiteral("30000"));
        previous.BSValue[112] = Tagged(QStringLiteral("100000"));
        previous.BSValue[17] = Tagged(QStringLiteral("100"));
        for (bool AppOptionsData::*field :
             {&AppOptionsData::SiChk, &AppOptionsData::MiChk, &AppOptionsData::GenChk,
              &AppOptionsData::KenChk, &AppOptionsData::JikoChk, &AppOptionsData::KojidakaChk,
              &AppOptionsData::HikiChk, &AppOptionsData::KoteiChk, &AppOptionsData::FusaiChk})
            options.*field = true;
    }
    void set(SummaryItem i, const char* v) { work->WorkSummary[static_cast<std::size_t>(i)] = dec(v); }
};

} // namespace nv::test
