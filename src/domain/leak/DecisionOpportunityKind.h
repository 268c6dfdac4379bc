/*
 * Declares the kinds that hero decisions are sorted into, with their conversion to and from stored
 * text and JSON.
 */
#pragma once

#include "support/Json.h"

#include <optional>
#include <string_view>

namespace oxa {

// What kind of hero decision a leak metric counts.
enum class DecisionOpportunityKind {
    passivePreflopEntry,
    cbetOpportunity,
    facingAggression,
    passiveInPosition,
    outOfPositionEntry,
    unopenedEntry,
    facingOpen,
    facingAllIn,
    facingThreeBetAfterOpen,
    positionGap,
    turnBarrelContinuation,
};

std::string_view rawValue(DecisionOpportunityKind kind);
// The result is optional because the text may match no kind; callers must handle nullopt.
std::optional<DecisionOpportunityKind> decisionOpportunityKindFromRaw(std::string_view raw);
void to_json(Json& json, const DecisionOpportunityKind& kind);
void from_json(const Json& json, DecisionOpportunityKind& kind);

} // namespace oxa
