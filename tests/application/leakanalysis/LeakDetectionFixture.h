/*
 * Wires a real detection service and metric engine to fake repositories, with one evaluator that
 * returns whatever result the test scripted for a leak id. A test builds the harness from its
 * specs, scripts results, fills the repositories and then calls the service; events, stored rows
 * and the list of skipped leaks show what happened. The clock and the helpers for specs, results
 * and stored leaks use fixed figures that fit each other, so expected values can be worked out by
 * hand. State shared with the service is held by shared pointers and guarded where it is written
 * during an analysis.
 */
#pragma once

// A leak detection service over in-memory repositories and a scripted metric: each test says
// which result every leak id measures, so the detection rule and the merge can be driven
// exactly without authoring hands.

#include "application/leakanalysis/LeakAnalysisFakes.h"
#include "application/leakanalysis/LeakDetectionService.h"
#include "application/leakanalysis/LeakSpecRegistry.h"
#include "application/leakmetric/LeakMetricDefinitionRegistry.h"
#include "application/leakmetric/LeakMetricEngine.h"
#include "application/leakmetric/LeakMetricEvaluating.h"

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace oxa::testing {

// The one metric the harness registers. A spec with another metric id cannot be measured, which
// tests use to provoke a skipped leak.
inline constexpr const char* scriptedMetricId = "scripted_rate";

// Answers every measurement with the result scripted for the leak definition's id (sample 0 otherwise).
class ScriptedEvaluator final : public LeakMetricEvaluating {
public:
    // A later call for the same leak replaces the earlier result, so a test can change the
    // measurement between two analyses.
    void script(const std::string& leakId, LeakMetricResult result) {
        std::lock_guard lock(mutex_);
        results_[leakId] = std::move(result);
    }
    // Ignores the snapshot, so stored hands do not influence the figures. The call is counted
    // before the lookup and therefore also for unscripted leaks.
    LeakMetricResult evaluate(const LeakSpec& spec, const LeakAnalysisSnapshot&) const override {
        std::lock_guard lock(mutex_);
        ++evaluations_[spec.id];
        const auto found = results_.find(spec.id);
        return found == results_.end() ? LeakMetricResult{} : found->second;
    }
    int evaluations(const std::string& leakId) const {
        std::lock_guard lock(mutex_);
        const auto found = evaluations_.find(leakId);
        return found == evaluations_.end() ? 0 : found->second;
    }

private:
    // Guards both maps; it is mutable, like the counts, because evaluate() is const.
    mutable std::mutex mutex_;
    std::map<std::string, LeakMetricResult> results_;
    mutable std::map<std::string, int> evaluations_;
};

// Each reading is one second after the previous one, so two readings can be told apart.
class SteppingClock {
public:
    explicit SteppingClock(double start = 800'000'000) : next_(start) {}
    // fetch_add returns the value before the step, so the first reading is the start itself and
    // the next is one second later. Being atomic, it never gives two threads the same reading.
    Date operator()() { return Date{next_.fetch_add(1)}; }
    // Shows the next reading without using it up.
    Date peek() const { return Date{next_.load()}; }

private:
    std::atomic<double> next_;
};

inline LeakSpec makeSpec(const std::string& id, double minExpected, double maxExpected, int64_t minSample,
                         GameFormat format = GameFormat::cash, std::string metricId = scriptedMetricId) {
    LeakSpec spec;
    spec.id = id;
    spec.displayName = id;
    spec.category = "preflop";
    spec.gameFormat = format;
    spec.status = LeakStatus::implemented;
    spec.metricId = std::move(metricId);
    spec.threshold = LeakThreshold{minExpected, maxExpected, minSample};
    // The minimums are distances outside the target: 20 above it is high, 6 below it is medium.
    spec.severityBands = {{0, LeakSeverity::low}, {5, LeakSeverity::medium}, {10, LeakSeverity::high}};
    spec.retestMinAdditionalSample = 50;
    return spec;
}

// The random ids make each spot unique, so equal spot lists prove that a row holds the evidence of
// one particular result.
inline LeakEvidenceSpot evidenceSpot() {
    LeakEvidenceSpot spot;
    spot.handId = Uuid::random();
    spot.heroActionId = Uuid::random();
    spot.street = Street::preflop;
    spot.heroActionType = ActionType::fold;
    return spot;
}

// The number of spots is independent of the sample size; passing 0 gives a result that may fire
// but has no evidence.
inline LeakMetricResult measured(double frequency, int64_t sampleSize, int evidence = 1) {
    std::vector<LeakEvidenceSpot> spots;
    for (int i = 0; i < evidence; ++i) spots.push_back(evidenceSpot());
    return LeakMetricResult(frequency, sampleSize, LeakSampleKind::opportunities, std::nullopt, spots);
}

// A stored leak of the scope as an earlier analysis left it.
inline Leak storedLeak(const AnalysisScope& scope, const std::string& leakId, LeakLifecycle status,
                       double frequency = 40, int64_t sampleSize = 100) {
    // The fixed figures belong to the default arguments: 40 is 10 above the upper bound of 30,
    // hence high and a cost of 1.0, and 100 hands out of 500 give 0.2. Passing another frequency
    // or sample does not recompute them.
    Leak leak(Uuid::random(), scope.pokerIdentityID, scope.heroUsername, scope.gameFormat, leakId, status,
              LeakFixState::awareness, Date{700'000'000}, Date{700'000'100}, 0.2, LeakSeverity::high, 1.0, frequency,
              LeakTargetBounds{10, 30}, sampleSize, LeakSampleKind::opportunities, std::nullopt,
              LeakEvidenceSet({evidenceSpot()}), 2, 0.5, Date{700'000'050}, std::nullopt, std::nullopt, std::nullopt,
              std::nullopt, {});
    // Marked as current, so a row asks for a new analysis only after a test lowers or clears its
    // version.
    leak.analysisVersion = LeakDetectionService::analysisVersion;
    return leak;
}

// Keeps the message as text, since the exception is only a reference during the callback.
struct SkippedLeak {
    std::string leakId;
    std::string message;
};

class DetectionHarness {
public:
    // The callbacks capture copies of the shared pointers rather than the harness, so they own
    // what they use. Members are initialised in the order of their declaration, not of this list.
    explicit DetectionHarness(std::vector<LeakSpec> specs,
                              std::shared_ptr<AnalysisScopeLocks> locks = nullptr)
        : evaluator(std::make_shared<ScriptedEvaluator>()),
          service(hands, leaks, StatsService{hands}, LeakSpecRegistry::build(std::move(specs), GradingRulebook{}),
                  engineOver(evaluator), [clock = clock] { return (*clock)(); },
                  [skipped = skipped](const std::string& leakId, const std::exception& error) {
                      std::lock_guard lock(skipped->mutex);
                      skipped->list.push_back({leakId, error.what()});
                  },
                  std::move(locks)) {}

    // Static because it runs while the harness is still being constructed. The evaluator stays
    // shared, so scripting it later affects the engine already built.
    static LeakMetricEngine engineOver(std::shared_ptr<ScriptedEvaluator> evaluator) {
        LeakMetricDefinition definition;
        definition.id = LeakMetricID(scriptedMetricId);
        definition.evaluator = std::move(evaluator);
        definition.configValidator = LeakMetricConfigValidator::none();
        return LeakMetricEngine(LeakMetricDefinitionRegistry({definition}), LeakOpportunityBuilder{{}, {}});
    }

    // Returns a copy made under the lock, so the caller can read it freely.
    std::vector<SkippedLeak> skippedLeaks() const {
        std::lock_guard lock(skipped->mutex);
        return skipped->list;
    }

    // Keeps the list and its mutex together, so that the skip callback can hold both through one
    // pointer.
    struct Skipped {
        std::mutex mutex;
        std::vector<SkippedLeak> list;
    };

    std::shared_ptr<FakeHandRepository> hands = std::make_shared<FakeHandRepository>();
    std::shared_ptr<FakeLeakRepository> leaks = std::make_shared<FakeLeakRepository>();
    std::shared_ptr<SteppingClock> clock = std::make_shared<SteppingClock>();
    std::shared_ptr<Skipped> skipped = std::make_shared<Skipped>();
    std::shared_ptr<ScriptedEvaluator> evaluator;
    // Must stay the last member: its constructor uses the repositories, clock, skip list and
    // evaluator declared above.
    LeakDetectionService service;
};

} // namespace oxa::testing
