/*
 * Checks that the context builder, reading through real SQLite repositories, keeps one player's
 * evidence and training apart from another's in the same database. The fixture stores one hand for
 * each of two identities; the test adds drill sessions for both and builds the context for Ann's
 * scope. Leaks are passed to the builder directly, whereas hands and drills must be stored before
 * build is called.
 */
#include "application/profile/PlayerFocusPlanContextBuilder.h"

#include "infrastructure/repositories/SQLiteDrillRepository.h"
#include "infrastructure/repositories/SQLiteHandRepository.h"
#include "infrastructure/repositories/RepositoryTestSupport.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

using namespace testing;

// The focus-plan inputs as the account database holds them: evidence hands and drill sessions
// of two poker identities, read through the real repositories.
class PlayerFocusPlanContextBuilderStorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        database.insertIdentity(ann);
        database.insertIdentity(bob);
        annHand = storedHand(ann.id, "Ann");
        bobHand = storedHand(bob.id, "Bob");
    }

    // Owner and format are set before the insert because the builder works from the stored row;
    // the returned value gives tests the ids they need for evidence and drills.
    ParsedHand storedHand(const PokerIdentityID& owner, const std::string& hero) {
        ParsedHand value = hand("PokerStars", Uuid::random().string(), hero, at(0), HeroLine::callPreflop);
        value.pokerIdentityID = owner;
        value.gameFormat = GameFormat::cash;
        database.insertHand(value);
        return value;
    }

    // The evidence spot of the hero's preflop call in the hand.
    static LeakEvidenceSpot heroCall(const ParsedHand& value) {
        LeakEvidenceSpot spot;
        spot.handId = value.id;
        // If the hero acts more than once preflop, the last action wins.
        for (const auto& action : value.actions)
            if (action.isHero && action.street == Street::preflop) spot.heroActionId = action.id;
        spot.street = Street::preflop;
        spot.heroActionType = ActionType::call;
        return spot;
    }

    // The owner must have a known exported nickname, since it is dereferenced here. Owner and
    // leakId are the parts that vary, so two players can hold leaks with the same leakId.
    static Leak leakOf(const PokerIdentity& owner, const std::string& leakId, std::vector<LeakEvidenceSpot> spots) {
        return Leak(Uuid::random(), owner.id, *owner.knownExportedNickname, GameFormat::cash, leakId,
                    LeakLifecycle::new_, LeakFixState::awareness, at(0), at(0), 0.6, LeakSeverity::medium, 2.0, 30,
                    LeakTargetBounds{10, 20}, 100, LeakSampleKind::opportunities, std::nullopt,
                    LeakEvidenceSet(std::move(spots)), 0, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                    std::nullopt, std::nullopt, {});
    }

    // A finished drill whose answers are all the given action, right or wrong.
    static DrillSession drill(const PokerIdentity& owner, const ParsedHand& onHand, const std::string& leakId,
                              ActionType answer, bool correct, int answers) {
        // The correct flag is stored as given and not worked out from the answer, so callers must
        // keep the two in step: fold is the recommended action in each scenario, which makes call
        // wrong and fold right.
        DrillSession session;
        session.id = Uuid::random();
        session.pokerIdentityID = owner.id;
        session.heroUsername = owner.knownExportedNickname;
        session.leakId = leakId;
        session.startedAt = at(10);
        session.completedAt = at(15);
        for (int i = 0; i < answers; ++i) {
            session.scenarios.push_back(DrillScenario::make(
                Uuid::random(), leakId, onHand.id, 1, ActionType::call, {ActionType::fold}, std::nullopt,
                Street::preflop, {}, "", DrillAnswerMode::recommendedResponse, std::nullopt, std::nullopt, "", std::nullopt,
                std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, {}, std::nullopt,
                std::nullopt, std::nullopt));
            // The result refers to the scenario just added through back(), so the scenario has to
            // be pushed first.
            session.results.push_back(DrillResult{Uuid::random(), session.scenarios.back().id, answer, correct, ""});
        }
        return session;
    }

    // Declared before the repositories because their initialisers call database.handle(), and
    // members are initialised in declaration order. For the same reason drills precedes builder,
    // which shares it, so sessions saved through drills are seen by the builder.
    RepositoryDatabase database;
    PokerIdentity ann = identity(PokerSiteID::pokerStars, "Ann");
    PokerIdentity bob = identity(PokerSiteID::pokerStars, "Bob");
    ParsedHand annHand;
    ParsedHand bobHand;
    std::shared_ptr<SQLiteDrillRepository> drills = std::make_shared<SQLiteDrillRepository>(database.handle());
    PlayerFocusPlanContextBuilder builder{std::make_shared<SQLiteHandRepository>(database.handle()), drills};
};

TEST_F(PlayerFocusPlanContextBuilderStorageTest, ReadsOnlyTheScopesHandsAndDrills) {
    const AnalysisScope scope(ann.id, "Ann", GameFormat::cash);
    // Bob's hand stands in the evidence by mistake; the scoped read leaves it out.
    const Leak river = leakOf(ann, "postflop.overcalling_river", {heroCall(annHand), heroCall(bobHand)});
    // Ann's own leak, but its only evidence is Bob's hand: it stays active, yet no spot is left to
    // summarise.
    const Leak idle = leakOf(ann, "cbet.cbet_too_often", {heroCall(bobHand)});
    // Shares its leakId with river, so a mix-up between owners would land under the same key.
    const Leak bobs = leakOf(bob, "postflop.overcalling_river", {heroCall(bobHand)});

    drills->saveDrillSession(drill(ann, annHand, "postflop.overcalling_river", ActionType::call, false, 2));
    // Bob's sessions use the same leak ids as Ann's leaks but hold right answers, so reading them
    // by leakId alone would change the progress checked below.
    drills->saveDrillSession(drill(bob, bobHand, "postflop.overcalling_river", ActionType::fold, true, 3));
    drills->saveDrillSession(drill(bob, bobHand, "cbet.cbet_too_often", ActionType::fold, true, 1));

    const PlayerFocusPlanContext context = builder.build({river, idle, bobs}, scope);

    // Three leaks go in and two remain, river and idle; bobs belongs to the other identity.
    ASSERT_EQ(context.activeLeaks.size(), 2u);
    ASSERT_EQ(context.spotContextSummariesByLeakID.size(), 1u);
    // River came with two spots, and dropping Bob's leaves a sample of 1.
    EXPECT_EQ(context.spotContextSummariesByLeakID.at("postflop.overcalling_river").sampleSize, 1);

    const auto trained = context.trainingState.progress("postflop.overcalling_river");
    ASSERT_TRUE(trained);
    EXPECT_EQ(trained->drillsCompleted, 1);
    // Ann's single session has 0 of 2 answers right, which gives exactly 0.0.
    EXPECT_EQ(trained->latestAccuracy, 0.0);
    // Both wrong answers were call, and the action is listed once.
    EXPECT_EQ(trained->repeatedWrongActions, std::vector<ActionType>{ActionType::call});
    EXPECT_TRUE(trained->needsReviewBeforeDrill);
    // An active leak without training still has a progress entry, with a count of zero; Bob's
    // session on this leakId would have made it 1.
    EXPECT_EQ(context.trainingState.progress("cbet.cbet_too_often")->drillsCompleted, 0);
}

} // namespace
} // namespace oxa
