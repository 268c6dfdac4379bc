/*
 * Builds fixed ids, spots and leaks for the tests, each valid as it stands, so that a test need
 * only change the members it is about. The builders stack up: ids go into spots and spots into a
 * leak. The same arguments give equal values, which the equality and round-trip checks depend on.
 */
#pragma once

// Small values shared by the leak model's tests.

#include "domain/leak/Leak.h"
#include "domain/leak/LeakEvidenceSpot.h"

#include <optional>
#include <vector>

namespace oxa::testing {

inline Uuid uuid(int n) {
    Uuid::Bytes bytes{};
    // Only the lowest eight bits of n are kept, so uuid(1) and uuid(257) would be the same id.
    // Keep n between 0 and 255.
    bytes[15] = static_cast<uint8_t>(n);
    bytes[6] = 0x40;
    return Uuid(bytes);
}

inline LeakEvidenceSpot spot(Uuid handId, Uuid actionId = uuid(200)) {
    return LeakEvidenceSpot{handId,
                            actionId,
                            Street::flop,
                            DecisionOpportunityKind::cbetOpportunity,
                            ActionType::check,
                            Position::btn,
                            {Card{Rank::ace, Suit::spades}, Card{Rank::king, Suit::diamonds}},
                            {Card{Rank::two, Suit::clubs}, Card{Rank::seven, Suit::hearts}, Card{Rank::king, Suit::spades}},
                            std::nullopt,
                            std::nullopt};
}

// The default event count of 4 differs on purpose from the single default spot, so a stored count
// cannot be mistaken for a count of spots. Pass nullopt to have the leak work it out.
inline Leak leak(std::vector<LeakEvidenceSpot> spots = {spot(uuid(1))}, std::optional<int64_t> eventCount = 4) {
    return Leak(uuid(99), PokerIdentityID{uuid(98)}, "Hero", GameFormat::cash, "preflop.limping",
                LeakLifecycle::new_, LeakFixState::awareness, Date{100}, Date{200}, 0.5, LeakSeverity::medium, 1.25,
                30, LeakTargetBounds{0, 20}, 150, LeakSampleKind::hands, eventCount,
                LeakEvidenceSet(std::move(spots)), 0, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                std::nullopt, std::nullopt, {});
}

} // namespace oxa::testing
