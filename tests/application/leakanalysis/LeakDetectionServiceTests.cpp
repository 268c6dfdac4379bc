/*
 * Covers leak detection in three layers: the pure rule that turns one measurement into a leak, the
 * check for stored leaks that need a new analysis, and the full run that measures a scope and
 * merges the outcome into the repository. The rule tests pass a spec, a result and a clock
 * straight to a static function. The other tests use the harness and judge a run by its events,
 * the rows left behind, the repository calls and the leaks that were skipped. A recurring concern
 * is that trouble with one leak stays with that leak, while a repository error ends the run.
 */
#include "application/leakanalysis/LeakDetectionFixture.h"
#include "application/leakanalysis/LeakDetectionServiceError.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace oxa {
namespace {

using testing::DetectionHarness;
using testing::InjectedFailure;
using testing::makeSpec;
using testing::measured;
using testing::storedLeak;

// The username must match the one the hands are stored under, or an analysis of this scope would
// not be about them.
const AnalysisScope cashScope("Alice", GameFormat::cash);

// Walks the edges of a target of 10 to 30 with a minimum sample of 100. The minimum itself is
// enough, and a value must leave the target by more than a tiny tolerance: 0.0000005 beyond a
// bound is still inside, 0.00001 beyond is not. NaN must not count as outside.
TEST(LeakDetectionRuleTest, BoundsSampleAndTolerance) {
    struct Case {
        const char* name;
        double frequency;
        int64_t sampleSize;
        bool detected;
        double deviation; // when detected
    };
    const std::vector<Case> cases{
        {"sample one below the minimum", 50, 99, false, 0},
        {"sample equal to the minimum", 50, 100, true, 20},
        {"within the tolerance above", 30.0000005, 100, false, 0},
        {"just beyond the tolerance above", 30.00001, 100, true, 0.00001},
        {"below the lower bound", 4, 100, true, 6},
        {"within the tolerance below", 10 - 0.0000005, 100, false, 0},
        {"inside", 20, 1000, false, 0},
        {"not a number", std::numeric_limits<double>::quiet_NaN(), 1000, false, 0},
    };
    testing::SteppingClock clock;
    const LeakDetectionService::Clock now = [&clock] { return clock(); };
    const LeakSpec spec = makeSpec("preflop.x", 10, 30, 100);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto leak = LeakDetectionService::detectedLeak(spec, measured(c.frequency, c.sampleSize), cashScope, now);
        ASSERT_EQ(leak.has_value(), c.detected);
        if (!leak) continue;
        // The cost is a tenth of the distance to the violated bound: 50 is 20 above 30, which
        // gives 2.0, and 4 is 6 below 10, which gives 0.6.
        EXPECT_NEAR(leak->estimatedCostBBPer100, c.deviation * 0.1, 1e-12);
        // The measured value is stored unrounded, so exact equality is right here.
        EXPECT_EQ(leak->frequency, c.frequency);
    }
}

TEST(LeakDetectionRuleTest, BothSidesOutsideUseTheDistanceAboveTheUpperBound) {
    // A target whose bounds cross: 35 is 15 above the upper bound and 5 below the lower one.
    testing::SteppingClock clock;
    // With the bounds at 40 and 20 both comparisons hold. The upper one decides: 15 gives a cost
    // of 1.5 and high, where 5 would give 0.5 and medium.
    const auto leak = LeakDetectionService::detectedLeak(makeSpec("x", 40, 20, 0), measured(35, 10), cashScope,
                                                         [&clock] { return clock(); });
    ASSERT_TRUE(leak);
    EXPECT_DOUBLE_EQ(leak->estimatedCostBBPer100, 1.5);
    EXPECT_EQ(leak->severity, LeakSeverity::high);
}

TEST(LeakDetectionRuleTest, ConfidenceGrowsToOneAtFiveHundred) {
    testing::SteppingClock clock;
    const LeakDetectionService::Clock now = [&clock] { return clock(); };
    // The minimum sample of 1 keeps the sample check out of the way, so that only the confidence
    // varies.
    const LeakSpec spec = makeSpec("x", 10, 30, 1);
    // Confidence is the sample divided by 500 and capped: 250 gives 0.5, while 5000 gives 1 and
    // not 10.
    for (const auto& [sample, confidence] : std::vector<std::pair<int64_t, double>>{{250, 0.5}, {500, 1}, {5000, 1}})
        EXPECT_DOUBLE_EQ(LeakDetectionService::detectedLeak(spec, measured(50, sample), cashScope, now)->confidence,
                         confidence);
}

