/*
 * Builds the window subsystems around one main window and connects them to each other. The session
 * is taken from the window and passed by reference to each subsystem, so they all work on the same
 * data, and the print state is created before the services that borrow it. The simulation windows
 * are then filled family by family, each family paired with the function that makes its report
 * and, where needed, a factory for its own pages. The automatic windows come last, because one of
 * their callbacks calls into the simulation windows.
 */
#include "app/composition_root.h"

#include "automatic/windows/gyakusan_service.h"
#include "automatic/windows/omakase_windows.h"
#include "frame/main/main_window.h"
#include "frame/print/print_service.h"
#include "frame/session/session.h"
#include "notice/windows/result_notice_service.h"
#include "reports/pages/asset_sale_reports.h"
#include "reports/pages/balance_pl_reports.h"
#include "reports/pages/statement_reports.h"
#include "reports/pages/trade_report_layouts.h"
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
    // Both services get the print state by reference, so it has to exist before them and outlive
    // them.
    new ResultNoticeService(main, shared, *print);
    new SimReportWindows(main, shared, *print);
    InstallReviewServices(main, shared, *print);
    InstallGyakusanService(main, shared);
    InstallSimulationSteps(main.router(), shared);
    auto* simulations = new SimulationWindows(main, shared);
    // Each family with its printed report, which the report pages above the families make.
    const auto reported = [](SimFamily family, SimReportMaker make) {
        // The family arrives by value, so the report maker is set on this copy, which is then
        // handed on to addFamily.
        family.report.make = std::move(make);
        return family;
    };
    simulations->addFamily(reported(BalanceSheetFamily(), MakeBalancePlReport));
    simulations->addFamily(reported(ProfitLossFamily(), MakeBalancePlReport));
    simulations->addFamily(reported(AppropriationFamily(), MakeRiekiReport));
    // From here on a family also passes a factory, called with the session and a parent widget,
    // for the pages particular to it; the three families above do without one.
    simulations->addFamily(reported(DepreciationFamily(), MakeSyokyakuReport), NewSyokyakuPages);
    simulations->addFamily(reported(AssetSaleFamily(), MakeAssetSaleReport), NewKoteiPages);
    simulations->addFamily(
        reported(SaleSelectionFamily(), MakeSaleSelectionReport),
        [](Session& session, QWidget* parent) { return new KoteiSelPanel(session, parent); });
    simulations->addFamily(
        reported(DebtForgivenessFamily(), MakeSaimuReport),
        [](Session& session, QWidget* parent) { return new SaimuBookingPanel(session, parent); });
    simulations->addFamily(
        reported(KojidakaFamily(), MakeKojidakaReport),
        [](Session& session, QWidget* parent) { return new KojidakaPages(session, parent); });
    simulations->addFamily(
        reported(KojiSelFamily(), MakeKojiSelReport),
        [](Session& session, QWidget* parent) { return new KojiSelPages(session, parent); });
    simulations->addFamily(
        reported(SyokuinFamily(), MakeSyokuinReport),
        [](Session& session, QWidget* parent) { return new SyokuinLimitPanel(session, parent); });
    // The technical-staff simulation chooses trades and combinations, not limits and cases.
    new GijyutuWindows(main, shared);
    OmakaseWindows& omakase = InstallOmakaseWindows(main, shared);
    // Capturing the session by reference outlasts this function, because it refers to the main
    // window's session and not to a local object.
    omakase.setTradeChooser([&shared](QWidget* parent) { return AskKojidakaTrades(shared, parent); });
    // The pointer is captured by value, since the local variable ends with this function while the
    // callback is kept for later; the simulation windows must live as long as the callback can be
    // called.
    omakase.setSingleOpener(
        [simulations](std::int32_t kind, const QString& key) { simulations->openHanded(kind, key); });
}

} // namespace nv
