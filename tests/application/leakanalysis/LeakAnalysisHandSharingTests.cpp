// One analysis of a scope reads its hands once: detection, the progress of the leaks it finds
// and the profile rebuild all work on that one read.

#include "application/analysis/LeakOpportunityAnalyzing.h"
#include "application/leakanalysis/LeakDetectionFixture.h"
#include "application/leakanalysis/PostImportAnalysisService.h"
#include "application/leakanalysis/PostImportFakes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>

namespace oxa {
namespace {

using testing::DetectionHarness;
using testing::makeSpec;
using testing::measured;
using testing::storedHand;

// Remembers the ids of the hands of every profile rebuild, in the order given.
class HandRecordingProfileService final : public PlayerProfileMaintaining {
public:
    void loadProfileReport(const AnalysisScope&) override {}
    PlayerProfileReport rebuildProfileSnapshot(const AnalysisScope&, const std::vector<ParsedHand>& hands) override {
        std::vector<Uuid> ids;
        for (const auto& hand : hands) ids.push_back(hand.id);
        std::lock_guard lock(mutex);
        rebuilds.push_back(std::move(ids));
        return {};
    }
    std::mutex mutex;
    std::vector<std::vector<Uuid>> rebuilds;
};

// Counts how many hands the opportunity analysis sees.
class CountingAnalyzer final : public LeakOpportunityAnalyzing {
public:
    using LeakOpportunityAnalyzing::opportunities;
    std::vector<LeakOpportunity> opportunities(const AnalyzedHand&) const override {
        ++handsSeen;
        return {};
    }
    mutable std::atomic<int> handsSeen{0};
};

long fetches(const testing::FakeHandRepository& hands) {
    const auto calls = hands.calls();
    return std::count(calls.begin(), calls.end(), "fetchHands");
}

class LeakAnalysisHandSharingTest : public ::testing::Test {
protected:
    LeakAnalysisHandSharingTest() {
        harness.evaluator->script("cash.a", measured(50, 40));
        // Newest first as the repository answers, with two hands of one time kept in their order.
        for (const double timestamp : {300.0, 100.0, 200.0, 200.0})
            harness.hands->add(storedHand("Alice", GameFormat::cash, std::nullopt, timestamp));
        harness.hands->add(storedHand("Alice", GameFormat::tournament));
    }

    std::vector<Uuid> fetchedIds(GameFormat format) {
        std::vector<Uuid> ids;
        for (const auto& hand : harness.hands->fetchHands(HandAnalysisQuery{AnalysisScope("Alice", format)}))
            ids.push_back(hand.id);
        harness.hands->clearCalls();
        return ids;
    }

    DetectionHarness harness{{makeSpec("cash.a", 10, 30, 10)}};
    std::shared_ptr<HandRecordingProfileService> profile = std::make_shared<HandRecordingProfileService>();
    PostImportAnalysisService service{AnalysisScopeResolver{harness.hands}, harness.service, profile,
                                      std::make_shared<testing::RecordingObservationSource>()};
};

TEST_F(LeakAnalysisHandSharingTest, TheProfileIsRebuiltFromTheHandsDetectionReadInTheirFetchedOrder) {
    const auto cashIds = fetchedIds(GameFormat::cash);
    const auto tournamentIds = fetchedIds(GameFormat::tournament);

    service.analyzeHeroAfterImportNow(5, std::string("Alice"), {GameFormat::cash, GameFormat::tournament});

    // The cash scope has a definition, so detection read its hands; the tournament scope has
    // none, so its hands are read for the profile alone. Either way one read per scope.
    EXPECT_EQ(fetches(*harness.hands), 2);
    ASSERT_EQ(profile->rebuilds.size(), 2u);
    EXPECT_EQ(profile->rebuilds[0], cashIds);
    EXPECT_EQ(profile->rebuilds[1], tournamentIds);
}

TEST_F(LeakAnalysisHandSharingTest, RecalculatingReadsEachScopeOnce) {
    const auto cashIds = fetchedIds(GameFormat::cash);
    service.recalculateLeaksNow(std::string("Alice"));
    EXPECT_EQ(fetches(*harness.hands), 2);
    ASSERT_FALSE(profile->rebuilds.empty());
    EXPECT_EQ(profile->rebuilds[0], cashIds);
}

TEST_F(LeakAnalysisHandSharingTest, DetectionHandsBackTheHandsAsFetched) {
    const auto cashIds = fetchedIds(GameFormat::cash);
    std::optional<std::vector<ParsedHand>> readHands;
    harness.service.detectLeaks(AnalysisScope("Alice", GameFormat::cash), false, readHands);
    ASSERT_TRUE(readHands);
    std::vector<Uuid> ids;
    for (const auto& hand : *readHands) ids.push_back(hand.id);
    EXPECT_EQ(ids, cashIds);

    harness.service.detectLeaks(AnalysisScope("Nobody", GameFormat::tournament), false, readHands);
    EXPECT_FALSE(readHands); // no definition of the format: nothing read
}

// The baseline of a newly detected leak is measured on all the scope's hands, which detection
// has just measured: it reuses that snapshot instead of analysing the hands again.
TEST(LeakDetectionProgress, ANewLeaksBaselineReusesTheDetectionSnapshot) {
    auto evaluator = std::make_shared<testing::ScriptedEvaluator>();
    auto analyzer = std::make_shared<CountingAnalyzer>();
    LeakMetricEngine engine = DetectionHarness::engineOver(evaluator);
    engine.opportunityBuilder.analyzers = {analyzer};
    auto hands = std::make_shared<testing::FakeHandRepository>();
    auto leaks = std::make_shared<testing::FakeLeakRepository>();
    testing::SteppingClock clock;
    const LeakDetectionService service(hands, leaks, StatsService{hands},
                                       LeakSpecRegistry::build({makeSpec("cash.a", 10, 30, 10)}, GradingRulebook{}),
                                       engine, [&clock] { return clock(); });
    evaluator->script("cash.a", measured(50, 40));
    for (const double timestamp : {300.0, 100.0, 200.0})
        hands->add(storedHand("Alice", GameFormat::cash, std::nullopt, timestamp));

    const auto events = service.detectLeaks(AnalysisScope("Alice", GameFormat::cash), false);

    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(analyzer->handsSeen.load(), 3);
    const auto rows = leaks->rows();
    ASSERT_EQ(rows.size(), 1u);
    ASSERT_TRUE(rows[0].progress);
    ASSERT_EQ(rows[0].progress->episodes.size(), 1u);
    const auto& episode = rows[0].progress->episodes[0];
    EXPECT_EQ(episode.baselineDate, Date{300});
    EXPECT_EQ(episode.baseline.value, 50);
    EXPECT_EQ(episode.baseline.sampleSize, 40);
}

} // namespace
} // namespace oxa
