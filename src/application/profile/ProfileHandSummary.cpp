#include "application/profile/ProfileHandSummary.h"

#include "application/profile/GradingObservationExtractor.h"
#include "application/profile/PlayerProfileService.h"
#include "application/statistics/StatsService.h"

#include "support/ParallelPieces.h"
#include "support/Sha256.h"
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

namespace {

// Kept sums of this many consecutive full blocks (counted from the oldest) stand for them
// together: a rebuild of a large account adds up a few dozen kept sums, not every block.
constexpr size_t blocksPerChunk = 16;

} // namespace

ProfileHandSummary ProfileHandSummary::of(const std::string& heroUsername, const ScopeHandFacts& facts) {
    // Newest first is the repository's order, so the sums, the tally's first-seen contexts and
    // the one-hand counts of the trends (which read newest first) come out as from its hands.
    // The hands are taken block by block, newest block first; a block whose hands and facts are
    // those of a kept one is added up from what was kept, and its hands are read only while
    // the trends (which stop after their newest twelve blocks of opportunities) still need them.
    // The oldest full blocks are grouped in chunks of blocksPerChunk, each chunk's blocks added up
    // on their own and its sums then added as one: a kept chunk stands for its blocks, so new
    // hands cost their own blocks and the chunks' kept sums. The grouping follows from the number
    // of hands alone, so the sums are the same whichever chunks were kept.
    const size_t count = facts.size();
    const size_t blockSize = std::max<size_t>(facts.blockSize(), 1);
    const size_t blockCount = (count + blockSize - 1) / blockSize;
    const size_t chunkCount = count / blockSize / blocksPerChunk;
    const size_t chunkedBlocks = chunkCount * blocksPerChunk;
    const auto rangeOf = [&](size_t block) {
        return std::pair{count - std::min(count, (block + 1) * blockSize), count - block * blockSize};
    };
    // The identities and kept counts are read on every core first: a large account has hundreds
    // of blocks. A chunk's identity is a digest of its blocks' identities.
    std::vector<std::string> blockHands(blockCount);
    std::vector<std::optional<ProfileBlock>> keptBlocks(blockCount);
    std::vector<std::string> chunkHands(chunkCount);
    std::vector<std::optional<ProfileBlock>> keptChunks(chunkCount);
    std::optional<stage_times::Stage> stage(std::in_place, "profile: kept blocks read");
    forEachPiece(blockCount, [&](size_t block) {
        const auto [begin, end] = rangeOf(block);
        blockHands[block] = facts.newestFirstHands(begin, end);
    });
    forEachPiece(chunkCount, [&](size_t chunk) {
        std::string identities;
        for (size_t block = chunk * blocksPerChunk; block < (chunk + 1) * blocksPerChunk; ++block) {
            if (blockHands[block].empty()) return;
            identities += blockHands[block];
        }
        chunkHands[chunk] = sha256Hex(identities);
        keptChunks[chunk] = facts.keptProfileChunk(chunk, chunkHands[chunk]);
    });
    forEachPiece(blockCount, [&](size_t block) {
        if (block < chunkedBlocks && keptChunks[block / blocksPerChunk]) return;
        if (!blockHands[block].empty()) keptBlocks[block] = facts.keptProfileBlock(block, blockHands[block]);
    });
    stage.reset();
    StatsService::StatsSum stats;
    GradingObservationSums observations;
    StatsService::TrendCounter trends;
    // The sums a chunk's blocks are added to, newest block first, until the chunk is added.
    std::optional<ProfileBlock> chunkSums;
    for (size_t block = blockCount; block-- > 0;) {
        const auto [begin, end] = rangeOf(block);
        const size_t chunk = block / blocksPerChunk;
        const bool chunked = block < chunkedBlocks;
        const bool inKeptChunk = chunked && keptChunks[chunk].has_value();
        const auto addChunk = [&] {
            ProfileBlock& sums = keptChunks[chunk] ? *keptChunks[chunk] : *chunkSums;
            if (!keptChunks[chunk] && !chunkHands[chunk].empty()) {
                sums.identity = chunkHands[chunk];
                facts.keepProfileChunk(chunk, sums);
            }
            stats.append(sums.stats);
            observations.append(sums.observations);
            chunkSums.reset();
        };
        // A kept chunk's blocks are read only while the trends need their hands.
        if (inKeptChunk && (trends.complete() || !trends.wouldChange(keptChunks[chunk]->stats.counts))) {
            if (block == chunk * blocksPerChunk) addChunk();
            continue;
        }
        const std::string hands = std::move(blockHands[block]);
        std::optional<ProfileBlock> counted = std::move(keptBlocks[block]);
        if (!counted && inKeptChunk && !hands.empty()) counted = facts.keptProfileBlock(block, hands);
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
        if (!chunked) {
            stats.append(counted->stats);
            observations.append(counted->observations);
        } else if (!inKeptChunk) {
            if (!chunkSums) chunkSums.emplace();
            chunkSums->stats.append(counted->stats);
            chunkSums->observations.append(counted->observations);
        }
        if (chunked && block == chunk * blocksPerChunk) addChunk();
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
