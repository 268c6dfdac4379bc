/*
 * Checks how fresh measurements are merged into stored leaks. A typical test stores a leak in a
 * fake repository, turns measured numbers into an evaluation, runs the merge and compares the
 * stored rows and returned events. The cases run from new detections through lifecycle changes,
 * retirement and retests to failing reads, writes and progress updates. The shared definition has
 * bounds of 10 to 30 and a minimum sample of 100, so 50 at 200 spots is detected and 20 is not.
 * For a leak already stored, a reanalysis refreshes numbers but neither changes the status nor
 * ends a retest.
 */
#include "application/leakanalysis/LeakDetectionFixture.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

using testing::DetectionHarness;
using testing::InjectedFailure;
using testing::makeSpec;
using testing::measured;
using testing::storedLeak;

const AnalysisScope scope("Alice", GameFormat::cash);

// The merge with a progress update that leaves a visible mark (an empty progress record), so a
// test can tell the leak before and after the update.
class LeakMergeTest : public ::testing::Test {
protected:
    LeakMergeTest() { reset(); }

    // A fresh service over empty repositories, for each case of a table.
    void reset() {
        // Replaces service, repositories and clock together, so references obtained through h()
        // before this call are left dangling.
        harness_ = std::make_unique<DetectionHarness>(std::vector<LeakSpec>{spec});
        progressUpdates = 0;
    }
    DetectionHarness& h() { return *harness_; }
    const DetectionHarness& h() const { return *harness_; }

    LeakEvaluation evaluation(const LeakMetricResult& result, const LeakSpec& measuredSpec) const {
        // A clock of its own, so that building an evaluation takes no reading from the harness
        // clock; tests peek at that one to know the time the merge will use.
        testing::SteppingClock clock(900'000'000);
        auto detected = LeakDetectionService::detectedLeak(measuredSpec, result, scope, [&clock] { return clock(); });
        return LeakEvaluation{measuredSpec, result, detected};
    }
    LeakEvaluation evaluation(const LeakMetricResult& result) const { return evaluation(result, spec); }

    std::vector<LeakEvent> merge(const std::vector<LeakEvaluation>& evaluations, bool isReanalysis = false) {
        return h().service.mergeWithStoredLeaks(evaluations, scope, isReanalysis,
                                                    [this](const Leak& leak, const LeakSpec&) {
                                                        ++progressUpdates;
                                                        Leak updated = leak;
                                                        updated.progress = LeakProgress{};
                                                        return updated;
                                                    });
    }
    Leak stored(LeakLifecycle status, double frequency = 40, int64_t sampleSize = 100) {
        Leak leak = storedLeak(scope, spec.id, status, frequency, sampleSize);
        h().leaks->store(leak);
        return leak;
    }
    // Dereferences without a check, so a row for the definition must exist.
    Leak row() const { return *h().leaks->row(spec.id); }

    LeakSpec spec = makeSpec("preflop.x", 10, 30, 100);
    std::unique_ptr<DetectionHarness> harness_;
    int progressUpdates = 0;
};

TEST_F(LeakMergeTest, ANewDetectionIsInsertedWithItsProgressAndReported) {
    for (bool isReanalysis : {false, true}) {
        SCOPED_TRACE(isReanalysis ? "reanalysis" : "import");
        reset();
        const auto events = h().service.mergeWithStoredLeaks(
            {evaluation(measured(50, 200))}, scope, isReanalysis, [](const Leak& leak, const LeakSpec&) {
                Leak updated = leak;
                updated.progress = LeakProgress{};
                return updated;
            });
        ASSERT_EQ(events.size(), 1u);
        const auto& saved = std::get<LeakEventDetected>(events[0]).leak;
        EXPECT_TRUE(saved.progress.has_value());
        // The returned event and the stored row hold the same leak, progress included: the update
        // runs before the one save, and no second write follows.
        EXPECT_EQ(h().leaks->rows(), std::vector<Leak>{saved});
        EXPECT_EQ(h().leaks->calls(), (std::vector<std::string>{"fetchAllLeaks", "saveLeak"}));
    }
}

