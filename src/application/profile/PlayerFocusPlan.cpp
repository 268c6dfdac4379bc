/*
 * Builds a focus plan and refuses items whose leak it does not rank, using the same lookup that
 * callers can use to find an item's leak.
 */
#include "application/profile/PlayerFocusPlan.h"

#include <algorithm>
#include <stdexcept>

namespace oxa {

PlayerFocusPlan::PlayerFocusPlan(std::vector<PrioritizedLeak> prioritizedLeaks, std::vector<PlayerFocusItem> focusItems,
                                 TrainingState trainingState)
    : prioritizedLeaks(std::move(prioritizedLeaks)), focusItems(std::move(focusItems)),
      trainingState(std::move(trainingState)) {
    // The parameters share the members' names and have been moved from, so this-> is needed to
    // check the stored lists. Leaks without an item pass, and order is not checked.
    for (const PlayerFocusItem& item : this->focusItems) {
        if (!prioritizedLeak(item, this->prioritizedLeaks))
            throw std::logic_error("A focus item names a leak that the plan does not rank: " + item.leakId);
    }
}

const PlayerFocusPlan& PlayerFocusPlan::empty() {
    // Built once on the first call; callers share the reference.
    static const PlayerFocusPlan plan;
    return plan;
}

std::optional<PrioritizedLeak> PlayerFocusPlan::prioritizedLeak(const PlayerFocusItem& item,
                                                                const std::vector<PrioritizedLeak>& prioritizedLeaks) {
    const auto found = std::find_if(prioritizedLeaks.begin(), prioritizedLeaks.end(),
                                    [&](const PrioritizedLeak& leak) { return leak.leak.leakId == item.leakId; });
    if (found == prioritizedLeaks.end()) return std::nullopt;
    return *found;
}

} // namespace oxa