TEST(LeakDetectionRuleTest, ANewLeakCarriesTheScopeTheMeasurementAndVersionFour) {
    testing::SteppingClock clock;
    const auto id = PokerIdentityID::generate();
    const AnalysisScope scope(id, "Nick", GameFormat::tournament);
    // Three spots against a sample of 200, so the checks below can tell the event count from the
    // sample size.
    const auto result = measured(50, 200, 3);
    const auto leak = LeakDetectionService::detectedLeak(makeSpec("mtt.x", 10, 30, 100, GameFormat::tournament),
                                                         result, scope, [&clock] { return clock(); });
    ASSERT_TRUE(leak);
    EXPECT_EQ(leak->pokerIdentityID, id);
    EXPECT_EQ(leak->heroUsername, "Nick");
    EXPECT_EQ(leak->gameFormat, GameFormat::tournament);
    EXPECT_EQ(leak->leakId, "mtt.x");
    EXPECT_EQ(leak->status, LeakLifecycle::new_);
    EXPECT_EQ(leak->fixState, LeakFixState::awareness);
    // The order depends on the detected date being read first; reading the clock once for both
    // would make them equal.
    EXPECT_LT(leak->detectedDate, leak->lastUpdated); // two readings of the clock
    EXPECT_EQ(leak->severity, LeakSeverity::high);
    EXPECT_EQ(leak->targetBounds, (LeakTargetBounds{10, 30}));
    EXPECT_EQ(leak->sampleSize, 200);
    EXPECT_EQ(leak->sampleKind, LeakSampleKind::opportunities);
    EXPECT_EQ(leak->eventCount, 3);
    EXPECT_EQ(leak->evidenceSpots.storage(), result.evidenceSpots);
    // Written as a number on purpose: raising the version must be a deliberate change that also
    // touches this test.
    EXPECT_EQ(leak->analysisVersion, 4);
    EXPECT_EQ(leak->drillsCompleted, 0);
    // Training and retest data belong to later stages, so a fresh leak starts without them.
    EXPECT_FALSE(leak->trainingAccuracy || leak->lastTrainedDate || leak->retestStartFrequency ||
                 leak->retestTargetAdditionalSample || leak->progress);
    EXPECT_TRUE(leak->retestHistory.empty());
    EXPECT_FALSE(leak->isRetired);
}

TEST(LeakDetectionRuleTest, ADetectionWithoutEvidenceIsAnError) {
    testing::SteppingClock clock;
    try {
        // A value of 0 is 10 below the lower bound, and the minimum sample of 0 lets a sample of 0
        // pass. The rule therefore fires, and only the lack of spots stands in the way.
        LeakDetectionService::detectedLeak(makeSpec("preflop.x", 10, 30, 0), measured(0, 0, 0), cashScope,
                                           [&clock] { return clock(); });
        FAIL() << "expected detectedLeakMissingEvidence";
    } catch (const LeakDetectionServiceError& error) {
        EXPECT_EQ(error.errorCase(), LeakDetectionServiceError::Case::detectedLeakMissingEvidence);
        EXPECT_EQ(error.description(), "Detected leak 'preflop.x' produced no evidence spots.");
    }
}

// The choice depends on the band minimums, not on their position in the list. For a distance of 7
// the bands at 0 and 5 qualify and the larger one gives medium; a distance equal to a minimum
// already belongs to that band. When no band qualifies, as with an empty list or NaN, the answer
// is low.
TEST(LeakSeverityTest, TheLargestBandNotAboveTheDeviationWins) {
    using Bands = std::vector<LeakSeverityBand>;
    // The same three bands in falling and in mixed order, so a search that relies on sorted input
    // gives itself away.
    const Bands ordered{{10, LeakSeverity::high}, {5, LeakSeverity::medium}, {0, LeakSeverity::low}};
    const Bands shuffled{{5, LeakSeverity::medium}, {0, LeakSeverity::low}, {10, LeakSeverity::high}};
    struct Case {
        Bands bands;
        double deviation;
        LeakSeverity expected;
    };
    const std::vector<Case> cases{
        {ordered, 7, LeakSeverity::medium},
        {shuffled, 7, LeakSeverity::medium},
        {shuffled, 10, LeakSeverity::high},
        {shuffled, 0, LeakSeverity::low},
        {{{10, LeakSeverity::high}, {5, LeakSeverity::medium}}, 3, LeakSeverity::low},
        {{}, 50, LeakSeverity::low},
        {ordered, std::numeric_limits<double>::quiet_NaN(), LeakSeverity::low},
        {{{5, LeakSeverity::high}, {5, LeakSeverity::medium}}, 6, LeakSeverity::high}, // equal minimums keep order
    };
    for (const auto& c : cases) EXPECT_EQ(leakSeverity(c.bands, c.deviation), c.expected) << c.deviation;
}

