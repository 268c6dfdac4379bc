/*
 * Tests the SQLite storage of drill sessions and the step that completes a session and updates its
 * leak together. Saving and completing check that a session agrees with its owner, game format,
 * leak and hands, and reads are limited by an AnalysisScope or by hero name. The fixture stores
 * one identity, one cash hand and one leak, and the helpers build sessions around them that tests
 * then bend in one respect. Several checks read the leak's counter straight from its table, to see
 * what was really committed.
 */
#include "infrastructure/repositories/SQLiteDrillRepository.h"

#include "LeakTestFixtures.h"
#include "application/repositories/LeakRepositoryError.h"
#include "domain/identity/PokerIdentityScopeError.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace oxa {
namespace {

using namespace testing;

// Only the hand and the leak vary between scenarios, besides a new ID on each call; the ownership
// checks under test depend on those two.
DrillScenario scenarioFor(Uuid handId, std::string leakId) {
    return DrillScenario::make(Uuid::random(), std::move(leakId), handId, 3, ActionType::call, {ActionType::fold},
                               std::nullopt, Street::preflop, {}, "", DrillAnswerMode::recommendedResponse, std::nullopt,
                               std::nullopt, "You are BB.", std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                               std::nullopt, std::nullopt, std::nullopt, {}, std::nullopt, std::nullopt, std::nullopt);
}

DrillSession sessionFor(std::optional<PokerIdentityID> identity, std::optional<std::string> hero, GameFormat format,
                        std::string leakId, std::vector<DrillScenario> scenarios, Date startedAt = day(2024, 4, 1)) {
    DrillSession session;
    session.id = Uuid::random();
    session.pokerIdentityID = identity;
    session.heroUsername = std::move(hero);
    session.gameFormat = format;
    session.leakId = std::move(leakId);
    session.startedAt = startedAt;
    session.scenarios = std::move(scenarios);
    return session;
}

// Adds one correct answer per scenario, in scenario order, which gives an accuracy of 1.0, and
// completes the session 300 seconds after its start. It works on a copy, so the caller's session
// stays unfinished.
DrillSession finished(DrillSession session) {
    session.completedAt = session.startedAt.addingSeconds(300);
    for (const auto& scenario : session.scenarios)
        session.results.push_back(DrillResult{Uuid::random(), scenario.id, ActionType::fold, true, "Good."});
    return session;
}

// Adds to the counter instead of setting it, so an update applied twice would show up as 2.
const auto countDrill = [](Leak& leak) { leak.drillsCompleted += 1; };

class DrillRepositoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The identity comes first because the hand and the leak are stored under its ID.
        ann = insertIdentity(database, "Ann");
        hand = insertHand(database, ann, GameFormat::cash);
        insertLeakRow(database, makeLeak(ann, "Ann", GameFormat::cash, "leak.a"));
    }
    // Each call makes a session with a new ID; a test that saves or completes the same session
    // twice has to keep the returned object.
    DrillSession annSession() { return sessionFor(ann, "Ann", GameFormat::cash, "leak.a", {scenarioFor(hand, "leak.a")}); }
    int64_t storedDrills() {
        return database.read([](DatabaseConnection& connection) {
            return *connection.fetchInt64("SELECT drillsCompleted FROM leak WHERE leakId = 'leak.a'");
        });
    }

    PlantedDatabase database;
    SQLiteDrillRepository repository{database.handle()};
    PokerIdentityID ann;
    Uuid hand;
};

TEST_F(DrillRepositoryTest, SavedSessionsReadBackNewestFirstWithinTheLimit) {
    for (int month = 1; month <= 5; ++month) {
        auto session = annSession();
        session.startedAt = day(2024, month, 1);
        repository.saveDrillSession(session);
    }
    // The hero name "other" does not match the stored "Ann", yet the sessions are found: with an
    // identity in the scope, the name does not narrow the result. The format does, as the
    // tournament query below shows. Of the months 1 to 5 the limit of 3 leaves May, April and
    // March.
    const auto sessions = repository.fetchDrillSessions(3, AnalysisScope(ann, "other", GameFormat::cash));
    ASSERT_EQ(sessions.size(), 3u);
    EXPECT_EQ(sessions[0].startedAt, day(2024, 5, 1));
    EXPECT_EQ(sessions[2].startedAt, day(2024, 3, 1));
    EXPECT_EQ(sessions[0].scenarios.at(0).handId, hand);
    EXPECT_TRUE(repository.fetchDrillSessions(10, AnalysisScope(ann, "Ann", GameFormat::tournament)).empty());
    EXPECT_EQ(repository.fetchDrillSessionsForLeak("leak.a", AnalysisScope(ann, "Ann", GameFormat::cash)).size(), 5u);
}

