/*
 * Finds the hero action an evidence spot names in its hand and pairs it with the opponent action
 * it answered, taken from the spot or, failing that, searched for backwards through the street.
 * The two summaries then word the result through LeakEvidencePresentation.
 */
#include "application/spot/LeakDecisionSpot.h"

#include "domain/hand/HandActionAccounting.h"
#include "domain/leak/LeakEvidencePresentation.h"

namespace oxa {

std::string LeakDecisionSpot::situationSummary() const {
    return LeakEvidencePresentation::situationSummary(evidenceSpot);
}

std::string LeakDecisionSpot::pressureSummary() const {
    return LeakEvidencePresentation::pressureSummary(evidenceSpot.street, villainPressure);
}

} // namespace oxa

namespace oxa::LeakDecisionSpotResolver {

std::optional<LeakDecisionSpot> resolve(const ParsedHand& hand, const LeakEvidenceSpot& spot) {
    if (hand.id != spot.handId) return std::nullopt;
    size_t index = 0;
    while (index < hand.actions.size() && hand.actions[index].id != spot.heroActionId) ++index;
    if (index == hand.actions.size()) return std::nullopt;
    const HandAction& action = hand.actions[index];
    if (!action.isHero || action.type != spot.heroActionType || action.street != spot.street) return std::nullopt;

    LeakDecisionSpot decision{spot, static_cast<int64_t>(index), action, spot.villainPressure};
    if (!decision.villainPressure) {
        // Starts at the action just before the hero's and stops at the first match, so the latest
        // aggression wins; with index 0 the body does not run.
        for (size_t i = index; i-- > 0;) {
            const HandAction& earlier = hand.actions[i];
            if (earlier.street != spot.street || earlier.isHero) continue;
            if (earlier.type != ActionType::bet && earlier.type != ActionType::raise && earlier.type != ActionType::allIn)
                continue;
            LeakVillainPressure pressure{earlier.id, earlier.playerName, earlier.type, std::nullopt, std::nullopt};
            // Without a positive big blind both sizes stay empty, which avoids a division by zero.
            // An amount of 6 at a big blind of 2 becomes 3.
            if (hand.blinds.big > 0) {
                if (earlier.amount) pressure.amountBB = *earlier.amount / hand.blinds.big;
                if (const auto pot = HandActionAccounting::potBeforeAction(static_cast<int>(i), hand.actions))
                    pressure.potBeforeActionBB = *pot / hand.blinds.big;
            }
            decision.villainPressure = pressure;
            break;
        }
    }
    return decision;
}

} // namespace oxa::LeakDecisionSpotResolver
