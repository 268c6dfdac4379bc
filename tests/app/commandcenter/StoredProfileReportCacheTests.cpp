// The profile report the coach's facts hold: answered at once from memory, read again on the
// worker pool only when the stored profiles moved, one scope at a time, the newest reading kept.

#include "app/commandcenter/StoredProfileReportCache.h"
#include "application/session/SessionTestSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSemaphore>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <stdexcept>

namespace oxa {
namespace {

using Version = DatabasePool::TableVersion;

// Reads give reports numbered in the order they were asked for, for the scope's hero; a scope
// whose hero is "broken" cannot be read.
// With `holdFirst`, the first reading waits for `gate`.
struct StoredProfiles {
    // Atomic because readings raise it on pool threads while the tests read it from their own.
    std::atomic<int> reads{0};
    // The closure from storedVersion() looks at this member on each call, so a test moves the
    // stored profiles by assigning here, and reset() leaves them without a version.
    std::optional<Version> version = Version{0, 1};
    bool holdFirst = false;
    // Starts with no permits, so acquire() blocks until a test releases one.
    QSemaphore gate;

    StoredProfileReportCache::Load load() {
        // The closure keeps a pointer to this object, which therefore has to outlive the readings
        // a test starts; as a fixture member it outlives the caches local to the test bodies.
        return [this](const AnalysisScope& scope) {
            // Counted before the wait and the throw, so a held or failed reading counts too, and
            // reads == 1 tells a test that the first one has begun.
            const int read = ++reads;
            if (holdFirst && read == 1) gate.acquire();
            if (scope.heroUsername == "broken") throw std::runtime_error("no such table: player_profile_snapshot");
            PlayerProfileReport report;
            // The reading's number travels as the hand count, so a report shows which reading
            // produced it.
            report.current.handsAnalyzed = read;
            return report;
        };
    }
    StoredProfileReportCache::StoredVersion storedVersion() {
        return [this] { return version; };
    }
};

// Keeps "no report" apart from any count, so one comparison checks both whether there is an answer
// and which reading gave it.
std::optional<int64_t> handsOf(const std::optional<PlayerProfileReport>& report) {
    if (!report) return std::nullopt;
    return report->current.handsAnalyzed;
}

// Until every reading started has landed.
void settleReadings() {
    for (int turn = 0; turn < 5; ++turn) {
        // The pool has to finish first: only then has each running reading posted its result for
        // processEvents() to deliver. Repeating the pair covers readings started while events are
        // handled.
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
    }
}

class StoredProfileReportCacheTest : public ::testing::Test {
protected:
    StoredProfileReportCacheTest() { testing::ensureApplication(); }

