#include "app/composition_root.h"

#include "automatic/windows/gyakusan_service.h"
#include "automatic/windows/omakase_windows.h"
#include "frame/main/main_window.h"
#include "frame/print/print_service.h"
#include "frame/session/session.h"
#include "notice/windows/result_notice_service.h"
#include "reports/windows/sim_report_windows.h"
#include "review/windows/data_review_service.h"
#include "simulation/models/families/families.h"
#include "simulation/models/families/works_amount_families.h"
#include "simulation_windows/panels/kotei_asset_table.h"
#include "simulation_windows/panels/kotei_sel_panel.h"
#include "simulation_windows/panels/saimu_booking_panel.h"
#include "simulation_windows/panels/syokyaku_split_panel.h"
#include "simulation_windows/simulation_steps.h"
#include "simulation_windows/simulation_windows.h"
#include "simulation_windows/trade/gijyutu_windows.h"
#include "simulation_windows/trade/gyosyu_sel_dialog.h"
#include "simulation_windows/trade/kojidaka_pages.h"
#include "simulation_windows/trade/kojisel_pages.h"
#include "simulation_windows/trade/syokuin_limit_panel.h"

namespace nv {

void ComposeWindows(MainWindow& main) {
    // The one Session of the program, handed to every subsystem that shows or changes its data.
    Session& shared = main.session();
    // The program's one print state: every preview and print of every subsystem goes through it.
    auto* print = new PrintService(shared, &main);
    new ResultNoticeService(main, shared, *print);
    new SimReportWindows(main, shared, *print);
    InstallReviewServices(main, shared, *print);
    InstallGyakusanService(main, shared);
    InstallSimulationSteps(main.router(), shared);
    auto* simulations = new SimulationWindows(main, shared);
    simulations->addFamily(BalanceSheetFamily());
    simulations->addFamily(ProfitLossFamily());
    simulations->addFamily(AppropriationFamily());
    simulations->addFamily(DepreciationFamily(), NewSyokyakuPages);
    simulations->addFamily(AssetSaleFamily(), NewKoteiPages);
    simulations->addFamily(SaleSelectionFamily(), [](Session& session, QWidget* parent) {
        return new KoteiSelPanel(session, parent);
    });
    simulations->addFamily(DebtForgivenessFamily(), [](Session& session, QWidget* parent) {
        return new SaimuBookingPanel(session, parent);
    });
    simulations->addFamily(KojidakaFamily(), [](Session& session, QWidget* parent) {
        return new KojidakaPages(session, parent);
    });
    simulations->addFamily(
        KojiSelFamily(), [](Session& session, QWidget* parent) { return new KojiSelPages(session, parent); });
    simulations->addFamily(SyokuinFamily(), [](Session& session, QWidget* parent) {
        return new SyokuinLimitPanel(session, parent);
    });
    // The technical-staff simulation chooses trades and combinations, not limits and cases.
    new GijyutuWindows(main, shared);
    OmakaseWindows& omakase = InstallOmakaseWindows(main, shared);
    omakase.setTradeChooser([&shared](QWidget* parent) { return AskKojidakaTrades(shared, parent); });
    omakase.setSingleOpener(
        [simulations](std::int32_t kind, const QString& key) { simulations->openHanded(kind, key); });
}

} // namespace nv
