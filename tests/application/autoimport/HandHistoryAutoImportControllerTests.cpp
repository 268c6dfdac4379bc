/*
 * Drives the auto-import controller against a hand-fed watcher, a clock that moves on request and
 * a recorder that can hold scans open. A batch runs through the watcher's handler and the event
 * loop, starts a quiet period on the scheduler, and advancing the scheduler to its end starts the
 * scan. The scan's outcome then decides whether watching goes on, whether a queued rescan starts
 * and which notice is published. Published notices collect in a list, where nullopt means the
 * shown notice was cleared. With hold set, an outcome reaches the controller when the test calls
 * finish, so tests can act while a scan is still running.
 */
#include "application/autoimport/HandHistoryAutoImportController.h"

#include "application/autoimport/AutoImportFakes.h"
#include "application/autoimport/HandHistoryDirectoryWatcherError.h"
#include "application/leakanalysis/TaskRunner.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <stdexcept>

namespace oxa {
namespace {

using namespace std::chrono_literals;
using testing::ManualScheduler;
using testing::ScanRecorder;
using testing::WatcherLog;
using Notice = HandHistoryAutoImportNotice;
using Outcome = HandHistoryAutoImportScanOutcome;
using Tone = HandHistoryAutoImportNoticeTone;
using Trigger = HandHistoryAutoImportTrigger;

// In nanoseconds, equal to the 2s the tests advance by. The scheduler runs a call due exactly at
// the target time, so advance(2s) right after a batch is just enough to start the scan.
constexpr uint64_t twoSeconds = 2'000'000'000;

// The identifier is fixed, so separate calls to joe() compare equal; checks such as
// suspendedConfiguration() == joe() rely on that.
PokerIdentity stars(std::string label) {
    return PokerIdentity{PokerIdentityID{*Uuid::parse("6F1C5A52-0F43-4C5B-9D0E-2B8A4C1E7D10")}, PokerSiteID::pokerStars,
                         std::move(label), std::string("Joe")};
}

HandHistoryAutoImportConfiguration joe() { return {"Joe", "/hands/stars", stars("Main")}; }
// Differs from joe() in name and folder and has no poker identity, so switching to it counts as a
// new configuration, not as a rename.
HandHistoryAutoImportConfiguration ann() { return {"Ann", "/hands/other", std::nullopt}; }

// Tests hand this to the controller inside a scan outcome, so finding it in notices shows that the
// outcome's own notice was published unchanged.
const Notice imported{Tone::success, "Auto-import complete",
                      "Imported 1 new hand for Joe from the saved hand-history folder."};
const Notice paused{Tone::warning, "Auto-import paused", "Another player's hands are in this folder."};

class AutoImportControllerTest : public ::testing::Test {
protected:
    // batch() needs the core application to send posted events. The clock makes the recorder stamp
    // each scan with scheduler time; without it each stamp would be zero.
    AutoImportControllerTest() {
        testing::ensureCoreApplication();
        scans.clock = scheduler.get();
    }

    // Built on first use, so debounce counts on the first call alone: after controller(0), a plain
    // controller() returns the same object, still with a quiet period of zero.
    HandHistoryAutoImportController& controller(uint64_t debounce = twoSeconds) {
        if (!controller_)
            controller_ = std::make_unique<HandHistoryAutoImportController>(
                testing::fakeWatcherFactory(watchers), debounce,
                [this](const std::optional<Notice>& notice) { notices.push_back(notice); }, scans.operation(),
                scheduler);
        return *controller_;
    }

    // A batch of changes from the running watcher, delivered to the main thread.
    void batch() {
        // stop() clears the handler, and calling an empty one would throw. A failed ASSERT leaves
        // this helper but not the test that called it.
        ASSERT_TRUE(watchers->handler) << "no watcher runs";
        watchers->handler();
        // Without this the batch could still sit in the event queue when the test advances the
        // clock, and no quiet period would be there to end.
        QCoreApplication::sendPostedEvents();
    }

    void launch(const std::optional<HandHistoryAutoImportConfiguration>& configuration) {
        // A held scan leaves the launch waiting; the task goes on when the test finishes it.
        launches.push_back(controller().runLaunchScan(configuration));
    }

