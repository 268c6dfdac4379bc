/*
 * Pins the stored strings, display wording and JSON form of the player profile enums and of
 * PlayerStyleReadKind, a value that is an archetype, a fallback or the forming state. Unknown raw
 * words give nullopt from the FromRaw lookup, while json::decode throws JsonDecodingError for
 * words it does not know. Display titles take a more forgiving path: fromTitle turns text back
 * into a kind and answers with the mixed profile when nothing matches. The tests share no state,
 * so they can run in any order.
 */
#include "domain/profile/PlayerProfileVocabulary.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

TEST(PlayerProfileVocabulary, StoredValuesAreExact) {
    EXPECT_EQ(playerProfileDimensionIDFromRaw("aggression"), PlayerProfileDimensionID::aggression);
    // Near misses must not match: a related word, the right word in the wrong case, and camelCase
    // text.
    for (const char* text : {"aggressive", "Aggression", "rangeWidth"})
        EXPECT_EQ(playerProfileDimensionIDFromRaw(text), std::nullopt) << text;
    EXPECT_EQ(rawValue(PlayerProfileDimensionID::positionalLeverage), "positional_leverage");

    // Gap directions are stored in camelCase while the dimension and failure mode ids use
    // snake_case. Making them uniform would stop existing belowTarget values from decoding.
    EXPECT_EQ(json::encode(PlayerProfileGapDirection::belowTarget), Json("belowTarget"));
    EXPECT_THROW(json::decode<PlayerProfileGapDirection>(Json("below_target")), JsonDecodingError);
    EXPECT_THROW(json::decode<PlayerProfileGapDirection>(Json("above_target")), JsonDecodingError);
    EXPECT_EQ(rawValue(PlayerProfileFailureModeID::showdownOverattachment), "showdown_overattachment");
    EXPECT_EQ(displayName(PlayerProfileMaturity::evolving), "Evolving");
    EXPECT_EQ(rawValue(PlayerProfileReadConfidence::developing), "developing");
}

TEST(PlayerProfileVocabulary, AllCasesInDeclarationOrder) {
    EXPECT_EQ(playerProfileDimensionIDAllCases.size(), 6u);
    EXPECT_EQ(playerProfileDimensionIDAllCases.back(), PlayerProfileDimensionID::showdownStickiness);
    // ASSERT ends the test on a wrong count, so the end checks run against a list of the expected
    // length.
    ASSERT_EQ(playerStyleArchetypeIDAllCases.size(), 17u);
    EXPECT_EQ(playerStyleArchetypeIDAllCases.front(), PlayerStyleArchetypeID::instinctivePressurePlayer);
    EXPECT_EQ(playerStyleArchetypeIDAllCases.back(), PlayerStyleArchetypeID::activeTournamentOpener);
    ASSERT_EQ(playerProfileFailureModeIDAllCases.size(), 14u);
    EXPECT_EQ(playerProfileFailureModeIDAllCases.front(), PlayerProfileFailureModeID::passiveEntry);
    EXPECT_EQ(playerProfileFailureModeIDAllCases.back(), PlayerProfileFailureModeID::stealUnderuse);
}

