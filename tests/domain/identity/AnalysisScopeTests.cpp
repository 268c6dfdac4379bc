/*
 * Exercises the scope that ties an analysis to a player and a game format. A scope either holds an
 * identity, which then decides equality and hashing together with the format, or is a legacy scope
 * told apart by name and format. resolve, legacy and forIdentity each apply their own rules for a
 * missing name, and the comparison, hashing and JSON checks build on the two kinds.
 */
#include "domain/identity/AnalysisScope.h"

#include <gtest/gtest.h>
#include <unordered_set>

namespace oxa {
namespace {

const PokerIdentityID identityA{*Uuid::parse("00112233-4455-6677-8899-AABBCCDDEEFF")};
const PokerIdentityID identityB{*Uuid::parse("2B9F7E6A-1C3D-4E5F-8A9B-0C1D2E3F4A5B")};

// With an identity a scope always results, and a blank or absent name becomes "Hero". Without one
// the trimmed name is all there is, so a blank name gives no scope.
TEST(AnalysisScope, ResolveTrimsAndFallsBackToHeroForIdentities) {
    const struct {
        std::optional<PokerIdentityID> identity;
        std::optional<std::string> name;
        std::optional<std::string> expectedName; // absent: no scope
    } cases[] = {
        {identityA, "  Villain \n", "Villain"},
        {identityA, " \t", "Hero"},
        {identityA, std::nullopt, "Hero"},
        {std::nullopt, "  Padded Name\n", "Padded Name"},
        {std::nullopt, "  \t", std::nullopt},
        {std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        auto scope = AnalysisScope::resolve(c.identity, c.name, GameFormat::tournament);
        // ASSERT ends the test on a mismatch, so expectedName is dereferenced below only when it
        // holds a value.
        ASSERT_EQ(scope.has_value(), c.expectedName.has_value()) << c.name.value_or("<none>");
        if (!scope) continue;
        EXPECT_EQ(scope->pokerIdentityID, c.identity);
        EXPECT_EQ(scope->heroUsername, *c.expectedName);
        EXPECT_EQ(scope->gameFormat, GameFormat::tournament);
    }
}

TEST(AnalysisScope, LegacyAndForIdentity) {
    EXPECT_EQ(AnalysisScope::legacy(std::nullopt, GameFormat::cash), std::nullopt);
    // U+2028 counts as white space, so nothing is left of this name.
    EXPECT_EQ(AnalysisScope::legacy("\u2028 ", GameFormat::cash), std::nullopt);
    EXPECT_EQ(AnalysisScope::legacy(" Ann ", GameFormat::cash)->heroUsername, "Ann");
    // The plain constructor keeps the name as given.
    EXPECT_EQ(AnalysisScope(" Ann ", GameFormat::cash).heroUsername, " Ann ");

    const PokerIdentity anonymous{identityA, PokerSiteID::ggPoker, "GG", std::nullopt};
    const AnalysisScope scope = AnalysisScope::forIdentity(anonymous, GameFormat::cash);
    EXPECT_EQ(scope.pokerIdentityID, identityA);
    EXPECT_EQ(scope.heroUsername, "Hero");
    const PokerIdentity named{identityA, PokerSiteID::pokerStars, "Stars", "nick"};
    EXPECT_EQ(AnalysisScope::forIdentity(named, GameFormat::cash).heroUsername, "nick");

    const AnalysisScope switched = scope.withGameFormat(GameFormat::tournament);
    EXPECT_EQ(switched.gameFormat, GameFormat::tournament);
    EXPECT_EQ(switched.pokerIdentityID, identityA);
    EXPECT_EQ(switched.heroUsername, "Hero");
}

TEST(AnalysisScope, EqualityAndHashingIgnoreTheNameOfIdentityScopes) {
    const std::hash<AnalysisScope> hash;
    const AnalysisScope a(identityA, "Hero", GameFormat::cash);
    const AnalysisScope b(identityA, "nick", GameFormat::cash);
    EXPECT_EQ(a, b);
    // Scopes that compare equal must hash alike, although their names "Hero" and "nick" differ.
    EXPECT_EQ(hash(a), hash(b));

    const AnalysisScope legacyLower("ann", GameFormat::cash);
    const AnalysisScope legacyUpper("Ann", GameFormat::cash);
    EXPECT_NE(legacyLower, legacyUpper);
    EXPECT_NE(AnalysisScope("Hero", GameFormat::cash), a); // identity never equals legacy
    EXPECT_NE(a, a.withGameFormat(GameFormat::tournament));
    EXPECT_NE(a, AnalysisScope(identityB, "Hero", GameFormat::cash));

    std::unordered_set<AnalysisScope> set{a, b, legacyLower, legacyUpper, AnalysisScope("ann", GameFormat::cash)};
    // Five scopes reduce to three: a and b share identityA, and "ann" occurs twice, while "Ann"
    // stays separate because legacy names are case-sensitive.
    EXPECT_EQ(set.size(), 3u);
    EXPECT_EQ(HandAnalysisQuery{a}, HandAnalysisQuery{b});
    EXPECT_NE(HandAnalysisQuery{legacyLower}, HandAnalysisQuery{legacyUpper});
}

TEST(AnalysisScope, JsonForms) {
    const AnalysisScope identity(identityA, "nick", GameFormat::tournament);
    // The JSON is compared directly because comparing two identity scopes would not notice a
    // changed name.
    EXPECT_EQ(json::encode(identity), Json::parse(R"({"pokerIdentityID":{"rawValue":"00112233-4455-6677-8899-AABBCCDDEEFF"},
        "heroUsername":"nick","gameFormat":"tournament"})"));

    const AnalysisScope legacy("Ann", GameFormat::cash);
    const Json encoded = json::encode(legacy);
    EXPECT_FALSE(encoded.contains("pokerIdentityID"));
    const AnalysisScope decoded = json::decode<AnalysisScope>(encoded);
    EXPECT_EQ(decoded.pokerIdentityID, std::nullopt);
    EXPECT_EQ(decoded.heroUsername, "Ann");
    EXPECT_EQ(decoded, legacy);

    for (const char* key : {"heroUsername", "gameFormat"}) {
        // Each round starts from a full copy, so exactly one required key is missing at a time.
        Json missing = encoded;
        missing.erase(key);
        EXPECT_THROW(json::decode<AnalysisScope>(missing), JsonDecodingError) << key;
    }
}

} // namespace
} // namespace oxa
