/*
 * Sets up drill service tests on real repositories and parsing, with recording doubles in place of
 * the collaborators whose calls a test wants to see. A test first has the authored hands parsed,
 * stored and analysed, may then trim or alter the detected leak, and finally builds a service that
 * reads the same database. The doubles keep what they receive behind a mutex and hand out copies.
 * A free function checks the rules a generated question has to meet, whichever test produced it.
 */
#pragma once

// A drill service over a real account database in a temporary folder: authored PokerStars hands
// in which the hero folds strong big blinds to button opens, analysed by the real leak analysis
// into the big blind overfold, the shipped catalogue, strategy packs and explanation templates.

#include "application/drill/DrillService.h"
#include "application/leakanalysis/PostImportAnalysisService.h"
#include "application/leakanalysis/PostImportFakes.h"
#include "application/leakanalysis/TaskRunner.h"
#include "application/strategy/StrategyPolicyEngine.h"
#include "application/strategy/StrategySpotBuilder.h"
#include "application/usage/UsageRecording.h"
#include "infrastructure/handhistory/PokerStarsParser.h"
#include "infrastructure/leakanalysis/AuthoredBigBlindFolds.h"
#include "infrastructure/leakanalysis/LeakAnalysisServices.h"
#include "infrastructure/repositories/RepositoryTestSupport.h"
#include "infrastructure/repositories/SQLiteDrillRepository.h"
#include "infrastructure/repositories/SQLiteHandRepository.h"
#include "infrastructure/repositories/SQLiteLeakRepository.h"
#include "infrastructure/resources/ShippedLeakResources.h"
#include "infrastructure/strategy/DefaultStrategyPolicyProviders.h"

#include <gtest/gtest.h>

#include <mutex>
#include <stdexcept>

