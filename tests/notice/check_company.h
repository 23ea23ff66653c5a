/*
 * Builds in memory the input for the statement and completeness checks, and holds the finding
 * texts that tests compare against. The constructor writes a figure that is checked against a
 * report twice: into the work summary through set(), and into the source tables in data. A test
 * that later overwrites one side alone breaks that agreement. HojinZaimu[0] is the base period and
 * HojinZaimu[1] the previous one.
 */
#pragma once

// A company whose statements agree with each other and whose previous period was entered, with
// every input check switched on; a test changes one figure to raise one finding.

#include "model/company_data.h"
#include "model/score_fixtures.h"
#include "model/working_data.h"
#include "settings/app_settings.h"

#include <QString>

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
        // Must equal capital plus the amount carried forward, 20000 + 4000 = 24000, so changing
        // either of those two summary items also raises the equity finding.
        data->ShinsaRecord[0].Base.Equity(0, 0) = Tagged(std::int32_t{24000});
        HojinZaimuData& previous = data->HojinZaimu[1];
        // The previous period is only checked for being entered: a non-zero figure passes, while
        // "0" counts as missing.
        previous.BSValue[51] = Tagged(QStringLiteral("30000"));
        previous.BSValue[112] = Tagged(QStringLiteral("100000"));
        previous.BSValue[17] = Tagged(QStringLiteral("100"));
        // Walks pointers to members, so that one loop switches on all nine listed options.
        for (bool AppOptionsData::*field :
             {&AppOptionsData::SiChk, &AppOptionsData::MiChk, &AppOptionsData::GenChk,
              &AppOptionsData::KenChk, &AppOptionsData::JikoChk, &AppOptionsData::KojidakaChk,
              &AppOptionsData::HikiChk, &AppOptionsData::KoteiChk, &AppOptionsData::FusaiChk})
            options.*field = true;
    }
    // Changes the work summary only. The matching figure in data stays as it was, which is how a
    // test makes the two disagree.
    void set(SummaryItem i, const char* v) { work->WorkSummary[static_cast<std::size_t>(i)] = dec(v); }
};

// The findings of the checks, as the program words them.
namespace check_texts {
inline const QString L513 =
    QStringLiteral("当期未処分利益（貸借対照表、損益計算書、利益処分）が一致していません。");
inline const QString L514 = QStringLiteral("資産合計と負債資本合計（貸借対照表）が一致していません。");
inline const QString L515 =
    QStringLiteral("完成工事原価（損益計算書、完成工事原価報告書）が一致していません。");
inline const QString L516 =
    QStringLiteral("兼業事業売上原価（損益計算書、兼業事業売上原価報告書）が一致していません。");
inline const QString L517 =
    QStringLiteral("完成工事高（損益計算書、工事種類別完成工事高）が一致していません。");
inline const QString L518 =
    QStringLiteral("自己資本額（貸借対照表と利益処分からの算出、経営規模等評価申請書）が一致していません。");
inline const QString L520 = QStringLiteral("[貸借対照表] 前期固定資産が入力されていません。");
inline const QString L521 = QStringLiteral("[貸借対照表] 前期負債資本が入力されていません。");
inline const QString L522 = QStringLiteral("[貸借対照表] 前期引当金が入力されていません。");
} // namespace check_texts

} // namespace nv::test
