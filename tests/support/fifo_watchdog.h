#pragma once

#include <QString>

#include <atomic>
#include <thread>

namespace nv::test {

// Makes a FIFO at `path` and watches over the code that runs while this object lives: once
// `timeoutMs` have passed, it keeps opening the FIFO for writing and closing it again, which
// lets a reader stuck in its open (or in a read) go on, and opening it for reading, which lets a
// writer stuck in its open go on (what it writes is taken and dropped), and records that it had
// to.  A test checks fired() afterwards, so that code which waits on a FIFO fails the test
// instead of hanging it.
class FifoWatchdog {
public:
    // `make` false watches a FIFO that the code under test (or a program it runs) makes.
    explicit FifoWatchdog(const QString& path, int timeoutMs = 5000, bool make = true);
    ~FifoWatchdog();
    FifoWatchdog(const FifoWatchdog&) = delete;
    FifoWatchdog& operator=(const FifoWatchdog&) = delete;

    // Whether the FIFO could be made.
    bool made() const { return m_made; }
    // Whether the code under watch was still waiting when the time was up.
    bool fired() const { return m_fired.load(); }
    // Ends the watch (the destructor does too).
    void stop();

private:
    QString m_path;
    bool m_made = false;
    std::atomic<bool> m_done{false};
    std::atomic<bool> m_fired{false};
    std::thread m_thread;
};

} // namespace nv::test