namespace oxa::testing {

// Keeps the contexts passed in, in call order. The mutex lets a service write from another thread
// while the test reads; the fails flag is not covered by it, so set it before the service starts
// work.
class RecordingPostDrillObservations final : public PostDrillObservationSource {
public:
    bool fails = false;
    void makeObservations(const OxaPostDrillObservationContext& context) override {
        // Throws before taking the lock or storing anything, so a failed call leaves no trace in
        // contexts().
        if (fails) throw std::runtime_error("The observation store is locked.");
        std::lock_guard lock(mutex_);
        contexts_.push_back(context);
    }
    std::vector<OxaPostDrillObservationContext> contexts() const {
        // The return value is copied while the lock is held, so the caller's list stays unchanged
        // when later calls arrive.
        std::lock_guard lock(mutex_);
        return contexts_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<OxaPostDrillObservationContext> contexts_;
};

class RecordingProfileFeedback final : public PlayerProfileFeedbackRecording {
public:
    void recordProfileUpdate(const AnalysisScope& scope) override {
        std::lock_guard lock(mutex_);
        scopes_.push_back(scope);
    }
    std::vector<AnalysisScope> scopes() const {
        std::lock_guard lock(mutex_);
        return scopes_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<AnalysisScope> scopes_;
};

// Keeps only the kind and subject of an event; the map of details is dropped.
class RecordingUsage final : public UsageRecording {
public:
    void record(UsageEventKind kind, std::optional<std::string> subjectId,
                std::optional<std::map<std::string, std::string>>) override {
        std::lock_guard lock(mutex_);
        // A missing subject is stored as an empty string, so a test cannot tell it from a subject
        // that was given as empty.
        events_.emplace_back(kind, subjectId.value_or(""));
    }
    std::vector<std::pair<UsageEventKind, std::string>> events() const {
        std::lock_guard lock(mutex_);
        return events_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::pair<UsageEventKind, std::string>> events_;
};

// A policy that counts the hero's fold as right everywhere.
class FoldingPolicy final : public StrategyPolicyRecommending {
public:
    // Ignores the spot and the leak spec and never returns nullopt, so a caller gets a fold for
    // whatever it asks.
    std::optional<StrategyPolicyResult> recommend(std::string_view, const StrategySpot&, const LeakSpec*) const override {
        StrategyPolicyResult result;
        result.recommendedAction = ActionType::fold;
        result.policyId = "fold_everything";
        result.policyVersion = "1";
        result.source = StrategyPolicySource::staticSpec;
        result.provenance = StrategyPolicyProvenance::staticSpecification();
        return result;
    }
};

// What every generated question keeps: choices and good answers in display order, a good answer
// offered, the hero's action offered but wrong, the policy's answer frozen in, no sizing options.
inline void expectGeneratedQuestionInvariants(const DrillScenario& scenario) {
    auto inDisplayOrder = [](const std::vector<ActionType>& actions) {
        // next is one past the place of the last action found, and each search starts there.
        // Actions at places 0 and 2 pass: next goes 0, 1, 3. Places 2 and 0 fail, because the
        // second search starts at 3. A repeated action fails for the same reason, while an empty
        // list passes.
        size_t next = 0;
        for (ActionType action : actions) {
            const auto* place = std::find(DrillActionOptions::displayOrder.begin() + static_cast<long>(next),
                                          DrillActionOptions::displayOrder.end(), action);
            if (place == DrillActionOptions::displayOrder.end()) return false;
            next = static_cast<size_t>(place - DrillActionOptions::displayOrder.begin()) + 1;
        }
        return true;
    };
    auto lists = [](const std::vector<ActionType>& actions, ActionType action) {
        return std::find(actions.begin(), actions.end(), action) != actions.end();
    };
    EXPECT_TRUE(inDisplayOrder(scenario.availableActions));
    EXPECT_TRUE(inDisplayOrder(scenario.correctActions));
    // Needed on its own: an empty list would pass the order check above and the loop below without
    // testing anything.
    EXPECT_FALSE(scenario.correctActions.empty());
    for (ActionType action : scenario.correctActions) EXPECT_TRUE(lists(scenario.availableActions, action));
    EXPECT_TRUE(lists(scenario.availableActions, scenario.heroAction));
    EXPECT_FALSE(lists(scenario.correctActions, scenario.heroAction));
    // The recommended action is not among these required fields, because a question whose answer
    // is a set of plays may have none.
    EXPECT_TRUE(scenario.strategySpot && scenario.policyId && scenario.policyVersion && scenario.policySource &&
                scenario.policyConfidence && scenario.policySourceName && scenario.policyCurationStatus &&
                scenario.strategySpotSummary);
    // One recommended play is the recommended response; a set of plays, or a pack's two plays at
    // its row's edge, are good responses.
    EXPECT_EQ(scenario.policyRecommendedAction.has_value() && scenario.correctActions.size() == 1,
              scenario.answerMode == DrillAnswerMode::recommendedResponse);
    EXPECT_FALSE(scenario.sizingOptions);
    EXPECT_TRUE(scenario.explanation && !scenario.explanation->empty());
}

class DrillServiceFixture : public ::testing::Test {
protected:
    // The repositories take their handle from database, which works because database is declared
    // before them and so is constructed first. The identity is stored here, before any hand refers
    // to it.
    DrillServiceFixture()
        : hands(std::make_shared<SQLiteHandRepository>(database.handle())),
          leaks(std::make_shared<SQLiteLeakRepository>(database.handle())),
          drills(std::make_shared<SQLiteDrillRepository>(database.handle())) {
        database.insertIdentity(identity);
    }

    // Imports `count` authored hands and runs the real analysis over them.
    void analyseAuthoredHands(int count = authoredHands) {
        const PokerStarsParser parser;
        for (int index = 0; index < count; ++index) {
            ParsedHand hand = parser.parseHand(bigBlindFold(index), "PokerStars");
            // Ties the parsed hand to the identity from which scope is built, the same scope under
            // which the leak is looked up afterwards.
            hand.pokerIdentityID = identity.id;
            database.insertHand(hand);
        }
        PostImportAnalysisService analysis(AnalysisScopeResolver{hands},
                                           makeLeakDetectionService(hands, leaks, StatsService{hands}, shippedLeakSpecs()),
                                           std::make_shared<RecordingProfileService>(),
                                           std::make_shared<RecordingObservationSource>());
        // The task has to finish here: the next line reads its result, and the analysis object is
        // a local that ends with this method.
        runTask(analysis.analyzeAfterImport(count, identity, {GameFormat::cash}));
        // A fatal assertion leaves only this method, not the calling test. A test that goes on to
        // storedLeak() depends on this having passed.
        ASSERT_TRUE(leaks->fetchLeak(overfoldLeak, scope)) << "the overfold was not detected";
    }

