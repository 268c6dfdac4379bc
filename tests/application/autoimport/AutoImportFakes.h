#pragma once

// Stand-ins for the auto-import controller's collaborators: a watcher whose batches the test
// sends, a quiet-period scheduler whose time the test moves, and a scan operation whose scans
// the test finishes when it likes.

#include "application/autoimport/DelayedCallScheduling.h"
#include "application/autoimport/HandHistoryAutoImportController.h"
#include "application/autoimport/HandHistoryDirectoryWatching.h"

#include <QCoro/QCoroTask>

#include <algorithm>
#include <chrono>
#include <coroutine>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace oxa::testing {

// What every watcher made by one factory did.
struct WatcherLog {
    int made = 0;
    std::vector<std::filesystem::path> started;
    int stops = 0;
    // The handler of the watcher that runs now, if one does.
    HandHistoryDirectoryWatching::Handler handler;
    // Thrown by the next start, then forgotten.
    std::exception_ptr failNextStart;
};

class FakeWatcher final : public HandHistoryDirectoryWatching {
public:
    explicit FakeWatcher(std::shared_ptr<WatcherLog> log) : log_(std::move(log)) {}
    ~FakeWatcher() override { stop(); }

    void start(const std::filesystem::path& directory, Handler handler) override {
        stop();
        if (auto failure = std::exchange(log_->failNextStart, nullptr)) std::rethrow_exception(failure);
        log_->started.push_back(directory);
        log_->handler = std::move(handler);
        running_ = true;
    }
    void stop() override {
        if (!running_) return;
        running_ = false;
        ++log_->stops;
        log_->handler = nullptr;
    }

private:
    std::shared_ptr<WatcherLog> log_;
    bool running_ = false;
};

inline HandHistoryAutoImportController::WatcherFactory fakeWatcherFactory(std::shared_ptr<WatcherLog> log) {
    return [log] {
        ++log->made;
        return std::make_unique<FakeWatcher>(log);
    };
}

// Time moves only when the test says so.
class ManualScheduler final : public DelayedCallScheduling {
public:
    std::unique_ptr<PendingCall> schedule(std::chrono::nanoseconds delay, std::function<void()> action) override {
        auto cancelled = std::make_shared<bool>(false);
        delays.push_back(delay);
        entries_.push_back({now_ + delay, order_++, std::move(action), cancelled});
        return std::make_unique<Call>(std::move(cancelled));
    }

    // Runs, in time order, every call due within the given time.
    void advance(std::chrono::nanoseconds by) {
        const auto target = now_ + by;
        for (;;) {
            auto due = std::min_element(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
                return a.due != b.due ? a.due < b.due : a.order < b.order;
            });
            if (due == entries_.end() || due->due > target) break;
            Entry entry = std::move(*due);
            entries_.erase(due);
            now_ = entry.due;
            if (!*entry.cancelled) entry.action();
        }
        now_ = target;
    }
    // Calls still waiting that were not cancelled.
    std::size_t pending() const {
        return static_cast<std::size_t>(
            std::count_if(entries_.begin(), entries_.end(), [](const Entry& entry) { return !*entry.cancelled; }));
    }
    std::chrono::nanoseconds now() const { return now_; }

    std::vector<std::chrono::nanoseconds> delays;

private:
    struct Entry {
        std::chrono::nanoseconds due;
        uint64_t order;
        std::function<void()> action;
        std::shared_ptr<bool> cancelled;
    };
    class Call final : public PendingCall {
    public:
        explicit Call(std::shared_ptr<bool> cancelled) : cancelled_(std::move(cancelled)) {}
        void cancel() override { *cancelled_ = true; }

    private:
        std::shared_ptr<bool> cancelled_;
    };

    std::chrono::nanoseconds now_{0};
    uint64_t order_ = 0;
    std::vector<Entry> entries_;
};

// Every scan the controller asked for. Scans finish at once with `immediate` unless `hold` is
// set; a held scan waits until the test finishes it.
class ScanRecorder {
public:
    struct Scan {
        HandHistoryAutoImportConfiguration configuration;
        HandHistoryAutoImportTrigger trigger;
        std::chrono::nanoseconds at{0};
        bool finished = false;
    };

    bool hold = false;
    HandHistoryAutoImportScanOutcome immediate = HandHistoryAutoImportScanOutcome::keepWatching(std::nullopt);
    // The time stamp of each scan, when a scheduler's time is given.
    const ManualScheduler* clock = nullptr;
    // Thrown by every scan, when set.
    std::exception_ptr failure;

    HandHistoryAutoImportController::ScanOperation operation() {
        return [this](HandHistoryAutoImportConfiguration configuration, HandHistoryAutoImportTrigger trigger) {
            return perform(this, std::move(configuration), trigger);
        };
    }

    const std::vector<Scan>& scans() const { return scans_; }
    std::size_t count() const { return scans_.size(); }
    // Finishes a held scan; what the controller does next runs before this returns.
    void finish(std::size_t index, HandHistoryAutoImportScanOutcome outcome) {
        const std::shared_ptr<Pending> pending = pending_.at(index);
        scans_.at(index).finished = true;
        pending->outcome = std::move(outcome);
        if (pending->waiter) std::exchange(pending->waiter, nullptr).resume();
    }

private:
    struct Pending {
        std::optional<HandHistoryAutoImportScanOutcome> outcome;
        std::coroutine_handle<> waiter;
    };
    // Holds the pending scan by plain pointer, as the application's own awaiters do: GCC 12
    // destroys an awaiter made as a temporary in `co_await` twice, and a shared pointer in it
    // would then drop a count it never took (freeing the scan while the recorder still holds it).
    // The coroutine's frame keeps the scan alive.
    struct Wait {
        Pending* pending;
        bool await_ready() const noexcept { return pending->outcome.has_value(); }
        void await_suspend(std::coroutine_handle<> handle) noexcept { pending->waiter = handle; }
        HandHistoryAutoImportScanOutcome await_resume() const { return *pending->outcome; }
    };

    static QCoro::Task<HandHistoryAutoImportScanOutcome> perform(ScanRecorder* recorder,
                                                                 HandHistoryAutoImportConfiguration configuration,
                                                                 HandHistoryAutoImportTrigger trigger) {
        auto pending = std::make_shared<Pending>();
        const auto at = recorder->clock ? recorder->clock->now() : std::chrono::nanoseconds(0);
        recorder->scans_.push_back({std::move(configuration), trigger, at, !recorder->hold});
        recorder->pending_.push_back(pending);
        if (recorder->failure) std::rethrow_exception(recorder->failure);
        if (!recorder->hold) pending->outcome = recorder->immediate;
        co_return co_await Wait{pending.get()};
    }

    std::vector<Scan> scans_;
    std::vector<std::shared_ptr<Pending>> pending_;
};

} // namespace oxa::testing
