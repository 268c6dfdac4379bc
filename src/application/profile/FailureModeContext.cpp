/*
 * Joins a leak's link with the player's profile. The link alone supplies the failure mode,
 * dimension and gap direction; the profile can only add a title and say whether it agrees.
 */
#include "application/profile/FailureModeContext.h"

#include <algorithm>

namespace oxa {

std::optional<FailureModeContext> FailureModeContext::make(const std::optional<PlayerProfileLeakLink>& link,
                                                           const std::optional<PlayerProfileContext>& profileContext,
                                                           const std::optional<SpotContextSummary>& spotSummary) {
    if (!link || !link->failureModeID) return std::nullopt;
    FailureModeContext context;
    context.id = *link->failureModeID;
    context.dimensionID = link->dimensionID;
    context.gapDirection = link->gapDirection;
    context.spotSummary = spotSummary;
    if (profileContext) {
        const auto& dimensions = profileContext->keyDimensions;
        const auto dimension = std::find_if(dimensions.begin(), dimensions.end(),
                                            [&](const auto& candidate) { return candidate.id == link->dimensionID; });
        // A missing profile or dimension does not discard the context: the title stays empty and
        // isProfileAligned stays false, so "not confirmed" and "not carried" differ only by the
        // title.
        if (dimension != dimensions.end()) {
            context.dimensionTitle = dimension->title;
            context.isProfileAligned = dimension->isAlignedWith(link->gapDirection);
        }
    }
    return context;
}

} // namespace oxa
