#pragma once

// The closed vocabulary of the player profile. Stored values are lower-case snake_case,
// except the gap direction's camelCase "aboveTarget" / "belowTarget".

#include "support/Json.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace oxa {

enum class PlayerProfileMaturity { early, evolving, mature };
std::string_view rawValue(PlayerProfileMaturity value);
std::optional<PlayerProfileMaturity> playerProfileMaturityFromRaw(std::string_view raw);
std::string_view displayName(PlayerProfileMaturity value);
void to_json(Json& json, const PlayerProfileMaturity& value);
void from_json(const Json& json, PlayerProfileMaturity& value);

enum class PlayerProfileReadConfidence { early, developing, confident };
std::string_view rawValue(PlayerProfileReadConfidence value);
std::optional<PlayerProfileReadConfidence> playerProfileReadConfidenceFromRaw(std::string_view raw);
void to_json(Json& json, const PlayerProfileReadConfidence& value);
void from_json(const Json& json, PlayerProfileReadConfidence& value);

enum class PlayerProfileTone { positive, warning, neutral };
std::string_view rawValue(PlayerProfileTone value);
std::optional<PlayerProfileTone> playerProfileToneFromRaw(std::string_view raw);
void to_json(Json& json, const PlayerProfileTone& value);
void from_json(const Json& json, PlayerProfileTone& value);

// The six graded areas of play; a dimension's identifier is its stored value.
enum class PlayerProfileDimensionID {
    aggression,
    initiative,
    rangeWidth,
    positionalLeverage,
    defenseDiscipline,
    showdownStickiness,
};
inline constexpr std::array<PlayerProfileDimensionID, 6> playerProfileDimensionIDAllCases{
    PlayerProfileDimensionID::aggression,         PlayerProfileDimensionID::initiative,
    PlayerProfileDimensionID::rangeWidth,         PlayerProfileDimensionID::positionalLeverage,
    PlayerProfileDimensionID::defenseDiscipline,  PlayerProfileDimensionID::showdownStickiness};
std::string_view rawValue(PlayerProfileDimensionID value);
std::optional<PlayerProfileDimensionID> playerProfileDimensionIDFromRaw(std::string_view raw);
void to_json(Json& json, const PlayerProfileDimensionID& value);
void from_json(const Json& json, PlayerProfileDimensionID& value);

enum class PlayerProfileCloseness { inside, close, away, far };
std::string_view rawValue(PlayerProfileCloseness value);
std::optional<PlayerProfileCloseness> playerProfileClosenessFromRaw(std::string_view raw);
void to_json(Json& json, const PlayerProfileCloseness& value);
void from_json(const Json& json, PlayerProfileCloseness& value);

// The side of its target on which a leak lies.
enum class PlayerProfileGapDirection { aboveTarget, belowTarget };
std::string_view rawValue(PlayerProfileGapDirection value);
std::optional<PlayerProfileGapDirection> playerProfileGapDirectionFromRaw(std::string_view raw);
void to_json(Json& json, const PlayerProfileGapDirection& value);
void from_json(const Json& json, PlayerProfileGapDirection& value);

enum class PlayerProfileFailureModeID {
    passiveEntry,
    pressureOveruse,
    pressureUnderuse,
    rangeTooWide,
    rangeTooTight,
    positionalUnderuse,
    looseOutOfPosition,
    defenseOverfold,
    defenseOvercall,
    showdownOverattachment,
    shortStackPassivity,
    shortStackCalloff,
    blindDefense,
    stealUnderuse,
};
extern const std::array<PlayerProfileFailureModeID, 14> playerProfileFailureModeIDAllCases;
std::string_view rawValue(PlayerProfileFailureModeID value);
std::optional<PlayerProfileFailureModeID> playerProfileFailureModeIDFromRaw(std::string_view raw);
void to_json(Json& json, const PlayerProfileFailureModeID& value);
void from_json(const Json& json, PlayerProfileFailureModeID& value);

// The style read given when no archetype applies.
enum class PlayerStyleFallbackID { mixedProfile, tournamentProfile };
std::string_view rawValue(PlayerStyleFallbackID value);
std::optional<PlayerStyleFallbackID> playerStyleFallbackIDFromRaw(std::string_view raw);
std::string_view displayName(PlayerStyleFallbackID value);
void to_json(Json& json, const PlayerStyleFallbackID& value);
void from_json(const Json& json, PlayerStyleFallbackID& value);

enum class PlayerStyleArchetypeID {
    instinctivePressurePlayer,
    structuredAggressor,
    measuredGrinder,
    loosePassiveCaller,
    structuredRegular,
    wideTableOpportunist,
    reactiveBattler,
    balancedBuilder,
    firstInLimper,
    shortStackOverfolder,
    shortStackFlatCaller,
    shortStackCallOffLeaks,
    tournamentBlindDefenseLeaks,
    latePositionStealUnderuser,
    shortStackResponseLeaks,
    cautiousTournamentGrinder,
    activeTournamentOpener,
};
extern const std::array<PlayerStyleArchetypeID, 17> playerStyleArchetypeIDAllCases;
std::string_view rawValue(PlayerStyleArchetypeID value);
std::optional<PlayerStyleArchetypeID> playerStyleArchetypeIDFromRaw(std::string_view raw);
std::string_view displayName(PlayerStyleArchetypeID value);
// The first archetype, in declaration order, whose display name equals the text exactly.
std::optional<PlayerStyleArchetypeID> playerStyleArchetypeIDFromDisplayName(std::string_view name);
void to_json(Json& json, const PlayerStyleArchetypeID& value);
void from_json(const Json& json, PlayerStyleArchetypeID& value);

// The kind of style read: still forming, a fallback, or an archetype.
struct PlayerStyleReadKind {
    struct Forming {
        friend bool operator==(const Forming&, const Forming&) = default;
    };
    struct Fallback {
        PlayerStyleFallbackID id;
        friend bool operator==(const Fallback&, const Fallback&) = default;
    };
    struct Archetype {
        PlayerStyleArchetypeID id;
        friend bool operator==(const Archetype&, const Archetype&) = default;
    };

    std::variant<Forming, Fallback, Archetype> value;

    static PlayerStyleReadKind forming() { return {Forming{}}; }
    static PlayerStyleReadKind fallback(PlayerStyleFallbackID id) { return {Fallback{id}}; }
    static PlayerStyleReadKind archetype(PlayerStyleArchetypeID id) { return {Archetype{id}}; }
    // The read kind a descriptor title names; any unrecognised title is the mixed profile.
    static PlayerStyleReadKind fromTitle(std::string_view title);

    // "Early Style Read", or the payload's display name.
    std::string displayName() const;
    bool isArchetype() const { return std::holds_alternative<Archetype>(value); }
    std::optional<PlayerStyleArchetypeID> archetypeID() const;
    std::optional<PlayerStyleFallbackID> fallbackID() const;
    // The fallback's stored value, "archetype" for any archetype, "forming".
    std::string key() const;

    friend bool operator==(const PlayerStyleReadKind&, const PlayerStyleReadKind&) = default;
};

// The read-kind object of the snapshot JSON: {"type": "forming" | "fallback" | "archetype"},
// with "fallbackID" or "archetypeID" as the type requires.
void to_json(Json& json, const PlayerStyleReadKind& kind);
void from_json(const Json& json, PlayerStyleReadKind& kind);

} // namespace oxa
