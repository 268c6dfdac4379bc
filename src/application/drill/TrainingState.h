#pragma once

#include "application/drill/LeakTrainingProgress.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace oxa {

// The training progress of every leak of one scope, keyed by leak id. Computed afresh from
// stored drills whenever a focus plan is built; never stored.
struct TrainingState {
    std::map<std::string, LeakTrainingProgress, std::less<>> leakProgress;

    // None when the state has no entry for the leak id.
    std::optional<LeakTrainingProgress> progress(std::string_view leakId) const;

    // The shared state without entries: no scope, or ranking that ignores drill history.
    static const TrainingState& empty();

    friend bool operator==(const TrainingState&, const TrainingState&) = default;
};

} // namespace oxa
