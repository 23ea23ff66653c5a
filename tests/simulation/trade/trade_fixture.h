#pragma once

// The mid-size company of the financial families for the per-trade simulations: three applied
// trades (土木 010 with 550,000, とび 050 with 700,000 and 電気 080 with 1,000 thousand yen), and
// the log read back from the work folder.

#include "platform/text_codec.h"
#include "simulation/engine/simulation_log.h"
#include "simulation/financial/family_fixture.h"

#include <QFile>

namespace nv::test {

inline constexpr std::int16_t CodeDoboku = 10; // slot 0
inline constexpr std::int16_t CodeTobi = 50;   // slot 4
inline constexpr std::int16_t CodeDenki = 80;  // slot 7

// The family company leaves the cost of completed works empty; these simulations move it, so it is
// set to its parts (materials 400,000 + labour and expenses 100,000), with the side business.
inline void SetCostOfWorks(ReviewModel& m) {
    m.work.WorkSummary[siKojiGenka] = Decimal(500000);
    m.work.WorkSummary[siUriageGenka] = Decimal(520000);
    m.work.WorkSummary[siUriageSoRieki] = Decimal(80000);
}

struct TradeRun : FamilyRun {
    TradeRun() { SetCostOfWorks(*model); }
};

inline QString ReadMainLog() {
    QFile f(SimLogPath(SimLogFile::Main));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return DecodeCp932(f.readAll());
}

inline void RemoveMainLog() {
    QFile::remove(SimLogPath(SimLogFile::Main));
}

} // namespace nv::test