TEST(LeakDetectionErrorTest, InvalidSpecificationsText) {
    // The messages are joined with a comma and a final full stop is added, so a last message with
    // its own full stop ends in two.
    EXPECT_EQ(LeakDetectionServiceError::invalidLeakSpecifications({"A.", "B."}).description(),
              "Invalid leak specifications found: A., B..");
}

// The specs hold one obstacle each: another format, planned status, or a metric that is not
// registered. Only cash.a and cash.b can ask for a new analysis of the cash scope.
class NeedsReanalysisTest : public ::testing::Test {
protected:
    NeedsReanalysisTest()
        : harness({makeSpec("cash.a", 10, 30, 10), makeSpec("cash.b", 10, 30, 10),
                   makeSpec("mtt.a", 10, 30, 10, GameFormat::tournament), plannedSpec(),
                   makeSpec("cash.broken", 10, 30, 10, GameFormat::cash, "no_such_metric")}) {}

    static LeakSpec plannedSpec() {
        auto spec = makeSpec("cash.planned", 10, 30, 10);
        spec.status = LeakStatus::planned;
        return spec;
    }
    // A version of nullopt stands for a row that carries no analysis version at all.
    void store(const std::string& leakId, std::optional<int64_t> version, bool retired = false,
               const AnalysisScope& scope = cashScope) {
        auto leak = storedLeak(scope, leakId, LeakLifecycle::recurring);
        leak.analysisVersion = version;
        leak.isRetired = retired;
        harness.leaks->store(leak);
    }
    DetectionHarness harness;
};

