#include "support/fifo_watchdog.h"

#include <QFile>

#include <chrono>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace nv::test {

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
