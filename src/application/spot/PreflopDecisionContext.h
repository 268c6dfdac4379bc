#pragma once

#include "domain/hand/ParsedHand.h"
#include "domain/hand/Position.h"
#include "support/Json.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace oxa {

enum class PreflopDecisionContextBucket { unopened, facingRaise, afterLimp, other };

// "Unopened", "Facing Raise", "After Limp", "Other": also the text shown for it.
std::string_view rawValue(PreflopDecisionContextBucket bucket);
// Exact match, case and blanks included.
std::optional<PreflopDecisionContextBucket> preflopDecisionContextBucketFromRaw(std::string_view raw);
void to_json(Json& json, const PreflopDecisionContextBucket& bucket);
void from_json(const Json& json, PreflopDecisionContextBucket& bucket);

// What the hero faced at one preflop decision: an unopened pot, an open raise by someone
// else (who, from where, how big) or limps.
struct PreflopDecisionContext {
    bool unopenedBeforeHero = false;
    bool heroFacingOpen = false;
    std::optional<std::string> openRaiserName;
    std::optional<Position> openRaiserPosition;
    std::optional<double> openRaiseAmountBB;
    PreflopDecisionContextBucket bucket = PreflopDecisionContextBucket::other;

    // The context of the hero's preflop action at `decisionPointIndex`; nullopt when the index
    // is outside the actions, or the action there is not the hero's or not preflop.
    static std::optional<PreflopDecisionContext> make(const ParsedHand& hand, int64_t decisionPointIndex);

    friend bool operator==(const PreflopDecisionContext&, const PreflopDecisionContext&) = default;
};

} // namespace oxa
