/*
 * Runs the post-drill observation source over a planted SQLite database and checks which
 * observations it stores. A helper builds a drill session, the drill repository saves it, and
 * makeObservations() gets it wrapped in a context; the result is looked up by its computed ID. Two
 * results are covered: a reflection on the one drill, and a pattern drawn from several stored
 * drills of the same player. Drills therefore have to be saved before the call that looks for a
 * pattern. The fixed clock and the context share one date, so expiry times are exact.
 */
#include "infrastructure/memory/DeterministicPostDrillObservationSource.h"

#include "domain/memory/OxaObservationIdentity.h"
#include "infrastructure/repositories/LeakTestFixtures.h"
#include "infrastructure/repositories/SQLiteDrillRepository.h"
#include "infrastructure/repositories/SQLiteOxaObservationRepository.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

using namespace testing;
using ObservationKind = OxaObservation::Kind;

const Date drillNow = day(2024, 5, 1);

// Folding is the right answer to every question made here, so a wrong answer is some other action.
// The hand ID is random and belongs to no stored hand until ownedByAnn() replaces it.
DrillScenario drillScenario() {
    DrillScenario value;
    value.id = Uuid::random();
    value.leakId = "overfold_to_3bet";
    value.handId = Uuid::random();
    value.heroAction = ActionType::fold;
    value.correctActions = {ActionType::fold};
    value.contextDescription = "You are BB.";
    return value;
}

// A authoredDrill of `scenarios` questions with `correct` right answers out of `answered`; a wrong
// answer is `mistake` (none: every answer right).
DrillSession authoredDrill(int scenarios, int answered, int correct, std::optional<ActionType> mistake = ActionType::call,
                   int startedDay = 1) {
    DrillSession session;
    session.id = Uuid::random();
    session.heroUsername = "Ann";
    session.leakId = "overfold_to_3bet";
    session.startedAt = day(2024, 4, startedDay);
    session.completedAt = session.startedAt;
    for (int i = 0; i < scenarios; ++i) session.scenarios.push_back(drillScenario());
    for (int i = 0; i < answered; ++i) {
        // Without a mistake every answer is right, whatever correct says: authoredDrill(1, 1, 0,
        // std::nullopt) still gives one right answer. With one, authoredDrill(10, 10, 7) folds on
        // questions 0 to 6 and makes the mistake on 7 to 9.
        const bool right = i < correct || !mistake;
        // at() throws if answered is larger than scenarios.
        session.results.push_back({Uuid::random(), session.scenarios.at(static_cast<size_t>(i)).id,
                                   right ? ActionType::fold : *mistake, right, ""});
    }
    return session;
}

class PostDrillObservationTest : public ::testing::Test {
protected:
    void SetUp() override { ann = insertIdentity(database, "Ann"); }

    OxaPostDrillObservationContext context(const DrillSession& session) const {
        return {session, std::nullopt, "Overfolding to 3-bets", 0, drillNow};
    }
    // Looks under the hero name first and then in Ann's cash scope, because some tests use drills
    // without a poker identity and others give them Ann's.
    std::optional<OxaObservation> stored(const Uuid& id) {
        for (const auto& observation : observations->fetchObservationsForHero(100, "Ann", std::nullopt, std::nullopt,
                                                                             std::nullopt))
            if (observation.id == id) return observation;
        for (const auto& observation : observations->fetchObservations(100, AnalysisScope(ann, "Ann", GameFormat::cash),
                                                                       std::nullopt, std::nullopt))
            if (observation.id == id) return observation;
        return std::nullopt;
    }
    // Ann's drill: its questions come from stored hands of hers.
    DrillSession ownedByAnn(DrillSession session) {
        session.pokerIdentityID = ann;
        for (auto& question : session.scenarios) question.handId = insertHand(database, ann, GameFormat::cash);
        return session;
    }
    // The ID depends on the session alone, so running the source twice for one drill aims at the
    // same observation.
    Uuid reflectionID(const DrillSession& session) const {
        return OxaObservationIdentity::make("post_drill_reflection|" + session.id.string());
    }

    PlantedDatabase database;
    std::shared_ptr<FixedClock> clock = std::make_shared<FixedClock>(drillNow);
    std::shared_ptr<SQLiteDrillRepository> drills = std::make_shared<SQLiteDrillRepository>(database.handle());
    std::shared_ptr<SQLiteOxaObservationRepository> observations =
        std::make_shared<SQLiteOxaObservationRepository>(database.handle(), clock);
    DeterministicPostDrillObservationSource source{drills, observations};
    PokerIdentityID ann;
};

