/*
 * Runs the folder watcher against real temporary folders, first alone and then behind the
 * auto-import controller. The tests change files, let the main thread's Qt loop run through
 * waitUntil or settleWatcher, and compare a counter raised by the handler or the scans kept by a
 * recorder. They cover both event and polling mode. Timing matters throughout: a check that
 * nothing more happens has to wait longer than the latency given to the watcher.
 */
#include "app/autoimport/InotifyHandHistoryDirectoryWatcher.h"

#include "application/autoimport/AutoImportFakes.h"
#include "application/autoimport/HandHistoryAutoImportController.h"
#include "application/autoimport/HandHistoryDirectoryWatcherError.h"
#include "application/import/HandHistoryDirectoryReadError.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <functional>

namespace oxa {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Watcher = InotifyHandHistoryDirectoryWatcher;

// Lets the main thread's loop run until the condition holds or the time is up.
bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit = 5s) {
    QElapsedTimer timer;
    timer.start();
    // The condition is tested before the clock, so one that already holds returns true without
    // running the loop. The short sleep keeps the wait from spinning, and the limit can be overrun
    // by roughly one round.
    while (!condition()) {
        if (timer.elapsed() > limit.count()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
    return true;
}

// Lets the loop run for a while, for checks that nothing more happens.
void settleWatcher(std::chrono::milliseconds period) {
    // The condition never holds, so the whole period passes with the loop running, and the false
    // result carries no meaning.
    waitUntil([] { return false; }, period);
}

// By default the file's content is replaced; std::ios::app adds to it instead. The stream closes
// on return, so the change is complete on disk before the caller goes on.
void write(const fs::path& file, const std::string& text, std::ios::openmode mode = std::ios::trunc) {
    std::ofstream out(file, std::ios::binary | std::ios::out | mode);
    out << text;
}

class FolderWatcherTest : public ::testing::Test {
protected:
    fs::path folder() const { return fs::path(directory.path().toStdString()); }
    // The handler keeps a reference to the counter, so the counter must outlive the watcher. The
    // tests declare it first, which makes it the last of the two to be destroyed.
    Watcher::Handler counting(std::atomic<int>& calls) {
        return [&calls] { ++calls; };
    }
    // Whether the change leads to a further call once earlier calls have settled.
    bool isReported(std::atomic<int>& calls, const std::function<void()>& change) {
        // With a 50 ms latency, 150 ms lets calls from earlier changes arrive before the count is
        // taken; otherwise a late one would pass for a report of this change.
        settleWatcher(150ms);
        const int before = calls;
        change();
        return waitUntil([&] { return calls > before; });
    }

    QTemporaryDir directory;
    // Short times keep the tests quick. The first value is the latency over which changes are
    // gathered, and the last one forces polling.
    Watcher::Timing fast{50ms, 50ms, false};
};

TEST_F(FolderWatcherTest, OnlyARealFolderCanBeWatched) {
    write(folder() / "file.txt", "x");
    fs::create_directory(folder() / "real");
    fs::create_directory_symlink(folder() / "real", folder() / "link");
    std::atomic<int> calls = 0;
    Watcher watcher(fast);

    // The link is refused even though it points to a real folder.
    for (const fs::path& notAFolder : {folder() / "file.txt", folder() / "link"}) {
        try {
            watcher.start(notAFolder, counting(calls));
            // Reached only when start() did not throw; an exception of another type escapes the
            // catch and fails the test as well.
            ADD_FAILURE() << notAFolder << " was watched";
        } catch (const HandHistoryDirectoryWatcherError& error) {
            EXPECT_EQ(error.errorCase(), HandHistoryDirectoryWatcherError::Case::directoryRequired);
        }
        EXPECT_EQ(watcher.mode(), std::nullopt);
    }
    try {
        // A missing path is told apart from a wrong kind of path: it raises the read error, with
        // the stage and category that explain it.
        watcher.start(folder() / "missing", counting(calls));
        ADD_FAILURE() << "a missing folder was watched";
    } catch (const HandHistoryDirectoryReadError& error) {
        EXPECT_EQ(error.stage(), HandHistoryDirectoryReadError::Stage::metadata);
        EXPECT_EQ(error.category(), HandHistoryDirectoryReadError::Category::missing);
    }
    EXPECT_EQ(watcher.mode(), std::nullopt);
}

TEST_F(FolderWatcherTest, ChangesFromStartOnAreReportedInCoalescedBatches) {
    write(folder() / "before.txt", "old");
    std::atomic<int> calls = 0;
    // A latency well above the time the burst below takes, even on a busy machine.
    Watcher watcher(Watcher::Timing{300ms, 50ms, false});
    watcher.start(folder(), counting(calls));
    EXPECT_EQ(watcher.mode(), Watcher::Mode::events);
    settleWatcher(200ms);
    EXPECT_EQ(calls, 0) << "a change made before the start was reported";

    // Created, appended, renamed: one window, one call.
    write(folder() / "a.txt", "hand 1\n");
    write(folder() / "a.txt", "hand 2\n", std::ios::app);
    fs::rename(folder() / "a.txt", folder() / "b.txt");
    ASSERT_TRUE(waitUntil([&] { return calls > 0; }));
    // Waits past the 300 ms latency, so a second batch from the same burst would show up in the
    // count.
    settleWatcher(500ms);
    EXPECT_EQ(calls, 1);

    watcher.stop();
    // The repeated call checks that stopping a stopped watcher does no harm.
    watcher.stop();
    EXPECT_EQ(watcher.mode(), std::nullopt);
    write(folder() / "after.txt", "x");
    settleWatcher(500ms);
    EXPECT_EQ(calls, 1);
}

TEST_F(FolderWatcherTest, NewSubFoldersAreWatchedToo) {
    fs::create_directories(folder() / "2026" / "01");
    std::atomic<int> calls = 0;
    Watcher watcher(fast);
    watcher.start(folder(), counting(calls));

    EXPECT_TRUE(isReported(calls, [&] { write(folder() / "2026" / "01" / "existing.txt", "x"); }));
    // Waiting for this report before writing into the folder gives the watcher time to take the
    // new folder in. The next check then depends on that watch and not on the creation event.
    EXPECT_TRUE(isReported(calls, [&] { fs::create_directory(folder() / "2026" / "02"); }));
    EXPECT_TRUE(isReported(calls, [&] { write(folder() / "2026" / "02" / "new.txt", "x"); }))
        << "the new sub-folder is not watched";

    // A folder moved in from elsewhere is watched as well.
    QTemporaryDir elsewhere;
    // A rename works only within one file system, so the outside folder is a second temporary
    // directory, normally created beside the first.
    const fs::path outside = fs::path(elsewhere.path().toStdString()) / "moved";
    fs::create_directory(outside);
    EXPECT_TRUE(isReported(calls, [&] { fs::rename(outside, folder() / "moved"); }));
    EXPECT_TRUE(isReported(calls, [&] { write(folder() / "moved" / "late.txt", "x"); }))
        << "the moved-in folder is not watched";
}

// A file that leaves the folder, deleted or moved out, is a change: the scan after it no longer
// lists the file (one it could not import stays listed until then).
TEST_F(FolderWatcherTest, AFileThatLeavesTheFolderIsAChangeToo) {
    for (const bool polling : {false, true}) {
        SCOPED_TRACE(polling ? "polling" : "events");
        QTemporaryDir elsewhere;
        // Each mode gets its own root, so files left by the first pass play no part in the second.
        const fs::path root = folder() / (polling ? "polled" : "watched");
        fs::create_directories(root / "2026");
        write(root / "refused.txt", "x");
        write(root / "2026" / "old.txt", "x");
        std::atomic<int> calls = 0;
        Watcher watcher(Watcher::Timing{50ms, 50ms, polling});
        watcher.start(root, counting(calls));
        EXPECT_TRUE(isReported(calls, [&] { fs::remove(root / "refused.txt"); })) << "a deleted file";
        EXPECT_TRUE(isReported(calls, [&] {
            fs::rename(root / "2026" / "old.txt", fs::path(elsewhere.path().toStdString()) / "old.txt");
        })) << "a file moved out of a sub-folder";
    }
}

TEST_F(FolderWatcherTest, StartingAgainLeavesOnlyTheNewFolderAndHandler) {
    QTemporaryDir second;
    std::atomic<int> firstCalls = 0;
    std::atomic<int> secondCalls = 0;
    Watcher watcher(fast);
    watcher.start(folder(), counting(firstCalls));
    // Started again without a stop() in between, so the second start itself has to drop the first
    // folder and handler.
    watcher.start(fs::path(second.path().toStdString()), counting(secondCalls));

    write(folder() / "first.txt", "x");
    write(fs::path(second.path().toStdString()) / "second.txt", "x");
    ASSERT_TRUE(waitUntil([&] { return secondCalls > 0; }));
    // The second counter has already moved; the extra 200 ms, four times the latency, gives a
    // stray call from the first folder time to appear.
    settleWatcher(200ms);
    EXPECT_EQ(firstCalls, 0);
}

TEST_F(FolderWatcherTest, PollingSeesNewAndGrownFiles) {
    write(folder() / "hands.txt", "hand 1\n");
    std::atomic<int> calls = 0;
    Watcher watcher(Watcher::Timing{50ms, 50ms, true});
    watcher.start(folder(), counting(calls));
    EXPECT_EQ(watcher.mode(), Watcher::Mode::polling);
    settleWatcher(200ms);
    // The file that was there at the start belongs to the baseline and is not reported as new.
    EXPECT_EQ(calls, 0);

    // Appending takes the file from 7 to 14 bytes, so its size alone shows the change.
    EXPECT_TRUE(isReported(calls, [&] { write(folder() / "hands.txt", "hand 2\n", std::ios::app); }));
    EXPECT_TRUE(isReported(calls, [&] {
        fs::create_directory(folder() / "sub");
        write(folder() / "sub" / "more.txt", "x");
    }));
    settleWatcher(200ms);
    // Later polls of an unchanged folder must stay silent, so the count may not move between two
    // quiet waits.
    const int settled = calls;
    settleWatcher(200ms);
    EXPECT_EQ(calls, settled);
}

TEST(FolderWatcherFileSystems, NetworkAndFuseFileSystemsArePolled) {
    // The arguments are the type numbers that statfs reports on Linux. A change made on a network
    // server by another machine raises no inotify event here, hence the polling.
    EXPECT_TRUE(Watcher::isWithoutChangeEvents(0x6969));             // NFS
    EXPECT_TRUE(Watcher::isWithoutChangeEvents(0x65735546));         // FUSE
    EXPECT_TRUE(Watcher::isWithoutChangeEvents(0xFF534D42));         // CIFS
    EXPECT_FALSE(Watcher::isWithoutChangeEvents(0xEF53));            // ext4
    EXPECT_FALSE(Watcher::isWithoutChangeEvents(0x01021994));        // tmpfs
}

// The controller over the real watcher and the Qt quiet period, in a temporary folder.
class FolderAutoImportTest : public FolderWatcherTest {
protected:
    HandHistoryAutoImportController& controller() {
        // Built on first use, so a test can set up the recorder before watching begins. Later
        // calls return the same controller.
        if (!controller_) {
            controller_ = std::make_unique<HandHistoryAutoImportController>(
                [this] { return std::make_unique<Watcher>(fast); }, 300'000'000,
                [](const std::optional<HandHistoryAutoImportNotice>&) {}, scans.operation());
            controller_->configure(HandHistoryAutoImportConfiguration{"Joe", folder(), std::nullopt});
        }
        return *controller_;
    }

    testing::ScanRecorder scans;
    // Declared after the recorder and therefore destroyed before it, so the controller is gone
    // before the object that supplied its scan operation.
    std::unique_ptr<HandHistoryAutoImportController> controller_;
};

TEST_F(FolderAutoImportTest, ABurstOfChangesCostsExactlyOneScan) {
    // This first call to controller() also starts the watching, so it has to come before the
    // writes.
    ASSERT_TRUE(controller().isWatching());
    write(folder() / "a.txt", "hand 1\n");
    write(folder() / "a.txt", "hand 2\n", std::ios::app);
    fs::rename(folder() / "a.txt", folder() / "b.txt");
    fs::create_directory(folder() / "sub");
    write(folder() / "sub" / "c.txt", "hand 3\n");

    ASSERT_TRUE(waitUntil([&] { return scans.count() == 1; }));
    EXPECT_EQ(scans.scans()[0].trigger, HandHistoryAutoImportTrigger::fileSystemEvent);
    // Leaves time for a second scan to show if the burst had been split in two.
    settleWatcher(800ms);
    EXPECT_EQ(scans.count(), 1u);

    // The sub-folder made during the burst is watched from now on.
    write(folder() / "sub" / "d.txt", "hand 4\n");
    EXPECT_TRUE(waitUntil([&] { return scans.count() == 2; }));
}

TEST_F(FolderAutoImportTest, ChangesDuringAScanAreFollowedByOneRescan) {
    // Scans now stay open until finish() is called, which lets the test make changes while one is
    // running.
    scans.hold = true;
    ASSERT_TRUE(controller().isWatching());
    write(folder() / "a.txt", "hand 1\n");
    ASSERT_TRUE(waitUntil([&] { return scans.count() == 1; }));

    // Three changes during the scan; their quiet period ends while it still runs.
    for (int i = 0; i < 3; ++i) {
        write(folder() / ("more" + std::to_string(i) + ".txt"), "hand\n");
        settleWatcher(100ms);
    }
    // Both conditions are needed: the quiet period must be over and the rescan still waiting. Only
    // then does a count of one show that the running scan holds the rescan back.
    ASSERT_TRUE(waitUntil([&] { return controller().hasPendingRescan() && !controller().isDebouncing(); }));
    EXPECT_EQ(scans.count(), 1u);

    scans.finish(0, HandHistoryAutoImportScanOutcome::keepWatching(std::nullopt));
    // The count is checked without running the loop, so the rescan has to start within finish()
    // itself.
    EXPECT_EQ(scans.count(), 2u);
    scans.finish(1, HandHistoryAutoImportScanOutcome::keepWatching(std::nullopt));
    settleWatcher(800ms);
    // The three changes were covered by one rescan, and nothing is left pending to cause a third
    // scan.
    EXPECT_EQ(scans.count(), 2u);
}

} // namespace
} // namespace oxa
