/*
 * Gives typed access to an opportunity's payload and filters a snapshot's opportunities by
 * category. The accessors test which alternative the payload holds, not the category field. The
 * filter reads from one of two sources, the shared analysis or the snapshot's own list, and
 * returns copies either way.
 */
#include "application/analysis/LeakOpportunity.h"

namespace oxa {
namespace {

template <typename Case>
std::optional<Case> payloadCase(const LeakOpportunityPayload& payload) {
    if (const auto* value = std::get_if<Case>(&payload)) return *value;
    return std::nullopt;
}

} // namespace

std::optional<PreflopOpportunityContext> LeakOpportunity::preflopContext() const {
    return payloadCase<PreflopOpportunityContext>(payload);
}

std::optional<CBetOpportunityContext> LeakOpportunity::cbetContext() const {
    return payloadCase<CBetOpportunityContext>(payload);
}

std::optional<AggressionOpportunityContext> LeakOpportunity::aggressionContext() const {
    return payloadCase<AggressionOpportunityContext>(payload);
}

std::optional<bool> LeakOpportunity::stayedPassive() const {
    if (const auto* value = std::get_if<PassiveInPositionPayload>(&payload)) return value->stayedPassive;
    return std::nullopt;
}

std::optional<bool> LeakOpportunity::flopCBetWasCalled() const {
    if (const auto* value = std::get_if<TurnBarrelPayload>(&payload)) return value->flopCBetWasCalled;
    return std::nullopt;
}

std::vector<LeakOpportunity> LeakAnalysisSnapshot::opportunitiesOfCategory(LeakOpportunityCategory category) const {
    std::vector<LeakOpportunity> matching;
    // A set analysis decides the source by itself: with no hands selected the result is empty, and
    // the snapshot's own list is not consulted.
    if (sharedAnalysis) {
        // The selection's order becomes the result's order, and an index listed twice would give
        // its opportunities twice.
        for (const size_t hand : sharedHands)
            sharedAnalysis->forEachOpportunityOfHand(hand, [&](const LeakOpportunity& opportunity) {
                if (opportunity.category == category) matching.push_back(opportunity);
            });
        return matching;
    }
    for (const LeakOpportunity& opportunity : opportunities)
        if (opportunity.category == category) matching.push_back(opportunity);
    return matching;
}

} // namespace oxa