// A hand read from a damaged file can carry a player name that is not UTF-8 into a question's
// villain line; the drill keeps every question and answer, the bad bytes replaced by U+FFFD.
TEST_F(DrillRepositoryTest, InvalidUTF8KeepsEveryQuestionAndAnswer) {
    DrillScenario damaged = scenarioFor(hand, "leak.a");
    // The literal is split because a hex escape takes in as many hex digits as follow, and "c" is
    // one. Byte C3 announces a two-byte character but "c" cannot continue it, so only C3 is
    // replaced and the "c" survives.
    damaged.villainActionSummary = "Vi\xC3" "c RAISE 2.5bb on the preflop.";
    DrillSession session = finished(sessionFor(ann, "Ann", GameFormat::cash, "leak.a",
                                               {damaged, scenarioFor(hand, "leak.a")}));
    session.results[1].explanation = "Good \xFF.";

    const DrillCompletionPersistenceResult stored = repository.completeDrillSession(session, countDrill);
    // Stores a second session through the plain save, so both ways of writing meet the damaged
    // text.
    repository.saveDrillSession(finished(sessionFor(ann, "Ann", GameFormat::cash, "leak.a", {damaged})));

    EXPECT_EQ(stored.completedSession.scenarios.size(), 2u);
    const auto sessions = repository.fetchDrillSessionsForLeak("leak.a", AnalysisScope(ann, "Ann", GameFormat::cash));
    ASSERT_EQ(sessions.size(), 2u);
    for (const DrillSession& read : sessions) {
        ASSERT_FALSE(read.scenarios.empty());
        EXPECT_EQ(read.results.size(), read.scenarios.size());
        EXPECT_EQ(read.scenarios[0].villainActionSummary, "Vi\uFFFDc RAISE 2.5bb on the preflop.");
    }
    // Both sessions start on the same day, so their order is not relied on; the number of
    // scenarios tells them apart.
    const DrillSession& both = sessions[0].scenarios.size() == 2 ? sessions[0] : sessions[1];
    EXPECT_EQ(both.results[1].explanation, "Good \uFFFD.");
}

