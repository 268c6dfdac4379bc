/*
 * Checks that stats requested by scope and read back through the SQLite repository equal the same
 * calculation run directly on the hands in memory. The fixture gives each test its own
 * RepositoryDatabase and a service working on its handle, so a test inserts identities first, then
 * hands, and only then asks the service. The other cases cover a scope that matches no stored
 * hand, and a bare name shared by two identities, where the repository's error must come through
 * the service.
 */
#include "application/statistics/StatsService.h"

#include "domain/identity/PokerIdentityScopeError.h"
#include "infrastructure/repositories/RepositoryTestSupport.h"
#include "infrastructure/repositories/SQLiteHandRepository.h"

#include <gtest/gtest.h>

#include <memory>

namespace oxa {
namespace {

using namespace oxa::testing;

void expectSameStats(const PlayerStats& actual, const PlayerStats& expected) {
    EXPECT_EQ(actual.username, expected.username);
    EXPECT_EQ(actual.handsPlayed, expected.handsPlayed);
    EXPECT_DOUBLE_EQ(actual.vpip, expected.vpip);
    EXPECT_DOUBLE_EQ(actual.pfr, expected.pfr);
    EXPECT_DOUBLE_EQ(actual.aggression, expected.aggression);
    EXPECT_DOUBLE_EQ(actual.wtsd, expected.wtsd);
    EXPECT_DOUBLE_EQ(actual.wmsd, expected.wmsd);
    EXPECT_DOUBLE_EQ(actual.cbet, expected.cbet);
    EXPECT_DOUBLE_EQ(actual.foldToCbet, expected.foldToCbet);
    EXPECT_DOUBLE_EQ(actual.threeBet, expected.threeBet);
    EXPECT_DOUBLE_EQ(actual.foldTo3Bet, expected.foldTo3Bet);
    EXPECT_DOUBLE_EQ(actual.totalProfit, expected.totalProfit);
    EXPECT_DOUBLE_EQ(actual.bb100, expected.bb100);
    EXPECT_EQ(actual.opportunityCounts, expected.opportunityCounts);
    // Equal sizes, plus finding each expected position below, prove that both maps hold the same
    // positions. An ASSERT leaves only this helper, so the calling test runs on after a failure.
    ASSERT_EQ(actual.statsByPosition.size(), expected.statsByPosition.size());
    for (const auto& [position, stats] : expected.statsByPosition) {
        const auto found = actual.statsByPosition.find(position);
        ASSERT_NE(found, actual.statsByPosition.end());
        EXPECT_EQ(found->second.handsPlayed, stats.handsPlayed);
        EXPECT_DOUBLE_EQ(found->second.vpip, stats.vpip);
        EXPECT_DOUBLE_EQ(found->second.pfr, stats.pfr);
        EXPECT_DOUBLE_EQ(found->second.profit, stats.profit);
        EXPECT_DOUBLE_EQ(found->second.bb100, stats.bb100);
    }
}

class StatsServiceRepositoryTest : public ::testing::Test {
protected:
    // Must stay above service, whose initializer calls database.handle(): members are built in
    // declaration order and destroyed in reverse.
    RepositoryDatabase database;
    StatsService service{std::make_shared<SQLiteHandRepository>(database.handle())};

    PokerIdentity ann = identity(PokerSiteID::pokerStars, "Ann", "Ann");
    PokerIdentity bob = identity(PokerSiteID::pokerStars, "Bob", "Bob");

    // The owner must have a knownExportedNickname. Identity id and result are set after hand() has
    // built the value, so the result is the one passed in, whatever the line.
    ParsedHand owned(const PokerIdentity& owner, std::string number, int minute, HeroLine line, double result) {
        ParsedHand value = hand("PokerStars", std::move(number), *owner.knownExportedNickname, at(minute), line);
        value.pokerIdentityID = owner.id;
        value.heroResult = result;
        return value;
    }
};

TEST_F(StatsServiceRepositoryTest, StatsOfTheScopeEqualTheCalculationOverItsStoredHands) {
    database.insertIdentity(ann);
    database.insertIdentity(bob);
    const std::vector<ParsedHand> annsHands{
        owned(ann, "1", 1, HeroLine::foldPreflop, -0.5), owned(ann, "2", 2, HeroLine::callPreflop, -1),
        owned(ann, "3", 3, HeroLine::raiseAndCBet, 2.5), owned(ann, "4", 4, HeroLine::raiseToShowdownWin, 6),
        owned(ann, "5", 5, HeroLine::callToShowdownLose, -4)};
    for (const ParsedHand& value : annsHands) database.insertHand(value);
    // Bob's hands would move every rate if they leaked into Ann's scope.
    database.insertHand(owned(bob, "6", 6, HeroLine::raiseAndCheck, 10));
    database.insertHand(owned(bob, "7", 7, HeroLine::raiseAndCBet, 20));

    const PlayerStats stats = service.stats(AnalysisScope::forIdentity(ann, GameFormat::cash));

    expectSameStats(stats, StatsService::calculateStats("Ann", annsHands));
    // Fixed figures back up the comparison above, which would still pass if both sides were wrong
    // in the same way. Ann's results add up to -0.5 - 1 + 2.5 + 6 - 4 = 3; with Bob's 10 and 20
    // mixed in there would be 7 hands and a total of 33.
    EXPECT_EQ(stats.handsPlayed, 5);
    EXPECT_DOUBLE_EQ(stats.totalProfit, 3);
    EXPECT_EQ(stats.opportunityCounts.vpipHands, 4);
    EXPECT_EQ(stats.opportunityCounts.pfrHands, 2);
    EXPECT_EQ(stats.opportunityCounts.flopsSeen, 3);
}

TEST_F(StatsServiceRepositoryTest, ScopeWithoutStoredHandsGivesEmptyStats) {
    database.insertIdentity(ann);
    database.insertIdentity(bob);
    database.insertHand(owned(bob, "1", 1, HeroLine::raiseAndCBet, 3));

    const PlayerStats stats = service.stats(AnalysisScope::forIdentity(ann, GameFormat::cash));

    EXPECT_EQ(stats.handsPlayed, 0);
    EXPECT_DOUBLE_EQ(stats.totalProfit, 0);
    EXPECT_TRUE(stats.statsByPosition.empty());
}

TEST_F(StatsServiceRepositoryTest, AmbiguousLegacyScopeErrorReachesTheCaller) {
    database.insertIdentity(ann);
    database.insertIdentity(identity(PokerSiteID::ggPoker, "Ann", "Ann GG"));
    // Built with hand() directly, so no identity id is assigned here, and the scope below carries
    // only a name that fits identities on two sites.
    database.insertHand(hand("PokerStars", "1", "Ann", at(1), HeroLine::callPreflop));
    try {
        service.stats(AnalysisScope("Ann", GameFormat::cash));
        // Reached only when nothing is thrown. An exception of another type gets past the catch
        // and fails the test as well.
        FAIL() << "expected the repository to refuse the scope";
    } catch (const PokerIdentityScopeError& error) {
        EXPECT_EQ(error.kind(), PokerIdentityScopeError::Kind::ambiguousLegacyOwner);
    }
}

} // namespace
} // namespace oxa