TEST_F(LeakMergeTest, NothingStoredAndNothingDetectedWritesNothing) {
    // 20 lies inside 10 to 30, so the evaluation carries no detection.
    EXPECT_TRUE(merge({evaluation(measured(20, 200))}).empty());
    EXPECT_EQ(h().leaks->calls(), std::vector<std::string>{"fetchAllLeaks"});
    EXPECT_TRUE(merge({}).empty());
}

TEST_F(LeakMergeTest, LifecycleWhenDetectedAgain) {
    struct Case {
        LeakLifecycle stored;
        LeakLifecycle expected;
        bool transitions;
    };
    // A new or resolved leak that is detected again becomes recurring. A recurring one already has
    // that status, and an improving one is not set back by a detection alone, so neither gives an
    // event.
    const std::vector<Case> cases{
        {LeakLifecycle::new_, LeakLifecycle::recurring, true},
        {LeakLifecycle::resolved, LeakLifecycle::recurring, true},
        {LeakLifecycle::recurring, LeakLifecycle::recurring, false},
        {LeakLifecycle::improving, LeakLifecycle::improving, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(rawValue(c.stored)));
        reset();
        const Leak before = stored(c.stored);
        const Date now = h().clock->peek();
        const auto events = merge({evaluation(measured(55, 300))});
        const Leak after = row();
        EXPECT_EQ(after.status, c.expected);
        EXPECT_EQ(after.severity, LeakSeverity::high);
        EXPECT_EQ(after.frequency, 55);
        EXPECT_EQ(after.sampleSize, 300);
        // 55 lies 25 above the upper bound and gives 2.5; in the retirement cases below, 45 lies
        // 15 above it and gives 1.5.
        EXPECT_DOUBLE_EQ(after.estimatedCostBBPer100, 2.5);
        EXPECT_EQ(after.analysisVersion, 4);
        EXPECT_TRUE(after.progress.has_value());
        EXPECT_EQ(after.detectedDate, before.detectedDate);
        EXPECT_EQ(after.drillsCompleted, before.drillsCompleted);
        if (c.transitions) {
            EXPECT_EQ(after.lastUpdated, now);
            ASSERT_EQ(events.size(), 1u);
            const auto& event = std::get<LeakEventTransitioned>(events[0]);
            EXPECT_EQ(event.from, c.stored);
            EXPECT_EQ(event.to, LeakLifecycle::recurring);
            EXPECT_FALSE(event.leak.progress.has_value()); // the leak before the progress update
            EXPECT_EQ(event.leak.status, LeakLifecycle::recurring);
        } else {
            // The numbers were refreshed all the same; lastUpdated follows the change of status
            // here, not the new measurement.
            EXPECT_EQ(after.lastUpdated, before.lastUpdated);
            EXPECT_TRUE(events.empty());
        }
    }
}

TEST_F(LeakMergeTest, NoLongerDetectedKeepsItsStatusAtLowSeverity) {
    const Leak before = stored(LeakLifecycle::new_);
    auto fresh = measured(20, 250, 0); // inside the bounds, no evidence
    EXPECT_TRUE(merge({evaluation(fresh)}).empty());
    const Leak after = row();
    // Being back inside the bounds does not resolve the leak; it takes a finished retest, as in
    // RetestOutcomes, to do that.
    EXPECT_EQ(after.status, LeakLifecycle::new_);
    EXPECT_EQ(after.severity, LeakSeverity::low);
    EXPECT_EQ(after.estimatedCostBBPer100, 0);
    EXPECT_EQ(after.frequency, 20);
    EXPECT_DOUBLE_EQ(after.confidence, 0.5);
    EXPECT_EQ(after.evidenceSpots, before.evidenceSpots); // no new evidence keeps the stored one
    EXPECT_EQ(after.lastUpdated, before.lastUpdated);
    EXPECT_EQ(progressUpdates, 1);
}

