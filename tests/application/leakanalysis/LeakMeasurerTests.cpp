/*
 * Checks that the measurer builds the snapshot of a hand list once and reuses it for the leak
 * definitions measured on that list. A scripted evaluator supplies results by definition id, while
 * a counting analyzer, put in place of the engine's own, records the hands it sees. With three
 * hands in the fixture, the count divided by three tells how many snapshots were built.
 */
#include "application/analysis/LeakOpportunityAnalyzing.h"
#include "application/leakanalysis/LeakDetectionFixture.h"
#include "application/leakanalysis/LeakMeasurer.h"
#include "application/leakmetric/LeakMetricEngineError.h"

#include <gtest/gtest.h>

#include <atomic>

namespace oxa {
namespace {

using testing::makeSpec;
using testing::measured;

// Counts how often a snapshot is built, hand by hand.
class MeasurerCountingAnalyzer final : public LeakOpportunityAnalyzing {
public:
    using LeakOpportunityAnalyzing::opportunities;
    std::vector<LeakOpportunity> opportunities(const AnalyzedHand&) const override {
        ++handsSeen;
        return {};
    }
    // Mutable because the interface method is const, and atomic so that the count holds even if
    // hands are analysed in parallel.
    mutable std::atomic<int> handsSeen{0};
};

ParsedHand hand() {
    ParsedHand parsed;
    parsed.id = Uuid::random();
    parsed.heroUsername = "Alice";
    return parsed;
}

class LeakMeasurerTest : public ::testing::Test {
protected:
    LeakMeasurer measurerOver(std::vector<LeakSpec> specs) {
        LeakMetricEngine engine = testing::DetectionHarness::engineOver(evaluator);
        // Replaces the whole list, so no other analyzer runs and handsSeen grows by one per hand
        // and snapshot.
        engine.opportunityBuilder.analyzers = {analyzer};
        return LeakMeasurer(LeakSpecRegistry::build(std::move(specs), GradingRulebook{}), engine,
                            StatsService{nullptr});
    }

    std::shared_ptr<testing::ScriptedEvaluator> evaluator = std::make_shared<testing::ScriptedEvaluator>();
    std::shared_ptr<MeasurerCountingAnalyzer> analyzer = std::make_shared<MeasurerCountingAnalyzer>();
    std::vector<ParsedHand> hands{hand(), hand(), hand()};
};

TEST_F(LeakMeasurerTest, ABatchSharesOneSnapshotAmongSpecsOfTheSameHands) {
    const auto a = makeSpec("cash.a", 10, 30, 10);
    const auto b = makeSpec("cash.b", 10, 30, 10);
    evaluator->script("cash.a", measured(12, 3));
    evaluator->script("cash.b", measured(40, 3));
    const auto measurements = measurerOver({a, b}).measure({a, b}, hands, "Alice");
    ASSERT_EQ(measurements.size(), 2u);
    EXPECT_EQ(measurements[0].spec.id, "cash.a");
    EXPECT_EQ(measurements[1].result.frequency, 40);
    // Three hands seen for two definitions; a snapshot for each would give six.
    EXPECT_EQ(analyzer->handsSeen.load(), 3);
}

TEST_F(LeakMeasurerTest, TheCacheKeyIsTheOrderedHandList) {
    const auto a = makeSpec("cash.a", 10, 30, 10);
    const auto measurer = measurerOver({a});
    LeakMeasurer::SnapshotCache cache;
    const GradingTally tally;
    measurer.measure(a, hands, "Alice", tally, cache);
    measurer.measure(a, hands, "Alice", tally, cache);
    EXPECT_EQ(cache.size(), 1u);
    std::vector<ParsedHand> reordered{hands[2], hands[0], hands[1]};
    measurer.measure(a, reordered, "Alice", tally, cache);
    EXPECT_EQ(cache.size(), 2u);
    // Three from the first call, none from the repeat and three for the reordered list, which
    // holds the same hands but is another key.
    EXPECT_EQ(analyzer->handsSeen.load(), 6);
}

TEST_F(LeakMeasurerTest, AnUnknownMetricFailsAfterFillingTheCache) {
    const auto broken = makeSpec("cash.broken", 10, 30, 10, GameFormat::cash, "no_such_metric");
    const auto measurer = measurerOver({broken});
    LeakMeasurer::SnapshotCache cache;
    try {
        measurer.measure(broken, hands, "Alice", GradingTally{}, cache);
        FAIL() << "expected unsupportedMetric";
    } catch (const LeakMetricEngineError& error) {
        EXPECT_EQ(error.errorCase(), LeakMetricEngineError::Case::unsupportedMetric);
        EXPECT_EQ(error.description(), "Leak 'cash.broken' references unsupported metric 'no_such_metric'.");
    }
    // The snapshot goes in before the metric is rejected, so it stays in the cache after the
    // error.
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_THROW(measurer.measure({makeSpec("cash.a", 10, 30, 10), broken}, hands, "Alice"), LeakMetricEngineError);
}

TEST_F(LeakMeasurerTest, AnEmptyHandListMeasuresNothing) {
    const auto a = makeSpec("cash.a", 10, 30, 10);
    const auto measurements = measurerOver({a}).measure({a}, {}, "Alice");
    // No hands still give one entry per definition, with a sample of zero instead of an omission
    // or an error.
    ASSERT_EQ(measurements.size(), 1u);
    EXPECT_EQ(measurements[0].result.sampleSize, 0);
    EXPECT_EQ(measurements[0].spec.threshold.minSample, 10);
}

} // namespace
} // namespace oxa
