#pragma once

// The result-notice command "審査結果": the input checks first, then the one result window,
// created on first use and brought to the front afterwards.

#include "notice/pages/input_checks.h"

#include <QObject>
#include <QPointer>

class QMdiSubWindow;

namespace nv {

class FrameServices;
class PrintService;
class ResultWindow;
class Session;

// CheckInputData: the findings of the open data and the conversation about them.  True when the
// notice may open.
bool CheckInputData(const Session& session, InputCheckDialogs& dialogs);

class ResultNoticeService : public QObject {
    Q_OBJECT

public:
    // Registers the command with the main window's router; the service lives as long as the
    // main window and shows the data of `session`.  The window prints through `print`.
    ResultNoticeService(FrameServices& main, Session& session, PrintService& print);

    // Who answers the checks' questions (nullptr: the program's own check box and detail windows).
    void setCheckDialogs(InputCheckDialogs* dialogs) { m_dialogs = dialogs; }

    // The command: checks, then shows the window.  The window, or nullptr when the checks
    // stopped it or no data is open.
    ResultWindow* open();
    // Shows (creating when needed) and activates the window, without the checks.
    ResultWindow* show();
    ResultWindow* window() const;

private:
    FrameServices& m_main;
    Session& m_session;
    PrintService& m_print;
    InputCheckDialogs* m_dialogs = nullptr;
    QPointer<ResultWindow> m_window;
    QPointer<QMdiSubWindow> m_frame;
};

} // namespace nv
