/*
 * Runs the drill service over hands stored in a test database, after the fixture's analysis has
 * turned them into a stored leak with evidence spots. A typical test narrows that evidence or
 * changes the leak's fix state, builds a service from the fixture's collaborators, often with one
 * of them replaced, and then checks availability, a generated session or a completion.
 * Availability and generation are checked against each other, since both start from the same
 * evidence and refuse for the same reasons. State passes between services through the database and
 * the facts store, so the order of steps inside the longer tests matters. The last namespace
 * covers one leak's count failing while another leak's succeeds.
 */
#include "application/profile/PlayerFocusPlanTestSupport.h"
#include "infrastructure/derived/HandFactsStores.h"
#include "infrastructure/drill/DrillServiceFixture.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <future>
#include <chrono>
#include <set>
#include <stdexcept>

namespace oxa {
namespace {

using testing::expectGeneratedQuestionInvariants;
using testing::overfoldLeak;

class DrillServiceTest : public testing::DrillServiceFixture {
protected:
    void SetUp() override { analyseAuthoredHands(); }

    // Gives the case of the error that generation throws, after checking that the error names the
    // right leak. When nothing is thrown, the test is marked failed and the returned case just
    // satisfies the signature; no test here expects leakNotFound, so the caller's comparison fails
    // too. An exception of another type passes through and fails the test.
    DrillServiceError::Case generationFailure(const DrillService& drillService, bool isPractice) {
        try {
            drillService.generateDrillSession(overfoldLeak, scope, 10, isPractice);
        } catch (const DrillServiceError& error) {
            EXPECT_EQ(error.leakId(), overfoldLeak);
            return error.errorCase();
        }
        ADD_FAILURE() << "a drill was generated";
        return DrillServiceError::Case::leakNotFound;
    }

