#pragma once

// A mid-size company for the financial families: the score fixture's company with a balanced
// balance sheet and a taxed profit, held as the open data of the program (ReviewModel), with its
// simulation state and a message service that answers every question with OK.

#include "model/review_model.h"
#include "model/score_fixtures.h"
#include "model/tax_calc.h"
#include "simulation/core/simulation_state.h"
#include "simulation/engine/case_scoring.h"
#include "support/recording_message_service.h"
#include "support/test_environment.h"

#include <QFile>

#include <memory>

namespace nv::test {

inline std::unique_ptr<ReviewModel> MakeFamilyModel() {
    Company c;
    MakeMidSizeCompany(c);
    auto m = std::make_unique<ReviewModel>();
    *m->data = *c.data;
    m->work = *c.work;
    m->tables = *c.tables;
    m->options = c.options;
    auto& w = m->work.WorkSummary;
    const auto set = [&](SummaryItem i, std::int64_t v) { w[i] = Decimal(v); };
    // Assets 460,000 = current 340,000 (cash 60,000, notes 10,000, receivables 80,000, works in
    // progress 30,000, other 160,000) + fixed 120,000; liabilities 250,000 + equity 210,000.
    set(siGenkinYokin, 60000);
    set(siSonotaRyudoShisan, 160000);
    set(siRyudoShisan, 340000);
    set(siShisanGokei, 460000);
    set(siMibaraiHojinZei, 3000);
    set(siSonotaRyudoFusai, 12000);
    set(siRyudoFusai, 140000);
    set(siSonotaKoteiFusai, 10000);
    set(siKoteiFusai, 60000);
    set(siFusaiGokei, 200000);
    set(siShihonkin, 150000);
    set(siTaisyakuMisyobun, 50000);
    set(siRiekiJoyo, 60000);
    set(siShihonGokei, 260000);
    set(siFusaiShihonGokei, 460000);
    set(siZeibikimaeRieki, 22000);
    set(siHojinZeito, 7000);
    set(siTokiJunRieki, 15000);
    set(siJikiKurikoshi, 30000);
    set(siTokubetsuRieki, 1000);
    set(siTokubetsuSonshitsu, 800);
    set(siHankanhi, 60000);
    set(siKeihiRomu, 100000);
    set(siSonotaEigyogaiHiyo, 1500);
    set(siEigyogaiSyueki, 900);
    // A taxed profit of 22,000 thousand yen.
    ZeigakuSheetData& sheet = m->ZeigakuSheet;
    sheet.RyuhoKazei = 0;
    sheet.JigyoMode = JigyoOrdinary;
    sheet.NetProfit[0] = Tagged(Decimal(15000000));
    sheet.NetProfit[1] = Tagged(Decimal(15000000));
    sheet.TaxAddition[0] = Tagged(Decimal(7000000));
    sheet.TaxAddition[1] = Tagged(Decimal(7000000));
    sheet.TaxableIncome[0] = Tagged(Decimal(22000000));
    sheet.TaxableIncome[1] = Tagged(Decimal(22000000));
    CalcZeigaku(sheet, m->taxRates, m->work);
    return m;
}

inline std::unique_ptr<ReviewModel> CopyModel(const ReviewModel& from) {
    auto m = std::make_unique<ReviewModel>();
    *m->data = *from.data;
    m->work = from.work;
    m->ZeigakuSheet = from.ZeigakuSheet;
    m->taxRates = from.taxRates;
    m->scores = from.scores;
    m->tables = from.tables;
    m->options = from.options;
    return m;
}

// total assets - total liabilities and equity
inline Decimal Imbalance(const WorkingData& work) {
    return work.WorkSummary[siShisanGokei] - work.WorkSummary[siFusaiShihonGokei];
}

// The score of the working data as a result window shows it: Y inputs, X2 and Y.
inline double ScoreOf(ReviewModel& m) {
    Scores s;
    CalcYInputs(m.context(), s);
    CalcX2(m.context(), s, Decimal(), 0);
    CalcY(m.context(), s);
    return CaseScore(s);
}

inline QByteArray ReferenceLog(const char* name) {
    QFile f(sourceDir() + QStringLiteral("/tests/data/simlog/") + QString::fromLatin1(name));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

struct FamilyRun {
    std::unique_ptr<ReviewModel> model = MakeFamilyModel();
    std::unique_ptr<SimulationState> state = std::make_unique<SimulationState>();
    RecordingMessageService messages;
    ScopedMessageService scope{&messages};
    FamilyRun() { messages.setDefaultAnswer(Answer::OK); }
};

} // namespace nv::test
