#pragma once

#include "application/drill/TrainingState.h"
#include "application/profile/PlayerFocusItem.h"
#include "application/profile/PrioritizedLeak.h"

#include <optional>
#include <vector>

namespace oxa {

// What the player should work on now in one scope: the ranked leaks, one item per leak in the
// same order, and the training state the plan was made with.
struct PlayerFocusPlan {
    std::vector<PrioritizedLeak> prioritizedLeaks;
    std::vector<PlayerFocusItem> focusItems;
    TrainingState trainingState;

    // An empty plan, equal to `empty()`.
    PlayerFocusPlan() = default;
    // Every item must name the leak id of one prioritized leak; throws std::logic_error
    // otherwise, since only a programming error can build such a plan.
    PlayerFocusPlan(std::vector<PrioritizedLeak> prioritizedLeaks, std::vector<PlayerFocusItem> focusItems,
                    TrainingState trainingState);

    // The shared plan without leaks, items or training entries.
    static const PlayerFocusPlan& empty();
    // The first of the prioritized leaks with the item's leak id; none when no leak has it.
    static std::optional<PrioritizedLeak> prioritizedLeak(const PlayerFocusItem& item,
                                                          const std::vector<PrioritizedLeak>& prioritizedLeaks);

    friend bool operator==(const PlayerFocusPlan&, const PlayerFocusPlan&) = default;
};

} // namespace oxa
