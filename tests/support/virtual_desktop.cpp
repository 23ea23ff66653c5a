/*
 * Brings up an Xvfb server and, if asked, openbox as child processes, and points this process's
 * environment at the new display. The server reports its display number through a pipe, and
 * openbox signals that it is ready by creating a file; each wait ends early if the child dies.
 * Both process ids go into one list that an exit handler works through backwards. The window
 * manager's id is also kept apart, so that it can be paused and resumed by signals.
 */
#include "support/virtual_desktop.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace nv::test {

namespace {

using Clock = std::chrono::steady_clock;

// The window manager's process; 0 while none runs.
pid_t& windowManager() {
    static pid_t manager = 0;
    return manager;
}

std::vector<pid_t>& children() {
    static std::vector<pid_t> started;
    return started;
}

// The window manager first, then the server.
void endChildren() {
    auto& started = children();
    for (auto it = started.rbegin(); it != started.rend(); ++it) {
        const pid_t pid = *it;
        ::kill(pid, SIGTERM);
        const auto deadline = Clock::now() + std::chrono::seconds(3);
        int status = 0;
        // A result of 0 means the child still runs. A child that ignores SIGTERM for 3 seconds is
        // killed, so the program's exit is not held up for good.
        while (::waitpid(pid, &status, WNOHANG) == 0) {
            if (Clock::now() > deadline) {
                ::kill(pid, SIGKILL);
                ::waitpid(pid, &status, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    started.clear();
}

// Starts `program` with `arguments`, its output thrown away; `keepFd` (when >= 0) is handed to it
// as descriptor 3.  The child ends with this test program, also when the test program crashes.
pid_t spawn(const QString& program, const QStringList& arguments, int keepFd) {
    std::vector<std::string> texts{program.toStdString()};
    for (const QString& argument : arguments)
        texts.push_back(argument.toStdString());
    // The pointers lead into `texts`, so they are taken once it is complete: a growing vector
    // would move its strings. All of this is built before the fork because allocating memory in
    // the child may deadlock if another thread held the allocator's lock.
    std::vector<char*> argv;
    for (std::string& text : texts)
        argv.push_back(text.data());
    argv.push_back(nullptr);
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid != 0)
        return pid;
    // The child: only what is safe between fork and exec.
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    // If the parent died before prctl took effect, no death signal would come; a changed parent id
    // shows this.
    if (::getppid() != parent)
        ::_exit(127);
    if (const int null = ::open("/dev/null", O_RDWR); null >= 0) {
        ::dup2(null, 0);
        ::dup2(null, 1);
        ::dup2(null, 2);
    }
    if (keepFd >= 0) {
        // The pipe is close-on-exec. dup2 gives a copy without that flag, but does nothing when
        // both numbers are equal, so for descriptor 3 the flag is cleared directly.
        if (keepFd == 3)
            ::fcntl(3, F_SETFD, 0);
        else
            ::dup2(keepFd, 3);
    }
    ::execv(argv[0], argv.data());
    ::_exit(127);
}

// Also reaps the child if it has ended; a later call then gets -1 from waitpid and still answers
// false.
bool alive(pid_t pid) {
    int status = 0;
    return ::waitpid(pid, &status, WNOHANG) == 0;
}

// Reads the display number that the server writes once it takes connections.
QString readDisplay(int fd, pid_t server) {
    std::string text;
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    while (Clock::now() < deadline && alive(server)) {
        pollfd wait{fd, POLLIN, 0};
        // The short timeout lets the loop look again at the deadline and at whether the server
        // still lives.
        if (::poll(&wait, 1, 100) <= 0)
            continue;
        char buffer[32];
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got <= 0)
            break;
        text.append(buffer, static_cast<std::size_t>(got));
        // The number may arrive in pieces: "1" and then "2\n" must give "12", so the newline marks
        // its end.
        if (text.find('\n') != std::string::npos)
            return QString::fromStdString(text).trimmed();
    }
    return {};
}

QString start(VirtualDesktop kind) {
    // Qt picks its platform and display when the application object is made, so the variables set
    // below would come too late.
    if (QCoreApplication::instance() != nullptr)
        return QStringLiteral("the application object was made before the virtual desktop");
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    if (xvfb.isEmpty() || (openbox.isEmpty() && kind == VirtualDesktop::WithWindowManager))
        return QStringLiteral("Xvfb or openbox is not installed (scripts/setup installs both)");
    // The list is made before the exit handler is registered, so that it is destroyed after the
    // handler has read it.
    children();
    std::atexit(endChildren);

    int pipe[2];
    if (::pipe2(pipe, O_CLOEXEC) != 0)
        return QStringLiteral("no pipe for the display number");
    const pid_t server = spawn(xvfb,
                               {QStringLiteral("-displayfd"), QStringLiteral("3"), QStringLiteral("-screen"),
                                QStringLiteral("0"), QStringLiteral("1366x768x24"),
                                QStringLiteral("-nolisten"), QStringLiteral("tcp")},
                               pipe[1]);
    ::close(pipe[1]);
    if (server < 0) {
        ::close(pipe[0]);
        return QStringLiteral("Xvfb did not start");
    }
    // Listed before the wait for its number, so that the exit handler ends the server also when a
    // later step fails.
    children().push_back(server);
    const QString display = readDisplay(pipe[0], server);
    ::close(pipe[0]);
    if (display.isEmpty())
        return QStringLiteral("Xvfb gave no display number");
    qputenv("DISPLAY", (u':' + display).toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "xcb");
    qunsetenv("WAYLAND_DISPLAY");
    qunsetenv("XAUTHORITY");
    if (kind == VirtualDesktop::BareServer)
        return {};

    // Openbox runs its start-up command once it manages the screen.
    static QTemporaryDir marks;
    // The folder is static so that it outlasts this call and is removed at program exit.
    const QString ready = marks.filePath(QStringLiteral("openbox-ready"));
    const pid_t manager = spawn(
        openbox,
        {QStringLiteral("--sm-disable"), QStringLiteral("--startup"), QStringLiteral("touch ") + ready}, -1);
    if (manager < 0)
        return QStringLiteral("openbox did not start");
    children().push_back(manager);
    windowManager() = manager;
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    while (!QFileInfo::exists(ready)) {
        if (Clock::now() > deadline || !alive(manager))
            return QStringLiteral("openbox did not come up on display :") + display;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return {};
}

} // namespace

QString StartVirtualDesktop(VirtualDesktop kind) {
    // The static runs start() on the first call; later calls get the same text back, whatever kind
    // they ask for.
    static const QString failure = start(kind);
    return failure;
}

// The test for 0 comes first because kill() with process id 0 would stop this program's own
// process group.
WindowManagerHeld::WindowManagerHeld()
    : m_held(windowManager() != 0 && ::kill(windowManager(), SIGSTOP) == 0) {}

WindowManagerHeld::~WindowManagerHeld() {
    if (m_held)
        ::kill(windowManager(), SIGCONT);
}

} // namespace nv::test
