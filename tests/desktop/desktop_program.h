#pragma once

// The program as it starts, on a virtual screen with a window manager: the main window
// maximised with every window subsystem composed, the sample company open, and the program's own
// message boxes (not a recording stand-in), which a watcher answers once the window manager has
// placed and focused them.

#include "desktop/screen_watch.h"
#include "frame/message_box_service.h"
#include "platform/message_service.h"

#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSet>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

class QMdiSubWindow;
class QWidget;

namespace nv {
class MainWindow;
class Session;
} // namespace nv

namespace nv::test {

// Every dialog and message box shown while it lives: every place it stood while it was mapped on
// the screen, where it stood once the window manager had mapped and focused it, and who owns it.  A message
// box is answered with the next button of the queue (else its default button), a modal dialog other than a
// progress window is closed with Esc's reject(), so that the code that showed it goes on.
class DialogWatcher : public QObject {
public:
    struct Seen {
        QString className;
        QString title;
        QString text;
        QRect frame;      // the dialog's frame on the screen
        QRect ownerFrame; // its owner's frame; empty when it has none
        QRect client;     // the dialog's client area, and its owner's
        QRect ownerClient;
        QString ownerClass;
        bool focused = false; // it became the active window
        // Every frame it stood in while it was mapped, as the screen showed it; none when it was
        // hidden before it was ever mapped.
        std::vector<QRect> stood;
        quintptr window = 0; // its native window
        // Another dialog was on the screen while this one was (a box stacked on a progress window).
        bool overAnotherDialog = false;
    };

    DialogWatcher();
    ~DialogWatcher() override;

    void queueAnswer(QMessageBox::StandardButton button) { m_answers.push_back(button); }
    // A test's own handling of the dialogs it drives itself (a wizard walked page by page): called
    // once the dialog is placed and focused; when it returns true the watcher leaves the dialog to
    // it, else answers it as usual.
    void setHandler(std::function<bool(QWidget*)> handler) { m_handler = std::move(handler); }
    // The button of a box when the queue is empty (the box's default button when NoButton).
    void setDefaultAnswer(QMessageBox::StandardButton button) { m_defaultAnswer = button; }
    // Up to what the screen has shown by now.
    const std::vector<Seen>& seen();
    void clear() { m_seen.clear(); }

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watch(QWidget* dialog, int tries);
    void note(QWidget* dialog, bool focused);
    void answer(QWidget* dialog);

    ScreenWatch m_screen;
    std::vector<Seen> m_seen;
    QSet<QWidget*> m_noted;
    std::deque<QMessageBox::StandardButton> m_answers;
    QMessageBox::StandardButton m_defaultAnswer = QMessageBox::NoButton;
    std::function<bool(QWidget*)> m_handler;
};

// Whether the window manager has framed and mapped `window` where the program last put it, so
// that geometry() is where the display server has it.
bool FrameSettled(const QWidget* window);
// Waits (a bounded while) until `window` is framed where the program put it, and for a window that
// takes the focus also active; returns whether it came to that.
bool WaitUntilSettled(QWidget* window, bool active);

// Whether `seen` stood centred on its owner to the pixel (an edge of the screen may hold it back)
// and wholly on the screen wherever it stood while it was mapped; "" when it did, else what was
// wrong.  A window never mapped was never seen and is not judged by its position.
QString PlacementFault(const DialogWatcher::Seen& seen, const QRect& screen);

class DesktopProgramTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Waits until `window` is the active child in front of every other child and the main window
    // has the focus, then lets the events of a moment more run and checks that it stays so.
    // Returns "" when it does, else what is active instead.
    QString settlesActiveInFront(QMdiSubWindow* window);
    QMdiSubWindow* frameOf(QWidget* child) const;
    QString panel(int index) const;

    QTemporaryDir work;
    std::unique_ptr<Session> session;
    MessageBoxService boxes;
    std::unique_ptr<ScopedMessageService> scope;
    std::unique_ptr<DialogWatcher> watcher;
    std::unique_ptr<MainWindow> main;
    // The windows placed again after the window manager framed them, when the test began.
    int placedAfterFramingBefore = 0;
};

} // namespace nv::test