TEST_F(DrillRepositoryTest, CompletionAppliesOnceThenReportsTheStoredState) {
    const DrillSession session = finished(annSession());
    int calls = 0;
    auto update = [&](Leak& leak) {
        ++calls;
        leak.drillsCompleted += 1;
    };
    const auto first = repository.completeDrillSession(session, update);
    EXPECT_TRUE(first.didApply);
    EXPECT_EQ(first.updatedLeak.drillsCompleted, 1);
    EXPECT_DOUBLE_EQ(first.completedSession.accuracy(), 1.0);

    // Completing the same session again is not an error: it reports the stored leak without
    // calling the update, so calls stays at 1 and a retry cannot count the drill twice.
    const auto second = repository.completeDrillSession(session, update);
    EXPECT_FALSE(second.didApply);
    EXPECT_EQ(second.updatedLeak.drillsCompleted, 1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(storedDrills(), 1);
}

TEST_F(DrillRepositoryTest, TwoRacingCompletionsApplyExactlyOnce) {
    const DrillSession session = finished(annSession());
    std::atomic<int> applied{0};
    std::atomic<bool> go{false};
    // Both threads spin until go is set, so that neither finishes before the other has been
    // started. Either may win; the sum of applied completions must be 1, and it is atomic because
    // both threads can reach it.
    auto complete = [&] {
        while (!go) std::this_thread::yield();
        if (repository.completeDrillSession(session, countDrill).didApply) ++applied;
    };
    std::thread a(complete), b(complete);
    go = true;
    a.join();
    b.join();
    EXPECT_EQ(applied, 1);
    EXPECT_EQ(storedDrills(), 1);
}

TEST_F(DrillRepositoryTest, AnUpdateThatMovesTheLeakRollsEverythingBack) {
    const DrillSession session = finished(annSession());
    // The update changes the leak's format, so it no longer fits the session. The error must undo
    // the whole completion: neither the session nor a changed counter may remain.
    EXPECT_THROW(repository.completeDrillSession(session, [](Leak& leak) { leak.gameFormat = GameFormat::tournament; }),
                 PokerIdentityScopeError);
    EXPECT_TRUE(repository.fetchDrillSessions(10, AnalysisScope(ann, "Ann", GameFormat::cash)).empty());
    EXPECT_EQ(storedDrills(), 0);
}

TEST_F(DrillRepositoryTest, CompletingWithoutAStoredLeakIsNotFound) {
    // The hand is Ann's own and fits the format, so the missing leak is the only obstacle.
    auto session = finished(sessionFor(ann, "Ann", GameFormat::cash, "leak.missing", {scenarioFor(hand, "leak.missing")}));
    EXPECT_THROW(repository.completeDrillSession(session, countDrill), LeakRepositoryError);
}

TEST_F(DrillRepositoryTest, SaveRefusesAStoredSessionOfAnotherOwnerFormatOrLeak) {
    const DrillSession session = annSession();
    repository.saveDrillSession(session);
    const auto bob = insertIdentity(database, "Bob");

    // The copies keep the ID of the stored session, so each save meets the existing row. The
    // changed leak and the changed owner also get a matching scenario, so that the scenario itself
    // does not clash with the change.
    DrillSession otherLeak = session;
    otherLeak.leakId = "leak.b";
    otherLeak.scenarios = {scenarioFor(hand, "leak.b")};
    DrillSession otherFormat = session;
    otherFormat.gameFormat = GameFormat::tournament;
    DrillSession otherOwner = session;
    otherOwner.pokerIdentityID = bob;
    otherOwner.scenarios = {scenarioFor(insertHand(database, bob, GameFormat::cash), "leak.a")};
    for (const auto& changed : {otherLeak, otherFormat, otherOwner})
        EXPECT_THROW(repository.saveDrillSession(changed), PokerIdentityScopeError);

    // The start date is not part of what ties a session to its owner, so saving the same ID with a
    // new date replaces the old one.
    DrillSession rescheduled = session;
    rescheduled.startedAt = day(2024, 6, 1);
    repository.saveDrillSession(rescheduled);
    EXPECT_EQ(repository.fetchDrillSessions(10, AnalysisScope(ann, "Ann", GameFormat::cash)).at(0).startedAt,
              day(2024, 6, 1));
}

TEST_F(DrillRepositoryTest, ScenariosMustComeFromTheIdentitysOwnHands) {
    const auto bob = insertIdentity(database, "Bob");
    const Uuid bobsHand = insertHand(database, bob, GameFormat::cash);
    const Uuid tournamentHand = insertHand(database, ann, GameFormat::tournament);
    // Three ways for a hand to be refused: it belongs to another identity, it is Ann's but of the
    // other format, or no such hand is stored.
    for (const Uuid& handId : {bobsHand, tournamentHand, Uuid::random()})
        EXPECT_THROW(repository.saveDrillSession(sessionFor(ann, "Ann", GameFormat::cash, "leak.a",
                                                            {scenarioFor(handId, "leak.a")})),
                     PokerIdentityScopeError);
}

// Neither leak nor session has an identity, so completion has to match them without one, and the
// session is listed by the hero-name query instead of an AnalysisScope.
TEST(DrillRepositoryLegacyTest, LegacySessionFindsItsLeakThroughTheEmptyName) {
    PlantedDatabase database;
    SQLiteDrillRepository repository{database.handle()};
    insertLeakRow(database, makeLeak(std::nullopt, "", GameFormat::cash, "leak.a"));
    // Without an identity the scenario hands are not checked.
    const auto session =
        finished(sessionFor(std::nullopt, std::nullopt, GameFormat::cash, "leak.a", {scenarioFor(Uuid::random(), "leak.a")}));
    EXPECT_TRUE(repository.completeDrillSession(session, countDrill).didApply);
    EXPECT_EQ(repository.fetchRecentDrillSessionsForHero(5, "", std::nullopt).size(), 1u);
}

TEST(DrillRepositoryLegacyTest, StoredRowWithAnUnknownFormatFailsTheList) {
    PlantedDatabase database;
    SQLiteDrillRepository repository{database.handle()};
    database.write([](DatabaseConnection& connection) {
        // Written as raw SQL because a session object holds the format as an enum and cannot carry
        // 'Cash'. One such row makes the whole list fail instead of being skipped.
        connection.execute("INSERT INTO drill_session (id, heroUsername, gameFormat, leakId, startedAt, scenariosJSON, "
                           "resultsJSON, accuracy) VALUES ('X', 'Ann', 'Cash', 'l', '2024-01-01 00:00:00.000', '[]', '[]', 0)");
    });
    EXPECT_THROW(repository.fetchRecentDrillSessionsForHero(5, "Ann", std::nullopt), DrillSessionRecordError);
}

} // namespace
} // namespace oxa
