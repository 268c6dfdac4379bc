#pragma once

// Fakes for the telemetry pipeline's ports and a way to let its main-thread work run.

#include "application/leakanalysis/TaskRunner.h"
#include "application/telemetry/TelemetryPipeline.h"
#include "application/telemetry/TelemetryReporting.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>

#include <coroutine>
#include <deque>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace oxa::testing {

// Lets queued main-thread work run until nothing is left to do right now.
inline void settlePostedEvents() {
    ensureCoreApplication();
    for (int round = 0; round < 20; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

// Lets main-thread work run until the condition holds; false when it did not within the time.
inline bool runUntil(const std::function<bool()>& condition, int milliseconds = 5000) {
    ensureCoreApplication();
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > milliseconds) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return true;
}

// Starts a coroutine and lets it run to its end.
inline void run(QCoro::Task<void> task) {
    bool done = false;
    auto body = [](QCoro::Task<void> task, bool& done) -> QCoro::Task<void> {
        co_await std::move(task);
        done = true;
    };
    auto running = body(std::move(task), done);
    if (!runUntil([&] { return done; })) throw std::runtime_error("the task did not finish");
}

// A reporter that keeps what it is asked to track.
class RecordingTelemetryReporter final : public TelemetryReporting {
public:
    void track(const TelemetryEventDescriptor& descriptor) override { tracked.push_back(descriptor); }
    void flush() override { ++flushes; }
    QCoro::Task<void> deliverPending(std::string accountID, std::optional<std::string> accessToken) override {
        delivered.emplace_back(std::move(accountID), std::move(accessToken));
        co_return;
    }

    std::vector<TelemetryEventDescriptor> tracked;
    int flushes = 0;
    std::vector<std::pair<std::string, std::optional<std::string>>> delivered;
};

// Something coroutines can wait at until the test opens it.
class OpenableGate {
public:
    struct Awaiter {
        OpenableGate* gate;
        bool await_ready() const noexcept { return gate->open_; }
        void await_suspend(std::coroutine_handle<> waiter) { gate->waiters_.push_back(waiter); }
        void await_resume() const noexcept {}
    };
    Awaiter wait() { return Awaiter{this}; }
    std::size_t waiting() const { return waiters_.size(); }
    void open() {
        open_ = true;
        const auto waiters = std::move(waiters_);
        waiters_.clear();
        for (const auto waiter : waiters) waiter.resume();
    }

private:
    bool open_ = false;
    std::vector<std::coroutine_handle<>> waiters_;
};

class FakeQueueStore final : public TelemetryQueueStoring {
public:
    QCoro::Task<std::vector<QueuedTelemetryEvent>> load() override {
        ++loads;
        if (loadFailure) throw std::runtime_error(*loadFailure);
        co_return stored;
    }
    QCoro::Task<void> save(std::vector<QueuedTelemetryEvent> events) override {
        if (saveFailure) throw std::runtime_error(*saveFailure);
        saves.push_back(events);
        stored = std::move(events);
        co_return;
    }

    std::vector<QueuedTelemetryEvent> stored;
    std::vector<std::vector<QueuedTelemetryEvent>> saves;
    int loads = 0;
    std::optional<std::string> loadFailure;
    std::optional<std::string> saveFailure;
};

class FakeTransport final : public TelemetryTransporting {
public:
    struct Call {
        std::vector<QueuedTelemetryEvent> events;
        TelemetryEventScope scope;
        std::optional<std::string> token;
    };

    QCoro::Task<TelemetryHTTPResult> send(std::vector<QueuedTelemetryEvent> events, TelemetryEventScope scope,
                                          std::optional<std::string> accessToken) override {
        calls.push_back({std::move(events), scope, std::move(accessToken)});
        TelemetryHTTPResult answer = TelemetryHTTPResult::answered(200);
        if (!answers.empty()) {
            answer = answers.front();
            answers.pop_front();
        }
        if (gate) co_await gate->wait();
        co_return answer;
    }

    std::vector<Call> calls;
    // Answers in order; 200 when none is left.
    std::deque<TelemetryHTTPResult> answers;
    // Holds every send until opened.
    OpenableGate* gate = nullptr;
};

// A scheduler the test fires by hand: no real waiting.
class FakeScheduler {
public:
    struct Entry {
        int delay = 0;
        TelemetryPipeline::ScheduledActionBody action;
        bool cancelled = false;
        bool fired = false;
    };

    TelemetryPipeline::Schedule schedule() {
        return [this](int delay, TelemetryPipeline::ScheduledActionBody action) {
            auto entry = std::make_shared<Entry>(Entry{delay, std::move(action)});
            entries.push_back(entry);
            return std::make_shared<Handle>(entry);
        };
    }

    // The delays of the actions that wait, oldest first.
    std::vector<int> pendingDelays() const {
        std::vector<int> delays;
        for (const auto& entry : entries)
            if (!entry->cancelled && !entry->fired) delays.push_back(entry->delay);
        return delays;
    }

    // Runs the newest waiting action, as its timer would; false when none waits.
    bool fire() {
        for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
            if ((*it)->cancelled || (*it)->fired) continue;
            (*it)->fired = true;
            [[maybe_unused]] auto running = (*it)->action();
            settlePostedEvents();
            return true;
        }
        return false;
    }

    std::vector<std::shared_ptr<Entry>> entries;

private:
    struct Handle final : TelemetryScheduledAction {
        explicit Handle(std::shared_ptr<Entry> entry) : entry(std::move(entry)) {}
        void cancel() override { entry->cancelled = true; }
        std::shared_ptr<Entry> entry;
    };
};

inline TelemetryAppMetadata sampleMetadata() {
    return {"7D3F1C2A-0000-4000-8000-000000000001", "7D3F1C2A-0000-4000-8000-000000000002", "1.4.2", "318"};
}

} // namespace oxa::testing
