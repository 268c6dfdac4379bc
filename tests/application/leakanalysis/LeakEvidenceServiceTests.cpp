/*
 * Checks how leak evidence spots lead to hands and decisions. The service tests share a fake
 * repository with an in-scope hand that has a session, one that has none, and a hand owned by an
 * identity; the fake records its calls, so queries can be checked as well as results. The resolver
 * tests build a betting line with flopHand, point at one of its actions with heroSpot and look at
 * the pressure found. The last test covers how a leak's identity or name becomes an analysis
 * scope.
 */
#include "application/leakanalysis/LeakAnalysisFakes.h"
#include "application/leakanalysis/LeakEvidenceService.h"
#include "application/spot/HandBuilder.h"
#include "application/spot/LeakDecisionSpot.h"
#include "domain/identity/PokerIdentityScopeError.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

using testing::FakeHandRepository;
using testing::HandBuilder;

LeakEvidenceSpot spotIn(const ParsedHand& hand) {
    LeakEvidenceSpot spot;
    spot.handId = hand.id;
    spot.heroActionId = Uuid::random();
    return spot;
}

class LeakEvidenceServiceTest : public ::testing::Test {
protected:
    LeakEvidenceServiceTest() {
        a = HandBuilder().hand();
        b = HandBuilder().hand();
        foreign = HandBuilder().hand();
        // Giving the hand an identity is what puts it outside the scope below, which names a hero
        // but no identity.
        foreign.pokerIdentityID = PokerIdentityID::generate();
        hands->add(a, Uuid::random());
        hands->add(b); // no session
        // The foreign hand has a session too, so when it is absent from a joined result the scope
        // is the reason and not a missing row.
        hands->add(foreign, Uuid::random());
    }
    // Must stay declared before service: members are initialised in declaration order, and the
    // service is constructed from this pointer.
    std::shared_ptr<FakeHandRepository> hands = std::make_shared<FakeHandRepository>();
    LeakEvidenceService service{hands};
    AnalysisScope scope{"Hero", GameFormat::cash};
    ParsedHand a, b, foreign;
};

TEST_F(LeakEvidenceServiceTest, RepeatedHandsAreAskedForOnceInFirstSeenOrder) {
    const auto result = service.evidenceHands({spotIn(a), spotIn(b), spotIn(a)}, scope);
    EXPECT_EQ(hands->lastIds, (std::vector<Uuid>{a.id, b.id}));
    EXPECT_EQ(hands->calls(), std::vector<std::string>{"fetchHandsWithIDs"});
    EXPECT_EQ(result.size(), 2u);
}

TEST_F(LeakEvidenceServiceTest, HandsOfAnotherScopeAreAbsent) {
    const auto result = service.evidenceHands({spotIn(foreign), spotIn(a)}, scope);
    EXPECT_EQ(result.size(), 1u);
    EXPECT_TRUE(result.count(a.id));
}

TEST_F(LeakEvidenceServiceTest, SessionsJoinOnlyScopedHandsWithARow) {
    const auto result = service.evidenceHandsWithSessions({spotIn(a), spotIn(b), spotIn(foreign)}, scope);
    ASSERT_EQ(result.size(), 1u);
    EXPECT_TRUE(result.at(a.id).sessionId.has_value());
}

TEST_F(LeakEvidenceServiceTest, NoSpotsMakeNoSessionQuery) {
    // The hand query still runs for an empty list; the session query is the one that must be left
    // out.
    EXPECT_TRUE(service.evidenceHandsWithSessions({}, scope).empty());
    EXPECT_EQ(hands->calls(), std::vector<std::string>{"fetchHandsWithIDs"});
}

TEST_F(LeakEvidenceServiceTest, UnscopedLoadRefusesHandsOwnedByAnIdentity) {
    EXPECT_EQ(service.unscopedEvidenceHands({spotIn(a), spotIn(b)}).size(), 2u);
    try {
        service.unscopedEvidenceHands({spotIn(a), spotIn(foreign)});
        FAIL() << "expected missingIdentity";
    } catch (const PokerIdentityScopeError& error) {
        EXPECT_EQ(error.kind(), PokerIdentityScopeError::Kind::missingIdentity);
    }
}

