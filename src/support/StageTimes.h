#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace oxa::stage_times {

// Wall time spent in named stages of long work (an analysis), summed over the process, so that
// a benchmark can report where the time of a phase goes. Safe from any thread; a stage timed on
// several threads at once counts each thread's time.
class Stage {
public:
    explicit Stage(std::string_view name) : name_(name), start_(std::chrono::steady_clock::now()) {}
    ~Stage();
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

private:
    std::string_view name_; // a literal: outlives the process's totals
    std::chrono::steady_clock::time_point start_;
};

// Milliseconds per stage, in the order each was first timed.
std::vector<std::pair<std::string, double>> totals();
void reset();

} // namespace oxa::stage_times
