/*
 * Watches one folder and turns bursts of file events into single imports. An event goes from the
 * watcher's thread to the main thread, through handleFileSystemEvent and a quiet period to
 * requestScan, and then to runScan, whose outcome keeps or ends the watch. Delayed callbacks carry
 * the configuration version they were made under and do nothing once it has moved on. One scan
 * runs at a time for a version; requests during it collapse into one pending rescan. A suspended
 * configuration ignores events until configure is called for it again.
 */
#include "application/autoimport/HandHistoryAutoImportController.h"

#include "application/import/HandHistoryAutoImportPresenter.h"
#include "application/presentation/UXFeedback.h"
#include "support/Log.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <chrono>
#include <exception>
#include <limits>

namespace oxa {

namespace {
const std::shared_ptr<spdlog::logger>& logger() {
    static const auto instance = log::category("HandHistoryAutoImport");
    return instance;
}
} // namespace

// A null scheduler selects the Qt one; tests can pass their own.
HandHistoryAutoImportController::HandHistoryAutoImportController(WatcherFactory watcherFactory,
                                                                 uint64_t debounceNanoseconds,
                                                                 NoticeHandler onNoticeUpdated,
                                                                 ScanOperation performScan,
                                                                 std::shared_ptr<DelayedCallScheduling> scheduler)
    : watcherFactory_(std::move(watcherFactory)), debounceNanoseconds_(debounceNanoseconds),
      onNoticeUpdated_(std::move(onNoticeUpdated)), performScan_(std::move(performScan)),
      scheduler_(scheduler ? std::move(scheduler) : std::make_shared<QtDelayedCallScheduler>()) {}

void HandHistoryAutoImportController::configure(std::optional<HandHistoryAutoImportConfiguration> configuration) {
    const int64_t version = resetForConfiguration(configuration);
    if (!configuration) return;
    // Configuring the suspended folder again is the way to retry it after a stop. If it is already
    // being watched, startWatching below leaves the watcher alone.
    if (suspendedConfiguration_ == configuration) suspendedConfiguration_.reset();
    startWatching(*configuration, version);
}

QCoro::Task<void> HandHistoryAutoImportController::runLaunchScan(
    std::optional<HandHistoryAutoImportConfiguration> configuration) {
    const int64_t version = resetForConfiguration(configuration);
    if (!configuration) co_return;
    // An equal configuration left its running scan in place, and that scan serves instead of a
    // second one.
    if (scanTask_) co_return;
    // Nothing touches the controller after this wait; the scan checks that it still exists.
    co_await startScan(std::move(*configuration), HandHistoryAutoImportTrigger::launch, version);
}

void HandHistoryAutoImportController::stop() {
    // Raised first, so that events, quiet periods and scans still under way find their version
    // outdated.
    advanceVersion();
    currentConfiguration_.reset();
    suspendedConfiguration_.reset();
    hasPendingRescan_ = false;
    cancelDebounce();
    // This only gives up the slot. The scan itself runs on, and runScan drops its outcome at the
    // version check.
    scanTask_.reset();
    stopWatcher();
    publish(std::nullopt);
}

int64_t HandHistoryAutoImportController::resetForConfiguration(
    const std::optional<HandHistoryAutoImportConfiguration>& configuration) {
    // Nothing is torn down for an equal configuration: the version stays, so its watcher, quiet
    // period and scan remain valid. Two empty configurations also end here, without publishing.
    if (configuration == currentConfiguration_) {
        // Equal configurations may still differ in the account's label; keep the newer one.
        currentConfiguration_ = configuration;
        return configurationVersion_;
    }
    advanceVersion();
    currentConfiguration_ = configuration;
    if (suspendedConfiguration_ != configuration) suspendedConfiguration_.reset();
    hasPendingRescan_ = false;
    cancelDebounce();
    scanTask_.reset();
    stopWatcher();
    // Takes down the notice that belonged to the previous configuration.
    publish(std::nullopt);
    return configurationVersion_;
}

void HandHistoryAutoImportController::startWatching(const HandHistoryAutoImportConfiguration& configuration,
                                                    int64_t version) {
    // runScan calls this after its outcome has been applied, when a rescan it started may already
    // have changed the state.
    if (version != configurationVersion_ || currentConfiguration_ != configuration) return;
    if (suspendedConfiguration_ == configuration || watcher_) return;

    std::unique_ptr<HandHistoryDirectoryWatching> watcher = watcherFactory_();
    // Called on the watcher's thread: it only posts the event to the main thread, where the
    // controller's existence is checked before anything is touched.
    auto handler = [alive = std::weak_ptr<int>(alive_), controller = this, version] {
        QCoreApplication* application = QCoreApplication::instance();
        // Without an application object there is no main loop to post to, so the event is dropped.
        if (!application) return;
        QMetaObject::invokeMethod(
            application,
            [alive, controller, version] {
                if (alive.expired()) return;
                controller->handleFileSystemEvent(version);
            },
            Qt::QueuedConnection);
    };
    try {
        watcher->start(configuration.directory, std::move(handler));
        // Stored only once the start has succeeded; a watcher that threw is destroyed at the end
        // of this function.
        watcher_ = std::move(watcher);
    } catch (const std::exception& error) {
        // Suspending keeps later calls from trying the same folder again and repeating the notice.
        suspendedConfiguration_ = configuration;
        publish(HandHistoryAutoImportPresenter::unavailableNotice(userFacingErrorText(error)));
    }
}

void HandHistoryAutoImportController::handleFileSystemEvent(int64_t version) {
    if (version != configurationVersion_ || !currentConfiguration_ || isSuspended()) return;
    // Each accepted event restarts the quiet period. With a delay of 2 s, events at 0 s, 1 s and
    // 1.5 s lead to one request at 3.5 s. The old call must be cancelled, since dropping its
    // handle alone would leave it to run.
    cancelDebounce();
    debounceTask_ = scheduler_->schedule(std::chrono::nanoseconds(debounceNanoseconds_),
                                         [alive = std::weak_ptr<int>(alive_), controller = this, version] {
                                             if (alive.expired()) return;
                                             controller->requestScan(version);
                                         });
}

void HandHistoryAutoImportController::requestScan(int64_t version) {
    // Checked again because the configuration may have changed or been suspended during the quiet
    // period.
    if (version != configurationVersion_ || !currentConfiguration_ || isSuspended()) return;
    // The quiet period that asked is over. A newer one that is still running stays scheduled
    // and asks again when it ends.
    debounceTask_.reset();
    if (scanTask_) {
        // A flag, not a count: three requests during one scan lead to one further scan, which sees
        // the files of all three.
        hasPendingRescan_ = true;
        return;
    }
    // The returned task is dropped; a QCoro task starts at once and runs on without its holder.
    startScan(*currentConfiguration_, HandHistoryAutoImportTrigger::fileSystemEvent, version);
}

QCoro::Task<void> HandHistoryAutoImportController::startScan(HandHistoryAutoImportConfiguration configuration,
                                                             HandHistoryAutoImportTrigger trigger, int64_t version) {
    // The slot is taken before the scan starts, since a scan may finish before it first waits.
    const ScanID scan = ++lastScan_;
    scanTask_ = scan;
    return runScan(std::move(configuration), trigger, version, scan);
}

QCoro::Task<void> HandHistoryAutoImportController::runScan(HandHistoryAutoImportConfiguration configuration,
                                                           HandHistoryAutoImportTrigger trigger, int64_t version,
                                                           ScanID scan) {
    const std::weak_ptr<int> alive = alive_;
    // The scan's own copy keeps the operation alive while it runs, whatever the owner does.
    const ScanOperation performScan = performScan_;
    HandHistoryAutoImportScanOutcome outcome;
    try {
        outcome = co_await performScan(configuration, trigger);
    } catch (const std::exception& error) {
        // The scan operation reports its problems as outcomes; should one escape anyway, the
        // folder is not left looking watched while nothing imports.
        logger()->error("Automatic scan failed: {}", error.what());
        outcome = HandHistoryAutoImportScanOutcome::stopWatching(
            HandHistoryAutoImportPresenter::failureNotice(userFacingErrorText(error), trigger));
    }
    // First check after the wait, since the controller may be gone. The next one drops the outcome
    // of a scan whose configuration was replaced; the reset has already given up its slot.
    if (alive.expired()) co_return;
    if (!isCurrent(version, configuration)) co_return;
    // Freed before the rescan below, or requestScan would find the slot taken and only set the
    // flag again.
    if (scanTask_ == scan) scanTask_.reset();
    applyScanOutcome(outcome, configuration);
    // Applying the outcome calls the notice handler, which is outside code and may have configured
    // or stopped the controller.
    if (!isCurrent(version, configuration)) {
        hasPendingRescan_ = false;
        co_return;
    }
    const bool rescan = outcome.kind == HandHistoryAutoImportScanOutcome::Kind::keepWatching && hasPendingRescan_;
    // Cleared before requestScan, because the new scan may collect a pending request of its own
    // that must not be lost.
    hasPendingRescan_ = false;
    // The queued scan runs at once: its quiet period has already passed during this scan.
    if (rescan) requestScan(version);
    // After a launch scan this is where watching begins. After a scan caused by an event the
    // watcher is normally still there, and after a stop the suspension prevents a start.
    startWatching(configuration, version);
}

void HandHistoryAutoImportController::applyScanOutcome(const HandHistoryAutoImportScanOutcome& outcome,
                                                       const HandHistoryAutoImportConfiguration& configuration) {
    if (outcome.kind == HandHistoryAutoImportScanOutcome::Kind::stopWatching) {
        // Suspended before the watcher stops, so events already posted to the main thread are
        // ignored when they arrive. The version does not change here and would not hold them back.
        suspendedConfiguration_ = configuration;
        cancelDebounce();
        hasPendingRescan_ = false;
        stopWatcher();
        // Published even when empty, which then clears the shown notice, unlike the keep-watching
        // case below.
        publish(outcome.notice);
        return;
    }
    // Without a notice of its own, a scan leaves the shown notice in place.
    if (outcome.notice) publish(outcome.notice);
}

bool HandHistoryAutoImportController::isSuspended() const {
    // Two empty optionals compare equal, so the first test keeps an idle controller from counting
    // as suspended.
    return suspendedConfiguration_ && suspendedConfiguration_ == currentConfiguration_;
}

bool HandHistoryAutoImportController::isCurrent(int64_t version,
                                                const HandHistoryAutoImportConfiguration& configuration) const {
    return version == configurationVersion_ && currentConfiguration_ == configuration;
}

void HandHistoryAutoImportController::advanceVersion() {
    // A wrapped version could match an old callback's, so the program ends instead.
    if (configurationVersion_ == std::numeric_limits<int64_t>::max()) std::terminate();
    ++configurationVersion_;
}

void HandHistoryAutoImportController::cancelDebounce() {
    // Cancel comes before the handle is dropped, because a dropped handle does not stop its call.
    if (debounceTask_) debounceTask_->cancel();
    debounceTask_.reset();
}

void HandHistoryAutoImportController::stopWatcher() {
    if (watcher_) watcher_->stop();
    watcher_.reset();
}

void HandHistoryAutoImportController::publish(const std::optional<HandHistoryAutoImportNotice>& notice) const {
    // An empty notice tells the handler to clear what is shown; the handler itself is optional.
    if (onNoticeUpdated_) onNoticeUpdated_(notice);
}

} // namespace oxa
