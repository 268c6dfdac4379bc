#pragma once

#include "domain/hand/ActionType.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace oxa {

// What the stored drills say about one leak. Accuracies are fractions from 0 to 1.
struct LeakTrainingProgress {
    // The larger of the leak's own count and the number of counted sessions.
    int64_t drillsCompleted = 0;
    // The newest counted session's accuracy; without sessions, the leak's stored accuracy.
    std::optional<double> latestAccuracy;
    // Unweighted mean over the counted sessions; without sessions, the leak's stored accuracy.
    std::optional<double> averageAccuracy;
    // Actions answered wrongly at least twice, most frequent first.
    std::vector<ActionType> repeatedWrongActions;
    bool needsReviewBeforeDrill = false;
    bool awaitingRetest = false;

    friend bool operator==(const LeakTrainingProgress&, const LeakTrainingProgress&) = default;
};

} // namespace oxa