// A stored leak counts as outdated when its version is absent or below the current 4. It must also
// be unretired, in the scope's format, and have an implemented spec with a known metric. Without
// those last conditions the answer could stay true for ever, since a new run would not bring such
// a row up to date.
TEST_F(NeedsReanalysisTest, OutdatedCurrentLeaksOfImplementedSpecs) {
    struct Case {
        const char* name;
        std::string leakId;
        std::optional<int64_t> version;
        bool retired;
        bool expected;
    };
    const std::vector<Case> cases{
        {"version 3", "cash.a", 3, false, true},
        {"no version", "cash.b", std::nullopt, false, true},
        {"current version", "cash.a", 4, false, false},
        {"retired", "cash.a", 3, true, false},
        {"planned spec", "cash.planned", 3, false, false},
        {"other format", "mtt.a", 3, false, false},
        {"no longer in the catalogue", "cash.gone", 3, false, false},
        {"spec that cannot be measured", "cash.broken", 3, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A harness per case, because one outdated row left over from an earlier case would make
        // the later answers true.
        DetectionHarness fresh({makeSpec("cash.a", 10, 30, 10), makeSpec("cash.b", 10, 30, 10),
                                makeSpec("mtt.a", 10, 30, 10, GameFormat::tournament), plannedSpec(),
                                makeSpec("cash.broken", 10, 30, 10, GameFormat::cash, "no_such_metric")});
        auto leak = storedLeak(cashScope, c.leakId, LeakLifecycle::recurring);
        leak.analysisVersion = c.version;
        leak.isRetired = c.retired;
        // storedLeak() took the cash format from the scope, so the row has to be moved to the
        // tournament format by hand.
        if (c.leakId == "mtt.a") leak.gameFormat = GameFormat::tournament;
        fresh.leaks->store(leak);
        EXPECT_EQ(fresh.service.needsReanalysis(cashScope), c.expected);
    }
}

TEST_F(NeedsReanalysisTest, StoredLeakQueriesAndErrors) {
    // An empty repository has nothing outdated, which is a different question from whether there
    // is anything stored; callers need both answers.
    EXPECT_FALSE(harness.service.needsReanalysis(cashScope));
    EXPECT_TRUE(harness.service.hasNoStoredLeaks(cashScope));
    store("cash.a", 4);
    EXPECT_FALSE(harness.service.hasNoStoredLeaks(cashScope));
    // Both queries read through fetchLeaks, and neither may turn a failed read into a plain yes or
    // no.
    harness.leaks->failOn("fetchLeaks");
    EXPECT_THROW(harness.service.needsReanalysis(cashScope), InjectedFailure);
    EXPECT_THROW(harness.service.hasNoStoredLeaks(cashScope), InjectedFailure);
}


TEST(LeakDetectionServiceTest, AFormatWithoutSpecsReadsNothing) {
    // The tournament leak definition cannot be measured, yet a cash analysis neither fails nor reads.
    DetectionHarness harness({makeSpec("mtt.broken", 10, 30, 10, GameFormat::tournament, "no_such_metric")});
    // The specs are narrowed to the scope's format first. With none left the run ends before it
    // touches a repository, and the unknown metric of the other format does not matter.
    EXPECT_TRUE(harness.service.detectLeaks(cashScope, false).empty());
    EXPECT_TRUE(harness.hands->calls().empty());
    EXPECT_TRUE(harness.leaks->calls().empty());
}

// Runs the same analysis twice on unchanged measurements. The first run creates the row as new,
// the second finds it again and moves it to recurring instead of adding a row.
TEST(LeakDetectionServiceTest, DetectsAndStoresThenRecognisesTheLeakAgain) {
    DetectionHarness harness({makeSpec("cash.a", 10, 30, 10), makeSpec("cash.b", 10, 30, 10)});
    harness.hands->add(testing::storedHand("Alice", GameFormat::cash, std::nullopt, 2));
    harness.hands->add(testing::storedHand("Alice", GameFormat::cash, std::nullopt, 1));
    harness.evaluator->script("cash.a", measured(50, 40));
    // 20 lies inside the target of 10 to 30, so this leak is measured but gives neither an event
    // nor a row.
    harness.evaluator->script("cash.b", measured(20, 40));

    const auto first = harness.service.detectLeaks(cashScope, false);
    ASSERT_EQ(first.size(), 1u);
    const auto* detected = std::get_if<LeakEventDetected>(&first[0]);
    ASSERT_TRUE(detected);
    EXPECT_EQ(detected->leak.leakId, "cash.a");
    EXPECT_EQ(harness.leaks->rows().size(), 1u);
    // The event carries the leak exactly as stored, so a listener need not read it again.
    EXPECT_EQ(harness.leaks->rows()[0], detected->leak);

    const auto second = harness.service.detectLeaks(cashScope, false);
    ASSERT_EQ(second.size(), 1u);
    const auto* transitioned = std::get_if<LeakEventTransitioned>(&second[0]);
    ASSERT_TRUE(transitioned);
    EXPECT_EQ(transitioned->from, LeakLifecycle::new_);
    EXPECT_EQ(transitioned->to, LeakLifecycle::recurring);
    EXPECT_EQ(harness.leaks->rows().size(), 1u);
    EXPECT_TRUE(harness.skippedLeaks().empty());
}

// Failures are collected per leak through the skip callback, and the run goes on with the next
// spec.
TEST(LeakDetectionServiceTest, OneBadLeakNeverStopsTheScope) {
    // An unknown metric, a detection without evidence, and a healthy leak that is still found.
    DetectionHarness harness({makeSpec("cash.unknown", 10, 30, 10, GameFormat::cash, "no_such_metric"),
                              makeSpec("cash.noEvidence", 10, 30, 0), makeSpec("cash.good", 10, 30, 10)});
    harness.hands->add(testing::storedHand("Alice", GameFormat::cash, std::nullopt, 1));
    // Kept as a copy to compare with later: a leak that could not be judged must leave its stored
    // row exactly as it was.
    const Leak untouched = storedLeak(cashScope, "cash.noEvidence", LeakLifecycle::recurring);
    harness.leaks->store(untouched);
    // 0 is below the target and the sample passes the minimum of 0, so the rule fires with no
    // spots to support it.
    harness.evaluator->script("cash.noEvidence", measured(0, 5, 0));
    harness.evaluator->script("cash.good", measured(50, 40));

    const auto events = harness.service.detectLeaks(cashScope, false);

    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(std::get<LeakEventDetected>(events[0]).leak.leakId, "cash.good");
    EXPECT_EQ(harness.leaks->row("cash.noEvidence"), untouched);
    // The skipped leaks come in the order of the specs, with the spec that cannot be measured
    // first.
    const auto skipped = harness.skippedLeaks();
    ASSERT_EQ(skipped.size(), 2u);
    EXPECT_EQ(skipped[0].leakId, "cash.unknown");
    EXPECT_EQ(skipped[0].message, "Leak 'cash.unknown' references unsupported metric 'no_such_metric'.");
    EXPECT_EQ(skipped[1].leakId, "cash.noEvidence");
    EXPECT_EQ(skipped[1].message, "Detected leak 'cash.noEvidence' produced no evidence spots.");
}

// Having no hands is not the same as having no specs: the run still goes through its stored leaks.
// The unscripted result has a sample of 0, so the row drops from 100 to 0 and from high to low,
// but it is not retired and no event is raised.
TEST(LeakDetectionServiceTest, AScopeWithoutHandsStillRefreshesItsStoredLeaks) {
    DetectionHarness harness({makeSpec("cash.a", 10, 30, 10)});
    harness.leaks->store(storedLeak(cashScope, "cash.a", LeakLifecycle::recurring));
    EXPECT_TRUE(harness.service.detectLeaks(cashScope, false).empty());
    const auto row = harness.leaks->row("cash.a");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->sampleSize, 0);
    EXPECT_EQ(row->severity, LeakSeverity::low);
    EXPECT_FALSE(row->isRetired);
}

