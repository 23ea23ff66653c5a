#include "support/fifo_watchdog.h"

#include <QFile>

#include <chrono>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace nv::test {

namespace {

// Opens the FIFO for reading for a moment, which lets a writer waiting in its open go on, and
// tells whether a writer came: one that has come shows as data or as a hang-up.  A FIFO no writer
// has opened yet shows neither.
bool releaseWriter(const QByteArray& name) {
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK);
    if (fd < 0)
        return false;
    struct stat status {};
    bool came = false;
    if (::fstat(fd, &status) == 0 && S_ISFIFO(status.st_mode)) {
        pollfd watch{fd, POLLIN, 0};
        if (::poll(&watch, 1, 10) > 0 && (watch.revents & (POLLIN | POLLHUP)) != 0) {
            came = true;
            char sink[4096];
            while (::read(fd, sink, sizeof sink) > 0) {
            }
        }
    }
    ::close(fd);
    return came;
}

} // namespace

FifoWatchdog::FifoWatchdog(const QString& path, int timeoutMs, bool make) : m_path(path) {
    const QByteArray name = QFile::encodeName(path);
    m_made = !make || ::mkfifo(name.constData(), 0600) == 0;
    if (!m_made)
        return;
    m_thread = std::thread([this, name, timeoutMs] {
        using Clock = std::chrono::steady_clock;
        const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
        while (!m_done.load() && Clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        while (!m_done.load()) {
            // Succeeds only while a reader has the FIFO open or waits in its open.
            const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                m_fired = true;
                ::close(fd);
            }
            if (releaseWriter(name))
                m_fired = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
}

FifoWatchdog::~FifoWatchdog() {
    stop();
}

void FifoWatchdog::stop() {
    m_done = true;
    if (m_thread.joinable())
        m_thread.join();
}

} // namespace nv::test
