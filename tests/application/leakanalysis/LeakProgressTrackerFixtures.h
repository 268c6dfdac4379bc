#pragma once

// Small leaks, definitions and hands for the progress, trend and presentation tests, and a
// stand-in measurer whose hands say what they count.

#include "application/leakanalysis/LeakMeasurer.h"
#include "application/leakanalysis/LeakProgressTracker.h"
#include "application/leakmetric/LeakMetricEngine.h"
#include "domain/hand/ParsedHand.h"
#include "domain/leak/Leak.h"
#include "domain/leak/LeakSpec.h"

#include <cctype>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace oxa::testing {

// Names parameterized cases after their `name`, each character outside [A-Za-z0-9] as '_'.
struct CaseName {
    template <class Info>
    std::string operator()(const Info& info) const {
        std::string name = info.param.name;
        for (auto& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    }
};

inline LeakSpec progressSpec(std::string id, std::string metricId, double minExpected, double maxExpected,
                             int64_t minSample = 20, int64_t retestMinAdditionalSample = 20) {
    LeakSpec spec;
    spec.id = std::move(id);
    spec.displayName = spec.id;
    spec.metricId = std::move(metricId);
    spec.threshold = LeakThreshold{minExpected, maxExpected, minSample};
    spec.retestMinAdditionalSample = retestMinAdditionalSample;
    return spec;
}

inline Leak progressLeak(const std::string& leakId, LeakTargetBounds target, Date detectedDate,
                         LeakFixState fixState = LeakFixState::awareness, int64_t sampleSize = 100,
                         LeakSampleKind sampleKind = LeakSampleKind::opportunities, int64_t eventCount = 10,
                         double frequency = 30) {
    LeakEvidenceSpot spot;
    spot.handId = Uuid::random();
    spot.heroActionId = Uuid::random();
    return Leak(Uuid::random(), std::nullopt, "Hero", GameFormat::cash, leakId, LeakLifecycle::new_, fixState,
                detectedDate, detectedDate, 0.5, LeakSeverity::medium, 1.0, frequency, target, sampleSize, sampleKind,
                eventCount, LeakEvidenceSet({spot}), 0, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                std::nullopt, std::nullopt, {});
}

// A hand whose site says what the stand-in measurer counts: "taken" for an action the metric
// counts, "missed" for one it does not, "none" for a hand outside the denominator.
inline ParsedHand progressHand(double seconds, const std::string& outcome, std::string handNumber = {}) {
    ParsedHand hand;
    hand.id = Uuid::random();
    hand.site = outcome;
    hand.handNumber = handNumber.empty() ? std::to_string(static_cast<int64_t>(seconds)) : std::move(handNumber);
    hand.timestamp = Date{seconds};
    hand.heroUsername = "Hero";
    return hand;
}

// `taken` hands that count as the action, then `missed` that do not, one second apart.
inline std::vector<ParsedHand> progressHands(double startSeconds, int taken, int missed) {
    std::vector<ParsedHand> hands;
    double seconds = startSeconds;
    for (int i = 0; i < taken; ++i) hands.push_back(progressHand(seconds++, "taken"));
    for (int i = 0; i < missed; ++i) hands.push_back(progressHand(seconds++, "missed"));
    return hands;
}

inline std::vector<ParsedHand> joined(std::vector<ParsedHand> first, const std::vector<ParsedHand>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// Measures the way the evaluators do: the frequency counts the taken actions over the
// denominator; the event count is the evidence kept, which on a floor-only target are the
// missed actions. A gap metric ("gap" in the metric id) reads 10 points below the share.
class CountingMeasuring final : public LeakProgressTracker::Measuring {
public:
    GradingPolicy::Progress policy{0.8, 0.8, 0.8, 0.8, 1000, 5};
    std::optional<LeakThreshold> gradedThreshold; // the measured leak definition's target, when graded
    // Another way of grading the same spots, by its name: what it adds to every rate.
    std::string grading;
    double gradingOffset = 0;
    mutable std::vector<size_t> measuredHandCounts;
    mutable std::vector<std::vector<ParsedHand>> measuredHands;

    LeakMeasurer::Measurement measure(const LeakSpec& spec, const std::vector<ParsedHand>& hands,
                                      const std::string&) const override {
        measuredHandCounts.push_back(hands.size());
        measuredHands.push_back(hands);
        LeakSpec measured = spec;
        if (gradedThreshold) measured.threshold = *gradedThreshold;
        int64_t taken = 0;
        int64_t missed = 0;
        for (const auto& hand : hands) {
            if (hand.site == "taken") ++taken;
            if (hand.site == "missed") ++missed;
        }
        const int64_t sample = taken + missed;
        const bool floorOnly = measured.threshold.minExpected > 0 && measured.threshold.maxExpected >= 100;
        LeakMetricResult result;
        result.sampleSize = sample;
        result.frequency = sample == 0 ? 0 : static_cast<double>(taken) / static_cast<double>(sample) * 100.0;
        if (isGap(spec) && sample > 0) result.frequency -= 10;
        if (sample > 0) result.frequency += gradingOffset;
        result.eventCount = floorOnly ? missed : taken;
        return {measured, result};
    }
    GradingPolicy::Progress progressPolicy() const override { return policy; }
    bool valueIsShareOfSample(const LeakSpec& spec) const override { return !isGap(spec); }
    std::string definitionOf(const LeakSpec& spec) const override {
        return Measuring::definitionOf(spec) + grading;
    }

private:
    static bool isGap(const LeakSpec& spec) { return spec.metricId.find("gap") != std::string::npos; }
};

// A metric of the real engine that counts what the hands' sites say; "site_gap" reads 10
// points below that share and is not a share of its sample.
class HandSiteEvaluator final : public LeakMetricEvaluating {
public:
    explicit HandSiteEvaluator(double offset) : offset_(offset) {}
    // The event count follows the evaluators' convention: the missed actions on a floor-only
    // target, the taken ones otherwise.
    LeakMetricResult evaluate(const LeakSpec& spec, const LeakAnalysisSnapshot& snapshot) const override {
        int64_t taken = 0;
        int64_t missed = 0;
        for (const auto& [id, hand] : snapshot.handsByID) {
            if (hand.site == "taken") ++taken;
            if (hand.site == "missed") ++missed;
        }
        const bool floorOnly = spec.threshold.minExpected > 0 && spec.threshold.maxExpected >= 100;
        LeakMetricResult result;
        result.sampleSize = taken + missed;
        result.eventCount = floorOnly ? missed : taken;
        result.frequency = LeakMetricResult::rate(taken, result.sampleSize);
        if (result.sampleSize > 0) result.frequency += offset_;
        return result;
    }

private:
    double offset_;
};

// A real leak measurer over the given catalogue, the metrics "site_share" and "site_gap" and
// a rulebook whose only content is the progress tuning. With a strategy policy, "site_share"
// is one the policy grades.
inline LeakMeasurer siteMeasurer(std::vector<LeakSpec> specs, GradingPolicy::Progress progress,
                                 std::shared_ptr<const StrategyPolicyRecommending> policy = nullptr) {
    auto metric = [&policy](const char* id, double offset, bool isShare) {
        LeakMetricDefinition definition;
        definition.id = LeakMetricID(id);
        definition.evaluator = std::make_shared<const HandSiteEvaluator>(offset);
        definition.configValidator = LeakMetricConfigValidator::none();
        definition.presentation.valueIsShareOfSample = isShare;
        definition.isPolicySensitive = policy && isShare;
        return definition;
    };
    GradingRulebook rulebook;
    rulebook.policy.progress = progress;
    LeakMetricDefinitionRegistry metrics({metric("site_share", 0, true), metric("site_gap", -10, false)});
    metrics.strategyPolicy = std::move(policy);
    return LeakMeasurer(LeakSpecRegistry::build(std::move(specs), rulebook),
                        LeakMetricEngine(std::move(metrics), LeakOpportunityBuilder{{}, {}}), StatsService{nullptr});
}

} // namespace oxa::testing
