/*
 * Settles the process's malloc settings at start, and counts pools or trims the heap later. The
 * huge-page setting goes through the environment, so the program executes itself again; the second
 * run finds the entry and goes on. The pool limit and mapping threshold are then set by mallopt in
 * whichever process continues. Without glibc those calls, the count and the trim do nothing.
 */
#include "support/HugePageHeap.h"

#include <cstdio>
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
    // Ends the restart cycle: after execv our own entry is found here, whatever its value.
    if (existing.find("glibc.malloc.hugetlb=") != std::string_view::npos) return std::nullopt;
    if (existing.empty()) return std::string(hugePageHeapTunable);
    // For example, "a=1" becomes "a=1:glibc.malloc.hugetlb=1".
    return std::string(existing) + ':' + std::string(hugePageHeapTunable);
}

namespace {

void restartWithHugePageHeap(char** argv) {
    std::ifstream modeFile("/sys/kernel/mm/transparent_hugepage/enabled");
    // If the file cannot be read the text is empty, and no restart follows.
    const std::string mode{std::istreambuf_iterator<char>(modeFile), std::istreambuf_iterator<char>()};
    const char* current = std::getenv("GLIBC_TUNABLES");
    const std::optional<std::string> tunables = hugePageHeapTunables(current, mode);
    if (!tunables) return;
    // Copied before setenv, which may invalidate the pointer getenv returned.
    const std::optional<std::string> previous = current == nullptr ? std::nullopt : std::optional<std::string>(current);
    if (setenv("GLIBC_TUNABLES", tunables->c_str(), 1) != 0) return;
    // Returns only on failure.
    execv("/proc/self/exe", argv);
    // The restart failed: go on as we are, leaving the environment children see as it was.
    if (previous) setenv("GLIBC_TUNABLES", previous->c_str(), 1);
    else unsetenv("GLIBC_TUNABLES");
}

} // namespace

bool heapSettingChosen(const char* tunables, std::string_view tunable, const char* variable) {
    if (variable != nullptr && *variable != '\0') return true;
    if (tunables == nullptr) return false;
    // Entries are "name=value", separated by colons.
    for (std::string_view rest = tunables; !rest.empty();) {
        const std::string_view entry = rest.substr(0, rest.find(':'));
        // The '=' must follow directly, so a longer name that merely starts with the tunable does
        // not match.
        if (entry.size() > tunable.size() && entry.starts_with(tunable) && entry[tunable.size()] == '=') return true;
        // The last entry has no colon behind it to skip.
        if (entry.size() == rest.size()) break;
        rest.remove_prefix(entry.size() + 1);
    }
    return false;
}

void setUpApplicationHeap(char** argv) {
    restartWithHugePageHeap(argv);
#if defined(__GLIBC__)
    // Read after the restart attempt, which may have changed and restored the variable.
    const char* tunables = std::getenv("GLIBC_TUNABLES");
    if (!heapSettingChosen(tunables, "glibc.malloc.arena_max", std::getenv("MALLOC_ARENA_MAX")))
        mallopt(M_ARENA_MAX, heapArenaLimit);
    if (!heapSettingChosen(tunables, "glibc.malloc.mmap_threshold", std::getenv("MALLOC_MMAP_THRESHOLD_")))
        mallopt(M_MMAP_THRESHOLD, heapMapThreshold);
#endif
}

int heapArenaCount() {
#if defined(__GLIBC__)
    char* text = nullptr;
    size_t size = 0;
    FILE* stream = open_memstream(&text, &size);
    if (stream == nullptr) return 0;
    const bool written = malloc_info(0, stream) == 0;
    // Closing the stream brings text and size to their final values, so it must come before they
    // are read; the buffer is then ours to free.
    std::fclose(stream);
    const std::string info(text, size);
    std::free(text);
    if (!written) return 0;
    // One <heap> element per pool.
    int arenas = 0;
    for (size_t at = info.find("<heap nr="); at != std::string::npos; at = info.find("<heap nr=", at + 1)) ++arenas;
    return arenas;
#else
    return 0;
#endif
}

void releaseFreeHeapPages() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace oxa