TEST(PlayerStyleReadKind, DisplayNamesAndTitlesMapBothWays) {
    EXPECT_EQ(PlayerStyleReadKind::archetype(PlayerStyleArchetypeID::firstInLimper).displayName(), "First-In Limper");
    EXPECT_EQ(PlayerStyleReadKind::forming().displayName(), "Early Style Read");
    EXPECT_EQ(PlayerStyleReadKind::fallback(PlayerStyleFallbackID::tournamentProfile).displayName(),
              "Tournament Profile");

    EXPECT_EQ(PlayerStyleReadKind::fromTitle("Early Style Read"), PlayerStyleReadKind::forming());
    EXPECT_EQ(PlayerStyleReadKind::fromTitle("Wide-Table Opportunist"),
              PlayerStyleReadKind::archetype(PlayerStyleArchetypeID::wideTableOpportunist));
    EXPECT_EQ(PlayerStyleReadKind::fromTitle("Tournament Profile"),
              PlayerStyleReadKind::fallback(PlayerStyleFallbackID::tournamentProfile));
    // Wrong case, empty text and a stored key used as a title all become the mixed profile. A
    // caller therefore cannot tell an unknown title from a real mixed profile by the result.
    for (const char* title : {"early style read", "", "mixed_profile"})
        EXPECT_EQ(PlayerStyleReadKind::fromTitle(title), PlayerStyleReadKind::fallback(PlayerStyleFallbackID::mixedProfile))
            << title;
    // The round trip needs every archetype name to be unique. If two shared a name, or one matched
    // a fallback or forming title, fromTitle could return just one of them and the loop would
    // fail.
    for (PlayerStyleArchetypeID id : playerStyleArchetypeIDAllCases) {
        const auto kind = PlayerStyleReadKind::archetype(id);
        EXPECT_EQ(PlayerStyleReadKind::fromTitle(kind.displayName()), kind);
    }
}

TEST(PlayerStyleReadKind, Accessors) {
    const auto structured = PlayerStyleReadKind::archetype(PlayerStyleArchetypeID::structuredAggressor);
    const auto measured = PlayerStyleReadKind::archetype(PlayerStyleArchetypeID::measuredGrinder);
    // All archetypes report the same key, so code that must tell two of them apart has to compare
    // the kinds or their archetypeID.
    EXPECT_EQ(structured.key(), "archetype");
    EXPECT_EQ(measured.key(), "archetype");
    EXPECT_NE(structured, measured);
    EXPECT_TRUE(structured.isArchetype());
    EXPECT_EQ(structured.archetypeID(), PlayerStyleArchetypeID::structuredAggressor);

    const auto fallback = PlayerStyleReadKind::fallback(PlayerStyleFallbackID::mixedProfile);
    EXPECT_EQ(fallback.archetypeID(), std::nullopt);
    // A fallback's key is its own stored id rather than the word fallback, unlike the archetype
    // case above.
    EXPECT_EQ(fallback.key(), "mixed_profile");
    EXPECT_EQ(PlayerStyleReadKind::forming().fallbackID(), std::nullopt);
    EXPECT_EQ(PlayerStyleReadKind::forming().key(), "forming");
    EXPECT_FALSE(PlayerStyleReadKind::forming().isArchetype());
}

TEST(PlayerStyleReadKind, Json) {
    EXPECT_EQ(json::encode(PlayerStyleReadKind::forming()), Json::parse(R"({"type": "forming"})"));
    EXPECT_EQ(json::encode(PlayerStyleReadKind::fallback(PlayerStyleFallbackID::tournamentProfile)),
              Json::parse(R"({"type": "fallback", "fallbackID": "tournament_profile"})"));
    const auto archetype = PlayerStyleReadKind::archetype(PlayerStyleArchetypeID::reactiveBattler);
    EXPECT_EQ(json::decode<PlayerStyleReadKind>(json::encode(archetype)), archetype);
    // The type tag decides which id is read, so the stray fallbackID is ignored and the result
    // equals the plain archetype.
    EXPECT_EQ(json::decode<PlayerStyleReadKind>(Json::parse(
                  R"({"type": "archetype", "archetypeID": "reactive_battler", "fallbackID": "mixed_profile"})")),
              archetype);
    // Decoding is strict where fromTitle is lenient: a missing id, a tag in the wrong case, a
    // camelCase id and a missing tag each throw.
    for (const char* text : {R"({"type": "archetype"})", R"({"type": "fallback"})", R"({"type": "Forming"})",
                             R"({"type": "fallback", "fallbackID": "mixedProfile"})", R"({})"})
        EXPECT_THROW(json::decode<PlayerStyleReadKind>(Json::parse(text)), JsonDecodingError) << text;
}

} // namespace
} // namespace oxa