    // Dereferences the lookup unchecked, so analyseAuthoredHands() must have found the leak first.
    // Each call reads the database again and returns a separate copy; changes to it count only
    // after updateLeak.
    Leak storedLeak() const { return *leaks->fetchLeak(overfoldLeak, scope); }

    // Keeps the leak's evidence spots at these positions of its stored list, in this order.
    void keepEvidence(const std::vector<size_t>& positions) {
        Leak leak = storedLeak();
        std::vector<LeakEvidenceSpot> kept;
        for (size_t position : positions) kept.push_back(leak.evidenceSpots[position]);
        // Replaced only after the loop, since the loop still reads from the old list.
        leak.evidenceSpots = LeakEvidenceSet(std::move(kept));
        leaks->updateLeak(leak);
    }

    void setFixState(LeakFixState state) {
        // Starts from the stored leak so that its other fields, including evidence trimmed
        // earlier, are written back as they were.
        Leak leak = storedLeak();
        leak.fixState = state;
        leaks->updateLeak(leak);
    }

    // Pass another catalogue to change the leak specs; the same one feeds the service and the
    // focus plan. The clock always gives one fixed instant, so dates taken from it are repeatable.
    DrillService::Collaborators collaborators(LeakCatalogService catalog = shippedLeakCatalogue()) {
        return DrillService::Collaborators{
            leaks,
            catalog,
            LeakEvidenceService{hands},
            drills,
            observations,
            std::make_shared<const StrategySpotBuilder>(),
            std::make_shared<const StrategyPolicyEngine>(defaultStrategyPolicyProviders()),
            std::make_shared<const TemplateDrillExplanationProvider>(),
            PlayerFocusPlanService{catalog.leakPrioritizer(), catalog},
            PlayerFocusPlanContextBuilder(hands, drills),
            profileFeedback,
            [this](std::exception_ptr error) {
                // Errors may be reported from another thread, hence the lock. The callback
                // captures the fixture by pointer, so it must not run after the fixture is
                // destroyed.
                std::lock_guard lock(reportMutex);
                reported.push_back(error);
            },
            [] { return Date{820'000'000}; },
            // The stored evidence order, so that tests know which spot comes first.
            [](std::vector<LeakEvidenceSpot>&) {},
            nullptr,
            {}};
    }

    // Every call builds a new service over the same repositories and recorders, so a second
    // service can stand for a restart that finds the data saved by the first.
    std::shared_ptr<DrillService> service() { return std::make_shared<DrillService>(collaborators()); }

    // Keep this ahead of the repositories: members are built in declaration order and destroyed in
    // reverse, so the database also outlives the fixture's own references to them.
    RepositoryDatabase database;
    PokerIdentity identity{PokerIdentityID::generate(), PokerSiteID::pokerStars, "Main", std::string("Nick")};
    // Built from identity, which must therefore stay declared above it. The cash format matches
    // the one passed to the analysis.
    AnalysisScope scope = AnalysisScope::forIdentity(identity, GameFormat::cash);
    std::shared_ptr<SQLiteHandRepository> hands;
    std::shared_ptr<SQLiteLeakRepository> leaks;
    std::shared_ptr<SQLiteDrillRepository> drills;
    std::shared_ptr<RecordingPostDrillObservations> observations = std::make_shared<RecordingPostDrillObservations>();
    std::shared_ptr<RecordingProfileFeedback> profileFeedback = std::make_shared<RecordingProfileFeedback>();
    // Guards reported; hold it when reading that list while a service may still be working.
    std::mutex reportMutex;
    std::vector<std::exception_ptr> reported;
};

} // namespace oxa::testing