    std::shared_ptr<WatcherLog> watchers = std::make_shared<WatcherLog>();
    std::shared_ptr<ManualScheduler> scheduler = std::make_shared<ManualScheduler>();
    ScanRecorder scans;
    std::vector<std::optional<Notice>> notices;
    // Kept so that a test can ask isReady() later, while the launch waits on a held scan or after
    // it ended.
    std::vector<QCoro::Task<void>> launches;
    // Declared last and therefore destroyed first, while the notices, scans and scheduler that its
    // callbacks use still exist.
    std::unique_ptr<HandHistoryAutoImportController> controller_;
};

// The first configure brings the version to 1 and publishes one cleared notice. An equal
// configuration must add no version, watcher, stop or notice, or each repeated call would
// interrupt the running watch.
TEST_F(AutoImportControllerTest, ConfigureWatchesTheFolderAndRepeatingItChangesNothing) {
    controller().configure(joe());
    EXPECT_EQ(watchers->started, std::vector<std::filesystem::path>{"/hands/stars"});
    EXPECT_EQ(controller().configurationVersion(), 1);
    EXPECT_EQ(notices, std::vector<std::optional<Notice>>{std::nullopt});

    controller().configure(joe());
    EXPECT_EQ(controller().configurationVersion(), 1);
    EXPECT_EQ(watchers->made, 1);
    EXPECT_EQ(watchers->stops, 0);
    EXPECT_EQ(notices.size(), 1u);
}

// The identity keeps its identifier and changes its label. The controller stores the new label but
// keeps version and watcher, so events already under way for version 1 stay valid.
TEST_F(AutoImportControllerTest, ARenamedAccountIsTheSameConfigurationWithTheNewLabel) {
    controller().configure(joe());
    HandHistoryAutoImportConfiguration renamed = joe();
    renamed.pokerIdentity->label = "Weekend";
    controller().configure(renamed);

    EXPECT_EQ(controller().configurationVersion(), 1);
    EXPECT_EQ(watchers->made, 1);
    EXPECT_EQ(controller().currentConfiguration()->pokerIdentity->label, "Weekend");
}

TEST_F(AutoImportControllerTest, ConfiguringNothingStopsEverything) {
    controller().configure(joe());
    batch();
    // Makes sure a quiet period is running, so that the zero scans at the end come from its
    // cancellation.
    ASSERT_TRUE(controller().isDebouncing());

    controller().configure(std::nullopt);
    EXPECT_EQ(controller().configurationVersion(), 2);
    EXPECT_FALSE(controller().isWatching());
    EXPECT_EQ(watchers->stops, 1);
    EXPECT_EQ(notices.back(), std::nullopt);
    scheduler->advance(10s);
    EXPECT_EQ(scans.count(), 0u);
}

// Batches arrive at 0, 1.9, 3.8 and so on up to 17.1 s, each before the previous 2 s have passed,
// so each restarts the wait. The loop leaves the clock at 19.0 s; the scan is due at 17.1 + 2 =
// 19.1 s, which is why 99 ms are too few and 1 ms more is enough.
TEST_F(AutoImportControllerTest, ABurstOfBatchesCostsOneScanAQuietPeriodAfterTheLast) {
    controller().configure(joe());
    for (int i = 0; i < 10; ++i) {
        batch();
        scheduler->advance(1900ms);
    }
    EXPECT_EQ(scans.count(), 0u);
    scheduler->advance(99ms);
    EXPECT_EQ(scans.count(), 0u);
    scheduler->advance(1ms);
    ASSERT_EQ(scans.count(), 1u);
    EXPECT_EQ(scans.scans()[0].trigger, Trigger::fileSystemEvent);
    EXPECT_EQ(scans.scans()[0].at, 9 * 1900ms + 2s);
    EXPECT_EQ(scans.scans()[0].configuration, joe());
    scheduler->advance(60s);
    EXPECT_EQ(scans.count(), 1u);
}

TEST_F(AutoImportControllerTest, ADebounceOfZeroAsksForTheScanWithoutWaiting) {
    controller(0).configure(joe());
    batch();
    // Even a zero delay goes through the scheduler, so the scan starts on the next advance and not
    // inside the watcher's handler.
    EXPECT_EQ(scheduler->delays, std::vector<std::chrono::nanoseconds>{0ns});
    scheduler->advance(0ns);
    EXPECT_EQ(scans.count(), 1u);
}

struct RescanCase {
    std::string name;
    // Each request is a batch followed by its full quiet period, so it reaches the controller as a
    // finished request for a scan, not as a wait still running.
    int requestsDuringScan;
    Outcome outcome;
    // Counts the first scan too: 2 means one rescan.
    std::size_t expectedScans;
    bool watchingAfterwards;
};

class AutoImportRescanCases : public AutoImportControllerTest, public ::testing::WithParamInterface<RescanCase> {};

TEST_P(AutoImportRescanCases, RequestsDuringAScanLeadToAtMostOneMore) {
    const RescanCase& c = GetParam();
    // Read at the moment a scan starts, so it must be set before the clock moves. It also holds
    // the rescan, which stays open to the end of the test.
    scans.hold = true;
    controller().configure(joe());
    batch();
    scheduler->advance(2s);
    ASSERT_EQ(scans.count(), 1u);
    // The slot is taken, so no scan starts here; several requests collapse into one pending
    // rescan.
    for (int i = 0; i < c.requestsDuringScan; ++i) {
        batch();
        scheduler->advance(2s);
    }
    EXPECT_EQ(controller().hasPendingRescan(), c.requestsDuringScan > 0);
    EXPECT_EQ(scans.count(), 1u);

    scans.finish(0, c.outcome);
    // The queued scan starts at once, without a new quiet period.
    EXPECT_EQ(scans.count(), c.expectedScans);
    if (c.expectedScans == 2) {
        // With five requests the first scan starts at 2 s and the clock stands at 2 + 5 × 2 = 12 s
        // when it finishes. Finishing moves no time, so a rescan stamped 12 s started without
        // another wait.
        EXPECT_EQ(scans.scans()[1].at, scans.scans()[0].at + 2s * c.requestsDuringScan);
    }
    EXPECT_FALSE(controller().hasPendingRescan());
    EXPECT_EQ(controller().isWatching(), c.watchingAfterwards);
    scheduler->advance(60s);
    EXPECT_EQ(scans.count(), c.expectedScans);
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, AutoImportRescanCases,
    ::testing::Values(RescanCase{"NoRequestNoRescan", 0, Outcome::keepWatching(std::nullopt), 1, true},
                      RescanCase{"OneRequestOneRescan", 1, Outcome::keepWatching(std::nullopt), 2, true},
                      RescanCase{"FiveRequestsOneRescan", 5, Outcome::keepWatching(imported), 2, true},
                      RescanCase{"StopWatchingDropsTheRescan", 3, Outcome::stopWatching(paused), 1, false}),
    [](const ::testing::TestParamInfo<RescanCase>& info) { return info.param.name; });

// The second batch comes at 2 s, so its quiet period ends at 4 s. The first scan finishes at 3 s,
// when nothing has been requested yet, so no rescan may start then; it follows at 4 s.
TEST_F(AutoImportControllerTest, AQuietPeriodStillRunningAtCompletionScansWhenItEnds) {
    scans.hold = true;
    controller().configure(joe());
    batch();
    scheduler->advance(2s);
    batch();
    scheduler->advance(1s);
    scans.finish(0, Outcome::keepWatching(std::nullopt));
    EXPECT_EQ(scans.count(), 1u);
    scheduler->advance(1s);
    EXPECT_EQ(scans.count(), 2u);
}

TEST_F(AutoImportControllerTest, StopWatchingSuspendsUntilConfiguredAgain) {
    scans.hold = true;
    controller().configure(joe());
    batch();
    scheduler->advance(2s);
    batch(); // its quiet period is still running when the scan stops watching
    const int64_t version = controller().configurationVersion();

    scans.finish(0, Outcome::stopWatching(paused));
    EXPECT_EQ(notices.back(), paused);
    EXPECT_FALSE(controller().isWatching());
    EXPECT_EQ(controller().suspendedConfiguration(), joe());
    // The version is still current, so it is the suspension that must turn this event away, not
    // the version check.
    controller().handleFileSystemEvent(version);
    scheduler->advance(60s);
    EXPECT_EQ(scans.count(), 1u);

    controller().configure(joe());
    EXPECT_EQ(controller().suspendedConfiguration(), std::nullopt);
    EXPECT_EQ(watchers->started.size(), 2u);
    // Resuming a suspended configuration starts watching again but is no change of configuration,
    // so the version stays.
    EXPECT_EQ(controller().configurationVersion(), version);
    batch();
    scheduler->advance(2s);
    EXPECT_EQ(scans.count(), 2u);
}

// The counterpart of the next test: a missing notice clears the shown one when the scan stops
// watching, and leaves it alone when watching goes on.
TEST_F(AutoImportControllerTest, StopWatchingWithoutNoticeClearsTheShownOne) {
    controller().configure(joe());
    scans.immediate = Outcome::keepWatching(imported);
    batch();
    scheduler->advance(2s);
    ASSERT_EQ(notices.back(), imported);

    scans.immediate = Outcome::stopWatching(std::nullopt);
    launch(joe());
    EXPECT_EQ(notices.back(), std::nullopt);
}

TEST_F(AutoImportControllerTest, KeepWatchingWithoutNoticeLeavesTheShownNotice) {
    controller().configure(joe());
    scans.immediate = Outcome::keepWatching(imported);
    batch();
    scheduler->advance(2s);
    const std::size_t published = notices.size();

    scans.immediate = Outcome::keepWatching(std::nullopt);
    batch();
    scheduler->advance(2s);
    // Proves the second scan really ran, so the unchanged number of notices is not due to a scan
    // that never started.
    EXPECT_EQ(scans.count(), 2u);
    EXPECT_EQ(notices.size(), published);
    EXPECT_EQ(notices.back(), imported);
}

TEST_F(AutoImportControllerTest, AWatcherThatCannotStartSuspendsWithItsSentence) {
    // The fake throws this once and then forgets it, so the later configure(joe()) can succeed
    // with no further setup.
    watchers->failNextStart = std::make_exception_ptr(
        HandHistoryDirectoryWatcherError(HandHistoryDirectoryWatcherError::Case::directoryRequired));
    controller().configure(joe());

    EXPECT_EQ(notices.back(), (Notice{Tone::error, "Auto-import unavailable",
                                      "Choose a hand-history folder before enabling automatic imports."}));
    EXPECT_FALSE(controller().isWatching());
    EXPECT_EQ(controller().suspendedConfiguration(), joe());
    controller().handleFileSystemEvent(controller().configurationVersion());
    EXPECT_EQ(scheduler->pending(), 0u);

    // Nothing retries by itself; configuring again does.
    controller().configure(joe());
    EXPECT_TRUE(controller().isWatching());
}

TEST_F(AutoImportControllerTest, AnOtherFailureOfTheWatcherShowsTheGenericSentence) {
    // The exception's own text must not reach the user; the notice carries a general sentence
    // instead.
    watchers->failNextStart = std::make_exception_ptr(std::runtime_error("inotify: bad descriptor"));
    controller().configure(joe());
    EXPECT_EQ(notices.back(),
              (Notice{Tone::error, "Auto-import unavailable", "Something went wrong. Please try again."}));
}

TEST_F(AutoImportControllerTest, AScanOfASupersededConfigurationIsDropped) {
    scans.hold = true;
    controller().configure(joe());
    batch();
    scheduler->advance(2s);
    ASSERT_EQ(scans.count(), 1u);

    // Joe's scan is still held, yet Ann's scan can start below: a new configuration does not wait
    // for the old one's scan.
    controller().configure(ann());
    const std::size_t published = notices.size();
    ASSERT_EQ(watchers->started.back(), "/hands/other");
    // The new configuration's scan runs and a request waits behind it.
    batch();
    scheduler->advance(2s);
    batch();
    scheduler->advance(2s);
    ASSERT_EQ(scans.count(), 2u);
    ASSERT_TRUE(controller().hasPendingRescan());

    // Stopping with a notice is the outcome with the most visible effects: if applied, it would
    // suspend Ann's configuration, publish a warning and drop her rescan.
    scans.finish(0, Outcome::stopWatching(paused));
    EXPECT_EQ(notices.size(), published);
    EXPECT_EQ(controller().suspendedConfiguration(), std::nullopt);
    EXPECT_TRUE(controller().isWatching());
    // The one stop is from the switch from Joe's folder to Ann's.
    EXPECT_EQ(watchers->stops, 1);
    // The newer scan keeps its slot and its queued rescan.
    EXPECT_TRUE(controller().isScanning());
    EXPECT_TRUE(controller().hasPendingRescan());
    scans.finish(1, Outcome::keepWatching(std::nullopt));
    ASSERT_EQ(scans.count(), 3u);
    EXPECT_EQ(scans.scans()[2].configuration, ann());
}

TEST_F(AutoImportControllerTest, TheLaunchScanRunsFirstAndWatchingStartsWhenItKeepsWatching) {
    scans.hold = true;
    launch(joe());
    ASSERT_EQ(scans.count(), 1u);
    EXPECT_EQ(scans.scans()[0].trigger, Trigger::launch);
    EXPECT_FALSE(controller().isWatching());
    EXPECT_FALSE(launches.back().isReady());

    // A second launch while it runs returns at once and queues nothing.
    launch(joe());
    EXPECT_TRUE(launches.back().isReady());
    EXPECT_FALSE(controller().hasPendingRescan());

    scans.finish(0, Outcome::keepWatching(std::nullopt));
    EXPECT_TRUE(launches.front().isReady());
    EXPECT_TRUE(controller().isWatching());
    EXPECT_EQ(scans.count(), 1u);
}

TEST_F(AutoImportControllerTest, ALaunchScanThatStopsWatchingLeavesTheFolderUnwatched) {
    scans.immediate = Outcome::stopWatching(paused);
    launch(joe());
    EXPECT_TRUE(launches.back().isReady());
    EXPECT_FALSE(controller().isWatching());
    // The launch scan comes before watching, so a scan that stops watching means no watcher is
    // even made.
    EXPECT_EQ(watchers->made, 0);
    EXPECT_EQ(notices.back(), paused);
    // Launching with no configuration runs no scan and clears the current one.
    launch(std::nullopt);
    EXPECT_EQ(scans.count(), 1u);
    EXPECT_EQ(controller().currentConfiguration(), std::nullopt);
}

TEST_F(AutoImportControllerTest, StopDuringTheQuietPeriodCancelsTheScan) {
    controller().configure(joe());
    scans.immediate = Outcome::keepWatching(imported);
    batch();
    scheduler->advance(1s);
    controller().stop();

    EXPECT_EQ(controller().configurationVersion(), 2);
    EXPECT_FALSE(controller().isWatching());
    EXPECT_EQ(notices.back(), std::nullopt);
    scheduler->advance(10s);
    EXPECT_EQ(scans.count(), 0u);
}

// Applied to a launch, this outcome would publish a notice and start watching after the stop. It
// must be dropped, yet the launch task still has to complete, or whoever awaits it would wait for
// good.
TEST_F(AutoImportControllerTest, StopDuringAScanDropsItsOutcome) {
    scans.hold = true;
    launch(joe());
    controller().stop();
    const std::size_t published = notices.size();
    scans.finish(0, Outcome::keepWatching(imported));
    EXPECT_EQ(notices.size(), published);
    EXPECT_FALSE(controller().isWatching());
    EXPECT_TRUE(launches.back().isReady());
}

TEST_F(AutoImportControllerTest, AnEventOfAnOlderVersionIsIgnored) {
    controller().configure(joe());
    const int64_t old = controller().configurationVersion();
    controller().configure(ann());
    controller().handleFileSystemEvent(old);
    EXPECT_EQ(scheduler->pending(), 0u);
    controller().handleFileSystemEvent(controller().configurationVersion());
    EXPECT_EQ(scheduler->pending(), 1u);
}

// The recorder throws inside the scan's coroutine. The controller must turn that into a notice and
// free the slot; a slot left taken would block later scans.
TEST_F(AutoImportControllerTest, AFailingScanOperationPausesInsteadOfHangingTheSlot) {
    scans.failure = std::make_exception_ptr(std::runtime_error("disk gone"));
    controller().configure(joe());
    batch();
    scheduler->advance(2s);

    EXPECT_FALSE(controller().isScanning());
    EXPECT_FALSE(controller().isWatching());
    EXPECT_EQ(notices.back(), (Notice{Tone::error, "Auto-import paused",
                                      "OXAPoker couldn't scan the saved hand-history folder. Something went "
                                      "wrong. Please try again."}));
}

TEST_F(AutoImportControllerTest, PendingWorkEndsQuietlyWhenTheControllerIsGone) {
    scans.hold = true;
    controller().configure(joe());
    // Copied because the log's handler is cleared when the watcher stops, and the test calls it
    // after the controller is gone.
    auto handler = watchers->handler;
    batch();
    scheduler->advance(2s);
    batch();
    // At this point one scan is held and one quiet period is running. The late batch, the elapsed
    // delay and the scan's outcome that follow must each come to nothing.
    controller_.reset();

    handler();
    QCoreApplication::sendPostedEvents();
    scheduler->advance(10s);
    scans.finish(0, Outcome::keepWatching(imported));
    EXPECT_EQ(scans.count(), 1u);
    EXPECT_NE(notices.back(), imported);
}

} // namespace
} // namespace oxa
