#include "automatic/windows/omakase_windows.h"

#include "automatic/core/omakase_result_file.h"
#include "automatic/windows/omakase_result_window.h"
#include "frame/help/help_topics.h"
#include "frame/main/child_capabilities.h"
#include "frame/main/command_router.h"
#include "frame/main/frame_services.h"
#include "frame/main/tool_table.h"
#include "frame/session/session.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

namespace nv {

OmakaseWindows::OmakaseWindows(FrameServices& main, Session& session)
    : QObject(main.frameWidget()), m_main(main), m_session(session) {
    main.router().registerCheckedService(Service::Omakase, [this](int target) { return start(target); });
}

OmakaseWindows::~OmakaseWindows() = default;

QString OmakaseWindows::start(int target) {
    Session& session = m_session;
    // Each way of not running says so: a caller without a window (an automation client) must
    // never take a start that did nothing for a run.
    if (!session.isOpen())
        return QStringLiteral(
            "データファイルが開かれていないため、おまかせシミュレーションを開始できません。");
    if (m_result != nullptr)
        return QStringLiteral(
            "おまかせシミュレーションの結果ウィンドウが開いているため、新しく開始できません。");
    if (target < 0 || target > 12)
        return QStringLiteral("おまかせシミュレーションの対象の番号 %1 は使えません。").arg(target);
    // The result grids of an earlier run go before this one starts.
    RemoveOmakaseResultFiles();
    // Everything the run and its result window may touch comes back when the window closes.
    std::unique_ptr<SessionSnapshot> before = session.takeSnapshot();
    delete m_dialog;
    // Guarded: the dialog may go while it runs (deleted, or its window destroyed from outside),
    // and every way it ends must come back here, so that whoever waits on the start (an
    // automation client) gets an answer.
    const QPointer<OmakaseStartDialog> dialog =
        new OmakaseStartDialog(session, target, m_chooser, m_main.frameWidget());
    m_dialog = dialog;
    session.setOmakaseRunning(true);
    if (dialog->exec() != QDialog::Accepted || dialog.isNull()) {
        delete dialog.data();
        RemoveOmakaseResultFiles();
        session.setOmakaseRunning(false);
        return QStringLiteral(
            "おまかせシミュレーションの画面が閉じられたため、シミュレーションは実行されませんでした。");
    }
    auto* window = new OmakaseResultWindow(session, *this, std::move(before));
    window->setProperty(ChildHelpContextProperty, HelpContext::Omakase);
    m_result = window;
    session.setResultOpen(true);
    QMdiSubWindow* frame = m_main.addChild(window, ChildKind::AutoResult, ToolState::SimResult);
    frame->showMaximized();
    m_main.activateChild(frame);
    window->setRuns(dialog->handOverRuns(), dialog->checkedRankEntries());
    return {};
}

void OmakaseWindows::openSingle(std::int32_t kind, const QString& key) {
    if (m_singleOpener)
        m_singleOpener(kind, key);
    else
        m_main.router().runService(Service::Simulation(kind), kind);
}

bool OmakaseWindows::runAgain() {
    OmakaseStartDialog* dialog = m_dialog.data();
    if (dialog == nullptr)
        return false;
    RemoveOmakaseResultFiles();
    if (dialog->exec() != QDialog::Accepted)
        return false;
    if (OmakaseResultWindow* result = m_result.data())
        result->setRuns(dialog->handOverRuns(), dialog->checkedRankEntries());
    return true;
}

void OmakaseWindows::resultClosing() {
    m_result = nullptr;
    if (m_dialog != nullptr)
        m_dialog->deleteLater();
    m_dialog = nullptr;
    RemoveOmakaseResultFiles();
}

OmakaseWindows& InstallOmakaseWindows(FrameServices& main, Session& session) {
    return *new OmakaseWindows(main, session);
}

} // namespace nv
