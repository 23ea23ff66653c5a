#include "simulation/engine/worker_pool.h"

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace nv {

namespace {

class WorkerPool {
public:
    ~WorkerPool() {
        {
            const std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        // The jthreads join as the vector goes.
    }

    void run(int helpers, const std::function<void()>& job) {
        const std::lock_guard turn(m_turn);
        {
            const std::lock_guard lock(m_mutex);
            while (static_cast<int>(m_threads.size()) < helpers)
                m_threads.emplace_back([this] { serve(); });
            m_job = &job;
            m_wanted = helpers;
            m_taken = 0;
            m_finished = 0;
            ++m_generation;
        }
        m_wake.notify_all();
        // The job lives on the caller's stack: the helpers must be done with it before this
        // returns, also when a part of it throws.
        std::exception_ptr failure;
        try {
            job();
        } catch (...) {
            failure = std::current_exception();
        }
        std::unique_lock lock(m_mutex);
        m_done.wait(lock, [&] { return m_finished == m_wanted; });
        m_job = nullptr;
        if (!failure)
            failure = std::exchange(m_failure, nullptr);
        m_failure = nullptr;
        lock.unlock();
        if (failure)
            std::rethrow_exception(failure);
    }

private:
    void serve() {
        std::uint64_t seen = 0;
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [&] { return m_stop || (m_generation != seen && m_taken < m_wanted); });
            if (m_stop)
                return;
            seen = m_generation;
            ++m_taken;
            const std::function<void()>* job = m_job;
            lock.unlock();
            std::exception_ptr failure;
            try {
                (*job)();
            } catch (...) {
                failure = std::current_exception();
            }
            lock.lock();
            if (failure && !m_failure)
                m_failure = failure;
            if (++m_finished == m_wanted)
                m_done.notify_all();
        }
    }

    std::mutex m_turn; // one run at a time
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    const std::function<void()>* m_job = nullptr;
    std::uint64_t m_generation = 0;
    int m_wanted = 0;
    int m_taken = 0;
    int m_finished = 0;
    std::exception_ptr m_failure; // the first a helper met in this run
    bool m_stop = false;
    std::vector<std::jthread> m_threads; // last, so that they join before the rest goes
};

} // namespace

void RunOnWorkers(int helpers, const std::function<void()>& job) {
    if (helpers <= 0) {
        job();
        return;
    }
    static WorkerPool pool;
    pool.run(helpers, job);
}

} // namespace nv
