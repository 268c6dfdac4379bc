#pragma once

#include "application/drill/DrillScenario.h"
#include "application/drill/LeakTrainingProgress.h"
#include "application/profile/FailureModeContext.h"
#include "application/profile/PlayerFocusItem.h"
#include "application/spot/SpotContext.h"

#include <optional>
#include <string>
#include <vector>

namespace oxa {

struct PlayerFocusPlan;
struct PlayerFocusPlanContext;

// A possible drill question and the situation tags of its decision, when known.
struct DrillCandidate {
    DrillScenario scenario;
    std::optional<SpotContext> spotContext;
};

// What is known about the player when a drill's questions are chosen.
struct DrillSelectionContext {
    std::optional<FailureModeContext> failureModeContext;
    std::optional<LeakTrainingProgress> trainingProgress;
    std::optional<PlayerFocusItem> focusItem;

    // The context of a drill of `leakId`: the plan's first focus item for the leak; that item's
    // failure-mode context, else one made from the leak's profile link, the player's profile
    // context and the spot summary recorded for the leak (else the drill's own `spotSummary`);
    // and the leak's training progress.
    static DrillSelectionContext make(const std::string& leakId, const PlayerFocusPlan& plan,
                                      const PlayerFocusPlanContext& context,
                                      const std::optional<PlayerProfileLeakLink>& profileLink,
                                      const std::optional<SpotContextSummary>& spotSummary);
};

// The key of a question's decision: its hand id in upper case, ":" and its decision index.
std::string drillSpotKey(const DrillScenario& scenario);

// Orders and picks a drill's questions: spots that fit the player's failure mode and that let
// a repeated wrong action be tried again first, spread over the hero's positions, one decision
// never twice. Scores only order; pure, never fails.
struct DrillScenarioSelector {
    std::vector<DrillCandidate> select(const std::vector<DrillCandidate>& candidates,
                                       const DrillSelectionContext& context, int limit) const;

    // The failure-mode weight of a scenario in its spot; 0 without a spot context.
    static double score(PlayerProfileFailureModeID failureMode, const DrillScenario& scenario,
                        const std::optional<SpotContext>& spotContext);

    // A first pass that takes a repeated hero position only for the last free place, then a
    // second that fills up in ranked order; one candidate per spot key.
    static std::vector<DrillCandidate> pickDiverse(const std::vector<DrillCandidate>& ranked, int limit);
};

} // namespace oxa
