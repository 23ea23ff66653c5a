#pragma once

namespace nv {

// Sets up the C library's allocator for how the program uses memory: the what-if runs allocate
// on many worker threads for a short time, and by default each thread gets an arena of its own
// whose freed space stays with the process.  Two arenas, and large blocks given back to the
// system as soon as they are freed, keep the program's resident memory near what it really holds
// (the full-automatic "all" peaked near 150 MB with the defaults, under 100 MB with these).
// Called once, before any thread starts.
void TuneAllocatorForWorkers();

} // namespace nv
