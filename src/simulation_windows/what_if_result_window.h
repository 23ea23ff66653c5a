#pragma once

// What every simulation result window shares: the data as it was before the run, kept while the
// window is open and put back exactly when it closes without an apply (a preview ended instead
// once a case was applied), and "再設定" back to the settings.

#include <QWidget>

#include <memory>

class QCloseEvent;

namespace nv {

class Session;
struct SessionSnapshot;

class WhatIfResultWindow : public QWidget {
    Q_OBJECT

public:
    ~WhatIfResultWindow() override;

    // "再設定".
    void backToSettings();
    // Closes the window; without an apply the data returns exactly to its state before the run.
    void closeWindow();

protected:
    // Takes the snapshot of the data as it is now, before the window shows any case.
    WhatIfResultWindow(Session& session, QWidget* parent);

    void closeEvent(QCloseEvent* event) override;
    // Once the data is back: the window pair goes on to the settings or closes too.
    virtual void resultClosed(bool backToSettings) = 0;

    void markApplied() { m_applied = true; }
    bool isClosing() const { return m_closing; }

    Session& m_session;

private:
    void restoreUnapplied();

    std::unique_ptr<SessionSnapshot> m_before;
    bool m_applied = false;
    bool m_closing = false;
    bool m_back = false;
};

} // namespace nv
