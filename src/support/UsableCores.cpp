#include "support/UsableCores.h"

#include <sched.h>
#include <thread>

#include <cerrno>

namespace oxa {

size_t usableCores() {
    // The set grows until it holds every core the kernel knows of (more than 1,024 on large
    // machines).
    for (int cores = 1024; cores <= 1 << 16; cores *= 2) {
        cpu_set_t* set = CPU_ALLOC(cores);
        if (set == nullptr) break;
        const size_t size = CPU_ALLOC_SIZE(cores);
        CPU_ZERO_S(size, set);
        if (sched_getaffinity(0, size, set) == 0) {
            const int count = CPU_COUNT_S(size, set);
            CPU_FREE(set);
            return count > 0 ? static_cast<size_t>(count) : 1;
        }
        const int error = errno;
        CPU_FREE(set);
        if (error != EINVAL) break;
    }
    const unsigned machine = std::thread::hardware_concurrency();
    return machine > 0 ? machine : 1;
}

} // namespace oxa
