#include "app/composition_root.h"

#include "frame/main/main_window.h"
#include "notice/windows/result_notice_service.h"
#include "simulation/models/families/families.h"
#include "simulation/windows/simulation_windows.h"

namespace nv {

void ComposeWindows(MainWindow& main) {
    new ResultNoticeService(main);
    auto* simulations = new SimulationWindows(main);
    simulations->addFamily(BalanceSheetFamily());
    simulations->addFamily(ProfitLossFamily());
}

} // namespace nv
