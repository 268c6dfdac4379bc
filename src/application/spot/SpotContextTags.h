#pragma once

// The closed tag vocabularies that describe the situation of one hero decision. Each tag's
// raw value is its case name and is its stored and JSON form (exact match, no aliases).

#include "support/Json.h"

#include <optional>
#include <string_view>

namespace oxa {

enum class PotTypeTag { singleRaisedPot, threeBetPot, fourBetPot, limpedPot, unopenedPreflop, unknown };
enum class TableShapeTag { headsUp, multiway, unknown };
enum class HeroRoleTag { firstIn, preflopRaiser, caller, defender, bettor, facingPressure, unknown };
enum class PositionRoleTag { inPosition, outOfPosition, blind, latePosition, earlyPosition, unknown };
enum class PressureTag { none, facingBet, facingRaise, facingAllIn };
enum class BetSizeBucket { small, medium, large, overbet };
enum class AggressionRoleTag { none, aggressor, defender, caller, preflopRaiser, unknown };
enum class SPRBucket { low, medium, high };
enum class StackDepthBucket { shortStack, medium, deep };
enum class TournamentStackBucket { shortStack, medium, deep };

#define OXA_SPOT_TAG(Type, fromRawName)                                                                                \
    std::string_view rawValue(Type tag);                                                                               \
    std::optional<Type> fromRawName(std::string_view raw);                                                             \
    std::string_view phrase(Type tag);                                                                                 \
    void to_json(Json& json, const Type& tag);                                                                         \
    void from_json(const Json& json, Type& tag);

OXA_SPOT_TAG(PotTypeTag, potTypeTagFromRaw)
OXA_SPOT_TAG(TableShapeTag, tableShapeTagFromRaw)
OXA_SPOT_TAG(HeroRoleTag, heroRoleTagFromRaw)
OXA_SPOT_TAG(PositionRoleTag, positionRoleTagFromRaw)
OXA_SPOT_TAG(PressureTag, pressureTagFromRaw)
OXA_SPOT_TAG(AggressionRoleTag, aggressionRoleTagFromRaw)
OXA_SPOT_TAG(SPRBucket, sprBucketFromRaw)
OXA_SPOT_TAG(StackDepthBucket, stackDepthBucketFromRaw)
OXA_SPOT_TAG(TournamentStackBucket, tournamentStackBucketFromRaw)

#undef OXA_SPOT_TAG

std::string_view rawValue(BetSizeBucket bucket);
std::optional<BetSizeBucket> betSizeBucketFromRaw(std::string_view raw);
void to_json(Json& json, const BetSizeBucket& bucket);
void from_json(const Json& json, BetSizeBucket& bucket);

// Short display labels: "SRP", "3 Bet", ...; "Small (<=40%)", ...; "Aggressor", ...
std::string_view label(PotTypeTag tag);
std::string_view label(BetSizeBucket bucket);
std::string_view label(AggressionRoleTag tag);
// The pot type a short label names; none for any other text.
std::optional<PotTypeTag> potTypeTagFromLabel(std::string_view text);

} // namespace oxa
