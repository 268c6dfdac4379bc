#pragma once

#include <sys/resource.h>

namespace oxa::bench {

// The process's peak resident set so far, in megabytes.
inline double peakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

} // namespace oxa::bench
