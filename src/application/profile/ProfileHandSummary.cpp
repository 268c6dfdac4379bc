#include "application/profile/ProfileHandSummary.h"

#include "application/profile/GradingObservationExtractor.h"
#include "application/profile/PlayerProfileService.h"
#include "application/statistics/StatsService.h"

#include "support/ParallelPieces.h"
#include "support/StageTimes.h"

#include <algorithm>
#include <utility>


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
    // The hands are taken block by block, newest block first; a block whose hands and facts are
    // those of a kept one is added up from what was kept, and its hands are read only while
    // the trends (which stop after their newest blocks of opportunities) still need them.
    const size_t count = facts.size();
    const size_t blockSize = std::max<size_t>(facts.blockSize(), 1);
    const size_t blockCount = (count + blockSize - 1) / blockSize;
    const auto rangeOf = [&](size_t block) {
        return std::pair{count - std::min(count, (block + 1) * blockSize), count - block * blockSize};
    };
    // The kept blocks are read on every core first: a large account has hundreds of them.
    std::vector<std::string> blockHands(blockCount);
    std::vector<std::optional<ProfileBlock>> keptBlocks(blockCount);
    std::optional<stage_times::Stage> stage(std::in_place, "profile: kept blocks read");
    forEachPiece(blockCount, [&](size_t block) {
        const auto [begin, end] = rangeOf(block);
        blockHands[block] = facts.newestFirstHands(begin, end);
        if (!blockHands[block].empty()) keptBlocks[block] = facts.keptProfileBlock(block, blockHands[block]);
    });
    stage.reset();
    StatsService::StatsSum stats;
    GradingObservationSums observations;
    StatsService::TrendCounter trends;
    for (size_t block = blockCount; block-- > 0;) {
        const auto [begin, end] = rangeOf(block);
        const std::string hands = std::move(blockHands[block]);
        std::optional<ProfileBlock> counted = std::move(keptBlocks[block]);
        const bool kept = counted.has_value();
        std::vector<PlayerStatOpportunityCounts> handCounts;
        if (!kept) {
            counted.emplace();
            counted->identity = hands;
            handCounts.reserve(end - begin);
            facts.readNewestFirstRange(begin, end, ScopeHandFacts::Part::light, [&](std::vector<HandFacts>& batch, size_t) {
                for (const HandFacts& hand : batch) {
                    counted->stats.add(hand.stats);
                    for (const GradingObservation& observation : hand.gradingObservations)
                        counted->observations.add(observation);
                    handCounts.push_back(hand.stats.opportunityCounts());
                }
            });
            if (!hands.empty()) facts.keepProfileBlock(block, *counted);
        }
        stats.append(counted->stats);
        observations.append(counted->observations);
        if (trends.complete() || !trends.wouldChange(counted->stats.counts)) continue;
        if (kept)
            facts.readNewestFirstRange(begin, end, ScopeHandFacts::Part::light, [&](std::vector<HandFacts>& batch, size_t) {
                for (const HandFacts& hand : batch) handCounts.push_back(hand.stats.opportunityCounts());
            });
        for (const PlayerStatOpportunityCounts& hand : handCounts) trends.add(hand);
    }
    ProfileHandSummary summary;
    summary.stats = stats.finish(heroUsername);
    summary.tally = observations.tally();
    summary.trends = trends.trends();
    if (!facts.keys().empty()) summary.latestHandAt = facts.keys().back().timestamp;
    summary.handCount = static_cast<int64_t>(facts.size());
    return summary;
}

} // namespace oxa
