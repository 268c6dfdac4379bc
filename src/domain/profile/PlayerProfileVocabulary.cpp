/*
 * Turns the player profile's enums into stored text and back, gives three of them display names,
 * and reads and writes the style read kind as JSON. Constant tables pair enumerators with their
 * texts, and one macro builds the raw-value functions and JSON coders of nine enums from them.
 * PlayerStyleReadKind builds on this: its names and keys come from the fallback and archetype
 * tables, and its title lookup searches the archetype display names. A new enumerator therefore
 * needs a row in every table of its enum, and a changed text changes which stored values or titles
 * are recognised.
 */
#include "domain/profile/PlayerProfileVocabulary.h"

#include "support/RawValues.h"

namespace oxa {

namespace {

// Stored text is separate from the display text in maturityNames, so the wording on screen can
// change without touching saved documents. Renaming an enumerator leaves stored data alone;
// changing a text here does not, because a document holding the former text no longer finds its
// row.
constexpr raw::Table<PlayerProfileMaturity, 3> maturityTable{{
    {PlayerProfileMaturity::early, "early"},
    {PlayerProfileMaturity::evolving, "evolving"},
    {PlayerProfileMaturity::mature, "mature"},
}};
constexpr raw::Table<PlayerProfileMaturity, 3> maturityNames{{
    {PlayerProfileMaturity::early, "Early"},
    {PlayerProfileMaturity::evolving, "Evolving"},
    {PlayerProfileMaturity::mature, "Mature"},
}};
// The text "early" also occurs in maturityTable. The two cannot be confused, because each enum is
// looked up in its own table.
constexpr raw::Table<PlayerProfileReadConfidence, 3> readConfidenceTable{{
    {PlayerProfileReadConfidence::early, "early"},
    {PlayerProfileReadConfidence::developing, "developing"},
    {PlayerProfileReadConfidence::confident, "confident"},
}};
constexpr raw::Table<PlayerProfileTone, 3> playerProfileVocabularyToneTable{{
    {PlayerProfileTone::positive, "positive"},
    {PlayerProfileTone::warning, "warning"},
    {PlayerProfileTone::neutral, "neutral"},
}};
// These six rows must agree with playerProfileDimensionIDAllCases, which the header spells out by
// hand. The failure mode and archetype lists are instead taken from their tables.
constexpr raw::Table<PlayerProfileDimensionID, 6> dimensionTable{{
    {PlayerProfileDimensionID::aggression, "aggression"},
    {PlayerProfileDimensionID::initiative, "initiative"},
    {PlayerProfileDimensionID::rangeWidth, "range_width"},
    {PlayerProfileDimensionID::positionalLeverage, "positional_leverage"},
    {PlayerProfileDimensionID::defenseDiscipline, "defense_discipline"},
    {PlayerProfileDimensionID::showdownStickiness, "showdown_stickiness"},
}};
constexpr raw::Table<PlayerProfileCloseness, 4> closenessTable{{
    {PlayerProfileCloseness::inside, "inside"},
    {PlayerProfileCloseness::close, "close"},
    {PlayerProfileCloseness::away, "away"},
    {PlayerProfileCloseness::far, "far"},
}};
// The texts equal the enumerator names, so the snake_case form "above_target" has no row here.
constexpr raw::Table<PlayerProfileGapDirection, 2> gapDirectionTable{{
    {PlayerProfileGapDirection::aboveTarget, "aboveTarget"},
    {PlayerProfileGapDirection::belowTarget, "belowTarget"},
}};
// Spellings have to be copied exactly, not derived: shortStackCalloff is stored as
// "short_stack_calloff", while the archetype shortStackCallOffLeaks is stored as
// "short_stack_call_off_leaks".
constexpr raw::Table<PlayerProfileFailureModeID, 14> failureModeTable{{
    {PlayerProfileFailureModeID::passiveEntry, "passive_entry"},
    {PlayerProfileFailureModeID::pressureOveruse, "pressure_overuse"},
    {PlayerProfileFailureModeID::pressureUnderuse, "pressure_underuse"},
    {PlayerProfileFailureModeID::rangeTooWide, "range_too_wide"},
    {PlayerProfileFailureModeID::rangeTooTight, "range_too_tight"},
    {PlayerProfileFailureModeID::positionalUnderuse, "positional_underuse"},
    {PlayerProfileFailureModeID::looseOutOfPosition, "loose_out_of_position"},
    {PlayerProfileFailureModeID::defenseOverfold, "defense_overfold"},
    {PlayerProfileFailureModeID::defenseOvercall, "defense_overcall"},
    {PlayerProfileFailureModeID::showdownOverattachment, "showdown_overattachment"},
    {PlayerProfileFailureModeID::shortStackPassivity, "short_stack_passivity"},
    {PlayerProfileFailureModeID::shortStackCalloff, "short_stack_calloff"},
    {PlayerProfileFailureModeID::blindDefense, "blind_defense"},
    {PlayerProfileFailureModeID::stealUnderuse, "steal_underuse"},
}};
constexpr raw::Table<PlayerStyleFallbackID, 2> fallbackTable{{
    {PlayerStyleFallbackID::mixedProfile, "mixed_profile"},
    {PlayerStyleFallbackID::tournamentProfile, "tournament_profile"},
}};
// PlayerStyleReadKind::fromTitle compares against its own literals for these two names. If
// "Tournament Profile" changed only here, a title produced by displayName() would read back as the
// mixed profile.
constexpr raw::Table<PlayerStyleFallbackID, 2> fallbackNames{{
    {PlayerStyleFallbackID::mixedProfile, "Mixed Profile"},
    {PlayerStyleFallbackID::tournamentProfile, "Tournament Profile"},
}};
constexpr raw::Table<PlayerStyleArchetypeID, 17> archetypeTable{{
    {PlayerStyleArchetypeID::instinctivePressurePlayer, "instinctive_pressure_player"},
    {PlayerStyleArchetypeID::structuredAggressor, "structured_aggressor"},
    {PlayerStyleArchetypeID::measuredGrinder, "measured_grinder"},
    {PlayerStyleArchetypeID::loosePassiveCaller, "loose_passive_caller"},
    {PlayerStyleArchetypeID::structuredRegular, "structured_regular"},
    {PlayerStyleArchetypeID::wideTableOpportunist, "wide_table_opportunist"},
    {PlayerStyleArchetypeID::reactiveBattler, "reactive_battler"},
    {PlayerStyleArchetypeID::balancedBuilder, "balanced_builder"},
    {PlayerStyleArchetypeID::firstInLimper, "first_in_limper"},
    {PlayerStyleArchetypeID::shortStackOverfolder, "short_stack_overfolder"},
    {PlayerStyleArchetypeID::shortStackFlatCaller, "short_stack_flat_caller"},
    {PlayerStyleArchetypeID::shortStackCallOffLeaks, "short_stack_call_off_leaks"},
    {PlayerStyleArchetypeID::tournamentBlindDefenseLeaks, "tournament_blind_defense_leaks"},
    {PlayerStyleArchetypeID::latePositionStealUnderuser, "late_position_steal_underuser"},
    {PlayerStyleArchetypeID::shortStackResponseLeaks, "short_stack_response_leaks"},
    {PlayerStyleArchetypeID::cautiousTournamentGrinder, "cautious_tournament_grinder"},
    {PlayerStyleArchetypeID::activeTournamentOpener, "active_tournament_opener"},
}};
// These names are lookup keys as well as labels, since playerStyleArchetypeIDFromDisplayName
// searches them. They must stay distinct, and after a rename a title holding the former name
// resolves to the mixed profile in fromTitle. Hyphens count: "Loose-Passive Caller" matches,
// "Loose Passive Caller" does not.
constexpr raw::Table<PlayerStyleArchetypeID, 17> archetypeNames{{
    {PlayerStyleArchetypeID::instinctivePressurePlayer, "Instinctive Pressure Player"},
    {PlayerStyleArchetypeID::structuredAggressor, "Structured Aggressor"},
    {PlayerStyleArchetypeID::measuredGrinder, "Measured Grinder"},
    {PlayerStyleArchetypeID::loosePassiveCaller, "Loose-Passive Caller"},
    {PlayerStyleArchetypeID::structuredRegular, "Structured Regular"},
    {PlayerStyleArchetypeID::wideTableOpportunist, "Wide-Table Opportunist"},
    {PlayerStyleArchetypeID::reactiveBattler, "Reactive Battler"},
    {PlayerStyleArchetypeID::balancedBuilder, "Balanced Builder"},
    {PlayerStyleArchetypeID::firstInLimper, "First-In Limper"},
    {PlayerStyleArchetypeID::shortStackOverfolder, "Short-Stack Overfolder"},
    {PlayerStyleArchetypeID::shortStackFlatCaller, "Short-Stack Flat Caller"},
    {PlayerStyleArchetypeID::shortStackCallOffLeaks, "Short-Stack Call-Off Leaks"},
    {PlayerStyleArchetypeID::tournamentBlindDefenseLeaks, "Tournament Blind Defense Leaks"},
    {PlayerStyleArchetypeID::latePositionStealUnderuser, "Late-Position Steal Underuser"},
    {PlayerStyleArchetypeID::shortStackResponseLeaks, "Short-Stack Response Leaks"},
    {PlayerStyleArchetypeID::cautiousTournamentGrinder, "Cautious Tournament Grinder"},
    {PlayerStyleArchetypeID::activeTournamentOpener, "Active Tournament Opener"},
}};


} // namespace

// Built from the table rather than listed again, so the rows are the single source. The count 14
// still has to change here, in the table type and in the header when a row is added.
const std::array<PlayerProfileFailureModeID, 14> playerProfileFailureModeIDAllCases = raw::cases(failureModeTable);
const std::array<PlayerStyleArchetypeID, 17> playerStyleArchetypeIDAllCases = raw::cases(archetypeTable);

// Expands to three things for one enum: rawValue, the named text-to-enum function, and the to_json
// and from_json pair. All of them use the same table, so writing and reading cannot drift apart.
// #Type passes the enum's name as a string to the coders. The text lookup returns an optional,
// leaving the caller to decide what an unknown text means.
#define OXA_PROFILE_ENUM_CODING(Type, table, fromRawName)                                                   \
    std::string_view rawValue(Type value) { return raw::valueOf(table, value); }                          \
    std::optional<Type> fromRawName(std::string_view text) { return raw::caseOf(table, text); }            \
    OXA_RAW_VALUE_CODERS(Type, table, #Type)

// Each line supplies the definitions for the functions the header declares for that enum; for
// example, playerProfileMaturityFromRaw("evolving") gives PlayerProfileMaturity::evolving. The
// display-name tables are not passed here, as they play no part in storage.
OXA_PROFILE_ENUM_CODING(PlayerProfileMaturity, maturityTable, playerProfileMaturityFromRaw)
OXA_PROFILE_ENUM_CODING(PlayerProfileReadConfidence, readConfidenceTable, playerProfileReadConfidenceFromRaw)
OXA_PROFILE_ENUM_CODING(PlayerProfileTone, playerProfileVocabularyToneTable, playerProfileToneFromRaw)
OXA_PROFILE_ENUM_CODING(PlayerProfileDimensionID, dimensionTable, playerProfileDimensionIDFromRaw)
OXA_PROFILE_ENUM_CODING(PlayerProfileCloseness, closenessTable, playerProfileClosenessFromRaw)
OXA_PROFILE_ENUM_CODING(PlayerProfileGapDirection, gapDirectionTable, playerProfileGapDirectionFromRaw)
OXA_PROFILE_ENUM_CODING(PlayerProfileFailureModeID, failureModeTable, playerProfileFailureModeIDFromRaw)
OXA_PROFILE_ENUM_CODING(PlayerStyleFallbackID, fallbackTable, playerStyleFallbackIDFromRaw)
OXA_PROFILE_ENUM_CODING(PlayerStyleArchetypeID, archetypeTable, playerStyleArchetypeIDFromRaw)

#undef OXA_PROFILE_ENUM_CODING

std::string_view displayName(PlayerProfileMaturity value) { return raw::valueOf(maturityNames, value); }
std::string_view displayName(PlayerStyleFallbackID value) { return raw::valueOf(fallbackNames, value); }
std::string_view displayName(PlayerStyleArchetypeID value) { return raw::valueOf(archetypeNames, value); }

std::optional<PlayerStyleArchetypeID> playerStyleArchetypeIDFromDisplayName(std::string_view name) {
    // Searches the display names, not the stored texts: "Measured Grinder" is found,
    // "measured_grinder" is not.
    return raw::caseOf(archetypeNames, name);
}

// Goes from the fixed titles to the archetype names and ends in a default, so every title yields a
// kind. The comparison is exact in case and spacing. For example, "Measured Grinder" passes the
// three literals and becomes that archetype, while "measured grinder" matches nothing and becomes
// the mixed profile.
PlayerStyleReadKind PlayerStyleReadKind::fromTitle(std::string_view title) {
    // Has to stay the same text as the last line of displayName(), or a forming read would come
    // back from its title as a mixed profile.
    if (title == "Early Style Read") return forming();
    if (title == "Tournament Profile") return fallback(PlayerStyleFallbackID::tournamentProfile);
    if (title == "Mixed Profile") return fallback(PlayerStyleFallbackID::mixedProfile);
    if (auto archetypeID = playerStyleArchetypeIDFromDisplayName(title)) return archetype(*archetypeID);
    return fallback(PlayerStyleFallbackID::mixedProfile);
}

// Inverse of fromTitle for every kind. get_if gives a null pointer when the variant holds another
// alternative, so each test both selects the case and reaches its payload.
std::string PlayerStyleReadKind::displayName() const {
    // The oxa:: qualifier is required: inside this member function the plain name would find the
    // member displayName(), which takes no argument and hides the namespace functions.
    if (const auto* fallbackRead = std::get_if<Fallback>(&value)) return std::string(oxa::displayName(fallbackRead->id));
    if (const auto* archetypeRead = std::get_if<Archetype>(&value))
        return std::string(oxa::displayName(archetypeRead->id));
    // Reached for Forming, which is also what a default-constructed kind holds, being the
    // variant's first alternative.
    return "Early Style Read";
}

// Empty for forming and fallback reads. At most one of archetypeID() and fallbackID() has a value,
// which to_json relies on to pick its branch.
std::optional<PlayerStyleArchetypeID> PlayerStyleReadKind::archetypeID() const {
    if (const auto* archetypeRead = std::get_if<Archetype>(&value)) return archetypeRead->id;
    return std::nullopt;
}

std::optional<PlayerStyleFallbackID> PlayerStyleReadKind::fallbackID() const {
    if (const auto* fallbackRead = std::get_if<Fallback>(&value)) return fallbackRead->id;
    return std::nullopt;
}

// Not reversible for archetypes: all 17 share the key "archetype", so the particular one has to
// come from archetypeID(). A tournament fallback gives "tournament_profile", not "fallback", so
// these keys differ from the "type" texts in the JSON.
std::string PlayerStyleReadKind::key() const {
    if (const auto* fallbackRead = std::get_if<Fallback>(&value)) return std::string(rawValue(fallbackRead->id));
    if (isArchetype()) return "archetype";
    return "forming";
}

namespace {
enum class KindType { forming, fallback, archetype };
// Used for reading only. to_json writes the same three texts as literals, so a change on one side
// needs the same change on the other.
constexpr raw::Table<KindType, 3> kindTypeTable{{
    {KindType::forming, "forming"},
    {KindType::fallback, "fallback"},
    {KindType::archetype, "archetype"},
}};
// A wrapper that lets json::required read the tag: the from_json below is found for this type and
// sends the text through kindTypeTable.
struct KindTypeValue {
    KindType type = KindType::forming;
};
void from_json(const Json& json, KindTypeValue& out) { out.type = raw::decode(kindTypeTable, json, "KindType"); }
} // namespace

// A tagged union: the type names which member follows, so the coders are written by hand.
void to_json(Json& json, const PlayerStyleReadKind& kind) {
    // Starts from an empty object, so nothing the target held before survives. An archetype read
    // becomes {"type": "archetype", "archetypeID": "measured_grinder"}; a forming read has the
    // type alone.
    json = Json::object();
    if (const auto fallbackID = kind.fallbackID()) {
        json["type"] = "fallback";
        // The enum's own to_json turns this into its stored text.
        json["fallbackID"] = *fallbackID;
    } else if (const auto archetypeID = kind.archetypeID()) {
        json["type"] = "archetype";
        json["archetypeID"] = *archetypeID;
    } else {
        json["type"] = "forming";
    }
}

// The tag is decoded first because it decides which payload must be present. In json::required the
// name before :: is looked up as a namespace, so the parameter called json does not get in the
// way.
void from_json(const Json& json, PlayerStyleReadKind& kind) {
    // Only the member the type calls for is read; others are ignored.
    switch (json::required<KindTypeValue>(json, "type").type) {
    case KindType::forming: kind = PlayerStyleReadKind::forming(); break;
    case KindType::fallback:
        // The payload is read before the assignment, so if that read throws, kind keeps its
        // previous value.
        kind = PlayerStyleReadKind::fallback(json::required<PlayerStyleFallbackID>(json, "fallbackID"));
        break;
    case KindType::archetype:
        kind = PlayerStyleReadKind::archetype(json::required<PlayerStyleArchetypeID>(json, "archetypeID"));
        break;
    }
}

} // namespace oxa
