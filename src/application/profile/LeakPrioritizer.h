#pragma once

#include "application/drill/TrainingState.h"
#include "application/leakanalysis/LeakCatalogService.h"
#include "application/profile/PrioritizedLeak.h"
#include "domain/leak/Leak.h"
#include "domain/profile/PlayerProfileContext.h"

#include <optional>
#include <vector>

namespace oxa {

// Ranks leaks by urgency: evidence, severity, certainty and cost, adjusted by how strongly the
// profile confirms the weakness and by where training on the leak stands. Holds no mutable
// state; share one value between callers and threads (the link provider must allow that).
struct LeakPrioritizer {
    // Leak id to its profile link; an empty function links nothing.
    LeakProfileLinkProvider profileLinkProvider;

    // Every leak exactly once, most urgent first. The order is total: score, then signed
    // cost, then most recent update, then leak id; full ties keep their input order.
    std::vector<PrioritizedLeak> prioritize(const std::vector<Leak>& leaks,
                                            const std::optional<PlayerProfileContext>& profileContext,
                                            const TrainingState& trainingState) const;
    // Larger is more urgent; at least 0.001 before profile and training adjustment.
    double priorityScore(const Leak& leak, const std::optional<PlayerProfileContext>& profileContext,
                         const TrainingState& trainingState) const;
    // The linked dimension's leak priority multiplier when it confirms the leak's side; else 1.
    double profileMultiplier(const Leak& leak, const std::optional<PlayerProfileContext>& profileContext) const;
};

} // namespace oxa
