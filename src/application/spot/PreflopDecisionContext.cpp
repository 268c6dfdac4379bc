/*
 * Sorts what happened before a hero's preflop action into one of four buckets and maps those
 * buckets to and from their texts. make walks the actions ahead of the decision once, gathers
 * whether anyone put chips in by choice, whether anyone called and who opened, and derives the
 * context from these three.
 */
#include "application/spot/PreflopDecisionContext.h"

#include "support/RawValues.h"

namespace oxa {
namespace {

constexpr raw::Table<PreflopDecisionContextBucket, 4> bucketValues{{
    {PreflopDecisionContextBucket::unopened, "Unopened"},
    {PreflopDecisionContextBucket::facingRaise, "Facing Raise"},
    {PreflopDecisionContextBucket::afterLimp, "After Limp"},
    {PreflopDecisionContextBucket::other, "Other"},
}};

// Leaves out action types that are no choice of the player, so they do not make a pot count as
// opened.
bool isPreflopContextDecisionAction(ActionType type) {
    switch (type) {
    case ActionType::fold:
    case ActionType::check:
    case ActionType::call:
    case ActionType::bet:
    case ActionType::raise:
    case ActionType::allIn: return true;
    default: return false;
    }
}

} // namespace

std::string_view rawValue(PreflopDecisionContextBucket bucket) { return raw::valueOf(bucketValues, bucket); }
std::optional<PreflopDecisionContextBucket> preflopDecisionContextBucketFromRaw(std::string_view text) {
    return raw::caseOf(bucketValues, text);
}
OXA_RAW_VALUE_CODERS(PreflopDecisionContextBucket, bucketValues, "PreflopDecisionContextBucket")

std::optional<PreflopDecisionContext> PreflopDecisionContext::make(const ParsedHand& hand, int64_t decisionPointIndex) {
    if (decisionPointIndex < 0 || decisionPointIndex >= static_cast<int64_t>(hand.actions.size())) return std::nullopt;
    const HandAction& decision = hand.actions[static_cast<size_t>(decisionPointIndex)];
    if (!decision.isHero || decision.street != Street::preflop) return std::nullopt;

    bool anyVoluntary = false;
    bool anyCall = false;
    const HandAction* opener = nullptr;
    for (int64_t i = 0; i < decisionPointIndex; ++i) {
        const HandAction& action = hand.actions[static_cast<size_t>(i)];
        if (action.street != Street::preflop || !isPreflopContextDecisionAction(action.type)) continue;
        if (action.type == ActionType::fold || action.type == ActionType::check) continue;
        anyVoluntary = true;
        if (action.type == ActionType::call) anyCall = true;
        // Only the first aggressive action of another player is kept. A raise by the hero sets
        // anyVoluntary but does not become the opener.
        if (!opener && !action.isHero && isAggressive(action.type)) opener = &action;
    }

    PreflopDecisionContext context;
    context.unopenedBeforeHero = !anyVoluntary;
    context.heroFacingOpen = opener != nullptr;
    if (opener) {
        context.openRaiserName = opener->playerName;
        context.openRaiserPosition = opener->position;
        if (opener->amount && hand.blinds.big > 0) context.openRaiseAmountBB = *opener->amount / hand.blinds.big;
    }
    // The order decides mixed cases: a limp followed by another player's raise has both anyCall
    // and an opener and is facingRaise, not afterLimp.
    if (!anyVoluntary) context.bucket = PreflopDecisionContextBucket::unopened;
    else if (opener) context.bucket = PreflopDecisionContextBucket::facingRaise;
    else if (anyCall) context.bucket = PreflopDecisionContextBucket::afterLimp;
    else context.bucket = PreflopDecisionContextBucket::other;
    return context;
}

} // namespace oxa
