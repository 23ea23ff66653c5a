#include "frame/main/program_host.h"

#include "frame/form_helpers.h"
#include "frame/main/command_router.h"
#include "frame/main/file_choosers.h"
#include "frame/main/main_window.h"
#include "platform/app_info.h"

namespace nv {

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

bool ProgramHost::endEarly() {
    m_simReady = true;
    m_appEnded = true;
    emit endedEarly();
    return false;
}

bool ProgramHost::start() {
    releaseWindow();
    m_simReady = false;
    m_appEnded = false;
    m_passwordPassed = false;

    ApplyFirstRunDefaults();
    m_session = std::make_unique<Session>(nullptr, m_paths);
    m_session->loadSettings();
    {
        Hourglass busy;
        if (m_hooks.passwordLock && !m_hooks.passwordLock(m_session->settings()))
            return endEarly();
    }
    m_passwordPassed = true;
    // Only someone who got past the lock may have an installer started through the program.
    if (m_hooks.updateCheck && m_hooks.updateCheck())
        return endEarly();
    {
        Hourglass busy;
        if (m_hooks.showSplash)
            m_hooks.showSplash();
        if (!m_session->loadTables()) {
            UnloadSplash();
            return endEarly();
        }
        if (m_hooks.wait)
            m_hooks.wait(StartupWaitMilliseconds);
    }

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
        m_appEnded = true;
        emit mainWindowClosed();
    });
    window->showMaximized();
    UnloadSplash();
    window->load(m_request.startPath, m_request.automation);
    m_simReady = true;
    return true;
}

bool ProgramHost::mainWindowShown() const {
    const MainWindow* window = m_window.data();
    return window != nullptr && window->isVisible();
}

QString ProgramHost::dataFileName() const {
    return m_session != nullptr ? m_session->document().DataFileName : QString();
}

void ProgramHost::runStartup() {
    // A client's second start never reloads settings and tables over the open data.
    if (mainWindowShown() && !m_appEnded) {
        raiseMainWindow();
        return;
    }
    start();
}

void ProgramHost::raiseMainWindow() {
    MainWindow* window = m_window.data();
    if (window == nullptr)
        return;
    if (window->isMinimized())
        window->showMaximized();
    window->raise();
    window->activateWindow();
}

void ProgramHost::openFile(const QString& fileName) {
    if (MainWindow* window = m_window.data(); window != nullptr)
        window->mnuFileOpen_Click(fileName);
}

void ProgramHost::startOmakase(int indicator) {
    MainWindow* window = m_window.data();
    if (window == nullptr)
        return;
    window->router().dispatch(indicator >= 12 ? QStringLiteral("IDM_OMAKASE_ALL")
                                              : QStringLiteral("IDM_OMAKASE_X%1").arg(indicator + 1));
}

bool ProgramHost::omakaseAvailable() const {
    MainWindow* window = m_window.data();
    return window != nullptr && window->router().hasService(Service::Omakase);
}

} // namespace nv