TEST_F(PostDrillObservationTest, ReflectionScoresTheAnswersAndCountsTheScenarios) {
    struct Row {
        const char* name;
        DrillSession session;
        std::string body;
        double confidence;
    };
    // The score divides by the answers, not the questions: 6 right out of 6 answers is 100%
    // although the drill has 10 questions. No answers count as 0%. The confidence follows the
    // score but does not fall below 0.2 here, so 1 of 8, which is 0.125, gives 0.2.
    const std::vector<Row> rows{
        {"7 of 10", authoredDrill(10, 10, 7), "Scored 70% on 10 drill scenarios.", 0.7},
        {"no answers", authoredDrill(4, 0, 0), "Scored 0% on 4 drill scenarios.", 0.2},
        {"1 of 8 rounds 12.5 to even", authoredDrill(8, 8, 1), "Scored 12% on 8 drill scenarios.", 0.2},
        {"scenarios, not answers", authoredDrill(10, 6, 6), "Scored 100% on 10 drill scenarios.", 1.0},
    };
    for (const auto& row : rows) {
        drills->saveDrillSession(row.session);
        source.makeObservations(context(row.session));
        const auto reflection = stored(reflectionID(row.session));
        ASSERT_TRUE(reflection) << row.name;
        EXPECT_EQ(reflection->title, "Post-drill reflection on Overfolding to 3-bets") << row.name;
        EXPECT_EQ(reflection->body, row.body) << row.name;
        EXPECT_DOUBLE_EQ(reflection->confidence, row.confidence) << row.name;
        EXPECT_EQ(reflection->kind, ObservationKind::postDrillReflection) << row.name;
        EXPECT_EQ(reflection->evidenceIDs, std::vector<std::string>{row.session.id.string()}) << row.name;
        // 1,814,400 seconds are 21 days.
        EXPECT_EQ(reflection->expiresAt, drillNow.addingSeconds(1'814'400)) << row.name;
    }
}

TEST_F(PostDrillObservationTest, PatternFollowsTheFiveNewestDrills) {
    using enum ActionType;
    struct Row {
        const char* name;
        std::vector<std::optional<ActionType>> mistakes; // newest first
        std::optional<std::string> body;                 // none: no pattern stored
        double confidence = 0;
        std::vector<size_t> evidence = {};                // positions in `mistakes`
    };
    // In the second row, call occurs twice among six drills, at positions 0 and 5, but once among
    // the five newest, so there is no pattern. Two matching drills give a confidence of 0.5 and
    // four give 1.0.
    const std::vector<Row> rows{
        {"the two newest share a mistake", {call, call, raise, check, bet},
         "Across 2 recent drills, the same mistake kept showing up: CALL instead of FOLD.", 0.5, {0, 1}},
        {"a sixth drill does not count", {call, raise, check, bet, allIn, call}, std::nullopt},
        {"no wrong answers", {std::nullopt, std::nullopt, std::nullopt}, std::nullopt},
        {"four alike", {raise, raise, call, raise, raise},
         "Across 4 recent drills, the same mistake kept showing up: RAISE instead of FOLD.", 1.0, {0, 1, 3, 4}},
    };
    for (const auto& row : rows) {
        // Drills of the row before would otherwise count among the five newest.
        database.write([](DatabaseConnection& c) { c.execute("DELETE FROM drill_session", {}); });
        std::vector<DrillSession> sessions;
        // Start days count down from 28 April, so the first mistake in a row belongs to the newest
        // drill.
        int startedDay = 28;
        for (const auto& mistake : row.mistakes) {
            const auto session = ownedByAnn(authoredDrill(1, 1, 0, mistake, startedDay--));
            drills->saveDrillSession(session);
            sessions.push_back(session);
        }
        source.makeObservations(context(sessions.front()));
        const auto pattern = stored(OxaDrillPatternObservationWriter::patternObservationID(sessions.front()));
        EXPECT_EQ(pattern.has_value(), row.body.has_value()) << row.name;
        // A mismatch was reported above; moving on avoids dereferencing an empty optional and lets
        // the other rows run.
        if (!pattern || !row.body) continue;
        EXPECT_EQ(pattern->body, *row.body) << row.name;
        EXPECT_DOUBLE_EQ(pattern->confidence, row.confidence) << row.name;
        std::vector<std::string> evidence;
        for (size_t position : row.evidence) evidence.push_back(sessions.at(position).id.string());
        EXPECT_EQ(pattern->evidenceIDs, evidence) << row.name;
        EXPECT_EQ(pattern->title, "Recurring drill pattern on Overfolding to 3-bets") << row.name;
    }
}

TEST_F(PostDrillObservationTest, WithoutAScopeOnlyTheReflectionAndDismissalsHold) {
    const auto first = ownedByAnn(authoredDrill(2, 2, 0, ActionType::call, 2));
    const auto second = ownedByAnn(authoredDrill(2, 2, 0, ActionType::call, 3));
    for (const auto& session : {first, second}) drills->saveDrillSession(session);
    source.makeObservations(context(second));
    const Uuid patternID = OxaDrillPatternObservationWriter::patternObservationID(second);
    ASSERT_TRUE(stored(patternID));

    // A authoredDrill of no scope (no identity, blank name) leaves the pattern alone.
    auto unscoped = authoredDrill(3, 3, 3);
    unscoped.heroUsername = "  ";
    source.makeObservations(context(unscoped));
    // Read with SQL because stored() searches by Ann's name and scope, and this drill has neither.
    EXPECT_EQ(database.read([&](DatabaseConnection& c) {
        return c.fetchText("SELECT body FROM oxa_observation WHERE id = ?", {reflectionID(unscoped)}).value_or("-");
    }), "Scored 100% on 3 drill scenarios.");
    EXPECT_TRUE(stored(patternID));

    // A dismissed reflection is not written again.
    observations->dismissObservation(reflectionID(second), drillNow);
    // With the row gone, a reflection found after the next call would have to be one that call
    // wrote.
    observations->deleteObservation(reflectionID(second));
    source.makeObservations(context(second));
    EXPECT_FALSE(stored(reflectionID(second)));
}

} // namespace
} // namespace oxa