    // A set drops repeated keys, so its size equals the number of scenarios exactly when no
    // decision is asked twice. Tests compare that size, or the keys themselves.
    static std::set<std::string> spotKeys(const DrillSession& session) {
        std::set<std::string> keys;
        for (const DrillScenario& scenario : session.scenarios) keys.insert(drillSpotKey(scenario));
        return keys;
    }
};

TEST_F(DrillServiceTest, AnAwarenessLeakIsDrilledWithGradedMistakesOnly) {
    const auto drillService = service();
    const Leak leak = storedLeak();
    // The first number counts the eligible spots, the second is what a drill of the given limit
    // would show, then come the available flag and the reason for a refusal, which is empty when
    // the drill is available.
    EXPECT_EQ(drillService->availability(leak), (DrillAvailability{testing::authoredHands, 10, true, std::nullopt}));

    const DrillSession session = drillService->generateDrillSession(overfoldLeak, scope, 10, false);
    EXPECT_EQ(session.scenarios.size(), 10u);
    EXPECT_EQ(session.pokerIdentityID, identity.id);
    EXPECT_EQ(session.heroUsername, leak.heroUsername);
    EXPECT_EQ(session.leakId, overfoldLeak);
    EXPECT_TRUE(session.results.empty());
    EXPECT_FALSE(session.completedAt);
    // Ten distinct keys for ten scenarios: no decision is repeated within the drill.
    EXPECT_EQ(spotKeys(session).size(), 10u);
    for (const DrillScenario& scenario : session.scenarios) {
        expectGeneratedQuestionInvariants(scenario);
        // The hero's own action is the mistake being drilled, and for this leak that is a preflop
        // fold.
        EXPECT_EQ(scenario.heroAction, ActionType::fold);
        EXPECT_EQ(scenario.street, Street::preflop);
        EXPECT_TRUE(scenario.hint);
    }
    // Limits below 1 count as 1.
    EXPECT_EQ(drillService->generateDrillSession(overfoldLeak, scope, 0, false).scenarios.size(), 1u);
    EXPECT_EQ(drillService->availability(leak, -2, false).displayedScenarioCount, 1);
}

TEST_F(DrillServiceTest, AReviewOnlyLeakIsNeitherAvailableNorGenerated) {
    // The copied specs differ from the shipped ones in the training mode of one leak, so a refusal
    // below can come from that mode alone. The stored leak and its evidence stay as the analysis
    // left them.
    const LeakCatalogService shipped = testing::shippedLeakCatalogue();
    std::vector<LeakSpec> specs = shipped.specRegistry().leaks();
    for (LeakSpec& spec : specs)
        if (spec.id == overfoldLeak) spec.trainingMode = LeakTrainingMode::reviewOnly;
    const LeakCatalogService reviewOnly(LeakSpecRegistry::build(specs, shipped.rulebook()),
                                        LeakCopyRegistry::load(testing::shippedLeakResources()));
    const DrillService drillService(collaborators(reviewOnly));

    const DrillAvailability refused{0, 0, false, "This leak is review-only right now."};
    EXPECT_EQ(drillService.availability(storedLeak(), 10, false), refused);
    EXPECT_EQ(drillService.availabilityForLeakID(overfoldLeak, scope, 10), refused);
    EXPECT_EQ(drillService.practiceAvailabilityForLeakID(overfoldLeak, scope, 10), refused);
    EXPECT_EQ(generationFailure(drillService, false), DrillServiceError::Case::analysisOnlyLeak);
    // An id that the catalogue does not hold is answered with an ordinary refusal, not an
    // exception, and with the same sentence as a review-only leak.
    EXPECT_EQ(service()->availabilityForLeakID("preflop.no_such_leak", scope, 10),
              (DrillAvailability{0, 0, false, "This leak is review-only right now."}));
    EXPECT_EQ(service()->practiceAvailabilityForLeakID("preflop.limping_preflop", scope, 10),
              (DrillAvailability{0, 0, false, "That leak is no longer available."}));
}

TEST_F(DrillServiceTest, ALeakAwaitingItsRetestIsOnlyPractised) {
    setFixState(LeakFixState::awaitingRetest);
    const auto drillService = service();
    const Leak leak = storedLeak();
    // One stored leak gives opposite answers to the two questions: the ordinary drill is refused
    // with zero counts, while practice sees the full evidence.
    EXPECT_EQ(drillService->availability(leak),
              (DrillAvailability{0, 0, false, "New hands will check this spot again before another drill."}));
    EXPECT_EQ(drillService->practiceAvailability(leak),
              (DrillAvailability{testing::authoredHands, 10, true, std::nullopt}));
    EXPECT_EQ(generationFailure(*drillService, false), DrillServiceError::Case::awaitingRetest);
    const DrillSession practice = drillService->generateDrillSession(overfoldLeak, scope, 10, true);
    EXPECT_EQ(practice.scenarios.size(), 10u);
    for (const DrillScenario& scenario : practice.scenarios) expectGeneratedQuestionInvariants(scenario);
}

TEST_F(DrillServiceTest, TwoEvidenceSpotsOfOneDecisionCountTwiceAndAreAskedOnce) {
    keepEvidence({0, 1, 2, 0});
    const auto drillService = service();
    // Availability counts evidence spots without merging repeats, so indices 0, 1, 2, 0 give 4.
    // Generation drops the repeated key and asks 3, which means the displayed count can be higher
    // than the length of the drill.
    EXPECT_EQ(drillService->availability(storedLeak()), (DrillAvailability{4, 4, true, std::nullopt}));
    const DrillSession session = drillService->generateDrillSession(overfoldLeak, scope, 10, false);
    EXPECT_EQ(session.scenarios.size(), 3u);
    EXPECT_EQ(spotKeys(session).size(), 3u);
}

TEST_F(DrillServiceTest, SpotsAllPlayedRightGiveNoDrill) {
    DrillService::Collaborators parts = collaborators();
    // Under this policy the hero's folds are no mistakes, so nothing is left to ask. Generation
    // then throws instead of returning a session without scenarios.
    parts.strategyPolicyEngine = std::make_shared<const testing::FoldingPolicy>();
    const DrillService drillService(std::move(parts));
    EXPECT_EQ(drillService.availability(storedLeak(), 10, false),
              (DrillAvailability{0, 0, false, "Not enough drillable spots yet. Review the evidence hands for now."}));
    EXPECT_EQ(generationFailure(drillService, false), DrillServiceError::Case::noScenariosGenerated);
}

TEST_F(DrillServiceTest, TwelveEligibleSpotsWithALimitOfTen) {
    keepEvidence({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    const auto drillService = service();
    // The limit cuts just the displayed count: min(12, 10) is 10, while the eligible count stays
    // 12.
    EXPECT_EQ(drillService->availability(storedLeak()), (DrillAvailability{12, 10, true, std::nullopt}));
    EXPECT_EQ(drillService->availabilityForLeakID(overfoldLeak, scope, 10), (DrillAvailability{12, 10, true, std::nullopt}));
    EXPECT_EQ(drillService->generateDrillSession(overfoldLeak, scope, 10, false).scenarios.size(), 10u);
}

// The shipped strategy, counting the decisions it is asked to grade.
class CountingPolicy final : public StrategyPolicyRecommending {
public:
    std::optional<StrategyPolicyResult> recommend(std::string_view leakId, const StrategySpot& spot,
                                                  const LeakSpec* spec) const override {
        // Counted before the engine answers, so a decision for which it has no recommendation
        // counts as well.
        ++asked;
        return shipped_.recommend(leakId, spot, spec);
    }
    // Mutable because recommend is const, and atomic so that the count stays right if decisions
    // are graded on several threads.
    mutable std::atomic<int> asked = 0;

private:
    StrategyPolicyEngine shipped_{defaultStrategyPolicyProviders()};
};

// A count is kept with the derived facts, and so is each evidence decision's verdict: a new
// service over the same files, as in a new process, answers without grading a decision it graded
// before; evidence that a new hand added to grades only the added decision, and evidence that
// lost a spot is counted again from the kept verdicts.
TEST_F(DrillServiceTest, ANewServiceGradesOnlyDecisionsWithoutAKeptVerdict) {
    // The service and the policy are new in each call of answer, so verdicts kept by one call
    // reach the next through this store.
    const std::shared_ptr<HandFactsSource> facts =
        makeHandFactsStore(database.handle(), testing::shippedLeakCatalogue().specRegistry());
    ASSERT_TRUE(facts);
    // A new service's answer, and how many decisions it graded to give it.
    auto answer = [&] {
        // A fresh counter starts at zero, so the number returned belongs to this one answer. The
        // lambda keeps its own pointer because the collaborators are moved into the service.
        auto policy = std::make_shared<CountingPolicy>();
        DrillService::Collaborators parts = collaborators();
        parts.strategyPolicyEngine = policy;
        parts.handFacts = facts;
        // The answer is finished before the counter is read. Written as two arguments of one call,
        // the two could be evaluated in either order and the counter might be read too early.
        const DrillAvailability availability =
            DrillService(std::move(parts)).availabilities({storedLeak()}, false).at(overfoldLeak);
        return std::pair(availability, policy->asked.load());
    };
    // What a service that keeps nothing answers.
    auto counted = [&] { return DrillService(collaborators()).availabilities({storedLeak()}, false).at(overfoldLeak); };
    const DrillAvailability all{testing::authoredHands, 10, true, std::nullopt};
    const DrillAvailability four{4, 4, true, std::nullopt};
    const DrillAvailability five{5, 5, true, std::nullopt};
    // This has to be the name under which the service keeps its verdicts. With another name, the
    // unreadable text stored further down would replace nothing and no decision would be graded
    // again.
    const std::string verdictsName = std::string("drill-verdicts/") + overfoldLeak;

    // The first answer finds nothing kept and grades each authored hand's decision; the second
    // finds all the verdicts and grades none.
    EXPECT_EQ(answer(), std::pair(all, testing::authoredHands));
    EXPECT_EQ(answer(), std::pair(all, 0));

    // Fewer spots, one of them twice: every verdict is known.
    keepEvidence({0, 1, 2, 0});
    EXPECT_EQ(answer(), std::pair(four, 0));

    // A new stored hand moves the facts' revision, not the evidence: the count stands.
    ParsedHand stored = PokerStarsParser().parseHand(testing::bigBlindFold(testing::authoredHands), "PokerStars");
    // Set before the insert, so that the hand is stored under the identity the other hands belong
    // to.
    stored.pokerIdentityID = identity.id;
    database.insertHand(stored);
    EXPECT_EQ(answer(), std::pair(four, 0));

    // Its decision joins the evidence: only that one is graded, the rest taken as counted.
    Leak leak = storedLeak();
    std::vector<LeakEvidenceSpot> spots = leak.evidenceSpots.storage();
    // The new spot is a copy of an existing one, pointed at the new hand. Both ids have to change
    // together, because an action id is looked up within its own hand.
    LeakEvidenceSpot added = spots.front();
    added.handId = stored.id;
    const auto heroFold = std::find_if(stored.actions.begin(), stored.actions.end(),
                                       [](const HandAction& action) { return action.isHero && action.type == ActionType::fold; });
    // The iterator is dereferenced on the next line, so a hand without a hero fold has to stop the
    // test here.
    ASSERT_NE(heroFold, stored.actions.end());
    added.heroActionId = heroFold->id;
    spots.push_back(added);
    leak.evidenceSpots = LeakEvidenceSet(std::move(spots));
    leaks->updateLeak(leak);
    // Four spots become five, and just the added one has no verdict yet.
    EXPECT_EQ(answer(), std::pair(five, 1));
    // A service without a store counts from nothing, so this shows that adding to a kept count
    // ends at the same total as a full count.
    EXPECT_EQ(counted(), five);

    // A kept text that does not read is made again.
    const std::string countName = std::string("drill-count/") + overfoldLeak;
    facts->keepResult(scope, countName, "totals", "not a count");
    facts->keepResult(scope, verdictsName, "verdicts", "v1 not verdicts");
    // With both the count and the verdicts unreadable, all five spots are graded, including the
    // repeated one: 0, 1, 2, 0 and the added spot make five gradings for four distinct decisions.
    EXPECT_EQ(answer(), std::pair(five, 5));
    // The previous answer replaced both unreadable texts, so nothing is graded now.
    EXPECT_EQ(answer(), std::pair(five, 0));
    facts->keepResult(scope, countName, "totals", "not a count");
    // Here just the count is spoiled. It is rebuilt from the kept verdicts, which takes no
    // grading.
    EXPECT_EQ(answer(), std::pair(five, 0));

    // A spot gone from the evidence: counted again over every spot, from the verdicts kept by the
    // last such count.
    std::vector<LeakEvidenceSpot> fewer = leak.evidenceSpots.storage();
    // Takes one of the five spots out, so four remain. A loss cannot be handled by adding to the
    // old count, which is why the whole evidence is counted again.
    fewer.erase(fewer.begin() + 1);
    leak.evidenceSpots = LeakEvidenceSet(std::move(fewer));
    leaks->updateLeak(leak);
    EXPECT_EQ(answer(), std::pair(four, 0));
    EXPECT_EQ(counted(), four);
}

// The grading is the application's own: another build over the same files, as after an update,
// grades every decision again, and the same build does not.
TEST_F(DrillServiceTest, AnotherBuildOfTheApplicationGradesEveryDecisionAgain) {
    struct Row {
        const char* build;
        int graded;
    };
    // The rows build on each other over one database, so their order matters. A repeated build
    // finds its verdicts and grades 0. The third row changes just the part before the parentheses
    // and the fourth just the part inside, and each causes a full regrading, so neither part may
    // be ignored when builds are compared.
    const std::vector<Row> rows{{"1.4.2 (318)", testing::authoredHands},
                                {"1.4.2 (318)", 0},
                                {"1.4.3 (318)", testing::authoredHands},
                                {"1.4.3 (319)", testing::authoredHands},
                                {"1.4.3 (319)", 0}};
    for (const Row& row : rows) {
        // A new store for each row means that verdicts found by the next row were read from the
        // database and not from the memory of an earlier store.
        const std::shared_ptr<HandFactsSource> facts =
            makeHandFactsStore(database.handle(), testing::shippedLeakCatalogue().specRegistry(),
                               SQLiteHandFactsStore::defaultBlockSize, SQLiteHandFactsStore::defaultDeriveBatchSize,
                               row.build);
        ASSERT_TRUE(facts) << row.build;
        auto policy = std::make_shared<CountingPolicy>();
        DrillService::Collaborators parts = collaborators();
        parts.strategyPolicyEngine = policy;
        parts.handFacts = facts;
        EXPECT_EQ(DrillService(std::move(parts)).availabilities({storedLeak()}, false).at(overfoldLeak),
                  (DrillAvailability{testing::authoredHands, 10, true, std::nullopt}))
            << row.build;
        EXPECT_EQ(policy->asked.load(), row.graded) << row.build;
    }
}

// A practice drill prefers decisions not drilled before, unless that would make it shorter.
TEST_F(DrillServiceTest, PracticePrefersUndrilledSpotsWithoutGettingShorter) {
    keepEvidence({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13});
    // Practice is offered just in this state; without it, generation would refuse.
    setFixState(LeakFixState::awaitingRetest);
    const auto drillService = service();
    const Leak leak = storedLeak();
    const std::map<Uuid, ParsedHand> evidenceHands =
        LeakEvidenceService{hands}.evidenceHands(leak.evidenceSpots.storage(), scope);
    // Holds one question for each spot in evidence order, so an index here is also the spot's
    // place among the candidates. The dereference relies on each of these spots giving a question.
    std::vector<DrillScenario> questions;
    for (const LeakEvidenceSpot& spot : leak.evidenceSpots)
        questions.push_back(*drillService->makeScenario(evidenceHands.at(spot.handId), spot, overfoldLeak));

    // The two sizes sit on either side of the limit. With 5 of 14 drilled, 9 undrilled spots are
    // too few for ten questions, so the preference is dropped and questions 0 to 9 are asked. With
    // 4 drilled, exactly 10 remain, and questions 4 to 13 are asked.
    for (const size_t drilledBefore : {size_t(5), size_t(4)}) {
        DrillSession earlier;
        earlier.id = Uuid::random();
        earlier.pokerIdentityID = identity.id;
        earlier.heroUsername = leak.heroUsername;
        earlier.leakId = overfoldLeak;
        earlier.scenarios.assign(questions.begin(), questions.begin() + static_cast<long>(drilledBefore));
        // Clears the session of the previous round. Its five drilled questions would otherwise
        // still count in the second round and leave 9 undrilled spots instead of 10.
        database.write([](DatabaseConnection& connection) { connection.executeScript("DELETE FROM drill_session;"); });
        drills->saveDrillSession(earlier);

        const std::set<std::string> keys =
            spotKeys(drillService->generateDrillSession(overfoldLeak, scope, 10, true));
        std::set<std::string> expected;
        // Every spot sits in the big blind, so the questions follow the candidates' order.
        const size_t first = drilledBefore == 5 ? 0 : 4;
        for (size_t index = first; index < first + 10; ++index) expected.insert(drillSpotKey(questions[index]));
        EXPECT_EQ(keys, expected) << drilledBefore << " drilled before";
    }
}

TEST_F(DrillServiceTest, ACompletionAppliesOnceWithItsObservationAndProfileFeedback) {
    const auto drillService = service();
    DrillSession session = drillService->generateDrillSession(overfoldLeak, scope, 10, false);
    // Six answers take a correct action and four repeat the fold that was the mistake, which gives
    // the accuracy of 0.6 checked below.
    for (size_t index = 0; index < session.scenarios.size(); ++index)
        session.results.push_back(drillService->evaluateAnswer(
            session.scenarios[index], index < 6 ? session.scenarios[index].correctActions[0] : ActionType::fold));
    // Read before the completion, because the retest must start from the figures the leak had at
    // that moment.
    const Leak before = storedLeak();

    EXPECT_TRUE(drillService->completeDrill(session, false));
    // Completing the same session again reports false and changes nothing: the leak below has one
    // completed drill and there is one observation, one profile update and one stored session.
    EXPECT_FALSE(drillService->completeDrill(session, false));

    const Leak after = storedLeak();
    EXPECT_EQ(after.drillsCompleted, 1);
    EXPECT_EQ(after.trainingAccuracy, 0.6);
    EXPECT_EQ(after.fixState, LeakFixState::awaitingRetest);
    EXPECT_EQ(after.lastTrainedDate, Date{820'000'000});
    EXPECT_EQ(after.retestStartFrequency, before.frequency);
    EXPECT_EQ(after.retestStartSampleSize, before.sampleSize);
    EXPECT_EQ(after.retestStartEventCount, before.eventCount);
    EXPECT_EQ(after.retestTargetAdditionalSample, 25);
    const auto contexts = observations->contexts();
    ASSERT_EQ(contexts.size(), 1u);
    EXPECT_EQ(contexts[0].displayName, "Big Blind Overfolds vs Button");
    EXPECT_EQ(contexts[0].retestTargetAdditionalSample, 25);
    EXPECT_EQ(contexts[0].session.completedAt, Date{820'000'000});
    EXPECT_EQ(profileFeedback->scopes(), std::vector<AnalysisScope>{scope});
    EXPECT_TRUE(reported.empty());
    const auto stored = drills->fetchDrillSessionsForLeak(overfoldLeak, scope);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].results.size(), 10u);
}

// An analysis reads the stored leaks when it starts and writes them back when it ends; a drill
// finished in between waits for it, so that the analysis' write cannot undo the drill.
TEST_F(DrillServiceTest, ADrillFinishedWhileItsScopeIsAnalysedOutlastsTheAnalysis) {
    std::promise<void> waited;
    // A promise can be fulfilled just once and a second attempt throws, so further waits are
    // ignored.
    std::once_flag told;
    const auto locks = std::make_shared<AnalysisScopeLocks>(
        [&](const AnalysisScope&) { std::call_once(told, [&] { waited.set_value(); }); });
    DrillService::Collaborators parts = collaborators();
    parts.lockScope = [locks](const AnalysisScope& lockedScope) { return locks->lock(lockedScope); };
    const auto drillService = std::make_shared<DrillService>(std::move(parts));
    DrillSession session = drillService->generateDrillSession(overfoldLeak, scope, 10, false);
    session.results.push_back(drillService->evaluateAnswer(session.scenarios[0], ActionType::fold));

    // Declared outside the block on purpose. The destructor of a future from std::async waits for
    // its task; inside the block it would run before the lock is released, while the task waits
    // for that same lock.
    std::future<bool> completed;
    {
        const auto analysis = locks->lock(scope);
        // Read before the completion starts, so this copy does not know about the drill.
        const Leak readByTheAnalysis = storedLeak();
        completed = std::async(std::launch::async, [&] { return drillService->completeDrill(session, false); });
        // Holds the write back until the completion is known to be waiting for the lock. Without
        // this step the write could happen before the completion had even begun, and the test
        // would pass without proving the order.
        ASSERT_EQ(waited.get_future().wait_for(std::chrono::seconds(30)), std::future_status::ready)
            << "the drill's completion did not wait for the analysis of its scope";
        // Had the completion not waited, this older copy would overwrite its result and the leak
        // would be back at no completed drill.
        leaks->updateLeak(readByTheAnalysis); // the analysis' write of what it read
    }
    // The lock was released at the end of the block, so the completion can now finish on top of
    // the analysis' write.
    EXPECT_TRUE(completed.get());
    EXPECT_EQ(storedLeak().drillsCompleted, 1);
    EXPECT_EQ(storedLeak().fixState, LeakFixState::awaitingRetest);
}

TEST_F(DrillServiceTest, AFailingObservationSourceStillCompletesWithoutProfileFeedback) {
    // The failure is reported once and skips the profile feedback, but the completion still
    // returns true and the leak still moves to its retest.
    observations->fails = true;
    const auto drillService = service();
    DrillSession session = drillService->generateDrillSession(overfoldLeak, scope, 10, false);
    session.results.push_back(drillService->evaluateAnswer(session.scenarios[0], ActionType::fold));

    EXPECT_TRUE(drillService->completeDrill(session, false));
    EXPECT_EQ(reported.size(), 1u);
    EXPECT_TRUE(profileFeedback->scopes().empty());
    EXPECT_EQ(storedLeak().fixState, LeakFixState::awaitingRetest);
}

TEST_F(DrillServiceTest, APracticeCompletionLeavesTheLeakAlone) {
    setFixState(LeakFixState::awaitingRetest);
    const auto drillService = service();
    // Read after the state change, so the comparison below covers the whole leak as it stood when
    // practice began.
    const Leak before = storedLeak();
    const DrillSession session = drillService->generateDrillSession(overfoldLeak, scope, 10, true);
    // The session holds no results at all; practice is still completed and stored with its
    // completion time.
    EXPECT_TRUE(drillService->completeDrill(session, true));
    EXPECT_EQ(storedLeak(), before);
    EXPECT_TRUE(observations->contexts().empty());
    EXPECT_TRUE(profileFeedback->scopes().empty());
    const auto stored = drills->fetchDrillSessionsForLeak(overfoldLeak, scope);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].completedAt, Date{820'000'000});
}

