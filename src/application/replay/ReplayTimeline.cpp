/*
 * Finds the step to open for a decision and words the hand's stakes.
 */
#include "application/replay/ReplayTimeline.h"

#include "domain/money/StakesLabels.h"

#include <algorithm>

namespace oxa {

int64_t ReplayTimeline::decisionStepIndex(std::optional<int64_t> actionIndex) const {
    // Without this check, an empty index would equal that of the first step without an action.
    if (!actionIndex) return 0;
    for (const ReplaySnapshot& snapshot : snapshots)
        if (snapshot.actionIndex == actionIndex) return std::max<int64_t>(snapshot.index - 1, 0);
    return 0;
}

std::string ReplayTimeline::stakesLabel() const {
    return oxa::stakesLabel(hand.gameFormat, hand.currencyCode, hand.blinds);
}

} // namespace oxa
