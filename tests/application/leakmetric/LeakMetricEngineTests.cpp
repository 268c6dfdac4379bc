/*
 * These tests pin how metric ids are looked up, how configurations are refused and how rate
 * results and their evidence are put together. A stub evaluator with a fixed result and a call
 * counter stands behind a real registry and engine, so a test can tell a refusal made before
 * evaluation from a result passed through. The engine cases build on one fixture, while the
 * evidence, result, registry and family cases call their functions directly. Specs and decisions
 * come from the shared fixtures header, where two separate decisions have different random ids and
 * so count as different evidence.
 */
#include "application/leakmetric/LeakMetricEngine.h"
#include "application/leakmetric/LeakMetricEvidence.h"
#include "application/strategy/StrategyPolicyEngine.h"
#include "LeakMetricFixtures.h"

#include <gtest/gtest.h>

#include <atomic>

namespace oxa {
namespace {

using namespace oxa::testing;

// Returns a fixed result and counts its calls, so a test sees whether the engine reached it.
class CountingEvaluator final : public LeakMetricEvaluating {
public:
    explicit CountingEvaluator(LeakMetricResult result) : result_(std::move(result)) {}
    LeakMetricResult evaluate(const LeakSpec&, const LeakAnalysisSnapshot&) const override {
        ++calls;
        return result_;
    }
    // Mutable because evaluate is const and still has to count. The tests read it through the
    // shared pointer they keep after handing the evaluator to a registry.
    mutable std::atomic<int> calls{0};

private:
    LeakMetricResult result_;
};

// Builds the smallest definition a registry takes. The id "gap_metric" is the one whose value is
// not a share of its sample; any other id gets true, which the registry test below relies on.
LeakMetricDefinition definitionFor(const char* id, std::shared_ptr<const LeakMetricEvaluating> evaluator,
                                   LeakMetricConfigValidator validator = LeakMetricConfigValidator::none()) {
    LeakMetricDefinition definition;
    definition.id = id;
    definition.evaluator = std::move(evaluator);
    definition.configValidator = std::move(validator);
    // The id is wrapped in a std::string so that the text is compared, not two pointers.
    definition.presentation.valueIsShareOfSample = std::string(id) != "gap_metric";
    return definition;
}

// The leading :: is needed: inside oxa, plain testing finds oxa::testing, the fixtures namespace,
// before GoogleTest's. GoogleTest builds a new fixture for each test, so the call counter starts
// at 0 every time.
struct EngineFixture : ::testing::Test {
    std::shared_ptr<CountingEvaluator> evaluator = std::make_shared<CountingEvaluator>(LeakMetricResult(
        250, 3, LeakSampleKind::hands, 7, {decision(ActionType::fold).evidenceSpot}, std::nullopt, std::nullopt));
    // Declared after the evaluator because members are initialised in declaration order and the
    // registry copies that pointer. The street validator lets a test make a known metric fail on
    // its configuration alone.
    LeakMetricEngine engine{LeakMetricDefinitionRegistry({definitionFor("street_metric", evaluator,
                                                                        LeakMetricConfigValidator::street())}),
                            LeakOpportunityBuilder{}};
};

// A trailing space or a change of case makes an id unknown: nothing is trimmed or folded. The
// message repeats the id as given, so "STREET_METRIC" yields "Leak 'test.STREET_METRIC' references
// unsupported metric 'STREET_METRIC'."
TEST_F(EngineFixture, LooksMetricIdsUpExactlyAndQuotesThemVerbatim) {
    for (const std::string metricId : {"street_metric ", "STREET_METRIC", "Street_metric", ""}) {
        const auto spec = metricSpec(metricId);
        try {
            engine.validate(spec);
            // FAIL returns from the test body, so the first id wrongly accepted also ends the
            // loop.
            FAIL() << "accepted '" << metricId << "'";
        } catch (const LeakMetricEngineError& error) {
            EXPECT_EQ(error.errorCase(), LeakMetricEngineError::Case::unsupportedMetric);
            EXPECT_EQ(error.description(),
                      "Leak 'test." + metricId + "' references unsupported metric '" + metricId + "'.");
        }
        // evaluate has to refuse the same ids itself, without relying on the caller to have called
        // validate first.
        EXPECT_THROW(engine.evaluate(spec, LeakAnalysisSnapshot{}), LeakMetricEngineError);
    }
    EXPECT_EQ(evaluator->calls, 0);
}

TEST_F(EngineFixture, InvalidConfigurationFailsBeforeTheEvaluatorRunsWithTheValidatorsMessage) {
    const auto spec = metricSpec("street_metric", LeakMetricConfig{.street = "Turn"});
    // Filled in the catch block. If validate threw nothing it would stay empty and the comparison
    // after the block would fail, which is why this try needs no FAIL of its own.
    std::string validateMessage;
    try {
        engine.validate(spec);
    } catch (const LeakMetricEngineError& error) {
        validateMessage = error.description();
        EXPECT_EQ(error.errorCase(), LeakMetricEngineError::Case::invalidMetricConfiguration);
        // The reason is the validator's bare text; the description wraps it with the leak id, the
        // metric id and a closing full stop.
        EXPECT_EQ(error.reason(), "unsupported street 'Turn'");
    }
    EXPECT_EQ(validateMessage,
              "Leak 'test.street_metric' metric 'street_metric' has invalid configuration: unsupported street 'Turn'.");
    try {
        engine.evaluate(spec, LeakAnalysisSnapshot{});
        FAIL() << "evaluated an invalid configuration";
    } catch (const LeakMetricEngineError& error) {
        // Both entry points must give the same text for the same bad spec.
        EXPECT_EQ(error.description(), validateMessage);
    }
    EXPECT_EQ(evaluator->calls, 0);
}

TEST_F(EngineFixture, ReturnsTheEvaluatorsResultUnchanged) {
    // 250 percent and an event count that is not the evidence length: the engine clamps and
    // recounts nothing.
    const auto result = engine.evaluate(metricSpec("street_metric", LeakMetricConfig{.street = "flop"}), {});
    EXPECT_EQ(evaluator->calls, 1);
    EXPECT_EQ(result.frequency, 250);
    EXPECT_EQ(result.sampleSize, 3);
    EXPECT_EQ(result.sampleKind, LeakSampleKind::hands);
    EXPECT_EQ(result.eventCount, 7);
    // One spot next to an event count of 7 shows that the two numbers travel separately once a
    // count is given.
    EXPECT_EQ(result.evidenceSpots.size(), 1u);
    EXPECT_FALSE(result.policyCoverage);
    EXPECT_FALSE(result.diagnostics);
}

// The hand carries nothing but an id, enough to see it indexed in the snapshot. The analyzer count
// belongs to the builder the engine gets when it is made from a policy alone, so adding or
// removing an analyzer there changes the 5.
TEST(LeakMetricEngine, MakeSnapshotForwardsToTheOpportunityBuilder) {
    const LeakMetricEngine engine(std::make_shared<const StrategyPolicyEngine>());
    PlayerStats stats;
    stats.vpip = 31;
    ParsedHand hand;
    hand.id = Uuid::random();
    const auto snapshot = engine.makeSnapshot(stats, {hand});
    EXPECT_EQ(snapshot.stats.vpip, 31);
    EXPECT_EQ(snapshot.handsByID.count(hand.id), 1u);
    EXPECT_EQ(engine.opportunityBuilder.analyzers.size(), 5u);
}

TEST(LeakMetricResult, AnOmittedEventCountIsTheNumberOfEvidenceSpots) {
    const LeakMetricResult result(10, 4, LeakSampleKind::opportunities, std::nullopt,
                                  {decision(ActionType::call).evidenceSpot, decision(ActionType::call).evidenceSpot});
    EXPECT_EQ(result.eventCount, 2);
    // An empty sample has a rate of 0 instead of a division by zero. Rates are percentages: 2 of 3
    // gives about 66.67.
    EXPECT_EQ(LeakMetricResult::rate(0, 0), 0);
    EXPECT_DOUBLE_EQ(LeakMetricResult::rate(2, 3), 200.0 / 3);
}

TEST(LeakMetricEvidence, KeepsTheFirstSpotOfEachHandActionAndKindInOrder) {
    const auto first = decision(ActionType::fold, Street::flop, DecisionOpportunityKind::facingAggression);
    const auto second = decision(ActionType::call, Street::turn, DecisionOpportunityKind::facingAggression);
    // A copy keeps the hand id, action id and kind, the three things that identify a decision, so
    // it counts as a repeat of the first spot.
    auto repeated = first.evidenceSpot;
    repeated.potBeforeDecisionBB = 12; // other details do not make it another decision
    const auto otherKind = first.withKind(DecisionOpportunityKind::facingOpen).evidenceSpot;

    const std::vector<LeakEvidenceSpot> spots{second.evidenceSpot, first.evidenceSpot, repeated, otherKind,
                                              second.evidenceSpot};
    const auto unique = LeakMetricEvidence::unique(spots);
    // Of the five spots, the third repeats the second and the fifth repeats the first, which
    // leaves three in order of first appearance.
    ASSERT_EQ(unique.size(), 3u);
    EXPECT_EQ(unique[0], second.evidenceSpot);
    EXPECT_EQ(unique[1], first.evidenceSpot);
    EXPECT_EQ(unique[2], otherKind);

    // Spots given up are moved into the same list, whatever stands where.
    const std::vector<std::vector<LeakEvidenceSpot>> lists{
        spots, {}, {first.evidenceSpot}, {repeated, first.evidenceSpot, repeated}, {first.evidenceSpot, otherKind}};
    // The inner std::vector(list) is a temporary copy, so the call may move spots out of it while
    // list stays whole for the second call.
    for (const auto& list : lists) EXPECT_EQ(LeakMetricEvidence::unique(std::vector(list)), LeakMetricEvidence::unique(list));
    // The count of distinct spots is the length of that list, the repeats apart or not.
    for (const auto& list : lists)
        EXPECT_EQ(LeakMetricEvidence::distinctCount(list), static_cast<int64_t>(LeakMetricEvidence::unique(list).size()));
}

// A target is floor-only when its minimum is above 0 and its maximum is at least 100. So 0.1 to
// 150 qualifies, 50 to 99.9 fails on the maximum and 0 to 100 on the minimum.
TEST(LeakMetricEvidence, FloorOnlyTargets) {
    struct Case {
        double min, max;
        bool floorOnly;
    };
    for (const auto& c : {Case{50, 100, true}, Case{0.1, 150, true}, Case{50, 99.9, false}, Case{0, 100, false},
                          Case{0, 30, false}}) {
        EXPECT_EQ(LeakMetricEvidence::targetIsFloorOnly(LeakThreshold{c.min, c.max, 0}), c.floorOnly)
            << c.min << "-" << c.max;
    }
}

TEST(LeakMetricResult, RateResultTakesTheMissedActionsOnAFloorOnlyTarget) {
    const auto bet = decision(ActionType::bet).evidenceSpot;
    const auto check = decision(ActionType::check).evidenceSpot;
    // Two events in a sample of 4 give 50 percent, but the evidence is de-duplicated, so the same
    // bet listed twice leaves one spot and an event count of 1.
    const auto ceiling = LeakMetricResult::rateResult(metricSpec("m", std::nullopt, 0, 30), 4, {bet, bet}, {check});
    EXPECT_EQ(ceiling.frequency, 50); // both events count in the rate
    EXPECT_EQ(ceiling.sampleSize, 4);
    EXPECT_EQ(ceiling.evidenceSpots, std::vector<LeakEvidenceSpot>{bet});
    EXPECT_EQ(ceiling.eventCount, 1);

    // The target changes which side is shown as evidence, not the rate: it is still 2 of 4, but
    // the spot listed is now the check that missed the bet.
    const auto floor = LeakMetricResult::rateResult(metricSpec("m", std::nullopt, 50, 100), 4, {bet, bet}, {check});
    EXPECT_EQ(floor.frequency, 50);
    EXPECT_EQ(floor.evidenceSpots, std::vector<LeakEvidenceSpot>{check});
    EXPECT_EQ(floor.eventCount, 1);

    // A maximum of 99.9 falls just short of floor-only, so the events are the evidence again.
    const auto nearFloor = LeakMetricResult::rateResult(metricSpec("m", std::nullopt, 50, 99.9), 4, {bet}, {check});
    EXPECT_EQ(nearFloor.evidenceSpots, std::vector<LeakEvidenceSpot>{bet});
}

TEST(LeakMetricDefinitionRegistry, LooksUpExactlyAndAnswersShareOfSampleForUnknownMetrics) {
    const auto evaluator = std::make_shared<CountingEvaluator>(LeakMetricResult{});
    const LeakMetricDefinitionRegistry registry({definitionFor("cbet_rate", evaluator), definitionFor("gap_metric", evaluator)});
    EXPECT_TRUE(registry.definition("cbet_rate"));
    EXPECT_FALSE(registry.definition("CBET_RATE"));
    EXPECT_FALSE(registry.definition("cbet_rate "));
    EXPECT_EQ(registry.supportedMetricIDs(), (std::set<std::string>{"cbet_rate", "gap_metric"}));
    EXPECT_TRUE(registry.valueIsShareOfSample(metricSpec("cbet_rate")));
    EXPECT_FALSE(registry.valueIsShareOfSample(metricSpec("gap_metric")));
    // An id the registry does not know is answered with true and no exception, unlike validate on
    // the engine.
    EXPECT_TRUE(registry.valueIsShareOfSample(metricSpec("unknown_metric")));
}

// The repeat is refused while the registry is being constructed, so no registry with an ambiguous
// id comes into being.
TEST(LeakMetricDefinitionRegistry, RefusesARepeatedId) {
    const auto evaluator = std::make_shared<CountingEvaluator>(LeakMetricResult{});
    EXPECT_THROW(LeakMetricDefinitionRegistry({definitionFor("a", evaluator), definitionFor("a", evaluator)}),
                 std::invalid_argument);
}

TEST(LeakMetricFamily, RawValuesRoundTripAndOtherTextIsNoFamily) {
    for (const auto family : {LeakMetricFamily::preflop, LeakMetricFamily::cbet, LeakMetricFamily::postflop,
                              LeakMetricFamily::position, LeakMetricFamily::tournament})
        EXPECT_EQ(leakMetricFamilyFromRaw(rawValue(family)), family);
    // The round trip alone would still pass if both directions changed together; this line fixes
    // the text itself.
    EXPECT_EQ(rawValue(LeakMetricFamily::cbet), "cbet");
    for (const char* text : {"Preflop", "preflop ", "", "gap"}) EXPECT_FALSE(leakMetricFamilyFromRaw(text)) << text;
}

} // namespace
} // namespace oxa
