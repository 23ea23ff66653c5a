#pragma once

// The input window and the result window of one simulation as children of the main window: one
// input window in use and at most one result; the result hides its input window, "再設定" brings the input
// back as it was, any other close of the result takes the input along, and closing the data closes both.

#include <QPointer>
#include <QWidget>

class QObject;

namespace nv {

class FrameServices;
class Session;

class SimWindowPair {
public:
    // `context` outlives nothing the pair schedules: the owner of the pair.  The windows show
    // the data of `session`.
    SimWindowPair(FrameServices& main, Session& session, QObject& context)
        : m_main(main), m_session(session), m_context(context) {}

    QWidget* input() const { return m_input.data(); }
    QWidget* result() const { return m_result.data(); }

    // A new input window becomes a child of the main window.
    void addInput(QWidget* window);
    // An input window added before (kept with its state) becomes the one shown.
    void useInput(QWidget* window) { m_input = window; }
    // The input window maximised and active.
    void showInput();
    // Asks the input window to close (its own close command).
    void closeInput();
    // Forgets the input window and closes it.
    void dropInput();

    // Before a new result window: any older one closes, and the data counts as simulated whether
    // or not a case is applied.
    void prepareResult();
    // A new result window becomes the active child; `input`'s window hides.
    void addResult(QWidget* window, QWidget* input);
    // The result window is closing: with "再設定" the input window shows again as it was, else
    // the input window goes too; the result notice, which showed the previews, closes either way.
    void resultClosing(bool backToInput);
    // Closes the result and the input window (the data goes).
    void closeAll();

private:
    FrameServices& m_main;
    Session& m_session;
    QObject& m_context;
    QPointer<QWidget> m_input;
    QPointer<QWidget> m_result;
};

} // namespace nv
