#include "support/HugePageHeap.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <malloc.h>
#include <unistd.h>

namespace oxa {

std::optional<std::string> hugePageHeapTunables(const char* current, std::string_view hugePageMode) {
    // Only the "madvise" mode needs our request; the kernel marks the selected mode with brackets.
    if (hugePageMode.find("[madvise]") == std::string_view::npos) return std::nullopt;
    const std::string_view existing = current == nullptr ? std::string_view{} : std::string_view{current};
    if (existing.find("glibc.malloc.hugetlb=") != std::string_view::npos) return std::nullopt;
    if (existing.empty()) return std::string(hugePageHeapTunable);
    return std::string(existing) + ':' + std::string(hugePageHeapTunable);
}

void restartWithHugePageHeap(char** argv) {
    std::ifstream modeFile("/sys/kernel/mm/transparent_hugepage/enabled");
    const std::string mode{std::istreambuf_iterator<char>(modeFile), std::istreambuf_iterator<char>()};
    const char* current = std::getenv("GLIBC_TUNABLES");
    const std::optional<std::string> tunables = hugePageHeapTunables(current, mode);
    if (!tunables) return;
    const std::optional<std::string> previous = current == nullptr ? std::nullopt : std::optional<std::string>(current);
    if (setenv("GLIBC_TUNABLES", tunables->c_str(), 1) != 0) return;
    execv("/proc/self/exe", argv);
    // The restart failed: go on as we are, leaving the environment children see as it was.
    if (previous) setenv("GLIBC_TUNABLES", previous->c_str(), 1);
    else unsetenv("GLIBC_TUNABLES");
}

void releaseFreeHeapPages() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace oxa
