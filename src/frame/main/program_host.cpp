#include "frame/main/program_host.h"

#include "frame/automation/deferred_messages.h"
#include "frame/form_helpers.h"
#include "frame/main/command_router.h"
#include "frame/main/file_choosers.h"
#include "frame/main/main_window.h"
#include "platform/app_info.h"
#include "platform/message_service.h"

#include <QElapsedTimer>
#include <QScopeGuard>

#include <algorithm>
#include <cstdio>

namespace nv {

namespace {

// Shows the calling thread's messages as before and writes each text to standard error too, one
// line per line of the text: a start from a terminal or a script learns why the program did not
// come up, also where nobody is there to read the box.
class StandardErrorEcho final : public MessageService {
public:
    StandardErrorEcho() = default;
    StandardErrorEcho(const StandardErrorEcho&) = delete;
    StandardErrorEcho& operator=(const StandardErrorEcho&) = delete;

    Answer show(const MessageRequest& request) override {
        QString text = request.text;
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
            .replace(QLatin1Char('\r'), QLatin1Char('\n'));
        std::fprintf(stderr, "%s\n", text.toUtf8().constData());
        std::fflush(stderr);
        m_texts << request.text;
        return m_shown.show(request);
    }

    // The texts echoed so far, in order.
    const QStringList& texts() const { return m_texts; }

private:
    QStringList m_texts;
    // The service that was current, then this one in its place for the echo's lifetime.
    MessageService& m_shown = CurrentMessageService();
    ScopedThreadMessageService m_scope{this};
};

} // namespace

ProgramHost::ProgramHost(StartupHooks hooks, SessionPaths paths, QObject* parent)
    : QObject(parent), m_hooks(std::move(hooks)), m_paths(std::move(paths)) {}

ProgramHost::~ProgramHost() {
    releaseWindow();
}

MainWindow* ProgramHost::mainWindow() const {
    return m_window;
}

void ProgramHost::releaseWindow() {
    // The window goes before the session and the choosers it refers to.
    delete m_window.data();
    m_dialogs.reset();
    m_session.reset();
}

bool ProgramHost::endEarly(EarlyEnd why) {
    m_earlyEnd = why;
    m_simReady = true;
    m_appEnded = true;
    emit endedEarly();
    return false;
}

bool ProgramHost::requestEnd() {
    MainWindow* window = m_window.data();
    return window == nullptr || window->close();
}

bool ProgramHost::start() {
    // A client's start that arrives while the start-up waits with the splash up is the start
    // that runs already: a second one would delete the session and window it is building.
    if (m_starting)
        return false;
    // A start over a main window that is there would take the user's data away without its close
    // request, also while a preview stands in for it or a print of its data is under way: the
    // program is brought forward instead.  Only a main window that has gone is built anew.
    if (m_window != nullptr) {
        bringForward();
        return true;
    }
    // The session and choosers of a main window that has gone.
    releaseWindow();
    m_starting = true;
    const auto done = qScopeGuard([this] { m_starting = false; });
    m_simReady = false;
    m_appEnded = false;
    m_passwordPassed = false;
    m_earlyEnd = EarlyEnd::None;
    m_startFailure.clear();
    releaseStartupMessages();

    ApplyFirstRunDefaults();
    m_session = std::make_unique<Session>(nullptr, m_paths);
    m_session->loadSettings();
    {
        Hourglass busy;
        if (m_hooks.passwordLock && !m_hooks.passwordLock(m_session->settings()))
            return endEarly(EarlyEnd::PasswordRefused);
    }
    m_passwordPassed = true;
    // Only someone who got past the lock may have an installer started through the program.
    if (m_hooks.updateCheck && m_hooks.updateCheck())
        return endEarly(EarlyEnd::InstallerStarted);
    MainWindow* window = nullptr;
    {
        Hourglass busy;
        if (m_hooks.showSplash)
            m_hooks.showSplash();
        // The splash stays up two seconds before the main window shows; the tables load and the
        // main window is built within them, and only what is left of them is waited.
        QElapsedTimer splashUp;
        splashUp.start();
        bool loaded = false;
        {
            // A client's start gets the tables' message as its answer before the user sees it.
            if (m_request.automation)
                m_heldStartupMessages = std::make_unique<DeferredMessages>();
            const StandardErrorEcho echo;
            loaded = m_session->loadTables();
            if (!loaded)
                m_startFailure = echo.texts().join(QLatin1Char('\n'));
        }
        if (loaded)
            releaseStartupMessages();
        if (!loaded) {
            UnloadSplash();
            return endEarly(EarlyEnd::TablesFailed);
        }
        window = buildWindow();
        if (m_hooks.wait)
            m_hooks.wait(static_cast<int>(std::max<qint64>(0, StartupWaitMilliseconds - splashUp.elapsed())));
    }
    window->showMaximized();
    UnloadSplash();
    window->load(m_request.startPath, m_request.automation);
    m_simReady = true;
    // The start-up is over before it says so: whoever listens finds the program up (a file handed
    // over meanwhile is opened now, not left for a signal that already went).
    m_starting = false;
    emit mainWindowReady();
    return true;
}

MainWindow* ProgramHost::buildWindow() {
    auto* window = new MainWindow(*m_session);
    window->setAttribute(Qt::WA_DeleteOnClose);
    if (m_hooks.composeWindows)
        m_hooks.composeWindows(*window);
    m_window = window;
    m_dialogs = std::make_unique<ProgramFileDialogs>(window, *m_session);
    window->setFileChoosers(m_dialogs.get());
    m_session->setDialogs(m_dialogs.get());
    window->setWindowIcon(ProgramIcon());
    connect(window, &QObject::destroyed, this, [this] {
        // A widget tells of its end before its guards learn of it; the window counts as gone now.
        m_window = nullptr;
        m_appEnded = true;
        emit mainWindowClosed();
    });
    return window;
}

ProgramState ProgramHost::state() const {
    ProgramPhase phase = ProgramPhase::NotStarted;
    if (m_starting)
        phase = ProgramPhase::Starting;
    else if (m_window != nullptr)
        phase = ProgramPhase::Up;
    else if (m_simReady)
        phase = ProgramPhase::Ended;
    return ProgramState::read(phase, m_window.data());
}

QString ProgramHost::dataFileName() const {
    return m_session != nullptr ? m_session->document().DataFileName : QString();
}

void ProgramHost::runStartup() {
    // A client's second start never reloads settings and tables over the open data (start()
    // brings the window forward), whatever the client wrote into KvoEnd.
    start();
}

void ProgramHost::releaseStartupMessages() {
    // Taken out first: a box shown now runs an event loop in which a client may start again.
    const std::unique_ptr<DeferredMessages> held = std::move(m_heldStartupMessages);
    if (held != nullptr)
        held->release();
}

void ProgramHost::bringForward() {
    BringToFront(state().frontWindow());
}

LoadOutcome ProgramHost::openFile(const QString& fileName) {
    MainWindow* window = m_window.data();
    if (window == nullptr)
        return LoadOutcome::Refused;
    switch (window->openChosenFile(fileName)) {
    case OpenOutcome::Opened:
        return LoadOutcome::Opened;
    case OpenOutcome::Cancelled:
        return LoadOutcome::Declined;
    case OpenOutcome::Refused:
        break;
    }
    return LoadOutcome::Refused;
}

QString ProgramHost::startOmakase(int indicator) {
    MainWindow* window = m_window.data();
    if (window == nullptr)
        return omakaseRefusal();
    return window->router().run(indicator >= 12 ? QStringLiteral("IDM_OMAKASE_ALL")
                                                : QStringLiteral("IDM_OMAKASE_X%1").arg(indicator + 1));
}

QString ProgramHost::omakaseRefusal() const {
    MainWindow* window = m_window.data();
    if (window == nullptr || m_session == nullptr || !m_session->isOpen())
        return QStringLiteral(
            "データファイルが開かれていないため、おまかせシミュレーションを実行できません。");
    return window->router().guardRefusal(QStringLiteral("IDM_OMAKASE_ALL"));
}

bool ProgramHost::omakaseAvailable() const {
    MainWindow* window = m_window.data();
    return window != nullptr && window->router().hasService(Service::Omakase);
}

} // namespace nv
