#include "frame/main/automation_lifetime.h"

#include "frame/main/program_host.h"

namespace nv {

namespace {
// How often the bus is looked at: a lost bus shows only as a connection that went down.
constexpr int BusWatchMilliseconds = 500;
} // namespace

AutomationLifetime::AutomationLifetime(ProgramHost& host, const QDBusConnection& bus,
                                       std::function<void()> quit, int lingerMilliseconds, QObject* parent)
    : QObject(parent), m_host(host), m_bus(bus), m_quit(std::move(quit)), m_linger(lingerMilliseconds) {
    connect(&host, &ProgramHost::endedEarly, this, &AutomationLifetime::lingerThenQuit);
    connect(&host, &ProgramHost::mainWindowClosed, this, &AutomationLifetime::lingerThenQuit);
    // A client that never asks for the program leaves nothing running behind.
    QTimer::singleShot(m_linger, this, [this] {
        if (!m_host.simReady())
            quitWhenIdle();
    });
    connect(&m_busWatch, &QTimer::timeout, this, &AutomationLifetime::checkBus);
    m_busWatch.start(BusWatchMilliseconds);
}

void AutomationLifetime::lingerThenQuit() {
    // With the bus gone nobody is left to read the flags.
    if (m_busGone) {
        quitWhenIdle();
        return;
    }
    QTimer::singleShot(m_linger, this, &AutomationLifetime::quitWhenIdle);
}

void AutomationLifetime::quitWhenIdle() {
    // A client may have started the program again meanwhile; then its window decides.
    if (!m_host.running())
        m_quit();
}

void AutomationLifetime::checkBus() {
    if (m_bus.isConnected())
        return;
    m_busWatch.stop();
    m_busGone = true;
    // A main window that the user keeps open (they declined to close the data) goes on; its
    // later close ends the program.
    if (m_host.running())
        m_host.requestEnd();
    else
        m_quit();
}

} // namespace nv