TEST_F(LeakEvidenceServiceTest, RepositoryErrorsReachTheCaller) {
    hands->failOn("fetchHandsWithIDs");
    EXPECT_THROW(service.evidenceHands({spotIn(a)}, scope), testing::InjectedFailure);
}

// A hand in which the hero calls a flop bet; `laterRaise` puts another player's raise before
// or after the hero's call.
struct PressureHand {
    ParsedHand hand;
    size_t heroCall = 0;
    size_t bet = 0;
    size_t raise = 0;
};

// Amounts scale with the big blind, so the bet is 4 chips at the default of 1. The hero checks the
// flop, V1 bets, and V2's raise goes either directly before or directly after the hero's call,
// with its index recorded both ways.
PressureHand flopHand(bool raiseBeforeHero, double bigBlind = 1) {
    HandBuilder builder(GameFormat::cash, bigBlind);
    builder.player("Hero", Position::bb, 100).player("V1", Position::btn, 100).player("V2", Position::sb, 100);
    builder.blinds("V2", "Hero");
    builder.act("V1", ActionType::raise, 3 * bigBlind).act("V2", ActionType::call, 3 * bigBlind);
    builder.act("Hero", ActionType::call, 2 * bigBlind);
    builder.act("Hero", ActionType::check, std::nullopt, Street::flop);
    builder.act("V1", ActionType::bet, 4 * bigBlind, Street::flop);
    PressureHand result;
    // Taken straight after the append, so the index holds however many entries the blinds add
    // before it.
    result.bet = builder.hand().actions.size() - 1;
    if (raiseBeforeHero) {
        builder.act("V2", ActionType::raise, 12 * bigBlind, Street::flop);
        result.raise = builder.hand().actions.size() - 1;
    }
    builder.act("Hero", ActionType::call, 12 * bigBlind, Street::flop);
    result.heroCall = builder.hand().actions.size() - 1;
    if (!raiseBeforeHero) {
        builder.act("V2", ActionType::raise, 30 * bigBlind, Street::flop);
        result.raise = builder.hand().actions.size() - 1;
    }
    result.hand = builder.hand();
    return result;
}

// Copies id, street and type from the action itself, so the spot agrees with the hand until a test
// changes a field. It leaves villainPressure unset, so the resolver has to find it in the hand.
// The index must be in range, as nothing checks it.
LeakEvidenceSpot heroSpot(const ParsedHand& hand, size_t index) {
    LeakEvidenceSpot spot;
    spot.handId = hand.id;
    spot.heroActionId = hand.actions[index].id;
    spot.street = hand.actions[index].street;
    spot.heroActionType = hand.actions[index].type;
    spot.kind = DecisionOpportunityKind::facingAggression;
    return spot;
}

TEST(LeakDecisionSpotResolverTest, PressureIsTheLastAggressionOnTheStreetBeforeTheHero) {
    for (bool raiseBefore : {false, true}) {
        SCOPED_TRACE(raiseBefore ? "raise before the hero" : "raise after the hero");
        const auto setup = flopHand(raiseBefore);
        const auto decision = LeakDecisionSpotResolver::resolve(setup.hand, heroSpot(setup.hand, setup.heroCall));
        ASSERT_TRUE(decision);
        EXPECT_EQ(decision->decisionPointIndex, static_cast<int64_t>(setup.heroCall));
        ASSERT_TRUE(decision->villainPressure);
        // With the raise first, bet and raise both precede the hero and the later one counts, at
        // 12 big blinds; otherwise the raise to 30 comes too late and the bet of 4 is the
        // pressure.
        const size_t expected = raiseBefore ? setup.raise : setup.bet;
        EXPECT_EQ(decision->villainPressure->actionId, setup.hand.actions[expected].id);
        EXPECT_EQ(decision->villainPressure->amountBB, raiseBefore ? 12.0 : 4.0);
        EXPECT_TRUE(decision->villainPressure->potBeforeActionBB.has_value());
    }
}