    StoredProfiles stored;
    const AnalysisScope ann{PokerIdentityID::generate(), "Ann", GameFormat::cash};
    const AnalysisScope bob{PokerIdentityID::generate(), "Bob", GameFormat::cash};
};

TEST_F(StoredProfileReportCacheTest, AnswersFromMemoryAndReadsAgainOnlyWhenTheStoredProfilesMoved) {
    StoredProfileReportCache cache(stored.load(), stored.storedVersion());
    int changes = 0;
    QObject::connect(&cache, &StoredProfileReportCache::changed, [&] { ++changes; });

    struct Step {
        const char* name;
        std::function<void()> before;
        const AnalysisScope* scope;
        std::optional<int64_t> answeredAtOnce;
        std::optional<int64_t> answeredOnceRead;
        int reads; // in all, once settled
        // Like reads, a running total since the start of the test, so a step that causes no
        // reading repeats the numbers of the step before.
        int changes;
    };
    // The steps share one cache and build on each other, so their order matters. For Bob the
    // version goes back to {0, 2}, under which Ann's second report was read, so the change of
    // scope alone calls for reading 3. The last step moves only the first number of the version,
    // and that is enough for reading 4.
    const std::vector<Step> steps{
        {"the first question: nothing held yet", [] {}, &ann, std::nullopt, 1, 1, 1},
        {"asked again, nothing moved: no reading", [] {}, &ann, 1, 1, 1, 1},
        {"a new profile stored: the old report until the new one is read",
         [&] { stored.version = Version{0, 2}; }, &ann, 1, 2, 2, 2},
        {"the stored profiles cannot be told apart now: what is held", [&] { stored.version.reset(); }, &ann, 2, 2,
         2, 2},
        {"another scope: never the other one's report", [&] { stored.version = Version{0, 2}; }, &bob, std::nullopt,
         3, 3, 3},
        {"another program wrote to the database", [&] { stored.version = Version{1, 2}; }, &bob, 3, 4, 4, 4},
    };
    for (const Step& step : steps) {
        step.before();
        EXPECT_EQ(handsOf(cache.report(*step.scope)), step.answeredAtOnce) << step.name;
        settleReadings();
        EXPECT_EQ(handsOf(cache.report(*step.scope)), step.answeredOnceRead) << step.name;
        // The second question could start a reading as well; settling again lets it show in the
        // totals below.
        settleReadings();
        EXPECT_EQ(stored.reads, step.reads) << step.name;
        EXPECT_EQ(changes, step.changes) << step.name;
    }
}

TEST_F(StoredProfileReportCacheTest, AReportThatCannotBeReadIsNoneUntilTheStoredProfilesMove) {
    StoredProfileReportCache cache(stored.load(), stored.storedVersion());
    const AnalysisScope broken{PokerIdentityID::generate(), "broken", GameFormat::cash};
    EXPECT_FALSE(cache.report(broken));
    settleReadings();
    // Asked under the same version {0, 1}, so the failure is remembered and no second reading
    // starts.
    EXPECT_FALSE(cache.report(broken));
    settleReadings();
    EXPECT_EQ(stored.reads, 1) << "a failed reading is not repeated on every question";
    // A new version makes the scope worth one more try; that fails too, so the answer stays none
    // while the count goes to 2.
    stored.version = Version{0, 2};
    EXPECT_FALSE(cache.report(broken));
    settleReadings();
    EXPECT_EQ(stored.reads, 2);
}

TEST_F(StoredProfileReportCacheTest, OnlyTheNewestReadingIsKept) {
    stored.holdFirst = true;
    StoredProfileReportCache cache(stored.load(), stored.storedVersion());
    int changes = 0;
    QObject::connect(&cache, &StoredProfileReportCache::changed, [&] { ++changes; });
    // Handles events until the condition holds or ten seconds pass. settleReadings() cannot serve
    // here, because it would wait for the reading that is held at the gate.
    const auto turnUntil = [](const std::function<bool()>& done) {
        QElapsedTimer timer;
        timer.start();
        while (!done() && timer.elapsed() < 10'000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        return done();
    };
    // The first reading is still under way when the stored profiles move again; the second lands
    // first, the first after it.
    cache.report(ann);
    // The version may move only once reading 1 is inside load(); otherwise the later question's
    // reading could take number 1 and be the one held.
    ASSERT_TRUE(turnUntil([&] { return stored.reads == 1; }));
    stored.version = Version{0, 2};
    cache.report(ann);
    // Each turn asks the cache again, but the version stands still, so these questions start no
    // further reading, as the total of 2 below confirms.
    ASSERT_TRUE(turnUntil([&] { return handsOf(cache.report(ann)) == 2; }));
    // Reading 1 now ends after reading 2 has been kept. Its report must be dropped without a
    // signal, hence one change for two readings.
    stored.gate.release();
    settleReadings();
    EXPECT_EQ(handsOf(cache.report(ann)), 2);
    EXPECT_EQ(stored.reads, 2);
    EXPECT_EQ(changes, 1);
}

TEST_F(StoredProfileReportCacheTest, AReadingThatLandsAfterTheCacheHasGoneTouchesNothing) {
    // Held by pointer so that the test can destroy the cache while its reading may still be queued
    // or running.
    auto cache = std::make_unique<StoredProfileReportCache>(stored.load(), stored.storedVersion());
    cache->report(ann);
    cache.reset();
    settleReadings();
    // The reading did run to its count, so its result had no cache left to land in when the events
    // were handled.
    EXPECT_EQ(stored.reads, 1);
}

} // namespace
} // namespace oxa
