#pragma once

#include <cstddef>

namespace oxa {

// The cores this process may run on: the calling thread's CPU affinity (what `taskset` or a
// cgroup's cpuset leaves it), at least 1. Every piece of work that sizes its threads by the
// machine asks this, not std::thread::hardware_concurrency(), which counts every core the
// machine has and so starts more threads than can run at once on a pinned process.
size_t usableCores();

} // namespace oxa
