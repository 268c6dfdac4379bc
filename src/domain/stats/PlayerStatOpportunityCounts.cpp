/*
 * Builds, pairs and adds the hand counts from which rates are worked out. Both value constructors
 * end in the twelve-argument one, counts picks the numerator and denominator for a rate, and
 * operator+ merges two sets field by field.
 */
#include "domain/stats/PlayerStatOpportunityCounts.h"

namespace oxa {

PlayerStatOpportunityCounts::PlayerStatOpportunityCounts(
    int64_t totalHands, int64_t preflopDecisionHands, int64_t vpipHands, int64_t pfrHands, int64_t threeBetHands,
    int64_t threeBetOpportunities, int64_t cbetHands, int64_t cbetOpportunities, int64_t foldToCbetHands,
    int64_t foldToCbetOpportunities, int64_t showdownHands, int64_t flopsSeen)
    : totalHands(totalHands), preflopDecisionHands(preflopDecisionHands), vpipHands(vpipHands), pfrHands(pfrHands),
      threeBetHands(threeBetHands), threeBetOpportunities(threeBetOpportunities), cbetHands(cbetHands),
      cbetOpportunities(cbetOpportunities), foldToCbetHands(foldToCbetHands),
      foldToCbetOpportunities(foldToCbetOpportunities), showdownHands(showdownHands), flopsSeen(flopsSeen) {}

// Passes totalHands twice, the second time as the preflop decision count. With 100 hands and 25
// VPIP hands, counts(vpip) then gives 25 of 100.
PlayerStatOpportunityCounts::PlayerStatOpportunityCounts(int64_t totalHands, int64_t vpipHands, int64_t pfrHands,
                                                         int64_t threeBetHands, int64_t threeBetOpportunities,
                                                         int64_t cbetHands, int64_t cbetOpportunities,
                                                         int64_t foldToCbetHands, int64_t foldToCbetOpportunities,
                                                         int64_t showdownHands, int64_t flopsSeen)
    : PlayerStatOpportunityCounts(totalHands, totalHands, vpipHands, pfrHands, threeBetHands, threeBetOpportunities,
                                  cbetHands, cbetOpportunities, foldToCbetHands, foldToCbetOpportunities,
                                  showdownHands, flopsSeen) {}

// No division happens here, so a rate without opportunities comes back with a zero second number,
// which the caller has to check before dividing.
std::pair<int64_t, int64_t> PlayerStatOpportunityCounts::counts(PlayerStatKind kind) const {
    switch (kind) {
    case PlayerStatKind::vpip: return {vpipHands, preflopDecisionHands};
    case PlayerStatKind::pfr: return {pfrHands, preflopDecisionHands};
    case PlayerStatKind::threeBet: return {threeBetHands, threeBetOpportunities};
    case PlayerStatKind::cbet: return {cbetHands, cbetOpportunities};
    case PlayerStatKind::foldToCbet: return {foldToCbetHands, foldToCbetOpportunities};
    // Measured against flops seen, not hands played: 3 showdowns in 10 flops over 50 hands give 3
    // of 10.
    case PlayerStatKind::wtsd: return {showdownHands, flopsSeen};
    }
    return {0, 0};
}

PlayerStatOpportunityCounts operator+(const PlayerStatOpportunityCounts& a, const PlayerStatOpportunityCounts& b) {
    // The arguments are positional and all of one type, so swapping two would compile and silently
    // mix counts; keep them in the constructor's order. Adding counts also weights rates properly:
    // 1 of 1 plus 0 of 3 gives 1 of 4, or 25 percent, where averaging the two rates would give 50.
    return PlayerStatOpportunityCounts(
        a.totalHands + b.totalHands, a.preflopDecisionHands + b.preflopDecisionHands, a.vpipHands + b.vpipHands,
        a.pfrHands + b.pfrHands, a.threeBetHands + b.threeBetHands, a.threeBetOpportunities + b.threeBetOpportunities,
        a.cbetHands + b.cbetHands, a.cbetOpportunities + b.cbetOpportunities, a.foldToCbetHands + b.foldToCbetHands,
        a.foldToCbetOpportunities + b.foldToCbetOpportunities, a.showdownHands + b.showdownHands,
        a.flopsSeen + b.flopsSeen);
}

} // namespace oxa
