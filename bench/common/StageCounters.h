#pragma once

// Where a phase's work spent its time, stage by stage, as benchmark counters.

#include "support/StageTimes.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <string>

namespace oxa::bench {

// The stages timed since the last reset as "ms_<stage>" counters (milliseconds, summed over
// threads: a stage timed on several threads at once counts each thread's time).
// A stage's counter: the prefix and the stage's name, whatever is not a letter or digit made "_".
inline std::string stageCounterName(const std::string& prefix, const std::string& stage) {
    std::string counter = prefix + stage;
    std::replace_if(counter.begin(), counter.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return counter;
}

inline void reportStages(benchmark::State& state) {
    for (const auto& [name, milliseconds] : stage_times::totals()) state.counters[stageCounterName("ms_", name)] = milliseconds;
}

} // namespace oxa::bench
