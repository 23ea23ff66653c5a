#include "model/summary.h"

namespace nv {

void InitWorkData(WorkingData& work) {
    const Tagged zero(std::int16_t{0});
    work.Summary.fill(zero);
    work.WorkSummary.fill(Decimal());
    work.SummaryExtra.fill(zero);
    work.KojidakaAmount.fill(zero);
    work.WFukushi.fill(0);
    work.WSaigai.fill(0.0F);
    work.WKeiri.fill(0);
    work.WBosai = 0;
    work.GijyutuCount.fill(0);
    work.GijyutuClassCount.fill(0);
    work.SyokuinCount.fill(0);
    work.GijyutuListPages = 1;
    work.GijyutuList.assign(1, GijyutuPage{});
}

} // namespace nv
