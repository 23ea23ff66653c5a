#include "automatic/windows/gyakusan_service.h"

#include "automatic/windows/gyakusan_wizard.h"
#include "frame/main/command_router.h"
#include "frame/main/frame_services.h"
#include "frame/main/simulation_menu.h"
#include "frame/session/session.h"
#include "platform/message_service.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QWidget>

namespace nv {

void InstallGyakusanService(FrameServices& main, Session& session) {
    main.router().registerService(Service::Reverse, [&main, &session](int) {
        // The wizard needs a trade to aim at.
        if (!HasAppliedTrade(session)) {
            ShowMessage(
                QStringLiteral("申請業種が一つも設定されていないため逆算シミュレーションを行えません。\r\n"
                               "ドルメキアで申請業種の設定を行ってください。"),
                MessageIcon::Warning, MessageButtons::OK, {}, QStringLiteral("申請業種が設定されていません"));
            return;
        }
        QMdiArea* workspace = main.workspace();
        QPointer<QMdiSubWindow> from = workspace->activeSubWindow();
        if (from == nullptr)
            from = workspace->currentSubWindow();
        GyakusanWizard wizard(session, main.frameWidget());
        session.setGyakusanRunning(true);
        wizard.exec();
        session.setGyakusanRunning(false);
        // The wizard hides itself before its result shows, so when the result closes the window
        // manager has no window to hand the keyboard back to: the window the run was started from
        // takes it, or the main window when that has gone.
        if (QMdiSubWindow* back = from.data(); back != nullptr && back->isVisible())
            main.activateChild(back);
        else
            main.frameWidget()->activateWindow();
        const GyakusanRun* run = wizard.lastRun();
        if (wizard.kept() && run != nullptr && !run->outcome().applied.empty())
            main.offerRestore();
    });
}

} // namespace nv