TEST(DrillServiceLeakUpdateTest, TrainingAccuracyIsTheRunningMean) {
    Leak leak = testing::focusLeak(overfoldLeak);
    // The first drill has no earlier mean, so its accuracy is taken as it is. The second is
    // weighted by the drills already completed: (0.6 × 1 + 0.9) / 2 = 0.75.
    DrillService::updateLeakForCompletedDrill(leak, 0.6, 25, Date{5});
    EXPECT_EQ(leak.trainingAccuracy, 0.6);
    EXPECT_EQ(leak.drillsCompleted, 1);
    DrillService::updateLeakForCompletedDrill(leak, 0.9, 25, Date{6});
    EXPECT_DOUBLE_EQ(*leak.trainingAccuracy, 0.75);
    EXPECT_EQ(leak.drillsCompleted, 2);
}

} // namespace
} // namespace oxa

namespace oxa::drillavailabilitytest {

using testing::authoredHands;
using testing::overfoldLeak;

// The stored hands, with every read that takes in one chosen hand failing.
class HandsFailingOnOneHand final : public SQLiteHandRepository {
public:
    HandsFailingOnOneHand(DatabaseHandle database, Uuid failing)
        : SQLiteHandRepository(std::move(database)), failing_(failing) {}

    // Throws before any hand is visited, so a read that includes the chosen hand delivers none of
    // the others in its list either.
    void visitHandsWithIDs(const std::vector<Uuid>& ids, const HandAnalysisQuery& query,
                           const HandVisitor& visit) override {
        if (std::find(ids.begin(), ids.end(), failing_) != ids.end())
            throw std::runtime_error("A stored hand could not be read.");
        SQLiteHandRepository::visitHandsWithIDs(ids, query, visit);
    }

private:
    Uuid failing_;
};

// Inside this namespace the fixture's name hides the result type of the same name, which is why
// the test writes oxa::DrillAvailability for the answers.
class DrillAvailability : public testing::DrillServiceFixture {
protected:
    void SetUp() override { analyseAuthoredHands(); }
};

TEST_F(DrillAvailability, OneFailingCountLeavesTheOtherLeaksDrillable) {
    const Leak stored = storedLeak();
    const std::vector<LeakEvidenceSpot>& spots = stored.evidenceSpots.storage();
    Leak counted = stored;
    // The evidence is split so that the unreadable hand belongs to one leak alone: this one keeps
    // all spots but the last, the other gets just the last. Both are changed copies, so the
    // reference into the stored leak's spots stays valid.
    counted.evidenceSpots = LeakEvidenceSet(std::vector<LeakEvidenceSpot>(spots.begin(), spots.end() - 1));
    Leak failing = stored;
    failing.leakId = "position.btn_underexploited";
    failing.evidenceSpots = LeakEvidenceSet(std::vector<LeakEvidenceSpot>{spots.back()});

    DrillService::Collaborators parts = collaborators();
    parts.leakEvidenceService =
        LeakEvidenceService{std::make_shared<HandsFailingOnOneHand>(database.handle(), spots.back().handId)};
    DrillService drillService(std::move(parts));
    const std::map<std::string, oxa::DrillAvailability> answers =
        drillService.availabilities({counted, failing}, false);
    // The failed leak is missing from the map instead of appearing with a zero count, and its
    // exception does not reach the caller. The other leak's count is the authored hands less the
    // one given away.
    EXPECT_EQ(answers.size(), 1u);
    ASSERT_TRUE(answers.contains(overfoldLeak));
    EXPECT_EQ(answers.at(overfoldLeak), (oxa::DrillAvailability{authoredHands - 1, 10, true, std::nullopt}));
    EXPECT_FALSE(answers.contains(failing.leakId)) << "a leak whose count failed is not drillable";
}

} // namespace oxa::drillavailabilitytest
