#pragma once

// Threads kept for the scoring of cases.  A run scores a few thousand cases in a few
// milliseconds; starting and ending its threads each time (their stacks mapped and returned, the
// other cores' address caches flushed) cost a good part of that, so the threads stay and wait
// for the next run.

#include <functional>

namespace nv {

// Runs `job` on the calling thread and at the same time on `helpers` kept threads (started on
// first need, at most as many as ever asked for); returns when every run of `job` has returned.
// Runs from several callers take turns; a job never calls it again (it would wait for itself).
void RunOnWorkers(int helpers, const std::function<void()>& job);

} // namespace nv
