#pragma once

// The technical-staff simulation's command (Service::Simulation(6)): its input window, created or
// brought forward, and the result window it opens.  "再設定" shows the input window again on its
// combination list; any other close of the result window closes the input window too.  Both go
// with the data they show.

#include "simulation_windows/sim_window_pair.h"

#include <QObject>

namespace nv {

class GijyutuResultWindow;
class GijyutuSimWindow;
class FrameServices;
class Session;

class GijyutuWindows : public QObject {
    Q_OBJECT

public:
    GijyutuWindows(FrameServices& main, Session& session);

    GijyutuSimWindow* openInput();
    GijyutuSimWindow* inputWindow() const;
    GijyutuResultWindow* resultWindow() const;

    // The result of the input window's selected combination (the input window hides).
    GijyutuResultWindow* showResult(GijyutuSimWindow& input);
    void resultClosing(bool backToInput);
    void closeAll();

    FrameServices& main() { return m_main; }

private:
    FrameServices& m_main;
    Session& m_session;
    SimWindowPair m_pair;
};

} // namespace nv
