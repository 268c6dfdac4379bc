#pragma once

// The memory a benchmark process used at its peak: the resident set the kernel recorded
// (which counts the pages of files the process maps, such as the database file SQLite reads
// through a memory map) and the process's own anonymous memory, sampled every few
// milliseconds by a thread of its own while a phase runs; and what the heap holds now.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <string>
#include <thread>

#include <malloc.h>

namespace oxa::bench {

// A field in kB of a /proc file of this process in megabytes; 0 when it cannot be read.
inline double processFileMegabytes(const char* file, const std::string& field) {
    std::ifstream status(file);
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field + ":", 0) != 0) continue;
        return static_cast<double>(std::stoll(line.substr(field.size() + 1))) / 1024.0; // kB
    }
    return 0;
}

// A field of /proc/self/status in megabytes ("VmHWM", "RssAnon"); 0 when it cannot be read.
inline double processStatusMegabytes(const std::string& field) { return processFileMegabytes("/proc/self/status", field); }

// The process's anonymous memory on transparent huge pages, in megabytes. Part of the resident
// set may be huge pages that a free inside them does not split.
inline double anonymousHugePageMegabytes() { return processFileMegabytes("/proc/self/smaps_rollup", "AnonHugePages"); }

// What the heap has handed out and not had back, in megabytes: what lies between it and the
// resident set is freed memory the allocator keeps.
inline double heapInUseMegabytes() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

inline double peakResidentMegabytesOfProcess() { return processStatusMegabytes("VmHWM"); }

class AnonymousMemoryPeak {
public:
    AnonymousMemoryPeak() : thread_([this] { sample(); }) {}
    ~AnonymousMemoryPeak() {
        stop_ = true;
        thread_.join();
    }
    AnonymousMemoryPeak(const AnonymousMemoryPeak&) = delete;
    AnonymousMemoryPeak& operator=(const AnonymousMemoryPeak&) = delete;

    double megabytes() const { return peak_.load(); }

private:
    void sample() {
        while (!stop_) {
            const double now = processStatusMegabytes("RssAnon");
            if (now > peak_.load()) peak_ = now;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    std::atomic<bool> stop_{false};
    std::atomic<double> peak_{0};
    std::thread thread_;
};

} // namespace oxa::bench
