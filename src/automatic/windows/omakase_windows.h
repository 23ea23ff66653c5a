#pragma once

// The full-automatic simulation's windows in the program: registers the command
// (Service::Omakase, argument 0..11 one indicator, 12 all), shows the start dialog, which runs the
// ticked codes, and then the result window; the result window's 再選択 shows the dialog again
// with its ticks and rank entries, its より詳しく opens the chosen code's single simulation.

#include "automatic/windows/omakase_result_window.h"
#include "automatic/windows/omakase_start_dialog.h"

#include <QObject>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <memory>

namespace nv {

class FrameServices;
class Session;
struct SessionSnapshot;

class OmakaseWindows : public QObject {
    Q_OBJECT

public:
    // Lives as long as the main window; registers the command with its router.  The runs work
    // on the data of `session`.
    OmakaseWindows(FrameServices& main, Session& session);
    ~OmakaseWindows() override;

    // Asks for the trades of a completed-amount code.  Without one, a run with such a code is
    // refused as a cancelled choice is.
    void setTradeChooser(KojidakaTradeChooser chooser) { m_chooser = std::move(chooser); }
    // Opens the single simulation of `kind` on the sub-simulation `key` (より詳しく).  Without
    // one, the simulation's command opens as the menu opens it.
    using SingleOpener = std::function<void(std::int32_t kind, const QString& key)>;
    void setSingleOpener(SingleOpener opener) { m_singleOpener = std::move(opener); }
    void openSingle(std::int32_t kind, const QString& key);

    // The command: the start dialog for `target`, then the result window when the codes ran.
    // "" when they ran; else why nothing ran (no data, a result window of this simulation still
    // open, a target out of range, the dialog closed without a run).
    QString start(int target);
    // 再選択: the dialog again; true when it ran again (the result window shows the new run).
    bool runAgain();
    // The result window is closing: the dialog and the result files go.
    void resultClosing();

    OmakaseStartDialog* startDialog() const { return m_dialog; }
    OmakaseResultWindow* resultWindow() const { return m_result; }
    FrameServices& main() { return m_main; }

private:
    FrameServices& m_main;
    Session& m_session;
    KojidakaTradeChooser m_chooser;
    SingleOpener m_singleOpener;
    QPointer<OmakaseStartDialog> m_dialog;
    QPointer<OmakaseResultWindow> m_result;
};

// The composition root's call; the windows live as long as `main`.
OmakaseWindows& InstallOmakaseWindows(FrameServices& main, Session& session);

} // namespace nv
