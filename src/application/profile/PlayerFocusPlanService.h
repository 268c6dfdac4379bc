#pragma once

#include "application/leakanalysis/LeakCatalogService.h"
#include "application/profile/LeakPrioritizer.h"
#include "application/profile/PlayerFocusPlan.h"
#include "application/profile/PlayerFocusPlanContextBuilder.h"

namespace oxa {

// Ranks a context's leaks and makes one focus item per leak. Reads nothing from storage.
struct PlayerFocusPlanService {
    LeakPrioritizer leakPrioritizer;
    LeakCatalogService leakCatalog;

    // As many items as active leaks, in rank order. Never fails.
    PlayerFocusPlan makePlan(const PlayerFocusPlanContext& context) const;
};

} // namespace oxa