// A result that detects no leak refreshes the evidence of its stored leak, current or retired by an
// older analysis, and without a stored leak leaves nothing behind; the merge releases its spots
// then, which must change no row.
TEST(LeakDetectionServiceTest, ResultsWithoutADetectionRefreshOnlyTheEvidenceOfTheirStoredLeaks) {
    // One spec for each outcome: a current row, a retired row, no row at all, and a leak that
    // fires.
    DetectionHarness harness(
        {makeSpec("cash.current", 10, 30, 10), makeSpec("cash.retired", 10, 30, 10), makeSpec("cash.none", 10, 30, 10),
         makeSpec("cash.fires", 10, 30, 10)});
    harness.hands->add(testing::storedHand("Alice", GameFormat::cash, std::nullopt, 1));
    harness.leaks->store(storedLeak(cashScope, "cash.current", LeakLifecycle::recurring));
    Leak retired = storedLeak(cashScope, "cash.retired", LeakLifecycle::recurring);
    retired.isRetired = true;
    // One version behind, so the retired row looks like the work of an older analysis.
    retired.analysisVersion = LeakDetectionService::analysisVersion - 1;
    harness.leaks->store(retired);
    // The results have random spots, so each row can match only the result scripted for it. The
    // value 20 is inside the target, and the retired leak's sample of 5 is also below its minimum
    // of 10.
    const LeakMetricResult current = measured(20, 40, 3);
    const LeakMetricResult refreshed = measured(20, 5, 2);
    const LeakMetricResult fires = measured(50, 40, 2);
    harness.evaluator->script("cash.current", current);
    harness.evaluator->script("cash.retired", refreshed);
    harness.evaluator->script("cash.none", measured(20, 40, 4));
    harness.evaluator->script("cash.fires", fires);

    const auto events = harness.service.detectLeaks(cashScope, false);

    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(std::get<LeakEventDetected>(events[0]).leak.leakId, "cash.fires");
    // Two rows were stored beforehand and cash.fires adds the third; cash.none adds nothing in
    // spite of its four spots.
    EXPECT_EQ(harness.leaks->rows().size(), 3u);
    EXPECT_FALSE(harness.leaks->row("cash.none"));
    for (const auto& [leakId, spots] : {std::pair{"cash.current", current.evidenceSpots},
                                        std::pair{"cash.retired", refreshed.evidenceSpots},
                                        std::pair{"cash.fires", fires.evidenceSpots}}) {
        SCOPED_TRACE(leakId);
        const auto row = harness.leaks->row(leakId);
        ASSERT_TRUE(row);
        EXPECT_EQ(row->evidenceSpots.storage(), spots);
    }
    // New evidence and a new sample size reach the retired row without bringing it back.
    EXPECT_TRUE(harness.leaks->row("cash.retired")->isRetired);
    EXPECT_EQ(harness.leaks->row("cash.retired")->sampleSize, 5);
}

TEST(LeakDetectionServiceTest, AHandRepositoryErrorWritesNothing) {
    DetectionHarness harness({makeSpec("cash.a", 10, 30, 10)});
    // Scripted to fire, so that a run which carried on after the error would have a leak to store.
    harness.evaluator->script("cash.a", measured(50, 40));
    harness.hands->failOn("fetchHands");
    EXPECT_THROW(harness.service.detectLeaks(cashScope, false), InjectedFailure);
    // The leak repository is not even read, which shows that the hands are fetched first and the
    // error leaves the run at once.
    EXPECT_TRUE(harness.leaks->calls().empty());
}

} // namespace
} // namespace oxa
