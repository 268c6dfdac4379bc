#pragma once

#include "application/spot/LeakDecisionSpot.h"
#include "application/spot/SpotContext.h"
#include "domain/hand/ParsedHand.h"
#include "domain/leak/LeakEvidenceSpot.h"

#include <optional>
#include <vector>

namespace oxa {

// Tags one hero decision of a hand with its situation. Pure functions of their inputs.
namespace SpotContextBuilder {

// The context of the decision the evidence spot names; nullopt when it cannot be found.
std::optional<SpotContext> build(const ParsedHand& hand, const LeakEvidenceSpot& spot);
// The same for a decision already resolved from the spot.
SpotContext build(const ParsedHand& hand, const LeakEvidenceSpot& spot, const LeakDecisionSpot& decision);

// The texture of a board from its known cards; nullopt with fewer than three.
std::optional<BoardTexture> boardTexture(const std::vector<Card>& cards);
BoardSuitTextureTag suitTexture(const std::vector<Card>& knownCards);
BoardPairingTag pairing(const std::vector<Card>& knownCards);
BoardHighCardTag highCard(const std::vector<Card>& knownCards);
BoardConnectivityTag connectivity(const std::vector<Card>& knownCards);
BoardWetnessTag wetness(BoardSuitTextureTag suitTexture, BoardPairingTag pairing, BoardConnectivityTag connectivity);
// Differences of neighbouring values of an ascending list.
std::vector<int> rankGaps(const std::vector<int>& ascendingValues);

// The single tags, each for the hand and its resolved decision.
PotTypeTag potType(const ParsedHand& hand, const LeakDecisionSpot& decision);
TableShapeTag tableShape(const ParsedHand& hand, int64_t decisionPointIndex);
bool heroRaisedPreflopBefore(const ParsedHand& hand, int64_t decisionPointIndex);
HeroRoleTag heroRole(const ParsedHand& hand, const LeakDecisionSpot& decision);
PositionRoleTag positionRole(const ParsedHand& hand, const LeakDecisionSpot& decision);
std::optional<BetSizeBucket> betSizeBucket(const ParsedHand& hand, const LeakDecisionSpot& decision);
AggressionRoleTag aggressionRole(const ParsedHand& hand, const LeakDecisionSpot& decision);

} // namespace SpotContextBuilder
} // namespace oxa
