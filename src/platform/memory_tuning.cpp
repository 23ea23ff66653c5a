#include "platform/memory_tuning.h"

#include <malloc.h>

namespace nv {

void TuneAllocatorForWorkers() {
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, 2);
    // A fixed threshold: glibc otherwise raises it after the first large free, and the case
    // rooms of later runs then come from arenas that keep them.
    mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
#endif
}

} // namespace nv
