/*
 * Keeps successes and opportunities as separate whole numbers instead of finished percentages, so
 * that results from different hands can be added without losing their weight. A default object is
 * all zeros and leaves any sum unchanged, which makes it the natural start for accumulation. The
 * counts method then hands out the pair for one rate.
 */
#pragma once

#include "domain/stats/PlayerStatKind.h"

#include <cstdint>
#include <utility>

namespace oxa {

// The raw counts behind the rates; the statistics of a hand list are the field-wise sum of
// its one-hand counts.
struct PlayerStatOpportunityCounts {
    int64_t totalHands = 0;
    // Denominator of both VPIP and PFR; it can differ from totalHands when set through the
    // twelve-argument constructor.
    int64_t preflopDecisionHands = 0;
    int64_t vpipHands = 0;
    int64_t pfrHands = 0;
    int64_t threeBetHands = 0;
    int64_t threeBetOpportunities = 0;
    int64_t cbetHands = 0;
    int64_t cbetOpportunities = 0;
    int64_t foldToCbetHands = 0;
    int64_t foldToCbetOpportunities = 0;
    int64_t showdownHands = 0;
    int64_t flopsSeen = 0;

    // Has to be declared because the other constructors suppress the implicit one.
    PlayerStatOpportunityCounts() = default;
    // Told apart from the next constructor only by having twelve arguments instead of eleven, so
    // dropping one by mistake selects the other and shifts the meaning of the rest.
    PlayerStatOpportunityCounts(int64_t totalHands, int64_t preflopDecisionHands, int64_t vpipHands,
                                int64_t pfrHands, int64_t threeBetHands, int64_t threeBetOpportunities,
                                int64_t cbetHands, int64_t cbetOpportunities, int64_t foldToCbetHands,
                                int64_t foldToCbetOpportunities, int64_t showdownHands, int64_t flopsSeen);
    // Without `preflopDecisionHands`, which then equals `totalHands`.
    PlayerStatOpportunityCounts(int64_t totalHands, int64_t vpipHands, int64_t pfrHands, int64_t threeBetHands,
                                int64_t threeBetOpportunities, int64_t cbetHands, int64_t cbetOpportunities,
                                int64_t foldToCbetHands, int64_t foldToCbetOpportunities, int64_t showdownHands,
                                int64_t flopsSeen);

    // (successes, opportunities) of a rate.
    std::pair<int64_t, int64_t> counts(PlayerStatKind kind) const;

    friend PlayerStatOpportunityCounts operator+(const PlayerStatOpportunityCounts& a,
                                                 const PlayerStatOpportunityCounts& b);
    friend bool operator==(const PlayerStatOpportunityCounts&, const PlayerStatOpportunityCounts&) = default;
};

} // namespace oxa
