#pragma once

#include "application/profilescreen/PlayerFocusPlanPresenter.h"
#include "application/profilescreen/PlayerProfileScreenModel.h"
#include "domain/profile/PlayerProfileReport.h"

#include <optional>
#include <string>
#include <vector>

namespace oxa {

// Places today's style between the one before the latest hands and the style the player grows
// into by fixing the top focus leak. No arc below two stages. Pure.
struct PlayerProfileGrowthArcPresenter {
    static std::optional<PlayerProfileGrowthArcModel> present(const PlayerProfileReport& report,
                                                              const std::vector<PlayerFocusPresentationItem>& items);
    static std::vector<PlayerProfileGrowthStageModel> stages(const PlayerProfileReport& report,
                                                             const std::vector<PlayerFocusPresentationItem>& items);
    // The style an archetype grows toward; none for the archetypes without one.
    static std::optional<std::string> targetLabel(PlayerStyleArchetypeID archetype);
};

} // namespace oxa
