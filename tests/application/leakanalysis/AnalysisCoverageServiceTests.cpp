/*
 * Checks which coverage checks a snapshot holds for one scope, in what order, and how each sample
 * compares with its minimum. Every test builds a service from its own list of specs over a fake
 * hand repository and a scripted evaluator. Scripts and failures have to be set on those fakes
 * before coverageSnapshot runs.
 */
#include "application/leakanalysis/AnalysisCoverageService.h"
#include "application/leakanalysis/LeakDetectionFixture.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

using testing::DetectionHarness;
using testing::makeSpec;
using testing::measured;

// GoogleTest creates a fresh fixture for each test, so recorded calls and scripted results do not
// carry over.
class AnalysisCoverageServiceTest : public ::testing::Test {
protected:
    // The service shares the fixture's fakes through shared_ptr, so a test can script the
    // evaluator first and inspect hands->calls() afterwards.
    AnalysisCoverageService serviceOver(std::vector<LeakSpec> specs, const LeakThresholdOverrideMap& overrides = {}) {
        return AnalysisCoverageService{hands, StatsService{hands},
                                       LeakSpecRegistry::build(std::move(specs), GradingRulebook{}, overrides),
                                       DetectionHarness::engineOver(evaluator), nullptr};
    }

    std::shared_ptr<testing::FakeHandRepository> hands = std::make_shared<testing::FakeHandRepository>();
    std::shared_ptr<testing::ScriptedEvaluator> evaluator = std::make_shared<testing::ScriptedEvaluator>();
    AnalysisScope cash{"Alice", GameFormat::cash};
};

// The only spec is for tournaments and the scope is cash. An empty call list shows that the
// service returns before reading any hands.
TEST_F(AnalysisCoverageServiceTest, AFormatWithoutSpecsAsksNothing) {
    const auto snapshot = serviceOver({makeSpec("mtt.a", 10, 30, 10, GameFormat::tournament)}).coverageSnapshot(cash);
    EXPECT_EQ(snapshot, (AnalysisCoverageSnapshot{GameFormat::cash, {}}));
    EXPECT_TRUE(hands->calls().empty());
}

// The mtt.a spec stands between cash.b and cash.c to show that other formats are left out without
// disturbing the order of the rest.
TEST_F(AnalysisCoverageServiceTest, ChecksFollowTheCatalogueAndCompareWithTheMinimumSample) {
    LeakMetricResult policyBacked = measured(12.5, 30);
    policyBacked.policyCoverage = LeakMetricPolicyCoverage{30, 4, "no_policy_recommendation"};
    policyBacked.diagnostics = LeakMetricDiagnostics{40, 34, 30, 30, 4, {{"unsupported_policy_target", 4}}};
    evaluator->script("cash.b", policyBacked);
    // 29 is one short of the minimum of 30, while cash.b has exactly 30. Together they pin the
    // boundary: a sample equal to the minimum is enough.
    evaluator->script("cash.c", measured(40, 29));
    // cash.a is not scripted: no hands, no sample.

    const auto snapshot = serviceOver({makeSpec("cash.a", 10, 30, 10), makeSpec("cash.b", 10, 30, 30),
                                       makeSpec("mtt.a", 10, 30, 10, GameFormat::tournament),
                                       makeSpec("cash.c", 10, 30, 30)})
                              .coverageSnapshot(cash);

    // Fatal on purpose of indexing: a wrong size must stop the test before checks[0] to checks[2]
    // are read.
    ASSERT_EQ(snapshot.checks.size(), 3u);
    EXPECT_EQ(snapshot.checks[0], (AnalysisCoverageCheck{"cash.a", GameFormat::cash, 0, 10, 0, {}, {}}));
    EXPECT_EQ(snapshot.checks[1], (AnalysisCoverageCheck{"cash.b", GameFormat::cash, 30, 30, 12.5,
                                                         policyBacked.policyCoverage, policyBacked.diagnostics}));
    EXPECT_TRUE(snapshot.checks[1].meetsMinimumSample());
    EXPECT_FALSE(snapshot.checks[2].meetsMinimumSample());
    const auto below = snapshot.checksBelowMinimumSample();
    ASSERT_EQ(below.size(), 2u);
    EXPECT_EQ(below[0].leakId, "cash.a");
    EXPECT_EQ(below[1].leakId, "cash.c");
}

// Only the third value is overridden, so the minimum goes from the spec's 10 to 200.
TEST_F(AnalysisCoverageServiceTest, AnOverrideRaisesTheMinimumSample) {
    LeakThresholdOverrideMap overrides;
    overrides["cash.a"] = LeakThresholdOverride{std::nullopt, std::nullopt, 200};
    const auto snapshot = serviceOver({makeSpec("cash.a", 10, 30, 10)}, overrides).coverageSnapshot(cash);
    ASSERT_EQ(snapshot.checks.size(), 1u);
    EXPECT_EQ(snapshot.checks[0].minSample, 200);
}

// The broken spec comes first, which shows that skipping it does not end the loop over the later
// ones.
TEST_F(AnalysisCoverageServiceTest, ASpecThatCannotBeMeasuredHasNoCheck) {
    const auto snapshot =
        serviceOver({makeSpec("cash.broken", 10, 30, 10, GameFormat::cash, "no_such_metric"), makeSpec("cash.a", 10, 30, 10)})
            .coverageSnapshot(cash);
    ASSERT_EQ(snapshot.checks.size(), 1u);
    EXPECT_EQ(snapshot.checks[0].leakId, "cash.a");
}

TEST_F(AnalysisCoverageServiceTest, HandRepositoryErrorsAreRethrown) {
    hands->failOn("fetchHands");
    EXPECT_THROW(serviceOver({makeSpec("cash.a", 10, 30, 10)}).coverageSnapshot(cash), testing::InjectedFailure);
}

} // namespace
} // namespace oxa