TEST_F(LeakMergeTest, OutdatedLeaksWithoutEnoughSampleRetire) {
    struct Case {
        const char* name;
        std::optional<int64_t> version;
        bool retired;
        bool written;
        bool retiredAfter;
    };
    // Retiring a live row takes both an outdated or absent version and a sample below the minimum,
    // here 60 of 100. A row already retired at version 4 is left alone; one at version 3 takes the
    // new numbers and version but stays retired.
    const std::vector<Case> cases{
        {"current leak, small sample: refreshed", 4, false, true, false},
        {"version 3, small sample: retired", 3, false, true, true},
        {"no version, small sample: retired", std::nullopt, false, true, true},
        {"retired at version 4: untouched", 4, true, false, true},
        {"retired at version 3: refreshed and kept retired", 3, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        Leak before = storedLeak(scope, spec.id, LeakLifecycle::recurring);
        before.analysisVersion = c.version;
        before.isRetired = c.retired;
        h().leaks->store(before);

        EXPECT_TRUE(merge({evaluation(measured(45, 60))}).empty()); // outside, but below the minimum sample
        const Leak after = row();
        if (!c.written) {
            EXPECT_EQ(after, before);
            continue;
        }
        EXPECT_EQ(after.isRetired, c.retiredAfter);
        EXPECT_EQ(after.analysisVersion, 4);
        EXPECT_EQ(after.sampleSize, 60);
        EXPECT_DOUBLE_EQ(after.estimatedCostBBPer100, 1.5);
        EXPECT_EQ(after.status, before.status);
        // Retiring keeps the old severity and makes no progress update.
        EXPECT_EQ(after.severity, c.retiredAfter ? before.severity : LeakSeverity::low);
        EXPECT_EQ(progressUpdates, c.retiredAfter ? 0 : 1);
    }
}

TEST_F(LeakMergeTest, ARetiredLeakDetectedAgainComesBack) {
    Leak before = storedLeak(scope, spec.id, LeakLifecycle::resolved);
    before.isRetired = true;
    h().leaks->store(before);
    const auto events = merge({evaluation(measured(50, 200))});
    // 50 at 200 spots is a full detection, which clears the flag and also moves resolved to
    // recurring.
    EXPECT_FALSE(row().isRetired);
    EXPECT_EQ(row().status, LeakLifecycle::recurring);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_TRUE(std::holds_alternative<LeakEventTransitioned>(events[0]));
}

TEST_F(LeakMergeTest, ReanalysisOnlyRefreshesNumbers) {
    Leak before = stored(LeakLifecycle::new_);
    before.analysisVersion = 3;
    h().leaks->updateLeak(before);
    EXPECT_TRUE(merge({evaluation(measured(50, 200))}, true).empty());
    const Leak after = row();
    // The same measurement outside a reanalysis would turn this leak recurring and give an event.
    EXPECT_EQ(after.status, LeakLifecycle::new_);
    EXPECT_EQ(after.lastUpdated, before.lastUpdated);
    EXPECT_EQ(after.frequency, 50);
    EXPECT_EQ(after.analysisVersion, 4);
    EXPECT_TRUE(after.progress.has_value());
}

TEST_F(LeakMergeTest, StoredLeaksOfOtherSpecsAreNeverTouched) {
    // No evaluation names this leak, so the merge has no measurement for it; that must not be
    // taken as a leak no longer detected.
    const Leak other = storedLeak(scope, "postflop.other", LeakLifecycle::new_);
    h().leaks->store(other);
    merge({evaluation(measured(50, 200))});
    EXPECT_EQ(h().leaks->row("postflop.other"), other);
}

TEST_F(LeakMergeTest, TwoStoredRowsOfOneLeakIdUpdateTheCurrentOne) {
    Leak retired = storedLeak(scope, spec.id, LeakLifecycle::recurring);
    retired.isRetired = true;
    retired.lastUpdated = Date{750'000'000};
    h().leaks->store(retired);
    const Leak current = stored(LeakLifecycle::recurring);
    merge({evaluation(measured(50, 200))});
    // Rows are told apart by their own id, since both share the leak id that row() looks up.
    for (const auto& leak : h().leaks->rows()) {
        if (leak.id == retired.id) {
            EXPECT_EQ(leak, retired);
        }
        if (leak.id == current.id) {
            EXPECT_EQ(leak.frequency, 50);
        }
    }
}

// A leak in a running retest, as training left it.
Leak awaitingRetest(double startFrequency, int64_t startSample, std::optional<int64_t> target) {
    Leak leak = storedLeak(scope, "preflop.x", LeakLifecycle::recurring, startFrequency, startSample);
    leak.fixState = LeakFixState::awaitingRetest;
    leak.retestStartFrequency = startFrequency;
    leak.retestStartSampleSize = startSample;
    leak.retestStartEventCount = 48;
    // Without a target the merge takes the additional sample from the definition.
    leak.retestTargetAdditionalSample = target;
    return leak;
}

TEST_F(LeakMergeTest, RetestWaitsForItsAdditionalSample) {
    const Leak before = awaitingRetest(40, 120, 50);
    h().leaks->store(before);
    // The retest began at 120 and needs 50 more: 169 is one short, and 170 completes it below.
    EXPECT_TRUE(merge({evaluation(measured(25, 169))}).empty());
    const Leak waiting = row();
    EXPECT_EQ(waiting.fixState, LeakFixState::awaitingRetest);
    EXPECT_EQ(waiting.status, before.status);
    EXPECT_EQ(waiting.retestStartSampleSize, 120);
    EXPECT_EQ(waiting.lastUpdated, before.lastUpdated);
    // Waiting does not freeze the row: its numbers are refreshed while the retest's start values
    // stay, as the final comparison needs them.
    EXPECT_EQ(waiting.sampleSize, 169);

    const auto events = merge({evaluation(measured(25, 170))});
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(std::get<LeakEventRetested>(events[0]).outcome, LeakRetestOutcome::resolved);
}

TEST_F(LeakMergeTest, RetestTargetFallsBackToTheSpec) {
    // The leak definition asks for 50 more; a stored target of 0 completes on the next run even after the
    // sample shrank.
    struct Case {
        std::optional<int64_t> target;
        int64_t sample;
        bool completes;
    };
    // From a start of 100, a sample of 149 is one short of the 50 more and 150 meets it. The last
    // case, at 80, is also below the minimum sample of 100, so completing a retest does not depend
    // on that minimum.
    for (const auto& c : std::vector<Case>{{std::nullopt, 149, false}, {std::nullopt, 150, true}, {0, 80, true}}) {
        reset();
        h().leaks->store(awaitingRetest(40, 100, c.target));
        EXPECT_EQ(merge({evaluation(measured(25, c.sample))}).size(), c.completes ? 1u : 0u) << c.sample;
    }
}

TEST_F(LeakMergeTest, RetestOutcomes) {
    struct Case {
        const char* name;
        double start;
        double now;
        LeakRetestOutcome outcome;
        LeakLifecycle status;
    };
    // The gap to the bounds of 10 to 30 helps to read the outcomes: 40 is 10 above, 35 is 5 above
    // and 5 is 5 below, so both count as improved although 5 lies on the other side. A start at 20
    // has no gap to close, so ending at 35 counts as unchanged and the leak stays recurring.
    const std::vector<Case> cases{
        {"back inside", 40, 25, LeakRetestOutcome::resolved, LeakLifecycle::resolved},
        {"closer to the target", 40, 35, LeakRetestOutcome::improved, LeakLifecycle::improving},
        {"closer by less than the tolerance", 40, 39.9999995, LeakRetestOutcome::unchanged, LeakLifecycle::recurring},
        {"too low now, but closer", 40, 5, LeakRetestOutcome::improved, LeakLifecycle::improving},
        {"started inside", 20, 35, LeakRetestOutcome::unchanged, LeakLifecycle::recurring},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        const Leak before = awaitingRetest(c.start, 120, 50);
        h().leaks->store(before);
        // Compared twice below: the row's lastUpdated and the record's completedAt must both equal
        // this reading.
        const Date completedAt = h().clock->peek();

        const auto events = merge({evaluation(measured(c.now, 200))});

        ASSERT_EQ(events.size(), 1u);
        const auto& event = std::get<LeakEventRetested>(events[0]);
        EXPECT_EQ(event.outcome, c.outcome);
        EXPECT_FALSE(event.leak.progress.has_value());
        const Leak after = row();
        EXPECT_EQ(after.status, c.status);
        EXPECT_EQ(after.fixState, LeakFixState::awareness);
        // The start values live on in the history record checked below, so nothing of the finished
        // retest remains in the leak's own retest fields.
        EXPECT_FALSE(after.retestStartFrequency || after.retestStartSampleSize || after.retestStartEventCount ||
                     after.retestTargetAdditionalSample);
        EXPECT_EQ(after.lastUpdated, completedAt);
        ASSERT_EQ(after.retestHistory.size(), 1u);
        const LeakRetestRecord& record = after.retestHistory[0];
        EXPECT_EQ(record.trainedAt, before.lastTrainedDate);
        EXPECT_EQ(record.completedAt, completedAt);
        EXPECT_EQ(record.outcome, c.outcome);
        EXPECT_EQ(record.start, (LeakMeasurement{c.start, 120, 48}));
        // The 1 is the event count that measured gives when no third argument is passed, against
        // 48 at the start.
        EXPECT_EQ(record.end, (LeakMeasurement{c.now, 200, 1}));
    }
}

TEST_F(LeakMergeTest, RetestUnderReanalysisWaits) {
    const Leak before = awaitingRetest(40, 120, 50);
    h().leaks->store(before);
    // 500 is far above the 170 that would complete the retest, so the reanalysis flag alone holds
    // it back.
    EXPECT_TRUE(merge({evaluation(measured(25, 500))}, true).empty());
    EXPECT_EQ(row().fixState, LeakFixState::awaitingRetest);
    EXPECT_TRUE(row().retestHistory.empty());
}

TEST_F(LeakMergeTest, AWriteErrorKeepsTheEarlierWrites) {
    const LeakSpec first = makeSpec("a.first", 10, 30, 10);
    const LeakSpec second = makeSpec("a.second", 10, 30, 10);
    const LeakSpec third = makeSpec("a.third", 10, 30, 10);
    // Lets the first save pass and fails the second. Evaluations are written one by one in the
    // order given, and an error does not undo the rows already saved.
    h().leaks->failOn("saveLeak", 1);
    EXPECT_THROW(merge({evaluation(measured(50, 100), first), evaluation(measured(50, 100), second),
                        evaluation(measured(50, 100), third)}),
                 InjectedFailure);
    const auto rows = h().leaks->rows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].leakId, "a.first");
}

