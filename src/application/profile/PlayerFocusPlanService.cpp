/*
 * Ranks the active leaks of a context, then walks the ranking once to give each leak an item with
 * its title, failure-mode context and training progress. The plan it returns holds the ranking,
 * the items and the training state together.
 */
#include "application/profile/PlayerFocusPlanService.h"

namespace oxa {

PlayerFocusPlan PlayerFocusPlanService::makePlan(const PlayerFocusPlanContext& context) const {
    std::vector<PrioritizedLeak> ranked =
        leakPrioritizer.prioritize(context.activeLeaks, context.profileContext, context.trainingState);

    // One item per ranked leak, in rank order; screens decide how many to show.
    std::vector<PlayerFocusItem> items;
    items.reserve(ranked.size());
    for (const PrioritizedLeak& prioritized : ranked) {
        const std::string& leakId = prioritized.leak.leakId;
        const auto summary = context.spotContextSummariesByLeakID.find(leakId);
        PlayerFocusItem item;
        item.id = leakId;
        item.leakId = leakId;
        item.title = leakCatalog.displayName(leakId);
        item.failureModeContext = FailureModeContext::make(
            leakCatalog.profileLink(leakId), context.profileContext,
            summary == context.spotContextSummariesByLeakID.end() ? std::nullopt
                                                                  : std::optional<SpotContextSummary>(summary->second));
        item.trainingProgress = context.trainingState.progress(leakId);
        items.push_back(std::move(item));
    }
    // ranked is given up only here, after the loop, because leakId refers into its elements and
    // would dangle or go empty if they moved earlier.
    return PlayerFocusPlan(std::move(ranked), std::move(items), context.trainingState);
}

} // namespace oxa
