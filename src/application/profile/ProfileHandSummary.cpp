#include "application/profile/ProfileHandSummary.h"

#include "application/profile/GradingObservationExtractor.h"
#include "application/profile/PlayerProfileService.h"
#include "application/statistics/StatsService.h"


namespace oxa {

ProfileHandSummary ProfileHandSummary::of(const std::string& heroUsername, const std::vector<ParsedHand>& hands,
                                          const GradingRulebook& rulebook) {
    ProfileHandSummary summary;
    summary.stats = StatsService::calculateStats(heroUsername, hands);
    summary.tally = GradingObservationExtractor{rulebook}.tally(hands);
    summary.trends = StatsService::statTrends(hands);
    summary.latestHandAt = latestHandDate(hands);
    summary.handCount = static_cast<int64_t>(hands.size());
    return summary;
}

ProfileHandSummary ProfileHandSummary::of(const std::string& heroUsername, const ScopeHandFacts& facts) {
    // Newest first is the repository's order, so the sums, the tally's first-seen contexts and
    // the one-hand counts of the trends (which read newest first) come out as from its hands.
    StatsService::StatsSum stats;
    std::vector<PlayerStatOpportunityCounts> newestFirst;
    newestFirst.reserve(facts.size());
    ProfileHandSummary summary;
    facts.readNewestFirst(ScopeHandFacts::Part::light, [&](std::vector<HandFacts>& batch, size_t) {
        for (const HandFacts& hand : batch) {
            stats.add(hand.stats);
            for (const GradingObservation& observation : hand.gradingObservations)
                summary.tally.add(observation.stat, observation.context, observation.events, observation.opportunities);
            newestFirst.push_back(hand.stats.opportunityCounts());
        }
    });
    summary.stats = stats.finish(heroUsername);
    summary.trends = StatsService::statTrendsOfCounts(newestFirst);
    if (!facts.keys().empty()) summary.latestHandAt = facts.keys().back().timestamp;
    summary.handCount = static_cast<int64_t>(facts.size());
    return summary;
}

} // namespace oxa
