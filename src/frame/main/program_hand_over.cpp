#include "frame/main/program_hand_over.h"

#include "frame/main/hand_over_queue.h"
#include "frame/main/main_window.h"
#include "frame/main/program_host.h"

#include <QMetaObject>

#include <utility>

namespace nv {

ProgramHandOver::ProgramHandOver(SingleInstance& instance, ProgramHost& host, bool automation)
    : QObject(&instance), m_instance(instance), m_host(host), m_automation(automation) {
    // At once: a path taken from the instance is never left in an event queue that the end
    // of the program would drop.
    connect(&instance, &SingleInstance::fileRequested, this,
            [this](const QString& path, quint64 ticket) { request(path, ticket); });
    // From the event loop, once the start-up has returned: what it started with comes first.
    connect(
        &host, &ProgramHost::mainWindowReady, this, [this] { handOverWaiting(); }, Qt::QueuedConnection);
    // A start-up that ended early gives its files back, and the name with them, so that their
    // starts can become the program (also while a program started for a client lives on).
    connect(&host, &ProgramHost::endedEarly, this, [this] {
        if (!m_waiting.isEmpty()) {
            giveBackWaiting();
            m_instance.release();
        }
    });
    connect(&host, &ProgramHost::mainWindowClosed, this, [this] { windowGone(); });
}

void ProgramHandOver::request(const QString& path, quint64 ticket) {
    if (m_host.running()) {
        // Opened from the event loop, as a file chosen in the open dialog would be.
        m_waiting.append({path, ticket});
        QMetaObject::invokeMethod(
            this, [this] { handOverWaiting(); }, Qt::QueuedConnection);
        return;
    }
    if (!m_automation) {
        // The main window has gone, or the start-up ended: this program is ending.
        m_instance.answer(ticket, SingleInstance::HandOver::Ending);
        return;
    }
    m_waiting.append({path, ticket});
    // The program's start-up runs first (the password prompt, the splash, the tables).
    m_instance.tell(ticket, SingleInstance::Stage::Waiting);
    m_host.start();
    // No client waits for this start's answer: its messages (the tables') go to the user at once.
    m_host.releaseStartupMessages();
}

void ProgramHandOver::handOverWaiting() {
    MainWindow* window = m_host.mainWindow();
    if (window == nullptr || !m_host.mainWindowUp()) {
        // The start-up still runs: the files wait for the main window.
        for (const Waiting& waiting : std::as_const(m_waiting))
            m_instance.tell(waiting.ticket, SingleInstance::Stage::Waiting);
        return;
    }
    if (m_queue.isNull() || m_queueWindow != window) {
        // Not the window's child: the files still waiting in it are taken back when it goes.
        delete m_queue.data();
        m_queue = new HandOverQueue(*window, this);
        m_queueWindow = window;
    }
    for (const Waiting& waiting : std::exchange(m_waiting, {})) {
        m_queued.append(waiting);
        const quint64 ticket = waiting.ticket;
        m_queue->request(
            waiting.path,
            [this, ticket](OpenOutcome outcome) {
                m_queued.removeIf([ticket](const Waiting& queued) { return queued.ticket == ticket; });
                m_instance.answer(ticket, outcome == OpenOutcome::Opened ? SingleInstance::HandOver::Opened
                                          : outcome == OpenOutcome::Cancelled
                                              ? SingleInstance::HandOver::Declined
                                              : SingleInstance::HandOver::Refused);
            },
            {[this, ticket](SingleInstance::Stage stage) { m_instance.tell(ticket, stage); },
             [this, ticket] { return m_instance.stillWaitedFor(ticket); }});
    }
}

// The main window has gone: the files still waiting for it go back to their starts, or, for
// a program that lives on for its client, bring the window up again.
void ProgramHandOver::windowGone() {
    if (HandOverQueue* queue = m_queue.data()) {
        queue->takePending();
        delete queue;
    }
    m_waiting = std::exchange(m_queued, {}) + m_waiting;
    if (m_waiting.isEmpty())
        return;
    if (!m_automation) {
        giveBackWaiting();
        m_instance.release();
        return;
    }
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!m_waiting.isEmpty() && !m_host.running()) {
                m_host.start();
                m_host.releaseStartupMessages();
            }
        },
        Qt::QueuedConnection);
}

void ProgramHandOver::giveBackWaiting() {
    for (const Waiting& waiting : std::exchange(m_waiting, {}))
        m_instance.answer(waiting.ticket, SingleInstance::HandOver::Ending);
}

} // namespace nv
