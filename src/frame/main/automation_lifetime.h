#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QTimer>

#include <functional>

namespace nv {

class ProgramHost;

// How long a program started for an automation client lives.  It ends
// - a while after the main window has gone (closed by the user) or the start-up ended early, so
//   that a client polling KvoEnd reads true rather than starting a new program through the bus;
// - a while after its start when the client never asked for the main window;
// - when its session bus goes away: the main window is then closed through its close request
//   (the save question, the saves of settings, recent files and rank table).
// It never ends while the start-up runs or the main window is there.
class AutomationLifetime : public QObject {
    Q_OBJECT
public:
    AutomationLifetime(ProgramHost& host, const QDBusConnection& bus, std::function<void()> quit,
                       int lingerMilliseconds, QObject* parent = nullptr);

    // Whether the bus was seen to go away.
    bool busGone() const { return m_busGone; }

private:
    void lingerThenQuit();
    void quitWhenIdle();
    void checkBus();

    ProgramHost& m_host;
    QDBusConnection m_bus;
    std::function<void()> m_quit;
    int m_linger;
    QTimer m_busWatch;
    bool m_busGone = false;
};

} // namespace nv