TEST_F(LeakMergeTest, AStoredLeakReadErrorWritesNothing) {
    h().leaks->failOn("fetchAllLeaks");
    EXPECT_THROW(merge({evaluation(measured(50, 200))}), InjectedFailure);
    // Without the stored rows the merge cannot tell a new leak from a known one, so the read error
    // ends it before any write.
    EXPECT_EQ(h().leaks->calls(), std::vector<std::string>{"fetchAllLeaks"});
}

TEST_F(LeakMergeTest, AProgressUpdateThatFailsLeavesTheLeakWithoutNewProgress) {
    stored(LeakLifecycle::new_);
    // The lambda names its return type because its body only throws, and void would be deduced
    // otherwise.
    const auto events = h().service.mergeWithStoredLeaks(
        {evaluation(measured(50, 200))}, scope, false,
        [](const Leak&, const LeakSpec&) -> Leak { throw InjectedFailure("measurement failed"); });
    ASSERT_EQ(events.size(), 1u);
    // The failure costs only the progress: status, numbers and event are kept, and the leak is
    // noted as skipped.
    EXPECT_EQ(row().status, LeakLifecycle::recurring);
    EXPECT_EQ(row().frequency, 50);
    EXPECT_FALSE(row().progress.has_value());
    ASSERT_EQ(h().skippedLeaks().size(), 1u);
    EXPECT_EQ(h().skippedLeaks()[0].leakId, spec.id);
}

} // namespace
} // namespace oxa
