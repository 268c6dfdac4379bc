#pragma once

#include "application/autoimport/DelayedCallScheduling.h"
#include "application/autoimport/HandHistoryAutoImportConfiguration.h"
#include "application/autoimport/HandHistoryDirectoryWatching.h"
#include "application/import/HandHistoryAutoImportNotice.h"

#include <QCoro/QCoroTask>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace oxa {

// Keeps the hand-history folder of one poker account under watch and turns its changes into
// automatic imports: a launch scan when the account's work starts, a scan a quiet period after
// the last batch of changes, at most one scan at a time with at most one more queued behind
// it, and a suspension when a scan says watching should stop or the folder cannot be watched.
// Configuring again with the same configuration lifts a suspension.
//
// Main thread only; the watcher's handler only posts to the main thread. Every asynchronous
// step carries the configuration version it was started for and does nothing once the version
// has moved on, so the result of superseded work never reaches the player. Tasks outlive the
// controller quietly: they check that it still exists after every wait.
class HandHistoryAutoImportController {
public:
    using WatcherFactory = std::function<std::unique_ptr<HandHistoryDirectoryWatching>()>;
    using NoticeHandler = std::function<void(const std::optional<HandHistoryAutoImportNotice>&)>;
    // Runs the folder preflight and the import; answers whether to keep watching. Main thread.
    using ScanOperation = std::function<QCoro::Task<HandHistoryAutoImportScanOutcome>(
        HandHistoryAutoImportConfiguration, HandHistoryAutoImportTrigger)>;

    // `scheduler` runs the quiet period; the Qt timer scheduler when none is given.
    HandHistoryAutoImportController(WatcherFactory watcherFactory, uint64_t debounceNanoseconds,
                                    NoticeHandler onNoticeUpdated, ScanOperation performScan,
                                    std::shared_ptr<DelayedCallScheduling> scheduler = nullptr);
    HandHistoryAutoImportController(const HandHistoryAutoImportController&) = delete;
    HandHistoryAutoImportController& operator=(const HandHistoryAutoImportController&) = delete;
    // Releases everything without calling `stop`; a released watcher stops itself.
    ~HandHistoryAutoImportController() = default;

    // Applies the owner's current configuration and watches its folder.
    void configure(std::optional<HandHistoryAutoImportConfiguration> configuration);
    // Applies the configuration and runs one scan with the launch trigger; returns when it has
    // finished, or at once when there is nothing to scan or a scan is already running. The
    // folder is watched once that scan lets watching go on.
    QCoro::Task<void> runLaunchScan(std::optional<HandHistoryAutoImportConfiguration> configuration);
    // Ends all work and forgets both configurations and the notice.
    void stop();

    // The watcher's handler, posted to the main thread.
    void handleFileSystemEvent(int64_t version);

    const std::optional<HandHistoryAutoImportConfiguration>& currentConfiguration() const {
        return currentConfiguration_;
    }
    const std::optional<HandHistoryAutoImportConfiguration>& suspendedConfiguration() const {
        return suspendedConfiguration_;
    }
    int64_t configurationVersion() const { return configurationVersion_; }
    bool isWatching() const { return watcher_ != nullptr; }
    bool isDebouncing() const { return debounceTask_ != nullptr; }
    bool isScanning() const { return scanTask_.has_value(); }
    bool hasPendingRescan() const { return hasPendingRescan_; }

private:
    using ScanID = uint64_t;

    int64_t resetForConfiguration(const std::optional<HandHistoryAutoImportConfiguration>& configuration);
    void startWatching(const HandHistoryAutoImportConfiguration& configuration, int64_t version);
    void requestScan(int64_t version);
    // Takes the scan slot for a new scan and returns its task, which has started already.
    QCoro::Task<void> startScan(HandHistoryAutoImportConfiguration configuration, HandHistoryAutoImportTrigger trigger,
                                int64_t version);
    QCoro::Task<void> runScan(HandHistoryAutoImportConfiguration configuration, HandHistoryAutoImportTrigger trigger,
                              int64_t version, ScanID scan);
    void applyScanOutcome(const HandHistoryAutoImportScanOutcome& outcome,
                          const HandHistoryAutoImportConfiguration& configuration);

    bool isSuspended() const;
    bool isCurrent(int64_t version, const HandHistoryAutoImportConfiguration& configuration) const;
    void advanceVersion();
    void cancelDebounce();
    void stopWatcher();
    void publish(const std::optional<HandHistoryAutoImportNotice>& notice) const;

    WatcherFactory watcherFactory_;
    uint64_t debounceNanoseconds_;
    NoticeHandler onNoticeUpdated_;
    ScanOperation performScan_;
    std::shared_ptr<DelayedCallScheduling> scheduler_;

    std::unique_ptr<HandHistoryDirectoryWatching> watcher_;
    std::optional<HandHistoryAutoImportConfiguration> currentConfiguration_;
    std::optional<HandHistoryAutoImportConfiguration> suspendedConfiguration_;
    int64_t configurationVersion_ = 0;
    std::unique_ptr<DelayedCallScheduling::PendingCall> debounceTask_;
    // The running scan. A scan whose configuration was superseded finds another scan here, or
    // none, and leaves the slot and the pending rescan alone: they belong to the newer scan.
    std::optional<ScanID> scanTask_;
    ScanID lastScan_ = 0;
    bool hasPendingRescan_ = false;

    // Expires with the controller; tasks and posted events hold it weakly.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace oxa
