#pragma once

#include "application/drill/DrillAvailability.h"
#include "application/leakdeepdive/LeakWorkflowState.h"
#include "application/profilescreen/PlayerFocusPlanPresenter.h"
#include "application/profilescreen/PlayerProfileScreenModel.h"
#include "domain/leak/Leak.h"
#include "domain/leak/LeakSpec.h"
#include "domain/profile/PlayerProfileSnapshot.h"

#include <functional>
#include <optional>
#include <vector>

namespace oxa {

// The one recommendation that ends the profile page: the top focus leak with a train or review
// button, else the weakest graded trait, else a calm message. Which button a focus item gets
// is the resolver's answer, built by the page per render.
struct PlayerProfileNextMovePresenter {
    using ActionResolver = std::function<std::optional<PlayerProfileNextMoveActionModel>(const PlayerFocusPresentationItem&)>;

    ActionResolver actionResolver;

    PlayerProfileNextMoveModel present(const std::vector<PlayerFocusPresentationItem>& items,
                                       const std::vector<PlayerProfileDimension>& dimensions) const;

    // The review action without a leak; with one, the train action when the leak's workflow
    // (no practice availability) asks for training, else the review action.
    static PlayerProfileNextMoveActionModel resolveAction(const PlayerFocusPresentationItem& item,
                                                          const std::optional<Leak>& leak,
                                                          const std::optional<LeakSpec>& spec,
                                                          const std::optional<DrillAvailability>& availability);
    // The same from a workflow state already resolved.
    static PlayerProfileNextMoveActionModel action(const PlayerFocusPresentationItem& item,
                                                   const std::optional<Leak>& leak,
                                                   const std::optional<LeakWorkflowState>& workflow);
};

} // namespace oxa
