#pragma once

#include <chrono>
#include <functional>
#include <memory>

namespace oxa {

// Runs work on the main thread once a delay has passed. The auto-import controller's quiet
// period goes through it, so that its tests can move time by hand.
class DelayedCallScheduling {
public:
    // A call waiting for its time.
    class PendingCall {
    public:
        virtual ~PendingCall() = default;
        // The call never runs if it has not run yet; harmless afterwards. Dropping the
        // handle without cancelling leaves the call to run.
        virtual void cancel() = 0;
    };

    virtual ~DelayedCallScheduling() = default;

    // Called on the main thread; the action runs there, at the earliest on the next turn of
    // the event loop (also for a delay of 0).
    virtual std::unique_ptr<PendingCall> schedule(std::chrono::nanoseconds delay, std::function<void()> action) = 0;
};

// The production scheduler: one single-shot Qt timer per call, on the main thread's loop.
class QtDelayedCallScheduler final : public DelayedCallScheduling {
public:
    std::unique_ptr<PendingCall> schedule(std::chrono::nanoseconds delay, std::function<void()> action) override;
};

} // namespace oxa