TEST(LeakDecisionSpotResolverTest, ZeroBigBlindLeavesTheAmountsAbsent) {
    auto setup = flopHand(false, 1);
    // Cleared after the hand is built, so the betting line is unchanged and only the conversion
    // into big blinds loses its divisor; the pressure itself must still be found.
    setup.hand.blinds.big = 0;
    const auto decision = LeakDecisionSpotResolver::resolve(setup.hand, heroSpot(setup.hand, setup.heroCall));
    ASSERT_TRUE(decision && decision->villainPressure);
    EXPECT_FALSE(decision->villainPressure->amountBB);
    EXPECT_FALSE(decision->villainPressure->potBeforeActionBB);
}

TEST(LeakDecisionSpotResolverTest, PassiveOrEarlierStreetActionsAreNoPressure) {
    // In this hand, bet - 1 is the hero's flop check, appended just before V1's bet.
    const auto setup = flopHand(false);
    // The hero's preflop call faced a raise on the preflop street, but its flop check faced nothing.
    const auto check = LeakDecisionSpotResolver::resolve(setup.hand, heroSpot(setup.hand, setup.bet - 1));
    ASSERT_TRUE(check);
    EXPECT_FALSE(check->villainPressure);
    EXPECT_EQ(check->pressureSummary(), "No prior pressure on the flop.");
}

TEST(LeakDecisionSpotResolverTest, ASpotsOwnPressureIsKept) {
    const auto setup = flopHand(false);
    auto spot = heroSpot(setup.hand, setup.heroCall);
    // A random action id that is not in the hand: a fresh search would give V1's bet instead, so
    // equality shows that the spot's value was kept.
    spot.villainPressure = LeakVillainPressure{Uuid::random(), "Someone", ActionType::allIn, std::nullopt, std::nullopt};
    const auto decision = LeakDecisionSpotResolver::resolve(setup.hand, spot);
    ASSERT_TRUE(decision);
    EXPECT_EQ(decision->villainPressure, spot.villainPressure);
}

TEST(LeakDecisionSpotResolverTest, MismatchedSpotsResolveToNothing) {
    const auto setup = flopHand(false);
    const auto good = heroSpot(setup.hand, setup.heroCall);
    struct Case {
        const char* name;
        LeakEvidenceSpot spot;
    };
    std::vector<Case> cases;
    auto otherHand = good;
    otherHand.handId = Uuid::random();
    cases.push_back({"another hand", otherHand});
    auto missingAction = good;
    missingAction.heroActionId = Uuid::random();
    cases.push_back({"action not in the hand", missingAction});
    auto villainAction = good;
    villainAction.heroActionId = setup.hand.actions[setup.bet].id;
    // The type is changed along with the id, and the street is the flop anyway, so only the acting
    // player can rule this spot out.
    villainAction.heroActionType = ActionType::bet;
    cases.push_back({"not the hero's action", villainAction});
    auto otherType = good;
    otherType.heroActionType = ActionType::fold;
    cases.push_back({"another type", otherType});
    auto otherStreet = good;
    otherStreet.street = Street::turn;
    cases.push_back({"another street", otherStreet});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(LeakDecisionSpotResolver::resolve(setup.hand, c.spot));
    }
}

TEST(LeakAnalysisScopeTest, LeakScopeFollowsIdentityOrName) {
    const auto setup = flopHand(false);
    Leak leak(Uuid::random(), std::nullopt, " Bob ", GameFormat::tournament, "x", LeakLifecycle::new_,
              LeakFixState::awareness, Date(), Date(), 0, LeakSeverity::low, 0, 0, LeakTargetBounds{0, 10}, 0,
              LeakSampleKind::hands, std::nullopt, LeakEvidenceSet({heroSpot(setup.hand, setup.heroCall)}), 0,
              std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, {});
    // The name is trimmed, but one made only of spaces is kept as it stands instead of becoming
    // empty.
    EXPECT_EQ(analysisScope(leak).heroUsername, "Bob");
    leak.heroUsername = "  ";
    EXPECT_EQ(analysisScope(leak).heroUsername, "  ");
    EXPECT_FALSE(analysisScope(leak).pokerIdentityID);
    const auto id = PokerIdentityID::generate();
    leak.pokerIdentityID = id;
    // Once an identity is set, the scope's name is the fixed "Hero", whatever username the leak
    // holds.
    EXPECT_EQ(analysisScope(leak), AnalysisScope(id, "Hero", GameFormat::tournament));
    EXPECT_EQ(analysisScope(leak).heroUsername, "Hero");
}

} // namespace
} // namespace oxa
