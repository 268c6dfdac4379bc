/*
 * Checks how a hero name or a poker identity is turned into an analysis scope, and how a stored
 * selection changes when identities are removed, migrated or refreshed. The resolver tests fill a
 * fake hand repository and then compare the scopes that come back. The AnalysisSelectionPolicy
 * tests need no repository, because they work on plain values. A scope or selection without an
 * identity id is the legacy form, tied to a name instead, and many cases exist to keep the two
 * forms apart.
 */
#include "application/leakanalysis/AnalysisScopeResolver.h"
#include "application/leakanalysis/AnalysisSelection.h"
#include "application/leakanalysis/LeakAnalysisFakes.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

using testing::FakeHandRepository;
using testing::InjectedFailure;


// Each call generates a new id, so two identities made with the same arguments are still different
// ones.
PokerIdentity identityNamed(std::optional<std::string> nickname) {
    return PokerIdentity{PokerIdentityID::generate(), PokerSiteID::pokerStars, "Main", std::move(nickname)};
}

class AnalysisScopeResolverTest : public ::testing::Test {
protected:
    std::shared_ptr<FakeHandRepository> hands = std::make_shared<FakeHandRepository>();
    AnalysisScopeResolver resolver{hands};
};

// The scope follows the formats in which the hero has hands. With both, cash wins even though the
// tournament hand is stored first, and with none, cash is the fallback. The name is trimmed, so "
// Alice\n" resolves as "Alice", and a name of whitespace counts as no name.
TEST_F(AnalysisScopeResolverTest, ResolveScopeByWhereTheHeroHasHands) {
    struct Case {
        const char* name;
        std::vector<GameFormat> handFormats;
        std::optional<std::string> requested;
        std::optional<AnalysisScope> expected;
    };
    const std::vector<Case> cases{
        {"tournament only", {GameFormat::tournament}, "  Alice\n", AnalysisScope("Alice", GameFormat::tournament)},
        {"both formats", {GameFormat::tournament, GameFormat::cash}, "Alice", AnalysisScope("Alice", GameFormat::cash)},
        {"no hands gives the cash scope", {}, " Alice ", AnalysisScope("Alice", GameFormat::cash)},
        {"blank name", {GameFormat::cash}, " \n\t ", std::nullopt},
        {"no name", {GameFormat::cash}, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new repository for each case keeps the hands of one case from deciding the next.
        auto repository = std::make_shared<FakeHandRepository>();
        for (GameFormat format : c.handFormats) repository->add(testing::storedHand("Alice", format));
        AnalysisScopeResolver subject{repository};
        const auto scope = subject.resolveScope(c.requested);
        EXPECT_EQ(scope, c.expected);
        if (scope) {
            EXPECT_EQ(scope->heroUsername, c.expected->heroUsername);
        }
    }
}

// A hand is stored first, so the empty answers come from the blank names and not from an empty
// repository. The last check is the stricter one: the repository must not even be asked.
TEST_F(AnalysisScopeResolverTest, BlankNamesAskNothingOfTheRepository) {
    hands->add(testing::storedHand("Alice", GameFormat::cash));
    EXPECT_TRUE(resolver.candidateScopes(std::string(" \n "), {}).empty());
    EXPECT_EQ(resolver.resolveScope(std::string("\t")), std::nullopt);
    EXPECT_TRUE(resolver.heroGameFormats(std::nullopt).empty());
    EXPECT_TRUE(resolver.availableGameFormats(AnalysisScope("  ", GameFormat::cash)).empty());
    EXPECT_TRUE(resolver.availableGameFormats(std::nullopt).empty());
    EXPECT_TRUE(hands->calls().empty());
}

// An empty set of formats means no restriction, so both come back. The tournament hand is added
// first, yet cash is expected first, so the order does not follow storage. The name is passed with
// spaces and has to come back trimmed.
TEST_F(AnalysisScopeResolverTest, CandidateScopesFollowTheRequestedFormatsInCashTournamentOrder) {
    hands->add(testing::storedHand("Alice", GameFormat::tournament));
    hands->add(testing::storedHand("Alice", GameFormat::cash));
    struct Case {
        std::set<GameFormat> formats;
        std::vector<GameFormat> expected;
    };
    const std::vector<Case> cases{
        {{}, {GameFormat::cash, GameFormat::tournament}},
        {{GameFormat::tournament, GameFormat::cash}, {GameFormat::cash, GameFormat::tournament}},
        {{GameFormat::tournament}, {GameFormat::tournament}},
        {{GameFormat::cash}, {GameFormat::cash}},
    };
    for (const auto& c : cases) {
        std::vector<GameFormat> formats;
        for (const auto& scope : resolver.candidateScopes(std::string(" Alice "), c.formats)) {
            EXPECT_FALSE(scope.pokerIdentityID);
            EXPECT_EQ(scope.heroUsername, "Alice");
            formats.push_back(scope.gameFormat);
        }
        EXPECT_EQ(formats, c.expected);
    }
}

// The identity's hand is stored under the name "Whoever" and is found all the same, because
// identity scopes go by id. An identity without a nickname gets the name "Hero".
TEST_F(AnalysisScopeResolverTest, IdentityCandidatesCountTheIdentityScopes) {
    const auto identity = identityNamed(std::nullopt);
    hands->add(testing::storedHand("Whoever", GameFormat::tournament, identity.id));
    hands->add(testing::storedHand("Alice", GameFormat::cash)); // legacy, not the identity's

    const auto scopes = resolver.identityCandidateScopes(identity, {});
    ASSERT_EQ(scopes.size(), 1u);
    EXPECT_EQ(scopes[0].pokerIdentityID, identity.id);
    EXPECT_EQ(scopes[0].heroUsername, "Hero");
    EXPECT_EQ(scopes[0].gameFormat, GameFormat::tournament);
    // Asking for cash gives nothing, because the identity has only a tournament hand and Alice's
    // cash hand is not counted for it.
    EXPECT_TRUE(resolver.identityCandidateScopes(identity, {GameFormat::cash}).empty());
}

// An identity takes precedence over the name "Alice". If it has no hands its scope falls back to
// cash, and otherwise the format of its hands is used.
TEST_F(AnalysisScopeResolverTest, DefaultScope) {
    const auto empty = identityNamed(std::string("Nick"));
    const auto tournamentPlayer = identityNamed(std::nullopt);
    hands->add(testing::storedHand("Hero", GameFormat::tournament, tournamentPlayer.id));
    hands->add(testing::storedHand("Alice", GameFormat::cash));

    EXPECT_EQ(resolver.defaultScope(empty, true, std::string("Alice")), AnalysisScope::forIdentity(empty, GameFormat::cash));
    EXPECT_EQ(resolver.defaultScope(tournamentPlayer, false, std::nullopt),
              AnalysisScope::forIdentity(tournamentPlayer, GameFormat::tournament));
    // Without an identity the flag decides: true gives no scope even though a name is at hand, and
    // false allows the name to be used.
    EXPECT_EQ(resolver.defaultScope(std::nullopt, true, std::string("Alice")), std::nullopt);
    EXPECT_EQ(resolver.defaultScope(std::nullopt, false, std::string("Alice")), AnalysisScope("Alice", GameFormat::cash));
}

TEST_F(AnalysisScopeResolverTest, ResolveIdentityScope) {
    const auto identity = identityNamed(std::nullopt);
    hands->add(testing::storedHand("Hero", GameFormat::tournament, identity.id));
    hands->add(testing::storedHand("Alice", GameFormat::tournament));

    // An explicitly requested format is kept for an identity even if it has no hands there: cash
    // is returned although only a tournament hand is stored.
    EXPECT_EQ(resolver.resolveIdentityScope(identity, std::nullopt, GameFormat::cash),
              AnalysisScope::forIdentity(identity, GameFormat::cash));
    EXPECT_EQ(resolver.resolveIdentityScope(identity, std::nullopt, std::nullopt),
              AnalysisScope::forIdentity(identity, GameFormat::tournament));
    // An identity with no hands and no requested format ends at cash. A newly generated identity
    // guarantees that nothing stored belongs to it.
    EXPECT_EQ(resolver.resolveIdentityScope(identityNamed(std::nullopt), std::nullopt, std::nullopt)->gameFormat,
              GameFormat::cash);
    // The name route behaves differently from the identity route. Cash is requested, but Alice has
    // only a tournament hand, so the tournament scope is returned.
    EXPECT_EQ(resolver.resolveIdentityScope(std::nullopt, std::string("Alice"), GameFormat::cash),
              AnalysisScope("Alice", GameFormat::tournament));
}

// The format inside the scope does not narrow the answer: a tournament scope still reports both
// formats. Cash comes first although the tournament hand was added first.
TEST_F(AnalysisScopeResolverTest, AvailableGameFormats) {
    const auto identity = identityNamed(std::nullopt);
    hands->add(testing::storedHand("Hero", GameFormat::tournament, identity.id));
    hands->add(testing::storedHand("Hero", GameFormat::cash, identity.id));
    hands->add(testing::storedHand("Alice", GameFormat::tournament));

    const std::vector<GameFormat> both{GameFormat::cash, GameFormat::tournament};
    EXPECT_EQ(resolver.availableGameFormats(AnalysisScope::forIdentity(identity, GameFormat::tournament)), both);
    EXPECT_EQ(resolver.availableGameFormats(AnalysisScope(" Alice ", GameFormat::cash)),
              std::vector<GameFormat>{GameFormat::tournament});
    EXPECT_EQ(resolver.heroGameFormats(std::string("Alice")), std::vector<GameFormat>{GameFormat::tournament});
}

// A blank name is handled according to the kind of scope. With an identity the scope survives and
// the name becomes "Hero"; without one nothing identifies the player, so there is no scope.
TEST_F(AnalysisScopeResolverTest, NormalizedScope) {
    const auto id = PokerIdentityID::generate();
    const auto identityScope = AnalysisScopeResolver::normalizedScope(AnalysisScope(id, "  ", GameFormat::cash));
    // Stops the test here if no scope came back, since the next line dereferences it.
    ASSERT_TRUE(identityScope);
    EXPECT_EQ(identityScope->heroUsername, "Hero");
    EXPECT_EQ(AnalysisScopeResolver::normalizedScope(AnalysisScope(" Bob\n", GameFormat::cash))->heroUsername, "Bob");
    EXPECT_EQ(AnalysisScopeResolver::normalizedScope(AnalysisScope(" \n", GameFormat::cash)), std::nullopt);
    EXPECT_EQ(AnalysisScopeResolver::normalizedScope(std::nullopt), std::nullopt);
}

// The two failure names show which query each route uses: names go through countHandsForHero and
// identities through countHands. An error must surface as an exception and not turn into an empty
// list, which would look like a hero without hands.
TEST_F(AnalysisScopeResolverTest, RepositoryErrorsReachTheCaller) {
    hands->failOn("countHandsForHero");
    EXPECT_THROW(resolver.candidateScopes(std::string("Alice"), {}), InjectedFailure);
    EXPECT_THROW(resolver.resolveScope(std::string("Alice")), InjectedFailure);
    hands->failOn("countHands");
    EXPECT_THROW(resolver.identityCandidateScopes(identityNamed(std::nullopt), {}), InjectedFailure);
}

// If the selected identity is removed, the first remaining one takes its place, or none if the
// list is empty, and the format is kept either way. Removing an identity that is not selected
// changes nothing, and neither does a selection without an identity.
TEST(AnalysisSelectionPolicyTest, SelectionAfterRemovingIdentity) {
    const auto removed = identityNamed(std::nullopt);
    const auto first = identityNamed(std::nullopt);
    const auto second = identityNamed(std::nullopt);
    const AnalysisSelection current(removed.id, GameFormat::tournament);

    EXPECT_EQ(AnalysisSelectionPolicy::selectionAfterRemovingIdentity(current, removed.id, {first, second}),
              AnalysisSelection(first.id, GameFormat::tournament));
    EXPECT_EQ(AnalysisSelectionPolicy::selectionAfterRemovingIdentity(current, removed.id, {}),
              AnalysisSelection(std::nullopt, GameFormat::tournament));
    EXPECT_EQ(AnalysisSelectionPolicy::selectionAfterRemovingIdentity(current, first.id, {second}), current);
    const AnalysisSelection none(std::nullopt, std::nullopt);
    EXPECT_EQ(AnalysisSelectionPolicy::selectionAfterRemovingIdentity(none, removed.id, {first}), none);
}

// A legacy selection moves to the first identity only if the legacy name is blank or absent, and
// its format goes with it. std::nullopt means that there is nothing to migrate.
TEST(AnalysisSelectionPolicyTest, MigratedSelection) {
    const auto first = identityNamed(std::nullopt);
    const auto second = identityNamed(std::nullopt);
    const AnalysisSelection legacy(std::nullopt, GameFormat::tournament);

    EXPECT_EQ(AnalysisSelectionPolicy::migratedSelection(legacy, std::string("  "), {first, second}),
              AnalysisSelection(first.id, GameFormat::tournament));
    EXPECT_EQ(AnalysisSelectionPolicy::migratedSelection(legacy, std::nullopt, {first}),
              AnalysisSelection(first.id, GameFormat::tournament));
    // A real legacy name such as "Alice" blocks the migration, and so does an empty list of
    // identities.
    EXPECT_EQ(AnalysisSelectionPolicy::migratedSelection(legacy, std::string("Alice"), {first}), std::nullopt);
    EXPECT_EQ(AnalysisSelectionPolicy::migratedSelection(legacy, std::nullopt, {}), std::nullopt);
    // A selection that already has an identity is left alone, even though that identity is not in
    // the list.
    EXPECT_EQ(AnalysisSelectionPolicy::migratedSelection(AnalysisSelection(second.id, std::nullopt), std::nullopt, {first}),
              std::nullopt);
}

// The number is what separates the first two cases: with 0 the current selection stays, and with 5
// the format of the refreshed scope is taken over.
TEST(AnalysisSelectionPolicyTest, SelectionAfterRefresh) {
    const auto id = PokerIdentityID::generate();
    const AnalysisSelection legacyCash(std::nullopt, GameFormat::cash);
    const AnalysisScope legacyTournament("Alice", GameFormat::tournament);

    EXPECT_EQ(AnalysisSelectionPolicy::selectionAfterRefresh(legacyTournament, 0, legacyCash), legacyCash);
    EXPECT_EQ(AnalysisSelectionPolicy::selectionAfterRefresh(legacyTournament, 5, legacyCash),
              AnalysisSelection(std::nullopt, GameFormat::tournament));
    // The scope has an identity and the current selection has none, so the refresh does not apply,
    // whatever the count.
    EXPECT_EQ(AnalysisSelectionPolicy::selectionAfterRefresh(AnalysisScope(id, "Hero", GameFormat::tournament), 5, legacyCash),
              legacyCash);
    // Here the identities match, so the selection's missing format is filled with tournament.
    EXPECT_EQ(AnalysisSelectionPolicy::selectionAfterRefresh(AnalysisScope(id, "Hero", GameFormat::tournament), 5,
                                                             AnalysisSelection(id, std::nullopt)),
              AnalysisSelection(id, GameFormat::tournament));
}

// A legacy scope has no identity to offer, so the current one is kept and only the format changes.
// A scope with its own identity replaces both parts.
TEST(AnalysisSelectionTest, CommittedScopeKeepsTheCurrentIdentityForALegacyScope) {
    const auto id = PokerIdentityID::generate();
    const auto other = PokerIdentityID::generate();
    EXPECT_EQ(AnalysisSelection(AnalysisScope("Alice", GameFormat::tournament), AnalysisSelection(id, std::nullopt)),
              AnalysisSelection(id, GameFormat::tournament));
    EXPECT_EQ(AnalysisSelection(AnalysisScope(other, "Hero", GameFormat::cash), AnalysisSelection(id, GameFormat::tournament)),
              AnalysisSelection(other, GameFormat::cash));
}

} // namespace
} // namespace oxa
