/*
 * Turns a leak's specification, retest state and evidence count into a refusal or a drill size,
 * with the first reason that applies winning.
 */
#include "application/drill/DrillEligibility.h"

#include <algorithm>

namespace oxa {

bool isDrillable(const std::optional<LeakSpec>& spec) {
    return spec && spec->trainingMode != LeakTrainingMode::reviewOnly;
}

std::optional<DrillServiceError::Case> drillRefusal(const std::optional<LeakSpec>& spec, const Leak& leak,
                                                    bool allowsAwaitingRetest, DrillRetestCheck retestCheck) {
    using Case = DrillServiceError::Case;
    if (!isDrillable(spec)) return Case::analysisOnlyLeak;
    // For a leak that awaits its retest and has no evidence, the check order decides the reason:
    // beforeEvidence gives awaitingRetest, afterEvidence gives noEvidence.
    const bool refusedRetest = !allowsAwaitingRetest && leak.fixState == LeakFixState::awaitingRetest;
    if (retestCheck == DrillRetestCheck::beforeEvidence && refusedRetest) return Case::awaitingRetest;
    if (leak.evidenceSpots.count() == 0) return Case::noEvidence;
    if (refusedRetest) return Case::awaitingRetest;
    return std::nullopt;
}

DrillAvailability unavailableDrill(DrillServiceError::Case reason) {
    return {0, 0, false, DrillServiceError::description(reason)};
}

DrillAvailability drillAvailabilityOfCount(int count, int limit) {
    if (count < 1) return unavailableDrill(DrillServiceError::Case::noScenariosGenerated);
    // 12 spots with a limit of 5 display 5; a limit of 0 counts as 1.
    return {count, std::min(count, std::max(limit, 1)), true, std::nullopt};
}

} // namespace oxa
