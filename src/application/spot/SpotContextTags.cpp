/*
 * Turns the spot tags into text and back. One constexpr table per tag type pairs enumerators with
 * raw names and, for most types, with a phrase, and a macro stamps out the same lookup functions
 * over each such table. Raw names are looked up through the pairs, while phrases and labels are
 * picked by the enumerator's number. The order of the enumerators in the header is therefore a
 * rule that the arrays here must follow.
 */
#include "application/spot/SpotContextTags.h"

#include "support/RawValues.h"

#include <algorithm>
#include <array>

namespace oxa {
namespace {

// Each row: case, raw value, phrase.
template <class E, size_t N>
struct Vocabulary {
    // Rows carry their own enumerator, so a raw name stays tied to its tag wherever the row
    // stands.
    raw::Table<E, N> raw;
    // Nothing ties a phrase to its tag except its position, which must equal the enumerator's
    // number. Too many phrases fail to compile, but too few compile and leave empty text at the
    // end.
    std::array<std::string_view, N> phrases;
};

// The fourth phrase, at index 3, belongs to limpedPot because that enumerator has the value 3.
// Inserting a tag in the middle of the enum means inserting its phrase at the same place.
constexpr Vocabulary<PotTypeTag, 6> potTypes{
    {{{PotTypeTag::singleRaisedPot, "singleRaisedPot"},
      {PotTypeTag::threeBetPot, "threeBetPot"},
      {PotTypeTag::fourBetPot, "fourBetPot"},
      {PotTypeTag::limpedPot, "limpedPot"},
      {PotTypeTag::unopenedPreflop, "unopenedPreflop"},
      {PotTypeTag::unknown, "unknown"}}},
    {"single-raised pots", "3-bet pots", "4-bet pots", "limped pots", "unopened preflop spots", "mixed pots"}};

constexpr Vocabulary<TableShapeTag, 3> tableShapes{
    {{{TableShapeTag::headsUp, "headsUp"}, {TableShapeTag::multiway, "multiway"}, {TableShapeTag::unknown, "unknown"}}},
    {"heads-up", "multiway", "mixed table shapes"}};

// The unknown tag reads "mixed decisions" as a phrase but keeps "unknown" as its raw name, so
// phrases cannot be used to find a tag again.
constexpr Vocabulary<HeroRoleTag, 7> heroRoles{
    {{{HeroRoleTag::firstIn, "firstIn"},
      {HeroRoleTag::preflopRaiser, "preflopRaiser"},
      {HeroRoleTag::caller, "caller"},
      {HeroRoleTag::defender, "defender"},
      {HeroRoleTag::bettor, "bettor"},
      {HeroRoleTag::facingPressure, "facingPressure"},
      {HeroRoleTag::unknown, "unknown"}}},
    {"first-in decisions", "preflop-raiser decisions", "calling decisions", "defense decisions", "betting decisions",
     "pressure-response decisions", "mixed decisions"}};

constexpr Vocabulary<PositionRoleTag, 6> positionRoles{
    {{{PositionRoleTag::inPosition, "inPosition"},
      {PositionRoleTag::outOfPosition, "outOfPosition"},
      {PositionRoleTag::blind, "blind"},
      {PositionRoleTag::latePosition, "latePosition"},
      {PositionRoleTag::earlyPosition, "earlyPosition"},
      {PositionRoleTag::unknown, "unknown"}}},
    {"in position", "out of position", "from the blinds", "late position", "early position", "mixed positions"}};

constexpr Vocabulary<PressureTag, 4> pressures{
    {{{PressureTag::none, "none"},
      {PressureTag::facingBet, "facingBet"},
      {PressureTag::facingRaise, "facingRaise"},
      {PressureTag::facingAllIn, "facingAllIn"}}},
    {"not facing pressure", "facing bets", "facing raises", "facing all-ins"}};

constexpr Vocabulary<AggressionRoleTag, 6> aggressionRoles{
    {{{AggressionRoleTag::none, "none"},
      {AggressionRoleTag::aggressor, "aggressor"},
      {AggressionRoleTag::defender, "defender"},
      {AggressionRoleTag::caller, "caller"},
      {AggressionRoleTag::preflopRaiser, "preflopRaiser"},
      {AggressionRoleTag::unknown, "unknown"}}},
    {"no current aggression", "aggressor", "defender", "caller", "preflop raiser", "mixed aggression roles"}};

constexpr Vocabulary<SPRBucket, 3> sprBuckets{
    {{{SPRBucket::low, "low"}, {SPRBucket::medium, "medium"}, {SPRBucket::high, "high"}}},
    {"low SPR", "medium SPR", "high SPR"}};

// The raw text is "short" although the enumerator is shortStack, since short is a reserved word in
// C++. Values already stored depend on the raw text, not on the enumerator's name.
constexpr Vocabulary<StackDepthBucket, 3> stackDepths{
    {{{StackDepthBucket::shortStack, "short"}, {StackDepthBucket::medium, "medium"}, {StackDepthBucket::deep, "deep"}}},
    {"short stacks", "medium stacks", "deep stacks"}};

constexpr Vocabulary<TournamentStackBucket, 3> tournamentStacks{
    {{{TournamentStackBucket::shortStack, "short"},
      {TournamentStackBucket::medium, "medium"},
      {TournamentStackBucket::deep, "deep"}}},
    {"short tournament stacks", "medium tournament stacks", "deep tournament stacks"}};

// This type has no phrase function, so it needs just the raw table and its functions are written
// out below instead of by the macro.
constexpr raw::Table<BetSizeBucket, 4> betSizes{{
    {BetSizeBucket::small, "small"},
    {BetSizeBucket::medium, "medium"},
    {BetSizeBucket::large, "large"},
    {BetSizeBucket::overbet, "overbet"},
}};

} // namespace

// The vocabulary argument is the name of one of the tables above and has to belong to Type. The
// phrase lookup is a plain array index without a range check, so a tag must hold one of its
// declared enumerators. #Type passes the type's name on as text.
#define OXA_SPOT_TAG(Type, fromRawName, vocabulary)                                                                    \
    std::string_view rawValue(Type tag) { return raw::valueOf(vocabulary.raw, tag); }                                  \
    std::optional<Type> fromRawName(std::string_view text) { return raw::caseOf(vocabulary.raw, text); }               \
    std::string_view phrase(Type tag) { return vocabulary.phrases[static_cast<size_t>(tag)]; }                         \
    OXA_RAW_VALUE_CODERS(Type, vocabulary.raw, #Type)

OXA_SPOT_TAG(PotTypeTag, potTypeTagFromRaw, potTypes)
OXA_SPOT_TAG(TableShapeTag, tableShapeTagFromRaw, tableShapes)
OXA_SPOT_TAG(HeroRoleTag, heroRoleTagFromRaw, heroRoles)
OXA_SPOT_TAG(PositionRoleTag, positionRoleTagFromRaw, positionRoles)
OXA_SPOT_TAG(PressureTag, pressureTagFromRaw, pressures)
OXA_SPOT_TAG(AggressionRoleTag, aggressionRoleTagFromRaw, aggressionRoles)
OXA_SPOT_TAG(SPRBucket, sprBucketFromRaw, sprBuckets)
OXA_SPOT_TAG(StackDepthBucket, stackDepthBucketFromRaw, stackDepths)
OXA_SPOT_TAG(TournamentStackBucket, tournamentStackBucketFromRaw, tournamentStacks)

#undef OXA_SPOT_TAG

std::string_view rawValue(BetSizeBucket bucket) { return raw::valueOf(betSizes, bucket); }
std::optional<BetSizeBucket> betSizeBucketFromRaw(std::string_view text) { return raw::caseOf(betSizes, text); }
// The type's name is spelled out by hand here, where the macro derives it with #Type.
OXA_RAW_VALUE_CODERS(BetSizeBucket, betSizes, "BetSizeBucket")

namespace {
// Both directions of the label conversion read this array, so its order must match PotTypeTag. The
// labels must also stay distinct, because a search stops at the first match.
constexpr std::array<std::string_view, 6> potTypeLabels{"SRP", "3 Bet", "4 Bet", "Limp", "Unopened", "Unknown"};
} // namespace

std::string_view label(PotTypeTag tag) { return potTypeLabels[static_cast<size_t>(tag)]; }

// Matching is exact, including case and spaces: "3 Bet" is found, "3 bet" and "3Bet" are not.
std::optional<PotTypeTag> potTypeTagFromLabel(std::string_view text) {
    const auto found = std::find(potTypeLabels.begin(), potTypeLabels.end(), text);
    if (found == potTypeLabels.end()) return std::nullopt;
    // The position found is the enumerator's number: "Limp" stands at index 3, which casts to
    // limpedPot.
    return static_cast<PotTypeTag>(found - potTypeLabels.begin());
}

std::string_view label(BetSizeBucket bucket) {
    // The percentages are display text; nothing here sorts a bet into a bucket, so changing a
    // limit in a label does not change which bucket is chosen.
    constexpr std::array<std::string_view, 4> labels{"Small (<=40%)", "Medium (41-75%)", "Large (76-100%)",
                                                     "Overbet (>100%)"};
    return labels[static_cast<size_t>(bucket)];
}

std::string_view label(AggressionRoleTag tag) {
    // The last entry shows the unknown tag as "Mixed", in line with its phrase and unlike its raw
    // name.
    constexpr std::array<std::string_view, 6> labels{"None", "Aggressor", "Defender", "Caller", "Preflop raiser",
                                                     "Mixed"};
    return labels[static_cast<size_t>(tag)];
}

} // namespace oxa
