#pragma once

// What every what-if result window shares (the simulations' and the full-automatic one's): the data
// as it was before the run, kept while the window is open and put back exactly when it closes
// without an apply (a preview ended instead once a case was applied), and "再設定" back to the
// settings.

#include <QWidget>

#include <functional>
#include <memory>

class QCloseEvent;
class QToolBar;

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
    // `before`: the data as they were before a run that has already changed them.
    WhatIfResultWindow(Session& session, std::unique_ptr<SessionSnapshot> before, QWidget* parent);

    void closeEvent(QCloseEvent* event) override;
    // Once the data is back: the window pair goes on to the settings or closes too.
    virtual void resultClosed(bool backToSettings) = 0;

    // The tool bar 閉じる, 再設定 (tip `backTip`), 適用 (tip `applyTip`, runs `apply`); it starts
    // disabled, until the window has its cases.
    QToolBar* buildWhatIfToolBar(const QString& objectName, const QString& backTip, const QString& applyTip,
                                 std::function<void()> apply);

    // Once the cases are listed: the case grid takes the keys, so that the arrow keys walk the
    // cases.  The trade box above it comes first in the Tab order, and with the keys there Down
    // changed the trade whose P the grid shows instead.
    void focusCaseGrid(QWidget* grid);

    void markApplied() { m_applied = true; }
    bool isClosing() const { return m_closing; }
    // Puts the data back now unless that was done already (then false).  A window with more to
    // keep after the restore calls it from its own destructor, while it still exists.
    bool restoreNow();

    Session& m_session;

private:
    void restoreUnapplied();

    std::unique_ptr<SessionSnapshot> m_before;
    bool m_applied = false;
    bool m_closing = false;
    bool m_back = false;
};

} // namespace nv
